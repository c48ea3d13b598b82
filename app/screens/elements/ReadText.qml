import QtQuick
import Skyreckon

// A text a screen reader reads where it stands, as it is shown: a static text named by its text,
// the degree and minute signs spoken as words. Every text a navigator reads on a page is one,
// unless a control or a row around it already says it.
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: Format.spoken(text)
}

import QtQuick
import Skyreckon

// A titled elevated card: the title in the medium title style at weight 600, then the content
// blocks.
Card {
}

import QtQuick
import Skyreckon

PageFrame {
    property QtObject model
}

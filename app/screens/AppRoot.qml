import QtQuick
import Skyreckon

Item {
    property var arguments: []
}

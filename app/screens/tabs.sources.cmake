# The tab pages' own pieces: the position-line chart, the fix view, the two-column layout, the
# star row card and the small blocks they share.
list(APPEND APP_CPP_SOURCES
  screens/position_line_plot.cpp screens/position_line_plot.h)
list(APPEND APP_QML_FILES
  screens/FixView.qml
  screens/PositionLinesCard.qml
  screens/TwoColumnPage.qml
  screens/StarRowCard.qml
  screens/ActionButton.qml
  screens/NoteText.qml
  screens/BodyText.qml
  screens/FieldRow.qml
  screens/ChipSlot.qml)

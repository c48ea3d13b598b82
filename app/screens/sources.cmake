# The application shell: root, home screen, theme, shared elements, formatters and icons.
list(APPEND APP_CPP_SOURCES
  screens/formatters.cpp screens/formatters.h
  screens/number_input_validator.cpp screens/number_input_validator.h
  screens/icon_glyph.cpp screens/icon_glyph.h
  screens/outline_frame.cpp screens/outline_frame.h
  screens/app_state.cpp screens/app_state.h)
set_source_files_properties(screens/Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND APP_QML_FILES
  screens/Theme.qml
  screens/AppRoot.qml
  screens/HomeScreen.qml
  screens/PositionTab.qml
  screens/StarsTab.qml
  screens/SunTab.qml
  screens/PageFrame.qml
  screens/Card.qml
  screens/SectionCard.qml
  screens/ValueRow.qml
  screens/OutlinedField.qml
  screens/NumberField.qml
  screens/Chip.qml
  screens/FilledButton.qml
  screens/MessageLine.qml)

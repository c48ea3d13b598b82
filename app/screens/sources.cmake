# The screens: the application's root and home screen with its theme, the shared elements, the
# tab pages, the position-line chart and the formatters, one list per folder. Every QML file
# belongs to the one module "Skyreckon" and is found by its type name wherever it lies.

# The root: start-up state, the root item, the tabbed home screen, the theme and the shipped fonts.
list(APPEND APP_CPP_SOURCES
  screens/app_state.cpp screens/app_state.h
  screens/ui_font.cpp screens/ui_font.h)
list(APPEND APP_RESOURCES
  screens/fonts/NotoSans-Regular.ttf
  screens/fonts/NotoSans-Bold.ttf
  screens/fonts/OFL.txt
  screens/fonts/DejaVuSansMono.ttf
  screens/fonts/DejaVuSansMono-Bold.ttf
  screens/fonts/DejaVu-LICENSE.txt)
set_source_files_properties(screens/Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND APP_QML_FILES
  screens/Theme.qml
  screens/AppRoot.qml
  screens/HomeScreen.qml)

# format/: every number the screens show, and the number fields' character filter (no Qt Quick,
# so the fuzzers compile them alone).
list(APPEND APP_CPP_SOURCES
  screens/format/formatters.cpp screens/format/formatters.h
  screens/format/number_input_validator.cpp screens/format/number_input_validator.h)

# elements/: the building blocks every page is made of, with the painted icons and field outline.
list(APPEND APP_CPP_SOURCES
  screens/elements/accessible_objects.cpp screens/elements/accessible_objects.h
  screens/elements/file_locations.cpp screens/elements/file_locations.h
  screens/elements/icon_glyph.cpp screens/elements/icon_glyph.h
  screens/elements/outline_frame.cpp screens/elements/outline_frame.h)
list(APPEND APP_QML_FILES
  screens/elements/ActionButton.qml
  screens/elements/AssistChip.qml
  screens/elements/BodyMenu.qml
  screens/elements/BodyText.qml
  screens/elements/Card.qml
  screens/elements/Chip.qml
  screens/elements/ChipSlot.qml
  screens/elements/FieldRow.qml
  screens/elements/FocusFollower.qml
  screens/elements/FocusRing.qml
  screens/elements/MenuEntry.qml
  screens/elements/MessageLine.qml
  screens/elements/NoteText.qml
  screens/elements/NoticeBanner.qml
  screens/elements/NumberField.qml
  screens/elements/OutlinedField.qml
  screens/elements/PageFrame.qml
  screens/elements/PushedPage.qml
  screens/elements/ProgramDialog.qml
  screens/elements/ReadText.qml
  screens/elements/SaveFileDialog.qml
  screens/elements/SightEntry.qml
  screens/elements/ShotRunView.qml
  screens/elements/TopBarButton.qml
  screens/elements/TwoColumnPage.qml
  screens/elements/ValueRow.qml)

# chart/: the position-line chart and the sky plot (each a pure painter with a thin item) and the
# card that holds the chart.
list(APPEND APP_CPP_SOURCES
  screens/chart/position_line_plot.cpp screens/chart/position_line_plot.h
  screens/chart/shot_run_plot.cpp screens/chart/shot_run_plot.h
  screens/chart/sky_plot.cpp screens/chart/sky_plot.h)
list(APPEND APP_QML_FILES
  screens/chart/PositionLinesCard.qml
  screens/chart/SkyPlotView.qml
  screens/chart/SkyBodyList.qml
  screens/chart/SkyPlotCard.qml)

# pages/: the three tab pages, the pages of the menu and the blocks only one page uses.
list(APPEND APP_QML_FILES
  screens/pages/PositionTab.qml
  screens/pages/StarsTab.qml
  screens/pages/StarRowCard.qml
  screens/pages/FixCard.qml
  screens/pages/FixView.qml
  screens/pages/SunTab.qml
  screens/pages/AboutPage.qml
  screens/pages/AlmanacPage.qml
  screens/pages/SkyPage.qml
  screens/pages/IdentifyPage.qml
  screens/pages/CompassPage.qml
  screens/pages/LogbookPage.qml
  screens/pages/ManualTimeFields.qml)

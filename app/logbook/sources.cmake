# The navigator's log: the session being typed and the log entries in one SQLite file, written on
# the logbook's own thread; the log page's list and deviation table; the exports (CSV, GPX, PDF).
list(APPEND APP_CPP_SOURCES
  logbook/log_values.h logbook/log_values.cpp
  logbook/session_codec.h logbook/session_codec.cpp
  logbook/log_schema.h logbook/log_schema.cpp
  logbook/log_database.h logbook/log_database.cpp
  logbook/log_writer.h logbook/log_writer.cpp
  logbook/logbook.h logbook/logbook.cpp
  logbook/log_list.h logbook/log_list.cpp
  logbook/compass_texts.h logbook/compass_texts.cpp
  logbook/deviation_table.h logbook/deviation_table.cpp
  logbook/qml_foreign.h)
list(APPEND APP_CPP_SOURCES
  logbook/export/log_figures.h logbook/export/log_figures.cpp
  logbook/export/save_file.h logbook/export/save_file.cpp
  logbook/export/csv_export.h logbook/export/csv_export.cpp
  logbook/export/gpx_export.h logbook/export/gpx_export.cpp
  logbook/export/sight_form.h logbook/export/sight_form.cpp
  logbook/export/plotting_sheet.h logbook/export/plotting_sheet.cpp
  logbook/export/compass_sheet.h logbook/export/compass_sheet.cpp
  logbook/export/pdf_export.h logbook/export/pdf_export.cpp)

# The navigator's log: the session being typed and the log entries in one SQLite file, written on
# the logbook's own thread; the exports (CSV, GPX, PDF).
list(APPEND APP_CPP_SOURCES
  logbook/log_values.h logbook/log_values.cpp
  logbook/session_codec.h logbook/session_codec.cpp
  logbook/log_schema.h logbook/log_schema.cpp
  logbook/log_database.h logbook/log_database.cpp
  logbook/log_writer.h logbook/log_writer.cpp
  logbook/logbook.h logbook/logbook.cpp)

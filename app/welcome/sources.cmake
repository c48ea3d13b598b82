# The welcome animation's screen and timeline (the painter lists its own files in
# painter.sources.cmake).
list(APPEND APP_CPP_SOURCES
  welcome/welcome_timeline.cpp welcome/welcome_timeline.h)
list(APPEND APP_QML_FILES
  welcome/WelcomeAnimation.qml)

# The welcome animation's screen and timeline, and the painted how-it-works animation: the painter
# item, its drawing vocabulary and figures, the worked example's storyboard and the seven scenes.
list(APPEND APP_CPP_SOURCES
  welcome/welcome_timeline.cpp welcome/welcome_timeline.h)
list(APPEND APP_QML_FILES
  welcome/WelcomeAnimation.qml)
list(APPEND APP_CPP_SOURCES
  welcome/welcome_painter.h welcome/welcome_painter.cpp
  welcome/night_filter.h welcome/night_filter.cpp
  welcome/welcome_canvas.h welcome/welcome_canvas.cpp
  welcome/frame_pixels.h welcome/frame_pixels.cpp
  welcome/welcome_figures.h welcome/welcome_figures.cpp
  welcome/welcome_storyboard.h welcome/welcome_storyboard.cpp
  welcome/scenes/welcome_scenes.h
  welcome/scenes/twilight_scene.cpp
  welcome/scenes/sextant_scene.cpp
  welcome/scenes/micrometer_scene.cpp
  welcome/scenes/chronometer_scene.cpp
  welcome/scenes/sight_entry_scene.cpp
  welcome/scenes/fix_scene.cpp
  welcome/scenes/title_scene.cpp
)

# The observation model: inputs, clock, operations, the sight rows, the session and the remembered
# inputs.
list(APPEND APP_CPP_SOURCES
  model/about_facts.h model/about_facts.cpp
  model/added_body.h model/added_body.cpp
  model/added_sight.h model/added_sight.cpp
  model/body_reduction.h model/body_reduction.cpp
  model/almanac_span.h model/almanac_span.cpp
  model/almanac_choice.h model/almanac_choice.cpp
  model/fix_quality.h model/fix_quality.cpp
  model/sky_candidate.h
  model/sky_survey.h model/sky_survey.cpp
  model/sky_planner.h model/sky_planner.cpp
  model/body_finder.h model/body_finder.cpp
  model/shot_run.h model/shot_run.cpp
  model/sight_shots.h model/sight_shots.cpp
  model/sight_texts.h
  model/compass_check.h model/compass_check.cpp
  model/compass_checker.h model/compass_checker.cpp
  model/constant_error.h model/constant_error.cpp
  model/dead_reckoning.h model/dead_reckoning.cpp
  model/best_sight_set.h model/best_sight_set.cpp
  model/body_identification.h model/body_identification.cpp
  model/input_reading.h
  model/input_reading.cpp
  model/model_results.h model/model_results.cpp
  model/model_session.h model/model_session.cpp
  model/observation_model.h
  model/observation_model.cpp
  model/model_added_bodies.cpp
  model/model_inputs.cpp
  model/model_mark.cpp
  model/model_runs.cpp
  model/model_preferences.cpp
  model/model_almanac.cpp
  model/model_queries.cpp
  model/preference_store.h
  model/preference_store.cpp
  model/session_keeper.h
  model/session_keeper.cpp
  model/sight_mark.h model/sight_mark.cpp
  model/sight_row.h model/sight_row.cpp
  model/sight_row_list.h model/sight_row_list.cpp
  model/utc_calendar.h
  model/almanac_model.h model/almanac_model.cpp)

# The application start on the sample assets, and the language choice scene listing the
# fixture's languages, where a tap on a row changes the language.
add_host_test(NAME host_runs_the_splash_scene
              ARGS --seconds 2
              EXPECT "2.00 s of game time, as fast as possible" "application launched" "state: coins 100"
                     "scene: SplashScene" "node tree" "<SplashScene>")
# A tap timed after the run's end is named, not dropped.
add_host_test(NAME host_names_taps_the_run_ended_before
              ARGS --seconds 1 --scene home --tap 360,640@5 --tap 2@7
              EXPECT "host: ran 1.000 s" "host: not given, the run ended first: --tap 360,640@5, --tap 2@7")
add_host_test(NAME host_language_choice_scene
              ASSETS ${CMAKE_SOURCE_DIR}/tests/fixtures/kit
              ARGS --seconds 1 --scene language --tap 360,700@0.5
              EXPECT "language: 2 \"日本語\" @360,707" "tap (360, 700)" "language: 2 \"日本語\" (chosen) @360,707"
                     "\"言語\"" "\"English\"" "\"简体中文\"" "\"日本語\"" "\"繁體中文\"" "\"Klingon\"")

# Every scene of the host's table opens on the sample assets.
add_test(NAME host_opens_every_scene
         COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DASSETS=${CMAKE_SOURCE_DIR}/assets
                 -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/every-scene
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_every_scene.cmake)

# Command lines the host refuses with its usage error, before anything is written: values a
# scene does not know, options of another scene, taps off the window, missing folders and
# settings files.
add_test(NAME host_refuses_bad_flags
         COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DASSETS=${CMAKE_SOURCE_DIR}/assets
                 -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/bad-flags
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_refuses_bad_flags.cmake)

# Every game-host command README.md shows runs as written on a fresh folder.
add_test(NAME host_readme_commands
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBINARY=${CMAKE_BINARY_DIR}
                 -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/readme
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_readme_commands.cmake)
set_tests_properties(host_readme_commands PROPERTIES TIMEOUT 600)

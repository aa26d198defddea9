# The leaderboard dialog in the host program: against the loopback leaderboard server (run by
# rank-test-server, which writes the settings file naming it), and with no server set.
add_executable(rank-test-server ${CMAKE_SOURCE_DIR}/tests/servers/programs/RankServerMain.cpp)
target_link_libraries(rank-test-server PRIVATE test_servers)
target_compile_options(rank-test-server PRIVATE ${RHYTHM_WARNINGS})

function(add_leaderboard_host_test name tab)
  set(run ${CMAKE_BINARY_DIR}/host-run/${name})
  string(REPLACE ";" "^^" expect "${ARGN}")
  add_test(NAME ${name}
           COMMAND rank-test-server --settings ${run}/settings.json --players 12 --week 3 --
                   ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DASSETS=${CMAKE_SOURCE_DIR}/assets
                   -DWRITABLE=${run}/writable
                   "-DARGS=--seconds^^2^^--realtime^^--scene^^leaderboard^^--rank-tab^^${tab}^^--settings^^${run}/settings.json"
                   "-DEXPECT=${expect}"
                   -P ${CMAKE_SOURCE_DIR}/tests/app/host_run.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 180)
endfunction()

add_leaderboard_host_test(host_leaderboard_all_time_rows all
  "leaderboard: all-time tab, 13 rows" "row 1: Player 1, 990" "row 2: Player 2, 980" "row 4: Player 4, 960"
  "row 12: Player 12, 880" "own row -: " "<RankDialog>")
add_leaderboard_host_test(host_leaderboard_weekly_rows weekly
  "leaderboard: weekly tab" "leaderboard: week " "row 1: Player 1, 290" "row 10: Player 10, 200"
  "band after 10: 1000 coins" "row 11: Player 11, 190")

add_host_test(NAME host_leaderboard_without_a_server
              ARGS --seconds 2 --realtime --scene leaderboard
              EXPECT "leaderboard: all-time tab" "leaderboard: all-time tab, load failed (1 dialog)" "no list shown"
                     "<ErrorDialog>")
# The all-time tab fails at once, then the weekly one: still one dialog for the player to close.
add_host_test(NAME host_leaderboard_weekly_without_a_server
              ARGS --seconds 1 --scene leaderboard --rank-tab weekly
              EXPECT "leaderboard: weekly tab, load failed (1 dialog)" "no list shown" "<ErrorDialog>")

# The results scene entered straight with a result: the count-up on the virtual clock, what
# the build pays, and the stored progress before and after.
add_host_test(NAME host_results_free_play
              ARGS --seconds 10 --scene results --mode 0 --song 1002 --bar 95 --score 900
              EXPECT "results: before: coins 100, diamonds 0" "song 1002: rating -1, best 0, bar 0, complete false"
                     "scene: GameOver" "grade shown C" "grade shown B" "grade shown A" "grade shown S"
                     "count-up ended at 95.00%" "results: grade S, stamps 50 coins"
                     "results: after: coins 150, diamonds 0" "song 1002: rating 3, best 900, bar 95, complete true")
# The last tick shows the bar itself: a bar on the S threshold reveals S.
add_host_test(NAME host_results_daily_challenge
              ARGS --seconds 10 --scene results --mode 5 --song 1002 --bar 90 --score 700
              EXPECT "results: before: coins 100" "scene: GameOver" "grade shown S at 90.00%"
                     "challenge grant 100 coins 0 diamonds 6 exp"
                     "results: after: coins 200, diamonds 0" "pending pass exp 6; song 1002: rating -1")
add_host_test(NAME host_results_unknown_song
              ARGS --seconds 8 --scene results --song 4242 --bar 100
              EXPECT "results: before: coins 100" "results: grade C, stamps 10 coins" "results: after: coins 110")
# The whole road: an automatic play of the sample chart hands its result to the results scene,
# which counts up, pays its stamps and stores the song's progress.
add_host_test(NAME host_results_after_an_automatic_play
              ARGS --scene play --song 1001 --autoplay
              EXPECT "results: before: coins 100" "song 1001: rating -1, best 0, bar 0, complete false"
                     "scene: GameOver" "play: complete yes, percentage 100, grade S+"
                     "results: grade S+ shown after the count-up, stamps 100 coins"
                     "results: after: coins 200" "song 1001: rating 4, best 29200, bar 100, complete true")
# The rating prompt opens over the exit row after a completed song: its controls and the wait
# are printed like any dialog's, and the run ends at --seconds with no tap left for it.
add_host_test(NAME host_results_rating_prompt_waits_for_a_tap
              ARGS --seconds 6 --scene results
              EXPECT "rating prompt open (stars)" "rating prompt controls:" "1-4 stars              at (220, 555)"
                     "5 stars                at (500, 555)" "results: exit row:"
                     "waits for a tap: the rating prompt over the exit row" "host: ended at 6.000 s")
# --help SCENE lists that scene's options with its own texts.
add_host_test(NAME host_help_lists_a_scenes_own_options
              ARGS --help results
              EXPECT "game-host --scene results:" "--boss B     with mode 3: the boss challenge (1 or 2)"
                     "--level N    weekly story level index" "common options:")
if(RHYTHM_DEVELOPER)
  # A result on a store that refuses every save (a full disk): nothing is written back or paid,
  # and the player is told.
  add_host_test(NAME host_results_on_a_full_disk_write_back_nothing_and_say_so
                ARGS --seconds 6 --scene results --store full --mode 0 --song 1002 --bar 95 --score 900
                PREPARE ${CMAKE_SOURCE_DIR}/tests/app/store_written_once.cmake
                EXPECT "host: the store refuses every save (--store full)" "results: before: coins 100" "scene: GameOver"
                       "save refused: nothing was charged or given" "results: grade S, stamps 0 coins"
                       "results: after: coins 100, diamonds 0" "song 1002: rating -1, best 0, bar 0, complete false")
endif()

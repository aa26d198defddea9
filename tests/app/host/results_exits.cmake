# The results exits: after a free-play song the exit row offers the song list's first song;
# its home, next and replay buttons lead home or into play. (A failed song, so no rating
# prompt covers the row.) After a weekly story level the "next" button opens the level pop-up
# on the next level when the level was passed, and on the same level when it was not.
add_host_test(NAME host_results_exit_home
              ARGS --seconds 7 --scene results --song 1002 --bar 60 --failed --tap 110,187@6
              EXPECT "scene: GameOver" "results: exit row: next song at 360,187, home at 110,187, replay at 610,187"
                     "tap (110, 187)" "scene: HomeScene")
add_host_test(NAME host_results_exit_next_song
              ARGS --seconds 7 --scene results --song 1002 --bar 60 --failed --tap 360,187@6
              EXPECT "scene: GameOver" "exit row: next song" "tap (360, 187)"
                     "scene: GameScene")
add_host_test(NAME host_results_exit_replay
              ARGS --seconds 7 --scene results --song 1002 --bar 60 --failed --tap 610,187@6
              EXPECT "scene: GameOver" "tap (610, 187)" "scene: GameScene")
add_host_test(NAME host_results_weekly_next_level
              ARGS --seconds 9 --scene results --mode 4 --song 1002 --level 1 --bar 95 --tap 504,200@8
              EXPECT "scene: GameOver" "tap (504, 200)" "results: weekly level pop-up: week 1 level 2 (from 2)")
add_host_test(NAME host_results_weekly_same_level
              ARGS --seconds 9 --scene results --mode 4 --song 1002 --level 1 --bar 20 --tap 504,200@8
              EXPECT "scene: GameOver" "tap (504, 200)" "results: weekly level pop-up: week 1 level 1 (from 3)")

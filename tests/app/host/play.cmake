# A whole automatic play of the 320-row sample chart through the road into play, to the
# results scene and its printed result; a play with a lane tap, judged line by line; the flow
# around play step by step: preloading, the story dialogue, the pre-song layer's automatic
# start, the hand-over; a death with its revive offer, one revive, then a give-up.
add_host_test(NAME host_plays_the_sample_chart_automatically
              ARGS --scene play --song 1001 --autoplay
              EXPECT "play: song 1001, automatic play" "scene: GameScene" "scene: GameOver"
                     "play: complete yes, percentage 100, grade S+, score 29200, misses 0, max combo 160, good 0, perfect 160")
# The first song ever: the guide waits for its tap, and misses are forgiven.
add_host_test(NAME host_judges_a_lane_tap
              ARGS --scene play --song 1002 --started 0 --verbose --tap 360,640@1 --tap 2@9.85
              EXPECT "flow: newbie guide, tap to start" "tap (360, 640)" "flow: started by the guide"
                     "tap lane 2" "lane 2" "perfect" "miss (passed)" "scene: GameOver" "play: complete yes")
# A tap between two frames is given with its moment and judged on the song clock of that
# moment: 3.7 ms after a frame it is 54 ms late, not the 50 or 67 of the frames around it.
add_host_test(NAME host_judges_a_tap_between_frames_at_its_moment
              ARGS --scene play --song 1002 --started 0 --verbose --tap 360,640@1 --tap 2@9.8537
              EXPECT "tap lane 2 at 9.854 s" "lane 2    +54 ms  perfect")
add_host_test(NAME host_runs_the_song_flow_with_its_story
              ARGS --scene play --song 1001 --mode 2 --autoplay --verbose
              EXPECT "play: mode 2, 2 songs started before" "flow: preloading" "flow: preloaded"
                     "flow: story dialogue 1001" "story: line 1 of 3: Mira:mira_smile:Ready to keep the beat?"
                     "story: line 2 of 3: BF:bf_happy:Always." "story: line 3 of 3" "autoplay: tap to go on"
                     "flow: story dialogue ended" "flow: pre-song layer" "flow: automatic start"
                     "flow: started by the pre-song layer" "flow: song finished" "flow: hand-over, complete" "scene: GameOver" "play: complete yes")
add_host_test(NAME host_offers_a_revive_after_a_death
              ARGS --scene play --song 1002 --verbose --tap 360,540@14.5
              EXPECT "flow: automatic start" "flow: started by the pre-song layer" "flow: death at" "flow: revive offer"
                     "tap (360, 540)" "flow: revived at" "flow: play resumes at" "flow: death at" "flow: revive offer"
                     "flow: given up" "flow: hand-over, not complete" "scene: GameOver" "play: complete no")

# A run that waits for a player's tap says what for and where to tap, and ends at --seconds
# when no --tap is left for it; a song the tables lack says why nothing was played.
add_host_test(NAME host_play_says_what_it_waits_for
              ARGS --scene play --song 1002 --started 0
              EXPECT "scene: GameScene" "waits for a tap: the newbie guide's \"tap to start\": tap anywhere (--tap 360,720@T)"
                     "host: ended at 5.000 s: the scene waits for a tap and no --tap is left for it"
                     "play: waiting at 0.000 s of song clock for a tap on the newbie guide's")
add_host_test(NAME host_story_dialogue_and_guide_pause_wait_for_taps
              ARGS --scene play --song 1001 --mode 2 --tap 360,720@GameScene+17
              EXPECT "waits for a tap: the end of the story dialogue: tap anywhere" "tap (360, 720)"
                     "waits for a tap: the guide's pause at a note: tap anywhere"
                     "host: ended at" "play: waiting at")
# The one tap asked for lands past --seconds, on the last line of the dialogue: it is acted on
# (the song starts and plays to its results), not cut off in the frame it lands.
add_host_test(NAME host_play_acts_on_a_tap_past_seconds
              ARGS --scene play --mode 2 --tap 360,720@9
              EXPECT "waits for a tap: the end of the story dialogue" "tap (360, 720)" "scene: GameOver"
                     "play: complete no")
add_host_test(NAME host_play_of_a_song_no_table_has
              ARGS --scene play --song 9999
              EXPECT "play: song 9999" "play: no song was played: no such song in the song tables read now")

# A downloaded chart of one-character rows, every note at one moment and more rows than a chart
# keeps: cut at the bound, it plays to its results, every kept note hit at once.
add_host_test(NAME host_plays_a_chart_at_the_row_bound_all_at_one_moment
              ARGS --scene play --song 1001 --autoplay
              PREPARE ${CMAKE_SOURCE_DIR}/tests/app/one_moment_chart.cmake
              EXPECT "scene: GameScene" "scene: GameOver" "max combo 20000, good 0, perfect 20000")
# A story challenge not completed shows no grade on its results, and says so.
add_host_test(NAME host_story_challenge_not_completed_says_it_shows_no_grade
              ARGS --seconds 2 --scene play --mode 4 --tap 360,720@9.5
              EXPECT "play: mode 4" "scene: GameOver" "play: complete no"
                     "results: no grade shown (the challenge was not completed)")

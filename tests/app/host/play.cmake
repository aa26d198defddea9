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

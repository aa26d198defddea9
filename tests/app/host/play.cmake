# A whole automatic play of the 320-row sample chart through the road into play, to the
# results scene and its printed result; a play with a lane tap, judged line by line.
add_host_test(NAME host_plays_the_sample_chart_automatically
              ARGS --scene play --song 1001 --autoplay
              EXPECT "play: song 1001, automatic play" "scene: GameScene" "scene: GameOver"
                     "play: complete yes, percentage 100, grade S+, score 29200, misses 0, max combo 160, good 0, perfect 160")
add_host_test(NAME host_judges_a_lane_tap
              ARGS --scene play --song 1002 --verbose --tap 2@8.85
              EXPECT "tap lane 2" "lane 2" "perfect" "miss (passed)" "scene: GameOver" "play: complete yes")

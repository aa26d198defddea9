# The boss page as the home scene opens it: the chooser when no challenge ran, the ranking of
# a running window whose bots grow on the virtual clock, a best play folded in, and the result
# page of the cool-down.
add_host_test(NAME host_boss_chooser
              ARGS --seconds 1 --scene boss
              EXPECT "boss page opened in mode 1: chooser" "boss state (open): available"
                     "boss countdown: choose an enemy to fight !" "boss view: chooser")
add_host_test(NAME host_boss_ranking_grows
              ARGS --seconds 2 --scene boss --boss 1 --elapsed 700
              EXPECT "boss page opened in mode 1: ranking" "window open, boss 1, plays left 1"
                     "boss rank 21: (you)" "boss countdown: ENDS IN:8m  20s" "boss ranking at +1 s"
                     "boss view: ranking" "boss countdown: ENDS IN:8m  19s")
add_host_test(NAME host_boss_best_play_folded
              ARGS --seconds 1 --scene boss --boss 2 --elapsed 10 --score 70000
              EXPECT "boss page opened in mode 1: ranking" "ranking score 70000, latest play 70000"
                     "boss rank  1: (you)" "70000  200 diamonds")
add_host_test(NAME host_boss_result_in_cool_down
              ARGS --seconds 1 --scene boss --boss 1 --elapsed 1300 --score 100 --grade 4
              EXPECT "boss page opened in mode 2: result" "boss state (open): cool-down"
                     "ranking score 100, latest play 100, grade S+, reward not taken"
                     "boss result: place 1, 200 diamonds to take" "boss countdown: BEGINS IN:7h  58m")
# The first visit's rules page closed, then the result's OK: 200 diamonds, once.
add_host_test(NAME host_boss_result_claimed
              ARGS --seconds 3 --scene boss --boss 1 --elapsed 1300 --score 100 --tap 360,200@2 --tap 360,820@2.5
                   --tap 360,820@2.7
              EXPECT "boss page opened in mode 2: result" "tap (360, 820)" "boss view: result -> chooser"
                     "reward taken, diamonds 200")

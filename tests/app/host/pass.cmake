# The battle pass page on the sample table: what can be claimed, a claim that pays once, a
# locked level that pays nothing, a level bought with diamonds, and the bonus levels past the
# table; the rules page on the first visit.
add_host_test(NAME host_pass_claims_once
              ARGS --seconds 1 --scene pass --level 2 --mics 5 --diamonds 30 --claim free:1,free:1,pre:1,free:3,buy
              EXPECT "pass level 2, mics 5/20, bonus level 4, next level costs 25, diamonds 30, coins 100"
                     "pass claimable: free:1 pre:1 free:2 pre:2" "claim free:1: tapped"
                     "pass level 2, mics 5/20, bonus level 4, next level costs 25, diamonds 30, coins 200"
                     "claim free:1: locked" "claim pre:1: tapped"
                     "claim pre:1 gave: 50 coins, song 1003 \"Copper Skyline\" unlocked"
                     "claim free:3: locked" "claim buy: tapped"
                     "pass level 3, mics 5/15, bonus level 4, next level costs 20, diamonds 5, coins 250")
add_host_test(NAME host_pass_bonus_levels
              ARGS --seconds 1 --scene pass --level 6 --skip 4 --diamonds 0 --claim bonus,bonus,bonus,bonus
              EXPECT "pass claimable: free:1 pre:1 free:2 pre:2 free:3 pre:3 bonus:4" "claim bonus: tapped"
                     "bonus level 7, next level costs 20, diamonds 150" "claim bonus: locked")
add_host_test(NAME host_pass_first_visit_rules
              ARGS --seconds 2 --scene pass --first-visit --tap 360,200@1.5
              EXPECT "battle pass opened" "pass rules page: open, pass seen: no" "tap (360, 200)"
                     "pass rules page: closed, pass seen: yes")
# The daily challenge (whose draw depends on the random engine's state, so the songs are not
# named): a fresh period with its draw, the first round started by a tap on PLAY,
# and the second round behind a rewarded video that pays or fails.
# With no content server the drawn song's files cannot come: the round paid for is given
# back at once.
add_host_test(NAME host_daily_first_round
              ARGS --seconds 2 --scene daily --tap 360,620@0.5
              EXPECT "daily plays left 2, period running" "PLAY at (360, 620)"
                     "daily countdown: 24h" "tap (360, 620)" "daily round 0: song 100"
                     "daily page: open, mode 5, daily song started: yes" "daily plays left 2, period running")
add_host_test(NAME host_daily_second_round_after_video
              ARGS --seconds 3 --scene daily --elapsed 600 --plays 1 --video 3 --tap 590,620@0.5
              EXPECT "video at (590, 620)" "daily countdown: 23h" "video result 3"
                     "daily plays left 1, period running" "daily round 1: song 100")
add_host_test(NAME host_daily_failed_video_costs_nothing
              ARGS --seconds 3 --scene daily --elapsed 600 --plays 1 --video 4 --tap 590,620@0.5
              EXPECT "video result 4" "daily page: open, mode 0, daily song started: no" "daily plays left 1, period running")
add_host_test(NAME host_daily_completed
              ARGS --seconds 1 --scene daily --elapsed 600 --plays 0
              EXPECT "daily title: DAILY EVENTS COMPELETE" "daily plays left 0, period running")
add_host_test(NAME host_daily_period_over
              ARGS --seconds 1 --scene daily --elapsed 86401 --plays 0
              EXPECT "daily plays left 2, period running" "daily title: CHOOSE A SONG TO PLAY")

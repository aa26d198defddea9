# The home scene on the sample assets: its tabs, side buttons, currency bar and pop-ups; taps
# on the tab bar switch tabs; the wall clock moves with the frames, so the ticket refill runs.
add_host_test(NAME host_home_scene
              ARGS --seconds 1 --scene home
              EXPECT "scene: HomeScene" "home: pop-ups: mSignInDialog" "home: tab song (index 0); pages: mSongLayer"
                     "home: side buttons: mSignInBtn shown" "mRankBtn shown" "home: tab red dots: shop on"
                     "home: battle pass: claim" "home: boss entrance: Nightmare"
                     "home: currency bar: coins 100, diamonds 0, tickets 5")
add_host_test(NAME host_home_after_a_mod_song
              ARGS --seconds 1 --scene home --mode 1 --songs 7
              EXPECT "home: tab mod (index 2); pages: mModLayer"
                     "home: pop-ups: NewStoryRuleDialog, mDCJoinDialog, mSignInDialog"
                     "mRankBtn hidden")
# The first tap closes the sign-in calendar that opens by itself, from its backdrop.
add_host_test(NAME host_home_tabs_by_tap
              ARGS --seconds 2.2 --scene home --tap 20,20@0.6 --tap 216,50@1.0 --tap 72,50@1.6
              EXPECT "tap (20, 20)" "home: pop-ups: none" "tap (216, 50)" "home: tab shop (index 1); pages: mSongLayer mShopLayer"
                     "tap (72, 50)" "home: tab mod (index 2); pages: mSongLayer (hidden) mModLayer")
add_host_test(NAME host_home_ticket_refill
              ARGS --seconds 3545 --scene home --tickets 0
              EXPECT "home: tickets 59m" "home: tickets 1m" "home: tickets 59s" "home: tickets 1"
                     "tickets 1")
add_host_test(NAME host_home_review_mode
              ARGS --seconds 1 --scene home --review --songs 7
              EXPECT "home: tab song (index 0)" "home: pop-ups: none" "home: tab red dots: shop off, profile off")

# The song list on the home scene of the sample assets. The home page opens on tab 1 ("My");
# the first tap shows "All" (the tab button at 126,993), whose cells then lie at fixed places:
# 1001 Start at 630,812, 1003 Dia at 480,472 and Video at 630,472, 1004 Buy at 480,302.
add_host_test(NAME host_songs_list
              ARGS --seconds 1 --scene songs
              EXPECT "scene: HomeScene" "songs: tab 1 My, 2 songs"
                     "songs: 1001 \"Neon Stride\" grade -, owned, buttons: Start@630,812"
                     "songs: 1002 \"Paper Lanterns\" grade -, owned, buttons: Start@630,642")
add_host_test(NAME host_songs_all_tab_and_a_start
              ARGS --seconds 2 --scene songs --tap 126,993@0.5 --tap 630,812@1
              EXPECT "tap (126, 993)" "songs: tab 0 All, 6 songs"
                     "songs: 1003 \"Copper Skyline\" grade -, locked, diamonds 24, buttons: Video@630,472 Dia@480,472"
                     "songs: 1004 \"Tidal Drum\" grade -, locked, coins 500, buttons: Buy@480,302 Video@630,302"
                     "songs: last row \"Get More Songs\"" "tap (630, 812)" "songs: curtain down, song 1001 starts in mode 0"
                     "scene: GameScene")
# A song started from the list meets the newbie guide: the wait is announced as in play. Tabs
# scrolled off the window print no point to tap.
add_host_test(NAME host_songs_start_waits_for_the_guide
              ARGS --seconds 3 --scene songs --tap 126,993@0.5 --tap 630,812@1
              EXPECT "tabs: All@126,993" "Hard (off the window)" "songs: curtain down, song 1001 starts"
                     "waits for a tap: the newbie guide's \"tap to start\"" "host: ended at 3.000 s")
# Two taps on "Buy" within the tap guard: one charge, then the song's start (whose download,
# with no content server, fails at once); the sample assets lack the song's chart and audio,
# and the purchase says so.
add_host_test(NAME host_songs_buy_once
              ARGS --seconds 2 --scene songs --coins 600 --tap 126,993@0.5 --tap 480,302@1 --tap 480,302@1.05
              EXPECT "balance 600 coins" "tap (480, 302)" "balance 100 coins" "song 1004 starts in mode 0"
                     "song 1004 cannot be played on these assets (no chart, no audio)"
                     "songs: 1004 is owned (stored key 0)")
# Too little money: the right dialog opens and nothing is charged.
add_host_test(NAME host_songs_too_few_coins
              ARGS --seconds 2 --scene songs --coins 499 --tap 126,993@0.5 --tap 480,302@1
              EXPECT "tap (480, 302)" "balance 499 coins, 0 diamonds; pop-ups: mMoneyDialog"
                     "songs: 1004 is locked, coins (stored key unset)")
add_host_test(NAME host_songs_too_few_diamonds
              ARGS --seconds 2 --scene songs --diamonds 23 --tap 126,993@0.5 --tap 480,472@1
              EXPECT "tap (480, 472)" "balance 100 coins, 23 diamonds; pop-ups: ShopDiamondTipDialog"
                     "songs: 1003 is locked, diamonds (stored key unset)")
# The diamond price is 30 x 0.8.
add_host_test(NAME host_songs_buy_with_diamonds
              ARGS --seconds 2 --scene songs --diamonds 30 --tap 126,993@0.5 --tap 480,472@1
              EXPECT "tap (480, 472)" "balance 100 coins, 6 diamonds" "song 1003 starts in mode 0"
                     "songs: 1003 is owned (stored key 0)")
add_host_test(NAME host_songs_video_unlock
              ARGS --seconds 4 --scene songs --video 3 --tap 126,993@0.5 --tap 630,302@1
              EXPECT "tap (630, 302)" "pop-ups: mVideoMcSp" "songs: video result 3" "song 1004 starts in mode 0"
                     "songs: 1003 is locked, diamonds (stored key unset)" "songs: 1004 is owned (stored key 0)")
add_host_test(NAME host_songs_failed_video
              ARGS --seconds 3 --scene songs --video 4 --tap 126,993@0.5 --tap 630,472@1
              EXPECT "pop-ups: mVideoMcSp" "songs: video result 4" "pop-ups: none"
                     "songs: 1003 is locked, diamonds (stored key unset)")
add_host_test(NAME host_songs_review_mode
              ARGS --seconds 1 --scene songs --review
              EXPECT "songs: tab 1" "songs: 1001 \"Neon Stride\"")
# A preview whose audio is not on the device: without a content server nothing is asked for
# it, the download fails at once and the button stays idle, nothing playing.
add_host_test(NAME host_songs_preview_download_fails
              ARGS --seconds 2 --scene songs --tap 126,993@0.5 --tap 380,487@1
              EXPECT "tap (380, 487)"
                     "songs: 1003 \"Copper Skyline\" grade -, locked, diamonds 24, buttons: Video@630,472 Dia@480,472, preview@380,487\n"
                     "preview -1")
# The bottom row of "All" lies under the home scene's tab bar, whose buttons take a tap there,
# and the tab row's arrows cover two tabs: those print no point. A drag of the list brings the
# row up, and song 1006 into view, where a tap buys it.
add_host_test(NAME host_songs_points_a_tap_reaches_and_a_drag
              ARGS --seconds 3 --scene songs --coins 1000 --tap 126,993@0.5 --drag 360,300,360,700@1 --tap 480,352@2
              EXPECT "songs: tab 0 All, 6 songs; tabs: All@126,993 My (under mRightBtn, which takes a tap there)"
                     "Hot (under mLeftBtn, which takes a tap there)" "arrows: mLeftBtn@410,985 mRightBtn@310,985"
                     "songs: 1005 \"Amber Wire\" grade -, locked, coins 400, buttons: Buy (under mClothingBtn, which takes a tap there: drag the list first)"
                     "drag (360, 300) to (360, 700)"
                     "songs: 1005 \"Amber Wire\" grade -, locked, coins 400, buttons: Buy@480,522"
                     "songs: 1006 \"Slate Bells\" grade -, locked, coins 600, buttons: Buy@480,352"
                     "tap (480, 352)" "balance 400 coins" "songs: 1006 is owned (stored key 0)")
# The right arrow steps to the next tab and scrolls the row to it.
add_host_test(NAME host_songs_arrow_steps_to_the_next_tab
              ARGS --seconds 1.5 --scene songs --tap 310,985@0.5
              EXPECT "songs: tab 1 My" "arrows: mLeftBtn@410,985 mRightBtn@310,985" "tap (310, 985)" "songs: tab 2 Hot")
# A song started from the list runs on past --seconds to its results, played automatically.
add_host_test(NAME host_songs_started_song_runs_on_to_its_results
              ARGS --seconds 2 --scene songs --autoplay --tap 630,812@0.5
              EXPECT "songs: curtain down, song 1001 starts in mode 0" "scene: GameScene" "autoplay: tap to go on"
                     "host: runs on past 2.00 s while the song started plays to its results" "scene: GameOver"
                     "play: complete yes, percentage 100")

# The achievements page on the profile fixture: a picture claimed and used (the pop-up's USE),
# then the picture that no table has (nothing is used); a coin claim paid once.
add_host_test(NAME host_achievements_picture_claim_and_use
              ASSETS ${CMAKE_SOURCE_DIR}/tests/fixtures/profile/pages
              ARGS --seconds 2.5 --scene achievements --misses 1 --tap 580,1064@0.5 --tap 360,540@1
                   --tap 580,880@1.5 --tap 360,540@2
              EXPECT "achievements page: order Ownership" "title: Achievement (0 / 7)"
                     "achievement 4 \"Picture Prize\", picture 15: claim at (580, 1064)"
                     "achievement 1 \"Perfect Run\", 500 coins: 0 / 1000"
                     "achievement 3 \"Banner Prize\", banner 7: 0 / 2, go at (643, 324)"
                     "tap (580, 1064)" "title: Achievement (1 / 7)" "achievement 4 \"Picture Prize\", picture 15: claimed"
                     "reward pop-up: NEW PICTURE, USE at (360, 540)" "tap (360, 540)"
                     "balance: 100 coins; picture 15, banner 4" "tap (580, 880)" "tap (360, 540)"
                     "balance: 100 coins; picture 15, banner 4"
                     "stored: mAchievementModel_1=0 mAchievementModel_2=0 mAchievementModel_3=0 mAchievementModel_4=1 mAchievementModel_5=1")
add_host_test(NAME host_achievements_coins_paid_once
              ASSETS ${CMAKE_SOURCE_DIR}/tests/fixtures/profile/pages
              ARGS --seconds 1.5 --scene achievements --perfects 1000 --sort default --tap 580,1064@0.5 --tap 580,1064@1
              EXPECT "achievements page: order default" "achievement 1 \"Perfect Run\", 500 coins: claim at (580, 1064)"
                     "tap (580, 1064)" "balance: 600 coins" "achievement 1 \"Perfect Run\", 500 coins: claimed"
                     "tap (580, 1064)" "coins 600, diamonds 0")
# The gallery page: a locked cell's tip, a selection, and the arrows stepping back and forth.
add_host_test(NAME host_gallery_tip_selection_and_arrows
              ASSETS ${CMAKE_SOURCE_DIR}/tests/fixtures/profile/pages
              ARGS --seconds 2.5 --scene gallery --unlock 1 --tap 130,795@0.5 --tap 360,1045@1 --tap 55,390@1.5
                   --tap 665,390@2
              EXPECT "gallery page: order Ownership, unseen unlocks 0, selected -1" "title: Gallery (3 / 5)"
                     "cell 1 at (130, 1045): \"Mira\", unlocked, new" "cell 3 at (130, 795): \"\", locked"
                     "tap (130, 795)" "tip: Play 's songs to unlock" "tap (360, 1045)" "selected 2"
                     "details: \"Koda\", \"Koda builds lanterns.\"; previous at (55, 390), next at (665, 390)"
                     "tap (55, 390)" "details: \"Mira\", \"Mira keeps the beat.\"" "tap (665, 390)"
                     "details: \"Koda\"" "stored: mSortGalleryStr=Ownership")

# The profile on the sample assets: the profile page with its figures and a tap on the card,
# the rename dialog paid with coins (typed text, one invalid byte refused), short of coins,
# and paid with a video that stores the text present when the reward arrives; in developer
# builds the developer panel.
add_host_test(NAME host_profile_page_figures_and_card
              ARGS --seconds 1.5 --scene profile --grades 3,1,2,0,0 --last-place 200 --tap 120,1360@1
              EXPECT "profile tab" "profile: grades S+ *3, S *1, A *2, B *0, C *0"
                     "profile: average completion 0.00%, rank Top 31%, weekly rank No Ranking"
                     "profile: achievements (0 / 4), red dot off" "card                   at (120, 1360)"
                     "tap (120, 1360)" "open: mUserDialog, mUserDisplayDialog")
add_host_test(NAME host_profile_entries_open_their_pages
              ARGS --seconds 1.5 --scene profile --tap 360,775@1
              EXPECT "achievements           at (360, 775)" "tap (360, 775)" "open: mUserDialog, mAchievementLayer")
add_host_test(NAME host_profile_rename_paid_with_coins
              ARGS --seconds 2 --scene rename --coins 300 --tap 360,720@0.8 --erase 20@1 --type "Zoë 日本@1.1"
                   --type "\\xff@1.2" --tap 225,580@1.5
              EXPECT "rename: field \"Staccato" "keyboard open" "erase 20: 6 erased" "type 11 bytes: taken"
                     "field \"Zoë 日本to" "type 1 bytes: refused" "tap (225, 580)" "name stored: \"Zoë 日本to"
                     "coins 0" "rename dialog closed; stored name \"Zoë 日本to")
add_host_test(NAME host_profile_rename_short_of_coins
              ARGS --seconds 1.5 --scene rename --coins 299 --tap 225,580@1
              EXPECT "coins 299" "tap (225, 580)" "open: mUserDisplayDialog, mInputDialog, mMoneyDialog"
                     "rename dialog open" "coins 299")
add_host_test(NAME host_profile_rename_by_video_takes_the_text_at_the_reward
              ARGS --seconds 3.5 --scene rename --coins 0 --video 3 --tap 360,720@0.8 --erase 20@0.9
                   --type Bo@1.0 --tap 495,580@1.5 --type b@2.0
              EXPECT "field \"Boto" "tap (495, 580)" "field \"Bobto" "video result 3" "name stored: \"Bobto"
                     "rename dialog closed")
if(RHYTHM_DEVELOPER)
  # A rename on a store that refuses every save (a full disk), and on one that can only be
  # read, where the player is told once a session: nothing charged, the dialog stays.
  add_host_test(NAME host_profile_rename_on_a_full_disk_is_refused_and_said
                ARGS --seconds 2 --scene rename --store full --coins 300 --tap 225,580@1.5
                PREPARE ${CMAKE_SOURCE_DIR}/tests/app/store_written_once.cmake
                EXPECT "host: the store refuses every save (--store full)" "tap (225, 580)"
                       "save refused: nothing was charged or given" "rename dialog open" "coins 300")
  add_host_test(NAME host_profile_rename_on_a_read_only_store_is_refused_and_said_once
                ARGS --seconds 2.5 --scene rename --store read-only --coins 300 --tap 225,580@1.2
                     --tap 225,580@2.3
                PREPARE ${CMAKE_SOURCE_DIR}/tests/app/store_written_once.cmake
                EXPECT "host: the store opens for reading only (--store read-only)" "tap (225, 580)"
                       "save refused: nothing was charged or given" "tap (225, 580)" "rename dialog open"
                       "coins 300")
  add_host_test(NAME host_profile_developer_panel
                ARGS --seconds 1.5 --scene gm --tap 280,1210@0.8 --tap 540,620@1.0
                EXPECT "developer button" "+100                   at (280, 1210)" "tap (280, 1210)"
                       "coins 200, diamonds 0, tickets 0, auto play off" "tap (540, 620)" "auto play on"
                       "developer panel captions: \"auto open:true\"")
endif()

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

# The sign-in calendars as their openers show them: the seven-day calendar on the home scene
# (the first day's coins flown in by the home scene; a second tap on the claimed day pays
# nothing) and the daily gift calendar (a coin day, then the note-skin day with its pop-up).
add_host_test(NAME host_signin_claims_the_first_day_once
              ARGS --seconds 1.5 --scene signin --tap 154,818@0.5 --tap 154,818@1
              EXPECT "sign-in calendar: 0 claimed, today's claim waiting" "day 1: open, claim at (154, 818)"
                     "day 2: later" "balance: 100 coins, 0 diamonds" "tap (154, 818)"
                     "sign-in calendar: 1 claimed, today's claim taken" "balance: 200 coins, 0 diamonds"
                     "tap (154, 818)" "stored: mNewCurSignInDay=1 mNewSignInState=0")
add_host_test(NAME host_signin_finished_calendar
              ARGS --seconds 1 --scene signin --day 7 --taken
              EXPECT "sign-in calendar: 7 claimed, today's claim taken" "day 1: claimed" "day 7: claimed"
                     "stored: mNewCurSignInDay=7 mNewSignInState=0")
add_host_test(NAME host_dailygift_coin_day_then_closed_by_its_hidden_button
              ARGS --seconds 1.5 --scene dailygift --tap 136,393@0.5 --tap 136,393@1
              EXPECT "daily gift calendar: 0 claimed, today's claim waiting" "day 1: open, claim at (136, 393)"
                     "tap (136, 393)" "daily gift calendar: 1 claimed, today's claim taken" "balance: 120 coins"
                     "tap (136, 393)" "daily gift calendar closing" "daily gift calendar closed" "balance: 120 coins"
                     "stored: mCurSignInDay=1 mSignInState=0")
add_host_test(NAME host_dailygift_skin_day_pop_up
              ARGS --seconds 1.5 --scene dailygift --day 2 --tap 584,393@0.5 --tap 360,480@1
              EXPECT "day 3: open, claim at (584, 393)" "tap (584, 393)" "daily gift calendar: 3 claimed"
                     "reward pop-up: USE at (360, 480)" "tap (360, 480)" "daily gift calendar closing"
                     "stored: mCurSignInDay=3 mSignInState=0")
# The pumpkin page as the home scene's event character opens it: the track of the sample
# table (5, 15, 30 pumpkins), the coin row claimed once (the second tap finds the progress
# button), then the free pumpkin of the day; and the results page's counter.
add_host_test(NAME host_pumpkin_claims_in_order_and_takes_the_free_pumpkin
              ARGS --seconds 2 --scene pumpkin --pumpkins 7 --tap 550,600@0.5 --tap 550,600@0.8 --tap 240,330@1.0
              EXPECT "7 pumpkins, 0 claimed, 1 free waiting" "track row 0: needs 5, width 200, fill 200, reached"
                     "track row 1: needs 15, width 400, fill 80" "track dot at 320" "track scrolled to -180"
                     "panel: Reward Money, button get at (550, 600)" "free pumpkin at (240, 330)"
                     "tap (550, 600)" "7 pumpkins, 1 claimed" "button 2 / 10" "balance: 150 coins"
                     "tap (550, 600)" "tap (240, 330)" "8 pumpkins, 1 claimed, 0 free waiting"
                     "Get more Pumpkins by finishing any song!" "balance: 150 coins"
                     "stored: mPumpkinNum=8 mPumpkinRewardNum=1 mGetPumpkinNum=0")
add_host_test(NAME host_pumpkin_counter
              ARGS --seconds 1 --scene pumpkin --counter --pumpkins 9 --claimed 1
              EXPECT "pumpkin counter: 4/10, fill 212 of 530, reward box shown")
# The Christmas page as the home scene's event button opens it, on a fixed local time
# (18:30:00): the tasks of the sample table, the video task claimed once (its stockings reach
# the balance when they land), then the first reward step; and the promotion pop-up.
add_host_test(NAME host_christmas_task_then_step
              ARGS --seconds 4 --scene christmas --stockings 30 --task-ads 1 --tap 590,1085@0.5 --tap 590,1085@1 --tap 360,245@3.5
              EXPECT "tasks end in (05:29:59)" "task 0: watch_videos, 1 / 1, pays 5, claim at (590, 1085)"
                     "task 1: complete_songs, 0 / 3, pays 10, go" "stockings: 30" "track fill 19.57 %"
                     "step 10 at 70.0" "track button: claim at (360, 245)" "tap (590, 1085)"
                     "task 0: watch_videos, 1 / 1, pays 5, claimed" "tap (590, 1085)" "tap (360, 245)"
                     "stockings: 35" "balance: 200 coins" "christmas countdown at the end: (05:29:56)"
                     "stored: mChristmasStockings=35 mUserChristmasStockings=10")
add_host_test(NAME host_christmas_promotion
              ARGS --seconds 1 --scene christmas --promotion
              EXPECT "christmas promotion: go at")

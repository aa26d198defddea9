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

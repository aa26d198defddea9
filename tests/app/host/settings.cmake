# The settings group on the sample assets: the dialog on the home scene with a drag of the
# volume knob and a tap on the sound toggle, the calibration with two +10 ms taps, the account
# deletion ending the application, and the rating prompt's questionnaire.
add_host_test(NAME host_settings_dialog_drag_and_toggle
              ARGS --seconds 1 --scene settings --drag 565,1021,475,1021@0.5 --tap 560,879@0.7
              EXPECT "settings opened; stored: music volume 0.80, sound on" "row 1 \"music\""
                     "row 2 \"sound\" switch   at (560, 879)" "scene: HomeScene"
                     "drag (565, 1021) to (475, 1021)" "stored: music volume 0.50, sound on"
                     "tap (560, 879)" "stored: music volume 0.50, sound off"
                     "settings dialog open" "in memory: music volume 0.50, sound off")
add_host_test(NAME host_settings_calibration_steps
              ARGS --seconds 3.6 --scene calibration --tap 610,360@0.5 --tap 610,360@0.7
              EXPECT "calibration opened: offset 0 ms" "+10 ms                 at (610, 360)"
                     "offset 10 ms (label \"10ms\")" "offset 20 ms (label \"20ms\")"
                     "hit 1.5" "hit 1.5"
                     "calibration open; stored offset 20 ms")
add_host_test(NAME host_settings_account_deletion_ends_the_application
              ARGS --seconds 2 --scene account-delete --tap 210,540@0.5
              EXPECT "account before: mCurMoney=350 mFirstGame=false mCheckTime=30" "confirm                at (210, 540)"
                     "account deleted; the application ends in 0.2 s" "scene: (none)" "application ended"
                     "account after: mCurMoney=(none) mFirstGame=(none) mCheckTime=(none) lastGetTicketTime=(none)"
                     "host: balances at the end: none stored (the account was deleted)")
add_host_test(NAME host_settings_rating_questionnaire
              ARGS --seconds 1.6 --scene rating --tap 220,555@0.5 --tap 360,750@1.0 --tap 360,435@1.1 --tap 360,270@1.3
              EXPECT "rating prompt shown" "tap (360, 270)" "rating prompt closed; asked before: yes")
# The prompt's panels pop in from nothing: each control is printed where it comes to rest, and
# a tap there reaches it (the five complaints and the submit button at points of their own).
add_host_test(NAME host_settings_rating_points_where_the_panels_rest
              ARGS --seconds 1.5 --scene rating --tap 220,555@0.5 --tap 360,855@1
              EXPECT "rating prompt open (stars)" "1-4 stars              at (220, 555)" "5 stars                at (500, 555)"
                     "tap (220, 555)" "rating prompt open (complaints)" "complaint 0 [ ]        at (360, 855)"
                     "complaint 1 [ ]        at (360, 750)" "complaint 4 [ ]        at (360, 435)"
                     "submit                 at (360, 270)" "tap (360, 855)" "complaint 0 [x]        at (360, 855)")

# The pre-song layer's hero strip: a skin tapped is previewed by the play scene, "use" equips it;
# a partner previewed and the strip closed again brings back the equipped partner; the stage of
# the second sample song as it plays, with its movie mode, nudges and scene change.
add_host_test(NAME host_presong_previews_and_equips_a_hero
              ARGS --seconds 1 --scene presong --song 1002 --strip hero --pick 1 --equip
              EXPECT "presong: song 1002 \"Paper Lanterns\"" "presong: equipped hero 0"
                     "presong: hero strip: 0 (in use) 1 2" "presong: tap skin 1"
                     "presong: the play scene shows hero 1, partner 0" "presong: action use button" "presong: use"
                     "presong: hero strip: 0 1 (in use) 2" "presong: action in use plate" "presong: equipped hero 1"
                     "presong: tap to start hidden")
add_host_test(NAME host_presong_restores_the_partner_when_the_strip_closes
              ARGS --seconds 1 --scene presong --strip GF --pick 1 --close
              EXPECT "presong: GF strip: 0 (in use) 1" "presong: tap skin 1"
                     "presong: the play scene shows hero 0, partner 1" "presong: equipped hero 0, note 0, partner 0"
                     "presong: close the strip" "presong: the play scene shows hero 0, partner 0"
                     "presong: tap to start shown")
add_host_test(NAME host_stage_of_a_song
              ARGS --seconds 1 --scene stage --song 1002 --autoplay --until 32
              EXPECT "stage: song 1002" "backdrop file stage/stage1_bg.png"
                     "stage: characters 0 home/BF [BF] 1 home/Mira [Mira] 2 home/GF [GF]"
                     "nudge to" "movie mode on" "backdrop file stage/stage2_bg.png" "movie mode off"
                     "playing daiji")
# Without --autoplay or lane taps the stage plays automatically, so it lives past the first
# seconds a song left alone lasts; a lane tap reaches the stage's lanes.
add_host_test(NAME host_stage_plays_by_itself
              ARGS --seconds 1 --scene stage --song 1001 --until 20
              EXPECT "stage: song 1001, automatic play" "stage: at 20.")
# Lane taps turn automatic play off, so the guide's pause at a note waits for a tap: the run says
# so and ends instead of running on to the cap.
add_host_test(NAME host_stage_says_it_waits_at_a_guide_pause
              ARGS --scene stage --song 1001 --tap 2@5 --until 60
              EXPECT "tap lane 2" "waits for a tap: the guide's pause at a note: tap anywhere"
                     "host: ended at" "the scene waits for a tap and no --tap is left for it")
add_host_test(NAME host_stage_takes_lane_taps
              ARGS --seconds 6 --scene stage --song 1001 --tap 2@5
              EXPECT "scene: GameScene" "tap lane 2" "tap (")

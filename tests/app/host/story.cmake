# The story pages on the home scene, on the sample assets: the story path and its unlocks, the
# one-time compensation, the weekly story cards and a gift claim, the mod carousel with an arrow
# step, a video unlock and a mod song start.
add_host_test(NAME host_story_page
              ARGS --seconds 1 --scene story
              EXPECT "story: chapter 0 (further songs to the right)"
                     "song 1001 Neon Stride: in reach, complete; start at (360, 225)"
                     "song 1002 Paper Lanterns: in reach, glowing; coins 50 at (578, 256); video at (656, 253)"
                     "song 1003 Copper Skyline: dark" "story: chapter 1 (further songs to the left)"
                     "song 1004 Tidal Drum: in reach, glowing; coins 100 at (315, 525)" "story: chapter 2"
                     "song 1005 Amber Wire: dark" "story: coins 100, compensation settled")
add_host_test(NAME host_story_coin_unlock
              ARGS --seconds 1.5 --scene story --tap 578,256@0.8
              EXPECT "tap (578, 256)" "song 1002 Paper Lanterns: in reach; start at (610, 256)"
                     "story: coins 50" "starting: song 1002 Paper Lanterns, mode 2, scenario 1002"
                     "scene: GameScene" "mStoryUnlock_1002=0 mStoryUnlock_1003=- " "mCurMoney=50")
add_host_test(NAME host_story_video_unlock
              ARGS --seconds 3 --scene story --video 3 --tap 425,520@0.8
              EXPECT "tap (425, 520)" "video result 3" "song 1004 Tidal Drum: in reach; start at"
                     "starting: song 1004 Tidal Drum, mode 2, scenario 1004" "mStoryUnlock_1004=0" "mCurMoney=100")
add_host_test(NAME host_story_compensation
              ARGS --seconds 1.5 --scene story --compensation --tap 360,700@0.8
              EXPECT "story: coins 100, compensation owed (pop-up shown: tap anywhere)" "tap (360, 700)"
                     "story: coins 200, compensation settled" "mCurMoney=200 mStoryModeCompensation=1")
add_host_test(NAME host_weekly_page
              ARGS --seconds 1 --scene weekly
              EXPECT "weekly: 3 weeks, card height 320" "week 1: 3 levels; progress story/gsms_pic_1_1.png"
                     "level 1 Paper Lanterns: open at (560, 430)" "gift 3 (120 diamonds): waiting at (650, 540)"
                     "week 2: 1 level; progress hidden" "level 1 Neon Stride: open at (500, 667)"
                     "gift 1 (60 diamonds): waiting at (650, 895)" "week 3: 2 levels; progress story/gsms_pic_1_5.png"
                     "weekly: diamonds 0; NewStoryRuleDialog open" "isFirstOpenStory=0")
add_host_test(NAME host_weekly_gift
              ARGS --seconds 1 --scene weekly --rules-closed --completed 3.1 --tap 510,1250@0.7
              EXPECT "week 3: 2 levels; progress story/gsms_pic_1_6.png" "level 1 Amber Wire: completed"
                     "gift 1 (30 diamonds): claimable at (510, 1250)" "weekly: diamonds 0" "tap (510, 1250)"
                     "gift 1 (30 diamonds): claimed" "weekly: diamonds 30; GetShopRewardDialog open"
                     "week3Gift1Status=1 week3Gift2Status=0 mCurDiamond=30")
add_host_test(NAME host_weekly_level
              ARGS --seconds 1 --scene weekly --rules-closed --tap 530,371@0.7
              EXPECT "tap (530, 371)" "weekly: diamonds 0; NewStoryChallengeDialog open")
add_host_test(NAME host_mods_page
              ARGS --seconds 4 --scene mods --video 3 --tap 650,893@0.8 --tap 360,432@1.5
              EXPECT "mods: 2 mods, centred 0 Lantern Road (open)" "cover 1: x 720, y 853, scale 0.60, grey 153"
                     "songs: Paper Lanterns, Copper Skyline" "mStartBtn at (360, 432)" "tap (650, 893)"
                     "mods: 2 mods, centred 1 Deep Tide (locked)" "mVideoBtn at (360, 432)" "tap (360, 432)"
                     "video result 3" "mods: 2 mods, centred 1 Deep Tide (open)" "song list: Tidal Drum play at"
                     "mModUnlock_1=0")
add_host_test(NAME host_mods_song_start
              ARGS --seconds 2 --scene mods --tap 360,432@0.8 --tap 560,955@1.2
              EXPECT "song list: Paper Lanterns play at (560, 955); Copper Skyline locked" "tap (560, 955)"
                     "starting: song 1002 Paper Lanterns, mode 1, scenario 2" "scene: GameScene" "mode 1, song 1002")
add_host_test(NAME host_story_song_dialogue
              ARGS --seconds 6 --verbose --scene story --tap 360,225@0.8
              EXPECT "tap (360, 225)" "starting: song 1001 Neon Stride, mode 2, scenario 1001" "scene: GameScene"
                     "Ready to keep the beat?")
# A story song started from the page runs on past --seconds to its results, its dialogue and
# notes played automatically.
add_host_test(NAME host_story_started_song_runs_on_to_its_results
              ARGS --seconds 1.5 --scene story --autoplay --tap 360,225@0.8
              EXPECT "tap (360, 225)" "starting: song 1001 Neon Stride, mode 2" "scene: GameScene"
                     "host: runs on past 1.50 s while the song started plays to its results" "autoplay: tap to go on" "scene: GameOver"
                     "play: complete yes")

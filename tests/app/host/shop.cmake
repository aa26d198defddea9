# The shop and wardrobe on the home scene of the sample assets. The taps hit the song cell's
# buy button at the top of the shop page, the free-diamond and first coin-pack buttons after
# the glide to the diamond section, and the pop-ups' buttons at the window centre.
add_host_test(NAME host_shop_page_lists_its_sections
              ARGS --seconds 1 --scene shop
              EXPECT "scene: HomeScene" "shop section songs (1 on the list):" "1003 Copper Skyline: price 30, sale 24 -20%, on sale"
                     "shop section hero skins" "1 Mira: price 120, sale 96 -20%, on sale" "coin pack 0: 500 coins for 10 diamonds"
                     "free diamonds: FREE" "discount ends in: 1D  0H" "equipped: hero 0, partner 0, note 0")
add_host_test(NAME host_shop_buys_a_song_once
              ARGS --seconds 2 --scene shop --diamonds 100 --tap 190,780@0.5 --tap 190,780@1.2
              EXPECT "balance: 100 diamonds" "tap (190, 780)" "balance: 76 diamonds" "shows: reward pop-up \"NEW SONG\" [PLAY]"
                     "tap (190, 780)" "1003 Copper Skyline: price 30, sale 24 -20%, owned")
add_host_test(NAME host_shop_without_diamonds_offers_the_diamond_section
              ARGS --seconds 1 --scene shop --diamonds 10 --tap 190,780@0.5
              EXPECT "tap (190, 780)" "shows: not-enough-diamonds pop-up" "1003 Copper Skyline: price 30, sale 24 -20%, on sale")
add_host_test(NAME host_shop_free_diamonds_and_a_coin_pack
              ARGS --seconds 3 --scene shop --shop-page 2 --diamonds 100 --tap 123,900@1.5 --tap 123,200@2
              EXPECT "tap (123, 900)" "balance: 105 diamonds, 100 coins" "tap (123, 200)" "balance: 95 diamonds, 600 coins"
                     "free diamonds: video")
add_host_test(NAME host_shop_target_opens_the_full_list
              ARGS --seconds 1 --scene shop --shop-target 2
              EXPECT "shows: full list of hero skins")
add_host_test(NAME host_shop_full_list
              ARGS --seconds 1 --scene shop-list --list-kind 4
              EXPECT "full list of note skins, by default:" "1 two: price 80, sale 64 -20%, on sale")
add_host_test(NAME host_wardrobe_grids_and_panel
              ARGS --seconds 1 --scene wardrobe
              EXPECT "wardrobe grid hero skins:" "0 BF: price 0, sale 0, owned, in use" "1 Mira: price 120, sale 96 -20%, on sale"
                     "Get More Skins" "skin panel: mSkinPreview mInUsePlate" "equipped: hero 0")
add_host_test(NAME host_reward_pop_up
              ARGS --seconds 1 --scene reward --reward-id 25 --reward-code 1 --popup-mode 3
              EXPECT "shows: reward pop-up \"CONGRATULATION\" [OK]")
add_host_test(NAME host_diamond_tip_leads_to_the_shop
              ARGS --seconds 1 --scene diamond-tip --popup-mode 3 --tap 510,540@0.5
              EXPECT "shows: not-enough-diamonds pop-up" "tap (510, 540)" "shows: (no pop-up)" "go-to-shop flag: clear")
add_host_test(NAME host_wardrobe_buys_and_equips_a_skin
              ARGS --seconds 2 --scene wardrobe --diamonds 100 --tap 360,1290@0.5 --tap 210,259@1
              EXPECT "tap (360, 1290)" "tap (210, 259)" "balance: 4 diamonds, 100 coins"
                     "1 Mira: price 120, sale 96 -20%, owned, in use" "2 Juno: price 0, sale 0, locked (state 5)"
                     "skin panel: mSkinPreview mInUsePlate" "equipped: hero 1, partner 0, note 0")
# Every item prints the point of its buy button, or why a tap does not reach it; a drag of the
# page brings the hero section up.
add_host_test(NAME host_shop_buy_points
              ARGS --seconds 2 --scene shop --drag 360,300,360,900@0.5
              EXPECT "drag (360, 300) to (360, 900)" "shop section songs (1 on the list):" "full list songCheckAllBtn@585,920"
                     "1003 Copper Skyline: price 30, sale 24 -20%, on sale, buy songBtn (outside the list's view: drag the list first)"
                     "1 Mira: price 120, sale 96 -20%, on sale, buy bfBtn@123,420"
                     "1 two: price 80, sale 64 -20%, on sale, buy bfBtn (off the window)"
                     "coin pack 0: 500 coins for 10 diamonds, buy moneyBtn (off the window)")
add_host_test(NAME host_shop_glide_buy_points
              ARGS --seconds 2 --scene shop --shop-page 2
              EXPECT "coin pack 0: 500 coins for 10 diamonds, buy moneyBtn@123,200"
                     "coin pack 1: 1400 coins for 25 diamonds, buy moneyBtn (under mSongBtn, which takes a tap there: drag the list first)"
                     "free diamonds: FREE, claim gemBtn@123,900")
add_host_test(NAME host_shop_list_buy_points
              ARGS --seconds 1 --scene shop-list --list-kind 2
              EXPECT "full list of hero skins, by default:" "1 Mira: price 120, sale 96 -20%, on sale, buy bfBtn@123,780")
add_host_test(NAME host_wardrobe_select_and_buy_points
              ARGS --seconds 1 --scene wardrobe --tap 360,1290@0.5
              EXPECT "tap (360, 1290)" "1 Mira: price 120, sale 96 -20%, on sale, select cell@360,1290"
                     "2 Juno: price 0, sale 0, locked (state 5), select cell@590,1290"
                     "skin panel: mSkinPreview mDiamondBtn@210,259 \"96\"")

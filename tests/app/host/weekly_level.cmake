# The weekly story level pop-up over the home scene (sample level 1 of week 1 needs one
# ticket): a ticket play flies its ticket, spends it and starts the level in mode 4; without
# a ticket only the hint shows; a coin play takes 500 coins, and with 499 the coin dialog opens.
add_host_test(NAME host_weekly_level_ticket_play
              ARGS --seconds 3 --scene weekly-level --tickets 1 --tap 460,530@1
              EXPECT "weekly level: week 1 level 1 (from 1): WEEK1, song Paper Lanterns" "weekly level: ticket button -1, coin button 500"
                     "ticket play button at 460,530" "coins 100, tickets 0, pop-up open, mode 0"
                     "coins 100, tickets 0, pop-up open, mode 4, song 1002" "scene: GameScene")
add_host_test(NAME host_weekly_level_no_ticket
              ARGS --seconds 3 --scene weekly-level --tickets 0 --tap 460,530@1
              EXPECT "tickets 0, pop-up open, no-ticket hint shown, mode 0"
                     "weekly level: at the end: coins 100, tickets 0, pop-up open, mode 0")
add_host_test(NAME host_weekly_level_coin_play
              ARGS --seconds 3 --scene weekly-level --coins 500 --tap 170,530@1
              EXPECT "coins 0, tickets 0, pop-up open, mode 4, song 1002" "scene: GameScene")
add_host_test(NAME host_weekly_level_too_few_coins
              ARGS --seconds 3 --scene weekly-level --coins 499 --tap 170,530@1
              EXPECT "coins 499, tickets 0, pop-up open, not-enough-coins dialog open, mode 0"
                     "weekly level: at the end: coins 499")
# A level started from the pop-up runs on past --seconds to its results, played automatically.
add_host_test(NAME host_weekly_level_play_runs_on_to_its_results
              ARGS --seconds 3 --scene weekly-level --tickets 1 --autoplay --tap 460,530@1
              EXPECT "mode 4, song 1002" "scene: GameScene" "host: runs on past 3.00 s while the song started plays to its results"
                     "scene: GameOver" "play: complete yes")

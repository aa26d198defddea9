#pragma once
// The pop-up of one weekly story level: the week, the song and the goal grade, and two ways to
// pay for a play, by story tickets (the level's need must be held; one ticket is spent) or by
// 500 coins. A paid play then starts the song as a weekly story play (mode 4).
//
// Opened from three places, told apart by `from`: 1 a level button of the weekly story page
// (z-order 151; the level given), 2 the results scene after a passed level (z-order 100; the
// level after the last played one, whose song starts directly), 3 the results scene after a
// failed level (z-order 100; the last played level, replayed).
//
// A ticket play spends one ticket with the payment and then flies it on the running scene
// (home or results); the fly-in posts "refreshChallenge" when it lands, which starts the level
// here. Nothing is charged unless the level can start, a play is started
// only by a payment of this pop-up. The payment is stored as owed with it
// (GameData::addOwedPlay) until the song enters play: a play cancelled before it starts (the
// pop-up taken off the stage, its song's files failing) gives it back, and so does the next
// launch after a kill.
#include <functional>

#include "engine/Node.h"

class NewStoryModel;

class NewStoryChallengeDialog : public engine::Node {
public:
    static constexpr const char* kName = "NewStoryChallengeDialog";
    static constexpr int kPageZOrder = 151;
    static constexpr int kResultsZOrder = 100;
    static constexpr int kFromPage = 1;
    static constexpr int kFromResultsNext = 2;
    static constexpr int kFromResultsAgain = 3;
    static constexpr int kCoinPrice = 500;
    // A ticket play spends one ticket, so it needs at least one whatever the level asks.
    static constexpr int kTicketsSpent = 1;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kPaidTapBlock = 0.9f;
    static constexpr float kCurtainDelay = 0.1f;
    static constexpr float kHintFadeSeconds = 1.5f;
    static constexpr float kTitleMaxWidth = 590.0f;

    // Null when init fails. Observes "refreshChallenge" until destroyed.
    static NewStoryChallengeDialog* create();
    // The openers' steps: removes any pop-up of this name from the running scene, adds a new
    // one there at z, builds it and names it. Null without a running scene.
    static NewStoryChallengeDialog* open(int week, int level, int from, int z);

    void initView(int week, int level, int from);
    void onExit() override;

    // The two play buttons.
    void onTicketPlayBtn();
    void onCoinPlayBtn();
    // Starts the play this pop-up was paid for, in the way it was paid.
    void refreshChallenge(engine::Ref* sender);
    // A fresh weekly story play of the level: mode 4, the curtain, the game 0.25 s later.
    void challengBarrier(int week, int level);
    // Starts songId again from the results scene; 0 replays the current song.
    void onPlaySongCallback(int songId);
    // Closes once. Ignored while a paid play waits to start.
    void onExitBtn();

    // The level shown (after the from = 2 step).
    int getWeek() const { return m_week; }
    int getLevel() const { return m_level; }
    int getFrom() const { return m_from; }
    // Paid and not yet started.
    bool isPlayPending() const { return m_state == State::Paid; }

    bool isClosing = false;
    bool fromPage = false;

protected:
    NewStoryChallengeDialog();
    ~NewStoryChallengeDialog() override;

private:
    enum class State { Idle, Paid, Starting, Started };

    // The row whose index a paid play stores: the last row of the week at that level.
    int playedIndex() const;
    // The row a paid play would start, when it and its song are in the tables.
    NewStoryModel* playableRow() const;
    // The song a paid play of row plays.
    int paidSong(NewStoryModel* row) const;
    // Stores the row as the paid level (call inside the payment's transaction).
    void markPaid(NewStoryModel* row);
    // Once the payment is stored: the pop-up waits behind the curtain for its play to start.
    void awaitPlay(int song);
    // Gives back what the play owes when the song then does not enter play (a failed or
    // closed download of its files).
    std::function<void()> refundIfNotStarted() const;
    void showTicketHint();
    void buildLevel(NewStoryModel* row, engine::Node* panel);

    int m_week = 0;
    int m_level = 0;
    int m_from = 0;
    State m_state = State::Idle;
    // The song of the paid play, whose owed payment comes back when it never starts.
    int m_paidSong = 0;
};

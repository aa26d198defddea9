#pragma once
// The core's side of the two-player battle service in the Java class
// "cn/kavona/toolkit/MultiplayerGameService". Requests go out as static Java calls; the Java
// side's notices arrive through the natives of MultiplayerGameServiceNatives.h, which run the
// event operations below on the main thread. They keep the opponent fields up to date and run
// the callbacks a battle screen has installed. Main thread only.
#include <functional>
#include <string>

#include "bridge/MultiplayerMessage.h"
#include "engine/Ref.h"

class MultiplayerServicePlatform : public engine::Ref {
public:
    static MultiplayerServicePlatform* getInstance();
    // Tests only: drops the instance; the next getInstance builds a fresh one.
    static void resetForTests();

    ~MultiplayerServicePlatform() override = default;

    virtual const std::string& getOpponentAvatar() const { return OpponentAvatar; }
    virtual void setOpponentAvatar(const std::string& v) { OpponentAvatar = v; }
    // The opponent's name is player data: never logged.
    virtual const std::string& getOpponentName() const { return OpponentName; }
    virtual void setOpponentName(const std::string& v) { OpponentName = v; }
    virtual bool getIsOpponentInRoom() const { return IsOpponentInRoom; }
    virtual void setIsOpponentInRoom(bool v) { IsOpponentInRoom = v; }
    virtual bool getIsAvatarDownloadShow() const { return IsAvatarDownloadShow; }
    virtual void setIsAvatarDownloadShow(bool v) { IsAvatarDownloadShow = v; }

    bool init();

    // Java calls.
    std::string getPlayerAvatarUrl();
    std::string getPlayerName();
    // True when the Java side cannot be asked.
    bool isNetworkConnected();
    bool isGooglePlayServicesAvailable();
    bool isBattleAvailable();
    void connectGameService();
    void connectGameServiceForcely();
    void startBattle();
    void exitRoom();
    // Sends the message's wire text; a null message sends nothing.
    void sendMessage(MultiplayerMessage* message);
    void syncBattleLeaderboard(std::string data);

    // Events, on the main thread.
    void OnGameServiceConnected(bool connected);
    void OnRoomCreatonFinished(bool ok);
    void OnRoomLeaveFinished(bool ok);
    void GameStart(int number);
    void OpponentLeft();
    void MyLeft();
    void OpponentJoined(const char* name, const char* avatar);
    // Parses the wire text and dispatches it by type; an unreadable text is dropped.
    void MessageReceived(const char* json);
    void BattleLeaderboardSynced(const char* data, int a, int b);
    // A scheduler step for tests: cancels itself and reports a connection.
    void onTestDelayServiceConnected(float dt);
    // Empties every callback except the leaderboard one.
    void resetCallbacks();

    // Installed by a battle screen; the room callbacks are one-shot, the others stay.
    std::function<void(bool)> mGameServiceConnectedCallback;
    std::function<void(const std::string& name, const std::string& avatar)> mOpponentJoinedCallback;
    std::function<void(bool)> mRoomCreationFinishedCallback;
    std::function<void(bool)> mRoomLeaveFinishedCallback;
    std::function<void(int)> mGameStartCallback;
    std::function<void()> mOpponentLeftCallback;
    std::function<void()> mMyLeftCallback;
    // The message is released after the callback; keep it with retain.
    std::function<void(MultiplayerMessage*)> mMessageReceivedCallback;
    std::function<void(const std::string& data, int a, int b)> mBattleLeaderboardSyncedCallback;

private:
    MultiplayerServicePlatform() = default;

    static MultiplayerServicePlatform* _instance;

    std::string OpponentAvatar;
    std::string OpponentName;
    bool IsOpponentInRoom = false;
    bool IsAvatarDownloadShow = false;
    std::string JavaClassName;
};

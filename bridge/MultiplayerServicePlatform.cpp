/*
 * Links a battle screen to the Java battle service. Requests leave as static Java calls; notices
 * come back through the event methods, which first update the opponent fields and then run the
 * callback the screen installed. A peer's message enters through MessageReceived, which decides by
 * type whether it means a departure, a game start or something for the screen itself. The single
 * instance is created on first use and holds all of this state.
 */
#include "bridge/MultiplayerServicePlatform.h"

#include <climits>
#include <cstdlib>

#include "bridge/OneShotSlot.h"
#include "engine/Director.h"
#include "engine/NativeBridge.h"
#include "engine/Scheduler.h"

namespace {

const char* const kJavaClass = "cn/kavona/toolkit/MultiplayerGameService";

using engine::NativeBridge;

// The leading decimal integer of a text, 0 without digits, saturated to the int range.
int leadingInt(const std::string& text) {
    // Text after the digits is ignored: "12abc" gives 12 and "abc" gives 0. Where long is wider
    // than int, "99999999999" would lose its upper bits in a plain cast; the checks below turn it
    // into 2147483647.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

MultiplayerServicePlatform* MultiplayerServicePlatform::_instance = nullptr;

MultiplayerServicePlatform* MultiplayerServicePlatform::getInstance() {
    if (_instance == nullptr) {
        _instance = new MultiplayerServicePlatform();
        _instance->init();
        _instance->resetCallbacks();
    }
    return _instance;
}

void MultiplayerServicePlatform::resetForTests() {
    // Gives up the reference held since creation and clears the pointer, so getInstance does not
    // return a released object.
    if (_instance != nullptr) {
        _instance->release();
        _instance = nullptr;
    }
}

bool MultiplayerServicePlatform::init() {
    OpponentAvatar.clear();
    OpponentName.clear();
    IsOpponentInRoom = false;
    JavaClassName = kJavaClass;
    return true;
}

std::string MultiplayerServicePlatform::getPlayerAvatarUrl() {
    return NativeBridge::callStaticStringMethod(JavaClassName, "getPlayerAvatar", "()Ljava/lang/String;");
}

std::string MultiplayerServicePlatform::getPlayerName() {
    return NativeBridge::callStaticStringMethod(JavaClassName, "getPlayerName", "()Ljava/lang/String;");
}

bool MultiplayerServicePlatform::isNetworkConnected() {
    // Asks whether the method exists first, because the bool call alone yields false when it is
    // missing, which would look like being offline.
    if (!NativeBridge::getStaticMethodInfo(JavaClassName, "isNetworkConnected", "()Z")) {
        return true;
    }
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isNetworkConnected", "()Z");
}

bool MultiplayerServicePlatform::isGooglePlayServicesAvailable() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isGooglePlayServicesAvailable", "()Z");
}

bool MultiplayerServicePlatform::isBattleAvailable() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isBattleAvailable", "()Z");
}

void MultiplayerServicePlatform::connectGameService() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "connectGameService", "()V");
}

void MultiplayerServicePlatform::connectGameServiceForcely() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "connectGameServiceForcely", "()V");
}

void MultiplayerServicePlatform::startBattle() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "startBattle", "()V");
}

void MultiplayerServicePlatform::exitRoom() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "exitRoom", "()V");
}

void MultiplayerServicePlatform::sendMessage(MultiplayerMessage* message) {
    if (message == nullptr) {
        return;
    }
    NativeBridge::callStaticVoidMethod(JavaClassName, "sendMessage", "(Ljava/lang/String;)V",
                                       message->toJson());
}

void MultiplayerServicePlatform::syncBattleLeaderboard(std::string data) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "syncBattleLeaderboard",
                                       "(Ljava/lang/String;)V", data);
}

// Uses runInstalled, which keeps the callback, since the connection can be reported repeatedly.
// The two room results below go through fireOneShot instead and must be installed anew for each
// attempt.
void MultiplayerServicePlatform::OnGameServiceConnected(bool connected) {
    runInstalled(mGameServiceConnectedCallback, connected);
}

void MultiplayerServicePlatform::OnRoomCreatonFinished(bool ok) {
    fireOneShot(mRoomCreationFinishedCallback, ok);
}

void MultiplayerServicePlatform::OnRoomLeaveFinished(bool ok) {
    fireOneShot(mRoomLeaveFinishedCallback, ok);
}

void MultiplayerServicePlatform::GameStart(int number) { runInstalled(mGameStartCallback, number); }

// Reached both from the Java notice and from a peer's leaving message, so one departure may run
// the callback twice. The name and avatar are kept, which makes IsOpponentInRoom the field to test
// for presence.
void MultiplayerServicePlatform::OpponentLeft() {
    IsOpponentInRoom = false;
    runInstalled(mOpponentLeftCallback);
}

void MultiplayerServicePlatform::MyLeft() { runInstalled(mMyLeftCallback); }

void MultiplayerServicePlatform::OpponentJoined(const char* name, const char* avatar) {
    // The fields are filled before the callback runs, so a screen may also read them through the
    // getters.
    OpponentName = name ? name : "";
    OpponentAvatar = avatar ? avatar : "";
    IsOpponentInRoom = true;
    // Copies, so a callback that changes the fields does not change its own arguments.
    const std::string joinedName = OpponentName;
    const std::string joinedAvatar = OpponentAvatar;
    runInstalled(mOpponentJoinedCallback, joinedName, joinedAvatar);
}

void MultiplayerServicePlatform::MessageReceived(const char* json) {
    MultiplayerMessage* message = MultiplayerMessage::create(json);
    if (message == nullptr) {
        return;
    }
    const int type = message->getType();
    // Examples: type 2 counts as the opponent leaving, whatever its value; type 5 is handed to the
    // screen; type 0 with value "3" starts the game with 3; type 0 with an empty value does
    // nothing. A message without a "type" takes the type 0 path.
    if (type == MULTIPLAYER_TYPE_OPPONENT_LEAVING) {
        OpponentLeft();
    } else if (type != MULTIPLAYER_TYPE_GAME_START) {
        runInstalled(mMessageReceivedCallback, message);
    } else if (!message->getValue().empty()) {
        runInstalled(mGameStartCallback, leadingInt(message->getValue()));
    }
    // Gives back the reference from create. It has to come after the dispatch, because the
    // screen's callback receives this very pointer.
    message->release();
}

void MultiplayerServicePlatform::BattleLeaderboardSynced(const char* data, int a, int b) {
    const std::string text = data ? data : "";
    runInstalled(mBattleLeaderboardSyncedCallback, text, a, b);
}

void MultiplayerServicePlatform::onTestDelayServiceConnected(float) {
    // Unscheduled before the callback runs, so a repeating schedule reports the connection once.
    // The selector and target must be the same pair that was scheduled.
    engine::Director::getInstance()->getScheduler()->unschedule(
        ENGINE_SCHEDULE_SELECTOR(MultiplayerServicePlatform::onTestDelayServiceConnected), this);
    runInstalled(mGameServiceConnectedCallback, true);
}

// A leaderboard callback survives this, so a screen that captured itself in one must clear
// mBattleLeaderboardSyncedCallback on its own before it goes away.
void MultiplayerServicePlatform::resetCallbacks() {
    mGameServiceConnectedCallback = nullptr;
    mOpponentJoinedCallback = nullptr;
    mRoomCreationFinishedCallback = nullptr;
    mRoomLeaveFinishedCallback = nullptr;
    mGameStartCallback = nullptr;
    mOpponentLeftCallback = nullptr;
    mMyLeftCallback = nullptr;
    mMessageReceivedCallback = nullptr;
}

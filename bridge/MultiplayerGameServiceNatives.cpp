/*
 * Carries the battle notices of the Java side over to the main thread. Each native turns its
 * arguments into values the queued task owns, posts the task and returns; the task later calls the
 * matching event method of MultiplayerServicePlatform. No battle state is read or changed on the
 * calling thread, which is what lets the platform object work without locks.
 */
#include "bridge/MultiplayerGameServiceNatives.h"

#include <string>
#include <utility>

#include "bridge/MultiplayerServicePlatform.h"
#include "engine/NativeBridge.h"

namespace {

using engine::NativeBridge;

// Called inside the queued tasks, not while posting. The unlocked lazy creation in getInstance
// thus stays on the main thread, and a task that outlives a reset instance finds the new one, not
// a dangling pointer.
MultiplayerServicePlatform* service() { return MultiplayerServicePlatform::getInstance(); }

}  // namespace

extern "C" {

void Java_cn_kavona_toolkit_MultiplayerGameService_onGameServiceConnected(JNIEnv*, jclass,
                                                                          jboolean connected) {
    // A jboolean is a whole byte, so any nonzero value counts as true, not just JNI_TRUE.
    const bool value = connected != JNI_FALSE;
    NativeBridge::postToMainThread([value] { service()->OnGameServiceConnected(value); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onRoomCreationFinished(JNIEnv*, jclass,
                                                                          jboolean ok) {
    const bool value = ok != JNI_FALSE;
    NativeBridge::postToMainThread([value] { service()->OnRoomCreatonFinished(value); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onRoomLeaveFinished(JNIEnv*, jclass, jboolean ok) {
    const bool value = ok != JNI_FALSE;
    NativeBridge::postToMainThread([value] { service()->OnRoomLeaveFinished(value); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentJoined(JNIEnv* env, jclass,
                                                                    jstring name, jstring avatar) {
    // Tested before copying because copyString turns null into "", after which a missing name
    // would look like an empty one. Empty strings do pass and are delivered.
    if (name == nullptr || avatar == nullptr) {
        return;
    }
    // The characters are only borrowed for the duration of this call. Capturing the jstring itself
    // would leave the later task with a pointer that may no longer be valid.
    std::string nameText = jni::copyString(env, name);
    std::string avatarText = jni::copyString(env, avatar);
    NativeBridge::postToMainThread([nameText = std::move(nameText), avatarText = std::move(avatarText)] {
        service()->OpponentJoined(nameText.c_str(), avatarText.c_str());
    });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onGameStarted(JNIEnv*, jclass, jint number) {
    const int value = number;
    NativeBridge::postToMainThread([value] { service()->GameStart(value); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentLeft(JNIEnv*, jclass) {
    NativeBridge::postToMainThread([] { service()->OpponentLeft(); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onMyLeft(JNIEnv*, jclass) {
    NativeBridge::postToMainThread([] { service()->MyLeft(); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onGameMessageReceived(JNIEnv* env, jclass,
                                                                         jstring message) {
    if (message == nullptr) {
        return;
    }
    std::string text = jni::copyString(env, message);
    // The task owns the text, so the pointer from c_str stays valid for the whole call; a receiver
    // that needs it longer must copy it.
    NativeBridge::postToMainThread([text = std::move(text)] { service()->MessageReceived(text.c_str()); });
}

void Java_cn_kavona_toolkit_MultiplayerGameService_onBattleLeaderboardSynced(JNIEnv* env, jclass,
                                                                             jstring data, jint a,
                                                                             jint b) {
    if (data == nullptr) {
        return;
    }
    std::string text = jni::copyString(env, data);
    // The two numbers are passed on in the order received, without a range check.
    const int first = a;
    const int second = b;
    NativeBridge::postToMainThread([text = std::move(text), first, second] {
        service()->BattleLeaderboardSynced(text.c_str(), first, second);
    });
}

}  // extern "C"

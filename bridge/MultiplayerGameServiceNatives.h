#pragma once
// Natives the Java battle service calls, from any of its threads. Each copies its arguments
// and queues its effect onto the engine's main thread (run at the start of a later frame, in
// arrival order); a notice whose string argument is null is dropped.
#include "bridge/JniTypes.h"

extern "C" {
void Java_cn_kavona_toolkit_MultiplayerGameService_onGameServiceConnected(JNIEnv* env, jclass clazz,
                                                                          jboolean connected);
void Java_cn_kavona_toolkit_MultiplayerGameService_onRoomCreationFinished(JNIEnv* env, jclass clazz,
                                                                          jboolean ok);
void Java_cn_kavona_toolkit_MultiplayerGameService_onRoomLeaveFinished(JNIEnv* env, jclass clazz,
                                                                       jboolean ok);
void Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentJoined(JNIEnv* env, jclass clazz,
                                                                    jstring name, jstring avatar);
void Java_cn_kavona_toolkit_MultiplayerGameService_onGameStarted(JNIEnv* env, jclass clazz,
                                                                 jint number);
void Java_cn_kavona_toolkit_MultiplayerGameService_onOpponentLeft(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_MultiplayerGameService_onMyLeft(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_MultiplayerGameService_onGameMessageReceived(JNIEnv* env, jclass clazz,
                                                                         jstring message);
void Java_cn_kavona_toolkit_MultiplayerGameService_onBattleLeaderboardSynced(JNIEnv* env,
                                                                             jclass clazz,
                                                                             jstring data, jint a,
                                                                             jint b);
}

/*
 * Registers handlers with the native bridge under three Java class names, each handler keyed by
 * class, method name and JNI signature. The install function first gives the writable folder a
 * closing slash, then passes it, or a path made from it, to the groups that keep files: the
 * functions, for the device id, and analytics, for its log. Handlers return a value fixed at
 * registration, do nothing, or write to a log. None keeps state in memory beyond what its lambda
 * captured.
 */
#include "app/DesktopJavaSide.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/NativeBridge.h"

namespace {

using engine::NativeBridge;

const char* const kTag = "desktop";
// Slashes separate the parts, as JNI writes class names. A dotted name would be a different key.
const char* const kFunctionClass = "cn/kavona/toolkit/FunctionLibrary";
const char* const kAnalyticsClass = "cn/kavona/toolkit/FirebaseAnalyticsLibrary";
const char* const kAdsClass = "cn/kavona/toolkit/AdmobLibrary";
const char* const kVersionName = "1.0.0";
const char* const kAnalyticsLog = "analytics.log";
const char* const kDeviceIdFile = "desktop_device_id";

// Lets callers join a file name by plain concatenation: "save" becomes "save/", while "save/" is
// unchanged. An empty path stays empty, so files are then named relative to the working directory
// and not to the root.
std::string folder(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// A random 32-digit hex id, made on the first run and read back on later ones, so the
// leaderboard and analytics see one device.
std::string deviceId(const std::string& dir) {
    const std::string path = dir + kDeviceIdFile;
    {
        // The block closes this stream before the same path is opened for writing further down.
        std::ifstream in(path);
        std::string id;
        // Only the length is tested. A missing file, or a first line that is not 32 characters
        // long, leads to a new id that overwrites the file.
        if (in && std::getline(in, id) && id.size() == 32) return id;
    }
    std::random_device seed;
    // Two draws make one 64-bit seed, the first moved to the upper half. The cast has to come
    // before the shift, since shifting a 32-bit value by 32 is undefined.
    std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed());
    std::ostringstream text;
    text << std::hex;
    // The mask leaves 0 to 15, which prints as exactly one hex digit, so 32 passes give the 32
    // characters that the length test above expects on the next run.
    for (int i = 0; i < 32; ++i) text << (random() & 0xf);
    const std::string id = text.str();
    std::ofstream out(path, std::ios::trunc);
    out << id << '\n';
    // The id is returned even if the file could not be opened, so this run still has one, but the
    // next run finds nothing to read and makes another.
    if (!out) engine::log::warn(kTag, "could not keep the device id in the writable folder");
    return id;
}

// The value is captured by copy, because the handler outlives this call. Its arguments are ignored
// and each call gets the same answer.
NativeBridge::Handler returns(NativeBridge::Value value) {
    return [value](const NativeBridge::Args&) { return value; };
}

// Accepts a call and answers with a default-made Value. It serves the methods whose signature ends
// in V, for void.
NativeBridge::Handler nothing() {
    return [](const NativeBridge::Args&) { return NativeBridge::Value(); };
}

// One lambda body serves the whole table; only the captured name differs from method to method. A
// new tracking call needs just a row with its name and exact signature.
void registerAnalytics(const std::string& logPath) {
    const std::string one = "(Ljava/lang/String;)V";
    const std::string two = "(Ljava/lang/String;Ljava/lang/String;)V";
    const std::string three = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const std::pair<const char*, std::string> methods[] = {
        {"trackEvent", one},
        {"trackEvent2", three},
        {"trackEvent3", three},
        {"trackLevelUp", "(I)V"},
        {"setUserProperty", two},
        {"trackEventAdjust", two},
        {"trackEventThinking", one},
        {"trackEventThinking_String", three},
        {"trackEventThinking_StringList", two},
        {"trackEventThinking_User", three},
        {"trackEventThinking_SuperProperties", three},
    };
    for (const auto& method : methods) {
        // Held as a string so that each handler owns a copy of its name after the loop ends.
        const std::string name = method.first;
        NativeBridge::registerStaticMethod(
            kAnalyticsClass, name, method.second, [logPath, name](const NativeBridge::Args& args) {
                // One line a call: the method, then its arguments, tab-separated.
                std::string line = name;
                // For example, trackEvent2 called with a, b and c gives four fields: trackEvent2,
                // a, b, c. toString also turns the int of trackLevelUp into text.
                for (const auto& arg : args) line += "\t" + NativeBridge::toString(arg);
                // The log is opened in append mode and closed again on each call, so lines from
                // earlier calls and earlier runs stay.
                std::ofstream out(logPath, std::ios::app);
                out << line << '\n';
                if (!out) engine::log::warn(kTag, "could not append to " + std::string(kAnalyticsLog));
                return NativeBridge::Value();
            });
    }
}

void registerFunctions(const std::string& dir) {
    const std::string string = "()Ljava/lang/String;";
    NativeBridge::registerStaticMethod(kFunctionClass, "getCurVersionName", string,
                                       returns(std::string(kVersionName)));
    NativeBridge::registerStaticMethod(kFunctionClass, "GetReleaseVersion", string,
                                       returns(std::string(kVersionName)));
    // deviceId runs here, during registration, so the file is read or made even if the game does
    // not ask for the id. Later calls get the stored string without touching the disk.
    NativeBridge::registerStaticMethod(kFunctionClass, "getThinkingDeviceId", string,
                                       returns(deviceId(dir)));
    NativeBridge::registerStaticMethod(kFunctionClass, "isNetworkConnected", "()Z", returns(true));
    NativeBridge::registerStaticMethod(kFunctionClass, "doShake", "(I)V", nothing());
    NativeBridge::registerStaticMethod(kFunctionClass, "doRate", "()V", nothing());
    NativeBridge::registerStaticMethod(kFunctionClass, "alert", "(Ljava/lang/String;)V",
                                       [](const NativeBridge::Args& args) {
                                           // The test for an empty list comes before args[0] is
                                           // read; such a call logs an empty message.
                                           const std::string text =
                                               args.empty() ? "" : NativeBridge::toString(args[0]);
                                           engine::log::info(kTag, "alert: " + text);
                                           return NativeBridge::Value();
                                       });
    // The addresses are settings, so they stay out of the log.
    NativeBridge::registerStaticMethod(kFunctionClass, "openWebUrl", "(Ljava/lang/String;)V",
                                       [](const NativeBridge::Args&) {
                                           engine::log::info(kTag, "a web page would open here");
                                           return NativeBridge::Value();
                                       });
}

// The methods are grouped by signature, so one loop covers each group. The four load tests answer
// false while requests and show calls are accepted without effect, so a caller that tests first
// finds no ad ready.
void registerAds() {
    const std::string text = "(Ljava/lang/String;)V";
    for (const char* test : {"isFullAdLoaded", "isRewardedAdLoaded", "isBannerAdLoaded",
                             "isVideoFullAdLoaded"}) {
        NativeBridge::registerStaticMethod(kAdsClass, test, "()Z", returns(false));
    }
    for (const char* request : {"requestFullAds", "requestRewardedAds", "doShowFullAd"}) {
        NativeBridge::registerStaticMethod(kAdsClass, request, "()V", nothing());
    }
    for (const char* placement : {"setBannerPlacement", "setFullPlacement", "setRewardedPlacement",
                                  "showRewardedAd"}) {
        NativeBridge::registerStaticMethod(kAdsClass, placement, text, nothing());
    }
    NativeBridge::registerStaticMethod(kAdsClass, "setBannerVisible", "(Z)V", nothing());
    NativeBridge::registerStaticMethod(
        kAdsClass, "setDisableModelsStr",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", nothing());
}

}  // namespace

// The folder has to be normalised first, as both users of it append file names directly: "save"
// gives "save/analytics.log".
void installDesktopJavaSide(const std::string& writablePath) {
    const std::string dir = folder(writablePath);
    registerFunctions(dir);
    registerAnalytics(dir + kAnalyticsLog);
    registerAds();
}

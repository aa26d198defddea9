#pragma once
// A fresh world with GameData rebuilt on its store: each test starts from an empty store,
// no configuration server, an empty asset root, and bridge handlers for the version texts.
#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/NativeBridge.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "kit/AppSettings.h"
#include "state/GameData.h"

class GameDataWorld : public engine::testing::World {
protected:
    static constexpr const char* kVersionName = "1.0.5";

    void SetUp() override {
        World::SetUp();
        AppSettings::resetForTests();
        GameData::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/empty");
        setPlatformVersions(kVersionName, kVersionName);
    }

    void TearDown() override {
        engine::HttpClient::getInstance()->resetForTests();
        GameData::resetForTests();
        AppSettings::resetForTests();
        World::TearDown();
    }

    // The version name (configuration keys) and the release version (package lists) that
    // the platform side reports.
    static void setPlatformVersions(const std::string& versionName, const std::string& release) {
        const char* cls = "cn/kavona/toolkit/FunctionLibrary";
        engine::NativeBridge::registerStaticMethod(
            cls, "getCurVersionName", "()Ljava/lang/String;",
            [versionName](const engine::NativeBridge::Args&) { return engine::NativeBridge::Value(versionName); });
        engine::NativeBridge::registerStaticMethod(
            cls, "GetReleaseVersion", "()Ljava/lang/String;",
            [release](const engine::NativeBridge::Args&) { return engine::NativeBridge::Value(release); });
    }

    // A new launch on the same store.
    static GameData* relaunch() {
        GameData::resetForTests();
        return GameData::getInstance();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // First arguments of every call of an analytics method, in call order.
    std::vector<std::vector<std::string>> analyticsCalls(const std::string& method) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : bridgeLog()) {
            if (call.methodName == method) out.push_back(call.args);
        }
        return out;
    }

    std::vector<std::string> attributionEvents() const {
        std::vector<std::string> out;
        for (const auto& args : analyticsCalls("trackEventAdjust")) out.push_back(args.empty() ? "" : args[0]);
        return out;
    }

    // Writes a file under the writable root (as a download would leave it).
    void writeWritable(const std::string& relative, const std::string& text) {
        const std::string full = writableRoot() + relative;
        engine::FileUtils::getInstance()->createDirectory(full.substr(0, full.rfind('/')));
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, full)) << full;
    }
};

#pragma once
// GameData on the services fixture, a loopback content server whose address is the content
// server setting, and helpers to wait for downloads on the virtual clock.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../state/CurrencyServicesWorld.h"
#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "kit/AppSettings.h"
#include "servers/ContentTestServer.h"
#include "startup/HttpDownLoadingHelper.h"
#include "startup/UpdateCheckManager.h"

class StartupWorld : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        ASSERT_TRUE(server.start());
        AppSettings::getInstance()->configServer = server.baseAddress();
    }

    void TearDown() override {
        engine::Downloader::resetForTests();
        HttpDownLoadingHelper::resetForTests();
        UpdateCheckManager::resetForTests();
        ServicesWorld::TearDown();
        server.stop();
    }

    // Frames for a while, so reports that should not come have had their chance.
    void settle(double seconds = 0.3) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            advanceFrames(1);
            std::this_thread::yield();
        }
    }

    bool writableHas(const std::string& path) const {
        return engine::FileUtils::getInstance()->isReadable(writableRoot() + path);
    }

    servers::ContentTestServer server;
};

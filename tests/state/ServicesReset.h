#pragma once
// The ad flows and the statistics keep singletons of their own beside GameData: a world that
// drives them hands the next test fresh ones.
#include "bridge/FullAdsHandler.h"
#include "bridge/MobileAdsLibrary.h"
#include "bridge/VideoAdsHandler.h"
#include "stats/InformationManager.h"

inline void resetServicesForTests() {
    VideoAdsHandler::resetForTests();
    FullAdsHandler::resetForTests();
    MobileAdsLibrary::resetForTests();
    InformationManager::resetForTests();
}

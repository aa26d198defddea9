#pragma once
// One loading tip of the splash and download screens.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class SplashTipListModel : public engine::Ref {
public:
    SplashTipListModel() = default;
    ~SplashTipListModel() override = default;

    RHYTHM_RECORD_FIELD(int, SplashTipListModelIndex, 0)
    RHYTHM_RECORD_FIELD(std::string, SplashTipListModelDes, {})
};

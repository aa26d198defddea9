#pragma once
// The profile card opened from the avatar button of the top bar. For now an empty layer; its
// pickers and rename come with the profile work (they call GameData::updatePicture).
#include "engine/Layer.h"

class UserDisplayDialog : public engine::Layer {
public:
    UserDisplayDialog() = default;
    ~UserDisplayDialog() override = default;

    bool init() override;
};

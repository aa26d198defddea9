#pragma once
// The profile page of the home scene. For now an empty page; its cards, achievements and
// gallery come with the profile.
#include "engine/Layer.h"

class UserDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(UserDialog)

    void initView();
    bool getIsBuilt() const { return m_built; }

protected:
    UserDialog() = default;
    ~UserDialog() override = default;

private:
    bool m_built = false;
};

#pragma once
// The settings dialog. For now it keeps the placement of the bar that opened it; its
// controls come with the home and menus work.
#include <string>

#include "engine/Layer.h"

class SettingDialog : public engine::Layer {
public:
    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(SettingDialog)

    // from: "homepage", "settlement" or "InputDialog".
    void initView(std::string from);
    const std::string& getFrom() const { return m_from; }

protected:
    SettingDialog() = default;
    ~SettingDialog() override = default;

private:
    std::string m_from;
};

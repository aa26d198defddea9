#pragma once
// The not-enough-coins dialog. For now it keeps the placement of the bar that opened it;
// its offer and rewarded video come with the home and menus work.
#include <string>

#include "engine/Layer.h"

class MoneyDialog : public engine::Layer {
public:
    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(MoneyDialog)

    // from: "homepage", "settlement" or "InputDialog".
    void initView(std::string from);
    const std::string& getFrom() const { return m_from; }

protected:
    MoneyDialog() = default;
    ~MoneyDialog() override = default;

private:
    std::string m_from;
};

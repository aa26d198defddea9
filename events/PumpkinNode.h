#pragma once
// The pumpkin counter on the results page: a bar of the collected pumpkins toward the next
// reward of the pumpkin event, that reward's box at its end, and the point where flying
// pumpkins land. Each build reads the stored counts afresh; "addPumpkinNode" (posted when the
// event page closes) rebuilds it. A tap opens the event page.
#include "engine/Node.h"

class PumpkinNode : public engine::Node {
public:
    static constexpr float kBarWidth = 530;
    static constexpr float kBarHeight = 35;
    static constexpr float kFillHeight = 26;

    ENGINE_CREATE_FUNC(PumpkinNode)

    void initView();
    // Rebuilds the counter; the argument is not read.
    void addPumpkinNode(engine::Ref* object);
    void onExit() override;

protected:
    PumpkinNode();
    ~PumpkinNode() override;

private:
    void openEventPage();
};

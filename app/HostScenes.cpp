/*
 * Keeps the scenes in one table sorted by name, which registrations fill and the host searches,
 * and places command-line inputs on the director's clock. The timing helpers read that clock at
 * each call, so their answers for one input agree only within the same frame.
 */
#include "app/HostScenes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "state/BalanceKeys.h"

namespace {
// Built on first use: registrations run during static initialisation, in any order.
std::map<std::string, std::unique_ptr<HostScene>>& table() {
    static std::map<std::string, std::unique_ptr<HostScene>> scenes;
    return scenes;
}
}  // namespace

bool registerHostScene(HostScene scene) {
    const std::string name = scene.name;
    // The name was copied out first because the move may empty it. A second scene under the same
    // name replaces and frees the first, so a pointer handed out earlier would dangle.
    table()[name] = std::make_unique<HostScene>(std::move(scene));
    return true;
}

std::vector<const HostScene*> hostScenes() {
    std::vector<const HostScene*> out;
    for (const auto& entry : table()) out.push_back(entry.second.get());
    return out;
}

const HostScene* findHostScene(const std::string& name) {
    const auto it = table().find(name);
    return it == table().end() ? nullptr : it->second.get();
}

bool isHostInputDue(double at) {
    const engine::Director* director = engine::Director::getInstance();
    // Strictly less: with the clock at 2.0 and an interval of 0.5, an input at 2.4 is due now and
    // one at 2.5 waits.
    return at < director->getTotalTime() + static_cast<double>(director->getAnimationInterval());
}

double hostInputTime(double at) { return std::max(at, engine::Director::getInstance()->getTotalTime()); }

std::string hostInputMoment(double at) {
    if (at <= engine::Director::getInstance()->getTotalTime()) return "";
    char text[32];
    std::snprintf(text, sizeof text, " at %.3f s", at);
    return text;
}

void setUpHostState(const std::function<void()>& writes) {
    // Must come before the writes, which are single sets of keys otherwise held to transactions.
    engine::UserDefault::getInstance()->setTransactionOnlyKeys(nullptr);
    writes();
    balancekeys::guard();
}

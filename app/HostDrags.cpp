/*
 * Reads drag options into a list and plays them as touch events when their time comes. parseDrags
 * has to run first, as it fills the list and sets the position that runDueDrags then moves
 * forward. The option's check and the later reading share readDrag, so both accept the same form.
 */
#include "app/HostDrags.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {

struct Drag {
    engine::Vec2 from;
    engine::Vec2 to;
    double at = 0;
};

// Kept in the order given, not sorted by time: a drag waiting at the front holds back those after
// it.
std::vector<Drag> s_drags;
size_t s_nextDrag = 0;

bool readDrag(const std::string& text, Drag& d) {
    float x1, y1, x2, y2;
    char tail;
    const size_t at = text.rfind('@');
    // The extra %c catches trailing text: "1,2,3,4" fills four fields, "1,2,3,4x" fills five and
    // is refused. On failure d.at may already be set.
    if (at == std::string::npos || !parseSeconds(text.substr(at + 1), d.at) ||
        std::sscanf(text.substr(0, at).c_str(), "%f,%f,%f,%f%c", &x1, &y1, &x2, &y2, &tail) != 4 ||
        !onWindow(x1, y1) || !onWindow(x2, y2)) {
        return false;
    }
    d.from = engine::Vec2(x1, y1);
    d.to = engine::Vec2(x2, y2);
    return true;
}

}  // namespace

HostOptionSpec hostDragOption() {
    return hostText("drag", "--drag X1,Y1,X2,Y2@T  drag from one point to another at T seconds",
                    "X1,Y1,X2,Y2@SECONDS (points on the 720 x 1440 window)", [](const std::string& text) {
                        Drag drag;
                        return readDrag(text, drag);
                    });
}

// Each value was checked when the options were read.
void parseDrags(const HostOptions& options) {
    s_drags.clear();
    s_nextDrag = 0;
    const auto it = options.extra.find("drag");
    if (it == options.extra.end()) return;
    for (const std::string& text : it->second) {
        Drag d;
        if (readDrag(text, d)) s_drags.push_back(d);
    }
}

// A drag is one press, a move in ten steps and a release, within one frame.
void runDueDrags() {
    auto* director = engine::Director::getInstance();
    auto* input = director->getEventDispatcher();
    // A loop, so several drags due in the same frame are all given.
    while (s_nextDrag < s_drags.size() && isHostInputDue(s_drags[s_nextDrag].at)) {
        const Drag& d = s_drags[s_nextDrag++];
        const double at = hostInputTime(d.at);
        std::printf("[%8.3f s] drag (%g, %g) to (%g, %g)%s\n", director->getTotalTime(), d.from.x, d.from.y, d.to.x,
                    d.to.y, hostInputMoment(at).c_str());
        const int id = 1;
        input->dispatchTouchBegan(id, d.from, at);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            // From x = 100 to 200 the moves land on 110, 120 and so on; the tenth reaches the end
            // point before the release.
            input->dispatchTouchMoved(id, d.from + (d.to - d.from) * (static_cast<float>(i) / steps), at);
        }
        input->dispatchTouchEnded(id, d.to, at);
    }
}

/*
 * Turns cumulative thresholds and stored counts into positions, fills and states. layoutTrack and
 * counterTarget each walk the rows in order and take a row's span as its threshold less the one
 * before. Apart from rows(), the results depend on the arguments alone.
 */
#include "events/PumpkinProgress.h"

#include <algorithm>

#include "state/GameData.h"
#include "state/models/PumpkinModel.h"

namespace pumpkin {

std::vector<PumpkinModel*> rows() {
    GameData* data = GameData::getInstance();
    std::vector<PumpkinModel*> out;
    for (int i = 0; i < data->getPumpkinModelCount(); ++i) {
        if (PumpkinModel* row = data->getPumpkinModel(i)) out.push_back(row);
    }
    return out;
}

Track layoutTrack(const std::vector<int>& thresholds, int collected) {
    Track track;
    const int count = static_cast<int>(thresholds.size());
    for (int num : thresholds) track.reached += num <= collected ? 1 : 0;
    int prevNum = 0;
    for (int i = 0; i < count; ++i) {
        const int num = thresholds[i];
        const int span = num - prevNum;
        Segment seg;
        seg.x = track.endX;
        // Ten pumpkins take 400 units; from 15 on the width stays at 600, which is why the fill is
        // a share of the span and not 40 a pumpkin.
        seg.width = std::min(std::max(span, 0) * kUnitsPerPumpkin, kMaxSegmentWidth);
        seg.reached = i < track.reached;
        if (i < track.reached) {
            seg.fill = seg.width;
        } else if (i == track.reached && span > 0) {
            seg.fill = seg.width * std::clamp(static_cast<float>(collected - prevNum) / span, 0.0f, 1.0f);
        }
        // The row being filled. With thresholds 5 and 15 and 8 collected, row 1 starts at 240, is
        // 400 wide and filled by 120, so the dot is at 360 and the pair is 3/10.
        if (i == track.reached) {
            track.hasDot = true;
            track.dotX = seg.x + seg.fill;
            if (span > 0) track.pair = Pair{collected - prevNum, span};
        } else if (i < track.reached && i == count - 1) {
            track.hasDot = true;
            track.dotX = seg.x + seg.width;
        }
        if (track.scrollRow < 0 && track.reached >= 1 && (i == track.reached || i == count - 1)) track.scrollRow = i;
        track.segments.push_back(seg);
        track.endX += seg.width;
        prevNum = num;
    }
    return track;
}

PanelState panelState(int claimed, int reached, int rowCount) {
    if (claimed >= rowCount) return PanelState::End;
    if (claimed < reached) return PanelState::Reward;
    return PanelState::Next;
}

int panelRow(PanelState state, int claimed, int reached) {
    switch (state) {
        case PanelState::Reward: return claimed;
        case PanelState::Next: return reached;
        default: return reached - 1;
    }
}

float Target::share() const {
    if (pair.span <= 0) return 1.0f;
    return std::clamp(static_cast<float>(pair.progress) / pair.span, 0.0f, 1.0f);
}

Target counterTarget(const std::vector<int>& thresholds, int collected, int claimed) {
    Target target;
    int prevNum = 0;
    for (int k = 0; k < static_cast<int>(thresholds.size()); ++k) {
        const int num = thresholds[k];
        // A reached row that is next to be claimed holds the counter even when later rows are
        // reached too: 8 collected of 5 and 15 with none claimed stays on row 0 with 5/5; after
        // its claim, row 1 shows 3/10.
        if (k == claimed || num > collected) {
            target.row = k;
            target.threshold = num;
            const int span = num - prevNum;
            target.pair = Pair{std::max(std::min(collected - prevNum, span), 0), span};
            return target;
        }
        prevNum = num;
    }
    return target;
}

}  // namespace pumpkin

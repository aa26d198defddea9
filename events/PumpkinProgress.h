#pragma once
// The arithmetic of the pumpkin event, apart from any drawing: the reward track's segments
// and fills, the panel's state, and the counter's target row and progress pair. Thresholds
// are cumulative pumpkin counts and are expected to rise from row to row; a row whose
// threshold does not rise spans nothing, and no division by such a span is made.
#include <vector>

class PumpkinModel;

namespace pumpkin {

const float kUnitsPerPumpkin = 40;
const float kMaxSegmentWidth = 600;
const float kTrackStart = 40;
// The pair the panel and the counter show when no row is being filled.
const int kRestPair = 5;

struct Pair {
    int progress = kRestPair;
    int span = kRestPair;
    bool full() const { return progress >= span; }
};

struct Segment {
    float x = 0;      // left end in the scrolled content
    float width = 0;
    float fill = 0;   // filled width
    bool reached = false;
};

struct Track {
    std::vector<Segment> segments;
    int reached = 0;       // rows whose threshold the collected pumpkins meet
    Pair pair;             // shown on the panel's progress button
    bool hasDot = false;
    float dotX = 0;        // the progress dot's x in the content
    int scrollRow = -1;    // the row scrolled to 60 from the left edge; -1 none
    float endX = kTrackStart;
};

// The non-null rows of the reward table, in order.
std::vector<PumpkinModel*> rows();
Track layoutTrack(const std::vector<int>& thresholds, int collected);

enum class PanelState { Reward, Next, End };
PanelState panelState(int claimed, int reached, int rowCount);
// The row the panel presents; -1 when there is none.
int panelRow(PanelState state, int claimed, int reached);

// The counter on the results page: the next row to claim or to reach, and how far toward it.
struct Target {
    int row = -1;  // -1: every row claimed and reached
    int threshold = 0;
    Pair pair;
    // The fill share of the bar, 0..1; a span of nothing shows the bar full.
    float share() const;
};
Target counterTarget(const std::vector<int>& thresholds, int collected, int claimed);

}  // namespace pumpkin

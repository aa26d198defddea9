#pragma once
// One row of a song chart: a note on a lane, or a row that only carries staging events.
// Times are seconds from the start of the song; -1 means "none" for the event codes.
#include "engine/Ref.h"
#include "state/models/RecordField.h"
#include "state/models/SingerList.h"

// Final: the chart cache keeps its rows side by side (ChartRowStore).
class BlockAttribute final : public engine::Ref {
public:
    BlockAttribute() = default;
    ~BlockAttribute() override = default;

    RHYTHM_RECORD_FIELD(int, BlockIndex, 0)
    RHYTHM_RECORD_FIELD(float, BlockTime, 0.0f)
    RHYTHM_RECORD_FIELD(float, BlockSpeed, 0.0f)
    RHYTHM_RECORD_FIELD(int, BlockTrack, 0)
    RHYTHM_RECORD_FIELD(int, BlockMusthit, 0)
    RHYTHM_RECORD_FIELD(int, BlockCamera, -1)
    RHYTHM_RECORD_FIELD(int, BlockLength, 0)
    RHYTHM_RECORD_FIELD(float, BlockBpm, 0.0f)
    RHYTHM_RECORD_FIELD(int, BlockMovie, -1)
    RHYTHM_RECORD_FIELD(int, BlockShake, -1)
    RHYTHM_RECORD_FIELD(int, BlockScene, -1)
    RHYTHM_RECORD_FIELD(float, BlockCameraSc, 0.0f)
    RHYTHM_RECORD_FIELD(int, BlockGuideType, 0)

    // every singer code of the row, in file order
    SingerList BlockSingers;
};

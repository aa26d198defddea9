#pragma once
// One row (or column) of a table view. A cell that scrolls out of view goes to the table's
// reuse queue with its content; reset() marks it as holding no index.
#include "engine/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr long INVALID_INDEX = -1;

    ENGINE_CREATE_FUNC(TableViewCell)
    TableViewCell() = default;

    long getIdx() const { return _idx; }
    void setIdx(long idx) { _idx = idx; }
    void reset() { _idx = INVALID_INDEX; }

    std::string describe() const override;

private:
    long _idx = INVALID_INDEX;
};

}  // namespace engine

#pragma once
// Owns the rows of every chart the game has loaded, for as long as its owner lives (the chart
// cache never lets rows go while the game runs: a play scene holds them by pointer). Rows are
// made side by side in large runs instead of one allocation each, since a chart is thousands
// of rows read as a song starts. A row's creator reference stays with the store: holders may
// retain and release a row in pairs, never release the store's reference.
#include <cstddef>
#include <vector>

class BlockAttribute;

class ChartRowStore {
public:
    ChartRowStore() = default;
    ChartRowStore(const ChartRowStore&) = delete;
    ChartRowStore& operator=(const ChartRowStore&) = delete;
    ~ChartRowStore();

    // Room for at least `count` more rows in one run, so that one chart's rows lie together.
    void reserve(size_t count);
    // A new row with its defaults.
    BlockAttribute* make();

private:
    struct Run {
        BlockAttribute* rows;
        size_t used;
        size_t capacity;
    };
    void addRun(size_t capacity);

    std::vector<Run> mRuns;
};

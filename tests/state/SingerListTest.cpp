// A row's singer list: held inside the row for one or two singers, on the heap beyond that.
#include <gtest/gtest.h>

#include <vector>

#include "state/models/SingerList.h"

namespace {

SingerList listOf(const std::vector<int>& codes) {
    SingerList list;
    for (int code : codes) list.push_back(code);
    return list;
}

TEST(SingerListTest, KeepsEveryCodeInOrderInsideAndOnTheHeap) {
    for (const std::vector<int>& codes : {std::vector<int>{}, {7}, {1, 2}, {1, 2, 3}, {5, 4, 3, 2, 1, 0, -1, 9, 8}}) {
        SCOPED_TRACE(codes.size());
        const SingerList list = listOf(codes);
        EXPECT_EQ(list, codes);
        EXPECT_EQ(list.size(), codes.size());
        EXPECT_EQ(list.empty(), codes.empty());
        EXPECT_EQ(std::vector<int>(list), codes);
        if (!codes.empty()) {
            EXPECT_EQ(list.front(), codes.front());
        }

        // A copy is a list of its own: changing or dropping one leaves the other.
        SingerList copy(list);
        copy.push_back(42);
        EXPECT_EQ(list, codes);
        SingerList assigned = listOf({9, 9, 9, 9});
        assigned = copy;
        copy.clear();
        EXPECT_TRUE(copy.empty());
        std::vector<int> longer = codes;
        longer.push_back(42);
        EXPECT_EQ(assigned, longer);
        EXPECT_NE(assigned, list);
    }
}

}  // namespace

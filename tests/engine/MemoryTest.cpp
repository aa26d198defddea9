// Preparing memory for writing maps its pages and leaves what it holds alone, whatever the
// block's size and alignment.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Memory.h"

namespace {

TEST(MemoryTest, PreparingABlockKeepsItsContents) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{100}, size_t{4096}, size_t{70000}, size_t{300000}}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char> block(size + 1);
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7 + 1);
        const std::vector<unsigned char> before = block;
        // Off by one byte, so the block starts and ends inside a page.
        engine::memory::prepareForWriting(block.data() + 1, size);
        EXPECT_EQ(block, before);
        std::memset(block.data() + 1, 0xAB, size);
        EXPECT_EQ(block[0], before[0]);
    }
}

}  // namespace

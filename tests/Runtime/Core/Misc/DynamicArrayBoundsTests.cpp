// The bounds check of DynamicArray's indexing, compiled in here whatever the
// build type (the unit skips the precompiled headers, so the array header is
// read after the switch below). Only an element type of this unit is
// indexed, so no other unit's code is built differently.
#undef ORVAN_DEBUG_ASSERTS
#define ORVAN_DEBUG_ASSERTS 1

#include <gtest/gtest.h>

#include "Runtime/Core/Misc/DynamicArray.h"

namespace {

struct Cell {
    int value = 0;
};

TEST(DynamicArrayBoundsDeathTest, IndexingPastTheSizeAborts) {
    DynamicArray<Cell> cells;
    cells.Resize(2);
    cells[1].value = 3;
    EXPECT_EQ(static_cast<const DynamicArray<Cell>&>(cells)[1].value, 3);
    // Within the capacity but past the size is out of bounds too.
    cells.Reserve(8);
    EXPECT_DEATH(cells[2], "");
    EXPECT_DEATH(static_cast<const DynamicArray<Cell>&>(cells)[5], "");
    DynamicArray<Cell> empty;
    EXPECT_DEATH(empty[0], "");
}

}  // namespace

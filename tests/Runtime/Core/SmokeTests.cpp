#include <gtest/gtest.h>

#include "Runtime/Core/Memory/MemoryManager.h"

TEST(CoreSmoke, LabelledAllocationRoundTrip) {
    void* p = MallocWithLabel(64, 16, kMemDefault, 0, "", 0);
    ASSERT_NE(p, nullptr);
    FreeWithLabel(p, kMemDefault);
}

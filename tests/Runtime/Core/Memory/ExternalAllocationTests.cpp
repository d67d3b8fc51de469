#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MemoryTestSupport.h"
#include "Runtime/Core/Memory/AllocationRegistry.h"
#include "Runtime/Core/Memory/TempString.h"
#include "Runtime/Core/Misc/EngineString.h"

using namespace MemoryTest;

namespace {
// Keys of graphics objects: a name with the top bits set, never an address.
const void* Key(uint32_t name) { return reinterpret_cast<const void*>(uintptr_t(0xF000000000000000ull | name)); }
}  // namespace

TEST(ExternalAllocations, ADuplicateIsReportedOnceAndTheFirstEntryKept) {
    AttachedManager();
    size_t before = GetExternalAllocationCount();
    int owner = 0;
    RecordExternalAllocation(Key(1), 4096, &owner, "GfxDevice.cpp", 10);
    RecordExternalAllocation(Key(2), 64, nullptr, "", 11);
    StdoutCapture out;
    RecordExternalAllocation(Key(1), 512, nullptr, "Other.cpp", 20);
    std::string text = out.Take();
    const std::string expected = "already registered @ GfxDevice.cpp:l10 size 4096; now calling from Other.cpp:l20 size 512?";
    EXPECT_EQ(CountOccurrences(text, expected), 1u) << text;
    EXPECT_NE(text.find("allocation 0x"), std::string::npos);

    ExternalAllocation entry;
    ASSERT_TRUE(FindExternalAllocation(Key(1), entry));
    EXPECT_EQ(entry.size, 4096u);
    EXPECT_EQ(entry.owner, &owner);
    EXPECT_EQ(entry.file, "GfxDevice.cpp");
    EXPECT_EQ(entry.line, 10);
    ASSERT_TRUE(FindExternalAllocation(Key(2), entry));
    EXPECT_EQ(entry.owner, Key(2));  // no owner: the key itself
    EXPECT_EQ(GetExternalAllocationCount(), before + 2);

    ForgetExternalAllocation(Key(3));
    ForgetExternalAllocation(nullptr);
    EXPECT_EQ(GetExternalAllocationCount(), before + 2);
    ForgetExternalAllocation(Key(1));
    ForgetExternalAllocation(Key(2));
    EXPECT_FALSE(FindExternalAllocation(Key(1), entry));
    EXPECT_EQ(GetExternalAllocationCount(), before);
    // Forgotten, a key can be registered again without complaint.
    StdoutCapture quiet;
    RecordExternalAllocation(Key(1), 8, nullptr, "", 30);
    ForgetExternalAllocation(Key(1));
    EXPECT_EQ(quiet.Take(), "");
}

TEST(TempString, FormatsIntoATemporaryAndCutsAtTheBufferSize) {
    AttachedManager();
    TempString s = FormatTempString("%s:%d", "line", 7);
    EXPECT_EQ(std::string(s.c_str()), "line:7");
    EXPECT_EQ(OwnerName(FormatTempString("%0200d", 1).data()), "ALLOC_TEMP_THREAD");
    std::string longText(20000, 'x');
    TempString cut = FormatTempString("%s", longText.c_str());
    EXPECT_EQ(cut.size(), 10239u);
}

TEST(STLAllocator, ContainersTakeTheirStorageUnderTheirLabel) {
    AttachedManager();
    std::vector<int, STLAllocator<int, kMemTexture>> v(1000, 3);
    EXPECT_EQ(OwnerName(v.data()), "ALLOC_GFX");
    EngineString s(500, 'a');
    EXPECT_EQ(OwnerName(s.data()), "ALLOC_DEFAULT");  // label 56 "String"
    s += EngineString(" and more");
    EXPECT_EQ(s.size(), 509u);

    SystemSizeLimit limit(1 << 20);
    StdoutCapture out;
    EXPECT_THROW(v.reserve(1 << 22), std::bad_alloc);
    EXPECT_NE(out.Take().find("MemoryLabel: Texture\n"), std::string::npos);
    EXPECT_EQ(v.size(), 1000u);
}

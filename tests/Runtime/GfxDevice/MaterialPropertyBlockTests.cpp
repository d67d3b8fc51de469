// Property blocks: appending, replacing by shape, lookups, colours in linear
// space, and blocks over borrowed memory.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

namespace {

std::vector<std::string>* s_Errors = nullptr;

void CaptureEntry(const char* fullText, int, const char*, int, int, int, int) {
    if (s_Errors) s_Errors->push_back(fullText);
}

class MaterialPropertyBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Errors = &errors;
        previous = GetLogEntryCallback();
        SetLogEntryCallback(&CaptureEntry);
    }
    void TearDown() override {
        SetLogEntryCallback(previous);
        s_Errors = nullptr;
        MaterialPropertyBlock::SetColorSpaceQuery(nullptr);
    }
    static void UseLinear() {
        MaterialPropertyBlock::SetColorSpaceQuery([] { return 1; });
    }
    bool Logged(const std::string& text) const {
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;
    LogEntryCallback previous = nullptr;
};

TEST_F(MaterialPropertyBlockTest, ReplacingAnotherShapeLogsAndChangesNothing) {
    MaterialPropertyBlock block;
    block.AddPropertyFloat(7, 3.f);
    const float v[4] = {1, 2, 3, 4};
    block.ReplacePropertyVector(7, v);
    EXPECT_TRUE(Logged("The material property is different from already stored property."));
    ASSERT_EQ(block.GetProperties().size(), 1u);
    ASSERT_NE(block.GetFloat(7), nullptr);
    EXPECT_EQ(*block.GetFloat(7), 3.f);
    EXPECT_EQ(block.GetValues().size(), 1u);
}

TEST_F(MaterialPropertyBlockTest, PartialReplaceOnAnEmptyBlockAppendsZeroesAroundTheComponent) {
    MaterialPropertyBlock block;
    block.ReplacePartialFloatProperty(5, 4, 2, 5.f);
    const float* v = block.GetVector(5);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{0, 0, 5, 0}));
    block.ReplacePartialFloatProperty(5, 4, 0, 9.f);  // same shape: in place
    EXPECT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(block.GetVector(5)[0], 9.f);
}

TEST_F(MaterialPropertyBlockTest, LookupsTakeTheFirstRecordOfTheShape) {
    MaterialPropertyBlock block;
    block.AddPropertyFloat(1, 10.f);
    block.AddPropertyFloat(1, 20.f);
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    block.AddPropertyMatrix(2, m);
    block.AddPropertyTexture(3, 2, 77u);
    block.AddPropertyFloat(4, 1.5f);
    EXPECT_EQ(block.GetProperties().size(), 5u);
    EXPECT_EQ(*block.GetFloat(1), 10.f);
    ColorRGBAf c;
    EXPECT_FALSE(block.GetColor(2, c));  // a 4 x 4 record is no colour
    EXPECT_NE(block.FindProperty(2, 4, 4), nullptr);
    EXPECT_EQ(MaterialPropertyBlock().FindProperty(1, 1, 1), nullptr);

    // Replacing the texture changes only its own slot and dimension.
    block.ReplacePropertyTexture(3, 3, 99u);
    uint32_t id = 0;
    std::memcpy(&id, block.FindProperty(3, 1, 1), sizeof(id));
    EXPECT_EQ(id, 99u);
    EXPECT_EQ(block.GetProperties()[3].texDim, 3);
    EXPECT_EQ(*block.GetFloat(4), 1.5f);
}

TEST_F(MaterialPropertyBlockTest, ColoursAreConvertedInLinearSpaceAndComeBack) {
    MaterialPropertyBlock gamma;
    gamma.AddPropertyColor(1, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(gamma.GetVector(1)[0], 0.5f);

    UseLinear();
    MaterialPropertyBlock linear;
    linear.AddPropertyColor(1, ColorRGBAf(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_NEAR(linear.GetVector(1)[1], 0.2140f, 1e-4f);
    EXPECT_EQ(linear.GetVector(1)[3], 0.5f);  // alpha stays
    ColorRGBAf c;
    ASSERT_TRUE(linear.GetColor(1, c));
    EXPECT_NEAR(c.r, 0.25f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.75f, 1e-4f);
    EXPECT_EQ(c.a, 0.5f);

    linear.ReplacePartialFloatColorProperty(2, 4, 3, 0.5f);  // converted whatever the component
    EXPECT_NEAR(linear.GetVector(2)[3], 0.2140f, 1e-4f);
}

TEST_F(MaterialPropertyBlockTest, AddingOverBorrowedMemoryLeavesItUntouched) {
    MaterialPropertyBlock::Property records[1];
    records[0].nameIndex = 4;
    records[0].rows = 1;
    records[0].cols = 1;
    records[0].offset = 0;
    float values[1] = {2.f};
    {
        MaterialPropertyBlock block(MaterialPropertyBlock::BorrowMemory{}, records, 1, values, 1);
        EXPECT_EQ(block.GetValues().data(), values);
        block.AddPropertyFloat(5, 3.f);
        block.ReplacePropertyFloat(4, 8.f);
        EXPECT_NE(block.GetValues().data(), values);
        ASSERT_EQ(block.GetValues().size(), 2u);
        EXPECT_EQ(block.GetValues()[0], 8.f);
        EXPECT_EQ(block.GetValues()[1], 3.f);
        EXPECT_EQ(block.GetProperties()[1].offset, 1);
    }
    EXPECT_EQ(values[0], 2.f);
    EXPECT_EQ(records[0].nameIndex, 4);
}

}  // namespace

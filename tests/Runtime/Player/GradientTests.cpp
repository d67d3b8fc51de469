#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Core/Serialize/SerializeTestSupport.h"

namespace {

const ColorRGBA32 kWhite(255, 255, 255, 255);

Gradient RedToBlue() {
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(0, 0, 255, 0);
    return g;
}

TEST(Gradient, TheDefaultBakesToTwoWhiteKeys) {
    Gradient g;
    BakedGradient baked{};
    g.Bake(baked);
    ASSERT_EQ(baked.keyCount, 2);
    EXPECT_EQ(baked.times[0], 0u);
    EXPECT_EQ(baked.times[1], 65535u);
    EXPECT_EQ(baked.colors[0], kWhite);
    EXPECT_EQ(baked.colors[1], kWhite);
    EXPECT_EQ(baked.inverseSpans[1], 257u);
    EXPECT_EQ(baked.Evaluate(0.5f), kWhite);
}

TEST(Gradient, AlphaKeysAddTheirTimesAndColoursBlendInBetween) {
    Gradient g = RedToBlue();
    g.m_NumAlphaKeys = 3;
    g.m_AlphaTimes[1] = 32768;
    g.m_AlphaTimes[2] = 65535;
    g.m_Keys[1].a = 128;
    g.m_Keys[2].a = 64;
    BakedGradient baked{};
    g.Bake(baked);
    ASSERT_EQ(baked.keyCount, 3);
    EXPECT_EQ(baked.times[1], 32768u);
    EXPECT_EQ(baked.colors[1], ColorRGBA32(127, 0, 127, 128));
    EXPECT_EQ(baked.colors[2], ColorRGBA32(0, 0, 255, 64));
    EXPECT_EQ(baked.Evaluate(0.0f), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(baked.Evaluate(2.0f), ColorRGBA32(0, 0, 255, 64));

    // Keys at the same times merge into as many keys as the larger set.
    Gradient same = RedToBlue();
    same.m_NumColorKeys = 3;
    same.m_ColorTimes[1] = 20000;
    same.m_ColorTimes[2] = 65535;
    same.m_Keys[2] = ColorRGBA32(0, 255, 0, 255);
    same.m_NumAlphaKeys = 2;
    same.m_AlphaTimes[1] = 20000;
    same.Bake(baked);
    EXPECT_EQ(baked.keyCount, 3);
}

TEST(Gradient, TwoColourKeysAtOneTimeSwitchAtTheNextStep) {
    Gradient g;
    g.m_NumColorKeys = 3;
    g.m_Keys[0] = ColorRGBA32(10, 10, 10, 255);
    g.m_Keys[1] = ColorRGBA32(200, 200, 200, 255);
    g.m_Keys[2] = ColorRGBA32(200, 200, 200, 255);
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 0;
    g.m_ColorTimes[2] = 65535;
    // An alpha key one step later puts that step into the table.
    g.m_NumAlphaKeys = 3;
    g.m_AlphaTimes[1] = 1;
    g.m_AlphaTimes[2] = 65535;
    g.m_Keys[1].a = 255;
    g.m_Keys[2].a = 255;
    BakedGradient baked{};
    g.Bake(baked);
    ASSERT_EQ(baked.keyCount, 3);
    EXPECT_EQ(baked.colors[0].r, 10);  // exactly at the time: the earlier key
    EXPECT_EQ(baked.colors[1].r, 200);
}

TEST(GradientSerialization, SixtyEightBytesAndTheTypeTree) {
    Gradient g = RedToBlue();
    g.m_ColorTimes[1] = 1234;
    const std::vector<uint8_t> bytes = SerializeTest::WriteField(g);
    EXPECT_EQ(bytes.size(), 68u);
    uint32_t key0;
    std::memcpy(&key0, bytes.data(), 4);
    EXPECT_EQ(key0, 0xFF0000FFu);  // red in the low byte
    Gradient copy;
    copy.m_Keys[0] = kWhite;
    EXPECT_EQ(SerializeTest::ReadField(bytes, copy), 68u);
    EXPECT_EQ(copy.m_Keys[0], g.m_Keys[0]);
    EXPECT_EQ(copy.m_Keys[1], g.m_Keys[1]);
    EXPECT_EQ(copy.m_ColorTimes[1], 1234);

    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    transfer.Transfer(g, "m_Gradient");
    EXPECT_EQ(std::string(root.m_Type.c_str()), "GradientNEW");
    ASSERT_EQ(root.m_Children.size(), 26u);
    for (const TypeTree& child : root.m_Children) EXPECT_EQ(child.m_MetaFlag & 1, 1) << child.m_Name.c_str();
    const TypeTree& key = root.m_Children.front();
    EXPECT_EQ(std::string(key.m_Name.c_str()), "key0");
    EXPECT_EQ(std::string(key.m_Type.c_str()), "ColorRGBA");
    EXPECT_EQ(std::string(key.m_Children.front().m_Name.c_str()), "rgba");
    EXPECT_EQ(std::string(root.m_Children.back().m_Name.c_str()), "m_NumAlphaKeys");
    EXPECT_EQ(std::string(root.m_Children.back().m_Type.c_str()), "UInt8");
}

TEST(GradientSerialization, StoredKeyCountsAreRepairedAndKeptToTheArrays) {
    Gradient g = RedToBlue();
    g.m_NumColorKeys = 1;
    g.m_NumAlphaKeys = 0;
    Gradient read;
    SerializeTest::ReadField(SerializeTest::WriteField(g), read);
    EXPECT_EQ(read.m_NumColorKeys, 2);
    EXPECT_EQ(read.m_NumAlphaKeys, 2);
    EXPECT_EQ(read.m_Keys[1].r, 255);  // key 0's colour, flat
    EXPECT_EQ(read.m_Keys[1].b, 0);
    EXPECT_EQ(read.m_Keys[1].a, 255);
    EXPECT_EQ(read.m_ColorTimes[1], 65535);

    // Counts beyond the eight keys would have the bake read past the arrays.
    g = RedToBlue();
    std::vector<uint8_t> bytes = SerializeTest::WriteField(g);
    bytes[64] = 200;
    bytes[65] = 9;
    SerializeTest::ReadField(bytes, read);
    EXPECT_EQ(read.m_NumColorKeys, 8);
    EXPECT_EQ(read.m_NumAlphaKeys, 8);
    BakedGradient baked{};
    read.Bake(baked);
    EXPECT_LE(baked.keyCount, 16);
}

TEST(HalfConversion, TruncatingTable) {
    struct Case {
        float value;
        uint16_t half;
    } cases[] = {
        {1.0f, 0x3C00},           {-2.0f, 0xC000},          {65504.0f, 0x7BFF},
        {65536.0f, 0x7C00},       {std::ldexp(1.0f, -24), 0x0001}, {std::ldexp(1.0f, -25), 0x0000},
        {std::ldexp(1.0f, -14), 0x0400}, {1.0009765625f, 0x3C01}, {1.0f + std::ldexp(1.0f, -11), 0x3C00},
        {-0.0f, 0x8000},          {INFINITY, 0x7C00},       {-INFINITY, 0xFC00},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToHalf(c.value), c.half) << c.value;
    EXPECT_NE(FloatToHalf(NAN) & 0x03FF, 0);
    const float values[] = {1.0f, 2.0f, 0.5f};
    uint16_t halves[3] = {};
    FloatToHalfArray(3, values, halves);
    EXPECT_EQ(halves[1], 0x4000);
    EXPECT_EQ(halves[2], 0x3800);
    HalfConversionTable table{};
    BuildHalfConversionTable(table);
    EXPECT_TRUE(table.built);
    EXPECT_EQ(table.shift[0], 24);
    EXPECT_EQ(table.base[255], 0x7C00);
    EXPECT_EQ(table.shift[255], 13);
}

}  // namespace

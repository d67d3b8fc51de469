#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

bool SameState(const GUIStyleState& a, const GUIStyleState& b) {
    return a.m_Background.GetInstanceID() == b.m_Background.GetInstanceID() && a.m_TextColor.r == b.m_TextColor.r &&
           a.m_TextColor.g == b.m_TextColor.g && a.m_TextColor.b == b.m_TextColor.b &&
           a.m_TextColor.a == b.m_TextColor.a;
}

// A style with every stored field away from its default.
GUIStyle Everything() {
    GUIStyle style;
    style.m_Name = EngineString("button");
    for (int i = 0; i < GUIStyle::kStateCount; ++i) {
        style.GetState(i).m_Background.SetInstanceID(100 + i);
        style.GetState(i).m_TextColor = ColorRGBAf(0.1f * float(i), 0.5f, 0.25f, 0.75f);
    }
    for (int i = 0; i < GUIStyle::kOffsetCount; ++i) style.GetOffset(i) = RectOffset{i, i + 1, i + 2, -i};
    style.m_Font.SetInstanceID(200);
    style.m_Alignment = 4;
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 3;
    style.m_ContentOffset = Vector2f(1.5f, -2.5f);
    style.clipOffset = Vector2f(7.f, 8.f);
    style.m_FixedWidth = 120.f;
    style.m_FixedHeight = 30.f;
    style.m_FontSize = 14;
    style.m_FontStyle = 3;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}

}  // namespace

TEST(GUIStyleData, ANewStyleDrawsBlackOpaqueUnwrappedRichTextAndStretchesInWidthOnly) {
    const GUIStyle style;
    for (int i = 0; i < GUIStyle::kStateCount; ++i) {
        EXPECT_EQ(style.GetState(i).m_TextColor.r, 0.f);
        EXPECT_EQ(style.GetState(i).m_TextColor.a, 1.f);
        EXPECT_EQ(style.GetState(i).m_Background.GetInstanceID(), 0);
    }
    EXPECT_FALSE(style.m_WordWrap);
    EXPECT_TRUE(style.m_RichText);
    EXPECT_TRUE(style.m_StretchWidth);
    EXPECT_FALSE(style.m_StretchHeight);
    EXPECT_EQ(style.m_Alignment, 0);
    EXPECT_EQ(style.m_ImagePosition, 0);
    // The index order of the states and offsets.
    EXPECT_EQ(&style.GetState(0), &style.m_Normal);
    EXPECT_EQ(&style.GetState(3), &style.m_Focused);
    EXPECT_EQ(&style.GetState(7), &style.m_OnFocused);
    EXPECT_EQ(&style.GetOffset(2), &style.m_Padding);
}

TEST(GUIStyleData, RemovingAnOffsetShrinksARectangle) {
    const RectOffset offset{10, 10, 5, 5};
    EXPECT_EQ(offset.Remove(Rectf(0.f, 0.f, 100.f, 50.f)), Rectf(10.f, 5.f, 80.f, 40.f));
    EXPECT_EQ(offset.GetHorizontal(), 20);
    EXPECT_EQ(offset.GetVertical(), 10);
}

TEST(GUIStyleData, RoundTripsEveryStoredFieldAndNotTheClipOffset) {
    GUIStyle style = Everything();
    DynamicArray<uint8_t> bytes;
    {
        MemoryCacheWriter sink(bytes);
        BinaryWriteTransfer transfer(0);
        transfer.GetCachedWriter().InitWrite(sink);
        transfer.Transfer(style, "style");
        transfer.GetCachedWriter().CompleteWriting();
    }
    GUIStyle copy;
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer transfer(0);
        transfer.GetCachedReader().InitRead(source, 0, bytes.size());
        transfer.Transfer(copy, "style");
        transfer.GetCachedReader().End();
    }
    EXPECT_EQ(std::string(copy.m_Name.c_str()), "button");
    for (int i = 0; i < GUIStyle::kStateCount; ++i) EXPECT_TRUE(SameState(copy.GetState(i), style.GetState(i))) << i;
    for (int i = 0; i < GUIStyle::kOffsetCount; ++i) EXPECT_EQ(copy.GetOffset(i), style.GetOffset(i)) << i;
    EXPECT_EQ(copy.m_Font.GetInstanceID(), 200);
    EXPECT_EQ(copy.m_Alignment, 4);
    EXPECT_TRUE(copy.m_WordWrap);
    EXPECT_FALSE(copy.m_RichText);
    EXPECT_EQ(copy.m_TextClipping, 1);
    EXPECT_EQ(copy.m_ImagePosition, 3);
    EXPECT_EQ(copy.m_ContentOffset, Vector2f(1.5f, -2.5f));
    EXPECT_EQ(copy.clipOffset, Vector2f(0.f, 0.f));
    EXPECT_EQ(copy.m_FixedWidth, 120.f);
    EXPECT_EQ(copy.m_FixedHeight, 30.f);
    EXPECT_EQ(copy.m_FontSize, 14);
    EXPECT_EQ(copy.m_FontStyle, 3);
    EXPECT_FALSE(copy.m_StretchWidth);
    EXPECT_TRUE(copy.m_StretchHeight);
}

TEST(GUIStyleData, StoredOrderAndTheContentOffsetFlag) {
    GUIStyle style;
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    transfer.Transfer(style, "style");
    EXPECT_EQ(std::string(root.m_Type.c_str()), "GUIStyle");
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children) names.push_back(child.m_Name.c_str());
    const std::vector<std::string> expected = {
        "m_Name",       "m_Normal",     "m_Hover",         "m_Active",      "m_Focused",     "m_OnNormal",
        "m_OnHover",    "m_OnActive",   "m_OnFocused",     "m_Border",      "m_Margin",      "m_Padding",
        "m_Overflow",   "m_Font",       "m_FontSize",      "m_FontStyle",   "m_Alignment",   "m_WordWrap",
        "m_RichText",   "m_TextClipping", "m_ImagePosition", "m_ContentOffset", "m_FixedWidth", "m_FixedHeight",
        "m_StretchWidth", "m_StretchHeight"};
    EXPECT_EQ(names, expected);
    for (const TypeTree& child : root.m_Children) {
        const bool offset = std::string(child.m_Name.c_str()) == "m_ContentOffset";
        EXPECT_EQ((child.m_MetaFlag & 0x200000) != 0, offset) << child.m_Name.c_str();
        if (!offset) continue;
        ASSERT_EQ(child.m_Children.size(), 2u);
        for (const TypeTree& axis : child.m_Children) EXPECT_NE(axis.m_MetaFlag & 0x200000, 0);
    }
    const TypeTree& normal = *std::next(root.m_Children.begin());
    EXPECT_EQ(std::string(normal.m_Type.c_str()), "GUIStyleState");
    EXPECT_EQ(std::string(normal.m_Children.front().m_Type.c_str()), "PPtr<Texture2D>");
}

TEST(GUIStyleData, WithoutAnyFontTheCurrentFontIsNullAndSaysSo) {
    if (GetBuiltinTextFont()) GTEST_SKIP() << "this binary has the built-in font";
    logtest::LogCapture log;
    GUIStyle::SetDefaultFont(nullptr);
    const GUIStyle style;
    EXPECT_EQ(style.GetCurrentFont(), nullptr);
    int said = 0;
    for (const std::string& message : log.Messages()) said += message == "Couldn't load default font or font material!";
    EXPECT_EQ(said, 1);
}

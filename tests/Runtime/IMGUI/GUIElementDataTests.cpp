// The stored forms of the GUI layer, text and texture: field order, type
// names and flags, and every field read back as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

std::vector<std::string> FieldNames(const TypeTree& root) {
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children) names.push_back(child.m_Name.c_str());
    return names;
}

const TypeTree& Field(const TypeTree& root, const char* name) {
    for (const TypeTree& child : root.m_Children)
        if (std::string(child.m_Name.c_str()) == name) return child;
    ADD_FAILURE() << "no field " << name;
    return root;
}

template <class T>
T* RoundTrip(T& source) {
    DynamicArray<uint8_t> bytes(kMemSerialization);
    WriteObjectToVector(source, bytes);
    T* copy = CoreTest::CreateObject<T>();
    ReadObjectFromVector(*copy, bytes);
    return copy;
}

TEST(GUIElementData, TheTextStoresItsFieldsInOrderAsVersionThree) {
    GUIText* text = CoreTest::CreateObject<GUIText>();
    TypeTree tree;
    GenerateTypeTree(*text, tree);
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "GUIText");
    EXPECT_EQ(tree.m_Version, 3);
    EXPECT_EQ(FieldNames(tree),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Text", "m_Anchor", "m_Alignment",
                                        "m_PixelOffset", "m_LineSpacing", "m_TabSize", "m_Font", "m_Material",
                                        "m_FontSize", "m_FontStyle", "m_Color", "m_PixelCorrect", "m_RichText"}));
    EXPECT_EQ(std::string(Field(tree, "m_Anchor").m_Type.c_str()), "SInt16");
    EXPECT_NE(Field(tree, "m_Text").m_MetaFlag & 0x800, 0);
    const TypeTree& color = Field(tree, "m_Color");
    EXPECT_EQ(std::string(color.m_Type.c_str()), "ColorRGBA");
    EXPECT_EQ(color.m_Version, 2);
    ASSERT_EQ(color.m_Children.size(), 1u);
    EXPECT_EQ(std::string(color.m_Children.front().m_Name.c_str()), "rgba");

    text->SetText("caf\xc3\xa9");
    text->SetAnchor(8);
    text->SetAlignment(2);
    text->m_PixelOffset = Vector2f(3.f, -4.f);
    text->m_LineSpacing = 1.5f;
    text->m_TabSize = 2.f;
    text->m_FontSize = 20;
    text->m_FontStyle = 1;
    text->m_Color = ColorRGBA32(10, 20, 30, 40);
    text->m_PixelCorrect = false;
    text->m_RichText = false;
    GUIText* copy = RoundTrip(*text);
    EXPECT_EQ(std::string(copy->GetText().c_str()), "caf\xc3\xa9");
    EXPECT_EQ(copy->GetAnchor(), 8);
    EXPECT_EQ(copy->GetAlignment(), 2);
    EXPECT_EQ(copy->m_PixelOffset, Vector2f(3.f, -4.f));
    EXPECT_EQ(copy->m_LineSpacing, 1.5f);
    EXPECT_EQ(copy->m_TabSize, 2.f);
    EXPECT_EQ(copy->m_FontSize, 20);
    EXPECT_EQ(copy->m_FontStyle, 1);
    EXPECT_EQ(copy->m_Color, ColorRGBA32(10, 20, 30, 40));
    EXPECT_FALSE(copy->m_PixelCorrect);
    EXPECT_FALSE(copy->m_RichText);
    DestroySingleObject(copy);
    DestroySingleObject(text);
}

TEST(GUIElementData, TheTextureAndTheLayerStoreTheirFields) {
    GUITexture* texture = CoreTest::CreateObject<GUITexture>();
    EXPECT_EQ(texture->GetColor(), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    TypeTree tree;
    GenerateTypeTree(*texture, tree);
    EXPECT_EQ(FieldNames(tree),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Texture", "m_Color", "m_PixelInset",
                                        "m_LeftBorder", "m_RightBorder", "m_TopBorder", "m_BottomBorder"}));
    EXPECT_EQ(std::string(Field(tree, "m_Texture").m_Type.c_str()), "PPtr<Texture>");
    EXPECT_NE(Field(tree, "m_Color").m_MetaFlag & 0x800, 0);
    EXPECT_EQ(std::string(Field(tree, "m_PixelInset").m_Type.c_str()), "Rectf");

    texture->m_PixelInset = Rectf(-32.f, -32.f, 64.f, 64.f);
    texture->m_LeftBorder = 1;
    texture->m_RightBorder = 2;
    texture->m_TopBorder = 3;
    texture->m_BottomBorder = 4;
    texture->m_Color = ColorRGBAf(1.f, 0.f, 0.25f, 1.f);
    GUITexture* copy = RoundTrip(*texture);
    EXPECT_EQ(copy->m_PixelInset, Rectf(-32.f, -32.f, 64.f, 64.f));
    EXPECT_EQ(copy->m_LeftBorder + 10 * copy->m_RightBorder + 100 * copy->m_TopBorder + 1000 * copy->m_BottomBorder,
              4321);
    EXPECT_EQ(copy->GetColor(), ColorRGBAf(1.f, 0.f, 0.25f, 1.f));
    DestroySingleObject(copy);
    DestroySingleObject(texture);

    GUILayer* layer = CoreTest::CreateObject<GUILayer>();
    TypeTree layerTree;
    GenerateTypeTree(*layer, layerTree);
    EXPECT_EQ(FieldNames(layerTree), (std::vector<std::string>{"m_GameObject", "m_Enabled"}));
    DestroySingleObject(layer);
}

}  // namespace

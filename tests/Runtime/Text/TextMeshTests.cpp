#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/TextModule.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Text/TextLayoutTestSupport.h"

using namespace texttest;
using namespace CoreTest;

namespace {

class TextMeshTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        TextMeshCache::Flush();
    }

    TextMesh* NewTextMesh(const char* text, float characterSize = 1.f, int alignment = 0, Font* with = nullptr) {
        Orvan::GameObject* go = NewGameObject("Text", {kClassMeshRenderer});
        objects.push_back(go);
        auto* mesh = CreateObject<TextMesh>();
        mesh->SetFont(PPtr<Font>(with ? with : font.get()));
        mesh->SetCharacterSize(characterSize);
        mesh->SetAlignment(alignment);
        go->AddComponentInternal(mesh);
        mesh->SetText(EngineString(text));
        return mesh;
    }

    std::vector<Vector3f> Vertices(TextMesh* text) {
        std::vector<Vector3f> out(text->GetMesh()->GetVertexCount());
        text->GetMesh()->GetVertices(out.data());
        return out;
    }

    FixedFontScope font;
    std::vector<Orvan::GameObject*> objects;
};

}  // namespace

TEST_F(TextMeshTest, AGlyphPixelIsPixelScaleTimesCharacterSizeWithYUp) {
    TextMesh* text = NewTextMesh("a", 2.f);
    const std::vector<Vector3f> v = Vertices(text);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[1].x, 1.6f, 1e-5f);  // 8 pixels wide
    EXPECT_NEAR(v[2].y, -2.f, 1e-5f);  // 10 pixels down
    EXPECT_NEAR(v[0].y, 0.f, 1e-5f);
    EXPECT_NEAR(text->GetMesh()->GetBounds().extent.x, 0.2f * 5.f, 1e-5f);
    // The renderer on the object draws the owned mesh.
    auto* renderer = dynamic_cast<MeshRenderer*>(
        text->GetGameObject().FindComponentOfExactClass(kClassMeshRenderer));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSharedMesh().GetInstanceID(), text->GetMesh()->GetInstanceID());
    EXPECT_EQ(text->GetMesh()->GetHideFlags(), 13);
}

TEST_F(TextMeshTest, AlignmentPlacesLinesWithinTheWidestOne) {
    // Line one 20 pixels wide, line two 40; the first character of each.
    struct Case {
        int alignment;
        float first, second;
    } const cases[] = {{0, 0.f, 0.f}, {1, 1.f, 0.f}, {2, 2.f, 0.f}};
    for (const Case& c : cases) {
        const std::vector<Vector3f> v = Vertices(NewTextMesh("ab\nabcd", 1.f, c.alignment));
        EXPECT_NEAR(v[0].x, c.first, 1e-5f) << c.alignment;
        EXPECT_NEAR(v[12].x, c.second, 1e-5f) << c.alignment;
    }
}

TEST_F(TextMeshTest, TheSameTextRebuildsOnceAndAGlyphTextureRebuildRebuildsAll) {
    TextMesh* first = NewTextMesh("hi");
    TextMesh* second = NewTextMesh("ho");
    const int before = first->GetRebuildCount();
    first->SetText(EngineString("hi"));
    EXPECT_EQ(first->GetRebuildCount(), before);
    first->SetText(EngineString("hey"));
    EXPECT_EQ(first->GetRebuildCount(), before + 1);

    InstallTextRebuildHooks();
    const int secondBefore = second->GetRebuildCount();
    Font::GetRebuildHooks().discardTextLayouts();
    Font::GetRebuildHooks().refreshTextMeshes();
    EXPECT_EQ(first->GetRebuildCount(), before + 2);
    EXPECT_EQ(second->GetRebuildCount(), secondBefore + 1);
    EXPECT_EQ(Vertices(second).size(), 12u);
}

TEST_F(TextMeshTest, AMeshRendererAddedLaterReceivesTheMesh) {
    Orvan::GameObject* go = NewGameObject("Late");
    objects.push_back(go);
    auto* text = CreateObject<TextMesh>();
    text->SetFont(PPtr<Font>(font.get()));
    go->AddComponentInternal(text);
    auto* renderer = CreateObject<MeshRenderer>();
    go->AddComponentInternal(renderer);
    EXPECT_EQ(renderer->GetSharedMesh().GetInstanceID(), text->GetMesh()->GetInstanceID());
}

TEST_F(TextMeshTest, StoredAsVersion3WithItsColourOneWord) {
    auto* text = CreateObject<TextMesh>();
    EXPECT_EQ(text->GetColor(), ColorRGBA32(255, 255, 255, 255));
    EXPECT_TRUE(text->GetRichText());
    EXPECT_EQ(text->GetTabSize(), 4.f);
    TypeTree root;
    TypeTreeTransfer tree(0, root, nullptr, 0);
    text->TransferTypeTree(tree);
    EXPECT_EQ(root.m_Version, 3);
    const TypeTree& color = root.m_Children.back();
    EXPECT_EQ(std::string(color.m_Name.c_str()), "m_Color");
    EXPECT_EQ(std::string(color.m_Type.c_str()), "ColorRGBA");
    EXPECT_EQ(std::string(color.m_Children.front().m_Name.c_str()), "rgba");
    EXPECT_EQ(std::string(color.m_Children.front().m_Type.c_str()), "unsigned int");

    text->SetText(EngineString("Hello"));
    text->SetColor(ColorRGBA32(1, 2, 3, 4));
    text->SetAnchor(7);
    text->SetRichText(false);
    text->SetFontSize(22);
    DynamicArray<uint8_t> bytes;
    {
        MemoryCacheWriter sink(bytes);
        BinaryWriteTransfer transfer(0);
        transfer.GetCachedWriter().InitWrite(sink);
        text->TransferWrite(transfer);
        transfer.GetCachedWriter().CompleteWriting();
    }
    auto* copy = CreateObject<TextMesh>();
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer transfer(0);
        transfer.GetCachedReader().InitRead(source, 0, bytes.size());
        copy->TransferRead(transfer);
        transfer.GetCachedReader().End();
    }
    EXPECT_EQ(std::string(copy->GetText().c_str()), "Hello");
    EXPECT_EQ(copy->GetColor(), ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(copy->GetAnchor(), 7);
    EXPECT_FALSE(copy->GetRichText());
    EXPECT_EQ(copy->GetFontSize(), 22);
    DestroySingleObject(copy);
    DestroySingleObject(text);
}

TEST_F(TextMeshTest, ADynamicFontOutgrowingItsTextureRebuildsEveryTextMesh) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope dynamic(16);
    InstallTextRebuildHooks();
    TextMesh* first = NewTextMesh("hi", 1.f, 0, dynamic.font.object);
    TextMesh* second = NewTextMesh("ho", 1.f, 0, dynamic.font.object);
    const int firstBefore = first->GetRebuildCount();
    const int secondBefore = second->GetRebuildCount();
    const int textureBefore = dynamic.font->GetTextureWidth() * dynamic.font->GetTextureHeight();

    TextMesh* large = NewTextMesh("", 1.f, 0, dynamic.font.object);
    large->SetFontSize(150);
    large->SetText(EngineString("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    ASSERT_GT(dynamic.font->GetTextureWidth() * dynamic.font->GetTextureHeight(), textureBefore);
    EXPECT_GT(first->GetRebuildCount(), firstBefore);
    EXPECT_GT(second->GetRebuildCount(), secondBefore);
    EXPECT_EQ(Vertices(first).size(), 12u);
}

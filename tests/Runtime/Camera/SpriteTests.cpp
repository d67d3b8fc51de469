// Sprites (texture coordinates at load, bounds, padding and UVs, the checks
// of loaded indices, the stored form) and sprite renderers (single and
// batched draws on the recording device, properties, bounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;

Texture2D* NewTexture(int width, int height) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    texture->Reset();
    EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32));
    return texture;
}

// A sprite of width x height pixels at 100 pixels per unit whose quad (4
// vertices) covers it around a centred pivot, with `extraTriangles` copies
// of its first triangle appended.
Sprite* NewSprite(float width, float height, Texture2D* texture = nullptr, uint32_t settings = kSpriteUVsFromPositions,
                  int extraTriangles = 0) {
    auto* sprite = static_cast<Sprite*>(Object::CreateByClassID(kClassSprite));
    sprite->Reset();
    sprite->SetRect(Rectf(0.f, 0.f, width, height));
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.texture = PPtr<Texture2D>(texture ? texture->GetInstanceID() : 0);
    const float hx = width / 200.f, hy = height / 200.f;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    rd.vertices.Resize(4);
    for (int i = 0; i < 4; ++i) {
        rd.vertices[size_t(i)].position[0] = corners[i][0];
        rd.vertices[size_t(i)].position[1] = corners[i][1];
    }
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) rd.indices.push_back(i);
    for (int t = 0; t < extraTriangles; ++t)
        for (uint16_t i : {0, 1, 2}) rd.indices.push_back(i);
    rd.textureRect = Rectf(0.f, 0.f, width, height);
    rd.settingsRaw = settings;
    rd.uvTransform = Vector4f(100.f, width / 2.f, 100.f, height / 2.f);
    sprite->OnAfterLoad(kAfterLoadCreatedFromCode);
    return sprite;
}

ChannelAssigns SpriteChannels(bool normals = false) {
    ChannelAssigns c;
    c.Bind(kShaderChannelVertex, kVertexCompVertex);
    c.Bind(kShaderChannelColor, kVertexCompColor);
    c.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    if (normals) c.Bind(kShaderChannelNormal, kVertexCompNormal);
    return c;
}

class SpriteTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        for (Object* o : assets) DestroySingleObject(o);
        SpriteRenderer::SetActiveColorSpaceFunction(nullptr);
        ResetGraphicsCaps();
    }
    template <class T>
    T* Keep(T* asset) {
        assets.push_back(asset);
        return asset;
    }
    SpriteRenderer* NewRenderer(Sprite* sprite, const Vector3f& position = Vector3f(0.f, 0.f, 0.f)) {
        Orvan::GameObject* go = NewGameObject("sprite", {kClassSpriteRenderer});
        objects.push_back(go);
        go->GetTransform().SetPosition(position);
        auto* renderer = go->QueryComponent<SpriteRenderer>();
        renderer->SetSprite(PPtr<Sprite>(sprite ? sprite->GetInstanceID() : 0));
        return renderer;
    }
    static BatchInstance Entry(SpriteRenderer* renderer) {
        renderer->UpdateTransformInfo();
        BatchInstance entry;
        entry.renderer = renderer;
        entry.matrix = renderer->GetTransformInfo().worldMatrix;
        entry.transformType = renderer->GetTransformInfo().transformType;
        return entry;
    }
    std::vector<const GfxRecordedDraw*> Chunks() const {
        std::vector<const GfxRecordedDraw*> out;
        for (const GfxRecordedDraw& d : scope.device.GetDraws())
            if (d.source == "DrawChunk") out.push_back(&d);
        return out;
    }

    cameratest::DeviceScope scope;
    std::vector<Orvan::GameObject*> objects;
    std::vector<Object*> assets;
};

// --- Sprite

TEST_F(SpriteTest, TextureCoordinatesAreComputedAtLoadOnlyWhenAskedAndWithATexture) {
    struct Case {
        const char* what;
        int width, height;  // 0: no texture
        int npot;
        uint32_t settings;
        bool dirtyAfter;
        float divisorX, divisorY;  // 0: uv stays (0, 0)
    };
    const Case cases[] = {
        {"bit 7 clear", 128, 64, 0, 0, false, 0, 0},
        {"no texture", 0, 0, 0, kSpriteUVsFromPositions, true, 0, 0},
        {"NPOT unsupported: device size", 100, 64, 0, kSpriteUVsFromPositions, false, 128, 64},
        {"NPOT supported: data size", 100, 64, 2, kSpriteUVsFromPositions, false, 100, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetGraphicsCaps().npotTextures = c.npot;
        Texture2D* texture = c.width ? Keep(NewTexture(c.width, c.height)) : nullptr;
        Sprite* sprite = Keep(NewSprite(100.f, 64.f, texture, c.settings));
        const SpriteRenderData& rd = sprite->GetRenderData();
        EXPECT_EQ(rd.uvsDirty, c.dirtyAfter);
        // The corner (0.5, 0.32) maps to texel (50 + 50, 32 + 32).
        const float* uv = rd.vertices[2].uv;
        if (c.divisorX == 0) {
            for (const SerializedSpriteVertex& v : rd.vertices) EXPECT_TRUE(v.uv[0] == 0.f && v.uv[1] == 0.f);
        } else {
            EXPECT_FLOAT_EQ(uv[0], 100.f / c.divisorX);
            EXPECT_FLOAT_EQ(uv[1], 64.f / c.divisorY);
            EXPECT_FLOAT_EQ(rd.vertices[0].uv[0], 0.f);
        }
    }
}

TEST_F(SpriteTest, BoundsSurroundTheRectangleAroundThePivot) {
    Sprite* sprite = Keep(NewSprite(200.f, 100.f));
    AABB box = sprite->GetBounds();
    EXPECT_EQ(box.center, Vector3f(0.f, 0.f, 0.f));
    EXPECT_EQ(box.extent, Vector3f(1.f, 0.5f, 0.1f));
    sprite->SetOffset(Vector2f(50.f, 0.f));
    box = sprite->GetBounds();
    EXPECT_FLOAT_EQ(box.center.x, -0.5f);
    EXPECT_EQ(box.extent, Vector3f(1.f, 0.5f, 0.1f));
    EXPECT_FLOAT_EQ(sprite->GetBounds(Vector2f(2.f, 1.f)).center.y, 1.f);
}

TEST_F(SpriteTest, PaddingAndTextureRectangles) {
    Texture2D* texture = Keep(NewTexture(64, 32));
    Sprite* sprite = Keep(NewSprite(32.f, 16.f, texture));
    sprite->GetRenderData().textureRect = Rectf(16.f, 8.f, 32.f, 16.f);
    // Tightly fitted: no padding, and without a border inner = outer.
    EXPECT_EQ(sprite->GetPadding(), Vector4f(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(sprite->GetInnerUV(), sprite->GetOuterUV());
    sprite->SetBorder(Vector4f(8.f, 4.f, 8.f, 4.f));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0.375f, 0.375f, 0.625f, 0.625f));
    EXPECT_EQ(sprite->GetMinSize(), Vector2f(16.f, 8.f));
    // Padding: the texture rectangle sits 2 pixels in, 20 wide, inside 32 x 16.
    sprite->GetRenderData().textureRect = Rectf(0.f, 0.f, 20.f, 10.f);
    sprite->GetRenderData().textureRectOffset = Vector2f(2.f, 3.f);
    EXPECT_EQ(sprite->GetPadding(), Vector4f(2.f, 3.f, 10.f, 3.f));

    EXPECT_EQ(sprite->GetTextureRectError(), nullptr);
    sprite->GetRenderData().settingsRaw = kSpriteUVsFromPositions | kSpritePackingTight;
    EXPECT_STREQ(sprite->GetTextureRectError(), "Sprite is not rectangle-packed. TextureRect is invalid.");
    sprite->GetRenderData().settingsRaw = 3;  // bits 0 and 1 both set: not the tight packing
    EXPECT_EQ(sprite->GetTextureRectError(), nullptr);

    sprite->GetRenderData().texture = PPtr<Texture2D>();
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0.f, 0.f, 1.f, 1.f));
}

TEST_F(SpriteTest, LoadedIndicesThatAreNoTrianglesOfTheVerticesAreDropped) {
    struct Case {
        std::vector<uint16_t> indices;
        bool kept;
    };
    const Case cases[] = {{{0, 1, 2, 0, 2, 3}, true}, {{0, 1, 2, 0, 2}, false}, {{0, 1, 2, 0, 2, 4}, false}};
    for (const Case& c : cases) {
        auto* sprite = Keep(static_cast<Sprite*>(Object::CreateByClassID(kClassSprite)));
        sprite->Reset();
        sprite->GetRenderData().vertices.Resize(4);
        for (uint16_t i : c.indices) sprite->GetRenderData().indices.push_back(i);
        DeviceLogCapture log;
        sprite->OnAfterLoad(kAfterLoadFromFile);
        EXPECT_EQ(sprite->GetRenderData().indices.size(), c.kept ? c.indices.size() : 0u);
        EXPECT_EQ(log.GetEntries().size(), c.kept ? 0u : 1u);
    }
}

TEST_F(SpriteTest, TheStoredFormKeepsPositionsOnlyAndReadsBackExactly) {
    Texture2D* texture = Keep(NewTexture(64, 64));
    Sprite* sprite = Keep(NewSprite(64.f, 32.f, texture));
    sprite->SetName("Hero");
    const cameratest::Bytes bytes = cameratest::Write(*sprite);
    // Name (4 + 4), rect 16, offset 8, border 16, pixels per unit 4, extrude
    // 4, texture 8, 4 vertices of 12 bytes with their count, 6 indices (12
    // bytes, padded) with their count, texture rect 16, its offset 8,
    // settings 4, uv transform 16.
    EXPECT_EQ(bytes.size(), size_t(8 + 16 + 8 + 16 + 4 + 4 + 8 + (4 + 48) + (4 + 12) + 16 + 8 + 4 + 16));

    auto* copy = Keep(static_cast<Sprite*>(Object::CreateByClassID(kClassSprite)));
    copy->Reset();
    EXPECT_EQ(cameratest::Read(*copy, bytes), bytes.size());
    const SpriteRenderData& a = sprite->GetRenderData();
    const SpriteRenderData& b = copy->GetRenderData();
    ASSERT_EQ(b.vertices.size(), 4u);
    EXPECT_EQ(b.vertices.capacity(), 4u);
    EXPECT_EQ(std::memcmp(a.vertices[2].position, b.vertices[2].position, 12), 0);
    EXPECT_EQ(b.vertices[2].uv[0], 0.f);  // not stored; computed after load
    EXPECT_EQ(std::vector<uint16_t>(b.indices.begin(), b.indices.end()), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(b.uvTransform, a.uvTransform);
    EXPECT_EQ(b.texture, a.texture);
    copy->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(b.vertices[2].uv[0], a.vertices[2].uv[0]);

    const TypeTree tree = cameratest::TreeOf(*sprite);
    EXPECT_EQ(cameratest::ChildFields(*cameratest::FindChild(tree, "m_RD")),
              (std::vector<std::string>{"texture:PPtr<Texture2D>", "vertices:vector", "indices:vector",
                                        "textureRect:Rectf", "textureRectOffset:Vector2f", "settingsRaw:unsigned int",
                                        "uvTransform:Vector4f"}));
    EXPECT_EQ(cameratest::RemappedReferences(*sprite), std::vector<int>{texture->GetInstanceID()});
}

TEST_F(SpriteTest, ASpriteWaitsForItsBatchFenceWhenDestroyed) {
    Sprite* sprite = NewSprite(10.f, 10.f);
    sprite->SetRenderFence(7);
    scope.device.ClearCalls();
    DestroySingleObject(sprite);
    EXPECT_EQ(scope.device.Filter({"WaitOnCPUFence"}), std::vector<std::string>{"WaitOnCPUFence(7)"});
}

// --- Sprite renderer

TEST_F(SpriteTest, RunsAreCutIntoBatchesOfAtMost2048Indices) {
    struct Case {
        const char* what;
        std::vector<int> indexCounts;  // 0: a renderer without sprite
        std::vector<uint32_t> batches;  // indices of each batch drawn
    };
    const Case cases[] = {
        {"two of 1200", {1200, 1200}, {1200, 1200}},
        {"three of 600", {600, 600, 600}, {1800}},
        {"one of 3000 alone", {600, 3000, 600}, {600, 3000, 600}},
        {"one without sprite inside", {600, 0, 600}, {1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BatchInstance> entries;
        for (int count : c.indexCounts) {
            Sprite* sprite = count ? Keep(NewSprite(10.f, 10.f, nullptr, 0, (count - 6) / 3)) : nullptr;
            entries.push_back(Entry(NewRenderer(sprite)));
        }
        scope.device.ClearDraws();
        SpriteRenderer::RenderMultiple(entries.data(), entries.size(), SpriteChannels());
        std::vector<uint32_t> drawn;
        for (const GfxRecordedDraw* d : Chunks()) drawn.push_back(d->indexCount);
        EXPECT_EQ(drawn, c.batches);
    }
}

TEST_F(SpriteTest, ABatchHoldsWorldSpaceVerticesRebasedIndicesAndTheFirstPropertyBlockOnly) {
    Texture2D* texture = Keep(NewTexture(16, 16));
    Sprite* sprite = Keep(NewSprite(100.f, 100.f, texture));
    SpriteRenderer* a = NewRenderer(sprite, Vector3f(1.f, 2.f, 3.f));
    SpriteRenderer* b = NewRenderer(sprite, Vector3f(-4.f, 0.f, 0.f));
    b->SetColor(ColorRGBAf(1.f, 0.f, 0.f, 1.f));
    const BatchInstance entries[2] = {Entry(a), Entry(b)};
    scope.device.ClearCalls();
    SpriteRenderer::RenderMultiple(entries, 2, SpriteChannels());

    ASSERT_EQ(Chunks().size(), 1u);
    const GfxRecordedDraw& draw = *Chunks()[0];
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(draw.channelMask, kVertexPositionBit | kVertexColorBit | kVertexUV0Bit);
    ASSERT_EQ(draw.vertices.size(), 8u * 24u);
    float position[3];
    uint8_t color[4];
    std::memcpy(position, draw.vertices.data(), 12);  // a's (-0.5, -0.5) at (1, 2, 3)
    EXPECT_EQ(Vector3f(position[0], position[1], position[2]), Vector3f(0.5f, 1.5f, 3.f));
    std::memcpy(position, draw.vertices.data() + 4 * 24, 12);  // b's first vertex
    EXPECT_EQ(Vector3f(position[0], position[1], position[2]), Vector3f(-4.5f, -0.5f, 0.f));
    std::memcpy(color, draw.vertices.data() + 4 * 24 + 12, 4);
    EXPECT_EQ(std::vector<int>(color, color + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(scope.device.CountCalls("SetMaterialProperties"), 1);
    EXPECT_TRUE(sprite->IsRenderFencePending());
    EXPECT_EQ(scope.device.CountCalls("InsertCPUFence"), 1);
}

TEST_F(SpriteTest, TheSingleDrawWritesLocalVerticesInTheColourOfTheColourSpace) {
    Sprite* sprite = Keep(NewSprite(100.f, 100.f));
    SpriteRenderer* renderer = NewRenderer(sprite, Vector3f(5.f, 0.f, 0.f));
    renderer->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    struct Case {
        int colorSpace;
        std::vector<int> bytes;
    };
    for (const Case& c : {Case{0, {128, 128, 128, 128}}, Case{1, {55, 55, 55, 128}}}) {
        SpriteRenderer::SetActiveColorSpaceFunction(c.colorSpace ? +[] { return 1; } : +[] { return 0; });
        scope.device.ClearDraws();
        renderer->Render(0, SpriteChannels(true));
        ASSERT_EQ(Chunks().size(), 1u);
        const GfxRecordedDraw& draw = *Chunks()[0];
        EXPECT_EQ(draw.channelMask, kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit);
        ASSERT_EQ(draw.vertices.size(), 4u * 36u);
        float values[6];
        std::memcpy(values, draw.vertices.data(), 24);  // local position, then the normal -z
        EXPECT_EQ(std::vector<float>(values, values + 6), (std::vector<float>{-0.5f, -0.5f, 0.f, 0.f, 0.f, -1.f}));
        uint8_t color[4];
        std::memcpy(color, draw.vertices.data() + 24, 4);
        EXPECT_EQ(std::vector<int>(color, color + 4), c.bytes);
    }
}

TEST_F(SpriteTest, TheSpriteSetsTheTexturePropertiesAndTheBounds) {
    Texture2D* texture = Keep(NewTexture(32, 16));
    Sprite* sprite = Keep(NewSprite(200.f, 100.f, texture));
    Sprite* bare = Keep(NewSprite(200.f, 100.f));
    SpriteRenderer* renderer = NewRenderer(sprite, Vector3f(3.f, 0.f, 0.f));
    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(block, nullptr);
    const float* texel = block->GetVector(GetShaderPropertyID("_MainTex_TexelSize"));
    ASSERT_NE(texel, nullptr);
    EXPECT_EQ(std::vector<float>(texel, texel + 4), (std::vector<float>{1.f / 32, 1.f / 16, 32.f, 16.f}));
    const uint32_t hashWithTexture = renderer->GetCustomPropertiesHash();
    EXPECT_NE(hashWithTexture, 0u);

    EXPECT_EQ(renderer->GetWorldAABB().center, Vector3f(3.f, 0.f, 0.f));
    EXPECT_EQ(renderer->GetWorldAABB().extent, Vector3f(1.f, 0.5f, 0.1f));
    // The same sprite again marks nothing.
    renderer->ClearDirtyFlags();
    renderer->SetSprite(PPtr<Sprite>(sprite->GetInstanceID()));
    EXPECT_FALSE(renderer->IsBoundsDirty());
    renderer->SetSprite(PPtr<Sprite>(bare->GetInstanceID()));
    EXPECT_TRUE(renderer->IsBoundsDirty());
    texel = block->GetVector(GetShaderPropertyID("_MainTex_TexelSize"));
    EXPECT_EQ(std::vector<float>(texel, texel + 4), (std::vector<float>(4, 0.f)));
    EXPECT_NE(renderer->GetCustomPropertiesHash(), hashWithTexture);

    // Without a sprite: no bounds, the world box collapses to the position.
    renderer->SetSprite(PPtr<Sprite>());
    EXPECT_EQ(renderer->GetWorldAABB().center, Vector3f(3.f, 0.f, 0.f));
    EXPECT_EQ(renderer->GetWorldAABB().extent, Vector3f(0.f, 0.f, 0.f));
    scope.device.ClearDraws();
    renderer->Render(0, SpriteChannels());
    EXPECT_TRUE(Chunks().empty());
    int indices = -1, vertices = -1;
    renderer->GetGeometrySize(indices, vertices);
    EXPECT_EQ(indices + vertices, 0);
}

TEST_F(SpriteTest, GameObjectBoundsFallBackOnTheSpriteOfAnUnrenderableRenderer) {
    Sprite* sprite = Keep(NewSprite(200.f, 100.f));
    SpriteRenderer* renderer = NewRenderer(sprite, Vector3f(0.f, 2.f, 0.f));
    renderer->GetGameObject().GetTransform().SetLocalScale(Vector3f(2.f, 2.f, 2.f));
    Orvan::GameObject& go = renderer->GetGameObject();
    AABB world;
    renderer->SetEnabled(false);  // still renderable: its own world bounds
    ASSERT_TRUE(GetWorldBoundsOfGameObject(go, world));
    EXPECT_EQ(world.extent, Vector3f(2.f, 1.f, 0.2f));
    renderer->SetRenderable(false);  // the sprite's box through the transform
    ASSERT_TRUE(GetWorldBoundsOfGameObject(go, world));
    EXPECT_EQ(world.center, Vector3f(0.f, 2.f, 0.f));
    EXPECT_EQ(world.extent, Vector3f(2.f, 1.f, 0.2f));
    AABB local;
    ASSERT_TRUE(GetLocalBoundsOfRendererOrMesh(go, local));
    EXPECT_EQ(local.extent, Vector3f(1.f, 0.5f, 0.1f));
}

TEST_F(SpriteTest, ResetGivesOneSlotWithTheDefaultSpriteMaterial) {
    SpriteRenderer* renderer = NewRenderer(nullptr);
    renderer->ResetToDefaults();
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), SpriteRenderer::GetDefaultMaterial().GetInstanceID());
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_FALSE(renderer->GetReceiveShadows());

    Object* material = Keep(Object::CreateByClassID(kClassMaterial));
    material->SetName("Sprites-Default.mat");
    SpriteRenderer::LoadDefaultMaterial();
    renderer->ResetToDefaults();
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), material->GetInstanceID());
    DestroySingleObject(material);
    assets.pop_back();
    SpriteRenderer::LoadDefaultMaterial();
    renderer->ResetToDefaults();
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), 0);
}

TEST_F(SpriteTest, OnlyAnObjectReferenceCurveOnmSpriteBindsAndSwapsTheSprite) {
    // Listed for the sprite renderer's class under its own binding type.
    const auto& pairs = GetAnimationBindingRegistry().GetRegistrations();
    EXPECT_NE(pairs.end(), std::find(pairs.begin(), pairs.end(), std::pair<int, int>{kClassSpriteRenderer, 23}));
    const IAnimationBinding* binding = GetAnimationBindingRegistry().GetBinding(23);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding, SpriteRendererAnimationBinding::Get());
    struct Case {
        const char* attribute;
        bool objectReference;
        bool binds;
    };
    for (const Case& c : {Case{"m_Sprite", true, true}, Case{"m_Sprite", false, false}, Case{"m_sprite", true, false},
                          Case{"m_Sprite.x", true, false}, Case{"m_Color", true, false}}) {
        GenericBinding key;
        key.attribute = 99;
        EXPECT_EQ(binding->GenerateBinding(c.attribute, c.objectReference, key), c.binds) << c.attribute;
        EXPECT_EQ(key.attribute, c.binds ? 0u : 99u);
    }
    Sprite* first = Keep(NewSprite(10.f, 10.f));
    Sprite* second = Keep(NewSprite(20.f, 20.f));
    SpriteRenderer* renderer = NewRenderer(first);
    GenericBinding key;
    ASSERT_TRUE(binding->GenerateBinding("m_Sprite", true, key));
    BoundCurve curve;
    curve.target = renderer;
    EXPECT_EQ(binding->BindValue(*renderer, key, curve), kClassSprite);
    EXPECT_EQ(binding->GetPPtrValue(curve), first->GetInstanceID());
    renderer->ClearDirtyFlags();
    binding->SetPPtrValue(curve, second->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite().GetInstanceID(), second->GetInstanceID());
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_EQ(binding->GetFloatValue(curve), 0.f);
    EXPECT_EQ(binding->CurveAttributeToSerializedPath(0), "");
}

}  // namespace

// Images on a canvas: the vertices of each drawing mode, the property
// setters, native size and the alpha hit test.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "UI/Controls/Image.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using NativeSprite = ::Sprite;
using NativeTexture = ::Texture2D;

namespace uilib {
namespace {

class Images : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        element = Make("element", canvas);
        SetSize(element, 100, 50);
        image = Add<Image>(element);
        Add<VertexSpy>(element);
        WillRender();
    }
    void TearDown() override {
        UILibraryTest::TearDown();
        for (::Object* object : natives) DestroySingleObject(object);
    }
    // A sprite covering its whole texture of the same size, borders
    // (left, bottom, right, top) in pixels.
    sr::Ref<OrvanEngine::Sprite> MakeSprite(float width, float height, Vector4f border = Vector4f(0, 0, 0, 0),
                                           float pixelsPerUnit = 100, bool readable = true) {
        auto* texture = static_cast<NativeTexture*>(::Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(std::max(1, int(width)), std::max(1, int(height)), kTexFormatRGBA32));
        texture->SetIsReadable(readable);
        auto* sprite = static_cast<NativeSprite*>(::Object::CreateByClassID(kClassSprite));
        sprite->Reset();
        sprite->SetRect(Rectf(0, 0, width, height));
        sprite->SetBorder(border);
        sprite->SetPixelsToUnits(pixelsPerUnit);
        SpriteRenderData& rd = sprite->GetRenderData();
        rd.textureRect = Rectf(0, 0, width, height);
        rd.texture = PPtr<NativeTexture>(texture->GetInstanceID());
        natives.push_back(sprite);
        natives.push_back(texture);
        return sr::Ref<OrvanEngine::Sprite>(static_cast<OrvanEngine::Sprite*>(GetOrCreateScriptingWrapper(sprite)));
    }
    const std::vector<UIVertex>& Draw() {
        image->SetAllDirty();
        WillRender();
        return VertexSpy::Seen();
    }
    static bool Queued(Graphic* graphic) { return CanvasRebuildRegistry::instance().InGraphicQueue(graphic); }

    sr::Ref<GameObject> canvas, element;
    sr::Ref<Image> image;
    std::vector<::Object*> natives;
};

// Corners of quad q (bottom-left and top-right) in a vertex list.
struct Quad {
    float x0, y0, x1, y1;
};
Quad QuadAt(const std::vector<UIVertex>& v, size_t q) {
    return {v[q * 4].position.x, v[q * 4].position.y, v[q * 4 + 2].position.x, v[q * 4 + 2].position.y};
}

TEST_F(Images, DrawingModesBuildTheirQuads) {
    struct Case {
        const char* name;
        float width, height;  // of the rect
        float spriteW, spriteH;
        Vector4f border;
        Image::Type type;
        bool preserveAspect;
        std::vector<Quad> expected;  // the first quads, checked in order
        size_t quads;
    };
    const Case cases[] = {
        {"no sprite", 100, 50, 0, 0, {}, Image::Type::Simple, false, {{-50, -25, 50, 25}}, 1},
        {"simple with aspect", 100, 50, 50, 50, {}, Image::Type::Simple, true, {{-25, -25, 25, 25}}, 1},
        // 40 + 60 in 50 wide: 20 + 30; three columns of three rows.
        {"sliced borders shrink", 50, 50, 100, 100, {40, 0, 60, 0}, Image::Type::Sliced, false,
         {{-25, -25, -5, -25}, {-25, -25, -5, 25}, {-25, 25, -5, 25}, {-5, -25, -5, -25}}, 9},
        {"sliced without border ignores aspect", 100, 50, 50, 50, {}, Image::Type::Sliced, true,
         {{-50, -25, 50, 25}}, 1},
        // 1 x 1 unit tiles in 1000 x 50: 10 x 0.5 tiles, 100 x 100.
        {"tiled over the limit", 1000, 50, 1, 1, {}, Image::Type::Tiled, false,
         {{-500, -25, -490, -24.5f}, {-490, -25, -480, -24.5f}}, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSize(element, c.width, c.height);
        image->set_sprite(c.spriteW > 0 ? MakeSprite(c.spriteW, c.spriteH, c.border, 100) : nullptr);
        image->set_type(c.type);
        image->set_preserveAspect(c.preserveAspect);
        const std::vector<UIVertex>& v = Draw();
        ASSERT_EQ(v.size(), c.quads * 4);
        for (size_t q = 0; q < c.expected.size(); ++q) {
            const Quad got = QuadAt(v, q), want = c.expected[q];
            EXPECT_FLOAT_EQ(got.x0, want.x0) << q;
            EXPECT_FLOAT_EQ(got.y0, want.y0) << q;
            EXPECT_FLOAT_EQ(got.x1, want.x1) << q;
            EXPECT_FLOAT_EQ(got.y1, want.y1) << q;
        }
    }
}

TEST_F(Images, TheLastTileIsCutWithItsUV) {
    SetSize(element, 2.5f, 1);
    image->set_sprite(MakeSprite(1, 1, {}, 100));
    image->set_type(Image::Type::Tiled);
    const std::vector<UIVertex>& v = Draw();
    ASSERT_EQ(v.size(), 12u);
    const Quad last = QuadAt(v, 2);
    EXPECT_FLOAT_EQ(last.x0, 0.75f);
    EXPECT_FLOAT_EQ(last.x1, 1.25f);
    EXPECT_FLOAT_EQ(v[10].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(v[10].uv0.y, 1.0f);
}

TEST_F(Images, FilledDrawsNothingBelowAThousandthAndTheWholeQuadWhenFull) {
    image->set_sprite(MakeSprite(64, 64));
    image->set_type(Image::Type::Filled);
    for (int method = 0; method <= 4; ++method) {
        SCOPED_TRACE(method);
        image->set_fillMethod(Image::FillMethod(method));
        image->set_fillAmount(0.0005f);
        EXPECT_TRUE(Draw().empty());
        image->set_fillAmount(1);
        const std::vector<UIVertex>& v = Draw();
        ASSERT_EQ(v.size(), 4u);
        const Quad q = QuadAt(v, 0);
        EXPECT_EQ(q.x0, -50);
        EXPECT_EQ(q.y0, -25);
        EXPECT_EQ(q.x1, 50);
        EXPECT_EQ(q.y1, 25);
    }
}

TEST_F(Images, ANearlyFullQuarterFillCutsOnlyClockwise) {
    image->set_sprite(MakeSprite(64, 64));
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(Image::FillMethod::Radial90);
    image->set_fillAmount(0.9995f);
    image->set_fillClockwise(false);
    std::vector<UIVertex> v = Draw();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3].position.y, -25);  // bottom-right untouched
    image->set_fillClockwise(true);
    v = Draw();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_GT(v[3].position.y, -25);  // a thin wedge is cut off
}

TEST_F(Images, ASpriteRectThatRoundsToNothingDrawsTheWholeRect) {
    image->set_sprite(MakeSprite(0.4f, 0.4f));
    image->set_preserveAspect(true);
    const std::vector<UIVertex>& v = Draw();
    ASSERT_EQ(v.size(), 4u);
    for (const UIVertex& vertex : v) {
        EXPECT_TRUE(std::isfinite(vertex.position.x));
        EXPECT_TRUE(std::isfinite(vertex.position.y));
    }
    const Quad q = QuadAt(v, 0);
    EXPECT_EQ(q.y0, -25);
    EXPECT_EQ(q.y1, 25);

    SetSize(element, 100, 0);
    image->set_sprite(MakeSprite(64, 32));
    const std::vector<UIVertex>& flat = Draw();
    ASSERT_EQ(flat.size(), 4u);
    EXPECT_EQ(QuadAt(flat, 0).x0, -50);  // no aspect to keep in a flat rect
}

TEST_F(Images, SettersMarkOnlyRealChanges) {
    image->set_fillMethod(Image::FillMethod::Radial180);
    image->set_fillOrigin(3);
    WillRender();
    image->set_fillMethod(Image::FillMethod::Radial180);
    EXPECT_EQ(image->get_fillOrigin(), 3);
    EXPECT_FALSE(Queued(image.get()));
    image->set_fillMethod(Image::FillMethod::Vertical);
    EXPECT_EQ(image->get_fillOrigin(), 0);
    EXPECT_TRUE(Queued(image.get()));
    WillRender();
    image->set_fillAmount(1.5f);  // clamped to the stored 1 first
    EXPECT_FALSE(Queued(image.get()));
    image->set_fillAmount(-2);
    EXPECT_EQ(image->get_fillAmount(), 0);
}

// Stored values the setters would never make, read back by the player's
// reader: the origin comes into its method's range, the amount into 0..1.
TEST_F(Images, LoadingBringsOriginsAndAmountsIntoRange) {
    const sr::Field* amountField = Image::StaticClass()->FieldFromName("m_FillAmount");
    ASSERT_TRUE(amountField);
    struct Case {
        Image::FillMethod method;
        int32_t origin, kept;
        float amount, amountKept;
    } cases[] = {{Image::FillMethod::Vertical, 3, 0, 1.5f, 1},
                 {Image::FillMethod::Horizontal, 1, 1, 0.25f, 0.25f},
                 {Image::FillMethod::Radial180, 3, 3, -2, 0},
                 {Image::FillMethod::Radial360, 4, 0, 0.5f, 0.5f},
                 {Image::FillMethod::Radial90, -1, 0, 7, 1}};
    for (const Case& c : cases) {
        image->set_fillMethod(c.method);
        image->set_fillOrigin(c.origin);
        *reinterpret_cast<float*>(reinterpret_cast<char*>(image.get()) + amountField->offset) = c.amount;
        Reload(image);
        EXPECT_EQ(image->get_fillMethod(), c.method);
        EXPECT_EQ(image->get_fillOrigin(), c.kept) << int(c.method);
        EXPECT_EQ(image->get_fillAmount(), c.amountKept) << int(c.method);
    }
}

TEST_F(Images, NativeSizeAndPreferredSizes) {
    image->set_sprite(MakeSprite(64, 32, {8, 4, 8, 4}));
    image->SetNativeSize();
    const sr::Ref<RectTransform> rect = RectOf(element);
    EXPECT_EQ(rect->get_sizeDelta(), Vector2(64, 32));
    EXPECT_EQ(rect->get_anchorMax(), rect->get_anchorMin());
    EXPECT_EQ(image->get_preferredWidth(), 64);
    image->set_type(Image::Type::Tiled);
    EXPECT_EQ(image->get_preferredWidth(), 16);  // the minimum size: both borders
    EXPECT_EQ(image->get_preferredHeight(), 8);
}

TEST_F(Images, HitsReadTheTextureOnlyBelowFullThreshold) {
    image->set_sprite(MakeSprite(64, 64, {}, 100, /*readable=*/false));
    const Vector2 centre(160, 120);
    {
        scriptingtest::LogRecorder log;
        EXPECT_TRUE(image->IsHitLocationValid(centre, nullptr));
        EXPECT_TRUE(log.entries.empty());
    }
    image->set_hitAlphaThreshold(0.5f);
    scriptingtest::LogRecorder log;
    EXPECT_TRUE(image->IsHitLocationValid(centre, nullptr));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].message.find("Using the image's alpha for hits needs a readable texture: Texture '"),
              std::string::npos)
        << log.entries[0].message;
    EXPECT_NE(log.entries[0].message.find("The point counts as a hit."), std::string::npos);
    EXPECT_EQ(log.entries[0].instanceID, image->GetInstanceID());
}

TEST_F(Images, AnOverrideAloneMapsHitsWithTheSpriteItShows) {
    image->set_type(Image::Type::Sliced);
    image->set_overrideSprite(MakeSprite(64, 64, {8, 8, 8, 8}));
    ASSERT_EQ(image->get_sprite(), nullptr);
    image->set_hitAlphaThreshold(0.5f);
    scriptingtest::LogRecorder log;
    image->IsHitLocationValid(Vector2(160, 120), nullptr);  // reads its texture, raises nothing
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace uilib

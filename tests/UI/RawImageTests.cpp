// Raw images: the quad a texture and UV rectangle give, odd pixel counts,
// empty parts, native size and which assignments mark the graphic dirty.
#include <algorithm>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "UI/Controls/RawImage.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using NativeTexture = ::Texture2D;

namespace uilib {
namespace {

class RawImages : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        element = Make("element", canvas);
        SetSize(element, 100, 50);
        image = Add<RawImage>(element);
        Add<VertexSpy>(element);
        WillRender();
    }
    void TearDown() override {
        UILibraryTest::TearDown();
        for (::Object* object : natives) DestroySingleObject(object);
    }
    sr::Ref<OrvanEngine::Texture> MakeTexture(int width, int height) {
        auto* texture = static_cast<NativeTexture*>(::Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32));
        natives.push_back(texture);
        return sr::Ref<OrvanEngine::Texture>(static_cast<OrvanEngine::Texture*>(GetOrCreateScriptingWrapper(texture)));
    }
    const std::vector<UIVertex>& Draw() {
        VertexSpy::Seen().clear();
        image->SetAllDirty();
        WillRender();
        return VertexSpy::Seen();
    }
    bool Queued() { return CanvasRebuildRegistry::instance().InGraphicQueue(image.get()); }

    sr::Ref<GameObject> canvas, element;
    sr::Ref<RawImage> image;
    std::vector<::Object*> natives;
};

TEST_F(RawImages, TheQuadCoversTheRectAndAnOddPixelCountDrawsItsFraction) {
    struct Case {
        int width, height;
        Rect uv;
        float right, top;  // the quad's right and top edges; left and bottom stay -50 and -25
    } cases[] = {
        {64, 64, Rect(0, 0, 1, 1), 50, 25},
        {65, 64, Rect(0, 0, 1, 1), -50 + 100 * 65.f / 66, 25},
        {64, 64, Rect(0.5f, -1, 2, 0.5f), 50, 25},  // 128 x 32: even; UVs passed on as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        image->set_texture(MakeTexture(c.width, c.height));
        image->set_uvRect(c.uv);
        const std::vector<UIVertex>& v = Draw();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ((std::vector{v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y}),
                  (std::vector{-50.f, -25.f, c.right, c.top}));
        EXPECT_EQ((std::vector{v[0].uv0.x, v[0].uv0.y, v[2].uv0.x, v[2].uv0.y}),
                  (std::vector{c.uv.x, c.uv.y, c.uv.x + c.uv.width, c.uv.y + c.uv.height}));
        EXPECT_EQ((std::vector{v[1].position.x, v[1].position.y, v[3].position.x, v[3].position.y}),
                  (std::vector{-50.f, c.top, c.right, -25.f}));
    }
}

TEST_F(RawImages, AnEmptyPartDrawsNothing) {
    image->set_texture(MakeTexture(64, 64));
    for (const Rect uv : {Rect(0, 0, 0, 1), Rect(0, 0, 1, 0), Rect(0, 0, -1.0f / 64, 1)}) {
        image->set_uvRect(uv);
        EXPECT_TRUE(Draw().empty()) << uv.width << " x " << uv.height;
    }
}

TEST_F(RawImages, WithoutATextureTheWhiteOneIsTintedAndNativeSizeIsItsSize) {
    image->set_color(Color(1, 0, 0, 1));
    const std::vector<UIVertex>& v = Draw();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].color.r, 255);
    EXPECT_EQ(v[0].color.g, 0);
    EXPECT_NE(image->get_mainTexture(), nullptr);

    image->set_texture(MakeTexture(64, 32));
    image->set_uvRect(Rect(0, 0, 0.5f, 1.5f));
    image->SetNativeSize();
    sr::Ref<RectTransform> rect = RectOf(element);
    EXPECT_EQ(rect->get_sizeDelta(), Vector2(32, 48));
    EXPECT_EQ(rect->get_anchorMax(), rect->get_anchorMin());
}

TEST_F(RawImages, TheSameTextureOrAnEqualUVRectMarksNothing) {
    const sr::Ref<OrvanEngine::Texture> texture = MakeTexture(64, 64);
    image->set_texture(texture);
    image->set_uvRect(Rect(0, 0, 0.5f, 0.5f));
    WillRender();
    ASSERT_FALSE(Queued());
    image->set_texture(texture);
    image->set_uvRect(Rect(0, 0, 0.5f, 0.5f));
    EXPECT_FALSE(Queued());
    image->set_uvRect(Rect(0, 0, 0.5f, 0.25f));
    EXPECT_TRUE(Queued());
}

}  // namespace
}  // namespace uilib

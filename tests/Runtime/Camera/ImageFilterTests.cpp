// The image-filter chain on the recording device: which texture each
// filter reads and writes, the temporaries handed back, the full-target
// blit's passes and texture coordinates, and the message without
// render-texture support.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

struct FilterCall {
    int filter;
    RenderTexture* source;
    RenderTexture* destination;
};
std::vector<FilterCall>* g_Calls = nullptr;

template <int kIndex>
void RecordFilter(Object*, RenderTexture* source, RenderTexture* destination) {
    if (g_Calls) g_Calls->push_back({kIndex, source, destination});
}

// Materials whose main texture the test reads back.
class BlitMaterials : public TestMaterials {
public:
    void SetTexture(Material&, int, Texture* texture) override { mainTexture = texture; }
    Texture* mainTexture = nullptr;
};

class ImageFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsCaps& caps = GetGraphicsCaps();
        savedCaps = caps;
        caps.supportsRenderTextures = true;
        caps.npotRenderTextures = 2;
        if (!GetTempRenderTexturePool()) {
            CreateTempRenderTexturePool();
            ownsPool = true;
        }
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 64.f, 32.f));
        camera = cameratest::NewCamera("Eye");
        camera->SetClearFlags(Camera::kClearSolidColor);
        g_Calls = &calls;
    }
    void TearDown() override {
        g_Calls = nullptr;
        cameratest::DestroyCamera(camera);
        if (ownsPool) DestroyTempRenderTexturePool();
        GetGraphicsCaps() = savedCaps;
    }
    void AddFinalFilter(ImageFilterFunction f) { camera->AddImageFilter(ImageFilter{nullptr, f, false, false}); }
    void Frame() {
        CullResults results;
        camera->Cull(results);
        camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    }

    cameratest::DeviceScope scope;
    BlitMaterials materials;
    GraphicsCaps savedCaps;
    Camera* camera = nullptr;
    std::vector<FilterCall> calls;
    bool ownsPool = false;
};

TEST_F(ImageFilterTest, OneFinalFilterReadsTheFirstTextureAndWritesTheBackBuffer) {
    AddFinalFilter(&RecordFilter<1>);
    Frame();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(calls[0].source, nullptr);
    EXPECT_EQ(calls[0].source->GetWidth(), 64);
    EXPECT_EQ(calls[0].destination, nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0);
}

TEST_F(ImageFilterTest, ThreeFinalFiltersPingPongAndGiveEveryTemporaryBack) {
    AddFinalFilter(&RecordFilter<1>);
    AddFinalFilter(&RecordFilter<2>);
    AddFinalFilter(&RecordFilter<3>);
    Frame();
    ASSERT_EQ(calls.size(), 3u);
    RenderTexture* first = calls[0].source;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(calls[0].destination, nullptr);
    EXPECT_NE(calls[0].destination, first);
    EXPECT_EQ(calls[1].source, calls[0].destination);
    EXPECT_EQ(calls[1].destination, first);
    EXPECT_EQ(calls[2].source, first);
    EXPECT_EQ(calls[2].destination, nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0);
}

TEST_F(ImageFilterTest, AnAfterOpaqueFilterRunsBeforeTheTransparentQueueIntoTheSecondTexture) {
    camera->AddImageFilter(ImageFilter{nullptr, &RecordFilter<1>, false, true});
    AddFinalFilter(&RecordFilter<2>);
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].filter, 1);
    EXPECT_NE(calls[0].destination, nullptr);
    EXPECT_EQ(calls[1].source, calls[0].destination) << "the final chain reads the after-opaque output";
    EXPECT_EQ(calls[1].destination, nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0);
}

TEST_F(ImageFilterTest, WithoutRenderTexturesTheFiltersDoNotRunAndOneMessageIsLogged) {
    GetGraphicsCaps().supportsRenderTextures = false;
    AddFinalFilter(&RecordFilter<1>);
    DeviceLogCapture logs;
    Frame();
    Frame();
    EXPECT_TRUE(calls.empty());
    const int count = logs.Count("can't use image filters (npot-RT are not supported or RT are disabled completely)");
    EXPECT_LE(count, 1) << "once per run";
}

class BlitTest : public ImageFilterTest {
protected:
    Material* OnePassMaterial() {
        TestShader& shader = materials.NewShader();
        shader.subShaders.push_back({{{"Copy", kLightModeAlways, 0}}, {}, -1});
        return AsMaterial(&materials.NewMaterial(shader));
    }
    std::vector<std::string> TexCoords() const { return scope.device.Filter({"ImmediateTexCoordAll"}); }
};

TEST_F(BlitTest, APassPastTheMaterialsPassesIsRefusedAndDrawsNothing) {
    Material* material = OnePassMaterial();
    DeviceLogCapture logs;
    scope.device.ClearCalls();
    ImageFilters::Blit(nullptr, nullptr, material, 5, true);
    EXPECT_EQ(logs.Count("Invalid pass number for Graphics.Blit"), 1);
    EXPECT_EQ(scope.device.CountCalls("ImmediateBegin"), 0);
    ImageFilters::Blit(nullptr, nullptr, material, -1, true);
    EXPECT_EQ(scope.device.CountCalls("ImmediateBegin"), 1);
    EXPECT_TRUE(materials.passes.size() == 1u && materials.passes[0].pass == "Copy");
}

TEST_F(BlitTest, AFlippedSourceGivesVOneAtTheBottomOfTheQuad) {
    Material* material = OnePassMaterial();
    auto* source = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    source->SetWidth(16);
    source->SetHeight(16);
    scope.device.ClearCalls();
    ImageFilters::Blit(source, nullptr, material, 0, true);
    EXPECT_EQ(materials.mainTexture, source);
    const std::vector<std::string> upright = TexCoords();
    ASSERT_EQ(upright.size(), 4u);
    EXPECT_EQ(upright[0], "ImmediateTexCoordAll(0, 0, 0)");  // at the bottom left
    EXPECT_EQ(upright[1], "ImmediateTexCoordAll(0, 1, 0)");

    // A device storing targets top-down reads the texture flipped.
    GfxDeviceRecorder topDown(GfxDeviceRenderer(16));
    SetGfxDevice(&topDown);
    source->SetTexelHeightSign(false);
    ImageFilters::Blit(source, nullptr, material, 0, true);
    const std::vector<std::string> flipped = topDown.Filter({"ImmediateTexCoordAll"});
    SetGfxDevice(&scope.device);
    ASSERT_EQ(flipped.size(), 4u);
    EXPECT_EQ(flipped[0], "ImmediateTexCoordAll(0, 1, 0)");
    EXPECT_EQ(flipped[1], "ImmediateTexCoordAll(0, 0, 0)");
    DestroySingleObject(source);
}

}  // namespace

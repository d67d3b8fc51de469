// The Metal display surfaces over the host's CPU-backed Metal: the textures
// of each picture road, the frame cycle through the main display (drawable,
// command buffer, completion on the queue's worker), a frame without a
// drawable, and the scaled present.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/Orvan/MetalDeviceServices.h"
#include "Classes/Orvan/MetalSurface.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/Metal/MetalTypes.h"

namespace {

// Forwards to the stand-in and notes which frame each completion reports,
// and on which thread.
class RecordingServices final : public MetalDeviceServices {
public:
    explicit RecordingServices(MetalDeviceServices& inner) : m_Inner(inner) {}
    RenderSurfaceBase* createExternalColorSurface(RenderSurfaceBase* s, const std::shared_ptr<metal::Texture>& t,
                                                  const std::shared_ptr<metal::Texture>& r,
                                                  const MetalSurfaceDescription& d) override {
        return m_Inner.createExternalColorSurface(s, t, r, d);
    }
    RenderSurfaceBase* createExternalDepthSurface(RenderSurfaceBase* s, const std::shared_ptr<metal::Texture>& t,
                                                  const std::shared_ptr<metal::Texture>& r,
                                                  const MetalSurfaceDescription& d) override {
        return m_Inner.createExternalDepthSurface(s, t, r, d);
    }
    RenderSurfaceBase* createDummySurface(RenderSurfaceBase* s, bool color, const MetalSurfaceDescription& d) override {
        return m_Inner.createDummySurface(s, color, d);
    }
    void destroyExternalSurface(RenderSurfaceBase* s) override { m_Inner.destroyExternalSurface(s); }
    void setBackBuffer(RenderSurfaceBase* c, RenderSurfaceBase* d) override { m_Inner.setBackBuffer(c, d); }
    void beginFrame() override { m_Inner.beginFrame(); }
    void startFrame(RenderSurfaceBase* c, RenderSurfaceBase* d, int frame) override { m_Inner.startFrame(c, d, frame); }
    std::shared_ptr<metal::CommandBuffer> takeCommandBuffer() override { return m_Inner.takeCommandBuffer(); }
    std::shared_ptr<metal::CommandBuffer> currentCommandBuffer() override { return m_Inner.currentCommandBuffer(); }
    void endFrame(int frame) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished.emplace_back(frame, std::this_thread::get_id());
        }
        m_Inner.endFrame(frame);
    }
    void setRenderTarget(RenderSurfaceBase* c, RenderSurfaceBase* d) override { m_Inner.setRenderTarget(c, d); }
    void blitToBackBuffer(const std::shared_ptr<metal::Texture>& t, int sw, int sh, int tw, int th) override {
        m_Inner.blitToBackBuffer(t, sw, sh, tw, th);
    }

    std::mutex mutex;
    std::vector<std::pair<int, std::thread::id>> finished;

private:
    MetalDeviceServices& m_Inner;
};

class MetalSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetSelectedRenderingAPIForTesting(apiMetal);
        GetGLESSurfaceCaps() = GLESSurfaceCaps();
        InitRenderingMTL();
        SetMetalDeviceServices(nullptr);
        recording = std::make_unique<RecordingServices>(GetMetalDeviceServices());
        SetMetalDeviceServices(recording.get());
        main = DisplayManager::Instance().mainDisplay();
        ASSERT_NE(main, nullptr);
        main->initRendering();
        record = main->surfaceMTL();
        // The test stands in for the main view's layer.
        record->layer = std::make_shared<metal::Layer>();
    }
    void TearDown() override {
        if (record && record->commandQueue) record->commandQueue->drain();
        DisplayManager::Release();
        SetMetalDeviceServices(nullptr);
        ResetSelectedRenderingAPIForTesting();
    }
    void Recreate(int samples, bool half) {
        RenderingSurfaceParams p;
        p.sampleCount = samples;
        p.renderWidth = half ? int(main->screenSize().width) / 2 : -1;
        p.renderHeight = half ? int(main->screenSize().height) / 2 : -1;
        main->recreateSurface(p);
    }
    void Frame() {
        DisplayManager::Instance().prepareFrameRendering();
        DisplayManager::Instance().present(0);
        DisplayManager::Instance().teardownRendering();
    }

    std::unique_ptr<RecordingServices> recording;
    DisplayConnection* main = nullptr;
    OrvanDisplaySurfaceMTL* record = nullptr;
};

TEST_F(MetalSurfaceTest, EachRoadMakesItsTextures) {
    struct Case {
        int samples;
        bool half;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{4, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "samples " << c.samples << (c.half ? " half size" : " screen size"));
        Recreate(c.samples, c.half);
        const OrvanDisplaySurfaceMTL& s = *record;
        EXPECT_EQ(s.colorFormat, 80u);
        EXPECT_EQ(s.layer->pixelFormat(), 80u);
        EXPECT_EQ(s.layer->device(), s.device);
        EXPECT_FALSE(s.layer->framebufferOnly());
        EXPECT_TRUE(s.layer->drawsAsynchronously());
        EXPECT_FALSE(s.layer->presentsWithTransaction());
        EXPECT_EQ(s.layer->backgroundColor()[3], 1.0f);
        EXPECT_EQ(s.layer->drawableWidth(), int(s.screenWidth));

        ASSERT_EQ(s.renderColorTexture != nullptr, c.half);
        if (c.half) {
            EXPECT_EQ(s.renderColorTexture->label(), "targetColorRT");
            EXPECT_EQ(s.renderColorTexture->pixelFormat(), 80u);
            EXPECT_EQ(s.renderColorTexture->textureType(), 2u);
            EXPECT_EQ(s.renderColorTexture->width(), int(s.screenWidth) / 2);
        }
        ASSERT_EQ(s.msaaColorTexture != nullptr, c.samples == 4);
        if (c.samples == 4) {
            EXPECT_EQ(s.msaaColorTexture->label(), "targetAAColorRT");
            EXPECT_EQ(s.msaaColorTexture->pixelFormat(), 80u);
            EXPECT_EQ(s.msaaColorTexture->textureType(), 4u);
            EXPECT_EQ(s.msaaColorTexture->sampleCount(), 4);
        }
        ASSERT_TRUE(s.depthTexture && s.stencilTexture);
        EXPECT_EQ(s.depthTexture->pixelFormat(), 252u);
        EXPECT_EQ(s.stencilTexture->pixelFormat(), 253u);
        EXPECT_EQ(s.depthTexture->textureType(), c.samples == 4 ? 4u : 2u);
        EXPECT_EQ(s.stencilTexture->sampleCount(), c.samples == 4 ? 4 : 1);
        EXPECT_EQ(s.depthTexture->width(), int(s.renderWidth));

        ASSERT_TRUE(s.engineColorBuffer && s.engineDepthBuffer);
        EXPECT_EQ(s.systemColorBuffer != nullptr, c.half);
        EXPECT_EQ(s.systemDepthBuffer != nullptr, c.half);
        auto* engineColor = static_cast<RenderSurfaceMTL*>(s.engineColorBuffer);
        EXPECT_EQ(engineColor->samples, c.samples == 4 ? 4 : 1);

        // After a frame's start the drawable is attached where the road says.
        Frame();
        if (!c.half && c.samples == 4) {
            EXPECT_EQ(engineColor->texture, s.msaaColorTexture);
            EXPECT_NE(engineColor->resolveTexture, nullptr);  // the drawable's texture
        } else if (!c.half) {
            EXPECT_NE(engineColor->texture, nullptr);
            EXPECT_EQ(engineColor->texture->width(), int(s.screenWidth));
        } else {
            EXPECT_EQ(engineColor->resolveTexture, c.samples == 4 ? s.renderColorTexture : nullptr);
            EXPECT_NE(static_cast<RenderSurfaceMTL*>(s.systemColorBuffer)->texture, nullptr);
        }
        EXPECT_EQ(s.drawable, nullptr);  // dropped at the frame's end
    }
}

TEST_F(MetalSurfaceTest, EachCompletionReportsItsOwnFrameOnTheWorker) {
    Recreate(0, false);
    const int before = GetMetalFrameCounter();
    Frame();
    Frame();
    record->commandQueue->drain();
    std::lock_guard<std::mutex> lock(recording->mutex);
    ASSERT_EQ(recording->finished.size(), 2u);
    EXPECT_EQ(recording->finished[0].first, before + 1);
    EXPECT_EQ(recording->finished[1].first, before + 2);
    for (const auto& f : recording->finished) EXPECT_NE(f.second, std::this_thread::get_id());
    EXPECT_EQ(record->layer->presentCount(), 2u);
    EXPECT_EQ(GetMetalStandInFrameState().lastFinishedFrame, before + 2);
}

TEST_F(MetalSurfaceTest, AFrameWithoutADrawablePresentsNothing) {
    Recreate(0, false);
    record->layer->setDrawablesAvailable(false);
    Frame();
    record->commandQueue->drain();
    EXPECT_EQ(record->layer->presentCount(), 0u);
    record->layer->setDrawablesAvailable(true);
    Frame();
    record->commandQueue->drain();
    EXPECT_EQ(record->layer->presentCount(), 1u);
}

TEST_F(MetalSurfaceTest, AHalfSizeFrameIsScaledOverTheWholeDrawable) {
    Recreate(0, true);
    // Left half of the picture one colour, right half another.
    metal::Texture& picture = *record->renderColorTexture;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            uint8_t* p = &picture.bytes()[size_t(y) * picture.bytesPerRow() + size_t(x) * 4];
            p[0] = x < picture.width() / 2 ? 255 : 0;
            p[2] = x < picture.width() / 2 ? 0 : 255;
            p[3] = 255;
        }
    std::vector<uint8_t> shown;
    int shownWidth = 0;
    record->layer->setPresentHandler([&](metal::Layer&, const metal::Texture& t) {
        shown = t.bytes();
        shownWidth = t.width();
    });
    Frame();
    record->commandQueue->drain();
    ASSERT_EQ(shownWidth, int(record->screenWidth));
    const int w = shownWidth, h = int(record->screenHeight);
    auto at = [&](int x, int y) { return &shown[(size_t(y) * w + size_t(x)) * 4]; };
    EXPECT_EQ(at(0, 0)[0], 255);
    EXPECT_EQ(at(w / 2 - 2, h - 1)[0], 255);
    EXPECT_EQ(at(w / 2 + 1, h / 2)[2], 255);
    EXPECT_EQ(at(w - 1, h - 1)[2], 255);
    EXPECT_EQ(at(w - 1, h - 1)[3], 255);

    // The device sampled the render texture through its blit texture, and
    // the engine's colour surface names the render texture.
    const MetalFrameState state = GetMetalStandInFrameState();
    EXPECT_EQ(GetMetalStandInNativeTexture(state.blitTexture), record->renderColorTexture);
    EXPECT_FLOAT_EQ(state.blitTexelSize[0], 1.0f / float(picture.width()));
    EXPECT_FLOAT_EQ(state.blitTexelSize[1], -1.0f / float(picture.height()));
    EXPECT_EQ(state.blitFilter, 1);
    EXPECT_EQ(state.blitWrap, 1);
    EXPECT_FALSE(state.encoderOpen);
    EXPECT_EQ(GetMetalStandInNativeTexture(record->engineColorBuffer->textureID), record->renderColorTexture);
}

TEST_F(MetalSurfaceTest, TheDeviceBeginsEachFrameNumberOnce) {
    Recreate(0, false);
    const int begun = GetMetalStandInFrameState().framesBegun;
    DisplayManager::Instance().prepareFrameRendering();
    const std::shared_ptr<metal::Drawable> drawable = record->drawable;
    ASSERT_NE(drawable, nullptr);
    BeginFrameMTL();  // the same frame number: no second drawable
    EXPECT_EQ(record->drawable, drawable);
    EXPECT_NE(CurrentCommandBufferMTL(), nullptr);
    DisplayManager::Instance().present(0);
    DisplayManager::Instance().teardownRendering();
    Frame();
    EXPECT_EQ(GetMetalStandInFrameState().framesBegun, begun + 2);
}

TEST_F(MetalSurfaceTest, ACacheRoadRendersIntoTheCachesTexture) {
    SetVideoTextureCacheAvailable(true);
    RenderingSurfaceParams p;
    p.renderWidth = p.renderHeight = -1;
    p.useVideoTextureCache = true;
    main->recreateSurface(p);
    ASSERT_NE(record->videoTextureCache, nullptr);
    ASSERT_NE(record->videoPixelBuffer, nullptr);
    ASSERT_NE(record->renderColorTexture, nullptr);
    EXPECT_EQ(record->renderColorTexture, GetMetalTextureFromCVTextureCache(record->videoCacheTexture));
    EXPECT_EQ(record->renderColorTexture->label(), "targetColorRT");
    EXPECT_EQ(record->renderColorTexture->width(), int(record->screenWidth));
    EXPECT_NE(record->systemColorBuffer, nullptr);  // a render texture: scaled onto the drawable
    Frame();
    record->commandQueue->drain();
    EXPECT_EQ(record->layer->presentCount(), 1u);

    // A cache that cannot be made leaves a plain texture.
    p.useVideoTextureCache = false;
    main->recreateSurface(p);
    EXPECT_EQ(LiveVideoTextureCaches(), 0);
    EXPECT_EQ(LivePixelBuffers(), 0);
    EXPECT_EQ(LiveCacheTextures(), 0);
    FailNextVideoTextureCacheCreation(-1);
    p.useVideoTextureCache = true;
    testing::internal::CaptureStdout();
    main->recreateSurface(p);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreate: -1\n");
    EXPECT_EQ(record->videoTextureCache, nullptr);
    ASSERT_NE(record->renderColorTexture, nullptr);
    EXPECT_EQ(record->renderColorTexture->label(), "targetColorRT");
    SetVideoTextureCacheAvailable(false);
}

TEST_F(MetalSurfaceTest, ASurfaceRefilledWithoutATextureDropsItsBinding) {
    Recreate(0, true);
    ASSERT_NE(record->engineColorBuffer, nullptr);
    const TextureID id = record->engineColorBuffer->textureID;
    ASSERT_TRUE(id.IsValid());
    const std::weak_ptr<metal::Texture> old = record->renderColorTexture;
    ASSERT_EQ(GetMetalStandInNativeTexture(id), old.lock());

    // At full size the same handle becomes a dummy: the engine ID must not
    // keep the released render texture alive nor answer it.
    Recreate(0, false);
    EXPECT_EQ(record->renderColorTexture, nullptr);
    EXPECT_EQ(GetMetalStandInNativeTexture(id), nullptr);
    EXPECT_TRUE(old.expired());
}

TEST_F(MetalSurfaceTest, TheBlitLetsGoOfARenderTextureTheSurfaceReleased) {
    Recreate(0, true);
    Frame();
    record->commandQueue->drain();
    const std::weak_ptr<metal::Texture> old = record->renderColorTexture;
    ASSERT_EQ(GetMetalStandInNativeTexture(GetMetalStandInFrameState().blitTexture), old.lock());

    // At full size nothing is blitted any more: the last blit's source goes
    // with the surface that made it.
    Recreate(0, false);
    Frame();
    record->commandQueue->drain();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(GetMetalStandInNativeTexture(GetMetalStandInFrameState().blitTexture), nullptr);
}

}  // namespace

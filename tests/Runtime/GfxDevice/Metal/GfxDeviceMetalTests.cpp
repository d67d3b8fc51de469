#include <gtest/gtest.h>

#include <thread>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/Runtime/GfxDevice/Metal/MetalTestSupport.h"

namespace {

const float kBlue[4] = {51 / 255.f, 102 / 255.f, 204 / 255.f, 1.f};

TEST(GfxDeviceMetalCreation, LogsTheScreenAndCapsAndMakesRendererType16) {
    TestMetalShell shell;
    SetMetalShellServices(&shell);
    RegisterMetalDevice();
    testing::internal::CaptureStdout();
    GfxDevice* device = CreateRealGfxDevice(kGfxRendererMetal);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    EXPECT_NE(out.find("Init: screen size 32x16\n"), std::string::npos);
    EXPECT_NE(out.find("Initializing Metal device caps\n"), std::string::npos);
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(caps.shaderModelLevel, 30);
    EXPECT_EQ(caps.textureSizeLimit, 4096);
    EXPECT_EQ(caps.cubemapSizeLimit, 4096);
    EXPECT_EQ(caps.renderTargetSizeLimit, 4096);
    EXPECT_EQ(caps.colorTargetLimit, 4);
    EXPECT_EQ(caps.vendorString, "Apple");
    EXPECT_FALSE(caps.supportsTextureFormat[9]);
    EXPECT_TRUE(caps.supportsTextureFormat[14]);
    for (int format = 0; format < kRTFormatCount; ++format)
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], !(format == 7 || format == 9 || format == 10 || format == 20))
            << format;
    EXPECT_FALSE(device->UsesOpenGLTextureCoords());
    DestroyGfxDevice(device);

    // Without a Metal device nothing is constructed.
    shell.withoutDevice = true;
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererMetal), nullptr);
    UnregisterMetalDevice();
    SetMetalShellServices(nullptr);
}

TEST_F(MetalDeviceTest, AClearRightAfterTheSwitchBecomesTheLoadActions) {
    StartFrame(1);
    ASSERT_EQ(Context().passState, 0);
    device->Clear(kGfxClearColor | kGfxClearDepth, kBlue, 1.0f, 0);
    ASSERT_EQ(Context().passState, 1);
    const metal::RenderCommandEncoder& pass = *Context().renderEncoder;
    EXPECT_TRUE(pass.draws().empty());
    EXPECT_EQ(pass.descriptor().colorAttachments[0].loadAction, metal::kLoadActionClear);
    EXPECT_EQ(pass.descriptor().depthAttachment.loadAction, metal::kLoadActionClear);
    device->PresentFrame();
    const std::array<int, 4> blue = {51, 102, 204, 255};
    EXPECT_EQ(Texel(*shell.drawable, 0, 0), blue);
    EXPECT_EQ(Texel(*shell.drawable, 31, 15), blue);
}

TEST_F(MetalDeviceTest, LoadActionsFollowTheClearFlagsAndLoadRequests) {
    struct Case {
        uint32_t flags;
        uint8_t colorRequest, depthRequest;
        uint32_t colorLoad, depthLoad;
    };
    const Case cases[] = {
        {kGfxClearColor, 2, 0, metal::kLoadActionClear, metal::kLoadActionLoad},
        {0, 2, 2, metal::kLoadActionDontCare, metal::kLoadActionDontCare},
        {kGfxClearDepth, 0, 0, metal::kLoadActionLoad, metal::kLoadActionClear},
    };
    RenderSurfaceHandle color = device->CreateRenderColorSurface(TextureID(7), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(TextureID(8), 8, 8, 1, kTexDim2D, kDepthFormat24, 0);
    StartFrame(1);
    for (const Case& c : cases) {
        auto* cs = static_cast<RenderSurfaceMetal*>(color.object);
        auto* ds = static_cast<RenderSurfaceMetal*>(depth.object);
        cs->loadRequest = c.colorRequest;
        ds->loadRequest = c.depthRequest;
        device->SetRenderTargets(1, &color, depth, 0, CubemapFace(0));
        device->Clear(c.flags, kBlue, 1.0f, 0);
        const metal::RenderPassDescriptor& pass = Context().renderEncoder->descriptor();
        EXPECT_EQ(pass.colorAttachments[0].loadAction, c.colorLoad) << c.flags;
        EXPECT_EQ(pass.depthAttachment.loadAction, c.depthLoad) << c.flags;
        // The stencil of a 24-bit depth surface follows its own flag.
        EXPECT_EQ(pass.stencilAttachment.loadAction, c.depthRequest == 2 ? metal::kLoadActionDontCare : metal::kLoadActionLoad);
        EXPECT_EQ(cs->loadRequest, 0);
        if (c.colorLoad == metal::kLoadActionDontCare) {
            EXPECT_EQ(cs->texture->bytes()[0], metal::kPoisonByte) << "a missing load must show";
        }
        MetalEndRenderPass();
    }
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(MetalDeviceTest, AClearInsideAnOpenPassDrawsOneClearQuad) {
    StartFrame(1);
    device->BeforeDrawCall();
    ASSERT_EQ(Context().passState, 1);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    ASSERT_EQ(Context().renderEncoder->draws().size(), 1u);
    EXPECT_EQ(Context().renderEncoder->draws()[0].label, "ClearQuad");
    EXPECT_TRUE(Context().renderEncoder->draws()[0].errors.empty());
    EXPECT_EQ(Context().renderEncoder->descriptor().colorAttachments[0].loadAction, metal::kLoadActionDontCare)
        << "the back buffer is never loaded at a frame's first pass";
}

TEST_F(MetalDeviceTest, OnlyADifferentTargetSetEndsThePass) {
    RenderSurfaceHandle a = device->CreateRenderColorSurface(TextureID(1), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle b = device->CreateRenderColorSurface(TextureID(2), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    StartFrame(1);
    device->SetRenderTargets(1, &a, RenderSurfaceHandle(), 0, CubemapFace(0));
    device->BeforeDrawCall();
    auto pass = Context().renderEncoder;
    device->SetRenderTargets(1, &a, RenderSurfaceHandle(), 0, CubemapFace(0));
    EXPECT_EQ(Context().renderEncoder, pass);
    EXPECT_TRUE(pass->isEncoding());

    struct Change {
        RenderSurfaceHandle* color;
        int mip, face;
    };
    for (const Change& change : {Change{&b, 0, 0}, Change{&a, 1, 0}, Change{&a, 0, 3}}) {
        device->SetRenderTargets(1, &a, RenderSurfaceHandle(), 0, CubemapFace(0));
        device->BeforeDrawCall();
        pass = Context().renderEncoder;
        device->SetRenderTargets(1, change.color, RenderSurfaceHandle(), change.mip, CubemapFace(change.face));
        EXPECT_FALSE(pass->isEncoding());
        EXPECT_EQ(Context().passState, 0);
    }
    // Faces outside 0-5 are clamped.
    device->SetRenderTargets(1, &a, RenderSurfaceHandle(), 0, CubemapFace(9));
    EXPECT_EQ(Context().targets.slice, 5);
    device->SetRenderTargets(1, &a, RenderSurfaceHandle(), 0, CubemapFace(-2));
    EXPECT_EQ(Context().targets.slice, 0);
    device->DestroyRenderSurface(a);
    device->DestroyRenderSurface(b);
}

TEST_F(MetalDeviceTest, OnlyColourTargetZeroWithBothFlagsGeneratesMips) {
    struct Case {
        uint32_t flags;
        int index;
        int generations;
    };
    const Case cases[] = {{0x82, 0, 1}, {0x02, 0, 0}, {0x80, 0, 0}, {0x82, 1, 0}};
    StartFrame(1);
    for (const Case& c : cases) {
        RenderSurfaceHandle plain = device->CreateRenderColorSurface(TextureID(3), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
        RenderSurfaceHandle mipped =
            device->CreateRenderColorSurface(TextureID(4), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, c.flags);
        RenderSurfaceHandle colors[2] = {c.index == 0 ? mipped : plain, c.index == 0 ? plain : mipped};
        const int before = Context().mipGenerations;
        device->SetRenderTargets(2, colors, RenderSurfaceHandle(), 0, CubemapFace(0));
        device->BeforeDrawCall();
        MetalEndRenderPass();
        EXPECT_EQ(Context().mipGenerations - before, c.generations) << c.flags << " " << c.index;
        device->DestroyRenderSurface(plain);
        device->DestroyRenderSurface(mipped);
    }
}

TEST_F(MetalDeviceTest, ScissorIsAlwaysOnAndDisablingCoversTheLevelDrawnInto) {
    RenderSurfaceHandle color =
        device->CreateRenderColorSurface(TextureID(5), 64, 32, 1, 0, kTexDim2D, kRTFormatARGB32, 0x02);
    StartFrame(1);
    device->SetRenderTargets(1, &color, RenderSurfaceHandle(), 1, CubemapFace(0));
    device->SetScissorRect(RectInt{1, 2, 3, 4});
    EXPECT_FALSE(device->IsScissorEnabled());
    EXPECT_EQ(device->GetScissorRect(), (RectInt{1, 2, 3, 4}));
    device->BeforeDrawCall();
    device->DisableScissor();
    const metal::ScissorRect s = Context().renderEncoder->scissorRect();
    EXPECT_EQ(s.width, 32);
    EXPECT_EQ(s.height, 16);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    EXPECT_TRUE(Context().renderEncoder->draws().back().errors.empty()) << Context().renderEncoder->draws().back().errors[0];
    device->DestroyRenderSurface(color);
}

TEST_F(MetalDeviceTest, SurfacesKeepAtMostFourSamplesAndNoStorageMeansNoTextures) {
    RenderSurfaceHandle msaa = device->CreateRenderColorSurface(TextureID(1), 8, 8, 8, 0, kTexDim2D, kRTFormatARGB32, 0);
    auto* s = static_cast<RenderSurfaceMetal*>(msaa.object);
    EXPECT_EQ(s->samples, 4);
    ASSERT_TRUE(s->texture && s->secondTexture);
    EXPECT_EQ(s->texture->sampleCount(), 4);
    EXPECT_EQ(s->secondTexture->sampleCount(), 1);

    RenderSurfaceHandle none = device->CreateRenderColorSurface(TextureID(2), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0x40);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(none.object)->texture, nullptr);
    StartFrame(1);
    RenderSurfaceHandle colors[2] = {none, msaa};
    device->SetRenderTargets(2, colors, RenderSurfaceHandle(), 0, CubemapFace(0));
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    const metal::RenderPassDescriptor& pass = Context().renderEncoder->descriptor();
    EXPECT_EQ(pass.colorAttachments[0].texture, nullptr) << "a surface without storage is left out of the pass";
    EXPECT_EQ(pass.colorAttachments[1].storeAction, metal::kStoreActionMultisampleResolve);
    MetalEndRenderPass();
    const std::array<int, 4> blue = {51, 102, 204, 255};
    EXPECT_EQ(Texel(*s->secondTexture, 4, 4), blue) << "the resolve averages the samples";
    device->DestroyRenderSurface(msaa);
    device->DestroyRenderSurface(none);
}

TEST_F(MetalDeviceTest, ReadbackTakesTheBottomRowsAndWritesThemBottomRowFirst) {
    StartFrame(1);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    MetalEndRenderPass();
    // Mark the texture's bottom row (the last row of a top-down texture).
    for (int x = 0; x < 32; ++x) shell.drawable->bytes()[size_t(15) * shell.drawable->bytesPerRow() + size_t(x) * 4 + 2] = 7;
    std::vector<uint8_t> pixels(16 * 16 * 4, 0);
    ImageReference image(16, 16, 16 * 4, kTexFormatRGBA32, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 16, 16, 0, 0));
    EXPECT_EQ(pixels[0], 7) << "the first row written is the bottom one";
    EXPECT_EQ(pixels[16 * 4], 51);
    EXPECT_EQ(pixels[16 * 4 + 2], 204);
    // A rectangle outside the target is refused.
    EXPECT_FALSE(device->ReadbackImage(image, 20, 0, 16, 16, 0, 0));
}

TEST_F(MetalDeviceTest, ADrawableIsAcquiredOncePerFrame) {
    StartFrame(1);
    device->BeginFrame();
    EXPECT_EQ(shell.drawableRequests, 1);
    device->PresentFrame();
    EXPECT_EQ(shell.presents, 1);
    StartFrame(2);
    EXPECT_EQ(shell.drawableRequests, 2);
}

TEST_F(MetalDeviceTest, TheCompletedFrameComesFromTheCompletionThread) {
    StartFrame(1);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    device->PresentFrame();
    metal::CommandBufferPtr buffer = MetalTakeCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(MetalTakeCommandBuffer(), nullptr) << "the buffer is handed over once";
    buffer->addCompletedHandler([](metal::CommandBuffer&) { MetalFrameCompleted(1); });
    buffer->commit();
    buffer->waitUntilCompleted();
    EXPECT_EQ(GetMetalCompletedFrame(), 1);
    MetalFrameCompleted(0);
    EXPECT_EQ(GetMetalCompletedFrame(), 1) << "a late report never moves the frame back";
}

}  // namespace

namespace {

TEST_F(MetalDeviceTest, LongImmediateRunsAreDrawnInWholePrimitives) {
    struct Case {
        GfxPrimitiveType type;
        int vertices;
        std::vector<uint32_t> batches;  // vertex (or, for quads, index) counts of the draws
    };
    const Case cases[] = {
        {kPrimitiveTriangles, 3000, {2046, 954}},
        // A strip repeats its last two vertices in the next batch.
        {kPrimitiveTriangleStrip, 3000, {2044, 958}},
        // Quads draw as two indexed triangles each: 2044 and 956 vertices.
        {kPrimitiveQuads, 3000, {3066, 1434}},
    };
    for (const Case& c : cases) {
        StartFrame(1);
        device->GetFrameStatsCurrent().ResetDrawStats();
        device->ImmediateBegin(c.type);
        for (int i = 0; i < c.vertices; ++i) device->ImmediateVertex(float(i), 0.f, 0.f);
        device->ImmediateEnd();
        std::vector<uint32_t> batches;
        for (const metal::DrawRecord& d : Context().renderEncoder->draws())
            batches.push_back(d.indexCount ? d.indexCount : d.vertexCount);
        EXPECT_EQ(batches, c.batches) << c.type;
        if (c.type == kPrimitiveTriangleStrip) {
            EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().triangles, c.vertices - 2) << "no joining triangle lost";
        }
        device->PresentFrame();
    }
    DeviceLogCapture log;
    device->ImmediateTexCoord(4, 0.f, 0.f, 0.f);
    EXPECT_TRUE(log.Contains("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"));
}

}  // namespace

namespace {

TEST_F(MetalDeviceTest, AGrabWritesTheDestinationsOwnFormatOrNothing) {
    StartFrame(1);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    RenderSurfaceHandle same = device->CreateRenderColorSurface(TextureID(1), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle rgba = device->CreateRenderColorSurface(TextureID(2), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = device->CreateRenderColorSurface(TextureID(3), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    static_cast<RenderSurfaceMetal*>(rgba.object)->texture =
        shell.device->newTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatRGBA8Unorm, 8, 8, false));
    auto depthTexture = shell.device->newTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, 8, 8, false));
    static_cast<RenderSurfaceMetal*>(depth.object)->texture = depthTexture;

    device->GrabIntoRenderTexture(same, 0, 0, 8, 8);
    EXPECT_EQ(Texel(*static_cast<RenderSurfaceMetal*>(same.object)->texture, 3, 3), (std::array<int, 4>{51, 102, 204, 255}));
    device->GrabIntoRenderTexture(rgba, 0, 0, 8, 8);
    const uint8_t* p = static_cast<RenderSurfaceMetal*>(rgba.object)->texture->bytes().data();
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{51, 102, 204, 255})) << "stored as RGBA";
    DeviceLogCapture log;
    const std::vector<uint8_t> before = depthTexture->bytes();
    device->GrabIntoRenderTexture(depth, 0, 0, 8, 8);
    EXPECT_TRUE(log.Contains("another pixel format"));
    EXPECT_EQ(depthTexture->bytes(), before);
    for (RenderSurfaceHandle* h : {&same, &rgba, &depth}) device->DestroyRenderSurface(*h);
}

}  // namespace

#include <gtest/gtest.h>

#include <thread>

#include "GLESTestSupport.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/HeadlessView.h"

TEST(HeadlessView, ItsFramebufferIsCompleteAndItsContextMovesBetweenThreads) {
    ORVAN_REQUIRE_EGL();
    gl::HeadlessView view;
    ASSERT_TRUE(view.Create(2, 32, 16, true));
    EXPECT_EQ(32, view.width());
    EXPECT_EQ(16, view.height());
    EXPECT_EQ(2, view.context()->apiVersion());
    ASSERT_NE(0u, view.framebuffer());
    EXPECT_NE(0u, view.colorRenderbuffer());
    EXPECT_NE(0u, view.depthRenderbuffer());
    EXPECT_EQ(view.context(), gl::GetCurrentContext());

    view.ReleaseCurrent();
    EXPECT_EQ(nullptr, gl::GetCurrentContext());
    bool clearedElsewhere = false;
    std::thread worker([&] {
        if (!view.MakeCurrent()) return;
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, view.framebuffer());
        clearedElsewhere = gl::GL().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl::GL().ClearColor(0.f, 0.f, 1.f, 1.f);
        gl::GL().Clear(GL_COLOR_BUFFER_BIT);
        gl::GL().Finish();
        view.ReleaseCurrent();
    });
    worker.join();
    EXPECT_TRUE(clearedElsewhere);

    ASSERT_TRUE(view.MakeCurrent());
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(view.ReadPixels(pixels));
    ASSERT_EQ(size_t(32 * 16 * 4), pixels.size());
    EXPECT_EQ(0, pixels[0]);
    EXPECT_EQ(255, pixels[2]);

    int presented = 0;
    gl::SetPresentHandler([&](gl::Context&, unsigned renderbuffer, int width, int height) {
        ++presented;
        EXPECT_EQ(view.colorRenderbuffer(), renderbuffer);
        EXPECT_EQ(32, width);
        EXPECT_EQ(16, height);
    });
    EXPECT_TRUE(view.Present());
    gl::SetPresentHandler({});
    EXPECT_EQ(1, presented);

    ASSERT_TRUE(view.Resize(8, 8));
    EXPECT_EQ(8, view.width());
    view.Destroy();
    EXPECT_FALSE(view.IsCreated());
    EXPECT_EQ(nullptr, gl::GetCurrentContext());
}

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/GL/HeadlessFramebuffer.h"

namespace {

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl::Initialize()) GTEST_SKIP() << "no headless EGL display: " << gl::UnavailableReason();
    }
    void TearDown() override {
        gl::SetCurrentContext(nullptr);
        gl::SetPresentHandler(nullptr);
        gl::SetPbufferFallbackForTesting(false);
    }
};

// Clears the whole framebuffer to `all`, then its bottom row (GL's row 0)
// to `bottom`.
void PaintTwoColours(const gl::HeadlessFramebuffer& fb, const float* all, const float* bottom) {
    fb.bind();
    glViewport(0, 0, fb.width(), fb.height());
    glClearColor(all[0], all[1], all[2], all[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, fb.width(), 1);
    glClearColor(bottom[0], bottom[1], bottom[2], bottom[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void ExpectTopDown(const std::vector<uint8_t>& rgba, int width, int height) {
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width * height * 4));
    // Top row red, last row (GL's bottom) blue.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 0);
    EXPECT_EQ(rgba[3], 255);
    size_t last = static_cast<size_t>((height - 1) * width * 4);
    EXPECT_EQ(rgba[last + 0], 0);
    EXPECT_EQ(rgba[last + 2], 255);
    EXPECT_EQ(rgba[last + 3], 255);
}

const float kRed[] = {1, 0, 0, 1};
const float kBlue[] = {0, 0, 1, 1};

}  // namespace

TEST_F(GLTest, ContextsKeepTheRequestedVersion) {
    for (int version : {2, 3}) {
        gl::Context* c = gl::CreateContext(version);
        ASSERT_NE(c, nullptr) << version;
        EXPECT_EQ(c->apiVersion(), version);
        EXPECT_EQ(c->shareContext(), nullptr);
        // The driver may hand out a newer context than asked for.
        EXPECT_EQ(c->versionString().rfind("OpenGL ES ", 0), 0u) << c->versionString();
        EXPECT_EQ(gl::GetCurrentContext(), nullptr);  // versionString restores
        gl::DestroyContext(c);
    }
    EXPECT_EQ(gl::CreateContext(1), nullptr);
    EXPECT_EQ(gl::CreateContext(4), nullptr);
}

TEST_F(GLTest, CurrentContextIsPerThread) {
    gl::Context* a = gl::CreateContext(2);
    gl::Context* b = gl::CreateContext(3);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(gl::SetCurrentContext(a));
    EXPECT_TRUE(gl::SetCurrentContext(a));  // already current
    EXPECT_EQ(gl::GetCurrentContext(), a);
    gl::Context* seenThere = a;
    bool madeCurrentThere = false;
    std::thread other([&] {
        seenThere = gl::GetCurrentContext();
        madeCurrentThere = gl::SetCurrentContext(b) && gl::GetCurrentContext() == b;
        gl::SetCurrentContext(nullptr);
    });
    other.join();
    EXPECT_EQ(seenThere, nullptr);
    EXPECT_TRUE(madeCurrentThere);
    EXPECT_EQ(gl::GetCurrentContext(), a);
    EXPECT_FALSE(gl::HasExtension("GL_NOT_AN_EXTENSION"));
    EXPECT_FALSE(gl::HasExtension(""));
    gl::DestroyContext(a);  // current: released first
    EXPECT_EQ(gl::GetCurrentContext(), nullptr);
    EXPECT_FALSE(gl::HasExtension("GL_OES_rgb8_rgba8"));  // nothing current
    gl::DestroyContext(b);
}

TEST_F(GLTest, SharedContextsSeeEachOthersObjects) {
    gl::Context* main = gl::CreateContext(3);
    gl::Context* shared = gl::CreateContext(3, main);
    ASSERT_TRUE(main && shared);
    EXPECT_EQ(shared->shareContext(), main);
    gl::SetCurrentContext(main);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    gl::SetCurrentContext(shared);
    EXPECT_EQ(glIsTexture(tex), GL_TRUE);
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(shared);
    gl::DestroyContext(main);
}

TEST_F(GLTest, FramebufferClearReadsBackTopDown) {
    for (int version : {2, 3}) {
        gl::Context* c = gl::CreateContext(version);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(gl::SetCurrentContext(c));
        gl::HeadlessFramebuffer fb;
        ASSERT_TRUE(fb.create(5, 3, true));
        PaintTwoColours(fb, kRed, kBlue);
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(fb.readPixels(rgba));
        ExpectTopDown(rgba, 5, 3);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        fb.destroy();
        EXPECT_FALSE(fb.readPixels(rgba));
        gl::SetCurrentContext(nullptr);
        gl::DestroyContext(c);
    }
}

// A picture written in comes back as it went, top down or bottom up; an odd
// width checks the pack alignment. A read-back buffer of the frame's size
// is reused as it is, not reallocated.
TEST_F(GLTest, PixelsWrittenInReadBackInEitherRowOrder) {
    gl::Context* c = gl::CreateContext(3);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(gl::SetCurrentContext(c));
    constexpr int kWidth = 7, kHeight = 5;
    gl::HeadlessFramebuffer fb;
    ASSERT_TRUE(fb.create(kWidth, kHeight));
    std::vector<uint8_t> picture(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i % 4 == 3 ? 255 : i * 7 % 251);
    ASSERT_TRUE(gl::WriteFramebufferPixels(fb.framebuffer(), kWidth, kHeight, picture));

    std::vector<uint8_t> topDown;
    ASSERT_TRUE(gl::ReadRenderbufferPixels(fb.colorRenderbuffer(), kWidth, kHeight, topDown));
    EXPECT_EQ(topDown, picture);

    std::vector<uint8_t> bottomUp;
    ASSERT_TRUE(gl::ReadRenderbufferPixelsBottomUp(fb.colorRenderbuffer(), kWidth, kHeight, bottomUp));
    const uint8_t* kept = bottomUp.data();
    ASSERT_TRUE(gl::ReadFramebufferPixelsBottomUp(fb.framebuffer(), 0, 0, kWidth, kHeight, bottomUp));
    EXPECT_EQ(bottomUp.data(), kept);
    const size_t row = size_t(kWidth) * 4;
    ASSERT_EQ(bottomUp.size(), picture.size());
    for (int y = 0; y < kHeight; ++y)
        EXPECT_TRUE(std::equal(bottomUp.begin() + std::ptrdiff_t(size_t(y) * row),
                               bottomUp.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                               picture.begin() + std::ptrdiff_t(size_t(kHeight - 1 - y) * row)))
            << "row " << y;

    // A picture of the wrong size is refused.
    picture.pop_back();
    EXPECT_FALSE(gl::WriteFramebufferPixels(fb.framebuffer(), kWidth, kHeight, picture));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    fb.destroy();
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(c);
}

TEST_F(GLTest, PresentHandsTheDrawableToTheHandler) {
    gl::Context* c = gl::CreateContext(2);
    ASSERT_TRUE(c && gl::SetCurrentContext(c));
    gl::HeadlessFramebuffer fb;
    ASSERT_TRUE(fb.create(4, 2));
    PaintTwoColours(fb, kRed, kBlue);
    std::vector<uint8_t> captured;
    int presents = 0;
    gl::SetPresentHandler([&](gl::Context& ctx, unsigned rb, int w, int h) {
        ++presents;
        EXPECT_EQ(&ctx, c);
        EXPECT_EQ(rb, fb.colorRenderbuffer());
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 2);
        EXPECT_TRUE(gl::ReadRenderbufferPixels(rb, w, h, captured));
    });
    GLint boundBefore = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundBefore);
    ASSERT_TRUE(fb.present());
    GLint boundAfter = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundAfter);
    EXPECT_EQ(boundBefore, boundAfter);
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(c->presentCount(), 1u);
    ExpectTopDown(captured, 4, 2);

    // A renderbuffer without drawable storage cannot be presented; releasing
    // the storage ends the drawable.
    GLuint plain = 0;
    glGenRenderbuffers(1, &plain);
    glBindRenderbuffer(GL_RENDERBUFFER, plain);
    EXPECT_FALSE(c->presentRenderbuffer());
    glBindRenderbuffer(GL_RENDERBUFFER, fb.colorRenderbuffer());
    EXPECT_TRUE(c->renderbufferStorageFromDrawable(0, 0));
    EXPECT_FALSE(c->presentRenderbuffer());
    EXPECT_EQ(presents, 1);
    glDeleteRenderbuffers(1, &plain);
    fb.destroy();
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(c);
}

// A table that counts the frame's GL calls (the benchmarks time the main
// thread inside them) sees the present's flush: it hands the frame to the
// driver, and that cost is the driver's, not the caller's.
int s_Flushes = 0;
void GL_APIENTRY CountingFlush() {
    ++s_Flushes;
    gl::GetRealDispatch().Flush();
}

TEST_F(GLTest, PresentGoesThroughTheDispatchTable) {
    gl::Context* c = gl::CreateContext(2);
    ASSERT_TRUE(c && gl::SetCurrentContext(c));
    gl::HeadlessFramebuffer fb;
    ASSERT_TRUE(fb.create(4, 2));
    PaintTwoColours(fb, kRed, kBlue);
    gl::Dispatch counting = gl::GetRealDispatch();
    counting.Flush = &CountingFlush;
    s_Flushes = 0;
    gl::SetDispatch(&counting);
    const bool presented = fb.present();
    gl::SetDispatch(nullptr);
    EXPECT_TRUE(presented);
    EXPECT_EQ(s_Flushes, 1);
    fb.destroy();
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(c);
}

TEST_F(GLTest, PbufferFallbackRendersToo) {
    gl::Context* configless = gl::CreateContext(2);
    gl::SetPbufferFallbackForTesting(true);
    gl::Context* c = gl::CreateContext(2);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->usesPbuffer());
    EXPECT_EQ(c->apiVersion(), 2);
    // Contexts of the two paths cannot share.
    EXPECT_EQ(gl::CreateContext(2, configless), nullptr);
    gl::Context* shared = gl::CreateContext(3, c);
    EXPECT_NE(shared, nullptr);
    ASSERT_TRUE(gl::SetCurrentContext(c));
    gl::HeadlessFramebuffer fb;
    ASSERT_TRUE(fb.create(3, 3));
    PaintTwoColours(fb, kRed, kBlue);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(fb.readPixels(rgba));
    ExpectTopDown(rgba, 3, 3);
    fb.destroy();
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(shared);
    gl::DestroyContext(c);
    gl::DestroyContext(configless);
}

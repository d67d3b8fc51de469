#include <gtest/gtest.h>

#include "GLESTestSupport.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/RecordingGL.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

using glestest::RecordingDeviceTest;

TEST(GLDispatch, ExtensionFunctionsResolveOnlyWhenTheirExtensionIsPresent) {
    gl::RecordingGL rec;
    rec.Install();
    EXPECT_EQ(&gl::GL(), &rec.table());
    EXPECT_NE(nullptr, gl::LookupFunction("glClear"));
    EXPECT_EQ(nullptr, gl::LookupFunction("glDiscardFramebufferEXT"));
    EXPECT_EQ(nullptr, gl::LookupFunction("glNoSuchFunctionEXT"));
    // Any one of several providing extensions will do.
    rec.extensions = "GL_OES_foo GL_EXT_disjoint_timer_query";
    EXPECT_NE(nullptr, gl::LookupFunction("glGenQueriesEXT"));
    // A longer name that starts with the extension's is a different one.
    rec.extensions = "GL_EXT_discard_framebuffer_extra";
    EXPECT_EQ(nullptr, gl::LookupFunction("glDiscardFramebufferEXT"));
    rec.extensions = "GL_EXT_discard_framebuffer";
    EXPECT_NE(nullptr, gl::LookupFunction("glDiscardFramebufferEXT"));
    // ES 3 core names exist only on an ES 3 library.
    EXPECT_EQ(nullptr, gl::LookupFunction("glMapBufferRange"));
    rec.es3Core = true;
    EXPECT_NE(nullptr, gl::LookupFunction("glMapBufferRange"));
    rec.Uninstall();
    EXPECT_EQ(&gl::GL(), &gl::GetRealDispatch());
}

TEST(GLDispatch, RecordsEveryCallWithItsArgumentsAndCountsThem) {
    gl::RecordingGL rec;
    rec.Install();
    gl::GL().Viewport(0, 0, 64, 32);
    gl::GL().Viewport(1, 2, 3, 4);
    gl::GL().ClearColor(1.f, 0.f, 0.5f, 1.f);
    GLuint names[2] = {};
    gl::GL().GenTextures(2, names);
    EXPECT_EQ(2, rec.Count("Viewport"));
    EXPECT_EQ("Viewport(1, 2, 3, 4)", rec.Last("Viewport")->text);
    EXPECT_EQ("ClearColor(1, 0, 0.5, 1)", rec.Last("ClearColor")->text);
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(0u, names[0]);
    // Extension functions reached through a lookup are recorded too.
    rec.extensions = "GL_EXT_discard_framebuffer";
    auto discard = reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(gl::LookupFunction("glDiscardFramebufferEXT"));
    ASSERT_NE(nullptr, discard);
    const GLenum attachments[1] = {GL_COLOR_ATTACHMENT0};
    discard(GL_FRAMEBUFFER, 1, attachments);
    EXPECT_EQ(1, rec.Count("DiscardFramebufferEXT"));
    rec.ClearLog();
    EXPECT_EQ(0, rec.Count("Viewport"));
    EXPECT_TRUE(rec.calls().empty());
}

TEST(GLDispatch, RealTableTakesCoreFunctionsFromTheLibrary) {
    ORVAN_REQUIRE_EGL();
    gl::Dispatch& real = gl::GetRealDispatch();
    EXPECT_NE(nullptr, real.Clear);
    EXPECT_NE(nullptr, real.UniformMatrix4fv);
    EXPECT_NE(nullptr, real.resolveCore("glDrawElements"));
    // The vendor-neutral library exports no extension names.
    EXPECT_EQ(nullptr, real.resolveCore("glDiscardFramebufferEXT"));
}

// The ES 2 record takes an extension function only with its extension.
TEST_F(RecordingDeviceTest, DiscardFramebufferNeedsItsExtension) {
    EXPECT_NE(nullptr, GetGLES20EntryPoints().DiscardFramebuffer);
    EXPECT_TRUE(GetGraphicsCaps().hasDiscardFramebuffer);
    Start("GL_OES_mapbuffer");
    EXPECT_EQ(nullptr, GetGLES20EntryPoints().DiscardFramebuffer);
    EXPECT_FALSE(GetGraphicsCaps().hasDiscardFramebuffer);
    EXPECT_TRUE(GetGraphicsCaps().hasMapBuffer);
}

TEST(GLDispatch, QueryGLExtensionMatchesWholeNamesAndFollowsTheTable) {
    gl::RecordingGL a;
    a.extensions = "GL_OES_depth24 GL_EXT_texture_rg";
    a.Install();
    EXPECT_TRUE(QueryGLExtension("GL_OES_depth24"));
    EXPECT_TRUE(QueryGLExtension("GL_EXT_texture_rg"));
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth"));
    EXPECT_FALSE(QueryGLExtension(""));
    gl::RecordingGL b;
    b.extensions = "GL_OES_depth";
    b.Install();
    EXPECT_TRUE(QueryGLExtension("GL_OES_depth"));
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth24"));
}

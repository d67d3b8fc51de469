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

// With payloads kept, each call carries what a replay on another context
// needs: the bytes its inputs point at (sized by the call), a bound
// buffer's offset as an offset, client vertex data again before a draw,
// strings, mapped writes at the unmap, and the names it was given.
TEST(GLDispatch, KeptPayloadsHoldWhatAReplayOfEachCallReads) {
    gl::RecordingGL rec;
    rec.keepPayloads = true;
    rec.Install();
    using Kind = gl::RecordingGL::ArgumentKind;
    gl::Dispatch& d = gl::GL();
    GLuint buffers[2] = {};
    d.GenBuffers(2, buffers);
    EXPECT_EQ((std::vector<uint32_t>{buffers[0], buffers[1]}), rec.Last("GenBuffers")->answers);
    const uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    d.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    d.BufferData(GL_ARRAY_BUFFER, 12, bytes, GL_STATIC_DRAW);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 12), rec.Last("BufferData")->payload);
    d.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<const void*>(16));
    EXPECT_EQ(Kind::Offset, rec.Last("VertexAttribPointer")->kinds[5]);
    EXPECT_EQ(16u, rec.Last("VertexAttribPointer")->bits[5]);
    // Client vertices (no buffer bound), their attribute enabled: kept again
    // before the draw with the vertices its indices reach (0 to 2, 8 bytes
    // apart).
    d.BindBuffer(GL_ARRAY_BUFFER, 0);
    const float vertices[6] = {0, 1, 2, 3, 4, 5};
    d.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    EXPECT_EQ(Kind::ClientData, rec.Last("VertexAttribPointer")->kinds[5]);
    d.EnableVertexAttribArray(1);
    const uint16_t indices[3] = {2, 0, 1};
    d.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, indices);
    const std::vector<gl::RecordingGL::Call>& calls = rec.calls();
    ASSERT_GE(calls.size(), 2u);
    const gl::RecordingGL::Call& again = calls[calls.size() - 2];
    EXPECT_EQ("VertexAttribPointer", again.name);
    EXPECT_EQ(Kind::Payload, again.kinds[5]);
    EXPECT_EQ(sizeof vertices, again.payload.size());
    EXPECT_EQ(6u, calls.back().payload.size()) << "the indices themselves";
    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    d.Uniform4fv(3, 2, values);
    EXPECT_EQ(sizeof values, rec.Last("Uniform4fv")->payload.size());
    const char* sources[2] = {"void main() {}", "// two"};
    d.ShaderSource(1, 2, sources, nullptr);
    EXPECT_EQ(Kind::Strings, rec.Last("ShaderSource")->kinds[2]);
    const std::string kept(rec.Last("ShaderSource")->payload.begin(), rec.Last("ShaderSource")->payload.end());
    EXPECT_EQ(std::string("void main() {}\0// two\0", 22), kept);
    // What was written into a mapped range goes with the unmap.
    auto* mapped = static_cast<uint8_t*>(d.MapBufferRange(GL_ARRAY_BUFFER, 0, 4, GL_MAP_WRITE_BIT));
    ASSERT_NE(nullptr, mapped);
    for (uint8_t i = 0; i < 4; ++i) mapped[i] = uint8_t(40 + i);
    d.UnmapBuffer(GL_ARRAY_BUFFER);
    EXPECT_EQ((std::vector<uint8_t>{40, 41, 42, 43}), rec.Last("UnmapBuffer")->payload);
    EXPECT_EQ(0, rec.unsizedInputs);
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

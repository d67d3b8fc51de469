// The scaling of a display's render texture onto its drawable: the screen
// manager's blit texture stands for the render texture and the engine's copy
// blit draws it over the whole back buffer. Before the engine's shaders are
// loaded (the surface tests, a present before the first level) a textured
// quad of the shell's own does the same; its program is made once per share
// group and kept.
#include <cstdio>

#include "Classes/Orvan/GlesSurface.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

constexpr const char* kUnit = "Classes/Orvan/GlesHelper";

const char* const kVertexShader =
    "attribute vec2 a_position;\n"
    "varying mediump vec2 v_uv;\n"
    "void main() {\n"
    "    v_uv = a_position * 0.5 + 0.5;\n"
    "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
    "}\n";
const char* const kFragmentShader =
    "varying mediump vec2 v_uv;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(u_texture, v_uv);\n"
    "}\n";

struct BlitProgram {
    gl::Context* root = nullptr;  // the share group it belongs to
    GLuint program = 0;
    GLint texture = -1;
};
BlitProgram s_Blit;

gl::Context* ShareRoot(gl::Context* context) {
    while (context && context->shareContext()) context = context->shareContext();
    return context;
}

GLuint Compile(GLenum kind, const char* source) {
    auto& g = gl::GL();
    GLuint shader = g.CreateShader(kind);
    g.ShaderSource(shader, 1, &source, nullptr);
    g.CompileShader(shader);
    GLint ok = 0;
    g.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        g.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::printf("blit shader: %s\n", log);
    }
    return shader;
}

bool EnsureProgram() {
    gl::Context* root = ShareRoot(gl::GetCurrentContext());
    if (s_Blit.program && s_Blit.root == root) return true;
    auto& g = gl::GL();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = g.CreateProgram();
    g.AttachShader(program, vs);
    g.AttachShader(program, fs);
    g.BindAttribLocation(program, 0, "a_position");
    g.LinkProgram(program);
    g.DeleteShader(vs);
    g.DeleteShader(fs);
    GLint linked = 0;
    g.GetProgramiv(program, GL_LINK_STATUS, &linked);
    CheckGLError(kUnit, __LINE__);
    if (!linked) {
        g.DeleteProgram(program);
        return false;
    }
    s_Blit.root = root;
    s_Blit.program = program;
    s_Blit.texture = g.GetUniformLocation(program, "u_texture");
    return true;
}

void SetSampling(uint32_t texture) {
    auto& g = gl::GL();
    g.BindTexture(GL_TEXTURE_2D, texture);
    // Bilinear, clamped, no mipmaps: the device may have filed the texture
    // with other sampling.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.BindTexture(GL_TEXTURE_2D, 0);
}

// Through the engine: false when its copy blit cannot draw yet. The blit's
// material work belongs to the main thread, so a threaded device keeps the
// shell's quad.
bool BlitThroughEngine(uint32_t texture, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen || !IsGfxDevicePresent() || GetGfxThreadingMode() != 0) return false;
    GfxDevice& device = GetGfxDevice();
    LowerResBlitTexture& blit = screen->GetLowerResBlitTexture();
    const TextureID id = blit.GetUnderlyingTextureID();
    if (!id.IsValid()) return false;

    RenderManager* manager = FindRenderManager();
    const Rectf savedWindow = manager ? manager->GetWindowRect() : Rectf();
    if (manager) manager->SetWindowRect(Rectf(0.f, 0.f, float(targetWidth), float(targetHeight)));
    blit.SetSource(sourceWidth, sourceHeight);
    device.RegisterNativeTexture(id, intptr_t(texture));
    SetSampling(texture);

    // The clear went past the device: its cached state no longer holds.
    device.InvalidateState();
    GfxDepthState depth;
    depth.depthWrite = 0;
    depth.depthFunc = kFuncDisabled;
    device.SetDepthState(device.CreateDepthState(depth));
    const bool drawn = ImageFilters::BlitCopy(&blit, nullptr);
    if (manager) manager->SetWindowRect(savedWindow);
    return drawn;
}

}  // namespace

void BlitToBackBufferGLES(uint32_t texture, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    auto& g = gl::GL();
    g.Viewport(0, 0, targetWidth, targetHeight);
    g.Disable(GL_SCISSOR_TEST);
    g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    g.ClearColor(0.f, 0.f, 0.f, 0.f);
    g.Clear(GL_COLOR_BUFFER_BIT);
    CheckGLError(kUnit, __LINE__);
    if (BlitThroughEngine(texture, sourceWidth, sourceHeight, targetWidth, targetHeight)) return;
    if (!EnsureProgram()) return;

    // Depth writes off and no depth test; nothing else of the frame's state
    // matters to the copy.
    g.DepthMask(GL_FALSE);
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_BLEND);
    g.Disable(GL_CULL_FACE);
    g.Disable(GL_STENCIL_TEST);
    g.UseProgram(s_Blit.program);
    g.ActiveTexture(GL_TEXTURE0);
    SetSampling(texture);
    g.BindTexture(GL_TEXTURE_2D, texture);
    g.Uniform1i(s_Blit.texture, 0);
    g.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (g.BindVertexArray && gl::GetCurrentContext() && gl::GetCurrentContext()->apiVersion() >= 3)
        g.BindVertexArray(0);
    static const float kQuad[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
    g.EnableVertexAttribArray(0);
    g.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    g.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    g.DisableVertexAttribArray(0);
    g.BindTexture(GL_TEXTURE_2D, 0);
    g.UseProgram(0);
    CheckGLError(kUnit, __LINE__);
    // The device's cached state no longer holds.
    if (IsGfxDevicePresent()) GetUnderlyingGfxDevice().InvalidateState();
}

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

// Renders into an 8 × 8 texture of each probed format with a 16-bit depth
// buffer; a complete framebuffer means the format can be a render target.
class RenderTextureProbe {
public:
    RenderTextureProbe() {
        GL().GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_SavedFramebuffer);
        GL().GetIntegerv(GL_RENDERBUFFER_BINDING, &m_SavedRenderbuffer);
        GL().GenFramebuffers(1, &m_Framebuffer);
        GL().GenRenderbuffers(1, &m_Depth);
        GL().GenTextures(1, &m_Texture);
        GL().BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        GL().BindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        GL().RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    }
    ~RenderTextureProbe() {
        GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        GL().BindFramebuffer(GL_FRAMEBUFFER, GLuint(m_SavedFramebuffer));
        GL().BindRenderbuffer(GL_RENDERBUFFER, GLuint(m_SavedRenderbuffer));
        GL().DeleteFramebuffers(1, &m_Framebuffer);
        GL().DeleteRenderbuffers(1, &m_Depth);
        GL().DeleteTextures(1, &m_Texture);
    }
    bool Probe(GLenum internalFormat, GLenum format, GLenum type) {
        GL().BindTexture(GL_TEXTURE_2D, m_Texture);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GL().TexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), 8, 8, 0, format, type, nullptr);
        GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
        GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        return GL().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

private:
    GLint m_SavedFramebuffer = 0;
    GLint m_SavedRenderbuffer = 0;
    GLuint m_Framebuffer = 0;
    GLuint m_Depth = 0;
    GLuint m_Texture = 0;
};

// Numeric "major.minor" comparison; missing parts count as 0.
int CompareVersions(const std::string& a, const std::string& b) {
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    for (int part = 0; part < 3; ++part) {
        char* ea = nullptr;
        char* eb = nullptr;
        const long va = std::strtol(pa, &ea, 10);
        const long vb = std::strtol(pb, &eb, 10);
        if (va != vb) return va < vb ? -1 : 1;
        pa = *ea == '.' ? ea + 1 : ea;
        pb = *eb == '.' ? eb + 1 : eb;
    }
    return 0;
}

}  // namespace

void FillCapabilitiesGLES20(GraphicsCaps& caps) {
    InitGLES20Capabilities(caps);
    FillCommonLimitsGLES(caps);

    caps.supportsMipBias = QueryGLExtension("GL_EXT_texture_lod_bias");
    caps.supportsMipMaxLevel = QueryGLExtension("GL_APPLE_texture_max_level");
    caps.supportsBlendMinMax = QueryGLExtension("GL_EXT_blend_minmax");

    const bool npot = QueryGLExtension("GL_OES_texture_npot") || QueryGLExtension("GL_ARB_texture_non_power_of_two");
    caps.npotTextures = caps.npotRenderTextures = npot ? 2 : 1;
    caps.supportsRenderTextures = true;
    caps.supportsCubemapRenderTextures = true;

    bool* tf = caps.supportsTextureFormat;
    const bool s3tc = QueryGLExtension("GL_EXT_texture_compression_s3tc");
    tf[14] = QueryGLExtension("GL_APPLE_texture_format_BGRA8888") ||
             QueryGLExtension("GL_EXT_texture_format_BGRA8888") || QueryGLExtension("GL_IMG_texture_format_BGRA8888");
    tf[2] = tf[5] = tf[8] = tf[9] = false;
    tf[10] = s3tc || QueryGLExtension("GL_EXT_texture_compression_dxt1");
    tf[11] = s3tc || QueryGLExtension("GL_CHROMIUM_texture_compression_dxt3") ||
             QueryGLExtension("GL_ANGLE_texture_compression_dxt3");
    tf[12] = s3tc || QueryGLExtension("GL_CHROMIUM_texture_compression_dxt5") ||
             QueryGLExtension("GL_ANGLE_texture_compression_dxt5");
    const bool pvrtc = QueryGLExtension("GL_IMG_texture_compression_pvrtc");
    tf[30] = tf[31] = tf[32] = tf[33] = pvrtc;
    tf[34] = QueryGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    tf[35] = tf[36] = QueryGLExtension("GL_AMD_compressed_ATC_texture") ||
                      QueryGLExtension("GL_ATI_texture_compression_atitc");

    // Depth and stencil first: the render-texture table reads them.
    caps.supportsStencil = caps.supportsRenderTextureStencil = caps.supportsTwoSidedStencil =
        QueryGLExtension("GL_OES_packed_depth_stencil");
    if (caps.isAdreno && !QueryGLExtension("GL_OES_depth_texture_cube_map")) caps.supportsRenderTextureStencil = false;
    caps.supportsDepthTextures = QueryGLExtension("GL_OES_depth_texture") || QueryGLExtension("GL_GOOGLE_depth_texture");
    caps.supportsStencilInDepthTextures = caps.supportsRenderTextureStencil && caps.supportsDepthTextures;
    caps.hasDepth24 = QueryGLExtension("GL_OES_depth24");
    caps.supportsShadowSamplers = QueryGLExtension("GL_EXT_shadow_samplers");
    caps.hasNonLinearDepth = QueryGLExtension("GL_NV_depth_nonlinear");

    bool* rf = caps.supportsRenderTextureFormat;
    rf[0] = true;
    const bool rg = QueryGLExtension("GL_EXT_texture_rg");
    rf[16] = rg;
    {
        RenderTextureProbe probe;
        rf[4] = probe.Probe(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        rf[5] = probe.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        rf[6] = probe.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
        rf[11] = rf[12] = rf[14] = false;
        if (QueryGLExtension("GL_OES_texture_float") && QueryGLExtension("GL_EXT_color_buffer_float")) {
            rf[11] = probe.Probe(GL_RGBA, GL_RGBA, GL_FLOAT);
            if (rg) {
                rf[14] = probe.Probe(GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
                rf[12] = probe.Probe(GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
            }
        }
        rf[2] = rf[13] = rf[15] = false;
        if (QueryGLExtension("GL_OES_texture_half_float") && QueryGLExtension("GL_EXT_color_buffer_half_float")) {
            const GLenum half = GLenum(caps.halfFloatType);
            rf[2] = probe.Probe(GL_RGBA, GL_RGBA, half);
            if (rg) {
                rf[15] = probe.Probe(GL_RED_EXT, GL_RED_EXT, half);
                rf[13] = probe.Probe(GL_RG_EXT, GL_RG_EXT, half);
            }
        }
    }
    rf[8] = rf[10] = false;
    rf[1] = caps.supportsDepthTextures;
    rf[3] = caps.supportsShadowSamplers;

    caps.supportsHalfFloatVertices = QueryGLExtension("GL_OES_vertex_half_float");
    caps.supportsSRGB = false;

    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    caps.hasMapBuffer = QueryGLExtension("GL_OES_mapbuffer") && ep.MapBuffer;
    caps.hasMapBufferRange = QueryGLExtension("GL_EXT_map_buffer_range") && ep.MapBufferRange && ep.FlushMappedBufferRange;
    caps.hasNVDrawBuffers = QueryGLExtension("GL_NV_draw_buffers") && QueryGLExtension("GL_NV_fbo_color_attachments") &&
                            ep.DrawBuffers;
    if (caps.hasNVDrawBuffers) caps.colorTargetLimit = std::clamp(int(GetIntegerGLES(GL_MAX_DRAW_BUFFERS_NV)), 1, 4);

    IGLESServices& services = GetGLESServices();
    const std::string system = services.GetSystemVersion();
    caps.buggyPartialColorMaskWithMSAA = services.GetDeviceGeneration() == 10 && !system.empty() &&
                                         CompareVersions(system, "4.3") >= 0 && CompareVersions(system, "5.0") < 0;

    caps.disableAlphaTestForTinyRef = caps.isPowerVR || caps.isAdreno;
    caps.hasDiscardFramebuffer = QueryGLExtension("GL_EXT_discard_framebuffer") && ep.DiscardFramebuffer;
    caps.hasHalfFloatLinearFilter = QueryGLExtension("GL_OES_texture_half_float_linear");

    if (caps.isPowerVR || caps.isAdreno) {
        caps.useClientMemoryForDynamic = true;
        caps.useClientMemoryForCustomIndices = true;
        caps.finishBeforeTextureReupload =
            caps.isAdreno && caps.fixedVersionString.find("OpenGL ES 2") != std::string::npos;
    } else {
        caps.useClientMemoryForDynamic = caps.isMali;
        caps.useClientMemoryForCustomIndices = true;
        caps.finishBeforeTextureReupload = false;
    }
    caps.useSingleMappedDynamicBuffer = false;
    caps.buggyColorMaskZero = false;
}

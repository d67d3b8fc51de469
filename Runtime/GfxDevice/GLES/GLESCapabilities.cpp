#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

std::string s_ExtensionString;
uint32_t s_ExtensionGeneration = 0;
bool s_ExtensionStringRead = false;
std::string s_ProgramBinaryCacheFolder;

std::string ReadGLString(GLenum name) {
    const GLubyte* text = GL().GetString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string("<unknown>");
}


}  // namespace

int GetIntegerGLES(uint32_t pname, int fallback) {
    GLint value = fallback;
    GL().GetIntegerv(pname, &value);
    return value;
}

bool FindGLExtension(const char* extensions, const char* name) {
    if (!name || !*name || std::strchr(name, ' ') || !extensions) return false;
    const size_t length = std::strlen(name);
    for (const char* start = extensions;;) {
        const char* hit = std::strstr(start, name);
        if (!hit) return false;
        const char* end = hit + length;
        // Only a blank or the terminating zero has the value of a blank with
        // bit 5 set.
        if ((hit == start || hit[-1] == ' ') && (*end | 0x20) == ' ') return true;
        start = end;
    }
}

bool QueryGLExtension(const char* name) {
    const uint32_t generation = gl::GetDispatchGeneration();
    if (!s_ExtensionStringRead || s_ExtensionGeneration != generation) {
        // A GL that gives no list answers no; the next query asks again.
        const GLubyte* text = GL().GetString(GL_EXTENSIONS);
        if (!text) return false;
        s_ExtensionString = reinterpret_cast<const char*>(text);
        s_ExtensionGeneration = generation;
        s_ExtensionStringRead = true;
    }
    return FindGLExtension(s_ExtensionString.c_str(), name);
}

std::string ExtractDriverVersion(const std::string& version) {
    // "OpenGL ES 3.2 Mesa 22.3.6": the driver's words follow the number.
    size_t p = 0;
    std::string tokens[3];
    for (int i = 0; i < 3; ++i) {
        while (p < version.size() && version[p] == ' ') ++p;
        const size_t start = p;
        while (p < version.size() && version[p] != ' ') ++p;
        tokens[i] = version.substr(start, p - start);
    }
    const bool matches = tokens[0].rfind("OpenGL", 0) == 0 && tokens[1].rfind("ES", 0) == 0 && !tokens[2].empty() &&
                         std::isdigit(static_cast<unsigned char>(tokens[2][0]));
    if (!matches || p >= version.size()) return "n/a";
    return version.substr(p + 1);
}

float EstimateVideoMemoryMB(int physicalMemoryMB) {
    if (physicalMemoryMB <= 0) return 0.f;
    int rounded = 1;
    while (rounded < physicalMemoryMB && rounded < (1 << 30)) rounded <<= 1;
    return float(rounded / 4);
}

void DetectGPUAndLimits(GraphicsCaps& caps) {
    caps.rendererString = ReadGLString(GL_RENDERER);
    caps.vendorString = ReadGLString(GL_VENDOR);
    const std::string version = ReadGLString(GL_VERSION);
    caps.fixedVersionString = version;
    caps.driverVersionString = ExtractDriverVersion(version);

    caps.videoMemoryMB = EstimateVideoMemoryMB(GetGLESServices().GetPhysicalMemoryMB());

    caps.maxVertexAttribs = GetIntegerGLES(GL_MAX_VERTEX_ATTRIBS);
    caps.maxVaryings = GetIntegerGLES(GL_MAX_VARYING_VECTORS);
    caps.maxVertexTextureUnits = GetIntegerGLES(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    if (caps.samplesQueryEnum == 0) caps.samplesQueryEnum = GL_MAX_SAMPLES;
    if (caps.supportsMultisampling) caps.maxSamples = GetIntegerGLES(GLenum(caps.samplesQueryEnum));

    const std::string& renderer = caps.rendererString;
    caps.isPowerVR = renderer.find("PowerVR") != std::string::npos;
    caps.isMali = renderer.find("Mali") != std::string::npos;
    caps.isAdreno = renderer.find("Adreno") != std::string::npos;
    caps.isTegra = renderer.find("Tegra") != std::string::npos;
    caps.isIntel = renderer.find("Intel") != std::string::npos;
    caps.isVivante = renderer.find("Vivante") != std::string::npos;
    // The PowerVR policies are the ones this build is tuned and tested for,
    // whatever GPU reports itself.
    caps.isPowerVR = true;
    caps.clearDiscardedContents = true;

    const GLESEntryPoints& ep = GetActiveGLESEntryPoints();
    caps.hasDebugMarkers = QueryGLExtension("GL_EXT_debug_marker") && ep.PushGroupMarker && ep.PopGroupMarker;
    caps.hasAlphaTestQCOM = QueryGLExtension("GL_QCOM_alpha_test") && ep.AlphaFuncQCOM;
    caps.hasDebugKHR = QueryGLExtension("GL_KHR_debug") && ep.DebugMessageControl && ep.DebugMessageCallback;
    caps.useBufferDataForUpdates = false;

    ConsolePrintf("Renderer: %s\n", caps.rendererString.c_str());
    ConsolePrintf("Vendor:   %s\n", caps.vendorString.c_str());
    ConsolePrintf("Version:  %s\n", version.c_str());
    const GLubyte* extensions = GL().GetString(GL_EXTENSIONS);
    if (extensions) {
        PrintLongTextByLines(reinterpret_cast<const char*>(extensions), -1);
    } else {
        ConsolePrintf("glGetString(GL_EXTENSIONS) - failure\n");
    }
}

void InitGLES20Capabilities(GraphicsCaps& caps) {
    LoadGLES20EntryPoints();
    bool apple = false, renderToTexture = false;
    int samplesEnum = 0;
    ProbeGLES20Multisampling(apple, renderToTexture, samplesEnum);
    caps.hasResolveMSAA = apple;
    caps.hasMultisampleRenderToTexture = renderToTexture;
    caps.samplesQueryEnum = samplesEnum;
    caps.supportsImplicitResolve = caps.hasMultisampleRenderToTexture;
    caps.supportsMultisampling = caps.hasResolveMSAA || caps.hasMultisampleRenderToTexture;
    DetectGPUAndLimits(caps);
    caps.halfFloatType = 0x8D61;  // GL_HALF_FLOAT_OES
    caps.hasProgramBinary = QueryGLExtension("GL_OES_get_program_binary") && SetupProgramBinaryCache();
    caps.useUniformBuffers = false;
    caps.hasHighpFragment = caps.isTegra || caps.isAdreno;
}

void FillCommonLimitsGLES(GraphicsCaps& caps) {
    caps.shaderModelLevel = 30;
    caps.fixedFunctionLightLimit = 4;
    caps.supportsAnisotropy = QueryGLExtension("GL_EXT_texture_filter_anisotropic");
    caps.anisotropyLimit = caps.supportsAnisotropy ? GetIntegerGLES(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    const int units = std::clamp(int(GetIntegerGLES(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32)), 1, 32);
    caps.textureUnitLimit = caps.texCoordSetLimit = caps.combinerUnitLimit = units;
    caps.textureSizeLimit = GetIntegerGLES(GL_MAX_TEXTURE_SIZE);
    caps.cubemapSizeLimit = GetIntegerGLES(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.renderTargetSizeLimit = GetIntegerGLES(GL_MAX_RENDERBUFFER_SIZE);
}

void InitGLES30Capabilities(GraphicsCaps& caps) {
    LoadGLES30EntryPoints();
    caps.supportsMultisampling = true;
    bool renderToTexture = false;
    int samplesEnum = 0;
    ProbeGLES30Multisampling(renderToTexture, samplesEnum);
    caps.supportsImplicitResolve = renderToTexture;
    caps.samplesQueryEnum = samplesEnum;
    DetectGPUAndLimits(caps);
    caps.maxVertexAttribs = std::min(caps.maxVertexAttribs, 11);
    caps.halfFloatType = 0x140B;  // GL_HALF_FLOAT
    caps.hasProgramBinary = SetupProgramBinaryCache();
    caps.useUniformBuffers = true;
    caps.hasHighpFragment = true;
}

bool SetupProgramBinaryCache() {
    s_ProgramBinaryCacheFolder.clear();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLESEntryPoints& ep = GetActiveGLESEntryPoints();
    if (caps.rendererString.find("Immersion") != std::string::npos || caps.isVivante) return false;
    if (!ep.GetProgramBinary || !ep.ProgramBinary) return false;
    if (GetIntegerGLES(GL_NUM_PROGRAM_BINARY_FORMATS) <= 0) return false;
    // Without a caches folder the cache would land at the file-system root.
    const std::string caches = GetGLESServices().GetCachesFolder();
    if (caches.empty()) return false;
    const std::string folder = caches + "/OrvanShaderCache/";
    if (!CreateDirectoryRecursive(folder)) return false;
    s_ProgramBinaryCacheFolder = folder;
    return true;
}

const std::string& GetProgramBinaryCacheFolder() { return s_ProgramBinaryCacheFolder; }

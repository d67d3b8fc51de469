#pragma once
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

class ChannelAssigns;
class ConstantBuffersGLES;
class CreateGpuProgramOutput;
class GpuProgramParameters;

// A GLSL program of the OpenGL ES devices: one source text holding a
// "VERTEX" and a "FRAGMENT" section, compiled and linked at construction
// without fog (variant 0), with the fog variants 1-3 built from patched
// copies on first use. Linked binaries are cached on disk when the device
// allows it. A program that fails stays marked unsupported.
class GlslGpuProgramGLES : public GpuProgramGL {
public:
    enum { kVariantCount = 4 };

    GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // The fog mode when its variant exists or was built now; 0 for mode 0, a
    // variant that failed, a program without source, or a failure now.
    int PrepareProgramFogVariant(int fogMode, GpuProgramParameters& params);

    uint32_t GetGLProgram(int variant) const { return m_Programs[variant]; }
    bool HasVariantFailed(int variant) const { return m_VariantFailed[variant]; }
    UniformCacheGLES& GetUniformCache(int variant) { return m_UniformCaches[variant]; }
    int GetFogColorLocation(int variant) const { return m_FogColorLocations[variant]; }
    int GetFogParamsLocation(int variant) const { return m_FogParamsLocations[variant]; }
    const std::string& GetVertexSource() const { return m_VertexSource; }
    const std::string& GetFragmentSource() const { return m_SourceText; }

    // Compiles and links the texts into the variant's program (or links it
    // from the cached binary); channels receive the attribute bindings of
    // variant 0.
    bool CompileAndLinkGLSL(int variant, const std::string& vertexText, const std::string& fragmentText,
                            ChannelAssigns* channels);
    // The cache file of the variant's texts: a digest of both texts, the
    // variant and the GL's renderer and version strings.
    static std::string GetCacheFilePath(int variant, const std::string& vertexText, const std::string& fragmentText);

private:
    void DeclareConstantBuffers(const GpuProgramParameters& params);
    void DeleteVariant(int variant);

    uint32_t m_Programs[kVariantCount] = {};
    UniformCacheGLES m_UniformCaches[kVariantCount];
    std::string m_VertexSource;
    uint32_t m_VertexShaders[kVariantCount] = {};
    uint32_t m_FragmentShaders[kVariantCount] = {};
    int m_FogColorLocations[kVariantCount] = {-1, -1, -1, -1};
    int m_FogParamsLocations[kVariantCount] = {-1, -1, -1, -1};
    bool m_VariantFailed[kVariantCount] = {};
};

// Uses the variant of the device's fog mode (variant 0 when that one has no
// program), uploads the parameter values of the stream, binds its textures
// and sets the fog uniforms; with a constant-buffer table, the values of the
// program's constant buffers go there. Returns the variant used; 0 without
// any program.
int ApplyGpuProgramGLES(GlslGpuProgramGLES& program, GpuProgramParameters& params, const uint8_t* stream,
                        ConstantBuffersGLES* constantBuffers = nullptr);

// Writes a renderer's material property block over what the program's own
// values set for this draw: a texture record binds its texture on the unit of
// the program's texture parameter of that name and dimension; a value record
// sets the uniform of the same name (vectors cut to the uniform's size,
// matrices as a whole). Properties the program lacks are skipped.
void ApplyMaterialPropertiesGLES(GlslGpuProgramGLES& program, int variant, const GpuProgramParameters& params,
                                 const MaterialPropertyBlock::Property* records, size_t recordCount,
                                 const float* values, size_t valueCount);

// The program creator of both OpenGL ES devices (the source after its
// "!!GLES" or "!!GLES3" prefix).
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);

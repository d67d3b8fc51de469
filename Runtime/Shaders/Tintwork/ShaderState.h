#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ChannelAssigns;
class Shader;
class ShaderPropertySource;

namespace Tintwork {

class Program;
class SubProgram;

// Every value of a pass state is a ShaderFloatRef: the literal when its
// property is -1, else the draw's value of the property. A colour is a
// ShaderVectorRef: its vector property when set, else its four components.

// The device state objects made for one set of property values.
struct DeviceStateSet {
    uint32_t key = 0;
    DeviceBlendState* blend = nullptr;
    DeviceDepthState* depth = nullptr;
    DeviceRasterState* raster = nullptr;
    DeviceStencilState* stencil = nullptr;
};

struct BlendDesc {
    ShaderFloatRef srcBlend{1.f, -1}, dstBlend{0.f, -1}, srcBlendAlpha{1.f, -1}, dstBlendAlpha{0.f, -1};
    ShaderFloatRef blendOp{0.f, -1}, blendOpAlpha{0.f, -1};
    ShaderFloatRef colorMask{15.f, -1};
    ShaderFloatRef alphaTest{0.f, -1};
    ShaderFloatRef alphaToMask{0.f, -1};
};
struct DepthDesc {
    ShaderFloatRef depthWrite{1.f, -1};
    ShaderFloatRef depthFunc{4.f, -1};
};
struct RasterDesc {
    ShaderFloatRef cull{2.f, -1};
    ShaderFloatRef offsetFactor{0.f, -1}, offsetUnits{0.f, -1};
};
// One face group of the stencil test.
struct StencilOpDesc {
    ShaderFloatRef compare{8.f, -1};
    ShaderFloatRef pass{0.f, -1}, fail{0.f, -1}, zFail{0.f, -1};
    // Always and Keep, all literal.
    bool IsDefault() const;
};
struct StencilDesc {
    ShaderFloatRef readMask{255.f, -1}, writeMask{255.f, -1};
    StencilOpDesc both, front, back;
};

// The fixed-function state and programs of a normal pass.
class ShaderState {
public:
    ShaderState();
    ~ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;

    // Adds the device objects for the values of the sheet under key hash
    // (nothing when a set of that key exists).
    void CreateStatesForHash(uint32_t hash, const ShaderPropertySource& sheet);
    // Sends fog, programs, lighting, material, colour and the render state
    // to the device; the chosen vertex variant's channels, or null.
    const ChannelAssigns* Apply(uint32_t hash, const ShaderPropertySource& sheet, Shader* shader);
    // The variants for the enabled keywords. A fragment-only GLES program
    // (both stages in one) is drawn with the error shader's programs
    // instead, and the shader is scheduled for replacement.
    void ChoosePrograms(Shader* shader, SubProgram* out[kShaderTypeCount]) const;
    // False when a program was refused or the blend state needs what the
    // device lacks.
    bool IsSupported() const;
    // Lists the ordinary properties the render state reads (and adds them to
    // the shader's list); notes whether one is missing from the defaults.
    void CollectPropertyRefs(const ShaderPropertySource& defaults, DynamicArray<int>& shaderProperties);

    // Attaches a program to a slot; the channels it reads, or 0 when it is
    // null or unsupported (which marks this state invalid).
    uint32_t SetProgram(int slot, Program* program);
    void ReleasePrograms();
    bool UsesShadowKeywords() const;
    Program* GetProgram(int slot) const { return m_Programs[slot]; }
    bool HasInvalidProgram() const { return m_InvalidProgram; }

    // The value resolved against a sheet.
    static float Resolve(const ShaderFloatRef& value, const ShaderPropertySource& sheet);
    static Vector4f Resolve(const ShaderVectorRef& color, const ShaderPropertySource& sheet);

    // The descriptions for a sheet, before the device sees them.
    GfxBlendState ResolveBlendDesc(const ShaderPropertySource& sheet) const;
    GfxDepthState ResolveDepthDesc(const ShaderPropertySource& sheet) const;
    GfxRasterState ResolveRasterDesc(const ShaderPropertySource& sheet) const;
    GfxStencilState ResolveStencilDesc(const ShaderPropertySource& sheet) const;

    const DynamicArray<DeviceStateSet>& GetStateSets() const { return m_StateSets; }
    const DynamicArray<int>& GetStateProperties() const { return m_StateProperties; }
    bool ReadsNonDefaultProperties() const { return m_ReadsNonDefaultProperties; }

    // --- The values (filled by conversion)
    ShaderFloatRef alphaTestRef{0.f, -1};
    ShaderFloatRef shininess{0.f, -1};
    ShaderVectorRef color, diffuse, ambient, specular, emission;
    ShaderFloatRef stencilRef{0.f, -1};
    bool lighting = false;
    bool separateSpecular = false;
    ShaderFloatRef fogDensity{0.f, -1}, fogStart{0.f, -1}, fogEnd{0.f, -1};
    ShaderVectorRef fogColor;
    int fogMode = -1;  // -1: the scene's
    int colorMaterial = 0;
    BlendDesc blend;
    DepthDesc depth;
    RasterDesc raster;
    StencilDesc stencil;

private:
    const DeviceStateSet* FindStateSet(uint32_t key) const;

    DynamicArray<DeviceStateSet> m_StateSets{kMemDynamicArray};
    Program* m_Programs[kShaderTypeCount] = {};
    bool m_InvalidProgram = false;
    DynamicArray<int> m_StateProperties{kMemDynamicArray};
    bool m_ReadsNonDefaultProperties = false;
};

// MurmurHash2A of the float values of the properties, in order; 0 for none.
uint32_t ComputePropertyValuesHash(const DynamicArray<int>& propertyIDs, const ShaderPropertySource& sheet);

// Applying the stencil state of passes (the render loops switch it off
// while they own the stencil buffer).
extern bool gApplyStencilState;

// --- The error shader, for draws whose programs cannot run. The shader
// asset installs both; without them such a draw gets no programs.
class ParsedShader;
void SetErrorShader(ParsedShader* errorShader);
ParsedShader* GetErrorShader();
using ErrorShaderReplacementFunction = void (*)(Shader* shader);
void SetErrorShaderReplacementFunction(ErrorShaderReplacementFunction function);

}  // namespace Tintwork

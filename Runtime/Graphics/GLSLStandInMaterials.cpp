#include "Runtime/Graphics/GLSLStandInMaterials.h"

#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/FogMode.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {
// Far from the IDs objects get, so a stand-in never resolves as an object.
constexpr int kFirstShaderID = 1'500'000'000;
constexpr int kFirstMaterialID = 1'600'000'000;
}  // namespace

struct GLSLStandInMaterials::PassData {
    GLSLStandInPass desc;
    GpuProgram* program = nullptr;
    CreateGpuProgramOutput* output = nullptr;
    // The layouts of the fog variants (0: the output's); each variant
    // program has uniform locations of its own.
    GpuProgramParameters* fogParams[kFogModeCount] = {};
    DynamicArray<uint8_t> values{kMemShader};
    bool failed = false;
};

namespace {

// The values these passes read are the device's built-in ones and the
// material's main texture; every other property reads as zero.
class BuiltinValuesSource : public ShaderPropertySource {
public:
    BuiltinValuesSource(const BuiltinShaderParamValues& values, const Tintwork::TexEnv& mainTexture)
        : m_Values(values), m_MainTexture(mainTexture), m_MainTextureID(GetShaderPropertyID("_MainTex")) {}
    const float* GetFloatValue(int propertyID, int& source) const override { return GetVectorValue(propertyID, source); }
    const float* GetVectorValue(int propertyID, int& source) const override {
        if (propertyID != -1 && (uint32_t(propertyID) & 0xC0000000u) == uint32_t(kShaderPropBuiltinVectorTag)) {
            source = kShaderValueFromBuiltin;
            return &m_Values.GetVectorParam(propertyID & kShaderPropBuiltinIndexMask).x;
        }
        source = kShaderValueNotFound;
        return kZeros;
    }
    const float* GetArrayValue(int propertyID, int requestedFloats, int& outFloats, int& source) const override {
        if (propertyID != -1 && (uint32_t(propertyID) & 0xC0000000u) == uint32_t(kShaderPropBuiltinMatrixTag)) {
            source = kShaderValueFromBuiltin;
            outFloats = requestedFloats < 16 ? requestedFloats : 16;
            return m_Values.GetMatrixParam(propertyID & kShaderPropBuiltinIndexMask).GetPtr();
        }
        source = kShaderValueNotFound;
        outFloats = 0;
        return kZeros;
    }
    uint64_t GetBufferValue(int, int& source) const override {
        source = kShaderValueNotFound;
        return 0;
    }
    const Tintwork::TexEnv* GetTexEnv(int propertyID, int, int& source) const override {
        if (propertyID == m_MainTextureID) {
            source = kShaderValueFromSheet;
            return &m_MainTexture;
        }
        source = kShaderValueNotFound;
        return nullptr;
    }

private:
    static constexpr float kZeros[16] = {};
    const BuiltinShaderParamValues& m_Values;
    const Tintwork::TexEnv& m_MainTexture;
    int m_MainTextureID;
};

// The loaded Texture2D named `name` (the lowest instance ID among several);
// 0 when there is none.
int FindTextureNamed(const char* name) {
    if (!name || !*name) return 0;
    std::vector<Object*> textures;
    Object::FindAllDerivedObjects(kClassTexture2D, &textures, true);
    for (Object* texture : textures)
        if (std::strcmp(texture->GetName(), name) == 0) return texture->GetInstanceID();
    return 0;
}

// GLSL ES 1.00 programs also run on OpenGL ES 3 contexts: there a "!!GLES"
// text is handed over as an ES 3 one.
std::string ProgramTextFor(const GfxDevice& device, const std::string& text) {
    const bool es2Text = text.rfind("!!GLES", 0) == 0 && text.rfind("!!GLES3", 0) != 0;
    if (!es2Text || device.GetRenderer() != kGfxRendererOpenGLES30) return text;
    return "!!GLES3" + text.substr(6);
}

}  // namespace

struct GLSLStandInMaterials::ShaderData {
    int instanceID = 0;
    int queue = 2000;
    std::vector<PassData> passes;
};

struct GLSLStandInMaterials::MaterialData {
    int instanceID = 0;
    ShaderData* shader = nullptr;
    int mainTexture = 0;  // Texture2D instance ID; 0: white
};

GLSLStandInMaterials::~GLSLStandInMaterials() {
    if (&GetMaterialServices() == this) SetMaterialServices(nullptr);
    DeletePrograms();
    for (MaterialData* m : m_Materials) ORVAN_DELETE(m, kMemShader);
    for (auto& [id, m] : m_LoadedMaterials) ORVAN_DELETE(m, kMemShader);
    for (ShaderData* s : m_Shaders) ORVAN_DELETE(s, kMemShader);
}

int GLSLStandInMaterials::CreateShader(const std::vector<GLSLStandInPass>& passes, int queue) {
    ShaderData* shader = ORVAN_NEW(ShaderData, kMemShader);
    shader->instanceID = kFirstShaderID + 2 * int(m_Shaders.size());
    shader->queue = queue;
    for (const GLSLStandInPass& pass : passes) shader->passes.push_back(PassData{pass});
    m_Shaders.push_back(shader);
    return shader->instanceID;
}

int GLSLStandInMaterials::CreateMaterial(int shaderID) {
    ShaderData* shader = FindShader(shaderID);
    if (!shader) return 0;
    MaterialData* material = ORVAN_NEW(MaterialData, kMemShader);
    material->instanceID = kFirstMaterialID + 2 * int(m_Materials.size());
    material->shader = shader;
    m_Materials.push_back(material);
    return material->instanceID;
}

void GLSLStandInMaterials::DeletePrograms() {
    for (ShaderData* shader : m_Shaders)
        for (PassData& pass : shader->passes) {
            if (pass.program && IsGfxDevicePresent()) GetGfxDevice().DeleteGpuProgram(pass.program);
            pass.program = nullptr;
            for (int m = 1; m < kFogModeCount; ++m) {
                if (pass.fogParams[m]) ORVAN_DELETE(pass.fogParams[m], kMemShader);
                pass.fogParams[m] = nullptr;
            }
            pass.fogParams[0] = nullptr;
            if (pass.output) ORVAN_DELETE(pass.output, kMemShader);
            pass.output = nullptr;
            pass.failed = false;
        }
}

GLSLStandInMaterials::ShaderData* GLSLStandInMaterials::FindShader(int instanceID) {
    for (ShaderData* shader : m_Shaders)
        if (shader->instanceID == instanceID) return shader;
    return nullptr;
}

Material* GLSLStandInMaterials::ResolveMaterial(int instanceID) {
    for (MaterialData* material : m_Materials)
        if (material->instanceID == instanceID) return reinterpret_cast<Material*>(material);
    return reinterpret_cast<Material*>(ResolveLoadedMaterial(instanceID));
}

GLSLStandInMaterials::MaterialData* GLSLStandInMaterials::ResolveLoadedMaterial(int instanceID) {
    ShaderData* shader = FindShader(m_LoadedMaterialShader);
    if (!shader || instanceID == 0) return nullptr;
    Object* object = PPtr<Object>(instanceID).Get();
    if (!object || !Object::IsDerivedFrom(object, kClassMaterial)) return nullptr;
    MaterialData*& data = m_LoadedMaterials[instanceID];
    if (!data) {
        data = ORVAN_NEW(MaterialData, kMemShader);
        data->instanceID = instanceID;
        data->mainTexture = FindTextureNamed(object->GetName());
    } else if (data->mainTexture && !PPtr<Texture2D>(data->mainTexture).Get()) {
        // Its texture went: another one of the name may have come since.
        data->mainTexture = FindTextureNamed(object->GetName());
    }
    data->shader = shader;
    return data;
}

int GLSLStandInMaterials::GetMainTextureID(Material& material) {
    return reinterpret_cast<MaterialData&>(material).mainTexture;
}

Shader* GLSLStandInMaterials::ResolveShader(int instanceID) { return reinterpret_cast<Shader*>(FindShader(instanceID)); }

Shader* GLSLStandInMaterials::GetMaterialShader(Material& material) {
    return reinterpret_cast<Shader*>(reinterpret_cast<MaterialData&>(material).shader);
}

int GLSLStandInMaterials::GetDefaultSubShaderIndex(Shader&, int kind) {
    // The one subshader is a forward one.
    return kind == 2 ? 0 : -1;
}

int GLSLStandInMaterials::GetShaderRenderQueue(Shader& shader) { return reinterpret_cast<ShaderData&>(shader).queue; }

int GLSLStandInMaterials::GetPassCount(Shader& shader, int subShader) {
    return subShader == 0 ? int(reinterpret_cast<ShaderData&>(shader).passes.size()) : 0;
}

int GLSLStandInMaterials::GetPassLightMode(Shader& shader, int, int pass) {
    return reinterpret_cast<ShaderData&>(shader).passes[size_t(pass)].desc.lightMode;
}

bool GLSLStandInMaterials::HasForwardAddPass(Shader& shader, int) {
    for (const PassData& pass : reinterpret_cast<ShaderData&>(shader).passes)
        if (pass.desc.lightMode == 5) return true;
    return false;
}

int GLSLStandInMaterials::GetMaterialInstanceID(Material& material) {
    return reinterpret_cast<MaterialData&>(material).instanceID;
}

int GLSLStandInMaterials::GetShaderInstanceID(Shader& shader) { return reinterpret_cast<ShaderData&>(shader).instanceID; }

const ChannelAssigns* GLSLStandInMaterials::SetPassWithShader(Material& material, int passIndex, Shader& shader,
                                                              int subShader) {
    ShaderData& data = reinterpret_cast<ShaderData&>(shader);
    if (subShader != 0 || passIndex < 0 || size_t(passIndex) >= data.passes.size() || !IsGfxDevicePresent())
        return nullptr;
    PassData& pass = data.passes[size_t(passIndex)];
    GfxDevice& device = GetGfxDevice();
    if (!pass.program && !pass.failed) {
        pass.output = ORVAN_NEW(CreateGpuProgramOutput, kMemShader);
        pass.program = device.CreateGpuProgram(ProgramTextFor(GetUnderlyingGfxDevice(), pass.desc.program), *pass.output);
        if (pass.program && pass.program->IsSupported() && pass.output->GetParams()) {
            pass.output->GetParams()->Prepare();
            pass.fogParams[0] = pass.output->GetParams();
        } else {
            pass.failed = true;
        }
    }
    if (pass.failed) return nullptr;

    // Additive light passes add onto the base pass's depth and colour; their
    // fog fades towards black so that fogged objects keep the fog colour.
    const bool additive = pass.desc.lightMode == 5;
    GfxBlendState blend;
    if (additive) blend.dstBlend = blend.dstBlendAlpha = kBlendOne;
    GfxDepthState depth;
    if (additive) depth.depthWrite = 0;
    GfxRasterState raster;
    raster.cullMode = kCullOff;
    device.SetBlendState(device.CreateBlendState(blend), 0.f);
    device.SetDepthState(device.CreateDepthState(depth));
    device.SetRasterState(device.CreateRasterState(raster));

    const FogMode fogMode = GetCurrentFogMode();
    if (fogMode > kFogDisabled) {
        const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
        GfxFogParams fog;
        fog.fogMode = fogMode;
        fog.color = additive ? Vector4f(0.f, 0.f, 0.f, 0.f) : values.GetVectorParam(kShaderVecFogColor);
        fog.start = values.GetVectorParam(kShaderVecFogStart).x;
        fog.end = values.GetVectorParam(kShaderVecFogStart + 1).x;
        fog.density = values.GetVectorParam(kShaderVecFogStart + 2).x;
        device.EnableFog(fog);
    } else {
        device.DisableFog();
    }

    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    if (!threadable) return nullptr;
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* buffers[kShaderTypeCount] = {};
    programs[kShaderVertex] = pass.program;

    // A fog variant fills its own layout the first time it is bound with it.
    GpuProgramParameters* layout = pass.fogParams[0];
    if (fogMode > kFogDisabled && fogMode < kFogModeCount) {
        if (!pass.fogParams[fogMode]) {
            pass.fogParams[fogMode] = ORVAN_NEW(GpuProgramParameters, kMemShader);
            params[kShaderVertex] = pass.fogParams[fogMode];
            threadable->SetShadersThreadable(programs, params, buffers);
            threadable->PrepareProgramFogVariant(*pass.program, fogMode);
        }
        // A variant that failed draws without fog, with the plain layout.
        if (!pass.fogParams[fogMode]->GetValueParams().empty() || pass.fogParams[0]->GetValueParams().empty())
            layout = pass.fogParams[fogMode];
    }

    // "_MainTex": the material's texture, else the white one; uploaded
    // here when it has not gone to the device yet.
    Texture2D* mainTexture = PPtr<Texture2D>(reinterpret_cast<MaterialData&>(material).mainTexture).Get();
    if (!mainTexture) mainTexture = GetWhiteTexture();
    Tintwork::TexEnv mainTexEnv;
    if (mainTexture) {
        if (!mainTexture->IsUploaded() && mainTexture->GetRawImageData()) mainTexture->UploadTexture(false);
        mainTexEnv.SetTexture(mainTexture->GetTextureID(), kTexDim2D);
    }
    const BuiltinValuesSource source(device.GetBuiltinParamValues(), mainTexEnv);
    pass.values.Resize(size_t(layout->GetValuesSize() > 0 ? layout->GetValuesSize() : 0));
    if (!pass.values.empty()) layout->PrepareValues(source, pass.values.data(), pass.values.data(), nullptr, nullptr);
    params[kShaderVertex] = layout;
    buffers[kShaderVertex] = pass.values.empty() ? nullptr : pass.values.data();
    threadable->SetShadersThreadable(programs, params, buffers);
    return pass.output->GetChannelAssigns();
}

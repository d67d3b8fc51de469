#pragma once
#include <functional>
#include <map>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/PPtr.h"

class ChannelAssigns;
class Material;
class Shader;
class Texture;

// Materials and shaders have no C++ type of their own here yet: renderers,
// cameras and the render settings hold them by instance ID and reach them
// through IMaterialServices. These name their references in type trees; the
// shader system drops them when it declares the two classes.
template <>
inline const char* PPtrTypeString<Material>() {
    return "PPtr<Material>";
}
template <>
inline const char* PPtrTypeString<Shader>() {
    return "PPtr<Shader>";
}

// What renderers, cameras and the render settings ask of shaders, materials
// and the global property sheet. The shader system installs its own; until
// then a stand-in answers: nothing resolves, material writes go nowhere, and
// the global sheet keeps the textures set on it.
class IMaterialServices {
public:
    virtual ~IMaterialServices() = default;

    // Null when the ID names no live material.
    virtual Material* ResolveMaterial(int instanceID) = 0;
    // The property IDs the passes of the shader's subshader use; null with a
    // count of 0 when it declares none (or there is no such subshader).
    virtual const int* GetSubShaderPropertyIDs(Shader* shader, int subShaderIndex, int& count) = 0;
    // Write one property into the material's saved properties and sheet.
    virtual void SetFloat(Material& material, int propertyID, float value) = 0;
    virtual void SetColor(Material& material, int propertyID, const ColorRGBAf& value) = 0;
    virtual void SetMatrix(Material& material, int propertyID, const Matrix4x4f& value) = 0;
    // The global property sheet's textures.
    virtual void SetGlobalTexture(int propertyID, Texture* texture) = 0;
    virtual Texture* GetGlobalTexture(int propertyID) = 0;

    // What a camera's cull asks of shaders. The defaults resolve no shader,
    // give every tag name ID 0 and a material no shader.
    virtual Shader* ResolveShader(int instanceID) {
        (void)instanceID;
        return nullptr;
    }
    virtual int GetShaderTagID(const char* name) {
        (void)name;
        return 0;
    }
    virtual Shader* GetMaterialShader(Material& material) {
        (void)material;
        return nullptr;
    }
    // The shader has a deferred-lighting (prepass) pass.
    virtual bool HasDeferredPass(Shader& shader) {
        (void)shader;
        return true;
    }

    // What the render loops ask of shaders, subshaders and passes. By default
    // a shader has no subshader and no pass draws.
    virtual int GetActiveSubShaderIndex(Shader&) { return 0; }
    // The default subshader for 0 vertex lit, 1 vertex lit lightmapped, 2
    // forward, 3 deferred lighting; -1 when the shader has none for it.
    virtual int GetDefaultSubShaderIndex(Shader&, int /*kind*/) { return -1; }
    virtual int GetShaderRenderQueue(Shader&) { return 2000; }
    // -1: the shader's queue.
    virtual int GetSubShaderRenderQueue(Shader&, int /*subShader*/) { return -1; }
    // -1 when the material sets none.
    virtual int GetMaterialCustomRenderQueue(Material&) { return -1; }
    virtual int GetPassCount(Shader&, int /*subShader*/) { return 0; }
    // 0 "ALWAYS" .. 9 "SHADOWCOLLECTOR".
    virtual int GetPassLightMode(Shader&, int /*subShader*/, int /*pass*/) { return 0; }
    // Bit 0 soft vegetation.
    virtual uint32_t GetPassRequiredOptions(Shader&, int /*subShader*/, int /*pass*/) { return 0; }
    virtual bool HasForwardAddPass(Shader&, int /*subShader*/) { return false; }
    // The subshader's additive pass can receive shadows of its light.
    virtual bool ForwardAddPassSupportsShadows(Shader&, int /*subShader*/) { return false; }
    // The pass has variants for the shadow keywords (it reads shadow maps).
    virtual bool PassUsesShadowKeywords(Shader&, int /*subShader*/, int /*pass*/) { return true; }
    // Whether passes set their own stencil state (off while a render loop
    // owns the stencil buffer).
    virtual void SetPassStencilEnabled(bool) {}
    // The tag's value ID in the shader's active subshader; -1 when absent.
    virtual int GetShaderTagValue(Shader&, int /*tagID*/) { return -1; }
    // The first subshader whose tag has the value; -1 when none.
    virtual int FindSubShaderWithTagValue(Shader&, int /*tagID*/, int /*valueID*/) { return -1; }
    // Applies one pass with the material's properties; the pass's vertex
    // channels, or null when it cannot be set up.
    virtual const ChannelAssigns* SetPassWithShader(Material&, int /*pass*/, Shader&, int /*subShader*/) {
        return nullptr;
    }
    // The hidden material of empty slots; none by default.
    virtual Material* GetDefaultMaterial() { return nullptr; }
    virtual int GetMaterialInstanceID(Material&) { return 0; }
    virtual int GetShaderInstanceID(Shader&) { return 0; }

    // What shadow maps, their blur and the sky ask. By default no shader is
    // found or supported, no material is made, and nothing casts.
    // The shader the name maps to; null when none.
    virtual Shader* FindShader(const char* /*name*/) { return nullptr; }
    virtual bool IsShaderSupported(Shader&) { return false; }
    // A new material of the shader with the hide flags; null when none.
    virtual Material* CreateMaterial(Shader&, int /*hideFlags*/) { return nullptr; }
    virtual void SetTexture(Material&, int /*propertyID*/, Texture*) {}
    // The subshader's shadow-caster pass with the material's properties and
    // keywords; null when it has none.
    virtual const ChannelAssigns* SetShadowCasterPass(Material&, Shader&, int /*subShader*/) { return nullptr; }
    // The material's shadow-caster property hash, its properties built first.
    virtual uint32_t GetShadowCasterHash(Material&) { return 0; }
    // A vector of the global property sheet.
    virtual void SetGlobalVector(int /*propertyID*/, const Vector4f&) {}
    // A matrix of the global property sheet (an array of 16 floats).
    virtual void SetGlobalMatrix(int /*propertyID*/, const Matrix4x4f&) {}
};

IMaterialServices& GetMaterialServices();
// Null restores the stand-in. Not owned.
void SetMaterialServices(IMaterialServices* services);

class StandInMaterialServices : public IMaterialServices {
public:
    Material* ResolveMaterial(int) override { return nullptr; }
    const int* GetSubShaderPropertyIDs(Shader*, int, int& count) override {
        count = 0;
        return nullptr;
    }
    void SetFloat(Material&, int, float) override {}
    void SetColor(Material&, int, const ColorRGBAf&) override {}
    void SetMatrix(Material&, int, const Matrix4x4f&) override {}
    void SetGlobalTexture(int propertyID, Texture* texture) override;
    // Null also when the texture set has been destroyed since.
    Texture* GetGlobalTexture(int propertyID) override;

private:
    // Texture instance IDs by property ID.
    std::map<int, int, std::less<int>, STLAllocator<std::pair<const int, int>, kMemShader>> m_GlobalTextures;
};

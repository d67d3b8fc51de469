#pragma once
#include <map>

#include "Runtime/Graphics/MaterialServices.h"

// What renderers, cameras and the render settings ask of materials and
// shaders, answered by the Material and Shader classes and the Tintwork
// runtime.
class ShaderMaterialServices : public IMaterialServices {
public:
    Material* ResolveMaterial(int instanceID) override;
    const int* GetSubShaderPropertyIDs(Shader* shader, int subShaderIndex, int& count) override;
    void SetFloat(Material& material, int propertyID, float value) override;
    void SetColor(Material& material, int propertyID, const ColorRGBAf& value) override;
    void SetMatrix(Material& material, int propertyID, const Matrix4x4f& value) override;
    // The global sheet's textures (nothing without the sheet).
    void SetGlobalTexture(int propertyID, Texture* texture) override;
    Texture* GetGlobalTexture(int propertyID) override;

    Shader* ResolveShader(int instanceID) override;
    int GetShaderTagID(const char* name) override;
    Shader* GetMaterialShader(Material& material) override;
    bool HasDeferredPass(Shader& shader) override;

    int GetActiveSubShaderIndex(Shader& shader) override;
    int GetDefaultSubShaderIndex(Shader& shader, int kind) override;
    int GetShaderRenderQueue(Shader& shader) override;
    int GetSubShaderRenderQueue(Shader& shader, int subShader) override;
    int GetMaterialCustomRenderQueue(Material& material) override;
    int GetPassCount(Shader& shader, int subShader) override;
    int GetPassLightMode(Shader& shader, int subShader, int pass) override;
    uint32_t GetPassRequiredOptions(Shader& shader, int subShader, int pass) override;
    bool HasForwardAddPass(Shader& shader, int subShader) override;
    bool ForwardAddPassSupportsShadows(Shader& shader, int subShader) override;
    bool PassUsesShadowKeywords(Shader& shader, int subShader, int pass) override;
    void SetPassStencilEnabled(bool enabled) override;
    int GetShaderTagValue(Shader& shader, int tagID) override;
    int FindSubShaderWithTagValue(Shader& shader, int tagID, int valueID) override;
    const ChannelAssigns* SetPassWithShader(Material& material, int pass, Shader& shader, int subShader) override;
    Material* GetDefaultMaterial() override;
    int GetMaterialInstanceID(Material& material) override;
    int GetShaderInstanceID(Shader& shader) override;

    Shader* FindShader(const char* name) override;
    bool IsShaderSupported(Shader& shader) override;
    Material* CreateMaterial(Shader& shader, int hideFlags) override;
    void SetTexture(Material& material, int propertyID, Texture* texture) override;
    const ChannelAssigns* SetShadowCasterPass(Material& material, Shader& shader, int subShader) override;
    uint32_t GetShadowCasterHash(Material& material) override;
    void SetGlobalVector(int propertyID, const Vector4f& value) override;
    void SetGlobalMatrix(int propertyID, const Matrix4x4f& value) override;

private:
    // Texture instance IDs by property ID: a texture destroyed since answers null.
    std::map<int, int> m_GlobalTextures;
};

// The process's one instance.
ShaderMaterialServices& GetShaderMaterialServices();
// Makes the shader system's material services the installed ones.
void InstallMaterialServices();
// Puts the stand-in back when ours are installed.
void UninstallMaterialServices();

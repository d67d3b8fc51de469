#pragma once
// Material services that draw: shaders of one forward subshader whose passes
// are "!!GLES" program texts, compiled on the executing device the first
// time a pass is set. It stands in for the shader system on the OpenGL ES
// devices: shaders and materials are made in code, and materials loaded from
// data (objects of class Material) draw with one shader chosen here.
//
// Every pass samples "_MainTex": for a loaded material the loaded Texture2D
// of the material's own name, for the others (and without such a texture)
// the built-in white texture.
#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/MaterialServices.h"

class GpuProgram;
class CreateGpuProgramOutput;

struct GLSLStandInPass {
    std::string name;
    int lightMode = 0;    // 4 "FORWARDBASE", 5 "FORWARDADD", ...
    std::string program;  // "!!GLES" text with VERTEX and FRAGMENT sections
};

class GLSLStandInMaterials : public StandInMaterialServices {
public:
    GLSLStandInMaterials() = default;
    // Uninstalls itself when it is the installed services; deletes its
    // programs when a device is still present.
    ~GLSLStandInMaterials() override;
    GLSLStandInMaterials(const GLSLStandInMaterials&) = delete;
    GLSLStandInMaterials& operator=(const GLSLStandInMaterials&) = delete;

    // The shader's instance ID.
    int CreateShader(const std::vector<GLSLStandInPass>& passes, int queue = 2000);
    // The material's instance ID; 0 when the shader is unknown.
    int CreateMaterial(int shaderID);
    // Programs are per device: call before the device goes.
    void DeletePrograms();
    // The shader loaded materials draw with; 0 (the default) leaves them
    // unresolved.
    void SetLoadedMaterialShader(int shaderID) { m_LoadedMaterialShader = shaderID; }
    // The instance ID of the texture the material's passes bind to
    // "_MainTex"; 0 for the white texture.
    int GetMainTextureID(Material& material);

    Material* ResolveMaterial(int instanceID) override;
    Shader* ResolveShader(int instanceID) override;
    Shader* GetMaterialShader(Material& material) override;
    int GetDefaultSubShaderIndex(Shader& shader, int kind) override;
    int GetShaderRenderQueue(Shader& shader) override;
    int GetPassCount(Shader& shader, int subShader) override;
    int GetPassLightMode(Shader& shader, int subShader, int pass) override;
    bool HasForwardAddPass(Shader& shader, int subShader) override;
    // Compiles the pass when needed, sets its render state, fog and program;
    // null when the program does not compile or no device is present.
    const ChannelAssigns* SetPassWithShader(Material& material, int pass, Shader& shader, int subShader) override;
    int GetMaterialInstanceID(Material& material) override;
    int GetShaderInstanceID(Shader& shader) override;

private:
    struct PassData;
    struct ShaderData;
    struct MaterialData;
    ShaderData* FindShader(int instanceID);
    MaterialData* ResolveLoadedMaterial(int instanceID);

    // Owned, allocated under the shader label.
    std::vector<ShaderData*> m_Shaders;
    std::vector<MaterialData*> m_Materials;
    // Loaded materials by instance ID.
    std::map<int, MaterialData*> m_LoadedMaterials;
    int m_LoadedMaterialShader = 0;
};

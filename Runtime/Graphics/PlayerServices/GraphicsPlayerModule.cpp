#include "Runtime/Graphics/PlayerServices/GraphicsPlayerModule.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GLSLStandInMaterials.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Player/ColorSpace.h"
#include "Runtime/Player/QualityTargets.h"

namespace {

// The level-of-detail values are kept until the level-of-detail groups
// install theirs.
class TextureQualityTargets final : public StoredQualityTargets {
public:
    void SetAnisotropicFilteringMode(int mode) override {
        StoredQualityTargets::SetAnisotropicFilteringMode(mode);
        Texture::SetAnisotropicFilteringMode(mode, false);
    }
    void SetMasterTextureLimit(int limit, bool reloadTextures) override {
        StoredQualityTargets::SetMasterTextureLimit(limit, reloadTextures);
        Texture::SetMasterTextureLimit(limit, reloadTextures);
    }
};

TextureQualityTargets s_QualityTargets;

void InstallTextureQualityTargets() {
    SetQualityTargets(&s_QualityTargets);
    Texture::SetActiveColorSpaceFunction(&GetActiveColorSpace);
}

void UninstallTextureQualityTargets() {
    Texture::SetActiveColorSpaceFunction(nullptr);
    SetQualityTargets(nullptr);
}

// Until the shader system draws loaded materials: one unlit forward pass,
// the main texture times the vertex colour.
const char* const kUnlitTexturedProgram = R"(!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
  gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
}
#endif
)";

GLSLStandInMaterials* s_Materials = nullptr;

void InstallPlayerMaterials() {
    s_Materials = ORVAN_NEW(GLSLStandInMaterials, kMemShader);
    const int shader = s_Materials->CreateShader({GLSLStandInPass{"FORWARDBASE", 4, kUnlitTexturedProgram}});
    s_Materials->SetLoadedMaterialShader(shader);
    SetMaterialServices(s_Materials);
}

void UninstallPlayerMaterials() {
    // Uninstalls itself, and deletes its programs while the device is there.
    if (s_Materials) ORVAN_DELETE(s_Materials, kMemShader);
    s_Materials = nullptr;
}

}  // namespace

const char* GetPlayerUnlitTexturedProgram() { return kUnlitTexturedProgram; }

void RegisterGraphicsPlayerModule(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsModule);
    registry.AddStartupPair(&InstallTextureQualityTargets, &UninstallTextureQualityTargets);
    registry.AddStartupPair(&InstallPlayerMaterials, &UninstallPlayerMaterials);
}

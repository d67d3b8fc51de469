// Bodies of OrvanEngine.QualitySettings and OrvanEngine.RenderSettings (the
// camera module's bindings have those of OrvanEngine.Skybox). While a manager
// does not exist its getters answer defaults and its setters do nothing.
#include "Runtime/Graphics/Scripting/SettingsScriptBindings.h"

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Scripting/ScriptStringArray.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

// --- QualitySettings

ScriptingArrayPtr QualitySettings_get_names() {
    QualitySettings* settings = HasQualitySettings();
    return ToScriptStringArray(settings ? settings->GetQualityNames() : std::vector<EngineString>());
}

int QualitySettings_GetQualityLevel() {
    QualitySettings* settings = HasQualitySettings();
    return settings ? settings->GetCurrentIndex() : 0;
}

void QualitySettings_SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (QualitySettings* settings = HasQualitySettings()) settings->SetCurrentIndex(index, applyExpensiveChanges);
}

int QualitySettings_get_pixelLightCount() {
    QualitySettings* settings = HasQualitySettings();
    return settings && !settings->m_QualitySettings.empty() ? settings->GetCurrent().pixelLightCount : 0;
}

void QualitySettings_set_pixelLightCount(int count) {
    if (QualitySettings* settings = HasQualitySettings()) settings->SetPixelLightCount(count);
}

// The player's colour space as the textures see it (0 before it is known).
int QualitySettings_get_activeColorSpace() {
    const int space = Texture::GetActiveColorSpace();
    return space < 0 ? 0 : space;
}

// --- RenderSettings

// A reference to the wrapper's material; none for null or another class.
PPtr<Material> MaterialReference(ScriptingObjectPtr value) {
    Object* material = ScriptingObjectToNative(value, kClassMaterial);
    return PPtr<Material>(Object::IsDerivedFrom(material, kClassMaterial) ? material->GetInstanceID() : 0);
}

void RenderSettings_INTERNAL_set_ambientLight(const ColorRGBAf* color) {
    if (RenderSettings* settings = GetRenderSettings()) settings->SetAmbientLight(*color);
}

void RenderSettings_set_skybox(ScriptingObjectPtr value) {
    RenderSettings* settings = GetRenderSettings();
    if (!settings) return;
    settings->SetSkyboxMaterial(MaterialReference(value));
}

#define ORVAN_SETTINGS_INTERNAL_CALLS(X)                                                            \
    X("OrvanEngine.QualitySettings::get_names", QualitySettings_get_names)                        \
    X("OrvanEngine.QualitySettings::GetQualityLevel", QualitySettings_GetQualityLevel)            \
    X("OrvanEngine.QualitySettings::SetQualityLevel", QualitySettings_SetQualityLevel)            \
    X("OrvanEngine.QualitySettings::get_pixelLightCount", QualitySettings_get_pixelLightCount)    \
    X("OrvanEngine.QualitySettings::set_pixelLightCount", QualitySettings_set_pixelLightCount)    \
    X("OrvanEngine.QualitySettings::get_activeColorSpace", QualitySettings_get_activeColorSpace)  \
    X("OrvanEngine.RenderSettings::INTERNAL_set_ambientLight", RenderSettings_INTERNAL_set_ambientLight) \
    X("OrvanEngine.RenderSettings::set_skybox", RenderSettings_set_skybox)

}  // namespace

void RegisterSettingsInternalCalls() {
#define ORVAN_ADD_SETTINGS_CALL(NAME, BODY) AddInternalCall(NAME, &BODY);
    ORVAN_SETTINGS_INTERNAL_CALLS(ORVAN_ADD_SETTINGS_CALL)
#undef ORVAN_ADD_SETTINGS_CALL
}

const std::vector<std::string>& SettingsInternalCallNames() {
#define ORVAN_SETTINGS_CALL_NAME(NAME, BODY) NAME,
    static const std::vector<std::string> names{ORVAN_SETTINGS_INTERNAL_CALLS(ORVAN_SETTINGS_CALL_NAME)};
#undef ORVAN_SETTINGS_CALL_NAME
    return names;
}

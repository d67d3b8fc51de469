#include "ScriptAPI/QualitySettings.h"

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Material.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<System::Array*()> s_GetNames{"OrvanEngine.QualitySettings::get_names()"};
constinit InternalCallCell<int32_t()> s_GetQualityLevel{"OrvanEngine.QualitySettings::GetQualityLevel()"};
constinit InternalCallCell<void(int32_t, bool)> s_SetQualityLevel{
    "OrvanEngine.QualitySettings::SetQualityLevel(System.Int32,System.Boolean)"};
constinit InternalCallCell<int32_t()> s_GetPixelLightCount{"OrvanEngine.QualitySettings::get_pixelLightCount()"};
constinit InternalCallCell<void(int32_t)> s_SetPixelLightCount{
    "OrvanEngine.QualitySettings::set_pixelLightCount(System.Int32)"};
constinit InternalCallCell<ColorSpace()> s_GetActiveColorSpace{"OrvanEngine.QualitySettings::get_activeColorSpace()"};
constinit InternalCallCell<void(Color*)> s_SetAmbientLight{
    "OrvanEngine.RenderSettings::INTERNAL_set_ambientLight(OrvanEngine.Color&)"};
constinit InternalCallCell<void(Material*)> s_SetSkybox{"OrvanEngine.RenderSettings::set_skybox(OrvanEngine.Material)"};

}  // namespace

sr::Ref<sr::Array<sr::Ref<System::String>>> QualitySettings::get_names() {
    using Names = sr::Array<sr::Ref<System::String>>;
    return sr::Ref<Names>(static_cast<Names*>(s_GetNames()));
}
int32_t QualitySettings::GetQualityLevel() { return s_GetQualityLevel(); }
void QualitySettings::SetQualityLevel(int32_t index, bool applyExpensiveChanges) {
    s_SetQualityLevel(index, applyExpensiveChanges);
}
int32_t QualitySettings::get_pixelLightCount() { return s_GetPixelLightCount(); }
void QualitySettings::set_pixelLightCount(int32_t value) { s_SetPixelLightCount(value); }
ColorSpace QualitySettings::get_activeColorSpace() { return s_GetActiveColorSpace(); }

void RenderSettings::set_ambientLight(Color value) { s_SetAmbientLight(&value); }
void RenderSettings::INTERNAL_set_ambientLight(Color* value) { s_SetAmbientLight(value); }
void RenderSettings::set_skybox(const sr::Ref<Material>& value) { s_SetSkybox(value.get()); }

void AddSettingsClasses(sr::Image& engine) {
    engine.Add<ColorSpace>();
    engine.Add<QualitySettings>();
    engine.Add<RenderSettings>();
    sr::Array<sr::Ref<System::String>>::StaticClass();
}

}  // namespace OrvanEngine

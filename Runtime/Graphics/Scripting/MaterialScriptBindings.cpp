// Bodies of OrvanEngine.Shader and OrvanEngine.Material. Null or destroyed
// materials and shaders raise the null-reference exception where a live one
// is needed; shader and texture values that are null or destroyed are stored
// as none.
#include "Runtime/Graphics/Scripting/MaterialScriptBindings.h"

#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Graphics/Scripting/GLImmediate.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

namespace {

Material& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Material>(self); }

ScriptingObjectPtr Wrapper(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

EngineString Utf8(ScriptingStringPtr text) { return text ? ScriptingStringToUtf8(text) : EngineString(); }

int PropertyID(ScriptingStringPtr name) { return name ? GetShaderPropertyID(Utf8(name).c_str()) : -1; }

// The shader a script value names; null for null, destroyed or other objects.
Shader* LiveShader(ScriptingObjectPtr value) {
    Object* object = ScriptingObjectToNative(value, kClassShader);
    return Object::IsDerivedFrom(object, kClassShader) ? static_cast<Shader*>(object) : nullptr;
}

// --- Shader

ScriptingObjectPtr Shader_Find(ScriptingStringPtr name) {
    ScriptMapper* mapper = GetScriptMapper();
    if (!mapper || !name) return nullptr;
    return Wrapper(mapper->FindShader(Utf8(name)));
}

void SetGlobalKeyword(ScriptingStringPtr name, bool enabled) {
    const int index = CreateShaderKeyword(Utf8(name).c_str());
    if (index < 0 || index >= 64) return;  // the table is full: no keyword
    g_ShaderKeywords.Set(index, enabled);
}
void Shader_EnableKeyword(ScriptingStringPtr name) { SetGlobalKeyword(name, true); }
void Shader_DisableKeyword(ScriptingStringPtr name) { SetGlobalKeyword(name, false); }

void Shader_set_maximumLOD(ScriptingObjectPtr self, int lod) {
    Shader& shader = *ScriptingObjectToNativeOrRaise<Shader>(self);
    if (shader.GetMaximumLOD() != lod) shader.SetMaximumLOD(lod);
}

void Shader_SetGlobalFloat(int propertyID, float value) {
    if (Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet()) sheet->SetFloat(propertyID, value);
}

int Shader_PropertyToID(ScriptingStringPtr name) { return PropertyID(name); }

// --- Material

ScriptingObjectPtr Material_get_shader(ScriptingObjectPtr self) { return Wrapper(Self(self).GetShader()); }
void Material_set_shader(ScriptingObjectPtr self, ScriptingObjectPtr shader) { Self(self).SetShader(LiveShader(shader)); }

void Material_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, int id, const ColorRGBAf* color) {
    Self(self).SetColor(id, *color);
}
ColorRGBAf Material_GetColor(ScriptingObjectPtr self, int id) { return Self(self).GetColor(id); }

void Material_SetTexture(ScriptingObjectPtr self, int id, ScriptingObjectPtr texture) {
    Material& material = Self(self);
    Object* object = ScriptingObjectToNative(texture, kClassTexture);
    material.SetTexture(id, Object::IsDerivedFrom(object, kClassTexture) ? static_cast<Texture*>(object) : nullptr);
}
ScriptingObjectPtr Material_GetTexture(ScriptingObjectPtr self, int id) { return Wrapper(Self(self).GetTexture(id)); }

void Material_Internal_GetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr name, Vector2f* out) {
    *out = Self(self).GetTextureScale(PropertyID(name));
}
void Material_INTERNAL_CALL_SetTextureOffset(ScriptingObjectPtr self, ScriptingStringPtr name, const Vector2f* offset) {
    Self(self).SetTextureOffset(PropertyID(name), offset->x, offset->y);
}
void Material_INTERNAL_CALL_SetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr name, const Vector2f* scale) {
    Self(self).SetTextureScale(PropertyID(name), scale->x, scale->y);
}
void Material_INTERNAL_CALL_SetMatrix(ScriptingObjectPtr self, int id, const float* matrix) {
    Self(self).SetMatrix(id, matrix);
}
void Material_SetFloat(ScriptingObjectPtr self, int id, float value) { Self(self).SetFloat(id, value); }
float Material_GetFloat(ScriptingObjectPtr self, int id) { return Self(self).GetFloat(id); }
bool Material_HasProperty(ScriptingObjectPtr self, int id) { return Self(self).HasProperty(id); }

ScriptingStringPtr Material_GetTag(ScriptingObjectPtr self, ScriptingStringPtr tag, bool searchFallbacks,
                                   ScriptingStringPtr defaultValue) {
    Material& material = Self(self);
    const EngineString value = material.GetTag(Utf8(tag).c_str(), !searchFallbacks, Utf8(defaultValue));
    return ScriptingStringNew(value.c_str());
}

// A pass outside the active subshader's table, below 0 as well as at or
// above its count, is refused with the same error.
bool Material_SetPass(ScriptingObjectPtr self, int pass) {
    Material& material = Self(self);
    const int count = material.GetPassCount();
    if (pass < 0 || pass >= count) {
        ErrorStringObject(Format("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.",
                                 pass, material.GetName(), count)
                              .c_str(),
                          material.GetInstanceID());
        return false;
    }
    if (!IsPassAllowedByQuality(pass, material)) return false;
    const bool applied = material.SetPass(pass, 0) != nullptr;
    GLImmediate::RememberAppliedPass(material, material.GetShader(), pass, applied);
    return applied;
}

int Material_get_renderQueue(ScriptingObjectPtr self) { return Self(self).GetRenderQueue(); }
void Material_set_renderQueue(ScriptingObjectPtr self, int queue) {
    Material& material = Self(self);
    if (material.GetCustomRenderQueue() != queue) material.SetCustomRenderQueue(queue);
}

void Material_Internal_CreateWithShader(ScriptingObjectPtr wrapper, ScriptingObjectPtr shaderValue) {
    Shader* shader = LiveShader(shaderValue);
    if (!shader) RaiseNullReferenceForObject(shaderValue);
    Material* material = Material::CreateMaterial(shader, 0);
    if (material && wrapper) LinkScriptingWrapperToObject(wrapper, material);
}

void Material_Internal_CreateWithMaterial(ScriptingObjectPtr wrapper, ScriptingObjectPtr sourceValue) {
    Material& source = *ScriptingObjectToNativeOrRaise<Material>(sourceValue);
    Material* material = Material::CreateMaterialCopy(source, 0);
    if (material && wrapper) LinkScriptingWrapperToObject(wrapper, material);
}

void Material_CopyPropertiesFromMaterial(ScriptingObjectPtr self, ScriptingObjectPtr sourceValue) {
    Material& material = Self(self);
    Material* source = ScriptingObjectToNative<Material>(sourceValue);
    if (!source) {
        ErrorStringObject("Trying to copy properties from null material.", material.GetInstanceID());
        return;
    }
    material.CopyPropertiesFromMaterial(*source);
}

#define ORVAN_MATERIAL_INTERNAL_CALLS(X)                                                                    \
    X("OrvanEngine.Shader::Find", Shader_Find)                                                            \
    X("OrvanEngine.Shader::EnableKeyword", Shader_EnableKeyword)                                          \
    X("OrvanEngine.Shader::DisableKeyword", Shader_DisableKeyword)                                        \
    X("OrvanEngine.Shader::set_maximumLOD", Shader_set_maximumLOD)                                        \
    X("OrvanEngine.Shader::SetGlobalFloat", Shader_SetGlobalFloat)                                        \
    X("OrvanEngine.Shader::PropertyToID", Shader_PropertyToID)                                            \
    X("OrvanEngine.Material::get_shader", Material_get_shader)                                            \
    X("OrvanEngine.Material::set_shader", Material_set_shader)                                            \
    X("OrvanEngine.Material::INTERNAL_CALL_SetColor", Material_INTERNAL_CALL_SetColor)                    \
    X("OrvanEngine.Material::GetColor", Material_GetColor)                                                \
    X("OrvanEngine.Material::SetTexture", Material_SetTexture)                                            \
    X("OrvanEngine.Material::GetTexture", Material_GetTexture)                                            \
    X("OrvanEngine.Material::Internal_GetTextureScale", Material_Internal_GetTextureScale)                \
    X("OrvanEngine.Material::INTERNAL_CALL_SetTextureOffset", Material_INTERNAL_CALL_SetTextureOffset)    \
    X("OrvanEngine.Material::INTERNAL_CALL_SetTextureScale", Material_INTERNAL_CALL_SetTextureScale)      \
    X("OrvanEngine.Material::INTERNAL_CALL_SetMatrix", Material_INTERNAL_CALL_SetMatrix)                  \
    X("OrvanEngine.Material::SetFloat", Material_SetFloat)                                                \
    X("OrvanEngine.Material::GetFloat", Material_GetFloat)                                                \
    X("OrvanEngine.Material::HasProperty", Material_HasProperty)                                          \
    X("OrvanEngine.Material::GetTag", Material_GetTag)                                                    \
    X("OrvanEngine.Material::SetPass", Material_SetPass)                                                  \
    X("OrvanEngine.Material::get_renderQueue", Material_get_renderQueue)                                  \
    X("OrvanEngine.Material::set_renderQueue", Material_set_renderQueue)                                  \
    X("OrvanEngine.Material::Internal_CreateWithShader", Material_Internal_CreateWithShader)              \
    X("OrvanEngine.Material::Internal_CreateWithMaterial", Material_Internal_CreateWithMaterial)          \
    X("OrvanEngine.Material::CopyPropertiesFromMaterial", Material_CopyPropertiesFromMaterial)

}  // namespace

void RegisterMaterialInternalCalls() {
#define ORVAN_ADD_MATERIAL_CALL(NAME, BODY) AddInternalCall(NAME, &BODY);
    ORVAN_MATERIAL_INTERNAL_CALLS(ORVAN_ADD_MATERIAL_CALL)
#undef ORVAN_ADD_MATERIAL_CALL
}

const std::vector<std::string>& MaterialInternalCallNames() {
#define ORVAN_MATERIAL_CALL_NAME(NAME, BODY) NAME,
    static const std::vector<std::string> names{ORVAN_MATERIAL_INTERNAL_CALLS(ORVAN_MATERIAL_CALL_NAME)};
#undef ORVAN_MATERIAL_CALL_NAME
    return names;
}

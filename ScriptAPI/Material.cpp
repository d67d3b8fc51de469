#include "ScriptAPI/Material.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/ScriptAPITexts.h"
#include "ScriptAPI/Texture.h"

namespace OrvanEngine {

namespace {

using String = System::String;

constexpr const char* kMainColorName = Texts::kMainColorProperty;
constexpr const char* kMainTextureName = Texts::kMainTextureProperty;

constinit InternalCallCell<Object*(String*)> s_Find{"OrvanEngine.Shader::Find(System.String)"};
constinit InternalCallCell<void(String*)> s_EnableKeyword{"OrvanEngine.Shader::EnableKeyword(System.String)"};
constinit InternalCallCell<void(String*)> s_DisableKeyword{"OrvanEngine.Shader::DisableKeyword(System.String)"};
constinit InternalCallCell<void(Shader*, int32_t)> s_SetMaximumLOD{"OrvanEngine.Shader::set_maximumLOD(System.Int32)"};
constinit InternalCallCell<void(int32_t, float)> s_SetGlobalFloat{
    "OrvanEngine.Shader::SetGlobalFloat(System.Int32,System.Single)"};
constinit InternalCallCell<int32_t(String*)> s_PropertyToID{"OrvanEngine.Shader::PropertyToID(System.String)"};

constinit InternalCallCell<void(Material*, Shader*)> s_CreateWithShader{
    "OrvanEngine.Material::Internal_CreateWithShader(OrvanEngine.Material,OrvanEngine.Shader)"};
constinit InternalCallCell<void(Material*, Material*)> s_CreateWithMaterial{
    "OrvanEngine.Material::Internal_CreateWithMaterial(OrvanEngine.Material,OrvanEngine.Material)"};
constinit InternalCallCell<Object*(Material*)> s_GetShader{"OrvanEngine.Material::get_shader()"};
constinit InternalCallCell<void(Material*, Shader*)> s_SetShader{"OrvanEngine.Material::set_shader(OrvanEngine.Shader)"};
constinit InternalCallCell<void(Material*, int32_t, Color*)> s_SetColor{
    "OrvanEngine.Material::INTERNAL_CALL_SetColor(OrvanEngine.Material,System.Int32,OrvanEngine.Color&)"};
constinit InternalCallCell<Color(Material*, int32_t)> s_GetColor{"OrvanEngine.Material::GetColor(System.Int32)"};
constinit InternalCallCell<void(Material*, int32_t, Texture*)> s_SetTexture{
    "OrvanEngine.Material::SetTexture(System.Int32,OrvanEngine.Texture)"};
constinit InternalCallCell<Object*(Material*, int32_t)> s_GetTexture{"OrvanEngine.Material::GetTexture(System.Int32)"};
constinit InternalCallCell<void(Material*, String*, Vector2*)> s_SetTextureOffset{
    "OrvanEngine.Material::INTERNAL_CALL_SetTextureOffset(OrvanEngine.Material,System.String,OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(Material*, String*, Vector2*)> s_SetTextureScale{
    "OrvanEngine.Material::INTERNAL_CALL_SetTextureScale(OrvanEngine.Material,System.String,OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(Material*, String*, Vector2*)> s_GetTextureScale{
    "OrvanEngine.Material::Internal_GetTextureScale(OrvanEngine.Material,System.String,OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(Material*, int32_t, Matrix4x4*)> s_SetMatrix{
    "OrvanEngine.Material::INTERNAL_CALL_SetMatrix(OrvanEngine.Material,System.Int32,OrvanEngine.Matrix4x4&)"};
constinit InternalCallCell<void(Material*, int32_t, float)> s_SetFloat{
    "OrvanEngine.Material::SetFloat(System.Int32,System.Single)"};
constinit InternalCallCell<float(Material*, int32_t)> s_GetFloat{"OrvanEngine.Material::GetFloat(System.Int32)"};
constinit InternalCallCell<bool(Material*, int32_t)> s_HasProperty{"OrvanEngine.Material::HasProperty(System.Int32)"};
constinit InternalCallCell<String*(Material*, String*, bool, String*)> s_GetTag{
    "OrvanEngine.Material::GetTag(System.String,System.Boolean,System.String)"};
constinit InternalCallCell<bool(Material*, int32_t)> s_SetPass{"OrvanEngine.Material::SetPass(System.Int32)"};
constinit InternalCallCell<int32_t(Material*)> s_GetRenderQueue{"OrvanEngine.Material::get_renderQueue()"};
constinit InternalCallCell<void(Material*, int32_t)> s_SetRenderQueue{
    "OrvanEngine.Material::set_renderQueue(System.Int32)"};
constinit InternalCallCell<void(Material*, Material*)> s_CopyProperties{
    "OrvanEngine.Material::CopyPropertiesFromMaterial(OrvanEngine.Material)"};

int32_t ID(const sr::Ref<String>& name) { return s_PropertyToID(name.get()); }
sr::Ref<Texture> AsTexture(Object* object) { return sr::Ref<Texture>(static_cast<Texture*>(object)); }

}  // namespace

// --- Shader

sr::Ref<Shader> Shader::Find(const StringRef& name) { return sr::Ref<Shader>(static_cast<Shader*>(s_Find(name.get()))); }
void Shader::EnableKeyword(const StringRef& keyword) { s_EnableKeyword(keyword.get()); }
void Shader::DisableKeyword(const StringRef& keyword) { s_DisableKeyword(keyword.get()); }
void Shader::set_maximumLOD(int32_t value) { s_SetMaximumLOD(this, value); }
void Shader::SetGlobalFloat(const StringRef& propertyName, float value) { s_SetGlobalFloat(ID(propertyName), value); }
void Shader::SetGlobalFloat(int32_t nameID, float value) { s_SetGlobalFloat(nameID, value); }
int32_t Shader::PropertyToID(const StringRef& name) { return ID(name); }

// --- Material

sr::Ref<Material> Material::Create(const sr::Ref<Shader>& shader) {
    sr::Ref<Material> material = sr::New<Material>();
    Internal_CreateWithShader(material, shader);
    return material;
}
sr::Ref<Material> Material::Create(const sr::Ref<Material>& source) {
    sr::Ref<Material> material = sr::New<Material>();
    Internal_CreateWithMaterial(material, source);
    return material;
}
void Material::Internal_CreateWithShader(const sr::Ref<Material>& mono, const sr::Ref<Shader>& shader) {
    s_CreateWithShader(mono.get(), shader.get());
}
void Material::Internal_CreateWithMaterial(const sr::Ref<Material>& mono, const sr::Ref<Material>& source) {
    s_CreateWithMaterial(mono.get(), source.get());
}

sr::Ref<Shader> Material::get_shader() { return sr::Ref<Shader>(static_cast<Shader*>(s_GetShader(this))); }
void Material::set_shader(const sr::Ref<Shader>& value) { s_SetShader(this, value.get()); }
Color Material::get_color() { return GetColor(sr::Str(kMainColorName)); }
void Material::set_color(Color value) { SetColor(sr::Str(kMainColorName), value); }
sr::Ref<Texture> Material::get_mainTexture() { return GetTexture(sr::Str(kMainTextureName)); }
void Material::set_mainTexture(const sr::Ref<Texture>& value) { SetTexture(sr::Str(kMainTextureName), value); }
void Material::set_mainTextureOffset(Vector2 value) { SetTextureOffset(sr::Str(kMainTextureName), value); }
void Material::set_mainTextureScale(Vector2 value) { SetTextureScale(sr::Str(kMainTextureName), value); }

void Material::SetColor(const StringRef& propertyName, Color color) { SetColor(ID(propertyName), color); }
void Material::SetColor(int32_t nameID, Color color) { s_SetColor(this, nameID, &color); }
Color Material::GetColor(const StringRef& propertyName) { return s_GetColor(this, ID(propertyName)); }
Color Material::GetColor(int32_t nameID) { return s_GetColor(this, nameID); }
void Material::SetVector(const StringRef& propertyName, Vector4 vector) {
    SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
}
Vector4 Material::GetVector(const StringRef& propertyName) {
    const Color color = GetColor(propertyName);
    return Vector4(color.r, color.g, color.b, color.a);
}
void Material::SetTexture(const StringRef& propertyName, const sr::Ref<Texture>& texture) {
    s_SetTexture(this, ID(propertyName), texture.get());
}
void Material::SetTexture(int32_t nameID, const sr::Ref<Texture>& texture) { s_SetTexture(this, nameID, texture.get()); }
sr::Ref<Texture> Material::GetTexture(const StringRef& propertyName) {
    return AsTexture(s_GetTexture(this, ID(propertyName)));
}
sr::Ref<Texture> Material::GetTexture(int32_t nameID) { return AsTexture(s_GetTexture(this, nameID)); }
void Material::SetTextureOffset(const StringRef& propertyName, Vector2 offset) {
    s_SetTextureOffset(this, propertyName.get(), &offset);
}
void Material::SetTextureScale(const StringRef& propertyName, Vector2 scale) {
    s_SetTextureScale(this, propertyName.get(), &scale);
}
Vector2 Material::GetTextureScale(const StringRef& propertyName) {
    Vector2 scale;  // zeroed
    s_GetTextureScale(this, propertyName.get(), &scale);
    return scale;
}
void Material::SetMatrix(const StringRef& propertyName, Matrix4x4 matrix) { s_SetMatrix(this, ID(propertyName), &matrix); }
void Material::SetMatrix(int32_t nameID, Matrix4x4 matrix) { s_SetMatrix(this, nameID, &matrix); }
void Material::SetFloat(const StringRef& propertyName, float value) { s_SetFloat(this, ID(propertyName), value); }
void Material::SetFloat(int32_t nameID, float value) { s_SetFloat(this, nameID, value); }
float Material::GetFloat(const StringRef& propertyName) { return s_GetFloat(this, ID(propertyName)); }
float Material::GetFloat(int32_t nameID) { return s_GetFloat(this, nameID); }
void Material::SetInt(const StringRef& propertyName, int32_t value) { SetFloat(propertyName, float(value)); }
bool Material::HasProperty(const StringRef& propertyName) { return s_HasProperty(this, ID(propertyName)); }
bool Material::HasProperty(int32_t nameID) { return s_HasProperty(this, nameID); }
Material::StringRef Material::GetTag(const StringRef& tag, bool searchFallbacks, const StringRef& defaultValue) {
    return StringRef(s_GetTag(this, tag.get(), searchFallbacks, defaultValue.get()));
}
Material::StringRef Material::GetTag(const StringRef& tag, bool searchFallbacks) {
    return GetTag(tag, searchFallbacks, sr::Str(""));
}
bool Material::SetPass(int32_t pass) { return s_SetPass(this, pass); }
int32_t Material::get_renderQueue() { return s_GetRenderQueue(this); }
void Material::set_renderQueue(int32_t value) { s_SetRenderQueue(this, value); }
void Material::CopyPropertiesFromMaterial(const sr::Ref<Material>& mat) { s_CopyProperties(this, mat.get()); }

void Material::INTERNAL_CALL_SetColor(const sr::Ref<Material>& self, int32_t nameID, Color* color) {
    s_SetColor(self.get(), nameID, color);
}
void Material::INTERNAL_CALL_SetTextureOffset(const sr::Ref<Material>& self, const StringRef& propertyName,
                                              Vector2* offset) {
    s_SetTextureOffset(self.get(), propertyName.get(), offset);
}
void Material::INTERNAL_CALL_SetTextureScale(const sr::Ref<Material>& self, const StringRef& propertyName,
                                             Vector2* scale) {
    s_SetTextureScale(self.get(), propertyName.get(), scale);
}
void Material::Internal_GetTextureScale(const sr::Ref<Material>& self, const StringRef& propertyName,
                                        Vector2* output) {
    s_GetTextureScale(self.get(), propertyName.get(), output);
}
void Material::INTERNAL_CALL_SetMatrix(const sr::Ref<Material>& self, int32_t nameID, Matrix4x4* matrix) {
    s_SetMatrix(self.get(), nameID, matrix);
}

void AddMaterialClasses(sr::Image& engine) {
    engine.Add<Shader>();
    engine.Add<Material>();
    sr::Array<sr::Ref<Material>>::StaticClass();
}

}  // namespace OrvanEngine

#include "Runtime/Shaders/ShaderMaterialServices.h"

#include <strings.h>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

namespace {

Tintwork::ParsedShader* RuntimeOf(Shader& shader) {
    if (shader.NeedsParsing()) shader.ParseIfNeeded();
    return shader.GetRuntimeShader();
}

Tintwork::SubShader* SubShaderOf(Shader& shader, int index) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    if (!runtime || index < 0 || size_t(index) >= runtime->GetSubShaders().size()) return nullptr;
    return runtime->GetSubShaders()[size_t(index)];
}

Tintwork::Pass* PassOf(Shader& shader, int subShader, int pass) {
    Tintwork::SubShader* sub = SubShaderOf(shader, subShader);
    if (!sub || pass < 0 || pass >= sub->GetTotalPassCount()) return nullptr;
    return sub->GetPass(pass);
}

template <class T>
T* ResolveAs(int instanceID) {
    Object* object = instanceID ? Object::FindLoadedObject(instanceID) : nullptr;
    return object && Object::IsDerivedFrom(object, T::kClassID) ? static_cast<T*>(object) : nullptr;
}

}  // namespace

ShaderMaterialServices& GetShaderMaterialServices() {
    static ShaderMaterialServices services;
    return services;
}

void InstallMaterialServices() { SetMaterialServices(&GetShaderMaterialServices()); }

void UninstallMaterialServices() {
    if (&GetMaterialServices() == &GetShaderMaterialServices()) SetMaterialServices(nullptr);
}

Material* ShaderMaterialServices::ResolveMaterial(int instanceID) { return ResolveAs<Material>(instanceID); }

const int* ShaderMaterialServices::GetSubShaderPropertyIDs(Shader* shader, int subShaderIndex, int& count) {
    count = 0;
    Tintwork::SubShader* sub = shader ? SubShaderOf(*shader, subShaderIndex) : nullptr;
    if (!sub || sub->usedProperties.empty()) return nullptr;
    count = int(sub->usedProperties.size());
    return sub->usedProperties.data();
}

void ShaderMaterialServices::SetFloat(Material& material, int propertyID, float value) {
    material.SetFloat(propertyID, value);
}

void ShaderMaterialServices::SetColor(Material& material, int propertyID, const ColorRGBAf& value) {
    material.SetColor(propertyID, value);
}

void ShaderMaterialServices::SetMatrix(Material& material, int propertyID, const Matrix4x4f& value) {
    material.SetMatrix(propertyID, value.GetPtr());
}

void ShaderMaterialServices::SetGlobalTexture(int propertyID, Texture* texture) {
    m_GlobalTextures[propertyID] = texture ? texture->GetInstanceID() : 0;
    if (Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet()) sheet->SetTexture(propertyID, texture);
}

Texture* ShaderMaterialServices::GetGlobalTexture(int propertyID) {
    auto it = m_GlobalTextures.find(propertyID);
    return it == m_GlobalTextures.end() ? nullptr : ResolveAs<Texture>(it->second);
}

Shader* ShaderMaterialServices::ResolveShader(int instanceID) { return ResolveAs<Shader>(instanceID); }

int ShaderMaterialServices::GetShaderTagID(const char* name) { return name ? Tintwork::GetTagID(name) : 0; }

Shader* ShaderMaterialServices::GetMaterialShader(Material& material) { return material.GetShader(); }

bool ShaderMaterialServices::HasDeferredPass(Shader& shader) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    return runtime && runtime->GetSubShaderIndexForPath(Tintwork::kPathDeferredLighting) >= 0;
}

int ShaderMaterialServices::GetActiveSubShaderIndex(Shader& shader) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    return runtime ? runtime->GetActiveSubShaderIndex() : 0;
}

int ShaderMaterialServices::GetDefaultSubShaderIndex(Shader& shader, int kind) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    if (!runtime || kind < 0 || kind >= Tintwork::kRenderPathCount) return -1;
    return runtime->GetSubShaderIndexForPath(kind);
}

int ShaderMaterialServices::GetShaderRenderQueue(Shader& shader) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    return runtime ? runtime->GetRenderQueue() : 2000;
}

int ShaderMaterialServices::GetSubShaderRenderQueue(Shader& shader, int subShader) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    if (!runtime || !SubShaderOf(shader, subShader)) return -1;
    return runtime->GetSubShaderRenderQueue(subShader);
}

int ShaderMaterialServices::GetMaterialCustomRenderQueue(Material& material) {
    return material.GetCustomRenderQueue();
}

int ShaderMaterialServices::GetPassCount(Shader& shader, int subShader) {
    Tintwork::SubShader* sub = SubShaderOf(shader, subShader);
    return sub ? sub->GetPassCount() : 0;
}

int ShaderMaterialServices::GetPassLightMode(Shader& shader, int subShader, int pass) {
    Tintwork::Pass* p = PassOf(shader, subShader, pass);
    return p ? p->GetCachedLightMode() : 0;
}

uint32_t ShaderMaterialServices::GetPassRequiredOptions(Shader& shader, int subShader, int pass) {
    Tintwork::Pass* p = PassOf(shader, subShader, pass);
    return p ? p->GetCachedRequiredOptions() : 0;
}

bool ShaderMaterialServices::HasForwardAddPass(Shader& shader, int subShader) {
    Tintwork::SubShader* sub = SubShaderOf(shader, subShader);
    return sub && sub->hasForwardAddPass;
}

bool ShaderMaterialServices::ForwardAddPassSupportsShadows(Shader& shader, int subShader) {
    Tintwork::SubShader* sub = SubShaderOf(shader, subShader);
    return sub && sub->forwardAddNeedsShadows;
}

void ShaderMaterialServices::SetPassStencilEnabled(bool enabled) { Tintwork::gApplyStencilState = enabled; }

bool ShaderMaterialServices::PassUsesShadowKeywords(Shader& shader, int subShader, int pass) {
    Tintwork::Pass* p = PassOf(shader, subShader, pass);
    return p && p->GetState().UsesShadowKeywords();
}

int ShaderMaterialServices::GetShaderTagValue(Shader& shader, int tagID) {
    Tintwork::ParsedShader* runtime = RuntimeOf(shader);
    return runtime ? runtime->GetTag(tagID, true) : -1;
}

int ShaderMaterialServices::FindSubShaderWithTagValue(Shader& shader, int tagID, int valueID) {
    if (!RuntimeOf(shader)) return -1;
    return shader.GetSubShaderWithTagValue(tagID, valueID);
}

const ChannelAssigns* ShaderMaterialServices::SetPassWithShader(Material& material, int pass, Shader& shader,
                                                               int subShader) {
    return material.SetPassWithShader(pass, &shader, subShader);
}

Material* ShaderMaterialServices::GetDefaultMaterial() { return Material::GetDefault(); }

int ShaderMaterialServices::GetMaterialInstanceID(Material& material) { return material.GetInstanceID(); }

int ShaderMaterialServices::GetShaderInstanceID(Shader& shader) { return shader.GetInstanceID(); }

Shader* ShaderMaterialServices::FindShader(const char* name) {
    ScriptMapper* mapper = GetScriptMapper();
    return mapper && name ? mapper->FindShader(EngineString(name)) : nullptr;
}

bool ShaderMaterialServices::IsShaderSupported(Shader& shader) {
    if (shader.NeedsParsing()) shader.ParseIfNeeded();
    return shader.IsSupported();
}

Material* ShaderMaterialServices::CreateMaterial(Shader& shader, int hideFlags) {
    return Material::CreateMaterial(&shader, hideFlags);
}

void ShaderMaterialServices::SetTexture(Material& material, int propertyID, Texture* texture) {
    material.SetTexture(propertyID, texture);
}

const ChannelAssigns* ShaderMaterialServices::SetShadowCasterPass(Material& material, Shader& shader, int subShader) {
    return material.SetShadowCasterPassWithShader(&shader, subShader);
}

uint32_t ShaderMaterialServices::GetShadowCasterHash(Material& material) {
    if (!material.GetProperties()) material.BuildProperties();
    return material.GetShadowCasterHash();
}

void ShaderMaterialServices::SetGlobalVector(int propertyID, const Vector4f& value) {
    if (Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet())
        sheet->SetVector4(propertyID, value.x, value.y, value.z, value.w);
}

void ShaderMaterialServices::SetGlobalMatrix(int propertyID, const Matrix4x4f& value) {
    if (Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet())
        sheet->SetArray(propertyID, 16, value.GetPtr());
}

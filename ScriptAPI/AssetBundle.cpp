#include "ScriptAPI/AssetBundle.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

InternalCallCell<Object*(AssetBundle*, System::String*, System::Type*)> s_Load{
    "OrvanEngine.AssetBundle::Load(System.String,System.Type)"};
InternalCallCell<AssetBundleRequest*(AssetBundle*, System::String*, System::Type*)> s_LoadAsync{
    "OrvanEngine.AssetBundle::LoadAsync(System.String,System.Type)"};
InternalCallCell<System::Array*(AssetBundle*, System::Type*)> s_LoadAll{
    "OrvanEngine.AssetBundle::LoadAll(System.Type)"};
InternalCallCell<void(AssetBundle*, bool)> s_Unload{"OrvanEngine.AssetBundle::Unload(System.Boolean)"};
InternalCallCell<AssetBundle*(AssetBundleCreateRequest*)> s_GetAssetBundle{
    "OrvanEngine.AssetBundleCreateRequest::get_assetBundle()"};
InternalCallCell<void(AssetBundleCreateRequest*)> s_DisableCompatibilityChecks{
    "OrvanEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()"};

}  // namespace

sr::Ref<OrvanEngine::Object> AssetBundle::Load(const StringRef& name) {
    // Qualified: inside the class "Object" would name the script runtime's root class.
    return Load(name, sr::GetSystemType<OrvanEngine::Object>());
}

sr::Ref<OrvanEngine::Object> AssetBundle::Load(const StringRef& name, const TypeRef& type) {
    return sr::Ref<OrvanEngine::Object>(s_Load(this, name.get(), type.get()));
}

sr::Ref<AssetBundleRequest> AssetBundle::LoadAsync(const StringRef& name, const TypeRef& type) {
    return sr::Ref<AssetBundleRequest>(s_LoadAsync(this, name.get(), type.get()));
}

sr::Ref<System::Array> AssetBundle::LoadAll(const TypeRef& type) {
    return sr::Ref<System::Array>(s_LoadAll(this, type.get()));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) { s_Unload(this, unloadAllLoadedObjects); }

sr::Ref<AssetBundle> AssetBundleCreateRequest::get_assetBundle() {
    return sr::Ref<AssetBundle>(s_GetAssetBundle(this));
}

void AssetBundleCreateRequest::DisableCompatibilityChecks() { s_DisableCompatibilityChecks(this); }

sr::Ref<OrvanEngine::Object> AssetBundleRequest::get_asset() {
    if (!m_AssetBundle) sr::detail::ThrowNullReference();
    return m_AssetBundle->Load(m_Path, m_Type);
}

}  // namespace OrvanEngine

#include "ScriptAPI/Resources.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

InternalCallCell<Object*(System::String*, System::Type*)> s_Load{
    "OrvanEngine.Resources::Load(System.String,System.Type)"};
InternalCallCell<System::Array*(System::String*, System::Type*)> s_LoadAll{
    "OrvanEngine.Resources::LoadAll(System.String,System.Type)"};
InternalCallCell<System::Array*(System::Type*)> s_FindObjectsOfTypeAll{
    "OrvanEngine.Resources::FindObjectsOfTypeAll(System.Type)"};
InternalCallCell<Object*(System::Type*, System::String*)> s_GetBuiltinResource{
    "OrvanEngine.Resources::GetBuiltinResource(System.Type,System.String)"};
InternalCallCell<void(Object*)> s_UnloadAsset{"OrvanEngine.Resources::UnloadAsset(OrvanEngine.Object)"};
InternalCallCell<AsyncOperation*()> s_UnloadUnusedAssets{"OrvanEngine.Resources::UnloadUnusedAssets()"};

}  // namespace

sr::Ref<OrvanEngine::Object> Resources::Load(const StringRef& path) {
    // Qualified: inside the class "Object" would name the script runtime's root class.
    return Load(path, sr::GetSystemType<OrvanEngine::Object>());
}

sr::Ref<OrvanEngine::Object> Resources::Load(const StringRef& path, const TypeRef& type) {
    return sr::Ref<OrvanEngine::Object>(s_Load(path.get(), type.get()));
}

sr::Ref<System::Array> Resources::LoadAll(const StringRef& path, const TypeRef& type) {
    return sr::Ref<System::Array>(s_LoadAll(path.get(), type.get()));
}

sr::Ref<System::Array> Resources::LoadAll(const StringRef& path) {
    return LoadAll(path, sr::GetSystemType<OrvanEngine::Object>());
}

sr::Ref<System::Array> Resources::FindObjectsOfTypeAll(const TypeRef& type) {
    return sr::Ref<System::Array>(s_FindObjectsOfTypeAll(type.get()));
}

sr::Ref<OrvanEngine::Object> Resources::GetBuiltinResource(const TypeRef& type, const StringRef& path) {
    return sr::Ref<OrvanEngine::Object>(s_GetBuiltinResource(type.get(), path.get()));
}

void Resources::UnloadAsset(const sr::Ref<OrvanEngine::Object>& assetToUnload) { s_UnloadAsset(assetToUnload.get()); }

sr::Ref<AsyncOperation> Resources::UnloadUnusedAssets() { return sr::Ref<AsyncOperation>(s_UnloadUnusedAssets()); }

sr::Ref<OrvanEngine::Object> ResourceRequest::get_asset() { return Resources::Load(m_Path, m_Type); }

}  // namespace OrvanEngine

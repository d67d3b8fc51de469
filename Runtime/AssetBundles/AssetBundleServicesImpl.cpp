#include "Runtime/AssetBundles/AssetBundleServicesImpl.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {
PersistentAssetBundleServices s_Services;

AssetBundle* AsBundle(Object* object) {
    return Object::IsDerivedFrom(object, kClassAssetBundle) ? static_cast<AssetBundle*>(object) : nullptr;
}
}  // namespace

bool PersistentAssetBundleServices::IsSerializedFileLoaded(const EngineString& name) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager && manager->IsStreamLoaded(name.c_str());
}

bool PersistentAssetBundleServices::LoadSerializedFileFrom(const EngineString& name, const EngineString& path) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager && manager->LoadExternalStream(name.c_str(), path.c_str());
}

int PersistentAssetBundleServices::GetInstanceIDOfObject(const EngineString& file, int64_t localID) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager ? manager->PathAndLocalIDToInstanceID(file.c_str(), int32_t(localID)) : 0;
}

int PersistentAssetBundleServices::GetClassIDOfObject(const EngineString& file, int64_t localID) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager ? manager->PathAndLocalIDToClassID(file.c_str(), int32_t(localID)) : -1;
}

Object* PersistentAssetBundleServices::CreateEmptyAssetBundle() {
    Object* bundle = Object::CreateByClassID(kClassAssetBundle, 0, kMemBaseObject, kCreateObjectFromNonMainThread);
    if (bundle) {
        bundle->Reset();
        bundle->OnAfterLoadThreaded();
    }
    return bundle;
}

void PersistentAssetBundleServices::SetCachedFiles(Object* object, const CachedFilesRecord& record) {
    AssetBundle* bundle = AsBundle(object);
    if (!bundle) return;
    if (!bundle->m_CachedFiles) bundle->m_CachedFiles = ORVAN_NEW(CachedFilesRecord, kMemFile);
    *bundle->m_CachedFiles = record;
}

bool PersistentAssetBundleServices::CheckCompatibility(Object* object, const char* url, EngineString& error) {
    AssetBundle* bundle = AsBundle(object);
    return bundle && TestAssetBundleCompatibility(*bundle, url, error);
}

void PersistentAssetBundleServices::UnloadAssetBundle(Object* object, bool unloadAllObjects) {
    ::UnloadAssetBundle(AsBundle(object), unloadAllObjects);
}

Object* PersistentAssetBundleServices::CreateAssetBundleFromDownload(WWW& www) {
    return ExtractAssetBundle(www.GetWebStream(), www.GetUrl(), true);
}

void InstallPersistentAssetBundleServices() { SetAssetBundleServices(&s_Services); }

void UninstallPersistentAssetBundleServices() {
    if (&GetAssetBundleServices() == &s_Services) SetAssetBundleServices(nullptr);
}

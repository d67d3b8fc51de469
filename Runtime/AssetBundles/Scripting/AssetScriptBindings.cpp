#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/AssetBundles/Scripting/ScriptAsyncOperation.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Scripting/Components/ScriptableObjects.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AssetBundle.h"

namespace {

bool IsOfClass(ScriptingObjectPtr wrapper, ScriptingClassPtr klass) {
    if (!wrapper) return false;
    ScriptingClassPtr own = ScriptingObjectGetClass(wrapper);
    return own == klass || ScriptingClassIsSubclassOf(own, klass);
}

ScriptingClassPtr ClassOfTypeOrRaise(ScriptingObjectPtr systemType) {
    if (!systemType) RaiseNullReferenceException("(null)");
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (!klass) RaiseNullReferenceException("(null)");
    return klass;
}

// The object's wrapper when it is of the class, else a game object's first
// component of the class.
ScriptingObjectPtr MatchingWrapper(Object& object, ScriptingClassPtr klass) {
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(&object);
    if (IsOfClass(wrapper, klass)) return wrapper;
    if (!Object::IsDerivedFrom(&object, kClassGameObject)) return nullptr;
    auto& gameObject = static_cast<Orvan::GameObject&>(object);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Object* component = gameObject.GetComponentAtIndex(i);
        if (!component) continue;
        ScriptingObjectPtr componentWrapper = GetOrCreateScriptingWrapper(component);
        if (IsOfClass(componentWrapper, klass)) return componentWrapper;
    }
    return nullptr;
}

ScriptingObjectPtr Resources_Load(ScriptingStringPtr path, ScriptingObjectPtr systemType) {
    ScriptingClassPtr klass = ClassOfTypeOrRaise(systemType);
    ResourceManager* manager = GetResourceManager();
    if (!manager) return nullptr;
    const EngineString text = path ? ScriptingStringToUtf8(path) : EngineString();
    const ResourceManager::Range range = manager->GetPathRange(text.c_str());
    for (auto entry = range.first; entry != range.second; ++entry) {
        Object* object = PPtr<Object>::Resolve(entry->second.GetInstanceID());
        if (!object) continue;
        manager->PreloadDependencies(object->GetInstanceID());
        if (ScriptingObjectPtr wrapper = MatchingWrapper(*object, klass)) return wrapper;
    }
    return nullptr;
}

// The entries of the folder: the path itself and the paths below it (all
// of them for an empty path), each that matches the type once.
ScriptingArrayPtr Resources_LoadAll(ScriptingStringPtr path, ScriptingObjectPtr systemType) {
    ScriptingClassPtr klass = ClassOfTypeOrRaise(systemType);
    std::vector<ScriptingObjectPtr> wrappers;
    if (ResourceManager* manager = GetResourceManager()) {
        std::string folder = path ? ScriptingStringToUtf8(path).c_str() : "";
        for (char& c : folder)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        for (const ResourceManager::Entry& entry : manager->GetContainer()) {
            const std::string key = entry.first.c_str();
            const bool inside = folder.empty() || key == folder || key.compare(0, folder.size() + 1, folder + "/") == 0;
            if (!inside) continue;
            Object* object = PPtr<Object>::Resolve(entry.second.GetInstanceID());
            if (!object) continue;
            manager->PreloadDependencies(object->GetInstanceID());
            ScriptingObjectPtr wrapper = MatchingWrapper(*object, klass);
            if (wrapper && std::find(wrappers.begin(), wrappers.end(), wrapper) == wrappers.end()) wrappers.push_back(wrapper);
        }
    }
    return ObjectArrayFromWrappers(wrappers.data(), int(wrappers.size()), klass);
}

ScriptingObjectPtr Resources_GetBuiltinResource(ScriptingObjectPtr systemType, ScriptingStringPtr path) {
    ScriptingClassPtr klass = ClassOfTypeOrRaise(systemType);
    const EngineString name = path ? ScriptingStringToUtf8(path) : EngineString();
    if (name.empty()) RaiseArgumentException("Invalid path");
    const int classID = ClassIDForFindObjectsOfType(klass);
    if (classID < 0) return nullptr;
    Object* object = GetBuiltinResourceManager().GetResource(classID, name.c_str());
    if (!object) return nullptr;
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
    return IsOfClass(wrapper, klass) ? wrapper : nullptr;
}

void Resources_UnloadAsset(ScriptingObjectPtr asset) {
    Object* object = ScriptingObjectToNative(asset, kClassObject);
    if (!object) return;
    // Not under the object lock: a persistent asset is first detached from
    // its file under the persistent manager's lock, which comes before it.
    DestroySingleObject(object);
}

const CommonScriptingClasses* Common() {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

ScriptingObjectPtr Resources_UnloadUnusedAssets() {
    const CommonScriptingClasses* common = Common();
    return NewScriptAsyncOperation(common ? common->asyncOperation : nullptr, UnloadUnusedAssetsAsync());
}

AssetBundle& SelfBundle(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<AssetBundle>(self); }

ScriptingObjectPtr AssetBundle_Load(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr systemType) {
    AssetBundle& bundle = SelfBundle(self);
    ScriptingClassPtr klass = ClassOfTypeOrRaise(systemType);
    const int classID = ClassIDForFindObjectsOfType(klass);
    if (classID < 0) return nullptr;
    const EngineString text = name ? ScriptingStringToUtf8(name) : EngineString();
    Object* object = LoadNamedObjectFromAssetBundle(bundle, text.c_str(), classID, [&](Object* candidate) {
        return IsOfClass(GetOrCreateScriptingWrapper(candidate), klass);
    });
    return object ? GetOrCreateScriptingWrapper(object) : nullptr;
}

ScriptingObjectPtr AssetBundle_LoadAsync(ScriptingObjectPtr self, ScriptingStringPtr name,
                                         ScriptingObjectPtr systemType) {
    AssetBundle& bundle = SelfBundle(self);
    const EngineString text = name ? ScriptingStringToUtf8(name) : EngineString();
    const CommonScriptingClasses* common = Common();
    ScriptingObjectPtr request = NewScriptAsyncOperation(common ? common->assetBundleRequest : nullptr,
                                                         LoadAssetBundleAssetAsync(bundle, text.c_str()));
    if (!request) return nullptr;
    // The wrapper is the script object itself: its fields are counted references.
    static_cast<OrvanEngine::AssetBundleRequest*>(request)->Fill(
        ScriptAsyncOperationField(request), static_cast<OrvanEngine::AssetBundle*>(self), name,
        static_cast<System::Type*>(systemType));
    return request;
}

AssetBundleLoadOperation* BundleLoadOperation(ScriptingObjectPtr self) {
    return dynamic_cast<AssetBundleLoadOperation*>(&ScriptAsyncOperationOrRaise(self));
}

ScriptingObjectPtr AssetBundleCreateRequest_get_assetBundle(ScriptingObjectPtr self) {
    AssetBundleLoadOperation* operation = BundleLoadOperation(self);
    AssetBundle* bundle = operation ? operation->GetAssetBundle() : nullptr;
    return bundle ? GetOrCreateScriptingWrapper(bundle) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(ScriptingObjectPtr self) {
    if (AssetBundleLoadOperation* operation = BundleLoadOperation(self)) operation->DisableCompatibilityChecks();
}

ScriptingArrayPtr AssetBundle_LoadAll(ScriptingObjectPtr self, ScriptingObjectPtr systemType) {
    AssetBundle& bundle = SelfBundle(self);
    ScriptingClassPtr klass = ClassOfTypeOrRaise(systemType);
    const int classID = ClassIDForFindObjectsOfType(klass);
    std::vector<ScriptingObjectPtr> wrappers;
    if (classID >= 0) {
        std::vector<Object*> objects;
        LoadAllObjectsFromAssetBundle(bundle, classID, objects);
        for (Object* object : objects) {
            ScriptingObjectPtr wrapper = object ? GetOrCreateScriptingWrapper(object) : nullptr;
            if (IsOfClass(wrapper, klass)) wrappers.push_back(wrapper);
        }
    }
    return ObjectArrayFromWrappers(wrappers.data(), int(wrappers.size()), klass);
}

void AssetBundle_Unload(ScriptingObjectPtr self, bool unloadAllLoadedObjects) {
    UnloadAssetBundle(&SelfBundle(self), unloadAllLoadedObjects);
}

}  // namespace

void RegisterAssetScriptBindings() {
    AddInternalCall("OrvanEngine.Resources::Load(System.String,System.Type)", &Resources_Load);
    AddInternalCall("OrvanEngine.Resources::LoadAll(System.String,System.Type)", &Resources_LoadAll);
    AddInternalCall("OrvanEngine.Resources::GetBuiltinResource(System.Type,System.String)",
                    &Resources_GetBuiltinResource);
    AddInternalCall("OrvanEngine.Resources::UnloadAsset(OrvanEngine.Object)", &Resources_UnloadAsset);
    AddInternalCall("OrvanEngine.AssetBundle::Load(System.String,System.Type)", &AssetBundle_Load);
    AddInternalCall("OrvanEngine.Resources::UnloadUnusedAssets()", &Resources_UnloadUnusedAssets);
    AddInternalCall("OrvanEngine.AssetBundle::LoadAsync(System.String,System.Type)", &AssetBundle_LoadAsync);
    AddInternalCall("OrvanEngine.AssetBundle::LoadAll(System.Type)", &AssetBundle_LoadAll);
    AddInternalCall("OrvanEngine.AssetBundleCreateRequest::get_assetBundle()",
                    &AssetBundleCreateRequest_get_assetBundle);
    AddInternalCall("OrvanEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()",
                    &AssetBundleCreateRequest_DisableCompatibilityChecks);
    AddInternalCall("OrvanEngine.AssetBundle::Unload(System.Boolean)", &AssetBundle_Unload);
}

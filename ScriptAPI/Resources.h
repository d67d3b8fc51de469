#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// Assets found by path in the game's resource folders and in the engine's
// built-in set.
class Resources final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Resources, System::Object);

public:
    using TypeRef = sr::Ref<System::Type>;
    using StringRef = sr::Ref<System::String>;

    // Any asset under the path.
    static sr::Ref<OrvanEngine::Object> Load(const StringRef& path);
    // The first asset under the path of the type (or a game object's
    // component of it); its dependencies are loaded first.
    static sr::Ref<OrvanEngine::Object> Load(const StringRef& path, const TypeRef& type);
    // Every asset of the type under the folder (its path and the paths
    // below it), in path order.
    static sr::Ref<System::Array> LoadAll(const StringRef& path, const TypeRef& type);
    static sr::Ref<System::Array> LoadAll(const StringRef& path);
    static sr::Ref<System::Array> FindObjectsOfTypeAll(const TypeRef& type);
    template <class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> FindObjectsOfTypeAll() {
        return ConvertObjects<T>(FindObjectsOfTypeAll(sr::GetSystemType<T>()));
    }
    // A new array of T of the same length, every element cast to T
    // (InvalidCastException for one that is not); null for null.
    template <class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> ConvertObjects(const sr::Ref<System::Array>& objects) {
        return OrvanEngine::Object::ConvertObjects<T>(objects);
    }
    static sr::Ref<OrvanEngine::Object> GetBuiltinResource(const TypeRef& type, const StringRef& path);
    static void UnloadAsset(const sr::Ref<OrvanEngine::Object>& assetToUnload);
    // Frees the assets nothing references, on the main thread.
    static sr::Ref<AsyncOperation> UnloadUnusedAssets();
};

// The asset of a path, looked up when it is asked for.
class ResourceRequest final : public AsyncOperation {
    SR_CLASS_IN("OrvanEngine", ResourceRequest, AsyncOperation);

public:
    sr::Ref<OrvanEngine::Object> get_asset();

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_Path);
    SR_PRIVATE_FIELD(sr::Ref<System::Type>, m_Type);
};

}  // namespace OrvanEngine

#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

class AssetBundleRequest;

// A downloaded package of assets, searched by name.
class AssetBundle final : public Object {
    SR_CLASS_IN("OrvanEngine", AssetBundle, Object);

public:
    using TypeRef = sr::Ref<System::Type>;
    using StringRef = sr::Ref<System::String>;

    sr::Ref<OrvanEngine::Object> Load(const StringRef& name);
    sr::Ref<OrvanEngine::Object> Load(const StringRef& name, const TypeRef& type);
    sr::Ref<AssetBundleRequest> LoadAsync(const StringRef& name, const TypeRef& type);
    sr::Ref<System::Array> LoadAll(const TypeRef& type);
    // Also destroys the assets loaded from it when asked to.
    void Unload(bool unloadAllLoadedObjects);
};

// The making of a bundle from memory.
class AssetBundleCreateRequest final : public AsyncOperation {
    SR_CLASS_IN("OrvanEngine", AssetBundleCreateRequest, AsyncOperation);

public:
    sr::Ref<AssetBundle> get_assetBundle();
    void DisableCompatibilityChecks();
};

// An asset of a bundle loaded in the background (the engine fills it).
class AssetBundleRequest final : public AsyncOperation {
    SR_CLASS_IN("OrvanEngine", AssetBundleRequest, AsyncOperation);

public:
    // A request without a bundle raises the null-reference exception.
    sr::Ref<OrvanEngine::Object> get_asset();

    // The engine's side fills a new request with its operation and what was asked.
    void Fill(void* operation, const sr::Ref<AssetBundle>& bundle, const sr::Ref<System::String>& path,
              const sr::Ref<System::Type>& type) {
        SetNativeOperation(operation);
        m_AssetBundle = bundle;
        m_Path = path;
        m_Type = type;
    }

private:
    SR_PRIVATE_FIELD(sr::Ref<AssetBundle>, m_AssetBundle);
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_Path);
    SR_PRIVATE_FIELD(sr::Ref<System::Type>, m_Type);
};

}  // namespace OrvanEngine

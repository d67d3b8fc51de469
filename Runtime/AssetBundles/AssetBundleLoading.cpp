#include "Runtime/AssetBundles/AssetBundleLoading.h"

#include <atomic>
#include <cstring>
#include <set>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/FileStream.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Core/Web/WWWCached.h"
#include "Runtime/Core/Web/WebBlockTable.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/AssetBundles/AssetLoadingPlayerHooks.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

std::atomic<AssetBundleScripting*> s_Scripting{nullptr};

constexpr const char* kNotValidBundle = "The orvan3d file is not a valid asset bundle.";

void LogError(const EngineString& text) { LogMessage(text, 0, "", 0, kLogError, 0, 0); }
void LogWarning(const EngineString& text) { LogMessage(text, 0, "", 0, kLogWarning, 0, 0); }

bool StartsWith(const EngineString& text, const char* prefix) {
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The pointer table the serialized file reads through: one entry per block
// of the stream's body, kept by the bundle for as long as the file is open.
std::vector<uint8_t*> BlockPointers(const WebBlockTable& table) {
    std::vector<uint8_t*> pointers(table.GetBlockCount());
    for (size_t i = 0; i < pointers.size(); ++i) pointers[i] = const_cast<uint8_t*>(table.GetBlock(i));
    return pointers;
}

void UnloadFiles(PathNamePersistentManager& manager, const std::vector<EngineString>& names) {
    for (const EngineString& name : names) manager.UnloadStream(name.c_str());
}

}  // namespace

bool AssetBundleScripting::GetScriptSerializationHash(const char*, const char*, const char*, uint32_t&) { return false; }

AssetBundleScripting& GetAssetBundleScripting() {
    static AssetBundleScripting defaults;
    AssetBundleScripting* installed = s_Scripting.load();
    return installed ? *installed : defaults;
}

void SetAssetBundleScripting(AssetBundleScripting* scripting) { s_Scripting.store(scripting); }

bool IsAcceptedBundleFileName(const char* name) {
    const EngineString text(name ? name : "");
    if (IsBuiltinResourcesPath(text.c_str())) return false;
    return StartsWith(text, "BuildPlayer-") || StartsWith(text, "CustomAssetBundle") || StartsWith(text, "CAB");
}

AssetBundle* GetAssetBundleFromWWW(WWW& download) {
    if (!download.IsDone()) return nullptr;
    if (download.GetDownloadKind() == kWWWCachedDownload) {
        Object* cached = static_cast<WWWCached&>(download).GetAssetBundle();
        return Object::IsDerivedFrom(cached, kClassAssetBundle) ? static_cast<AssetBundle*>(cached) : nullptr;
    }
    return ExtractAssetBundle(download.GetWebStream(), download.GetUrl(), true);
}

AssetBundle* ExtractAssetBundle(WebStream* stream, const char* url, bool check) {
    const char* urlText = url ? url : "";
    if (!stream) return nullptr;
    FileStream* reader = stream->GetFileStream();
    if (!reader) return nullptr;
    const std::vector<FileEntry> entries = reader->CopyEntries();

    if (!entries.empty()) {
        Object* existing = Object::FindLoadedObject(stream->GetAssetBundleInstanceID());
        if (Object::IsDerivedFrom(existing, kClassAssetBundle)) return static_cast<AssetBundle*>(existing);
    }
    if (entries.empty()) {
        LogError(kNotValidBundle);
        return nullptr;
    }
    const bool firstIsPlayer = StartsWith(entries[0].name, "BuildPlayer-");
    const bool secondIsPlayer = entries.size() >= 2 && StartsWith(entries[1].name, "BuildPlayer-");
    const bool firstIsCustom = StartsWith(entries[0].name, "CustomAssetBundle") || StartsWith(entries[0].name, "CAB");
    bool accepted = firstIsPlayer || secondIsPlayer || firstIsCustom;
    // Each contained name becomes a logical path of the persistent manager:
    // none may take a built-in path or a name outside the bundle prefixes.
    for (const FileEntry& entry : entries) accepted = accepted && IsAcceptedBundleFileName(entry.name.c_str());
    if (!accepted) {
        LogError(kNotValidBundle);
        return nullptr;
    }

    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    if (!manager) return nullptr;
    std::vector<std::vector<uint8_t*>> pointerTables;
    std::vector<EngineString> registered;
    {
        MutexLock lock(manager->GetMutex());
        for (const FileEntry& entry : entries) {
            if (manager->IsStreamLoaded(entry.name.c_str())) {
                LogError(Format("The asset bundle '%s' can't be loaded because another asset bundle with the same "
                                "files are already loaded",
                                urlText));
                return nullptr;
            }
        }
        pointerTables.reserve(entries.size());
        for (const FileEntry& entry : entries) {
            bool opened = false;
            if (entry.blocks && entry.start <= entry.end) {
                pointerTables.push_back(BlockPointers(*entry.blocks));
                opened = manager->LoadFromMemory(entry.name.c_str(), pointerTables.back().data(), size_t(entry.start),
                                                 size_t(entry.end));
            }
            if (!opened) {
                // The files registered so far read from the stream's blocks,
                // which nothing keeps once this returns: they go too.
                UnloadFiles(*manager, registered);
                LogError(Format("The asset bundle '%s' can't be loaded because it was not built with the right "
                                "version or build target.",
                                urlText));
                return nullptr;
            }
            registered.push_back(entry.name);
        }
    }
    AssetBundle* bundle = LoadAssetBundle(urlText, entries[0].name.c_str(), nullptr, stream, false);
    if (!bundle) {
        UnloadFiles(*manager, registered);
        return nullptr;
    }
    bundle->m_FileNames = registered;
    bundle->m_BlockPointers = std::move(pointerTables);
    if (check) {
        EngineString error;
        if (!TestAssetBundleCompatibility(*bundle, urlText, error)) {
            LogError(error);
            UnloadAssetBundle(bundle, true);
            return nullptr;
        }
    }
    return bundle;
}

AssetBundle* LoadAssetBundle(const char* url, const char* mainFileName, std::vector<EngineString>* ownedFiles,
                             WebStream* stream, bool check) {
    AssetBundle* bundle = nullptr;
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    if (manager && mainFileName) {
        int localID = 0;
        if (manager->PathAndLocalIDToClassID(mainFileName, 1) == kClassAssetBundle) localID = 1;
        else if (manager->PathAndLocalIDToClassID(mainFileName, 2) == kClassAssetBundle) localID = 2;
        if (localID) {
            Object* found = PPtr<Object>::Resolve(manager->PathAndLocalIDToInstanceID(mainFileName, localID));
            if (Object::IsDerivedFrom(found, kClassAssetBundle)) bundle = static_cast<AssetBundle*>(found);
        }
    }
    if (!bundle) {
        // Created with a new run-time ID and entered in the map.
        bundle = static_cast<AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
        if (!bundle) return nullptr;
        if (bundle->GetInstanceID() == 0) Object::AssignNewInstanceID(bundle);
        bundle->OnAfterLoad(kAfterLoadCreatedFromCode);
        // A package without a bundle object fails the run-time check.
        bundle->m_RuntimeCompatibility = 0;
    }
    bundle->m_URL = url ? url : "";
    if (bundle->m_OwnedFiles) {
        ORVAN_DELETE(bundle->m_OwnedFiles, kMemFile);
        bundle->m_OwnedFiles = nullptr;
    }
    if (ownedFiles) bundle->m_OwnedFiles = ownedFiles;
    if (stream) {
        bundle->SetStream(stream);
        stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    }
    if (check) {
        EngineString error;
        if (!TestAssetBundleCompatibility(*bundle, url ? url : "", error)) {
            LogError(error);
            UnloadAssetBundle(bundle, true);
            return nullptr;
        }
    }
    return bundle;
}

bool TestAssetBundleCompatibility(AssetBundle& bundle, const char* url, EngineString& error) {
    error.clear();
    const char* urlText = url ? url : "";
    bool scriptMismatch = false;
    for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility) {
        uint32_t supported = 0;
        if (!GetAssetBundleScripting().GetScriptSerializationHash(info.assemblyName.c_str(), info.nameSpace.c_str(),
                                                                  info.className.c_str(), supported))
            continue;
        if (supported == info.hash) continue;
        const EngineString fullName =
            info.nameSpace.empty() ? info.className : info.nameSpace + "." + info.className;
        LogWarning(Format("AssetBundle loading failed because the %s script serialization hash does not match. "
                          "Supported: %08x, loading: %08x\n",
                          fullName.c_str(), supported, info.hash));
        scriptMismatch = true;
    }
    if (scriptMismatch) {
        error = Format("The asset bundle '%s' could not be loaded because it references scripts that are not "
                       "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                       urlText);
        return false;
    }
    bool classMismatch = false;
    for (const AssetBundle::ClassHash& entry : bundle.m_ClassCompatibility) {
        const auto classHash = GetAssetLoadingPlayerHooks().getClassHash;
        const uint32_t supported = classHash ? classHash(entry.first) : 0;
        if (supported == 0 || supported == entry.second) continue;
        LogWarning(Format("AssetBundle loading failed because the %s class serialization hash does not match. "
                          "Supported: %08x, loading: %08x\n",
                          Object::ClassIDToString(entry.first), supported, entry.second));
        classMismatch = true;
    }
    if (classMismatch) {
        error = Format("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                       "incompatible version. Rebuild the AssetBundle to fix this error.",
                       urlText);
        return false;
    }
    if (bundle.m_RuntimeCompatibility != 0) return true;
    error = Format("The asset bundle '%s' could not be loaded because it is not compatible with this newer version "
                   "of the Orvan runtime. Rebuild the AssetBundle to fix this error.",
                   urlText);
    return false;
}

void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllObjects) {
    if (!bundle) return;
    PreloadManager& preload = GetPreloadManager();
    preload.LockPreloading();
    std::vector<EngineString> files;
    if (!bundle->m_FileNames.empty()) files = bundle->m_FileNames;
    else if (bundle->m_CachedFiles) files.assign(bundle->m_CachedFiles->files.begin(), bundle->m_CachedFiles->files.end());
    else if (bundle->m_OwnedFiles) files = *bundle->m_OwnedFiles;
    const int bundleID = bundle->GetInstanceID();
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    if (files.empty()) {
        LogError("Resource file has already been unloaded.");
    } else if (manager) {
        for (const EngineString& file : files) {
            std::set<int> loaded;
            manager->GetLoadedInstanceIDsAtPath(file.c_str(), loaded);
            for (int id : loaded) {
                if (id == bundleID) continue;
                Object* object = Object::FindLoadedObject(id);
                if (!object) continue;
                if (unloadAllObjects) DestroySingleObject(object);
                else manager->MakeObjectUnpersistent(id, 1);
            }
        }
        // The files close before the bundle drops the stream their blocks live in.
        UnloadFiles(*manager, files);
    }
    if (Object* object = Object::FindLoadedObject(bundleID)) DestroySingleObject(object);
    preload.UnlockPreloading();
}

bool IsValidPreloadRange(const AssetBundle& bundle, int32_t index, int32_t size) {
    const int64_t begin = index, count = size;
    return begin >= 0 && count >= 0 && begin + count <= int64_t(bundle.m_PreloadTable.size());
}

void ReportInvalidPreloadRange(const AssetBundle& bundle, const char* entryName) {
    LogError(Format("AssetBundle '%s' has an invalid preload range for '%s'.", bundle.m_URL.c_str(),
                    entryName ? entryName : ""));
}

void PreloadAssetBundleEntry(AssetBundle& bundle, const AssetInfo& info, const char* entryName) {
    if (!IsValidPreloadRange(bundle, info.preloadIndex, info.preloadSize)) {
        ReportInvalidPreloadRange(bundle, entryName);
        return;
    }
    for (int32_t i = 0; i < info.preloadSize; ++i)
        PPtr<Object>::Resolve(bundle.m_PreloadTable[size_t(info.preloadIndex + i)].GetInstanceID());
}

namespace {

// The game object's first component of the class that `accept` takes.
Orvan::Component* AcceptedComponent(const Orvan::GameObject& gameObject, int classID,
                                    const std::function<bool(Object*)>& accept) {
    if (!accept) return gameObject.FindComponentDerivedFrom(classID);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Orvan::Component* component = gameObject.GetComponentAtIndex(i);
        if (component && Object::IsDerivedFrom(component, classID) && accept(component)) return component;
    }
    return nullptr;
}

// The object itself, or the game object's component, when it matches.
Object* MatchEntry(AssetBundle& bundle, const AssetBundle::ContainerEntry& entry, int classID,
                   std::vector<Object*>* all, const std::function<bool(Object*)>& accept = {}) {
    Object* object = PPtr<Object>::Resolve(entry.second.asset.GetInstanceID());
    if (!object) return nullptr;
    Object* first = nullptr;
    if (Object::IsDerivedFrom(object, classID) && (!accept || accept(object))) {
        PreloadAssetBundleEntry(bundle, entry.second, entry.first.c_str());
        first = object;
        if (all) all->push_back(object);
        else return object;
    }
    if (Object::IsDerivedFrom(object, kClassGameObject)) {
        if (Orvan::Component* component = AcceptedComponent(*static_cast<Orvan::GameObject*>(object), classID, accept)) {
            PreloadAssetBundleEntry(bundle, entry.second, entry.first.c_str());
            if (all) all->push_back(component);
            if (!first) first = component;
        }
    }
    return first;
}

}  // namespace

Object* LoadNamedObjectFromAssetBundle(AssetBundle& bundle, const char* name, int classID,
                                       const std::function<bool(Object*)>& accept) {
    const AssetBundle::Range range = bundle.FindEntriesByName(name);
    for (auto it = range.first; it != range.second; ++it)
        if (Object* match = MatchEntry(bundle, *it, classID, nullptr, accept)) return match;
    return nullptr;
}

void LoadAllObjectsFromAssetBundle(AssetBundle& bundle, int classID, std::vector<Object*>& out) {
    for (const AssetBundle::ContainerEntry& entry : bundle.m_Container) MatchEntry(bundle, entry, classID, &out);
}

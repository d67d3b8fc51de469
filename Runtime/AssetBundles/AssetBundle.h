#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Web/AssetBundleServices.h"

class WebStream;

// Where an asset's preload list lies in the bundle's preload table, and the asset.
struct AssetInfo {
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

// A script class whose serialized layout the bundle's content depends on.
struct AssetBundleScriptInfo {
    EngineString className;
    EngineString nameSpace;
    EngineString assemblyName;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

// The object of a downloaded package that describes the rest: its assets
// by (lower-case) name with their preload lists, and the fingerprints of
// the script and engine classes it was built against.
class AssetBundle : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    using PreloadTable = std::vector<PPtr<Object>>;
    using ContainerEntry = std::pair<EngineString, AssetInfo>;
    // Sorted by key; equal keys keep the order they were read or added in.
    using Container = std::vector<ContainerEntry>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;
    using ClassHash = std::pair<int32_t, uint32_t>;

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    ~AssetBundle() override;

    // The entries whose key equals the name with A to Z lowered.
    Range FindEntriesByName(const char* name) const;
    // Adds under the name as given (builders lower-case their keys).
    void AddEntry(const char* key, const AssetInfo& info);

    PreloadTable m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<ClassHash> m_ClassCompatibility;
    uint32_t m_RuntimeCompatibility = 1;

    // --- In memory only ---

    // Takes one reference on the stream; the previous one is released.
    void SetStream(WebStream* stream);
    WebStream* GetStream() const { return m_Stream; }
    // The files registered for the bundle (the stream's names) and the block
    // tables they read from, which live as long as the bundle.
    std::vector<EngineString> m_FileNames;
    std::vector<std::vector<uint8_t*>> m_BlockPointers;
    // The download cache's record when the bundle came from the cache.
    CachedFilesRecord* m_CachedFiles = nullptr;
    bool m_HasCachedFiles = false;
    // An owned list of files (none of this system's callers gives one).
    std::vector<EngineString>* m_OwnedFiles = nullptr;
    EngineString m_URL;

private:
    WebStream* m_Stream = nullptr;
};

// The object of a shared-assets file that lists what a level loads first.
class PreloadData : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(PreloadData, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    PreloadData(MemoryLabel label, ObjectCreationMode mode);
    ~PreloadData() override;

    std::vector<PPtr<Object>> m_Assets;
};

#pragma once
#include <utility>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

// One asset of the resource manager and the assets to load with it.
struct ResourceManager_Dependency {
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>, STLAllocator<PPtr<Object>, kMemManager>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// The global manager of table slot 12: asset paths (lower case) to assets,
// and per asset what it needs loaded with it. It lists objects without
// keeping them alive: the unused-asset pass does not scan it.
class ResourceManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    using Entry = std::pair<EngineString, PPtr<Object>>;
    // Sorted by key (bytewise); equal keys keep the order they were read in.
    using Container = std::vector<Entry, STLAllocator<Entry, kMemManager>>;
    using DependencyList = std::vector<ResourceManager_Dependency, STLAllocator<ResourceManager_Dependency, kMemManager>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    ResourceManager(MemoryLabel label, ObjectCreationMode mode);
    ~ResourceManager() override;

    // The entries whose key equals the path with A to Z lowered.
    Range GetPathRange(const char* path) const;
    // Loads every object the dependency table lists for the object, and for
    // those in turn; each object once, cycles included.
    void PreloadDependencies(int instanceID);

    // Building a manager from code (the data builder, tests): the container
    // is re-sorted and the dependencies sorted by object.
    void AddAsset(const char* lowerCasePath, int instanceID);
    void AddDependencies(int instanceID, const std::vector<int>& dependencies);
    const Container& GetContainer() const { return m_Container; }
    const DependencyList& GetDependentAssets() const { return m_DependentAssets; }

private:
    void SortAfterRead();

    Container m_Container;
    DependencyList m_DependentAssets;
};

// The manager of table slot 12, or null.
ResourceManager* GetResourceManager();

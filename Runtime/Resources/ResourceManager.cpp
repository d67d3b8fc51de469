#include "Runtime/Resources/ResourceManager.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Resources/ResourceNames.h"

namespace {

constexpr int kResourceManagerSlot = 12;

bool KeyLess(const ResourceManager::Entry& a, const ResourceManager::Entry& b) {
    return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
}

const ResourceManager_Dependency* FindDependency(const ResourceManager::DependencyList& list, int instanceID) {
    auto it = std::lower_bound(list.begin(), list.end(), instanceID,
                               [](const ResourceManager_Dependency& d, int id) { return d.m_Object.GetInstanceID() < id; });
    return it != list.end() && it->m_Object.GetInstanceID() == instanceID ? &*it : nullptr;
}

}  // namespace

ResourceManager::ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ResourceManager::~ResourceManager() = default;

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.TransferWithTypeString(m_Container, "m_Container", "map");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (TransferFunction::IsReading()) SortAfterRead();
}

ORVAN_DEFINE_TRANSFER(ResourceManager)

void ResourceManager::SortAfterRead() {
    // Stable: entries under one path keep the order they were read in.
    std::stable_sort(m_Container.begin(), m_Container.end(), KeyLess);
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
                         return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
                     });
}

ResourceManager::Range ResourceManager::GetPathRange(const char* path) const {
    Entry key{ToLowerASCII(path ? path : ""), PPtr<Object>()};
    return std::equal_range(m_Container.begin(), m_Container.end(), key, KeyLess);
}

void ResourceManager::PreloadDependencies(int instanceID) {
    // An explicit stack of (entry, next dependency) frames instead of
    // recursion: the chains come from data files. The visiting order is the
    // recursive one: each dependency is resolved, then walked, in stored order.
    struct Frame {
        const ResourceManager_Dependency* entry;
        size_t next;
    };
    std::set<int> visited;
    std::vector<Frame> stack;
    auto enter = [&](int id) {
        if (visited.count(id)) return;
        const ResourceManager_Dependency* entry = FindDependency(m_DependentAssets, id);
        if (!entry) return;
        visited.insert(id);
        stack.push_back(Frame{entry, 0});
    };
    enter(instanceID);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.entry->m_Dependencies.size()) {
            stack.pop_back();
            continue;
        }
        const int dependency = frame.entry->m_Dependencies[frame.next++].GetInstanceID();
        PPtr<Object>::Resolve(dependency);
        enter(dependency);
    }
}

void ResourceManager::AddAsset(const char* lowerCasePath, int instanceID) {
    Entry entry{EngineString(lowerCasePath ? lowerCasePath : ""), PPtr<Object>(instanceID)};
    auto at = std::upper_bound(m_Container.begin(), m_Container.end(), entry, KeyLess);
    m_Container.insert(at, std::move(entry));
}

void ResourceManager::AddDependencies(int instanceID, const std::vector<int>& dependencies) {
    ResourceManager_Dependency entry;
    entry.m_Object = PPtr<Object>(instanceID);
    for (int id : dependencies) entry.m_Dependencies.push_back(PPtr<Object>(id));
    auto at = std::upper_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                               [](int id, const ResourceManager_Dependency& d) { return id < d.m_Object.GetInstanceID(); });
    m_DependentAssets.insert(at, std::move(entry));
}

ResourceManager* GetResourceManager() {
    Object* manager = GetManagerByIndex(kResourceManagerSlot);
    return Object::IsDerivedFrom(manager, kClassResourceManager) ? static_cast<ResourceManager*>(manager) : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(ResourceManager)

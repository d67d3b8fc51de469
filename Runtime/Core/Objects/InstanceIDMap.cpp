#include "Runtime/Core/Objects/InstanceIDMap.h"

namespace {

InstanceIDMap* s_InstanceIDMap = nullptr;

// The table doubles past half full: this many expected entries gives the
// 131072 buckets the engine starts with.
constexpr size_t kExpectedEntries = InstanceIDMap::kInitialBucketCount / 2 - 1;

}  // namespace

InstanceIDMap::InstanceIDMap() : m_Map(kExpectedEntries) {
    m_Map.set_empty_key(kEmptyKey);
    m_Map.set_deleted_key(kDeletedKey);
}

void InstanceIDMap::NoteChange(int32_t instanceID) {
    const uint64_t version = s_Version.load(std::memory_order_relaxed) + 1;
    s_Changes[version % kChangesKept] = instanceID;
    s_Version.store(version, std::memory_order_relaxed);
}

bool InstanceIDMap::Insert(int32_t instanceID, Object* object) {
    if (instanceID == kEmptyKey || instanceID == kDeletedKey) return false;
    if (!m_Map.insert(std::make_pair(instanceID, object)).second) return false;
    NoteChange(instanceID);
    return true;
}

bool InstanceIDMap::Erase(int32_t instanceID, const Object* object) {
    if (instanceID == kEmptyKey || instanceID == kDeletedKey) return false;
    auto it = m_Map.find(instanceID);
    if (it == m_Map.end() || it->second != object) return false;
    m_Map.erase(it);
    NoteChange(instanceID);
    return true;
}

void CreateInstanceIDMap() {
    if (!s_InstanceIDMap) s_InstanceIDMap = ORVAN_NEW(InstanceIDMap, kMemBaseObject);
    InstanceIDMap::s_ChangesFloor = InstanceIDMap::s_Version.fetch_add(1, std::memory_order_relaxed) + 1;
}

void DestroyInstanceIDMap() {
    ORVAN_DELETE(s_InstanceIDMap, kMemBaseObject);
    s_InstanceIDMap = nullptr;
    InstanceIDMap::s_ChangesFloor = InstanceIDMap::s_Version.fetch_add(1, std::memory_order_relaxed) + 1;
}

InstanceIDMap* GetInstanceIDMap() { return s_InstanceIDMap; }

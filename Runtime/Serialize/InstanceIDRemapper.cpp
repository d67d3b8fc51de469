#include "Runtime/Serialize/InstanceIDRemapper.h"

#include <climits>

int InstanceIDRemapper::RangeInstanceID(int64_t rangeStart, int64_t localID) {
    const int64_t id = rangeStart + 2 * localID;
    return localID >= 0 && id > 0 && id <= INT32_MAX ? int(id) : 0;
}

int InstanceIDRemapper::GetOrCreateInstanceID(const SerializedObjectKey& key) {
    if (key.serializedFileIndex == -1) return 0;
    if (IsRangeActive() && key.serializedFileIndex == m_RangeFile) return RangeInstanceID(m_RangeStart, key.localID);
    auto found = m_Forward.find(key);
    if (found != m_Forward.end()) return found->second;
    m_Counter += 2;
    m_Forward.emplace(key, m_Counter);
    m_Reverse.emplace(m_Counter, key);
    return m_Counter;
}

bool InstanceIDRemapper::InstanceIDToKey(int instanceID, SerializedObjectKey& out) const {
    if (IsInActiveRange(instanceID)) {
        out.serializedFileIndex = m_RangeFile;
        out.localID = (instanceID - m_RangeStart) / 2;
        return true;
    }
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end()) {
        out = SerializedObjectKey{};
        return false;
    }
    out = found->second;
    return true;
}

int InstanceIDRemapper::FindInstanceID(const SerializedObjectKey& key) const {
    auto found = m_Forward.find(key);
    return found != m_Forward.end() ? found->second : 0;
}

bool InstanceIDRemapper::Bind(int instanceID, const SerializedObjectKey& key) {
    if (instanceID == 0 || key.serializedFileIndex == -1) return false;
    auto forward = m_Forward.find(key);
    auto reverse = m_Reverse.find(instanceID);
    if (forward != m_Forward.end() || reverse != m_Reverse.end()) {
        return forward != m_Forward.end() && reverse != m_Reverse.end() && forward->second == instanceID &&
               reverse->second == key;
    }
    m_Forward.emplace(key, instanceID);
    m_Reverse.emplace(instanceID, key);
    return true;
}

void InstanceIDRemapper::RemoveFile(int serializedFileIndex) {
    auto first = m_Forward.lower_bound(SerializedObjectKey{serializedFileIndex, INT32_MIN});
    auto last = m_Forward.upper_bound(SerializedObjectKey{serializedFileIndex, INT32_MAX});
    for (auto it = first; it != last; ++it) m_Reverse.erase(it->second);
    m_Forward.erase(first, last);
}

void InstanceIDRemapper::RemoveInstanceID(int instanceID) {
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end()) return;
    m_Forward.erase(found->second);
    m_Reverse.erase(found);
}

void InstanceIDRemapper::ForEachInstanceIDOfFile(int serializedFileIndex, const std::function<void(int)>& visit) const {
    auto first = m_Forward.lower_bound(SerializedObjectKey{serializedFileIndex, INT32_MIN});
    auto last = m_Forward.upper_bound(SerializedObjectKey{serializedFileIndex, INT32_MAX});
    for (auto it = first; it != last; ++it) visit(it->second);
}

void InstanceIDRemapper::SetPreallocatedRange(int start, int end, int serializedFileIndex) {
    m_RangeStart = start;
    m_RangeEnd = end;
    m_RangeFile = serializedFileIndex;
}

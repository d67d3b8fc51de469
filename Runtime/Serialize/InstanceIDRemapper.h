#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "Runtime/Core/Memory/STLAllocator.h"

// Where a persistent object lives: its serialized-file index and its local ID
// in that file. Index -1 means "no file".
struct SerializedObjectKey {
    int32_t serializedFileIndex = -1;
    int32_t localID = 0;

    friend bool operator<(const SerializedObjectKey& a, const SerializedObjectKey& b) {
        if (a.serializedFileIndex != b.serializedFileIndex) return a.serializedFileIndex < b.serializedFileIndex;
        return a.localID < b.localID;
    }
    friend bool operator==(const SerializedObjectKey& a, const SerializedObjectKey& b) {
        return a.serializedFileIndex == b.serializedFileIndex && a.localID == b.localID;
    }
};

// Persistent instance IDs and the keys they stand for. IDs are even and
// handed out in increasing order the first time a key is asked for, and stay
// bound to it until forgotten. While a preallocated range is active, the keys
// of its file map to range start + 2 x local ID by arithmetic alone.
// Guarded by the persistent manager's main lock.
class InstanceIDRemapper {
public:
    // 0 for index -1 (and for a range ID that would not be a valid int32).
    int GetOrCreateInstanceID(const SerializedObjectKey& key);
    // False (key (-1, 0)) for an unknown ID.
    bool InstanceIDToKey(int instanceID, SerializedObjectKey& out) const;
    // The ID a key has been given, without creating one; 0 when none.
    int FindInstanceID(const SerializedObjectKey& key) const;
    // Binds an ID chosen elsewhere to a key (the file writer binds the
    // objects it writes); false when either side is bound to something else.
    bool Bind(int instanceID, const SerializedObjectKey& key);

    void RemoveFile(int serializedFileIndex);
    void RemoveInstanceID(int instanceID);
    // Calls visit(instance ID) for every mapped key of the file.
    void ForEachInstanceIDOfFile(int serializedFileIndex, const std::function<void(int)>& visit) const;

    int GetCounter() const { return m_Counter; }
    void SetCounter(int counter) { m_Counter = counter; }

    void SetPreallocatedRange(int start, int end, int serializedFileIndex);
    void ClearPreallocatedRange() { SetPreallocatedRange(0, 0, -1); }
    bool IsRangeActive() const { return m_RangeFile != -1; }
    bool IsInActiveRange(int instanceID) const {
        return IsRangeActive() && instanceID >= m_RangeStart && instanceID <= m_RangeEnd;
    }
    int GetRangeStart() const { return m_RangeStart; }
    int GetRangeEnd() const { return m_RangeEnd; }
    int GetRangeFile() const { return m_RangeFile; }

    // range start + 2 x local ID, or 0 when that is negative or above the
    // int32 range.
    static int RangeInstanceID(int64_t rangeStart, int64_t localID);

private:
    using ForwardMap = std::map<SerializedObjectKey, int, std::less<SerializedObjectKey>,
                                STLAllocator<std::pair<const SerializedObjectKey, int>, kMemSerialization>>;
    using ReverseMap =
        std::map<int, SerializedObjectKey, std::less<int>,
                 STLAllocator<std::pair<const int, SerializedObjectKey>, kMemSerialization>>;

    ForwardMap m_Forward;
    ReverseMap m_Reverse;
    int m_Counter = 0;
    int m_RangeStart = 0;
    int m_RangeEnd = 0;
    int m_RangeFile = -1;
};

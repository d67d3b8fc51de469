#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include <sparsehash/dense_hash_map>

class Object;

// Frees every loaded object that nothing live refers to: marks from the
// roots (persistent bundles and objects flagged to stay, live components,
// the managers, and with followManaged what managed code holds), follows
// references, destroys the rest and closes the files opened on demand.
// Main thread only. Prints what it freed and how long its steps took.
void CollectUnusedAssets(bool followManagedReferences);

// The assets a load in progress brings in: the pass keeps them (and what
// they refer to) as roots from the hold until its release, so an unload that
// runs while they load never frees what the load is about to hand over.
// Holds count: an ID held twice stays held until released twice. Any thread.
void HoldLoadingAssets(const std::vector<int>& instanceIDs);
void ReleaseLoadingAssets(const std::vector<int>& instanceIDs);

// The mark-and-sweep collector behind CollectUnusedAssets; the functor of
// its remap transfer, so every serialized reference reaches MapID.
class GenericSlowGarbageCollector final : public GenerateIDFunctor {
public:
    explicit GenericSlowGarbageCollector(bool followManagedReferences);
    int MapID(int instanceID, int metaFlags) override;
    void MarkInstanceID(int instanceID);
    void MarkObject(Object* object);
    // The managed-heap walk's callback.
    static void OnManagedObjectFound(int instanceID, void* collector);

    // The pass; its four steps' durations in milliseconds go to the console.
    void Run();

    // The object limit above which positive IDs go to the hash map instead of
    // the direct table.
    static constexpr int kDirectTableLimit = 64000;
    // Which form the last mapping took (tests).
    bool UsedDirectTable() const { return m_UseDirectTable; }

private:
    struct ObjectEntry {
        Object* object;
        uint32_t word;  // class ID bits 0-28, marked 29, persistent 30
        int ClassID() const { return int(word & 0x1FFFFFFFu); }
        bool Marked() const { return (word & (1u << 29)) != 0; }
        bool Persistent() const { return (word & (1u << 30)) != 0; }
    };

    void FindLiveObjects();
    void CreateObjectMapping();
    void MarkObjects();
    void MarkEntry(int index);
    int LookupIndex(int instanceID) const;
    void Scan(int index);
    void DeleteObjects();

    bool m_FollowManaged;
    std::vector<ObjectEntry> m_Objects;
    std::vector<int> m_MarkStack;
    std::vector<int> m_DirectTable;
    bool m_UseDirectTable = false;
    google::dense_hash_map<int, int> m_HashMap;
    RemapTransfer m_Remap;
    bool m_MappingBuilt = false;
};

// True for the classes whose references the pass never follows.
bool SkipsReferenceScanClass(int classID);

#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/GameManager.h"

// Names of tags (a game object's 16-bit m_Tag), layers (0 to 31) and
// sorting layers. The name tables are process-wide and outlive the manager:
// reading the manager rebuilds them from the built-ins and the file's lists.
// Lookups are exact and case-sensitive. Main thread only.

// Tag 0 "Untagged" to 7 are built in (4 is unused); user tags count from 20000.
constexpr int kFirstUserTag = 20000;
constexpr int kLastWrittenUserTag = 30000;
constexpr int kLayerCount = 32;

// -1 when no tag has the name.
int StringToTag(const char* name);
// "" when the number is not a tag.
const EngineString& TagToString(int tag);
// For scripts: an unknown name raises "Tag: %s is not defined!" in the
// calling script (and answers -1 only when no script runtime runs).
int StringToTagOrRaise(const char* name);
// 0 to 31 (possibly unnamed); any other number logs "Layer index out of
// bounds" and answers "".
const EngineString& LayerToString(int layer);
// -1 when no layer has the name.
int StringToLayer(const char* name);

// The first registration of a name and of a number wins; repeats are logged.
void RegisterDefaultTag(int tag, const char* name);
void RegisterDefaultLayer(int layer, const char* name);
// Empties the tables (and the manager's sorting layers, to the "Default"
// one), then registers the built-in tags and layers.
void ResetTagsAndLayers();

struct SortingLayerEntry {
    EngineString name;
    uint32_t userID = 1;    // 0 marks the default layer
    uint32_t uniqueID = 1;  // what renderers store; 0 is the default layer
    bool locked = false;    // not serialized

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(name, "name");
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};

// The global manager of table slot 2.
class TagManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager)

public:
    using SortingLayerList = std::vector<SortingLayerEntry, STLAllocator<SortingLayerEntry, kMemBaseObject>>;

    TagManager(MemoryLabel label, ObjectCreationMode mode);
    ~TagManager() override;

    // A manager made from code stands for one read from a file holding no
    // user names: the built-in tags and layers, and the "Default" sorting
    // layer alone. Without it no tag would resolve and a read-back manager
    // would write other bytes than this one.
    void Reset() override;

    // Reading resets the tables, registers the file's user tags (from 20000)
    // and user layers (8 to 31; names of 0 to 7 are ignored) and takes the
    // sorting layers, putting "Default" in front when none has userID 0.
    void TransferRead(BinaryReadTransfer& transfer) override;
    // The user tags 20000 to 30000 in number order, always ending with an
    // empty name; the 32 layer names; the sorting layers.
    void TransferWrite(BinaryWriteTransfer& transfer) override;
    void TransferRemap(RemapTransfer&) override {}
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Does nothing; the manager's own operation after GameManager's.
    virtual void OnTagsChanged() {}

    // Position minus the default index: 0 for ID 0 and for unknown IDs.
    int GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    // The userID at value + default index, 0 outside the list.
    uint32_t GetSortingLayerUserIDFromValue(int value) const;

    const SortingLayerList& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }
    // The "Default" layer alone.
    void ResetSortingLayers();

private:
    SortingLayerList m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex = 0;
};

// The manager of table slot 2, or null.
TagManager* GetTagManagerPtr();

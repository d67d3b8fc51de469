#include "Runtime/Core/Objects/TagManager.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

struct BuiltInName {
    int number;
    const char* name;
};

// In registration order.
constexpr BuiltInName kBuiltInTags[] = {{0, "Untagged"},   {1, "Respawn"}, {2, "Finish"},
                                        {3, "EditorOnly"}, {5, "MainCamera"}, {7, "GameController"},
                                        {6, "Player"}};
constexpr BuiltInName kBuiltInLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
constexpr int kFirstUserLayer = 8;

using TagNameLess = std::less<EngineString>;
template <class K, class V, class Less = std::less<K>>
using NameMap = std::map<K, V, Less, STLAllocator<std::pair<const K, V>, kMemPermanent>>;

struct TagTables {
    NameMap<EngineString, int> tagNumbers;
    NameMap<int, EngineString> tagNames;
    NameMap<EngineString, int> layerNumbers;
    EngineString layerNames[kLayerCount];
};

TagTables* s_Tables = nullptr;

const EngineString& EmptyName() {
    static const EngineString empty;
    return empty;
}

void CreateTagTables() {
    if (!s_Tables) s_Tables = ORVAN_NEW(TagTables, kMemResource);
}

void DestroyTagTables() {
    ORVAN_DELETE(s_Tables, kMemResource);
    s_Tables = nullptr;
}

int TagManagerInstanceID() {
    TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetInstanceID() : 0;
}

void LogRegistration(const char* prefix, const char* name) {
    EngineString text = prefix;
    text += name;
    text += " already registered";
    LogMessage(text, 0, __FILE__, __LINE__, kLogLog, TagManagerInstanceID(), 0);
}

const char* LayerFieldName(int layer, char (&buffer)[32]) {
    std::snprintf(buffer, sizeof buffer, layer < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", layer);
    return buffer;
}

int LayerFieldFlags(int layer) { return layer < kFirstUserLayer ? kMetaFlagReadOnly : 0; }

using StringList = std::vector<EngineString, STLAllocator<EngineString, kMemBaseObject>>;

}  // namespace

int StringToTag(const char* name) {
    if (!s_Tables || !name) return -1;
    auto it = s_Tables->tagNumbers.find(EngineString(name));
    return it != s_Tables->tagNumbers.end() ? it->second : -1;
}

const EngineString& TagToString(int tag) {
    if (!s_Tables) return EmptyName();
    auto it = s_Tables->tagNames.find(tag);
    return it != s_Tables->tagNames.end() ? it->second : EmptyName();
}

int StringToTagOrRaise(const char* name) {
    const int tag = StringToTag(name);
    if (tag == -1) RaiseOrvanException("Tag: %s is not defined!", name ? name : "");
    return tag;
}

const EngineString& LayerToString(int layer) {
    if (unsigned(layer) >= unsigned(kLayerCount)) {
        LogMessage("Layer index out of bounds", 0, __FILE__, __LINE__, kLogError, 0, 0);
        return EmptyName();
    }
    return s_Tables ? s_Tables->layerNames[layer] : EmptyName();
}

int StringToLayer(const char* name) {
    if (!s_Tables || !name) return -1;
    auto it = s_Tables->layerNumbers.find(EngineString(name));
    return it != s_Tables->layerNumbers.end() ? it->second : -1;
}

void RegisterDefaultTag(int tag, const char* name) {
    if (!s_Tables) return;
    const EngineString key = name ? name : "";
    if (!s_Tables->tagNumbers.emplace(key, tag).second && !key.empty())
        LogRegistration("Default GameObject Tag: ", key.c_str());
    if (!s_Tables->tagNames.emplace(tag, key).second) LogRegistration("Default GameObject Tag for name: ", key.c_str());
}

void RegisterDefaultLayer(int layer, const char* name) {
    if (!s_Tables || unsigned(layer) >= unsigned(kLayerCount)) return;
    const EngineString key = name ? name : "";
    if (!s_Tables->layerNumbers.emplace(key, layer).second && !key.empty())
        LogRegistration("Default GameObject BitMask: ", key.c_str());
    if (!s_Tables->layerNames[layer].empty()) {
        LogRegistration("Default GameObject BitMask for name: ", key.c_str());
        return;
    }
    s_Tables->layerNames[layer] = key;
}

void ResetTagsAndLayers() {
    if (!s_Tables) return;
    s_Tables->tagNumbers.clear();
    s_Tables->tagNames.clear();
    s_Tables->layerNumbers.clear();
    for (EngineString& name : s_Tables->layerNames) name.clear();
    if (TagManager* manager = GetTagManagerPtr()) manager->ResetSortingLayers();
    for (const BuiltInName& tag : kBuiltInTags) RegisterDefaultTag(tag.number, tag.name);
    for (const BuiltInName& layer : kBuiltInLayers) RegisterDefaultLayer(layer.number, layer.name);
}

TagManager::TagManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
TagManager::~TagManager() = default;

void TagManager::Reset() {
    Super::Reset();
    ResetTagsAndLayers();
    ResetSortingLayers();
}

void TagManager::ResetSortingLayers() {
    m_SortingLayers.clear();
    m_SortingLayers.push_back(SortingLayerEntry{"Default", 0, 0, false});
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::TransferRead(BinaryReadTransfer& transfer) {
    ResetTagsAndLayers();
    // Read while this manager may not be in its slot yet: its own list too.
    ResetSortingLayers();

    StringList tags;
    transfer.TransferStringVector(tags, "tags", kMetaFlagPlainField);
    for (size_t i = 0; i < tags.size(); ++i) RegisterDefaultTag(kFirstUserTag + int(i), tags[i].c_str());

    char fieldName[32];
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EngineString name;
        transfer.Transfer(name, LayerFieldName(layer, fieldName), LayerFieldFlags(layer));
        if (layer >= kFirstUserLayer) RegisterDefaultLayer(layer, name.c_str());
    }

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    auto isDefault = [](const SortingLayerEntry& entry) { return entry.userID == 0; };
    auto it = std::find_if(m_SortingLayers.begin(), m_SortingLayers.end(), isDefault);
    if (it == m_SortingLayers.end()) {
        m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0, 0, false});
        it = m_SortingLayers.begin();
    }
    m_DefaultSortingLayerIndex = int32_t(it - m_SortingLayers.begin());
}

void TagManager::TransferWrite(BinaryWriteTransfer& transfer) {
    StringList tags;
    if (s_Tables) {
        auto& names = s_Tables->tagNames;
        for (auto it = names.lower_bound(kFirstUserTag); it != names.end() && it->first <= kLastWrittenUserTag; ++it)
            tags.push_back(it->second);
    }
    // Reading registers the trailing empty name too: a list written from a
    // read one comes back unchanged.
    if (tags.empty() || !tags.back().empty()) tags.emplace_back();
    transfer.TransferStringVector(tags, "tags", kMetaFlagPlainField);

    char fieldName[32];
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EngineString name = s_Tables ? s_Tables->layerNames[layer] : EngineString();
        transfer.Transfer(name, LayerFieldName(layer, fieldName), LayerFieldFlags(layer));
    }
    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
}

void TagManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    StringList tags;
    transfer.TransferStringVector(tags, "tags", kMetaFlagPlainField);
    char fieldName[32];
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EngineString name;
        transfer.Transfer(name, LayerFieldName(layer, fieldName), LayerFieldFlags(layer));
    }
    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    transfer.EndTransfer();
}

int TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const {
    if (uniqueID == 0) return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i].uniqueID == uniqueID) return int(i) - m_DefaultSortingLayerIndex;
    return 0;
}

uint32_t TagManager::GetSortingLayerUserIDFromValue(int value) const {
    const int64_t index = int64_t(value) + m_DefaultSortingLayerIndex;
    if (index < 0 || index >= int64_t(m_SortingLayers.size())) return 0;
    return m_SortingLayers[size_t(index)].userID;
}

TagManager* GetTagManagerPtr() {
    Object* manager = GetManagerByIndex(kManagerTag);
    return Object::IsDerivedFrom(manager, kClassTagManager) ? static_cast<TagManager*>(manager) : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(TagManager)

void RegisterTagTables(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateTagTables, &DestroyTagTables);
}

// The class registry behind Object's static operations and the per-class
// callback table.
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"

// Published once the matrix is built; read by every derived-from test.
const uint64_t* objectclass_detail::g_DerivedFromBits = nullptr;

namespace {

constexpr int kMatrixBits = kClassIDCount * kClassIDCount;
constexpr int kMatrixWords = (kMatrixBits + 63) / 64;
constexpr int kRegisteredSetWords = (kClassIDCount + 63) / 64;

struct NameLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

template <class K, class V, class Less = std::less<K>>
using RegistryMap = std::map<K, V, Less, STLAllocator<std::pair<const K, V>, kMemBaseObject>>;

struct ClassRegistry {
    RegistryMap<int, ClassInfo*> idMap;
    RegistryMap<const char*, int, NameLess> nameMap;  // keys are the records' names
    int classCount = 0;
    uint64_t derivedFrom[kMatrixWords] = {};
    uint64_t registered[kRegisteredSetWords] = {};
};

using CallbackTable = std::vector<ClassCallbacks, STLAllocator<ClassCallbacks, kMemBaseObject>>;

ClassRegistry* s_Registry = nullptr;
CallbackTable* s_CallbackTable = nullptr;

bool TestBit(const uint64_t* words, int bit) { return (words[bit >> 6] >> (bit & 63)) & 1u; }
void SetBit(uint64_t* words, int bit, bool value) {
    const uint64_t mask = uint64_t(1) << (bit & 63);
    if (value)
        words[bit >> 6] |= mask;
    else
        words[bit >> 6] &= ~mask;
}

// The instance-ID map shares the registry's start-up pair: objects can be
// created as soon as their classes are known.
void CreateClassRegistry() {
    if (!s_Registry) s_Registry = ORVAN_NEW(ClassRegistry, kMemBaseObject);
    CreateInstanceIDMap();
}

void DestroyClassRegistry() {
    DestroyInstanceIDMap();
    if (!s_Registry) return;
    objectclass_detail::g_DerivedFromBits = nullptr;
    for (auto& [id, info] : s_Registry->idMap) {
        FreeWithLabel(info->name, kMemBaseObject);
        ORVAN_DELETE(info, kMemBaseObject);
    }
    ORVAN_DELETE(s_Registry, kMemBaseObject);
    s_Registry = nullptr;
}

// The registry lives from the first start-up pair to the last clean-up.

char* CopyName(const char* name) {
    const size_t length = std::strlen(name);
    auto* copy = static_cast<char*>(ORVAN_MALLOC(kMemBaseObject, length + 1));
    std::memcpy(copy, name, length + 1);
    return copy;
}

bool ChainContains(const ClassInfo* info, const ClassInfo* wanted) {
    for (; info; info = info->base)
        if (info == wanted) return true;
    return false;
}

template <ClassCallback ClassCallbacks::*Member>
void RunClassCallbacks() {
    if (!s_CallbackTable) return;
    // A callback may register further classes: re-read the bound every time.
    for (size_t i = 0; i < s_CallbackTable->size(); ++i) {
        ClassCallback callback = (*s_CallbackTable)[i].*Member;
        if (callback) callback();
    }
}

}  // namespace

void Object::RegisterClass(int classID, int baseClassID, const char* name, size_t objectSize, ObjectFactory factory,
                           bool isAbstract) {
    if (!s_Registry || !name) return;
    if (s_Registry->idMap.count(classID)) return;

    auto base = s_Registry->idMap.find(baseClassID);
    ClassInfo* info = ORVAN_NEW(ClassInfo, kMemBaseObject);
    info->base = base != s_Registry->idMap.end() ? base->second : nullptr;
    info->factory = factory;
    info->classID = classID;
    info->name = CopyName(name);
    info->objectSize = objectSize;
    info->isAbstract = isAbstract;
    s_Registry->idMap.emplace(classID, info);
    s_Registry->nameMap[info->name] = classID;
}

const ClassInfo* Object::GetClassInfo(int classID) {
    if (!s_Registry) return nullptr;
    auto it = s_Registry->idMap.find(classID);
    return it != s_Registry->idMap.end() ? it->second : nullptr;
}

const char* Object::ClassIDToString(int classID) {
    const ClassInfo* info = GetClassInfo(classID);
    return info ? info->name : "";
}

int Object::StringToClassID(const char* name) {
    if (!s_Registry || !name) return -1;
    auto it = s_Registry->nameMap.find(name);
    return it != s_Registry->nameMap.end() ? it->second : -1;
}

int Object::GetSuperClassID(int classID) {
    const ClassInfo* info = GetClassInfo(classID);
    return info && info->base ? info->base->classID : 0;
}

void Object::FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyNonAbstract) {
    if (!s_Registry) return;
    for (const auto& [id, info] : s_Registry->idMap) {
        if (!IsDerivedFromClassID(id, baseClassID)) continue;
        if (onlyNonAbstract && info->isAbstract) continue;
        out.push_back(id);
    }
}

int Object::GetClassCount() { return s_Registry ? s_Registry->classCount : 0; }

void Object::InitializeAllClasses() {
    if (!s_CallbackTable || !s_Registry) return;

    for (size_t i = 0; i < s_CallbackTable->size(); ++i) {
        ClassCallback registerClass = (*s_CallbackTable)[i].registerClass;
        if (registerClass) registerClass();
    }

    ClassRegistry& registry = *s_Registry;
    registry.classCount = kClassIDCount;
    std::memset(registry.derivedFrom, 0, sizeof registry.derivedFrom);
    objectclass_detail::g_DerivedFromBits = registry.derivedFrom;

    const ClassInfo* infos[kClassIDCount] = {};
    for (int c = 0; c < kClassIDCount; ++c) {
        auto it = registry.idMap.find(c);
        infos[c] = it != registry.idMap.end() ? it->second : nullptr;
        SetBit(registry.registered, c, infos[c] != nullptr);
    }
    for (int c = 0; c < kClassIDCount; ++c) {
        if (!TestBit(registry.registered, c)) continue;
        for (int b = 0; b < kClassIDCount; ++b) {
            if (!TestBit(registry.registered, b)) continue;
            SetBit(registry.derivedFrom, b + kClassIDCount * c, ChainContains(infos[c], infos[b]));
        }
    }
}

void Object::CallInitializeClassCallbacks() { RunClassCallbacks<&ClassCallbacks::initialize>(); }
void Object::CallPostInitializeClassCallbacks() { RunClassCallbacks<&ClassCallbacks::postInitialize>(); }

void Object::CallCleanupClassCallbacks() {
    RunClassCallbacks<&ClassCallbacks::cleanup>();
    if (s_CallbackTable) {
        ORVAN_DELETE(s_CallbackTable, kMemBaseObject);
        s_CallbackTable = nullptr;
    }
}

void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup) {
    if (classID < 0) return;
    if (!s_CallbackTable) s_CallbackTable = ORVAN_NEW(CallbackTable, kMemBaseObject);
    CallbackTable& table = *s_CallbackTable;
    if (table.size() < size_t(classID) + 1) table.resize(size_t(classID) + 1, ClassCallbacks{});

    ClassCallbacks& record = table[size_t(classID)];
    if (record.registerClass || record.initialize || record.postInitialize || record.cleanup) {
        char text[128];
        std::snprintf(text, sizeof text, "ClassID: %d is already registered. ClassID's have to be unique", classID);
        LogMessage(text, 0, __FILE__, __LINE__, kLogDataError, 0, 0);
    }
    record = ClassCallbacks{registerClass, initialize, postInitialize, cleanup};
}

const ClassCallbacks* GetClassCallbacks(int classID) {
    if (!s_CallbackTable || classID < 0 || size_t(classID) >= s_CallbackTable->size()) return nullptr;
    const ClassCallbacks& record = (*s_CallbackTable)[size_t(classID)];
    if (!record.registerClass && !record.initialize && !record.postInitialize && !record.cleanup) return nullptr;
    return &record;
}

void RegisterClassRegistry(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateClassRegistry, &DestroyClassRegistry);
}

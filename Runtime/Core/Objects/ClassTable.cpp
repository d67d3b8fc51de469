#include "Runtime/Core/Objects/ClassTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"

namespace {

// Each row needs callbacks of its own: callbacks take no arguments.
template <int ClassID>
void RegisterTableClass() {
    RegisterClassFromTable(ClassID);
}

template <int ClassID>
Object* ProduceTableClass(MemoryLabel label, ObjectCreationMode mode) {
    return ProducePlaceholderFromTable(ClassID, label, mode);
}

template <size_t... IDs>
constexpr std::array<ClassCallback, sizeof...(IDs)> MakeRegisterCallbacks(std::index_sequence<IDs...>) {
    return {&RegisterTableClass<int(IDs)>...};
}
template <size_t... IDs>
constexpr std::array<ObjectFactory, sizeof...(IDs)> MakePlaceholderFactories(std::index_sequence<IDs...>) {
    return {&ProduceTableClass<int(IDs)>...};
}
constexpr auto kRegisterCallbacks = MakeRegisterCallbacks(std::make_index_sequence<kClassIDCount>());
constexpr auto kPlaceholderFactories = MakePlaceholderFactories(std::make_index_sequence<kClassIDCount>());

// The root: registered as the base of the first class that needs it.
constexpr ClassRow kRootClassRow{kClassObject, -1, "Object", true, kRegisteredAsBase, kCallbacksNone};

// The core's own classes (RegisterCoreModule implements them).
const ClassRow kCoreClassRows[] = {
    ORVAN_CLASS_ROW(GameObject, EditorExtension, kConcrete, 1, kCallbacksIC, .afterLoadBucket = kBucketComponents),
    ORVAN_CLASS_ROW(Component, EditorExtension, kConcrete, 2, kCallbacksNone, .afterLoadBucket = kBucketComponents),
    ORVAN_CLASS_ROW(LevelGameManager, GameManager, kAbstract, 3, kCallbacksNone),
    ORVAN_CLASS_ROW(Transform, Component, kConcrete, 4, kCallbacksNone),
    ORVAN_CLASS_ROW(GlobalGameManager, GameManager, kAbstract, 6, kCallbacksNone),
    ORVAN_CLASS_ROW(Behaviour, Component, kAbstract, 7, kCallbacksIC),
    ORVAN_CLASS_ROW(GameManager, Object, kAbstract, 8, kCallbacksNone, .afterLoadBucket = kBucketManagers),
    ORVAN_CLASS_ROW(EditorExtension, Object, kConcrete, 13, kCallbacksNone),
    ORVAN_CLASS_ROW(TagManager, GlobalGameManager, kConcrete, 31, kCallbacksNone),
    ORVAN_CLASS_ROW(DelayedCallManager, GlobalGameManager, kConcrete, 39, kCallbacksNone),
    ORVAN_CLASS_ROW(NamedObject, EditorExtension, kAbstract, 57, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptBehaviour, Behaviour, kConcrete, 78, kCallbacksIC, .afterLoadBucket = kBucketScripts,
                    .allowsMultiple = true),
    ORVAN_CLASS_ROW(TextAsset, NamedObject, kConcrete, 28, kCallbacksNone),
};

struct ClassRowStore {
    ClassTableEntry byID[kClassIDCount];
    bool present[kClassIDCount];
    int refusedCount;
    // The rows by their order, rebuilt after rows were added.
    ClassTableEntry ordered[kClassIDCount];
    int orderedCount;
    int generation;
    int orderedGeneration;
};

bool IsClassIDInRange(int id) { return id >= 0 && id < kClassIDCount; }

bool AreRulesInRange(const ClassRules& rules) {
    if (rules.afterLoadBucket < kBucketOfBase || rules.afterLoadBucket >= kAfterLoadBucketCount) return false;
    for (int i = 0; i < kClassRuleListSize; ++i)
        if (!IsClassIDInRange(rules.required[i]) || !IsClassIDInRange(rules.conflicting[i])) return false;
    return true;
}

bool StoreClassRow(ClassRowStore& store, const ClassRow& row) {
    const int id = row.classID;
    if (!IsClassIDInRange(id) || store.present[id] || !AreRulesInRange(row.rules)) return false;
    const bool root = row.baseClassID < 0;
    store.byID[id] = {id,
                      row.baseClassID,
                      row.name,
                      row.isAbstract,
                      row.order,
                      row.callbacks,
                      row.rules,
                      kRegisterCallbacks[size_t(id)],
                      root ? nullptr : kPlaceholderFactories[size_t(id)]};
    store.present[id] = true;
    ++store.generation;
    return true;
}

ClassRowStore& GetClassRowStore() {
    static ClassRowStore* store = [] {
        static ClassRowStore built{};
        StoreClassRow(built, kRootClassRow);
        for (const ClassRow& row : kCoreClassRows) StoreClassRow(built, row);
        built.orderedGeneration = -1;
        return &built;
    }();
    return *store;
}

const ClassRowStore& GetOrderedClassRows() {
    ClassRowStore& store = GetClassRowStore();
    if (store.orderedGeneration == store.generation) return store;
    int count = 0;
    for (int id = 0; id < kClassIDCount; ++id)
        if (store.present[id]) store.ordered[count++] = store.byID[id];
    // Rows are gathered by ID, so a stable sort breaks equal places by ID.
    std::stable_sort(store.ordered, store.ordered + count,
                     [](const ClassTableEntry& a, const ClassTableEntry& b) { return a.order < b.order; });
    store.orderedCount = count;
    store.orderedGeneration = store.generation;
    return store;
}

// The closest class up the chain whose implementation can stand in for it.
const ClassImplementation* NearestImplementedBase(const ClassTableEntry& row) {
    for (int base = row.baseClassID; base >= 0;) {
        const ClassImplementation* impl = GetClassImplementation(base);
        if (impl && impl->placeholderFactory) return impl;
        const ClassTableEntry* baseRow = FindClassTableEntry(base);
        if (!baseRow) break;
        base = baseRow->baseClassID;
    }
    return nullptr;
}

void RegisterBaseClass(int baseClassID) {
    const ClassCallbacks* callbacks = GetClassCallbacks(baseClassID);
    if (callbacks && callbacks->registerClass)
        callbacks->registerClass();
    else
        RegisterClassFromTable(baseClassID);
}

void ReportImplementationMismatch(const ClassTableEntry& row, const ClassImplementation& impl) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Class implementation '%s' (base ClassID: %d) does not match its class table row '%s' (base "
                  "ClassID: %d)",
                  impl.name ? impl.name : "", impl.baseClassID, row.name, row.baseClassID);
    LogMessage(text, 0, __FILE__, __LINE__, kLogError, 0, 0);
}

}  // namespace

void ProvideClassRows(std::span<const ClassRow> rows) {
    ClassRowStore& store = GetClassRowStore();
    for (const ClassRow& row : rows) {
        if (StoreClassRow(store, row)) continue;
        ++store.refusedCount;
        char text[256];
        std::snprintf(text, sizeof text,
                      "Class row '%s' for ClassID: %d was refused: the ID is out of range, another module has it "
                      "or its rules are out of range",
                      row.name ? row.name : "", row.classID);
        ErrorString(text);
    }
}

int GetRefusedClassRowCount() { return GetClassRowStore().refusedCount; }

std::span<const ClassTableEntry> GetClassTable() {
    const ClassRowStore& store = GetOrderedClassRows();
    return {store.ordered, size_t(store.orderedCount)};
}

const ClassTableEntry* FindClassTableEntry(int classID) {
    if (classID < 0 || classID >= kClassIDCount) return nullptr;
    const ClassRowStore& store = GetClassRowStore();
    return store.present[classID] ? &store.byID[classID] : nullptr;
}

void RegisterClassFromTable(int classID) {
    const ClassTableEntry* row = FindClassTableEntry(classID);
    if (!row) return;
    if (row->baseClassID >= 0 && !Object::GetClassInfo(row->baseClassID)) RegisterBaseClass(row->baseClassID);
    // A base without a row (its module did not register) leaves the class out.
    if (row->baseClassID >= 0 && !Object::GetClassInfo(row->baseClassID)) return;

    size_t objectSize = 0;
    ObjectFactory factory = nullptr;
    if (const ClassImplementation* impl = GetClassImplementation(classID)) {
        if (impl->baseClassID != row->baseClassID || !impl->name || std::strcmp(impl->name, row->name) != 0)
            ReportImplementationMismatch(*row, *impl);
        objectSize = impl->objectSize;
        factory = impl->factory;
    } else {
        if (const ClassImplementation* base = NearestImplementedBase(*row)) objectSize = base->placeholderSize;
        factory = row->placeholderFactory;
    }
    if (row->isAbstract) factory = nullptr;
    Object::RegisterClass(classID, row->baseClassID, row->name, objectSize, factory, row->isAbstract);
}

Object* ProducePlaceholderFromTable(int classID, MemoryLabel label, ObjectCreationMode mode) {
    const ClassTableEntry* row = FindClassTableEntry(classID);
    if (!row) return nullptr;
    const ClassImplementation* base = NearestImplementedBase(*row);
    return base ? base->placeholderFactory(label, mode, classID) : nullptr;
}

void RegisterClassCallbacksFromTable() {
    for (const ClassTableEntry& row : GetClassTable()) {
        if (row.order == kRegisteredAsBase) continue;
        const ClassImplementation* impl = GetClassImplementation(row.classID);
        RegisterClassCallbacks(row.classID, row.registerClass, impl ? impl->initialize : nullptr,
                               impl ? impl->postInitialize : nullptr, impl ? impl->cleanup : nullptr);
    }
}

void RegisterAllClasses() {
    ReportRefusedClassImplementations();
    RegisterClassCallbacksFromTable();
}

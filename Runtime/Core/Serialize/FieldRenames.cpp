#include "Runtime/Core/Serialize/FieldRenames.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {
FieldRenameTable* g_FieldRenames = nullptr;

// Before any class registers itself.
}  // namespace

void InitializeFieldRenames() {
    if (!g_FieldRenames) g_FieldRenames = ORVAN_NEW(FieldRenameTable, kMemSerialization);
}

void CleanupFieldRenames() {
    ORVAN_DELETE(g_FieldRenames, kMemSerialization);
    g_FieldRenames = nullptr;
}

void RegisterFieldRename(const char* className, const char* formerFieldName, const char* currentFieldName) {
    // A registration that comes before the start-up pair ran still counts.
    InitializeFieldRenames();
    (*g_FieldRenames)[std::make_pair(className, currentFieldName)].insert(formerFieldName);
}

const FieldRenameSet* GetFieldRenames(const char* className, const char* currentFieldName) {
    if (!g_FieldRenames) return nullptr;
    auto it = g_FieldRenames->find(std::make_pair(className, currentFieldName));
    return it == g_FieldRenames->end() ? nullptr : &it->second;
}

void RegisterFieldRenames(ModuleRegistry& registry) {
    registry.AddStartupPair(&InitializeFieldRenames, &CleanupFieldRenames, -100);
}

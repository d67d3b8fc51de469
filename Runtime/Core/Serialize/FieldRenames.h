#pragma once
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "Runtime/Core/Memory/STLAllocator.h"

// Which former field names older data may use, per (class name, current
// field name). Filled by the classes' start-up registration; nothing reads
// it while loading (data is read in the running classes' layout). Names are
// kept as the pointers registered, so pass string literals.
struct FieldRenameNameLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
struct FieldRenameKeyLess {
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const {
        const int byClass = std::strcmp(a.first, b.first);
        if (byClass != 0) return byClass < 0;
        return std::strcmp(a.second, b.second) < 0;
    }
};
using FieldRenameSet = std::set<const char*, FieldRenameNameLess, STLAllocator<const char*, kMemSerialization>>;
using FieldRenameKey = std::pair<const char*, const char*>;
using FieldRenameTable =
    std::map<FieldRenameKey, FieldRenameSet, FieldRenameKeyLess,
             STLAllocator<std::pair<const FieldRenameKey, FieldRenameSet>, kMemSerialization>>;

void RegisterFieldRename(const char* className, const char* formerFieldName, const char* currentFieldName);
// The former names of a field; null when none was registered.
const FieldRenameSet* GetFieldRenames(const char* className, const char* currentFieldName);

// The start-up and clean-up pair that owns the table (registered by this unit).
void InitializeFieldRenames();
void CleanupFieldRenames();

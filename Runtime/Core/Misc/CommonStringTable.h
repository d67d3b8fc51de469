#pragma once
#include "Runtime/Core/Misc/DynamicArray.h"

// The built-in strings that shared strings point at instead of allocating:
// "" first, then "TextMesh". One per process, created by an engine start-up
// pair and destroyed by its clean-up; read-only in between.
class CommonStringTable {
public:
    CommonStringTable();
    ~CommonStringTable();
    CommonStringTable(const CommonStringTable&) = delete;
    CommonStringTable& operator=(const CommonStringTable&) = delete;

    // The entry equal to text (entries compared in order), or null.
    const char* Find(const char* text) const;
    // Appends a copy (label 57 "StaticString").
    void Add(const char* text);
    const char* GetEmptyString() const { return m_Strings.empty() ? "" : m_Strings[0]; }
    size_t GetCount() const { return size_t(m_Strings.size()); }

private:
    DynamicArray<char*> m_Strings{kMemDynamicArray};
};

// Null while the table does not exist.
CommonStringTable* GetCommonStringTable();
// Both are idempotent.
void CreateCommonStringTable();
void DestroyCommonStringTable();

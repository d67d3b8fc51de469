#include "Runtime/Core/Misc/CommonStringTable.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<CommonStringTable*> g_CommonStringTable{nullptr};
}  // namespace

CommonStringTable::CommonStringTable() {
    Add("");
    Add("TextMesh");
}

CommonStringTable::~CommonStringTable() {
    for (char* s : m_Strings) FreeWithLabel(s, kMemStaticString);
}

const char* CommonStringTable::Find(const char* text) const {
    for (const char* s : m_Strings)
        if (std::strcmp(s, text) == 0) return s;
    return nullptr;
}

void CommonStringTable::Add(const char* text) {
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MallocWithLabel(size, 16, kMemStaticString, 0, __FILE__, __LINE__));
    if (!copy) return;
    std::memcpy(copy, text, size);
    m_Strings.push_back(copy);
}

CommonStringTable* GetCommonStringTable() { return g_CommonStringTable.load(); }

void CreateCommonStringTable() {
    if (g_CommonStringTable.load()) return;
    g_CommonStringTable.store(ORVAN_NEW(CommonStringTable, kMemString));
}

void DestroyCommonStringTable() {
    CommonStringTable* table = g_CommonStringTable.exchange(nullptr);
    ORVAN_DELETE(table, kMemString);
}

void RegisterCommonStringTable(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateCommonStringTable, &DestroyCommonStringTable);
}

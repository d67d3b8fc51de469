#include "Runtime/GfxDevice/FastPropertyName.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Web/CRC32.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace {

const char kNoName[] = "<noninit>";

struct NameTable {
    std::mutex mutex;
    // Byte-wise ordered, built-in names included once they were interned.
    std::map<std::string, int, std::less<>> ids;
    // The name of each ordinary ID; null once the names were cleaned up. Its
    // size is the next ordinary ID and never shrinks.
    std::vector<const std::string*> names;
};

NameTable& GetNameTable() {
    static NameTable* table = new NameTable();  // lives for the process: the counter is never reset
    return *table;
}

}  // namespace

int FastPropertyName::Init(const char* name) {
    index = GetShaderPropertyID(name);
    return index;
}

int GetShaderPropertyID(const char* name) {
    if (!name) return -1;
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.ids.find(std::string_view(name));
    if (it != table.ids.end()) return it->second;

    int id, builtin;
    if (GetBuiltinVectorParamIndex(name, builtin))
        id = builtin | kShaderPropBuiltinVectorTag;
    else if (GetBuiltinMatrixParamIndex(name, builtin))
        id = builtin | kShaderPropBuiltinMatrixTag;
    else if (GetBuiltinTexEnvParamIndex(name, builtin))
        id = builtin | kShaderPropBuiltinTexEnvTag;
    else
        id = int(table.names.size());
    it = table.ids.emplace(name, id).first;
    if (id == int(table.names.size())) table.names.push_back(&it->first);
    return id;
}

const char* FastPropertyName::GetName(int id) {
    if (id == -1) return kNoName;
    const int builtin = id & kShaderPropBuiltinIndexMask;
    switch (uint32_t(id) & 0xC0000000u) {
        case uint32_t(kShaderPropBuiltinVectorTag):
            return builtin < kBuiltinVectorCount ? GetBuiltinVectorParamName(builtin) : kNoName;
        case uint32_t(kShaderPropBuiltinMatrixTag):
            return builtin < kBuiltinMatrixCount ? GetBuiltinMatrixParamName(builtin) : kNoName;
        case uint32_t(kShaderPropBuiltinTexEnvTag):
            return builtin < kBuiltinTexEnvCount ? GetBuiltinTexEnvParamName(builtin) : kNoName;
        default:
            break;
    }
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (size_t(id) >= table.names.size() || !table.names[size_t(id)]) return kNoName;
    return table.names[size_t(id)]->c_str();
}

uint32_t FastPropertyName::HashName(const char* name) {
    if (!name) name = "";
    return CRC32End(CRC32Update(CRC32Begin(), name, std::strlen(name))) & 0x0FFFFFFFu;
}

int FastPropertyName::FindByHash(uint32_t hash) {
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    int found = -1;
    for (const auto& [name, id] : table.ids)
        if (HashName(name.c_str()) == hash) found = id;
    return found;
}

void CleanupPropertyNames() {
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.ids.clear();
    table.names.assign(table.names.size(), nullptr);
    CleanupBuiltinShaderParamIndices();
}

#include "Runtime/GfxDevice/FastPropertyName.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace {

// Names are registered from the loading threads as well as the main thread.
struct NameTable {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<const std::string*> names;
};

NameTable& GetNameTable() {
    static NameTable* table = new NameTable();  // lives for the process: IDs never change
    return *table;
}

}  // namespace

void FastPropertyName::Init(const char* name) { index = GetShaderPropertyID(name); }

int GetShaderPropertyID(const char* name) {
    if (!name) return -1;
    int builtin;
    if (GetBuiltinVectorParamIndex(name, builtin)) return builtin | kShaderPropBuiltinVectorTag;
    if (GetBuiltinMatrixParamIndex(name, builtin)) return builtin | kShaderPropBuiltinMatrixTag;
    if (GetBuiltinTexEnvParamIndex(name, builtin)) return builtin | kShaderPropBuiltinTexEnvTag;

    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.ids.find(name);
    if (it != table.ids.end()) return it->second;
    const int id = int(table.names.size());
    it = table.ids.emplace(name, id).first;
    table.names.push_back(&it->first);
    return id;
}

const char* FastPropertyName::GetName() const {
    if (index == -1) return "";
    const int builtin = index & kShaderPropBuiltinIndexMask;
    if (IsBuiltinVector()) return builtin < kBuiltinVectorCount ? GetBuiltinVectorParamName(builtin) : "";
    if (IsBuiltinMatrix()) return builtin < kBuiltinMatrixCount ? GetBuiltinMatrixParamName(builtin) : "";
    if (IsBuiltinTexEnv()) return builtin < kBuiltinTexEnvCount ? GetBuiltinTexEnvParamName(builtin) : "";
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return index >= 0 && size_t(index) < table.names.size() ? table.names[index]->c_str() : "";
}

#include "Runtime/Shaders/Tintwork/ShaderTags.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"

namespace Tintwork {
namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

struct TagTable {
    std::map<std::string, int, CaseInsensitiveLess> ids;
    std::vector<const std::string*> names;
    int known[kKnownTagCount];
    TagTable() { std::fill(std::begin(known), std::end(known), -1); }
};

const char* const kKnownTagNames[kKnownTagCount] = {
    "QUEUE", "IGNOREPROJECTOR", "ForceNoShadowCasting", "SHADOWSUPPORT", "LIGHTMODE",
    "REQUIREOPTIONS", "SHADOWCASTER", "SHADOWCOLLECTOR", "VertexLMRGBM",
};

TagTable& GetTagTable() {
    static TagTable* table = new TagTable();  // IDs stay valid for the whole process
    return *table;
}

}  // namespace

int GetTagID(const char* text) {
    TagTable& table = GetTagTable();
    auto [it, inserted] = table.ids.emplace(text ? text : "", int(table.names.size()));
    if (inserted) table.names.push_back(&it->first);
    return it->second;
}

const char* GetTagName(int id) {
    const TagTable& table = GetTagTable();
    if (id < 0 || size_t(id) >= table.names.size()) return "<unknown tag>";
    return table.names[size_t(id)]->c_str();
}

void CleanupTagTable() {
    TagTable& table = GetTagTable();
    table.names.clear();
    table.ids.clear();
    std::fill(std::begin(table.known), std::end(table.known), -1);
}

int GetKnownTagID(KnownTag tag) {
    TagTable& table = GetTagTable();
    int& id = table.known[tag];
    if (id == -1) id = GetTagID(kKnownTagNames[tag]);
    return id;
}

}  // namespace Tintwork

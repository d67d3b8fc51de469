#include "Game/HUD/TextContentChecks.h"

#include <cctype>
#include <map>
#include <string>

#include "Game/HUD/LocalizedStringTable.h"

namespace Game {

namespace {

// "{0}", "{12}": the placeholders a text formats.
int PlaceholderCount(const std::string& text) {
    int count = 0;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        count += end > at + 1 && end < text.size() && text[end] == '}';
    }
    return count;
}

// The table's name and layer from its object's name "<name>_<language>_<layer>".
std::string NameAndLayer(const std::string& objectName) {
    const size_t first = objectName.find('_'), last = objectName.rfind('_');
    if (first == std::string::npos || first == last) return objectName;
    return objectName.substr(0, first) + objectName.substr(last);
}

struct KeyText {
    std::string where;  // the table that gave it
    int placeholders = 0;
};

std::string CheckTable(const StringTableAsset& table, std::map<std::string, KeyText>& byKey, const std::string& where) {
    const int32_t keyCount = table.keys != nullptr ? table.keys->Length() : 0;
    const int32_t textCount = table.texts != nullptr ? table.texts->Length() : 0;
    if (textCount < keyCount)
        return "has " + std::to_string(textCount) + " text(s) for " + std::to_string(keyCount) + " key(s)";
    std::map<uint32_t, std::string> hashes;
    for (int32_t i = 0; i < keyCount; ++i) {
        const sr::Ref<System::String>& key = (*table.keys)[i];
        const sr::Ref<System::String>& text = (*table.texts)[i];
        const std::string keyText = key != nullptr ? key->ToUtf8() : std::string();
        const auto [at, added] = hashes.emplace(StringTableAsset::HashKey(key), keyText);
        if (!added) return "has the keys \"" + at->second + "\" and \"" + keyText + "\" of one hash";
        if (StringTableAsset::IsMissing(text)) return "has a text of \"" + keyText + "\" that begins with the missing-text marker";
        const std::string normalised = StringTableAsset::NormalizeKey(key)->ToUtf8();
        const int placeholders = PlaceholderCount(text != nullptr ? text->ToUtf8() : std::string());
        const auto [seen, first] = byKey.emplace(normalised, KeyText{where, placeholders});
        if (!first && seen->second.placeholders != placeholders)
            return "gives \"" + keyText + "\" " + std::to_string(placeholders) + " placeholder(s), " +
                   seen->second.where + " " + std::to_string(seen->second.placeholders);
    }
    return {};
}

}  // namespace

void CheckStringTables(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    std::map<std::string, std::map<std::string, KeyText>> byTable;  // name and layer -> key -> text
    for (const BuiltObjectView& built : objects) {
        auto* table = dynamic_cast<StringTableAsset*>(built.object.get());
        if (!table) continue;
        const std::string objectName = table->get_gameObject()->get_name()->ToUtf8();
        const std::string problem = CheckTable(*table, byTable[NameAndLayer(objectName)], "'" + objectName + "'");
        if (!problem.empty())
            faults.push_back(DataBuildFault{built.file, built.name, built.line, "the string table '" + objectName + "' " + problem});
    }
}

void StringTableAsset::PrepareForBuild() {
    const std::string objectName = get_gameObject()->get_name()->ToUtf8();
    nameHash = HashName(sr::Str(objectName.substr(0, objectName.find('_'))));
}

void AddTextContentChecks() { GetDataBuildHooks().AddCheck("string tables", CheckStringTables); }

}  // namespace Game

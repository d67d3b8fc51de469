#include "Game/Texts/TextContentChecks.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Game/Framework/Names.h"
#include "Game/Map/MapNames.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Game/Framework/SerializedFields.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace Game {

namespace {

// The arguments a text's format is tried with: more than any text takes.
constexpr int32_t kCheckedArguments = 16;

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

// A text with braces is a composite format: it must read as one, whatever
// number each of its items is given.
bool FormatParses(const sr::Ref<System::String>& text) {
    if (text.get() == nullptr) return true;
    const std::string utf8 = text->ToUtf8();
    if (utf8.find_first_of("{}") == std::string::npos) return true;
    auto args = sr::Array<sr::Ref<System::Object>>::New(kCheckedArguments);
    for (int32_t i = 0; i < kCheckedArguments; ++i) (*args)[i] = sr::Box(1.5);
    try {
        System::String::Format(text, args);
        return true;
    } catch (const sr::Error<System::FormatException>&) {
        return false;
    }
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
        if (!FormatParses(text)) return "has a text of \"" + keyText + "\" whose format does not parse";
        const std::string normalised = StringTableAsset::NormalizeKey(key)->ToUtf8();
        const int placeholders = PlaceholderCount(text != nullptr ? text->ToUtf8() : std::string());
        const auto [seen, first] = byKey.emplace(normalised, KeyText{where, placeholders});
        if (!first && seen->second.placeholders != placeholders)
            return "gives \"" + keyText + "\" " + std::to_string(placeholders) + " placeholder(s), " +
                   seen->second.where + " " + std::to_string(seen->second.placeholders);
    }
    return {};
}

// The keys the game's code asks its base tables for by fixed name: a
// shipped table without one would put the missing-text marker on screen.
constexpr std::string_view kRequiredGameKeys[] = {Names::ChallengesOpenKey,          Names::ChallengesDoneKey,
                                                  MapNames::DistanceFormatKey,         MapNames::RewardNoticeFormatKey,
                                                  PanelNames::CardMissionDoneKey,      PanelNames::CardChallengesCountKey,
                                                  PanelNames::CardChallengesTimeKey};

std::string MissingRequiredKey(const StringTableAsset& table, const std::string& objectName) {
    if (objectName.rfind("Game_", 0) != 0 || NameAndLayer(objectName) != "Game_Base") return {};
    for (std::string_view required : kRequiredGameKeys) {
        const uint32_t hash = StringTableAsset::HashKey(sr::Str(required));
        bool found = false;
        for (int32_t i = 0; !found && table.keys != nullptr && i < table.keys->Length(); ++i)
            found = StringTableAsset::HashKey((*table.keys)[i]) == hash;
        if (!found) return "has no text for the key \"" + std::string(required) + "\", which the game shows";
    }
    return {};
}

// The components that show a text of a fixed key: content holding one
// needs the key in every base table of the game's texts.
struct AskedKey {
    std::string_view className, key;
};
constexpr AskedKey kAskedKeys[] = {{"FixedTextLabel", Names::FixedLabelKey},
                                   {"CharacterTokenLabel", Names::CharacterTokenTextKey},
                                   {"GiftMessageScreen", PopupNames::GiftClaimCaptionKey},
                                   {"VersionLabel", MenuNames::VersionLabelPrefixKey}};

// The content fields that hold a key the game looks its text up by (a text
// or an array of texts), by the class of the record or component holding
// them. A key one of them holds that a base table lacks would put the
// missing-text marker, or a stand-in, on a shipped screen.
constexpr TextKeyField kTextKeyFields[] = {
    {"TipEntry", "textKey"},
    {"StoreItem", "titleKey"},
    {"StoreItem", "amountTextKey"},
    {"StoreItem", "buyLabelKey"},
    {"StoreItem", "linkText"},
    {"StoreItem", "ribbonKey"},
    {"PromoCard", "textKey"},
    {"PromoCardChooser", "titleKey"},
    {"MissionDefinition", "textKey"},
    {"MissionTemplate", "textKey"},
    {"InputChoiceOption", "titleKey"},
    {"InputChoiceOption", "textKey"},
    {"VariantLabelKeyEntry", "key"},
    {"RewardedOfferPopup", "titleKey"},
    {"TournamentCountdownLabel", "textKey"},
    {"PackPanel", "countdownFormatKey"},
    {"VideoRecordingController", "titleKeys"},
};

// How deep the check looks into records held by records.
constexpr int kRecordDepth = 6;


bool IsList(const sr::Class* klass) {
    return klass->IsGenericInstance() && klass->GenericDefinition() == SerializedFields::ListDefinition() &&
           klass->GenericArguments().size() == 1;
}

// A plain serialized record of the game: not a value, a text, an array, a
// list or an engine object (those are content objects of their own,
// checked where they stand).
bool IsRecordClass(const sr::Class* klass) {
    return klass != nullptr && (klass->Flags() & sr::TypeAttr::kSerializable) != 0 && !klass->IsValueType() &&
           !klass->IsArray() && !IsList(klass) && klass != sr::ClassOf<System::String>() &&
           !klass->IsSubclassOf(sr::ClassOf<OrvanEngine::Object>());
}

// The class of an array's or a list's elements; null for any other class.
const sr::Class* ElementClassOf(const sr::Class* type) {
    if (type->IsArray()) return type->ElementClass();
    return IsList(type) ? type->GenericArguments()[0] : nullptr;
}

// The elements of an array or a list of references (nulls included).
std::vector<System::Object*> ElementsOf(System::Object* value, const sr::Class* type) {
    std::vector<System::Object*> elements;
    const sr::Class* element = ElementClassOf(type);
    if (element == nullptr || element->IsValueType()) return elements;
    const System::Array* array = nullptr;
    int32_t count = 0;
    if (type->IsArray()) {
        array = static_cast<const System::Array*>(value);
        count = array->Length();
    } else {
        const sr::Field* items = type->FieldFromName("items");
        const sr::Field* size = type->FieldFromName("size");
        if (items == nullptr || size == nullptr) return elements;
        array = SerializedFields::Read<const System::Array*>(value, *items);
        count = SerializedFields::Read<int32_t>(value, *size);
    }
    if (array == nullptr) return elements;
    auto* slots = static_cast<System::Object* const*>(array->Data());
    for (int32_t i = 0; i < count && i < array->Length(); ++i) elements.push_back(slots[i]);
    return elements;
}

using RecordVisit = std::function<void(System::Object* record, const std::string& path)>;

// The object, then each record it holds in a serialized field (one, or the
// elements of an array or a list of them), depth first; each with its path
// below the object ("tips[2]").
void ForEachRecord(System::Object* object, const std::string& path, int depth, const RecordVisit& visit) {
    visit(object, path);
    if (depth >= kRecordDepth) return;
    for (const sr::Class* declaring = object->GetClass(); declaring; declaring = declaring->Parent())
        for (const sr::Field* field : declaring->Fields()) {
            if (!SerializedFields::IsSerialized(declaring, *field) || field->type == nullptr) continue;
            const sr::Class* type = field->type->GetClass();
            if (type == nullptr || type->IsValueType()) continue;
            const sr::Class* element = ElementClassOf(type);
            if (!IsRecordClass(type) && !IsRecordClass(element)) continue;
            System::Object* value = SerializedFields::Read<System::Object*>(object, *field);
            if (value == nullptr) continue;
            const std::string at = path.empty() ? field->name : path + "." + field->name;
            if (IsRecordClass(type)) {
                ForEachRecord(value, at, depth + 1, visit);
                continue;
            }
            const std::vector<System::Object*> elements = ElementsOf(value, type);
            for (size_t i = 0; i < elements.size(); ++i)
                if (elements[i] != nullptr && IsRecordClass(elements[i]->GetClass()))
                    ForEachRecord(elements[i], at + "[" + std::to_string(i) + "]", depth + 1, visit);
        }
}

// The keys a listed field of the record holds: its text, or its array's texts.
std::vector<sr::Ref<System::String>> KeysIn(const System::Object* record, const TextKeyField& listed) {
    const sr::Field* field = nullptr;
    for (const sr::Class* c = record->GetClass(); c && !field; c = c->Parent()) field = c->FieldFromName(listed.field);
    const sr::Class* type = field != nullptr && field->type != nullptr ? field->type->GetClass() : nullptr;
    std::vector<sr::Ref<System::String>> keys;
    if (type == sr::ClassOf<System::String>()) {
        keys.emplace_back(SerializedFields::Read<System::String*>(record, *field));
    } else if (type != nullptr && type->IsArray() && type->ElementClass() == sr::ClassOf<System::String>()) {
        if (System::Object* array = SerializedFields::Read<System::Object*>(record, *field))
            for (System::Object* key : ElementsOf(array, type)) keys.emplace_back(static_cast<System::String*>(key));
    } else {
        throw sr::Error<System::InvalidOperationException>(std::string(listed.className) + " has no text field " +
                                                           std::string(listed.field) + " to check");
    }
    return keys;
}

bool IsOfClassNamed(const System::Object* record, std::string_view name) {
    for (const sr::Class* c = record->GetClass(); c; c = c->Parent())
        if (c->Name() == name) return true;
    return false;
}

std::string Utf8(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The first difference between a configuration and its re-read written
// form: what differs, and the name the source line of it holds.
bool FirstDifference(const ConfigParser::Sections& read, const ConfigParser::Sections& reread, std::string& what,
                     std::string& name) {
    const int32_t count = read.get() != nullptr ? read->Length() : 0;
    const int32_t count2 = reread.get() != nullptr ? reread->Length() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const sr::Ref<ConfigSection>& section = (*read)[i];
        name = Utf8(section->name);
        const std::string where = "the section \"" + name + "\"";
        if (i >= count2 || Utf8((*reread)[i]->name) != name) {
            what = where + " is lost when the configuration is written";
            return true;
        }
        const ConfigParser::Entries& entries = section->entries;
        const ConfigParser::Entries& entries2 = (*reread)[i]->entries;
        const int32_t entryCount = entries.get() != nullptr ? entries->Length() : 0;
        const int32_t entryCount2 = entries2.get() != nullptr ? entries2->Length() : 0;
        for (int32_t j = 0; j < entryCount; ++j) {
            const sr::Ref<ConfigEntry>& entry = (*entries)[j];
            name = Utf8(entry->key);
            if (j >= entryCount2 || Utf8((*entries2)[j]->key) != name) {
                what = "the entry \"" + name + "\" of " + where + " is lost when the configuration is written";
                return true;
            }
            if (Utf8((*entries2)[j]->value) != Utf8(entry->value)) {
                what = "the entry \"" + name + "\" of " + where + " reads back as \"" + Utf8((*entries2)[j]->value) +
                       "\" instead of \"" + Utf8(entry->value) + "\"";
                return true;
            }
        }
        if (entryCount2 != entryCount) {
            what = where + " gains entries when the configuration is written";
            return true;
        }
    }
    if (count2 != count) {
        what = "the written configuration reads back with more sections";
        name.clear();
        return true;
    }
    return false;
}

// The first line holding the name, read as the configuration reads keys.
int LineHolding(const std::string& text, const std::string& name) {
    if (name.empty()) return 1;
    const std::string lower = Lower(text);
    int line = 1;
    for (size_t start = 0; start < lower.size();) {
        const size_t end = std::min(lower.find('\n', start), lower.size());
        if (lower.substr(start, end - start).find(name) != std::string::npos) return line;
        start = end + 1;
        ++line;
    }
    return 1;
}

}  // namespace

void CheckConfigurationText(const std::string& file, const std::string& text, std::vector<DataBuildFault>& faults) {
    const ConfigParser::Sections read = ConfigParser::Parse(sr::Str(text));
    if (read.get() == nullptr) return;  // not a configuration
    const ConfigParser::Sections reread = ConfigParser::Parse(ConfigParser::ToText(read));
    std::string what, name;
    if (FirstDifference(read, reread, what, name))
        faults.push_back(DataBuildFault{file, file, LineHolding(text, name), what});
}

void CheckStringTables(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    std::map<std::string, std::map<std::string, KeyText>> byTable;  // name and layer -> key -> text
    for (const BuiltObjectView& built : objects) {
        auto* table = dynamic_cast<StringTableAsset*>(built.object.get());
        if (!table) continue;
        const std::string objectName = table->get_gameObject()->get_name()->ToUtf8();
        std::string problem = CheckTable(*table, byTable[NameAndLayer(objectName)], "'" + objectName + "'");
        if (problem.empty()) problem = MissingRequiredKey(*table, objectName);
        if (!problem.empty())
            faults.push_back(DataBuildFault{built.file, built.name, built.line, "the string table '" + objectName + "' " + problem});
    }
}

void CheckLabelKeys(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    // The keys of each language's base table of the game's texts.
    std::map<std::string, std::set<uint32_t>> keysByTable;
    for (const BuiltObjectView& built : objects) {
        auto* table = dynamic_cast<StringTableAsset*>(built.object.get());
        if (!table) continue;
        const std::string objectName = table->get_gameObject()->get_name()->ToUtf8();
        if (objectName.rfind("Game_", 0) != 0 || NameAndLayer(objectName) != "Game_Base") continue;
        std::set<uint32_t>& keys = keysByTable[objectName];
        for (int32_t i = 0; table->keys != nullptr && i < table->keys->Length(); ++i)
            keys.insert(StringTableAsset::HashKey((*table->keys)[i]));
    }
    if (keysByTable.empty()) return;  // content without the game's texts
    const auto check = [&](const BuiltObjectView& built, const sr::Ref<System::String>& key, const std::string& what) {
        if (key.get() == nullptr || StringTableAsset::NormalizeKey(key)->Length() == 0) return;
        const uint32_t hash = StringTableAsset::HashKey(key);
        for (const auto& [table, keys] : keysByTable)
            if (!keys.count(hash)) {
                faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                what + " has the key \"" + key->ToUtf8() + "\", which the string table '" +
                                                    table + "' lacks"});
                return;
            }
    };
    for (const BuiltObjectView& built : objects) {
        if (auto* label = dynamic_cast<LocalizedLabel*>(built.object.get())) check(built, label->key, "a LocalizedLabel");
        if (auto* component = dynamic_cast<OrvanEngine::ScriptBehaviour*>(built.object.get())) {
            for (const AskedKey& asked : kAskedKeys)
                if (component->GetClass()->Name() == asked.className)
                    check(built, sr::Str(asked.key), "a " + std::string(asked.className));
            const size_t before = faults.size();
            ForEachRecord(component, "", 0, [&](System::Object* record, const std::string& path) {
                for (const TextKeyField& listed : kTextKeyFields) {
                    if (faults.size() != before || !IsOfClassNamed(record, listed.className)) continue;
                    const std::string where = (path.empty() ? std::string() : path + ".") + std::string(listed.field);
                    for (const sr::Ref<System::String>& key : KeysIn(record, listed))
                        if (faults.size() == before)
                            check(built, key, "a " + std::string(component->GetClass()->Name()) + "'s " + where);
                }
            });
        }
    }
}

std::span<const TextKeyField> TextKeyFields() { return kTextKeyFields; }

void StringTableAsset::PrepareForBuild() {
    const std::string objectName = get_gameObject()->get_name()->ToUtf8();
    nameHash = HashName(sr::Str(objectName.substr(0, objectName.find('_'))));
}

void AddTextContentChecks() {
    GetDataBuildHooks().AddCheck("string tables", CheckStringTables);
    GetDataBuildHooks().AddCheck("label keys", CheckLabelKeys);
    GetDataBuildHooks().AddTextCheck("configuration texts", CheckConfigurationText);
}

}  // namespace Game

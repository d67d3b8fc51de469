#include "Game/Framework/ConfigParser.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

// The culture the configuration's numbers are written in.
constexpr std::string_view kNumberCulture = "en-US";
constexpr std::u16string_view kTrueWords[] = {u"true", u"yes", u"1"};

std::u16string_view Trim(std::u16string_view text) {
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

sr::Ref<System::String> Lower(std::u16string_view text) { return System::String::New(sr::ToLowerInvariant(text)); }

sr::Ref<System::Globalization::CultureInfo> NumberCulture() {
    return System::Globalization::CultureInfo::GetCultureInfo(kNumberCulture);
}

ConfigSection::Entries ToArray(const std::vector<sr::Ref<ConfigEntry>>& entries) {
    auto array = sr::Array<sr::Ref<ConfigEntry>>::New(static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) (*array)[static_cast<int32_t>(i)] = entries[i];
    return array;
}

}  // namespace

ConfigParser::Sections ConfigParser::Parse(const StringRef& text) {
    if (text.get() == nullptr || text->Length() == 0) return nullptr;
    struct Pending {
        sr::Ref<System::String> name;
        std::vector<sr::Ref<ConfigEntry>> entries;
    };
    std::vector<Pending> sections;
    std::u16string_view rest = text->View();
    while (!rest.empty()) {
        const size_t end = rest.find(u'\n');
        const std::u16string_view line = Trim(rest.substr(0, end));
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            sections.push_back({Lower(Trim(line.substr(1, line.size() - 2))), {}});
            continue;
        }
        const size_t equals = line.find(u'=');
        if (sections.empty() || equals == std::u16string_view::npos) continue;
        sections.back().entries.push_back(sr::New<ConfigEntry>(Lower(Trim(line.substr(0, equals))),
                                                               System::String::New(Trim(line.substr(equals + 1)))));
    }
    if (sections.empty()) return nullptr;
    auto array = sr::Array<sr::Ref<ConfigSection>>::New(static_cast<int32_t>(sections.size()));
    for (size_t i = 0; i < sections.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = sr::New<ConfigSection>(sections[i].name, ToArray(sections[i].entries));
    return array;
}

ConfigParser::Entries ConfigParser::FindSection(const Sections& sections, const StringRef& name) {
    if (sections.get() == nullptr || sections->Length() == 0 || name.get() == nullptr || name->Length() == 0)
        return nullptr;
    for (const sr::Ref<ConfigSection>& section : *sections)
        if (section->name->View() == name->View()) return section->entries;
    return nullptr;
}

sr::Ref<ConfigEntry> ConfigParser::FindKey(const Entries& entries, const StringRef& key) {
    if (entries.get() == nullptr || entries->Length() == 0 || key.get() == nullptr || key->Length() == 0)
        return nullptr;
    const sr::Ref<System::String> lower = Lower(key->View());
    for (const sr::Ref<ConfigEntry>& entry : *entries)
        if (entry->key->View() == lower->View()) return entry;
    return nullptr;
}

sr::Ref<ConfigEntry> ConfigParser::FindVersionedKey(const Entries& entries, const StringRef& key) {
    return FindKey(entries, key);
}

bool ConfigParser::TryGetInt(const sr::Ref<ConfigEntry>& entry, int32_t& value) {
    value = 0;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    return System::Int32::TryParse(entry->value.get(), System::Globalization::NumberStyles::Integer,
                                   NumberCulture().get(), value);
}

bool ConfigParser::TryGetFloat(const sr::Ref<ConfigEntry>& entry, float& value) {
    value = 0;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    return System::Single::TryParse(entry->value.get(), System::Globalization::NumberStyles::Float,
                                    NumberCulture().get(), value);
}

bool ConfigParser::TryGetBool(const sr::Ref<ConfigEntry>& entry, bool& value) {
    value = false;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    const std::u16string lower = sr::ToLowerInvariant(entry->value->View());
    for (std::u16string_view word : kTrueWords)
        if (lower == word) value = true;
    return true;
}

bool ConfigParser::TryGetString(const sr::Ref<ConfigEntry>& entry, StringRef& value) {
    value = nullptr;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    value = entry->value;
    return true;
}

}  // namespace Game

#include "Game/Utilities/ConfigParser.h"

#include <string>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Version.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

constexpr std::u16string_view kTrueWords[] = {u"true", u"yes", u"1"};
constexpr char16_t kBuildJoiner = u'@';
constexpr char16_t kPartJoiner = u'-';

std::u16string Utf16(std::string_view text) { return std::u16string(sr::Str(text)->View()); }

std::u16string ApplicationVersionText(const sr::Ref<System::String>& configured) {
    return configured.get() != nullptr ? std::u16string(configured->View()) : Utf16(Names::ApplicationVersion);
}

std::u16string_view Trim(std::u16string_view text) {
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

sr::Ref<System::String> Text(std::u16string_view text) { return System::String::New(text); }
sr::Ref<System::String> Lower(std::u16string_view text) { return Text(sr::ToLowerInvariant(text)); }

std::vector<std::u16string_view> Lines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (;;) {
        const size_t end = text.find(u'\n');
        lines.push_back(Trim(text.substr(0, end)));
        if (end == std::u16string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// The two sides of a pair, trimmed and stripped of quotes; false for a line
// that is not one.
bool SplitPair(std::u16string_view line, std::u16string& first, std::u16string& second) {
    std::vector<std::u16string> parts(1);
    bool quoted = false;
    for (char16_t c : line) {
        if (c == Names::ConfigQuote) quoted = !quoted;
        if (c == Names::ConfigSeparator && !quoted) parts.emplace_back();
        else parts.back() += c;
    }
    if (parts.size() != 2) return false;
    for (std::u16string& part : parts) {
        std::u16string stripped;
        for (char16_t c : Trim(part))
            if (c != Names::ConfigQuote) stripped += c;
        part = std::u16string(Trim(stripped));
        if (part.empty()) return false;
    }
    first = parts[0];
    second = parts[1];
    return true;
}

bool IsLine(std::u16string_view line, std::string_view token) { return line == std::u16string_view(Utf16(token)); }

ConfigSection::Entries ToArray(const std::vector<sr::Ref<ConfigEntry>>& entries) {
    if (entries.empty()) return nullptr;
    auto array = sr::Array<sr::Ref<ConfigEntry>>::New(static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) (*array)[static_cast<int32_t>(i)] = entries[i];
    return array;
}

sr::Ref<System::Globalization::CultureInfo> NumberCulture() {
    return System::Globalization::CultureInfo::GetCultureInfo(LanguageInfo::NumberCultureName());
}

// A version suffix: digits and dots only, and a version the runtime parses.
sr::Ref<System::Version> ParseVersionSuffix(std::u16string_view text) {
    if (text.empty()) return nullptr;
    for (char16_t c : text)
        if (c != u'.' && (c < u'0' || c > u'9')) return nullptr;
    sr::Ref<System::Version> version;
    return System::Version::TryParse(Text(text).get(), version) ? version : nullptr;
}

bool ValueFits(const sr::Ref<System::String>& value) {
    const std::u16string_view text = value->View();
    return text.find(Names::ConfigQuote) == std::u16string_view::npos && text.find(u'\n') == std::u16string_view::npos &&
           text.find(u'\r') == std::u16string_view::npos;
}

// A text holding the separator goes in quotes, so it reads back as one side.
std::u16string Quoted(std::u16string_view text) {
    if (text.find(Names::ConfigSeparator) == std::u16string_view::npos) return std::u16string(text);
    return std::u16string(1, Names::ConfigQuote) + std::u16string(text) + Names::ConfigQuote;
}

}  // namespace

sr::Ref<System::String> ConfigEntry::ToString() const {
    std::u16string text(key.get() ? key->View() : std::u16string_view());
    text.append(u" ").append(1, Names::ConfigSeparator).append(u" ");
    if (value.get() != nullptr) text.append(value->View());
    return Text(text);
}

sr::Ref<ConfigSection> ConfigSection::FindByName(const Sections& sections, const sr::Ref<System::String>& name) {
    if (sections.get() == nullptr || name.get() == nullptr) return nullptr;
    for (const sr::Ref<ConfigSection>& section : *sections)
        if (section.get() != nullptr && section->name.get() != nullptr && section->name->View() == name->View())
            return section;
    return nullptr;
}

void ConfigSection::SetEntries(const Sections& sections, const sr::Ref<System::String>& name, const Entries& entries) {
    if (const sr::Ref<ConfigSection> section = FindByName(sections, name); section.get() != nullptr)
        section->entries = entries;
}

sr::Ref<System::String> BuildInfo::get_BuildIdentifier() {
    if (identifier.get() == nullptr) identifier = sr::Str(Names::BuildIdentifier);
    return identifier;
}

bool BuildInfo::VariantNameContains(BuildVariant variant) {
    const std::string name = sr::ToLowerInvariant(sr::EnumToString(variant).get())->ToUtf8();
    return name.find(BuildInfoNames::BuildVariantMarker) != std::string::npos;
}

sr::Ref<System::String> BuildInfo::GetKindTag(BuildKind kind) {
    return sr::Str(BuildInfoNames::BuildKindTagPrefix) + sr::ToUpperInvariant(sr::EnumToString(kind).get());
}

ConfigParser::Sections ConfigParser::Parse(const StringRef& text) {
    if (text.get() == nullptr || text->Length() == 0) return nullptr;
    const auto refuse = [](const std::string& why) -> Sections {
        OrvanEngine::Debug::LogError(sr::Str("ConfigParser.Parse: " + why + "; the text is not read"));
        return nullptr;
    };
    if (text->Length() > MaxTextLength)
        return refuse("a text of " + std::to_string(text->Length()) + " characters is over the " +
                      std::to_string(MaxTextLength) + " a configuration may hold");
    const std::vector<std::u16string_view> lines = Lines(text->View());
    int32_t opened = 0, closed = 0;
    for (std::u16string_view line : lines) {
        opened += IsLine(line, Names::ConfigOpenMarker);
        closed += IsLine(line, Names::ConfigCloseMarker);
    }
    if (opened != closed) return nullptr;
    // One pass. A section holds the pairs after its header up to the next
    // "}" (a later header outside a block among them): the headers met since
    // the last "}" share one run of pairs, each taking it from its own
    // place on when the run ends.
    struct Pending {
        sr::Ref<ConfigSection> section;
        size_t from;
    };
    std::vector<sr::Ref<ConfigSection>> sections;
    std::vector<Pending> pending;
    std::vector<std::pair<std::u16string, std::u16string>> run;
    size_t held = 0;
    const auto endRun = [&]() -> bool {
        for (const Pending& p : pending) held += run.size() - p.from;
        if (held > MaxEntries) return false;
        for (const Pending& p : pending) {
            std::vector<sr::Ref<ConfigEntry>> entries;
            entries.reserve(run.size() - p.from);
            for (size_t i = p.from; i < run.size(); ++i)
                entries.push_back(sr::New<ConfigEntry>(Lower(run[i].first), Text(run[i].second)));
            p.section->entries = ToArray(entries);
        }
        pending.clear();
        run.clear();
        return true;
    };
    const std::u16string keyword = Utf16(Names::ConfigSectionKeyword);
    bool inBlock = false;
    std::u16string first, second;
    for (std::u16string_view line : lines) {
        if (IsLine(line, Names::ConfigOpenMarker)) {
            inBlock = true;
            continue;
        }
        if (IsLine(line, Names::ConfigCloseMarker)) {
            inBlock = false;
            if (!endRun()) break;
            continue;
        }
        if (!SplitPair(line, first, second)) continue;
        if (!pending.empty()) run.emplace_back(first, second);
        if (!inBlock && first == keyword) {
            sections.push_back(sr::New<ConfigSection>(Lower(second), nullptr));
            pending.push_back({sections.back(), run.size()});
        }
    }
    if (!endRun()) return refuse("its sections would hold over " + std::to_string(MaxEntries) + " entries");
    if (sections.empty()) return nullptr;
    auto array = sr::Array<sr::Ref<ConfigSection>>::New(static_cast<int32_t>(sections.size()));
    for (size_t i = 0; i < sections.size(); ++i) (*array)[static_cast<int32_t>(i)] = sections[i];
    return array;
}

ConfigParser::StringRef ConfigParser::ToText(const Sections& sections) {
    std::u16string text;
    if (sections.get() == nullptr) return Text(text);
    const std::u16string separator = std::u16string(u" ") + Names::ConfigSeparator + u" ";
    for (const sr::Ref<ConfigSection>& section : *sections) {
        if (section.get() == nullptr || section->name.get() == nullptr || section->name->Length() == 0 ||
            section->entries.get() == nullptr || section->entries->Length() == 0)
            continue;
        if (!ValueFits(section->name)) {
            OrvanEngine::Debug::LogError(sr::Str("ConfigParser.ToText: the section name \"" + section->name->ToUtf8() +
                                                 "\" holds a quote or a line break and is left out"));
            continue;
        }
        std::u16string block;
        for (const sr::Ref<ConfigEntry>& entry : *section->entries) {
            if (entry.get() == nullptr || entry->key.get() == nullptr || entry->value.get() == nullptr) continue;
            if (!ValueFits(entry->value) || !ValueFits(entry->key)) {
                OrvanEngine::Debug::LogError(sr::Str("ConfigParser.ToText: the value of \"" + entry->key->ToUtf8() +
                                                     "\" holds a quote or a line break and is left out"));
                continue;
            }
            block += u"\t" + Quoted(entry->key->View()) + separator + Quoted(entry->value->View()) + u"\n";
        }
        // A section none of whose entries can be written is left out as an
        // empty one is: its empty block would read back as a section.
        if (block.empty()) continue;
        text += Utf16(Names::ConfigSectionKeyword) + separator + Quoted(section->name->View()) + u"\n";
        text += Utf16(Names::ConfigOpenMarker) + u"\n" + block;
        text += Utf16(Names::ConfigCloseMarker) + u"\n";
    }
    return Text(text);
}

ConfigParser::Entries ConfigParser::FindSection(const Sections& sections, const StringRef& name) {
    if (sections.get() == nullptr || sections->Length() == 0 || name.get() == nullptr || name->Length() == 0)
        return nullptr;
    const sr::Ref<ConfigSection> section = ConfigSection::FindByName(sections, name);
    return section.get() == nullptr ? nullptr : section->entries;
}

void ConfigParser::BuildVariants(const StringRef& key) {
    if (keyVariants.get() == nullptr) keyVariants = sr::Array<StringRef>::New(8);
    std::u16string build = sr::ToLowerInvariant(BuildInfo::get_BuildIdentifier()->View());
    const std::u16string prefix = sr::ToLowerInvariant(Utf16(Names::BuildIdentifierPrefix));
    for (size_t at; !prefix.empty() && (at = build.find(prefix)) != std::u16string::npos;) build.erase(at, prefix.size());
    const std::u16string k = sr::ToLowerInvariant(key->View());
    const std::u16string b = kBuildJoiner + build;
    const std::u16string c = kPartJoiner + sr::ToLowerInvariant(LanguageInfo::GetCountryName()->View());
    const std::u16string v = kPartJoiner + sr::ToLowerInvariant(ApplicationVersionText(applicationVersion));
    const std::u16string forms[8] = {k + b + c + v, k + b + c, k + b + v, k + b, k + c + v, k + c, k + v, k};
    for (int32_t i = 0; i < 8; ++i) (*keyVariants)[i] = Text(forms[i]);
}

sr::Ref<ConfigEntry> ConfigParser::FindKey(const Entries& entries, const StringRef& key) {
    if (entries.get() == nullptr || entries->Length() == 0 || key.get() == nullptr || key->Length() == 0)
        return nullptr;
    BuildVariants(key);
    for (const StringRef& variant : *keyVariants)
        for (const sr::Ref<ConfigEntry>& entry : *entries)
            if (entry->key.get() != nullptr && entry->key->View() == variant->View()) return entry;
    return nullptr;
}

bool ConfigParser::IsVersionOfVariant(std::u16string_view entryKey) {
    const size_t hyphen = entryKey.rfind(kPartJoiner);
    if (hyphen == std::u16string_view::npos) return false;
    const std::u16string_view base = entryKey.substr(0, hyphen);
    for (int32_t plain : {1, 3, 5, 7})
        if ((*keyVariants)[plain]->View() == base) return true;
    return false;
}

sr::Ref<ConfigEntry> ConfigParser::FindVersionedKey(const Entries& entries, const StringRef& key) {
    if (entries.get() == nullptr || entries->Length() == 0 || key.get() == nullptr || key->Length() == 0)
        return nullptr;
    BuildVariants(key);
    const sr::Ref<System::Version> application = ParseVersionSuffix(ApplicationVersionText(applicationVersion));
    sr::Ref<System::Version> best = ParseVersionSuffix(Utf16(Names::MinimumVersion));
    sr::Ref<ConfigEntry> found;
    for (int32_t variant : {0, 2, 4, 6})
        for (const sr::Ref<ConfigEntry>& entry : *entries) {
            if (entry->key.get() == nullptr) continue;
            const std::u16string_view entryKey = entry->key->View();
            if (entryKey == (*keyVariants)[variant]->View()) return entry;
            if (!IsVersionOfVariant(entryKey)) continue;
            const sr::Ref<System::Version> version = ParseVersionSuffix(entryKey.substr(entryKey.rfind(kPartJoiner) + 1));
            if (version.get() == nullptr || application.get() == nullptr) continue;
            if (version->CompareTo(application.get()) <= 0 && version->CompareTo(best.get()) > 0) {
                best = version;
                found = entry;
            }
        }
    if (found.get() != nullptr) return found;
    for (int32_t variant : {1, 3, 5, 7})
        for (const sr::Ref<ConfigEntry>& entry : *entries)
            if (entry->key.get() != nullptr && entry->key->View() == (*keyVariants)[variant]->View()) return entry;
    return nullptr;
}

bool ConfigParser::TryGetString(const sr::Ref<ConfigEntry>& entry, StringRef& value) {
    value = nullptr;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    value = entry->value;
    return true;
}

bool ConfigParser::TryGetBool(const sr::Ref<ConfigEntry>& entry, bool& value) {
    value = false;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    const std::u16string lower = sr::ToLowerInvariant(entry->value->View());
    for (std::u16string_view word : kTrueWords)
        if (lower == word) value = true;
    return true;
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

bool ConfigParser::TryGetHash(const sr::Ref<ConfigEntry>& entry, Crc32::CaseMode mode, uint32_t& value) {
    value = 0;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    value = Crc32::ComputeString(entry->value, mode);
    return true;
}

ConfigParser::StringRef ConfigParser::StripKeySuffix(const StringRef& key) {
    if (key.get() == nullptr) return nullptr;
    const std::u16string_view text = key->View();
    return Text(text.substr(0, text.find(kPartJoiner)));
}

}  // namespace Game

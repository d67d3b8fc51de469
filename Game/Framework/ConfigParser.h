#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// One line of a configuration section: a key and its value (may be null).
class ConfigEntry : public System::Object {
    SR_CLASS(ConfigEntry, System::Object);

public:
    ConfigEntry() = default;
    ConfigEntry(sr::Ref<System::String> key, sr::Ref<System::String> value)
        : key(std::move(key)), value(std::move(value)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, key);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, value);
};

// A named section of a configuration text.
class ConfigSection : public System::Object {
    SR_CLASS(ConfigSection, System::Object);

public:
    using Entries = sr::Ref<sr::Array<sr::Ref<ConfigEntry>>>;
    ConfigSection() = default;
    ConfigSection(sr::Ref<System::String> name, Entries entries) : name(std::move(name)), entries(std::move(entries)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, name);  // lower-cased
    SR_NONSERIALIZED_FIELD(Entries, entries);
};

// Configuration texts in sections: a line "[name]" begins a section, and
// each "key=value" line after it is an entry (text around both is trimmed;
// other lines are passed over). Section names and keys are kept lower-cased,
// so lookups by lower-cased names find them whatever their case.
//
// Only the plain key is looked up; the key variants for the device, the
// language and the application version join with the full parser.
class ConfigParser : public System::Object {
    SR_CLASS(ConfigParser, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Sections = sr::Ref<sr::Array<sr::Ref<ConfigSection>>>;
    using Entries = ConfigSection::Entries;

    // The sections of the text; null for a null or empty text, or one without a section.
    static Sections Parse(const StringRef& text);
    // The entries of the first section named exactly so; null when there is
    // none, or for a null or empty array or name.
    static Entries FindSection(const Sections& sections, const StringRef& name);
    // The entry of the key; null for a null or empty array or an empty key.
    static sr::Ref<ConfigEntry> FindKey(const Entries& entries, const StringRef& key);
    // FindKey, for keys that may carry a version suffix.
    static sr::Ref<ConfigEntry> FindVersionedKey(const Entries& entries, const StringRef& key);

    // False (and 0, false or null) for a missing entry or value.
    static bool TryGetInt(const sr::Ref<ConfigEntry>& entry, int32_t& value);
    static bool TryGetFloat(const sr::Ref<ConfigEntry>& entry, float& value);
    // True with the value true when the lower-cased value is a true word
    // ("true", "yes", "1"), true with false for any other value.
    static bool TryGetBool(const sr::Ref<ConfigEntry>& entry, bool& value);
    static bool TryGetString(const sr::Ref<ConfigEntry>& entry, StringRef& value);
};

}  // namespace Game

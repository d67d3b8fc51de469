#pragma once
#include <cstddef>
#include <string_view>

#include "Game/Framework/Crc32.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One line of a configuration section: a key and its value.
class ConfigEntry : public System::Object {
    SR_CLASS(ConfigEntry, System::Object);

public:
    ConfigEntry() = default;
    ConfigEntry(sr::Ref<System::String> key, sr::Ref<System::String> value)
        : key(std::move(key)), value(std::move(value)) {}
    // "key = value".
    sr::Ref<System::String> ToString() const;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, key);  // lower-cased
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, value);
};

// A named section of a configuration text.
class ConfigSection : public System::Object {
    SR_CLASS(ConfigSection, System::Object);

public:
    using Sections = sr::Ref<sr::Array<sr::Ref<ConfigSection>>>;
    using Entries = sr::Ref<sr::Array<sr::Ref<ConfigEntry>>>;
    ConfigSection() = default;
    ConfigSection(sr::Ref<System::String> name, Entries entries) : name(std::move(name)), entries(std::move(entries)) {}
    // The first section named exactly so, or null.
    static sr::Ref<ConfigSection> FindByName(const Sections& sections, const sr::Ref<System::String>& name);
    // Sets the entries of the section of that name when there is one.
    static void SetEntries(const Sections& sections, const sr::Ref<System::String>& name, const Entries& entries);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, name);  // lower-cased
    SR_NONSERIALIZED_FIELD(Entries, entries);               // null when the section has none
};

// The component the configuration's records belong to; it does nothing.
class ConfigFile : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConfigFile, OrvanEngine::ScriptBehaviour);
};

// The build's kinds and variants; their member names are texts too.
SR_ENUM_CLASS(BuildKind, int32_t, "", Internal = 0, Nightly = 1, Preview = 2, Beta = 3, StoreRelease = 4);
SR_ENUM_CLASS(BuildVariant, int32_t, "", Standard = 0, LiteEdition = 1);

namespace BuildInfoNames {
inline constexpr std::string_view BuildVariantMarker = "lite";
inline constexpr std::string_view BuildKindTagPrefix = "BUILD_";
}  // namespace BuildInfoNames

// The build's name, as the configuration's keys name it, and the build's
// constants: its kind (a store release) and flag.
class BuildInfo : public System::Object {
    SR_CLASS(BuildInfo, System::Object);

public:
    static constexpr int32_t kReservedA = 1;
    static constexpr int32_t kReservedB = 1;
    static sr::Ref<System::String> get_BuildIdentifier();
    static BuildKind GetBuildKind() { return BuildKind::StoreRelease; }
    static int32_t GetBuildFlag() { return 1; }
    // Whether the variant's lower-cased name holds the marker.
    static bool VariantNameContains(BuildVariant variant);
    // The prefix and the kind's upper-cased name.
    static sr::Ref<System::String> GetKindTag(BuildKind kind);
    SR_STATIC_FIELD(sr::Ref<System::String>, identifier);  // fetched once
};

// The configuration text format. Lines are trimmed; a line "a = b" is a
// pair (one unquoted "=", both sides non-empty once trimmed and stripped of
// their double quotes; quotes keep an "=" from splitting); every other line
// is passed over, so free text serves as a comment. A pair "section = name"
// outside a block heads a section; its entries are the pairs that follow up
// to the first "}" line ("{" lines are passed over). Without the "}", the
// section runs to the end of the text. Section names and keys are
// lower-cased, values keep their case:
//
//     section = Tuning
//     {
//         Speed = 5
//         Speed-2.3 = 6
//         Speed@<build> = 4
//         Speed-GB = 7
//     }
//
// A key may be specialised: "@" and the build's identifier, then "-" and
// the device's country, then "-" and the lowest application version it
// applies to, each part optional.
class ConfigParser : public System::Object {
    SR_CLASS(ConfigParser, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Sections = ConfigSection::Sections;
    using Entries = ConfigSection::Entries;

    static constexpr int32_t MaxTextLength = 2 << 20;  // characters a configuration may hold
    static constexpr size_t MaxEntries = 1 << 20;      // entries its sections may hold together
    // The sections of the text, read in one pass: a section holds the pairs
    // after its header up to the next "}" (a later header outside a block
    // among them). Null for a null or empty text, for one over MaxTextLength
    // or whose sections would hold over MaxEntries (each with a log), for
    // one whose "{" and "}" lines differ in number, and for one without a
    // section.
    static Sections Parse(const StringRef& text);
    // The written form of the sections with a name and entries. A key,
    // value or section name holding "=" is quoted; an entry or section whose
    // texts hold a quote or a line break cannot be written and is left out,
    // with a log; so is a section none of whose entries can be written.
    static StringRef ToText(const Sections& sections);
    // The entries of the first section named exactly so; null when there is
    // none, or for a null or empty array or name.
    static Entries FindSection(const Sections& sections, const StringRef& name);
    // The entry of the most specific form of the key for this build and
    // device: build, country and version, then fewer of them, then the key.
    static sr::Ref<ConfigEntry> FindKey(const Entries& entries, const StringRef& key);
    // As FindKey, but a key with a version suffix stands for every
    // application version from that one on: of those not above the
    // application's version the highest wins.
    static sr::Ref<ConfigEntry> FindVersionedKey(const Entries& entries, const StringRef& key);

    // False (and 0, false or null) for a missing entry or value.
    static bool TryGetString(const sr::Ref<ConfigEntry>& entry, StringRef& value);
    // True, with true when the lower-cased value is "true", "yes" or "1".
    static bool TryGetBool(const sr::Ref<ConfigEntry>& entry, bool& value);
    static bool TryGetInt(const sr::Ref<ConfigEntry>& entry, int32_t& value);
    static bool TryGetFloat(const sr::Ref<ConfigEntry>& entry, float& value);
    static bool TryGetHash(const sr::Ref<ConfigEntry>& entry, Crc32::CaseMode mode, uint32_t& value);
    // The text before the first "-" (all of it without one); null for null.
    static StringRef StripKeySuffix(const StringRef& key);

    // The forms of the last key looked up, most specific first.
    SR_STATIC_FIELD(sr::Ref<sr::Array<StringRef>>, keyVariants);
    // The application's version the versioned keys are compared with.
    SR_STATIC_FIELD(StringRef, applicationVersion);

private:
    static void BuildVariants(const StringRef& key);
    // Whether the entry's key, less its last "-" part, is a plain form of the key.
    static bool IsVersionOfVariant(std::u16string_view entryKey);
};

}  // namespace Game

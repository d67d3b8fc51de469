#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// One record of the save store: its key as first stored, its value text and
// the hash of its lower-cased key, by which it is found.
class SaveDataEntry : public System::Object {
    SR_CLASS(SaveDataEntry, System::Object);

public:
    SaveDataEntry() = default;
    SaveDataEntry(sr::Ref<System::String> key, sr::Ref<System::String> value);

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, key);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, value);
    SR_NONSERIALIZED_FIELD(uint32_t, keyHash) = 0;
};

using SaveDataEntryList = System::Collections::Generic::List<sr::Ref<SaveDataEntry>>;

// Where the store's data came from: the local file (or nothing), or the
// cloud copy a load hook put in its place.
SR_ENUM_CLASS(SaveDataOrigin, int32_t, "", Local = 0, Cloud = 1);

// Typed reads of a list of save entries; the store's root section reads the
// store's own list, so values stored after a load show at once. A missing
// key (or a section without a list) gives the read's default, and so does
// a present value that is not of its kind (no number, out of range, not
// finite, not a truth value), with a log line naming the key; a date that
// does not read is the minimum date.
class SaveDataSection : public System::Object {
    SR_CLASS(SaveDataSection, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    SaveDataSection() = default;
    explicit SaveDataSection(sr::Ref<SaveDataEntryList> list) : entries(std::move(list)) {}

    bool HasKey(const StringRef& key) const { return FindEntry(key).get() != nullptr; }
    StringRef GetString(const StringRef& key) const { return GetString(key, nullptr); }
    StringRef GetString(const StringRef& key, const StringRef& fallback) const;
    int32_t GetInt(const StringRef& key) const { return GetInt(key, 0); }
    int32_t GetInt(const StringRef& key, int32_t fallback) const;
    // A value outside least..most reads as the fallback, as one that is no number.
    int32_t GetInt(const StringRef& key, int32_t fallback, int32_t least, int32_t most) const;
    int64_t GetLong(const StringRef& key) const { return GetLong(key, 0); }
    int64_t GetLong(const StringRef& key, int64_t fallback) const;
    float GetFloat(const StringRef& key) const { return GetFloat(key, 0.f); }
    float GetFloat(const StringRef& key, float fallback) const;
    double GetDouble(const StringRef& key) const;
    // "True" or "False" in any letter case, white space around allowed.
    bool GetBool(const StringRef& key) const;
    System::DateTime GetDateTime(const StringRef& key) const;

    const sr::Ref<SaveDataEntryList>& get_Entries() const { return entries; }
    void set_Entries(const sr::Ref<SaveDataEntryList>& list) { entries = list; }
    // Throws NullReferenceException without a list.
    int32_t get_Count() const;
    sr::Ref<System::String> ToString() const override;

    SR_NONSERIALIZED_FIELD(SaveDataOrigin, origin) = SaveDataOrigin::Local;
    SR_NONSERIALIZED_FIELD(bool, isNew) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<SaveDataEntryList>, entries);

private:
    sr::Ref<SaveDataEntry> FindEntry(const StringRef& key) const;
};

}  // namespace Game

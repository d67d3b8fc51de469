#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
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

// Where the store's records go when it is written.
class SaveDataFile : public System::Object {
    SR_CLASS(SaveDataFile, System::Object);

public:
    virtual void Write(const SaveDataEntryList& entries) = 0;
};

// The records as a plain listing, "key=value" a line, in the store's order,
// at a path (by default "save.txt" under the persistent data folder).
class SaveDataTextFile : public SaveDataFile {
    SR_CLASS(SaveDataTextFile, SaveDataFile);

public:
    SaveDataTextFile() = default;
    explicit SaveDataTextFile(sr::Ref<System::String> path) : path(std::move(path)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, path);

    void Write(const SaveDataEntryList& entries) override;
};

// The game's save store: an ordered list of key/value texts, written to its
// file only by Save. Keys are found by the CRC of their lower-cased text, so
// keys that differ in letter case (or whose lower-cased CRCs collide) are one
// record, under the key text stored first. Values are stored as text in the
// invariant culture. Main thread only.
class SaveData : public System::Object {
    SR_CLASS(SaveData, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // Stores the value's text under the key: the record of that key gets the
    // new value, or a new record goes at the end. A null key does nothing.
    // Never writes the file.
    template<class T>
    static void Set(const StringRef& key, const T& value) {
        if (key.get() == nullptr) return;
        Store(key, TextOf(value));
    }
    static void SetInt(const StringRef& key, int32_t value) { Set(key, value); }
    // A null text is stored as "".
    static void SetString(const StringRef& key, const StringRef& value) { Set(key, value); }
    static void SetBool(const StringRef& key, bool value) { Set(key, value); }
    static void SetFloat(const StringRef& key, float value) { Set(key, value); }
    static void SetLong(const StringRef& key, int64_t value) { Set(key, value); }
    static void SetDouble(const StringRef& key, double value) { Set(key, value); }
    static void SetDateTime(const StringRef& key, const System::DateTime& value) { Set(key, value); }

    // The first record whose key hash is the key's (lower-cased), or null.
    static sr::Ref<SaveDataEntry> FindEntry(const SaveDataEntryList& entries, const StringRef& key);

    // 0: sends SaveRequested (listeners put their values in), then writes
    // every record to the file. More than 0: only asks for a later write.
    static void Save(int32_t delay);

    static SaveDataEntryList& Entries();
    static uint32_t KeyHash(const StringRef& key);

    // The stored texts of the seven value types.
    static StringRef TextOf(int32_t value);
    static StringRef TextOf(const StringRef& value);
    static StringRef TextOf(bool value);
    static StringRef TextOf(float value);  // at most 7 significant digits
    static StringRef TextOf(int64_t value);
    static StringRef TextOf(double value);  // at most 15 significant digits
    static StringRef TextOf(const System::DateTime& value);  // MM/dd/yyyy HH:mm:ss

    SR_STATIC_FIELD(sr::Ref<SaveDataEntryList>, entries);  // made at first use
    SR_STATIC_FIELD(sr::Ref<SaveDataFile>, file);          // null: the default text file
    SR_STATIC_FIELD(int32_t, pendingSave) = 0;             // a later write is due when above 0
    SR_STATIC_FIELD(bool, saving) = false;                 // while a write runs

private:
    static void Store(const StringRef& key, const StringRef& text);
};

}  // namespace Game

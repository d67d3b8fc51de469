#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The save file's fixed texts that are not its format. The salt is a
// corruption check against casual edits, not a secret: it is joined to the
// file's text before the checksum and must never change, or every existing
// file fails its check. Never logged.
class SaveDataSettings : public System::Object {
    SR_CLASS(SaveDataSettings, System::Object);

public:
    static constexpr std::string_view DefaultChecksumSalt = "save-check-v1";
    // The salt in use: ChecksumSalt, or the default while it is null.
    static sr::Ref<System::String> get_Salt();
    SR_STATIC_FIELD(sr::Ref<System::String>, ChecksumSalt);  // null: DefaultChecksumSalt
};

// Carries out a deferred save when the bus event of its mode comes: mode 3
// SessionSyncRequested, 2 HeroStateExited, 1 SaveCheckpoint.
class SaveTriggerListener : public System::Object {
    SR_CLASS(SaveTriggerListener, System::Object);

public:
    void Construct() override;

private:
    SR_METHOD(OnSessionSyncRequested);
    SR_METHOD(OnHeroStateExited);
    SR_METHOD(OnSaveCheckpoint);
    void OnSessionSyncRequested() { SaveIfPending(3); }
    void OnHeroStateExited() { SaveIfPending(2); }
    void OnSaveCheckpoint() { SaveIfPending(1); }
    static void SaveIfPending(int32_t mode);
};

// The game's one save store: an ordered list of key/value texts, kept in
// one file under the persistent data folder. Before it writes, the store
// sends SaveRequested and the owners of saved state put their values in;
// after every reload it hands its root section to the dependants through
// the dispatch the start-up installs. Keys are found by the CRC of their
// lower-cased text, so keys that differ in letter case (or whose
// lower-cased CRCs collide) are one entry, under the key text stored first.
// Values are stored as text in the invariant culture. Main thread only.
//
// The file: "-3", the entry count, each entry's key and value on lines of
// their own, then the checksum of all that text joined with the salt, as
// an unsigned decimal; every line ends in LF; UTF-8 without a byte-order
// mark. Each write first keeps the file it replaces, when that passes every
// check, as FileName + ".bak". A file that fails a check (its version, its
// count, its checksum, its size) is renamed aside (FileName + ".rejected",
// the newest refused one kept) and the backup is loaded in its place; only
// when both fail does the store start empty. A key or value over
// MaxTextLength characters is left out of a load.
class SaveData : public System::Object {
    SR_CLASS(SaveData, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using LoadHook = sr::Delegate<bool()>;
    using RootDispatch = sr::Delegate<void(sr::Ref<SaveDataSection>)>;

    static constexpr int32_t Version = -3;
    static constexpr std::string_view FileName = Names::SaveFileName;
    static constexpr std::string_view PathFormat = "{0}/{1}";
    static constexpr std::string_view RejectedSuffix = ".rejected";
    static constexpr std::string_view BackupSuffix = ".bak";
    static constexpr int32_t OlderVersion = -2;  // the same layout, read and checked alike
    static constexpr int64_t MaxFileBytes = 16 << 20;
    static constexpr size_t MaxTextLength = 256 << 10;
    static constexpr int32_t NoPendingSave = 4;

    // Stores the value's text under the key: the entry of that key gets the
    // new value, or a new entry goes at the end. A null key does nothing; a
    // key or value holding a line break is refused with an error (the file
    // keeps one text a line). Never writes the file.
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

    // The first entry whose key hash is the key's (lower-cased), or null.
    static sr::Ref<SaveDataEntry> FindEntry(const SaveDataEntryList& entries, const StringRef& key);

    // 0: sends SaveRequested (listeners put their values in), writes the
    // file and drops any deferred request. 1 to 3: the write waits for that
    // mode's trigger event (a later request replaces an earlier one).
    static void Save(int32_t mode);
    // Empties the store; the root reads as new.
    static void Clear();
    // Clears, reads the file, runs the load hook when asked and one is
    // subscribed, and hands the root section to the dependants.
    static void Reload(bool runLoadHook);
    // A coroutine for a component to start: saves once the store is idle.
    static sr::Coro StartSaveWhenIdle() { return SaveWhenIdle(); }

    static void Write(const StringRef& fileName);
    static void Load(const StringRef& fileName);
    static uint32_t ComputeChecksum(const StringRef& text);
    static StringRef GetPath(const StringRef& fileName);

    static sr::Ref<SaveDataSection> get_Root();
    static int32_t get_Version() { return Version; }
    static bool get_IsLoaded() { return isLoaded; }
    static bool get_HasFile() { return hasFile; }
    static int32_t get_State() { return state; }
    static int32_t get_PendingMode() { return pendingMode; }
    static bool get_RestoredFromCloud() { return restoredFromCloud; }
    static void add_LoadHook(const sr::Ref<LoadHook>& handler) { loadHook = sr::Combine(loadHook, handler); }
    static void remove_LoadHook(const sr::Ref<LoadHook>& handler) { loadHook = sr::Remove(loadHook, handler); }
    // The start-up's hand-over of the root section to every registrant
    // (their OnSaveDataLoaded); null hands it to nobody.
    static void set_Dispatch(const sr::Ref<RootDispatch>& handler) { dispatch = handler; }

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

    SR_STATIC_FIELD(bool, restoredFromCloud) = false;        // a load hook once restored the cloud copy
    SR_STATIC_FIELD(int32_t, pendingMode) = NoPendingSave;   // the deferred save's trigger, 4: none
    SR_STATIC_FIELD(sr::Ref<SaveTriggerListener>, triggerListener);  // made at first use
    SR_STATIC_FIELD(sr::Ref<SaveDataEntryList>, entries);    // made at first use
    SR_STATIC_FIELD(sr::Ref<SaveDataSection>, root);         // made at first use
    SR_STATIC_FIELD(int32_t, state) = 0;                     // 0 idle, 1 saving, 2 clearing or loading
    SR_STATIC_FIELD(bool, isLoaded) = false;                 // the first reload has finished
    SR_STATIC_FIELD(bool, hasFile) = true;                   // the last load found a file it accepted
    SR_STATIC_FIELD(sr::Ref<LoadHook>, loadHook);
    SR_STATIC_FIELD(sr::Ref<RootDispatch>, dispatch);

private:
    static void Store(const StringRef& key, const StringRef& text);
    static void EnsureListener();
    struct Stored {
        std::u16string_view key, value;
    };
    static std::string Check(std::u16string_view text, std::vector<Stored>& read);
    static StringRef ReadChecked(const StringRef& path, std::vector<Stored>& read, std::string* why = nullptr);
    static void Accept(const StringRef& path, const std::vector<Stored>& read);
    static std::string MoveAside(const StringRef& path);
    static void KeepBackup(const StringRef& path);
    static void RemoveStaleTemporaries(const StringRef& fileName);
    static bool HasFolder();
    static sr::Coro SaveWhenIdle();
};

// The start-up's load of the store, under the name the game's flow calls.
class SaveDataLoader : public System::Object {
    SR_CLASS(SaveDataLoader, System::Object);

public:
    static void Load(bool runLoadHook) { SaveData::Reload(runLoadHook); }
    static bool get_StateFlag() { return SaveData::get_IsLoaded(); }
};

}  // namespace Game

#include "Game/Save/SaveData.h"
#include "Game/Save/SaveHold.h"

#include <cassert>
#include <exception>
#include <string>
#include <vector>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

// The runtime keeps the culture: the pointer outlives the call.
const System::Globalization::CultureInfo* Invariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

void LogError(const std::string& text) { OrvanEngine::Debug::LogError(sr::Str(text)); }
void LogWarning(const std::string& text) { OrvanEngine::Debug::LogWarning(sr::Str(text)); }

bool HoldsLineBreak(const sr::Ref<System::String>& text) {
    return text.get() != nullptr && text->View().find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The file's lines as a text reader returns them: split at "\n", "\r\n" and
// "\r"; a final line end adds no empty line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

bool ParseInt(std::u16string_view line, int32_t& value) {
    return System::Int32::TryParse(System::String::New(line).get(), System::NumberStyles::Integer, Invariant(), value);
}

// An unsigned 32-bit decimal, digits only.
bool ParseChecksum(std::u16string_view line, uint32_t& value) {
    int64_t wide = 0;
    if (line.empty() ||
        !System::Int64::TryParse(System::String::New(line).get(), System::NumberStyles::None, Invariant(), wide) ||
        wide < 0 || wide > int64_t(UINT32_MAX))
        return false;
    value = uint32_t(wide);
    return true;
}

// Set while the root section is handed to the dependants: none of them may
// save from there.
bool dispatching = false;
// The holds open (SaveHold) and whether a Save(0) came while one was.
int holdDepth = 0;
bool heldSave = false;

struct StateReset {
    ~StateReset() { SaveData::state = 0; }
};

}  // namespace

sr::Ref<System::String> SaveDataSettings::get_Salt() {
    return ChecksumSalt.get() != nullptr ? ChecksumSalt : sr::Str(DefaultChecksumSalt);
}

void SaveTriggerListener::Construct() {
    System::Object::Construct();
    const sr::Ref<System::Object> self(this);
    for (EventId event : {Events::SessionSyncRequested, Events::HeroStateExited, Events::SaveCheckpoint})
        EventBus::Listen(event, self, EventBusPriority::First);
}

void SaveTriggerListener::SaveIfPending(int32_t mode) {
    if (SaveData::get_PendingMode() == mode) SaveData::Save(0);
}

void SaveData::EnsureListener() {
    if (triggerListener.get() == nullptr) triggerListener = sr::New<SaveTriggerListener>();
}

SaveDataEntryList& SaveData::Entries() {
    if (entries.get() == nullptr) entries = SaveDataEntryList::New();
    return *entries;
}

sr::Ref<SaveDataSection> SaveData::get_Root() {
    EnsureListener();
    if (root.get() == nullptr) {
        root = sr::New<SaveDataSection>();
        Entries();
        root->entries = entries;
    }
    return root;
}

uint32_t SaveData::KeyHash(const StringRef& key) { return Crc32::ComputeString(key, Crc32::CaseMode::Lower); }

sr::Ref<SaveDataEntry> SaveData::FindEntry(const SaveDataEntryList& list, const StringRef& key) {
    const uint32_t hash = KeyHash(key);
    for (const sr::Ref<SaveDataEntry>& entry : list)
        if (entry->keyHash == hash) return entry;
    return nullptr;
}

void SaveData::Store(const StringRef& key, const StringRef& text) {
    if (HoldsLineBreak(key) || HoldsLineBreak(text)) {
        LogError("SaveData.Set: a key or value holding a line break is not stored (key \"" + key->ToUtf8() + "\")");
        return;
    }
    EnsureListener();
    if (sr::Ref<SaveDataEntry> entry = FindEntry(Entries(), key); entry.get() != nullptr) {
        entry->value = text;
        return;
    }
    Entries().Add(sr::New<SaveDataEntry>(key, text));
}

void SaveData::Save(int32_t mode) {
    EnsureListener();
    if (mode != 0) {
        pendingMode = mode;
        return;
    }
    if (holdDepth > 0) {
        heldSave = true;
        return;
    }
    assert(!dispatching && "a dependant saved while the store handed out its data");
    if (state == 2) LogWarning("SaveData.Save: saving while the store is being loaded");
    state = 1;
    {
        StateReset reset;
        EventBus::Send<Events::SaveRequested>();
        Write(sr::Str(FileName));
    }
    pendingMode = NoPendingSave;
}

SaveHold::SaveHold() : m_Unwinding(std::uncaught_exceptions()) { ++holdDepth; }

SaveHold::~SaveHold() {
    if (--holdDepth > 0 || !heldSave) return;
    heldSave = false;
    if (std::uncaught_exceptions() > m_Unwinding) {
        LogWarning("SaveData: a held save dropped after an error");
        return;
    }
    try {
        SaveData::Save(0);
    } catch (const sr::ScriptError& error) {
        LogWarning("SaveData: the held save failed: " + std::string(error.what()));
    }
}

uint32_t SaveData::ComputeChecksum(const StringRef& text) {
    return Crc32::ComputeString(System::String::Concat(text.get(), SaveDataSettings::get_Salt().get()),
                               Crc32::CaseMode::AsIs);
}

SaveData::StringRef SaveData::GetPath(const StringRef& fileName) {
    return System::String::Format(sr::Str(PathFormat), OrvanEngine::Application::get_persistentDataPath(), fileName);
}

// The file being replaced becomes the backup when it passes every check:
// written, as the save file is, to a new file beside it and renamed over
// the old backup, so a kill at any moment leaves a whole backup.
void SaveData::KeepBackup(const StringRef& path) {
    if (!System::IO::File::Exists(path.get())) return;
    const StringRef backup = System::String::Concat(path.get(), sr::Str(BackupSuffix).get());
    try {
        std::vector<Stored> read;
        const StringRef text = ReadChecked(path, read);
        if (text.get() == nullptr) return;  // not a good file: the backup keeps the last good one
        System::IO::File::WriteAllText(backup.get(), text.get());
    } catch (const sr::ScriptError& error) {
        LogWarning("SaveData.Write: the backup " + backup->ToUtf8() + " was not renewed: " + std::string(error.what()));
    }
}

void SaveData::Write(const StringRef& fileName) {
    std::u16string text;
    const auto line = [&text](std::u16string_view part) {
        text += part;
        text += u'\n';
    };
    line(System::Int32::ToString(Version, {}, Invariant())->View());
    line(System::Int32::ToString(Entries().Count(), {}, Invariant())->View());
    for (const sr::Ref<SaveDataEntry>& entry : Entries()) {
        line(entry->key->View());
        line(entry->value.get() != nullptr ? entry->value->View() : std::u16string_view());
    }
    const uint32_t checksum = ComputeChecksum(System::String::New(text));
    line(System::Int64::ToString(int64_t(checksum), {}, Invariant())->View());
    if (!HasFolder()) return LogError("SaveData.Write: there is no persistent data folder; the progress is not saved");
    const StringRef path = GetPath(fileName);
    KeepBackup(path);
    try {
        // The runtime writes a new file beside the old one, flushes it to
        // the disk and renames it over: the old file stays whole until then.
        System::IO::File::WriteAllText(path.get(), System::String::New(text).get());
    } catch (const sr::ScriptError& error) {
        LogError("SaveData.Write: the save file was not written, the previous one is kept: " +
                 std::string(error.what()));
    }
}

// Every check of a save file, whatever its version and count lines say: a
// version this game reads (-3, or -2 of the same layout), a count that
// matches the lines, the checksum over them and nothing after it. The
// entries go to read only when all pass; the reason is empty then.
std::string SaveData::Check(std::u16string_view text, std::vector<Stored>& read) {
    read.clear();
    if (text.empty()) return "an empty file";
    const std::vector<std::u16string_view> lines = SplitLines(text);
    int32_t version = 0;
    if (!ParseInt(lines[0], version)) return "the version line is no number";
    if (version != Version && version != OlderVersion)
        return "version " + std::to_string(version) + " is not one this game reads";
    int32_t count = 0;
    if (lines.size() < 2 || !ParseInt(lines[1], count)) return "the count line is no number";
    if (count < 0) return "a negative count";
    const size_t held = (lines.size() - 2) / 2;
    if (lines.size() < 3 + 2 * size_t(count))
        return "the count is " + std::to_string(count) + " but the file ends after " +
               std::to_string(std::min(held, size_t(count))) + " entries and no checksum";
    const size_t sumLine = 2 + 2 * size_t(count);
    std::u16string record;  // the lines as read, each with its LF: what the checksum covers
    for (size_t i = 0; i < sumLine; ++i) {
        record += lines[i];
        record += u'\n';
    }
    uint32_t stored = 0;
    if (!ParseChecksum(lines[sumLine], stored)) return "no checksum line after the entries its count gives";
    if (stored != ComputeChecksum(System::String::New(record))) return "checksum mismatch";
    if (lines.size() > sumLine + 1) return "lines after the checksum";
    read.reserve(size_t(count));
    for (size_t i = 2; i < sumLine; i += 2) read.push_back({lines[i], lines[i + 1]});
    return {};
}

// The file's text when it passes every check (its entries in read, which
// point into the text), else null with the reason in why; a file over the
// size cap is not read.
SaveData::StringRef SaveData::ReadChecked(const StringRef& path, std::vector<Stored>& read, std::string* why) {
    std::string reason;
    StringRef text;
    try {
        if (System::IO::File::GetLength(path.get()) > MaxFileBytes)
            reason = "over " + std::to_string(MaxFileBytes) + " bytes";
        else
            text = System::IO::File::ReadAllText(path.get());
    } catch (const sr::ScriptError& error) {
        reason = "unreadable: " + std::string(error.what());
    }
    if (text.get() != nullptr) {
        reason = Check(text->View(), read);
        if (!reason.empty()) text = nullptr;
    }
    if (why != nullptr) *why = reason;
    return text;
}

// The entries of a checked file into the store; a key or value over the
// length cap is left out (its owner reads its default) with a log line.
void SaveData::Accept(const StringRef& path, const std::vector<Stored>& read) {
    Entries().EnsureCapacity(int32_t(read.size()));
    for (const Stored& entry : read) {
        if (entry.key.size() > MaxTextLength || entry.value.size() > MaxTextLength) {
            const std::string key = System::String::New(entry.key.substr(0, 40))->ToUtf8();
            LogError("SaveData.Load: " + path->ToUtf8() + ": the entry \"" + key + "\" is over " +
                     std::to_string(MaxTextLength) + " characters and is not loaded");
            continue;
        }
        Entries().Add(sr::New<SaveDataEntry>(System::String::New(entry.key), System::String::New(entry.value)));
    }
}

// Moves the refused file aside, over an older refused one (the newest is
// kept); the text says where it went.
std::string SaveData::MoveAside(const StringRef& path) {
    const StringRef aside = System::String::Concat(path.get(), sr::Str(RejectedSuffix).get());
    try {
        System::IO::File::Delete(aside.get());
        System::IO::File::Move(path.get(), aside.get());
    } catch (const sr::ScriptError& error) {
        return "could not be moved aside: " + std::string(error.what());
    }
    return "moved to " + aside->ToUtf8();
}

// Without its folder the store would read and write at the file system's
// root.
bool SaveData::HasFolder() {
    const StringRef folder = OrvanEngine::Application::get_persistentDataPath();
    return folder.get() != nullptr && folder->Length() > 0;
}

void SaveData::Load(const StringRef& fileName) {
    if (!HasFolder()) {
        hasFile = false;
        return LogError("SaveData.Load: there is no persistent data folder; starting empty, saving is off");
    }
    const StringRef path = GetPath(fileName);
    const StringRef backup = System::String::Concat(path.get(), sr::Str(BackupSuffix).get());
    std::vector<Stored> read;
    std::string why;
    const bool present = System::IO::File::Exists(path.get());
    if (StringRef text; present && (text = ReadChecked(path, read, &why)).get() != nullptr) {
        hasFile = true;
        return Accept(path, read);
    }
    if (!present && !System::IO::File::Exists(backup.get())) {
        hasFile = false;
        return;
    }
    // One line says what was refused and what was loaded in its place.
    const std::string line = present ? "SaveData.Load: rejected save file " + path->ToUtf8() + " (" + why + "); " +
                                           MoveAside(path) + "; "
                                     : "SaveData.Load: no save file " + path->ToUtf8() + "; ";
    std::string backupWhy = "there is none";
    if (StringRef text; System::IO::File::Exists(backup.get()) &&
                        (text = ReadChecked(backup, read, &backupWhy)).get() != nullptr) {
        hasFile = true;
        Accept(backup, read);
        LogError(line + "loaded the last good one, " + backup->ToUtf8());
        return;
    }
    Clear();
    hasFile = false;
    LogError(line + "its backup " + backup->ToUtf8() + " cannot be loaded either (" + backupWhy + "); starting empty");
}

// The temporary files of writes a kill cut short (".save.txt.*.tmp", the
// backup's among them): nothing will finish them.
void SaveData::RemoveStaleTemporaries(const StringRef& fileName) {
    const StringRef folder = OrvanEngine::Application::get_persistentDataPath();
    try {
        if (!HasFolder() || !System::IO::Directory::Exists(folder.get())) return;
        const auto stale =
            System::IO::Directory::GetFiles(folder.get(), sr::Str("." + fileName->ToUtf8() + ".*.tmp").get());
        for (const StringRef& file : *stale) System::IO::File::Delete(file.get());
        if (stale->Length() > 0)
            LogWarning("SaveData: removed " + std::to_string(stale->Length()) +
                       " temporary files of interrupted saves");
    } catch (const sr::ScriptError& error) {
        LogWarning("SaveData: the temporary files of interrupted saves were not removed: " + std::string(error.what()));
    }
}

void SaveData::Clear() {
    const sr::Ref<SaveDataSection> section = get_Root();
    state = 2;
    Entries().Clear();
    section->origin = SaveDataOrigin::Local;
    section->isNew = true;
    state = 0;
}

void SaveData::Reload(bool runLoadHook) {
    Clear();
    state = 2;
    StateReset reset;
    if (!isLoaded) RemoveStaleTemporaries(sr::Str(FileName));
    Load(sr::Str(FileName));
    state = 2;  // a rejected file was cleared on the way
    const sr::Ref<SaveDataSection> section = get_Root();
    section->entries = entries;
    bool restored = false;
    if (runLoadHook && loadHook.get() != nullptr) restored = loadHook->Invoke();
    section->origin = restored ? SaveDataOrigin::Cloud : SaveDataOrigin::Local;
    section->isNew = hasFile ? false : (restored ? Entries().Count() == 0 : true);
    restoredFromCloud = restoredFromCloud || restored;
    if (dispatch.get() != nullptr) {
        struct Dispatching {
            Dispatching() { dispatching = true; }
            ~Dispatching() { dispatching = false; }
        } during;
        dispatch->Invoke(section);
    }
    isLoaded = true;
}

sr::Coro SaveData::SaveWhenIdle() {
    while (state != 0) co_yield nullptr;
    Save(0);
}

SaveData::StringRef SaveData::TextOf(int32_t value) { return System::Int32::ToString(value, {}, Invariant()); }
SaveData::StringRef SaveData::TextOf(const StringRef& value) {
    return value.get() != nullptr ? value : System::String::New(u"");
}
SaveData::StringRef SaveData::TextOf(bool value) { return System::Boolean::ToString(value); }
SaveData::StringRef SaveData::TextOf(float value) { return System::Single::ToString(value, "G7", Invariant()); }
SaveData::StringRef SaveData::TextOf(int64_t value) { return System::Int64::ToString(value, {}, Invariant()); }
SaveData::StringRef SaveData::TextOf(double value) { return System::Double::ToString(value, "G15", Invariant()); }
SaveData::StringRef SaveData::TextOf(const System::DateTime& value) {
    return value.ToString("MM/dd/yyyy HH:mm:ss", Invariant());
}

}  // namespace Game

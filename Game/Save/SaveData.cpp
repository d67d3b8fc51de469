#include "Game/Save/SaveData.h"

#include <cassert>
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

uint32_t SaveData::ComputeChecksum(const StringRef& text) {
    return Crc32::ComputeString(System::String::Concat(text.get(), SaveDataSettings::get_Salt().get()),
                               Crc32::CaseMode::AsIs);
}

SaveData::StringRef SaveData::GetPath(const StringRef& fileName) {
    return System::String::Format(sr::Str(PathFormat), OrvanEngine::Application::get_persistentDataPath(), fileName);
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
    const StringRef path = GetPath(fileName);
    try {
        // The runtime writes a new file beside the old one, flushes it to
        // the disk and renames it over: the old file stays whole until then.
        System::IO::File::WriteAllText(path.get(), System::String::New(text).get());
    } catch (const sr::ScriptError& error) {
        LogError("SaveData.Write: the save file was not written, the previous one is kept: " +
                 std::string(error.what()));
    }
}

void SaveData::Reject(const StringRef& path, std::string_view why) {
    Clear();
    hasFile = false;
    const StringRef aside = System::String::Concat(path.get(), sr::Str(RejectedSuffix).get());
    std::string moved = "moved to " + aside->ToUtf8();
    try {
        System::IO::File::Delete(aside.get());
        System::IO::File::Move(path.get(), aside.get());
    } catch (const sr::ScriptError& error) {
        moved = "could not be moved aside: " + std::string(error.what());
    }
    LogError("SaveData.Load: rejected save file " + path->ToUtf8() + " (" + std::string(why) + "); " + moved +
             "; starting empty");
}

void SaveData::Load(const StringRef& fileName) {
    const StringRef path = GetPath(fileName);
    if (!System::IO::File::Exists(path.get())) {
        hasFile = false;
        return;
    }
    hasFile = true;
    StringRef content;
    try {
        content = System::IO::File::ReadAllText(path.get());
    } catch (const sr::ScriptError& error) {
        LogError("SaveData.Load: the save file could not be read: " + std::string(error.what()));
        return;
    }
    const std::u16string_view text = content->View();
    if (text.empty() || text[0] != u'-') return Reject(path, "no version line");
    const std::vector<std::u16string_view> lines = SplitLines(text);
    std::u16string record;  // the lines as read, each with its LF: what the checksum covers
    const auto take = [&](size_t index) {
        record += lines[index];
        record += u'\n';
        return lines[index];
    };
    const std::string where = "SaveData.Load: " + path->ToUtf8() + ": ";
    int32_t version = 0;
    if (!ParseInt(take(0), version)) return LogError(where + "the version line is no number; nothing read");
    if (version != Version) LogWarning(where + "file version " + std::to_string(version));
    int32_t count = 0;
    if (lines.size() > 1 && (!ParseInt(take(1), count) || count < 0))
        return LogError(where + "the count line is no count; nothing read");
    size_t next = 2;
    // Room for what the rest of the file can hold, whatever the count says.
    const size_t room = lines.size() > next ? (lines.size() - next) / 2 : 0;
    Entries().EnsureCapacity(int32_t(std::min(room, size_t(count))));
    for (int32_t i = 0; i < count; ++i) {
        if (next + 1 >= lines.size())
            return LogError(where + "the file ends after " + std::to_string(i) + " of " + std::to_string(count) +
                            " entries");
        const StringRef key = System::String::New(take(next));
        const StringRef value = System::String::New(take(next + 1));
        Entries().Add(sr::New<SaveDataEntry>(key, value));
        next += 2;
    }
    if (version >= -2) return;  // -2 carries a checksum it does not verify; above, none
    uint32_t stored = 0;
    if (next >= lines.size() || !ParseChecksum(lines[next], stored))
        return Reject(path, "no checksum line");
    if (stored != ComputeChecksum(System::String::New(record))) Reject(path, "checksum mismatch");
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

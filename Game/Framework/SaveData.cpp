#include "Game/Framework/SaveData.h"

#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/StringBuilder.h"
#include "ScriptAPI/Application.h"

namespace Game {

namespace {

// The runtime keeps the culture: the pointer outlives the call.
const System::Globalization::CultureInfo* Invariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

}  // namespace

SaveDataEntry::SaveDataEntry(sr::Ref<System::String> key, sr::Ref<System::String> value)
    : key(std::move(key)), value(std::move(value)) {
    keyHash = SaveData::KeyHash(this->key);
}

void SaveDataTextFile::Write(const SaveDataEntryList& entries) {
    if (path.get() == nullptr)
        path = System::String::Concat(OrvanEngine::Application::get_persistentDataPath().get(),
                                      sr::Str(std::string("/") + std::string(Names::SaveFileName)).get());
    std::u16string text;
    for (const sr::Ref<SaveDataEntry>& entry : entries) {
        text += entry->key->View();
        text += u'=';
        if (entry->value.get() != nullptr) text += entry->value->View();
        text += u'\n';
    }
    System::IO::File::WriteAllText(path.get(), System::String::New(text).get());
}

SaveDataEntryList& SaveData::Entries() {
    if (entries.get() == nullptr) entries = SaveDataEntryList::New();
    return *entries;
}

uint32_t SaveData::KeyHash(const StringRef& key) { return Crc32::ComputeString(key, Crc32::CaseMode::Lower); }

sr::Ref<SaveDataEntry> SaveData::FindEntry(const SaveDataEntryList& list, const StringRef& key) {
    const uint32_t hash = KeyHash(key);
    for (const sr::Ref<SaveDataEntry>& entry : list)
        if (entry->keyHash == hash) return entry;
    return nullptr;
}

void SaveData::Store(const StringRef& key, const StringRef& text) {
    if (sr::Ref<SaveDataEntry> entry = FindEntry(Entries(), key); entry.get() != nullptr) {
        entry->value = text;
        return;
    }
    Entries().Add(sr::New<SaveDataEntry>(key, text));
}

void SaveData::Save(int32_t delay) {
    if (delay != 0) {
        pendingSave = delay;
        return;
    }
    saving = true;
    EventBus::Send(Names::SaveRequested);
    if (file.get() == nullptr) file = sr::New<SaveDataTextFile>();
    file->Write(Entries());
    saving = false;
    pendingSave = 4;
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

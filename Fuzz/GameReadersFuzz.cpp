// The game's readers of outside texts, run as script code over the engine:
// the save file, the JSON reader, the configuration texts, the XML string
// tables, the string tables and the text formatter. A refusal (null, false
// or a script exception) is a normal outcome; what must hold is checked.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Game/Framework/Json/JsonReader.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Texts/XmlStringTable.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/InputScript.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"

namespace {

std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The engine with the game's script images woken, as the player has them.
void EnsureGameScripts() {
    static const bool woken = [] {
        EnsureFuzzEngine();
        auto* manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
        manager->Reset();
        ScriptRuntimeManager::StringList names;
        for (const char* name : {"OrvanEngine.dll", "Panelkit.dll", "PoolKit.dll", "Game.dll"})
            names.emplace_back(name);
        manager->SetAssemblyNames(std::move(names));
        manager->OnAfterLoad(kAfterLoadFromFile);
        return true;
    }();
    (void)woken;
}

// The texts of an input cut at each zero byte.
std::vector<sr::Ref<System::String>> Pieces(std::string_view text) {
    std::vector<sr::Ref<System::String>> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\0', start);
        pieces.push_back(sr::Str(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

// Key and value lines with the version, count and checksum lines the store
// writes around them (a line is added to make the pairs whole).
std::string WrittenSaveFile(std::string text) {
    EnsureGameScripts();
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
        ++lines;
    }
    if (lines % 2) {
        text += '\n';
        ++lines;
    }
    text = std::to_string(Game::SaveData::Version) + "\n" + std::to_string(lines / 2) + "\n" + text;
    return text + std::to_string(Game::SaveData::ComputeChecksum(sr::Str(text))) + "\n";
}

FuzzBytes SavedFileSeed(const std::string& entries) {
    const std::string text = WrittenSaveFile(entries);
    FuzzBytes seed{0};
    seed.insert(seed.end(), text.begin(), text.end());
    return seed;
}

// The first byte picks the form: 0 the file as it is; otherwise the rest is
// key and value lines, written with the version, count and checksum lines
// the store writes, so that the typed reads get past the file's checks.
int FuzzSaveFile(const uint8_t* data, size_t size) {
    EnsureGameScripts();
    if (size == 0) return 0;
    // The store's folder, the persistent data path.
    const std::string folder = host::GetDocumentsFolder();
    std::filesystem::create_directories(folder);
    const std::string text =
        data[0] != 0 ? WrittenSaveFile(std::string(Bytes(data + 1, size - 1))) : std::string(Bytes(data + 1, size - 1));
    const std::string path = folder + "/" + std::string(Game::SaveData::FileName);
    WriteFuzzFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::error_code ignored;
    std::filesystem::remove(path + std::string(Game::SaveData::BackupSuffix), ignored);
    Game::SaveData::Reload(false);
    // Every entry read as every kind the game reads values as.
    const sr::Ref<Game::SaveDataSection> root = Game::SaveData::get_Root();
    for (const sr::Ref<Game::SaveDataEntry>& entry : Game::SaveData::Entries()) {
        const sr::Ref<System::String>& key = entry->key;
        (void)root->GetString(key);
        (void)root->GetInt(key);
        (void)root->GetInt(key, 0, 0, 1000);
        (void)root->GetLong(key);
        (void)root->GetFloat(key);
        (void)root->GetDouble(key);
        (void)root->GetBool(key);
        (void)root->GetDateTime(key);
    }
    Game::SaveData::Clear();
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path + std::string(Game::SaveData::RejectedSuffix), ignored);
    return 0;
}

int FuzzGameJson(const uint8_t* data, size_t size) {
    EnsureGameScripts();
    try {
        (void)Game::JsonReader::New(sr::Str(Bytes(data, size)))->Parse();
    } catch (const sr::ScriptError&) {
        // A syntax error names what was expected.
    }
    return 0;
}

// What the writer writes must read back to the same written form.
int FuzzConfigText(const uint8_t* data, size_t size) {
    EnsureGameScripts();
    const Game::ConfigParser::Sections sections = Game::ConfigParser::Parse(sr::Str(Bytes(data, size)));
    if (sections.get() == nullptr) return 0;
    for (const sr::Ref<Game::ConfigSection>& section : *sections) {
        if (section->entries.get() == nullptr) continue;
        for (const sr::Ref<Game::ConfigEntry>& entry : *section->entries) {
            int32_t number = 0;
            float real = 0;
            bool flag = false;
            (void)Game::ConfigParser::TryGetInt(entry, number);
            (void)Game::ConfigParser::TryGetFloat(entry, real);
            (void)Game::ConfigParser::TryGetBool(entry, flag);
            (void)Game::ConfigParser::FindVersionedKey(section->entries, entry->key);
        }
    }
    const sr::Ref<System::String> written = Game::ConfigParser::ToText(sections);
    if (written.get() == nullptr || written->Length() == 0) return 0;
    const sr::Ref<System::String> again = Game::ConfigParser::ToText(Game::ConfigParser::Parse(written));
    if (again.get() == nullptr || again->View() != written->View()) std::abort();
    return 0;
}

// The document in a language whose code the input's first line gives.
int FuzzXmlStringTable(const uint8_t* data, size_t size) {
    EnsureGameScripts();
    const std::string_view text = Bytes(data, size);
    const size_t cut = std::min(text.find('\n'), text.size());
    auto table = sr::New<Game::XmlStringTable>();
    try {
        if (table->LoadText(sr::Str(text.substr(cut == text.size() ? cut : cut + 1)), sr::Str(text.substr(0, cut)),
                            false))
            for (const sr::Ref<System::String>& key : Pieces(text.substr(0, cut))) (void)table->GetText(key);
    } catch (const sr::ScriptError&) {
        // An unreadable document is refused.
    }
    return 0;
}

// Keys and texts cut at zero bytes, alternately, into a table; every key
// and a missing one looked up.
int FuzzStringTable(const uint8_t* data, size_t size) {
    EnsureGameScripts();
    const std::vector<sr::Ref<System::String>> pieces = Pieces(Bytes(data, size));
    const int32_t keyCount = int32_t((pieces.size() + 1) / 2);
    const sr::Ref<Game::StringTableAsset> asset = sr::New<Game::StringTableAsset>();
    asset->keys = sr::Array<sr::Ref<System::String>>::New(keyCount);
    asset->texts = sr::Array<sr::Ref<System::String>>::New(int32_t(pieces.size() / 2));
    for (size_t i = 0; i < pieces.size(); ++i) (*(i % 2 ? asset->texts : asset->keys))[int32_t(i / 2)] = pieces[i];
    try {
        asset->Build(false);
    } catch (const sr::ScriptError&) {
        // The table names itself in its log line of missing texts: one on
        // no game object has no name to give.
    }
    for (int32_t i = 0; i < keyCount; ++i) (void)asset->GetText((*asset->keys)[i]);
    (void)asset->GetText(sr::Str("no such key"));
    return 0;
}

// The input's first text is a composite format, the next ones its
// arguments (a number when they read as one); also the number formatter
// and the title case of the format.
int FuzzTextFormat(const uint8_t* data, size_t size) {
    EnsureGameScripts();
    const std::vector<sr::Ref<System::String>> pieces = Pieces(Bytes(data, size));
    auto args = sr::Array<sr::Ref<System::Object>>::New(int32_t(pieces.size() - 1));
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string text = pieces[i]->ToUtf8();
        char* end = nullptr;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        (*args)[int32_t(i - 1)] = !text.empty() && end && *end == '\0' ? sr::Box(int64_t(number))
                                                                     : sr::Ref<System::Object>(pieces[i]);
    }
    try {
        (void)System::String::Format(pieces[0], args);
    } catch (const sr::ScriptError&) {
        // A format that does not parse, or names an argument it lacks.
    }
    int64_t number = 0;
    for (size_t i = 0; i < size && i < 8; ++i) number = int64_t(uint64_t(number) << 8 | data[i]);
    (void)Game::NumberFormatter::Format(number);
    (void)Game::NumberFormatter::ToTitleCase(pieces[0]);
    return 0;
}

// The input script read from a file, as the player's --input reads it.
int FuzzInputScriptFile(const uint8_t* data, size_t size) {
    const std::string path = GetFuzzScratchFolder() + "/input.txt";
    WriteFuzzFile(path, data, size);
    host::InputScript script;
    std::string error;
    (void)host::LoadInputScript(path, script, &error);
    return 0;
}

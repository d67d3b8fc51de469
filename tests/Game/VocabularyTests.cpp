// The declared vocabularies: the settings table against its override keys,
// the save keys and the statistics' names against the store's key hash, and
// a save file of the player's first run against the store and the tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Progress/StatIds.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/SettingIds.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::Crc32;
using Game::SaveData;

template<class E>
void AddMemberNames(std::vector<std::string>& names) {
    const auto members = sr::EnumGetNames<E>();
    for (int32_t i = 0; i < members->Length(); ++i) names.push_back((*members)[i]->ToUtf8());
}

// Every text the store saves under a name of its own: the table's whole
// keys, the statistics' member names but the per-run ones (never saved)
// and the upgrade rows' member names (the powerup generator's rows).
std::vector<std::string> SavedNames() {
    std::vector<std::string> names;
    for (const auto& row : Game::SaveKeys::kRows)
        if (row.kind == Game::SaveKeys::KeyKind::Whole) names.emplace_back(row.text);
    std::vector<std::string> stats;
    AddMemberNames<Game::IntStat>(stats);
    AddMemberNames<Game::LongStat>(stats);
    AddMemberNames<Game::FloatStat>(stats);
    AddMemberNames<Game::DateStat>(stats);
    for (const std::string& name : stats)
        if (!name.ends_with("_Run")) names.push_back(name);
    AddMemberNames<Game::UpgradeRow>(names);
    return names;
}

std::string ReadVocabulary(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of a save file: the version line, the count, then key and value
// lines, then the checksum.
std::vector<std::string> KeysOf(const std::string& file) {
    std::vector<std::string> lines;
    std::stringstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> keys;
    for (size_t i = 2; i + 1 < lines.size(); i += 2) keys.push_back(lines[i]);
    return keys;
}

const std::filesystem::path kFixture = std::filesystem::path(ORVAN_SOURCE_DIR) / "tests/Game/Golden/FirstRunSave.txt";

uint32_t KeyHash(const std::string& text) { return Crc32::ComputeString(sr::Str(text), Crc32::CaseMode::Lower); }

// A setting's override key is "setting" and its index in two digits,
// whatever the setting's name, and the rows are the table's defaults.
TEST(Vocabulary, EachSettingRowHasItsIndexedOverrideKeyAndItsDefault) {
    const auto keys = sr::EnumGetNames<Game::GameSettings::SettingId>();
    ASSERT_EQ(keys->Length(), Game::kSettingCount);
    std::set<std::string> names;
    for (const Game::SettingRow& row : Game::kSettingRows) {
        char key[16];
        std::snprintf(key, sizeof key, "Setting%02d", int(row.index));
        EXPECT_EQ((*keys)[row.index]->ToUtf8(), key) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
    EXPECT_EQ(int(Game::Setting::NewPlayerRuns), 23);
    EXPECT_EQ(int(Game::Setting::VideoReviveCap), 43);
}

// The store keys its entries by the lower-case CRC: two texts of one hash
// would be one entry, and two names of one text one key. The keys formed at
// run time are checked as a first run forms them.
TEST(Vocabulary, NoTwoSaveKeysOrStatisticNamesShareAHashAndNoTextHasTwoNames) {
    std::set<std::string> texts;
    for (const std::string& text : SavedNames()) texts.insert(text);
    for (const std::string& key : KeysOf(ReadVocabulary(kFixture))) texts.insert(key);
    std::map<uint32_t, std::string> byHash;
    for (const std::string& text : texts) {
        const auto [at, fresh] = byHash.emplace(KeyHash(text), text);
        EXPECT_TRUE(fresh) << "'" << text << "' and '" << at->second << "' share the key hash";
    }
    std::set<std::string_view> names, rowTexts;
    for (const auto& row : Game::SaveKeys::kRows) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(rowTexts.insert(row.text).second) << "two names save under '" << row.text << "'";
        EXPECT_FALSE(row.text.empty()) << row.name;
    }
    // A collision is seen: two texts that differ in case alone are one key.
    EXPECT_EQ(KeyHash("MusicOn"), KeyHash("musicon"));
}

TEST(Vocabulary, ObjectNamesAreDeclaredOnceWithTheClassThatFindsThem) {
    std::set<std::string_view> texts;
    for (const auto& row : Game::ObjectNames::kRows) {
        EXPECT_TRUE(texts.insert(row.text).second) << row.text;
        EXPECT_FALSE(row.looker.empty()) << row.name;
    }
    EXPECT_EQ(Game::ObjectNames::TrackPiecesRootObject, "TrackPiecesRoot");
}

// A save file the player wrote at the end of its first run on the shipped
// content (scripts/run): the store loads it whole and writes it back byte
// for byte, and each of its keys is declared.
class FirstRunSaveTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        platform.documents = folder.path;
    }
    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST_F(FirstRunSaveTest, LoadsWholeAndIsWrittenBackByteForByte) {
    const std::string saved = ReadVocabulary(kFixture);
    ASSERT_FALSE(saved.empty()) << kFixture;
    const std::filesystem::path file = std::filesystem::path(folder.path) / "save.txt";
    std::filesystem::copy_file(kFixture, file);
    SaveData::Reload(false);
    ASSERT_TRUE(SaveData::get_HasFile()) << "the store refused the file";
    const std::vector<std::string> keys = KeysOf(saved);
    EXPECT_EQ(SaveData::get_Root()->get_Count(), int32_t(keys.size()));
    std::filesystem::remove(file);
    SaveData::Save(0);
    EXPECT_EQ(ReadVocabulary(file), saved);
}

TEST_F(FirstRunSaveTest, EveryKeyIsADeclaredKeyAMemberNameOrFormedFromADeclaredPart) {
    std::set<std::string> whole;
    for (const std::string& text : SavedNames()) whole.insert(text);
    using Kind = Game::SaveKeys::KeyKind;
    for (const std::string& key : KeysOf(ReadVocabulary(kFixture))) {
        bool declared = whole.count(key) > 0;
        for (const auto& row : Game::SaveKeys::kRows)
            declared = declared || (row.kind == Kind::Prefix && key.starts_with(row.text)) ||
                       (row.kind == Kind::Suffix && key.ends_with(row.text));
        EXPECT_TRUE(declared) << "the first run saves '" << key << "', which no table declares";
    }
}

}  // namespace
}  // namespace gametest

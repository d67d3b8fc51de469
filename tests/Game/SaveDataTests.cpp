// The save store's typed setters: where a record goes, the text each value
// type is stored as, and that only Save reaches the file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/SaveData.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::SaveData;

// Puts its value in when the store is about to write.
class SaveContributor : public System::Object {
    SR_CLASS(SaveContributor, System::Object);

    SR_METHOD(OnSaveRequested);
    void OnSaveRequested() { SaveData::SetInt(sr::Str("Contributed"), 1); }
};

std::string Keys() {
    std::string keys;
    for (const sr::Ref<Game::SaveDataEntry>& entry : SaveData::Entries())
        keys += (keys.empty() ? "" : ",") + entry->key->ToUtf8() + "=" + entry->value->ToUtf8();
    return keys;
}

class SaveDataSetters : TestClassesOf<SaveContributor>, public ::testing::Test {
protected:
    void TearDown() override {
        Game::EventBus::ResetTables();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-save-" + std::to_string(::getpid()));
};

TEST_F(SaveDataSetters, ANewKeyGoesAtTheEndAndASecondSetReplacesOnlyTheValue) {
    SaveData::SetInt(sr::Str("Coins"), 5);
    SaveData::SetString(sr::Str("Name"), sr::Str("ada"));
    SaveData::SetInt(sr::Str("Coins"), 7);
    SaveData::SetInt(sr::Str("COINS"), 8);  // another letter case: the same record, its first key text
    SaveData::SetInt(nullptr, 9);           // no key: nothing
    EXPECT_EQ(Keys(), "Coins=8,Name=ada");
    // Keys whose lower-cased texts share a CRC are one record too.
    SaveData::SetBool(sr::Str("plumless"), true);
    SaveData::SetBool(sr::Str("BUCKEROO"), false);
    EXPECT_EQ(Keys(), "Coins=8,Name=ada,plumless=False");
    EXPECT_EQ(SaveData::FindEntry(SaveData::Entries(), sr::Str("buckeroo"))->key->ToUtf8(), "plumless");
    EXPECT_EQ(SaveData::FindEntry(SaveData::Entries(), sr::Str("Missing")).get(), nullptr);
}

TEST_F(SaveDataSetters, EachValueTypeIsStoredAsItsInvariantText) {
    // A culture that writes decimal commas changes nothing.
    const sr::Ref<System::Globalization::CultureInfo> before = System::Globalization::CultureInfo::get_CurrentCulture();
    System::Globalization::CultureInfo::set_CurrentCulture(
        System::Globalization::CultureInfo::GetCultureInfo("de-DE").get());
    struct Case {
        const char* key;
        void (*set)(const sr::Ref<System::String>&);
        const char* text;
    };
    const Case cases[] = {
        {"int", [](const auto& k) { SaveData::SetInt(k, -5); }, "-5"},
        {"bigInt", [](const auto& k) { SaveData::SetInt(k, 1234567); }, "1234567"},
        {"string", [](const auto& k) { SaveData::SetString(k, sr::Str("a b")); }, "a b"},
        {"nullString", [](const auto& k) { SaveData::SetString(k, nullptr); }, ""},
        {"true", [](const auto& k) { SaveData::SetBool(k, true); }, "True"},
        {"false", [](const auto& k) { SaveData::SetBool(k, false); }, "False"},
        {"tenth", [](const auto& k) { SaveData::SetFloat(k, 0.1f); }, "0.1"},
        {"third", [](const auto& k) { SaveData::SetFloat(k, 1.0f / 3.0f); }, "0.3333333"},
        {"hugeFloat", [](const auto& k) { SaveData::SetFloat(k, 1e20f); }, "1E+20"},
        {"long", [](const auto& k) { SaveData::SetLong(k, -9000000000LL); }, "-9000000000"},
        {"doubleThird", [](const auto& k) { SaveData::SetDouble(k, 1.0 / 3.0); }, "0.333333333333333"},
        {"stamp", [](const auto& k) { SaveData::SetDouble(k, 1712345678.25); }, "1712345678.25"},
        {"date", [](const auto& k) { SaveData::SetDateTime(k, System::DateTime(2024, 3, 7, 5, 6, 9)); },
         "03/07/2024 05:06:09"},
        {"evening", [](const auto& k) { SaveData::SetDateTime(k, System::DateTime(1999, 12, 31, 23, 59, 58)); },
         "12/31/1999 23:59:58"},
    };
    for (const Case& c : cases) {
        c.set(sr::Str(c.key));
        EXPECT_EQ(SaveData::FindEntry(SaveData::Entries(), sr::Str(c.key))->value->ToUtf8(), c.text) << c.key;
    }
    System::Globalization::CultureInfo::set_CurrentCulture(before.get());
}

TEST_F(SaveDataSetters, NothingReachesTheFileBeforeSave) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "save.txt";
    SaveData::file = sr::New<Game::SaveDataTextFile>(sr::Str(path.string()));
    Game::EventBus::AddListener("SaveRequested", sr::New<SaveContributor>());
    SaveData::SetInt(sr::Str("Coins"), 5);
    SaveData::Save(3);  // only asks for a later write
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(SaveData::pendingSave, 3);
    SaveData::Save(0);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The listeners put their values in before the write.
    EXPECT_EQ(text.str(), "Coins=5\nContributed=1\n");
    EXPECT_EQ(SaveData::pendingSave, 4);
    EXPECT_FALSE(SaveData::saving);
    EXPECT_TRUE(MethodsFoundByName(SaveContributor::StaticClass(), {BusHandler("SaveRequested")}));
}

}  // namespace
}  // namespace gametest

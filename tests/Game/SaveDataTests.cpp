// The save store's typed setters: where a record goes and the text each
// value type is stored as.
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::SaveData;

std::string SavedKeys() {
    std::string keys;
    for (const sr::Ref<Game::SaveDataEntry>& entry : SaveData::Entries())
        keys += (keys.empty() ? "" : ",") + entry->key->ToUtf8() + "=" + entry->value->ToUtf8();
    return keys;
}

class SaveDataSetters : public ::testing::Test {
protected:
    void TearDown() override { Game::EventBus::ResetTables(); }
};

TEST_F(SaveDataSetters, ANewKeyGoesAtTheEndAndASecondSetReplacesOnlyTheValue) {
    SaveData::SetInt(sr::Str("Coins"), 5);
    SaveData::SetString(sr::Str("Name"), sr::Str("ada"));
    SaveData::SetInt(sr::Str("Coins"), 7);
    SaveData::SetInt(sr::Str("COINS"), 8);  // another letter case: the same record, its first key text
    SaveData::SetInt(nullptr, 9);           // no key: nothing
    EXPECT_EQ(SavedKeys(), "Coins=8,Name=ada");
    // Keys whose lower-cased texts share a CRC are one record too.
    SaveData::SetBool(sr::Str("plumless"), true);
    SaveData::SetBool(sr::Str("BUCKEROO"), false);
    EXPECT_EQ(SavedKeys(), "Coins=8,Name=ada,plumless=False");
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

}  // namespace
}  // namespace gametest

// The string tables over prefabs the test makes: keys found whatever their
// case and trailing line break, the override falling back on the base, the
// missing text, a reload in another language; the labels' case modes; the
// numbers grouped by the tables' separator; the texts of a string document.
#include <map>
#include <string>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Texts/XmlStringTable.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/Host/Device.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace textstest {
namespace {

using Game::Language;
using Game::LocalizedStringTable;
using Game::StringTableAsset;

sr::Ref<System::String> T(const std::string& text) { return sr::Str(text); }

sr::Ref<sr::Array<sr::Ref<System::String>>> Texts(const std::vector<std::string>& texts) {
    auto array = sr::Array<sr::Ref<System::String>>::New(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) (*array)[static_cast<int32_t>(i)] = T(texts[i]);
    return array;
}

class TextsTest : public gametest::GameFrameTest {
protected:
    TextsTest() {
        LocalizedStringTable::loadPrefab = [this](const sr::Ref<System::String>& path) {
            const auto found = prefabs.find(path->ToUtf8());
            return found == prefabs.end() ? sr::Ref<OrvanEngine::GameObject>() : found->second;
        };
    }
    // A table prefab at "StringTables/<name>_<language>_<layer>".
    sr::Ref<StringTableAsset> Prefab(const std::string& path, const std::string& name,
                                     const std::vector<std::string>& keys, const std::vector<std::string>& texts) {
        const auto object = Make(path.c_str());
        const auto table = Add<StringTableAsset>(object);
        table->keys = Texts(keys);
        table->texts = Texts(texts);
        table->nameHash = StringTableAsset::HashName(T(name));
        prefabs["StringTables/" + path] = object;
        return table;
    }
    sr::Ref<LocalizedStringTable> Start(const std::vector<std::string>& names, Language language = Language::English) {
        const auto languageObject = Make("Language");
        languageObject->SetActive(false);
        info = Add<Game::LanguageInfo>(languageObject);
        info->supportedLanguages = int32_t(Language::English) | int32_t(Language::German);
        host::Device::current().setLocaleIdentifier("en_GB");
        languageObject->SetActive(true);
        info->language = language;
        const auto object = Make("Tables");
        object->SetActive(false);
        auto table = Add<LocalizedStringTable>(object);
        table->tableNames = Texts(names);
        object->SetActive(true);
        return table;
    }
    static std::string Text(const sr::Ref<System::String>& text) { return text.get() ? text->ToUtf8() : "null"; }

    std::map<std::string, sr::Ref<OrvanEngine::GameObject>> prefabs;
    sr::Ref<Game::LanguageInfo> info;
};

TEST_F(TextsTest, KeysAreFoundWhateverTheirCaseAndTrailingLineBreak) {
    const auto table = Prefab("Game_English_Base", "Game", {"abc", " Hello \r\n", "dup", "DUP"}, {"one", "hi", "first", "second"});
    table->Build(false);
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{"abc\r\n", "one"}, Case{"ABC", "one"}, Case{"  abc  ", "one"}, Case{"hello", "hi"},
                          Case{"dup", "second"}})
        EXPECT_EQ(Text(table->GetText(T(c.key))), c.text) << c.key;
    const std::string missing = Text(table->GetText(T("nope")));
    EXPECT_EQ(missing, "#MISSING[nope:" + std::to_string(StringTableAsset::HashKey(T("nope"))) + "]");
    EXPECT_TRUE(StringTableAsset::IsMissing(T(missing)));
    EXPECT_EQ(Text(sr::New<StringTableAsset>()->GetText(T("abc"))), std::string(Game::Names::UnbuiltTableText));
}

TEST_F(TextsTest, ShortTextsPairOnlyTheIndicesBothHoldAndSaySoOnce) {
    const auto table = Prefab("Short", "Short", {"a", "b", "c"}, {"A"});
    scriptingtest::LogRecorder log;
    table->Build(false);
    table->Build(true);
    EXPECT_EQ(Text(table->GetText(T("a"))), "A");
    EXPECT_TRUE(StringTableAsset::IsMissing(table->GetText(T("b"))));
    EXPECT_EQ(log.With("has 3 keys but 1 texts").size(), 1u);
}

TEST_F(TextsTest, TheOverrideFallsBackOnTheBaseAndReloadTakesTheNewLanguage) {
    Prefab("Game_English_Base", "Game", {"Title", "Only"}, {"Base title", "only base"});
    Prefab("Game_English_Override", "Game", {"Title"}, {"Override title"});
    Prefab("Game_German_Base", "Game", {"Title"}, {"Titel"});
    Prefab("Menu_English_Base", "Menu", {"Play"}, {"Play!"});
    const auto table = Start({"Game", "Menu", "Absent"});
    EXPECT_EQ(Text(table->GetText(T("Title"))), "null");  // nothing loaded before it starts
    Frame();
    EXPECT_EQ(Game::Localization::get_StringTable().get(), table.get());
    ASSERT_EQ(table->get_Tables()->get_Count(), 3);
    EXPECT_EQ(Text(table->GetText(T("title"))), "Override title");
    EXPECT_EQ(Text(table->GetText(T("Only"))), "only base");
    EXPECT_TRUE(StringTableAsset::IsMissing(table->GetText(T("Play"))));  // only two tables serve one key
    EXPECT_EQ(Text(table->GetText(T("menu"), T("Play"))), "Play!");
    EXPECT_EQ(Text(table->GetText(T("Absent"), T("Play"))), "null");
    EXPECT_EQ(Text(table->GetText(T(""))), "");
    table->AddTable(T("MENU"));
    EXPECT_EQ(table->get_TableNames()->Length(), 3);

    info->SetLanguage(Language::German);
    EXPECT_EQ(table->get_Tables()->get_Count(), 1);
    EXPECT_EQ(Text(table->GetText(T("Title"))), "Titel");
    EXPECT_TRUE(StringTableAsset::IsMissing(table->GetText(T("Only"))));
}

// What a screen shows for a key: the tables' text, else the caller's own
// text (a label keeps what it has), never the missing-text marker.
TEST_F(TextsTest, AShownTextFallsBackOnTheCallersTextForAKeyTheTablesLack) {
    const auto fallback = T("as it was");
    EXPECT_EQ(Text(Game::Localization::ShownText(T("Title"), fallback)), "as it was");  // no table yet
    Prefab("Game_English_Base", "Game", {"Title", "Only", Game::Names::FixedLabelKey.data()},
           {"Base title", "only base", "FIXED"});
    Prefab("Game_English_Override", "Game", {"Title"}, {"Override title"});
    Start({"Game"});
    Frame();
    struct Case {
        const char* key;
        const char* shown;
    };
    for (const Case& c : {Case{"title", "Override title"}, Case{"Only", "only base"}, Case{"Gone", "as it was"},
                          Case{"", ""}})
        EXPECT_EQ(Text(Game::Localization::ShownText(T(c.key), fallback)), c.shown) << c.key;
    EXPECT_EQ(Text(Game::Localization::ShownText(nullptr, fallback)), "as it was");
    EXPECT_EQ(Text(Game::Localization::ShownText(T("Gone"), nullptr)), "null");
}

TEST_F(TextsTest, LabelsShowTheirTextInTheirCaseMode) {
    Prefab("Game_English_Base", "Game", {"Greeting"}, {"Hello World"});
    Start({"Game"});
    Frame();
    const auto object = Make("Label");
    const auto label = Add<Panelkit::UILabel>(object);
    const auto localized = Add<Game::LocalizedLabel>(object);
    for (const auto& [mode, text] : std::vector<std::pair<int32_t, std::string>>{
             {0, "HELLO WORLD"}, {1, "hello world"}, {2, "Hello World"}, {7, "Hello World"}}) {
        localized->caseMode = mode;
        localized->SetKeyAndShow(T("greeting"));
        EXPECT_EQ(Text(label->get_text()), text) << mode;
    }
    localized->SetKeyAndShow(T(""));
    EXPECT_EQ(Text(label->get_text()), "Hello World");  // an empty key leaves the label
    // So does a key the tables lack, in any case mode: the label keeps its
    // text, never the missing-text marker, and the log names the key.
    for (int32_t mode : {0, 1, 2}) {
        scriptingtest::LogRecorder log;
        localized->caseMode = mode;
        localized->SetKeyAndShow(T("Farewell"));
        EXPECT_EQ(Text(label->get_text()), "Hello World") << mode;
        EXPECT_EQ(log.With("LocalizedLabel on Label: no text for the key \"Farewell\"").size(), 1u) << mode;
    }

    // SetKeyOn finds a label on an inactive child.
    const auto parent = Make("Parent");
    const auto child = Make("Child");
    child->get_transform()->SetParent(parent->get_transform());
    const auto childLabel = Add<Panelkit::UILabel>(child);
    Add<Game::LocalizedLabel>(child);
    child->SetActive(false);
    Game::LocalizedLabel::SetKeyOn(parent, T("Greeting"));
    EXPECT_EQ(Text(childLabel->get_text()), "Hello World");
}

// A time label formats its text with the time each frame; a text that is
// no format is shown as it is, and said once for its key.
TEST_F(TextsTest, ATimeLabelWithATextThatIsNoFormatShowsTheTextAndSaysSoOnce) {
    Prefab("Game_English_Base", "Game", {"Clock", "Broken"}, {"Time {0}", "Time {0"});
    Start({"Game"});
    Frame();
    const auto object = Make("TimeLabel");
    const auto label = Add<Panelkit::UILabel>(object);
    const auto localized = Add<Game::LocalizedLabel>(object);
    const auto timeLabel = Add<Game::LocalizedTimeLabel>(object);
    timeLabel->localizedLabel = localized;
    localized->caseMode = 2;
    localized->SetKeyAndShow(T("Clock"));
    Frame();
    EXPECT_EQ(Text(label->get_text()).rfind("Time ", 0), 0u);
    EXPECT_NE(Text(label->get_text()), "Time {0}");
    scriptingtest::LogRecorder log;
    localized->SetKeyAndShow(T("Broken"));
    Frames(3);
    EXPECT_EQ(Text(label->get_text()), "Time {0");
    EXPECT_EQ(log.With("LocalizedTimeLabel: the text of \"Broken\" is no format").size(), 1u);
}

TEST_F(TextsTest, NumbersAreGroupedByTheTablesSeparatorOnceItExists) {
    EXPECT_EQ(Text(Game::NumberFormatter::Format(1234567)), "1234567");
    EXPECT_EQ(Game::NumberFormatter::numberFormat.get(), nullptr);
    Prefab("Game_English_Base", "Game", {"NumberGroupSeparator"}, {","});
    Prefab("Game_German_Base", "Game", {"NumberGroupSeparator"}, {"."});
    Start({"Game"});
    Frame();
    EXPECT_EQ(Text(Game::NumberFormatter::Format(1234567)), "1,234,567");
    EXPECT_EQ(Text(Game::NumberFormatter::Format(-1234)), "-1,234");
    EXPECT_EQ(Text(Game::NumberFormatter::Format(999)), "999");
    info->SetLanguage(Language::German);
    EXPECT_EQ(Text(Game::NumberFormatter::Format(1234567)), "1,234,567");  // the first separator stays
    EXPECT_EQ(Text(Game::NumberFormatter::ToTitleCase(T("sIR oRVAN-the BOLD"))), "Sir Orvan-The Bold");
}

TEST_F(TextsTest, AMissingOrPlaceholderSeparatorIsASpace) {
    for (const char* separator : std::vector<const char*>{"{space}", nullptr}) {
        Game::NumberFormatter::numberFormat = nullptr;
        prefabs.clear();
        if (separator != nullptr) Prefab("Game_English_Base", "Game", {"NumberGroupSeparator"}, {separator});
        else Prefab("Game_English_Base", "Game", {"Other"}, {"x"});
        const auto table = Start({"Game"});
        Frame();
        EXPECT_EQ(Text(Game::NumberFormatter::Format(1234567)), "1 234 567") << (separator ? separator : "missing");
    }
}

}  // namespace
}  // namespace textstest

namespace textstest {
namespace {

const char* const kXmlStrings = R"(<strings count="3">
  <!-- the menu's titles -->
  <entry key="Title"><languages><text lang="en">Hello</text><text lang="de">Hallo</text></languages></entry>
  <entry key="Upper"><languages><text lang="EN">Never</text></languages></entry>
  <entry key="OnlyGerman"><languages><text lang="de">Nur</text></languages></entry>
</strings>)";

class XmlStringTableTest : public gametest::GameTest {};

TEST_F(XmlStringTableTest, KeysMatchTheirCleanFormAndCodesTheirLowerCase) {
    const auto made = sr::New<Game::XmlStringTable>();
    Game::XmlStringTable& table = *made;
    EXPECT_EQ(table.GetText(sr::Str("Title"))->ToUtf8(), "#NOTLOADED");
    ASSERT_TRUE(table.LoadText(sr::Str(kXmlStrings), sr::Str("EN"), false));
    for (const char* key : {"Title", " title\r\n", "TITLE"}) EXPECT_EQ(table.GetText(sr::Str(key))->ToUtf8(), "Hello") << key;
    EXPECT_EQ(table.GetText(sr::Str("Upper"))->ToUtf8(), "");  // an upper-case code never matches
    EXPECT_EQ(table.GetText(sr::Str("OnlyGerman"))->ToUtf8(), "");
    ASSERT_TRUE(table.LoadText(sr::Str(R"(<strings count="1"><entry key="More"><languages><text lang="en">More</text></languages></entry></strings>)"),
                               sr::Str("en"), true));
    EXPECT_EQ(table.GetText(sr::Str("Title"))->ToUtf8(), "Hello");
    EXPECT_EQ(table.GetText(sr::Str("More"))->ToUtf8(), "More");
    ASSERT_TRUE(table.LoadText(sr::Str(kXmlStrings), sr::Str("de"), false));
    EXPECT_EQ(table.GetText(sr::Str("More"))->ToUtf8(), "");
    EXPECT_EQ(table.GetText(sr::Str("Title"))->ToUtf8(), "Hallo");
    for (const char* empty : {"<strings count=\"0\"/>", "<strings/>", "not xml", "<other count=\"2\"/>"})
        EXPECT_FALSE(table.LoadText(sr::Str(empty), sr::Str("en"), false)) << empty;
    EXPECT_EQ(table.GetText(sr::Str("Title"))->ToUtf8(), "Hallo");
}

}  // namespace
}  // namespace textstest

// The language entries of messages: the current language's entry, the
// English fallbacks and their order; and the promotion message read from
// its trigger's configuration section, ready only with its texts for more
// than one language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Popups/GiftMessageScreen.h"
#include "Game/Popups/GiftMessages.h"
#include "Game/Popups/PromoMessage.h"
#include "Game/Popups/PromoReward.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Store/PromoRewards.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/Names.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using Game::GiftMessageScreen;

sr::Ref<GiftMessageScreen::TextArray> Entries(const std::vector<std::string>& texts) {
    auto entries = GiftMessageScreen::TextArray::New(int32_t(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) (*entries)[int32_t(i)] = sr::Str(texts[i]);
    return entries;
}

class GiftMessageTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        RunSummaryStub::Install();  // the shown titles and opened links are listed
        language = Add<Game::LanguageInfo>(Make("Language"));
        Game::Localization::set_Language(language);
    }
    void TearDown() override {
        Game::Localization::set_Language(nullptr);
        StoreTest::TearDown();
    }
    // A promotion link allowed to one host, over a catalogue with its gems.
    sr::Ref<Game::PromoReward> MakePromo() {
        MakeStore({NewItem(Game::Names::PromoItemId.data())});
        Add<Game::PurchaseFlow>(Make("Flow"));
        Add<Game::PromoRewards>(Make("Claim"));
        const auto promo = Add<Game::PromoReward>(Make("Promo"));
        promo->allowedHosts = Game::PromoReward::HostArray::New(1);
        (*promo->allowedHosts)[0] = sr::Str("promo.orvan-games.example");
        Frame();
        return promo;
    }
    sr::Ref<Game::LanguageInfo> language;
};

TEST_F(GiftMessageTest, TheCurrentLanguagesEntryWinsElseTheEnglishFallback) {
    const struct {
        Game::Language current;
        std::vector<std::string> entries;
        const char* picked;
    } cases[] = {
        {Game::Language::French, {"french=Bonjour", "English=Hello"}, "Bonjour"},
        {Game::Language::French, {"English=Hello", "FRENCH=Bonjour"}, "Bonjour"},  // any letter case
        {Game::Language::German, {"french=Bonjour", "English=Hello"}, "Hello"},
        // The game's US English is the fallback over the system's English,
        // in either order.
        {Game::Language::German, {"English=Hello", "EnglishUS=Howdy"}, "Howdy"},
        {Game::Language::German, {"EnglishUS=Howdy", "English=Hello"}, "Howdy"},
        // The system's English and Portuguese stand for the game's US
        // English and Brazilian Portuguese.
        {Game::Language::EnglishUS, {"French=Bonjour", "English=Hello"}, "Hello"},
        {Game::Language::PortugueseBrazil, {"English=Hello", "Portuguese=Ola"}, "Ola"},
        {Game::Language::ChineseSimplified, {"English=Hello", "chinese-simple=Ni hao"}, "Ni hao"},
        {Game::Language::German, {"French=Bonjour", "broken"}, ""},
        {Game::Language::German, {}, ""},
    };
    for (const auto& c : cases) {
        language->set_LanguageBit(c.current);
        EXPECT_EQ(GiftMessageScreen::PickLocalizedEntry(Entries(c.entries))->ToUtf8(), c.picked)
            << sr::EnumToString(c.current)->ToUtf8() << " " << c.entries.size();
    }
}

TEST_F(GiftMessageTest, APromotionMessageIsReadyOnlyWithItsTextsForMoreThanOneLanguage) {
    const auto object = Make("Promo");
    object->SetActive(false);
    const auto trigger = Add<Game::PopupTrigger>(object);
    trigger->configSection = sr::Str("PromoMessage");
    const auto message = Add<Game::PromoMessage>(object);
    message->source = trigger;
    object->SetActive(true);
    Frame();
    EXPECT_FALSE(message->get_IsReady());
    const struct {
        const char *title, *text;
        bool ready;
    } cases[] = {
        {"English=Summer run;French=Course d'ete", "English=Run|every day;French=Courez", true},
        {"English=Summer run", "English=Run", false},
        {"English=Summer run;French=Course", "English=Run", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        // The entries hold "=", so the configuration quotes them.
        UseConfig((std::string("section = PromoMessage\n{\ntitle = \"") + c.title + "\"\ntext = \"" + c.text + "\"\n}\n").c_str());
        message->OnConfigLoaded();
        EXPECT_EQ(message->get_IsReady(), c.ready) << c.title;
    }
    UseConfig("section = PromoMessage\n{\ntitle = \"English=A\\;B;French=C\"\ntext = \"English=Run|every day;French=x\"\n}\n");
    message->OnConfigLoaded();
    ASSERT_TRUE(message->get_IsReady());
    EXPECT_EQ((*message->titleEntries)[0]->ToUtf8(), "English=A,B");
    EXPECT_EQ((*message->textEntries)[0]->ToUtf8(), "English=Run\nevery day");
}

TEST_F(GiftMessageTest, APromotionLinkOpensOnlyToAnAllowedHostAndItsVisitIsRewardedOnce) {
    const auto promo = MakePromo();
    UseConfig("section = PromoReward\n{\nenabled = true\npromoId = summer\nurl = \"a b/../x?y=1\"\n}\n");
    promo->OnConfigLoaded();
    EXPECT_EQ(promo->rewardAmount, 0);  // no reward key
    EXPECT_EQ(promo->url->ToUtf8(), "https://promo.orvan-games.example/a%20b%2F..%2Fx%3Fy%3D1");
    UseConfig("section = PromoReward\n{\nenabled = true\npromoId = summer\nreward = 5\n}\n");
    promo->OnConfigLoaded();
    ASSERT_TRUE(promo->ShouldShow());

    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://promo.orvan-games.example/x", true},
        {"https://PROMO.orvan-games.example:443", true},
        {"http://promo.orvan-games.example/x", false},
        {"https://promo.orvan-games.example@elsewhere.example/", false},
        {"https://elsewhere.example/promo.orvan-games.example", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::PromoReward::IsAllowed(sr::Str(c.address), promo->allowedHosts), c.allowed) << c.address;

    // A link elsewhere keeps the state.
    promo->url = sr::Str("https://elsewhere.example/");
    promo->Visit();
    EXPECT_TRUE(System::String::IsNullOrEmpty(promo->state));
    promo->url = sr::Str("https://promo.orvan-games.example/summer");
    promo->Visit();
    const auto key = sr::Str("Promo_summer");
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(key)->ToUtf8(), "Visited");

    // Two returns to the foreground reward once, with the promotion's own
    // item: its grant is the promotion's claim.
    Game::PurchaseFlow::lastAwarded = nullptr;
    promo->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));
    ASSERT_NE(Game::PurchaseFlow::lastAwarded, nullptr);
    EXPECT_EQ(Game::PurchaseFlow::lastAwarded->id->ToUtf8(), Game::Names::PromoItemId);
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::PromoClaimKey)), 1);
    Game::PurchaseFlow::lastAwarded = nullptr;
    promo->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));
    EXPECT_EQ(Game::PurchaseFlow::lastAwarded, nullptr);
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(key)->ToUtf8(), "Rewarded");
    EXPECT_FALSE(promo->ShouldShow());
    EXPECT_EQ(Game::PurchaseFlow::lastAwarded, nullptr);
}

// The server's number picks the promotion's link among the shipped reward
// links, going round the list as it counts up; without a number, or
// without links, the configured part of the link is used as before.
TEST_F(GiftMessageTest, TheServersNumberPicksThePromotionsLinkRoundTheRewardLinks) {
    const auto promo = MakePromo();
    const auto links = Game::PromoRewards::get_Instance();
    ASSERT_NE(links, nullptr);
    const struct {
        const char* link;  // the configuration's line, or none
        std::vector<std::string> urls;
        const char* opened;
    } cases[] = {
        {"link = 0", {"https://promo.orvan-games.example/a", "https://promo.orvan-games.example/b"}, "https://promo.orvan-games.example/a"},
        {"link = 1", {"https://promo.orvan-games.example/a", "https://promo.orvan-games.example/b"}, "https://promo.orvan-games.example/b"},
        {"link = 2", {"https://promo.orvan-games.example/a", "https://promo.orvan-games.example/b"}, "https://promo.orvan-games.example/a"},
        {"link = 7", {"https://promo.orvan-games.example/a", "https://promo.orvan-games.example/b"}, "https://promo.orvan-games.example/b"},
        {"link = -1", {"https://promo.orvan-games.example/a"}, "https://promo.orvan-games.example/drift"},
        {"", {"https://promo.orvan-games.example/a"}, "https://promo.orvan-games.example/drift"},
        {"link = 3", {}, "https://promo.orvan-games.example/drift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " over " + std::to_string(c.urls.size()) + " links");
        const auto urls = Game::PromoRewards::TextList::New();
        for (const std::string& url : c.urls) urls->Add(sr::Str(url));
        links->set_RewardUrls(urls);
        UseConfig(("section = PromoReward\n{\nenabled = true\npromoId = summer\nurl = drift\n" + std::string(c.link) + "\n}\n").c_str());
        promo->OnConfigLoaded();
        EXPECT_EQ(promo->url->ToUtf8(), c.opened);
        const bool picked = std::string(c.opened) != "https://promo.orvan-games.example/drift";
        EXPECT_EQ(links->IsActive(), picked);
        EXPECT_EQ(links->get_CurrentUrl()->ToUtf8(), picked ? c.opened : "");
    }
}

// The promotion's steps reach analytics as its own events, with its id and
// source suffix: the link followed (a refused one is not), the visit
// rewarded once. (The
// screen's show, which needs the menus, is seen in the boot run.)
TEST_F(GiftMessageTest, APromotionsVisitAndRewardAreReportedKeyedByItsId) {
    Add<Game::PlayerStats>(Make("Stats"));  // the reports carry the player's progress
    const auto promo = MakePromo();
    UseConfig("section = PromoReward\n{\nenabled = true\npromoId = summer\nreward = 5\n}\n");
    promo->OnConfigLoaded();
    TakeLines(Game::NativeAnalytics::logged);
    promo->url = sr::Str("https://elsewhere.example/");
    promo->Visit();
    promo->url = sr::Str("https://promo.orvan-games.example/summer");
    promo->Visit();
    promo->GrantIfVisited();
    promo->GrantIfVisited();
    std::vector<std::string> actions;
    for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
        if (line.rfind("Promo", 0) == 0) actions.push_back(line.substr(0, line.find(",stat73=")));
    EXPECT_EQ(actions, (std::vector<std::string>{"PromoAccepted(promoId=summer_promo", "PromoRewarded(promoId=summer_promo"}));
}

TEST_F(GiftMessageTest, AGiftMessageShowsOnlyWithSomethingToShowAndItsClaimGivesOnlyCurrency) {
    MakeStore({NewItem("gift_coins"), NewItem("gem"), NewItem("boots")});
    Add<Game::PurchaseFlow>(Make("Flow"));
    Add<Game::MenuScreenManager>(Make("Screens"));
    const auto screenObject = Make("GiftMessageScreen");
    screenObject->SetActive(false);
    const auto screen = Add<GiftMessageScreen>(screenObject);
    screen->titleLabel = Add<Panelkit::UILabel>(Make("Title"));
    screen->claimGroup = Make("Claim");
    screen->alternateGroup = Make("Alternate");
    Frame();

    auto message = sr::New<Game::GiftMessage>();
    message->titleEntries = Entries({"English=A gift"});
    EXPECT_FALSE(GiftMessageScreen::TryShow(message));  // neither an item nor a picture
    message->giftItemId = sr::Str("boots");
    Game::MenuScreenManager::set_IsScreenOpen(true);
    EXPECT_FALSE(GiftMessageScreen::TryShow(message));
    Game::MenuScreenManager::set_IsScreenOpen(false);
    EXPECT_TRUE(GiftMessageScreen::TryShow(message));

    // The caption: the label's own text without a table's, else the entries'.
    screen->claimCaption = Add<Panelkit::UILabel>(Make("Caption"));
    screen->claimCaption->set_text(sr::Str("CLAIM"));
    screen->Refresh();
    EXPECT_EQ(screen->claimCaption->get_text()->ToUtf8(), "CLAIM");
    message->buttonEntries = Entries({"English=Take it"});
    screen->Refresh();
    EXPECT_EQ(screen->claimCaption->get_text()->ToUtf8(), "Take it");
    message->showAlternateButtons = true;
    screen->Refresh();
    EXPECT_EQ(screen->titleLabel->get_text()->ToUtf8(), "A gift");
    EXPECT_FALSE(screen->claimGroup->get_activeSelf());
    EXPECT_TRUE(screen->alternateGroup->get_activeSelf());

    // Both amounts 0: nothing; the gift item itself is never given.
    Game::PurchaseFlow::lastAwarded = nullptr;
    screen->Claim();
    EXPECT_EQ(Game::PurchaseFlow::lastAwarded, nullptr);
    message->secondCurrencyAmount = 7;
    screen->Claim();
    ASSERT_NE(Game::PurchaseFlow::lastAwarded, nullptr);
    EXPECT_EQ(Game::PurchaseFlow::lastAwarded->id->ToUtf8(), "gem");
    const int32_t catalogued = Game::Store::GetItem(sr::Str("gift_coins"))->amounts->currentAmount;
    message->firstCurrencyAmount = 30;
    screen->Claim();
    EXPECT_EQ(Game::PurchaseFlow::lastAwarded->id->ToUtf8(), "gift_coins");
    EXPECT_EQ(Game::Store::GetItem(sr::Str("gift_coins"))->amounts->currentAmount, catalogued);  // the catalogue stays
}

TEST_F(GiftMessageTest, TheGiftItemsCategoryPicksTheDecorationAndItsPanelsPreviewShowsTheItem) {
    auto hat = NewItem("hat"), board = NewItem("board"), misc = NewItem("misc");
    hat->category = 1;
    board->category = 5;
    misc->category = 4;
    MakeStore({hat, board, misc});
    const auto screen = Add<GiftMessageScreen>(Make("GiftMessageScreen"));
    const auto decorations = Make("Decorations");
    screen->decorationTarget = Add<Game::KeyedDecoration>(decorations);
    screen->categoryKeys = Entries({"Cat0", "Cat1", "Cat2", "Cat3", "Cat5", "Cat6"});
    for (const char* name : {"Cat1", "Cat5", "Cat6"}) Make(name)->get_transform()->SetParent(decorations->get_transform(), false);
    const auto activeChildren = [&] {
        std::string names;
        for (int32_t i = 0; i < decorations->get_transform()->get_childCount(); ++i) {
            const auto child = decorations->get_transform()->GetChild(i)->get_gameObject();
            if (child->get_activeSelf()) names += child->get_name()->ToUtf8();
        }
        return names;
    };
    // The hat's panel names its preview; the board's panel has none.
    const auto previewObject = Make("Preview");
    const auto preview = Add<Game::ItemPreview>(previewObject);
    const auto panel = Add<Game::AnimatedPanel>(Make("HatPanel"));
    panel->key = sr::Str("Cat1");
    panel->namedObjectKeys = Entries({"ItemPreview"});
    panel->namedObjects = Game::AnimatedPanel::ObjectArray::New(1);
    (*panel->namedObjects)[0] = previewObject;
    Game::PanelNavigator::RegisterPanel(panel);
    // The message's decoration object, whose panel names the decoration "Cat6".
    const auto named = Add<Game::AnimatedPanel>(Make("Decoration_Spring"));
    named->secondaryKey = sr::Str("Cat6");

    auto message = sr::New<Game::GiftMessage>();
    message->titleEntries = Entries({"English=A gift"});
    message->textEntries = Entries({"English=For you"});
    GiftMessageScreen::current = message;
    struct Case {
        const char* item;
        const char* decorationName;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"hat", nullptr, "Cat1", "Cat1"},
        {"misc", nullptr, "Cat1", "Cat1"},  // category 4 has no decoration
        {"board", nullptr, "Cat5", "Cat5"},
        {"hat", "Spring", "Cat6", "Cat6"},  // the message's decoration comes last
        {"unknown", "Spring", "Cat1", "Cat1"},  // an unknown item stops before the decoration
        {"board", "Missing", "Cat5", "Cat5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.decorationName != nullptr ? c.decorationName : "-"));
        if (c.item == std::string("unknown")) screen->decorationTarget->set_Key(sr::Str("Cat1"));
        message->giftItemId = sr::Str(c.item);
        message->decorationName = c.decorationName != nullptr ? sr::Str(c.decorationName) : nullptr;
        screen->Refresh();
        EXPECT_EQ(screen->decorationTarget->key->ToUtf8(), c.key);
        EXPECT_EQ(activeChildren(), c.shown);
    }
    EXPECT_EQ(preview->item.get(), hat.get());  // only the hat's panel has a preview
    GiftMessageScreen::current = nullptr;
}

}  // namespace
}  // namespace gametest

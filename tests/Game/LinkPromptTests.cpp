// The configured links: the link card's switch, address and visits, and the
// remote link prompt's decision, each opening only https addresses on the
// menus' allowed link hosts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Offers/RemoteLinkPrompt.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Menus/RemoteLinkButtons.h"
#include "Game/Menus/ScreenOpeners.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/StoreTestSupport.h"

namespace {

using namespace gametest;
using Game::LinkCard;
using Game::RemoteLinkPrompt;

class LinkPromptTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        restoreReachable = LinkCard::internetReachable;
        RunSummaryStub::Install();
        navigator = Add<Game::PanelNavigator>(Make("Menu"));
        navigator->allowedLinkHosts = sr::Array<sr::Ref<System::String>>::New(1);
        (*navigator->allowedLinkHosts)[0] = sr::Str("links.example.invalid");
        tutorial = Add<Game::TrackTutorial>(Make("Tutorial"));
        tutorial->completed = true;
        Game::PlayerStats::SetStat(0, 2);
        LinkCard::internetReachable = [this] { return online; };
    }
    void TearDown() override {
        LinkCard::internetReachable = restoreReachable;
        StoreTest::TearDown();
    }
    static std::vector<std::string> Links() { return RunSummaryStub::Appended()["menu links"]; }

    sr::Ref<Game::PanelNavigator> navigator;
    sr::Ref<Game::TrackTutorial> tutorial;
    bool online = true;
    std::function<bool()> restoreReachable;
};

TEST_F(LinkPromptTest, TheLinkCardFollowsTheConfigurationAndAnAddressNotAllowedSwitchesItOff) {
    struct Case {
        const char* config;
        bool disabled, canShow, promo;
        const char* url;
    };
    const Case cases[] = {
        {"Disabled = 0\nId = summer sale/1\nPrompt = 1\nPromo = 1\nFlag = 1\n", false, true, true,
         "https://links.example.invalid/promo/summer%20sale%2F1?from=game"},
        // The remote stop wins over every other key.
        {"Disabled = 1\nId = a\nPrompt = 1\nPromo = 1\n", true, false, false, "https://links.example.invalid/"},
        {"Disabled = 0\nId = none\nPrompt = 1\nPromo = 1\n", true, false, false,
         "https://links.example.invalid/promo/none?from=game"},
        {"Disabled = 0\nId = a\nPrompt = 0\nPromo = 0\n", false, false, false,
         "https://links.example.invalid/promo/a?from=game"},
    };
    auto card = Add<LinkCard>(Make("LinkCard"));
    Frame();
    for (const Case& c : cases) {
        card->disabled = true;
        card->url = sr::Str("https://links.example.invalid/");
        UseConfig(("section = LinkCard\n{\n" + std::string(c.config) + "}\n").c_str());
        card->ApplyConfig();
        SCOPED_TRACE(c.config);
        EXPECT_EQ(card->disabled, c.disabled);
        EXPECT_EQ(LinkCard::CanShow(), c.canShow);
        EXPECT_EQ(card->promoCardEnabled, c.promo);
        EXPECT_EQ(card->url->ToUtf8(), c.url);
    }
    // Offline, an open link is not offered.
    online = false;
    UseConfig("section = LinkCard\n{\nDisabled = 0\nId = a\nPrompt = 1\n}\n");
    card->ApplyConfig();
    EXPECT_FALSE(LinkCard::CanShow());
    // A prefix on another host would be switched off like an empty id.
    navigator->allowedLinkHosts = sr::Array<sr::Ref<System::String>>::New(0);
    card->ApplyConfig();
    EXPECT_TRUE(card->disabled);
}

TEST_F(LinkPromptTest, FollowingTheLinkCountsVisitsTheNextSaveKeepsThem) {
    auto card = Add<LinkCard>(Make("LinkCard"));
    Frame();
    UseConfig("section = LinkCard\n{\nDisabled = 0\nId = a\n}\n");
    card->ApplyConfig();
    card->OpenLink(0);
    card->OpenLink(0);
    EXPECT_EQ(LinkCard::GetVisits(), 2);
    EXPECT_EQ(Links(), (std::vector<std::string>{"opened https://links.example.invalid/promo/a?from=game",
                                                 "opened https://links.example.invalid/promo/a?from=game"}));
    card->OnSaveRequested();
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str("LinkCardVisits")), 2);
}

// The card's answers go to analytics as menu actions of the context where
// it was offered, taken or refused, with the visits so far (this one
// counted); nothing before the save data has loaded.
TEST_F(LinkPromptTest, TheCardsAnswersAreReportedWithTheirContextAndTheVisits) {
    auto card = Add<LinkCard>(Make("LinkCard"));
    Frame();
    UseConfig("section = LinkCard\n{\nDisabled = 0\nId = a\n}\n");
    card->ApplyConfig();
    Game::SaveData::isLoaded = false;
    card->OpenLink(0);
    EXPECT_TRUE(TakeLines(Game::NativeAnalytics::logged).empty());
    Game::SaveData::isLoaded = true;
    card->OpenLink(0);
    card->ReportDeclined(8);
    const std::string stats = ",stat73=0,stat77Div10=0,stat0=2,floatStat0=0,stat87=0,stat90=0)";
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"MenuAction(menuItem=Context0,menuValue=1,menuCounter=2" + stats,
                                        "MenuAction(menuItem=Context8,menuValue=0,menuCounter=2" + stats}));
}

// The remote prompt's follow reports the link opened to the relay and the
// answer 1 to the service, before the link opens; its dismissal the answer 0.
TEST_F(LinkPromptTest, ThePromptsAnswersAreReportedOpenedOnlyWhenALinkOpens) {
    auto prompt = Add<RemoteLinkPrompt>(Make("Prompt"));
    prompt->resolvedUrl = sr::Str("");
    prompt->OpenLink();
    prompt->resolvedUrl = sr::Str("https://links.example.invalid/p");
    prompt->OpenLink();
    prompt->Dismiss();
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged), (std::vector<std::string>{"LinkOpened"}));
    EXPECT_EQ(TakeLines(Game::EventAnalyticsService::events),
              (std::vector<std::string>{R"({"name":"LinkPromptAnswer","parameters":{"answer":1}})",
                                        R"({"name":"LinkPromptAnswer","parameters":{"answer":0}})"}));
    EXPECT_EQ(Links(), (std::vector<std::string>{"opened https://links.example.invalid/p"}));
}

TEST_F(LinkPromptTest, ThePromptShowsOnlyForAnAllowedHttpsAddressOtherThanTheDefault) {
    auto prompt = Add<RemoteLinkPrompt>(Make("Prompt"));
    struct Case {
        const char* url;
        int32_t runs;
        bool shows;
        const char* resolved;
    };
    const Case cases[] = {
        {"  https://links.example.invalid/p  ", 2, true, "https://links.example.invalid/p"},
        {"https://links.example.invalid/", 2, false, "https://links.example.invalid/"},
        {"http://links.example.invalid/p", 2, false, "https://links.example.invalid/"},
        {"ftp://links.example.invalid/p", 2, false, "https://links.example.invalid/"},
        {"https://elsewhere.example/p", 2, false, "https://links.example.invalid/"},
        {"p/relative", 2, false, "https://links.example.invalid/"},
        {"https://links.example.invalid/p", 1, false, ""},  // one run only: not asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        prompt->resolvedUrl = sr::Str("");
        Game::PlayerStats::SetStat(0, c.runs);
        UseConfig(("section = RemoteLink\n{\nEnabled = 1\nUrl = " + std::string(c.url) + "\n}\n").c_str());
        EXPECT_EQ(prompt->ShouldShow(), c.shows);
        EXPECT_EQ(prompt->resolvedUrl->ToUtf8(), c.resolved);
    }
    // Switched off, or seen: no prompt.
    UseConfig("section = RemoteLink\n{\nEnabled = 0\nUrl = https://links.example.invalid/p\n}\n");
    EXPECT_FALSE(prompt->ShouldShow());
    UseConfig("section = RemoteLink\n{\nEnabled = 1\nUrl = https://links.example.invalid/p\n}\n");
    Game::SaveData::SetBool(sr::Str("RemoteLinkSeen"), true);
    EXPECT_FALSE(prompt->ShouldShow());

    // Nothing resolved: nothing opened; then the resolved address.
    prompt->resolvedUrl = sr::Str("");
    prompt->OpenLink();
    EXPECT_TRUE(Links().empty());
    prompt->resolvedUrl = sr::Str("https://links.example.invalid/p");
    prompt->OpenLink();
    EXPECT_EQ(Links(), (std::vector<std::string>{"opened https://links.example.invalid/p"}));
}

// The links' screens: the prompt's opener marks it seen even when no screen
// can open, so its trigger's check ("LinkDue") is false from then on; the
// card's check follows CanShow; each screen's follow opens its own link.
TEST_F(LinkPromptTest, TheLinkButtonsMarkThePromptSeenWithoutAScreenAndFollowTheirOwnLinks) {
    auto prompt = Add<RemoteLinkPrompt>(Make("Prompt"));
    auto card = Add<LinkCard>(Make("LinkCard"));
    auto promptButtons = Add<Game::RemoteLinkButtons>(Make("PromptButtons"));
    auto cardButtons = Add<Game::LinkCardButtons>(Make("CardButtons"));
    Frame();
    UseConfig("section = RemoteLink\n{\nEnabled = 1\nUrl = https://links.example.invalid/p\n}\n"
              "section = LinkCard\n{\nDisabled = 0\nId = a\nPrompt = 1\n}\n");
    card->ApplyConfig();
    const auto due = [](const sr::Ref<OrvanEngine::ScriptBehaviour>& buttons) {
        const auto* check = Game::PopupCallbacks::Find(buttons->get_gameObject().get(), sr::Str("LinkDue"));
        return check != nullptr && (*check)();
    };
    EXPECT_TRUE(due(promptButtons));
    EXPECT_TRUE(due(cardButtons));

    EXPECT_TRUE(promptButtons->OpenLinkScreen());  // no menu screen manager here
    EXPECT_TRUE(Game::SaveData::get_Root()->GetBool(sr::Str("RemoteLinkSeen")));
    EXPECT_FALSE(due(promptButtons));
    promptButtons->FollowLink();
    cardButtons->FollowCardLink();
    cardButtons->DeclineCard();
    EXPECT_EQ(Links(), (std::vector<std::string>{"opened https://links.example.invalid/p",
                                                 "opened https://links.example.invalid/promo/a?from=game"}));
    EXPECT_EQ(LinkCard::GetVisits(), 1);
    online = false;
    EXPECT_FALSE(due(cardButtons));
}

}  // namespace

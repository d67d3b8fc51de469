// The special offers: a record read from its section and its conditions,
// and the manager's pacing, choice, download cycle and saved state, on an
// injected clock.
#include "Game/Menus/MenuPanelActions.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Menus/MenuServices.h"
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Store/Offers/SpecialOfferManager.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest::offers {
namespace {

using Game::SpecialOffer;
using Game::SpecialOfferManager;
using System::DateTime;

// The clock the offers read as now.
int64_t g_NowTicks = 0;
int64_t TestNow() { return g_NowTicks; }
void SetNow(DateTime utc) { g_NowTicks = utc.get_Ticks(); }
void Advance(double seconds) { g_NowTicks += static_cast<int64_t>(seconds * 1e7); }

sr::Ref<SpecialOffer> Offer(const std::string& body) {
    const auto sections = Game::ConfigParser::Parse(sr::Str("section = Offer\n{\n" + body + "\n}\n"));
    return SpecialOffer::TryCreate((*sections)[0]);
}

class OfferRecords : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::SaveData::isLoaded = true;
    }
    void TearDown() override {
        Game::ConfigParser::applicationVersion = nullptr;
        GameFrameTest::TearDown();
    }
};

TEST_F(OfferRecords, ASectionWithOnlyTheItemIsOneShowWithoutConditionsAndAlwaysEligible) {
    EXPECT_EQ(Offer("Key = something").get(), nullptr) << "no item, no offer";
    const auto offer = Offer("Item = Pack B");
    ASSERT_NE(offer.get(), nullptr);
    EXPECT_EQ(offer->itemId->ToUtf8(), "pack_b");
    EXPECT_EQ(offer->maxShows, 1);
    EXPECT_EQ(offer->conditions, SpecialOffer::SpecialOfferConditions::None);
    EXPECT_TRUE(offer->IsEligible(offer->key));
}

TEST_F(OfferRecords, TheConditionsFollowTheStatisticsTheVersionAndTheGroup) {
    struct Case {
        std::string body;
        int32_t stat;      // the statistic set, or -1
        int32_t value;
        const char* version;
        bool eligible;
    };
    const std::vector<Case> cases = {
        {"MinVersion = 2.3.1", -1, 0, "2.3.1", true},
        {"MinVersion = 2.3.1", -1, 0, "2.4.0", true},
        {"MinVersion = 2.3.1", -1, 0, "2.3.0", false},
        {"MinVersion = 2.3.1", -1, 0, "1.9.9", false},
        {"MinVersion = 2.3", -1, 0, "1.0.0", true},  // not a version: not tested
        {"StatDRule = 0", 90, 0, nullptr, true},
        {"StatDRule = 0", 90, 3, nullptr, false},
        {"StatDRule = 1", 90, 0, nullptr, false},
        {"StatDRule = 1", 90, 3, nullptr, true},
        {"StatDRule = -1", 90, 3, nullptr, true},
        {"MinStatTens = 5", 77, 49, nullptr, false},
        {"MinStatTens = 5", 77, 50, nullptr, true},
        {"MinStatA = 3", 0, 2, nullptr, false},
        {"MinStatB = 3", 73, 3, nullptr, true},
    };
    for (const Case& c : cases) {
        for (int32_t id : {0, 73, 77, 90}) Game::PlayerStats::SetStat(id, 0);
        if (c.stat >= 0) Game::PlayerStats::SetStat(c.stat, c.value);
        Game::ConfigParser::applicationVersion = c.version ? sr::Str(c.version) : nullptr;
        const auto offer = Offer("Item = pack_a\n" + c.body);
        EXPECT_EQ(offer->IsEligible(offer->key), c.eligible) << c.body << " " << c.value << " "
                                                              << (c.version ? c.version : "");
    }
}

TEST_F(OfferRecords, AMalformedNumberOrBooleanAbortsTheRecord) {
    EXPECT_THROW(Offer("Item = pack_a\nMaxShows = many"), sr::Error<System::FormatException>);
    EXPECT_THROW(Offer("Item = pack_a\nOnceOnly = perhaps"), sr::Error<System::FormatException>);
    EXPECT_TRUE(Offer("Item = pack_a\nOnceOnly = TRUE")->onceOnly);
}

TEST_F(OfferRecords, AOnceOnlyOfferIsEligibleUntilItsKeyIsSavedAndNotBeforeTheSaveIsLoaded) {
    const auto offer = Offer("Item = pack_a\nKey = spring\nOnceOnly = true");
    Game::SaveData::isLoaded = false;
    EXPECT_FALSE(offer->IsEligible(offer->key));
    Game::SaveData::isLoaded = true;
    EXPECT_TRUE(offer->IsEligible(offer->key)) << "no list: nothing shown yet";
    Game::SaveData::SetString(sr::Str(Game::SaveKeys::OffersShownKey), sr::Str(",autumn"));
    EXPECT_TRUE(offer->IsEligible(offer->key));
    Game::SaveData::SetString(sr::Str(Game::SaveKeys::OffersShownKey), sr::Str(",autumn,spring"));
    EXPECT_FALSE(offer->IsEligible(offer->key));
}

// The manager over a ready store of two offered packs, online, with the
// offers on; the clock is the test's.
class OfferManager : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        sr::SetUtcNowSource(&TestNow);
        SetNow(DateTime(2026, 3, 1, 12, 0, 0));
        platform.reachability.reachable = true;
        Game::SaveData::isLoaded = true;
        Add<Game::GameSettings>(Make("Settings"));
        MakeStore({NewItem("pack_a"), NewItem("pack_b")});
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
        manager = Add<SpecialOfferManager>(Make("Offers"));
        manager->offersEnabled = true;
        manager->offersLoaded = true;
        manager->lastDownload = DateTime::get_Now();  // the tests load the offers themselves
    }
    void TearDown() override {
        sr::SetUtcNowSource(nullptr);
        StoreTest::TearDown();
    }
    void Load(const std::string& text) { manager->LoadOffers(Game::ConfigParser::Parse(sr::Str(text))); }
    // Shows an offer when one is due; its item, or "" when none was.
    std::string ShowIfDue() {
        if (!SpecialOfferManager::ShouldShow()) return "";
        SpecialOfferManager::ShowOffer();
        return manager->currentItemId->ToUtf8();
    }

    struct Folder {
        std::string path = std::string(::testing::TempDir()) + "offers";
    } folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<SpecialOfferManager> manager;
};

TEST_F(OfferManager, WithTheDefaultGapsAnOfferWaitsADayAfterAPurchaseAndBetweenNewOffersAndAnHourToRepeat) {
    Load("section = A\n{\nItem = pack_a\nMaxShows = 5\n}\n");
    Game::RealMoneyPurchases::lastPurchaseTime = DateTime::get_Now().AddHours(-23.9);
    EXPECT_EQ(ShowIfDue(), "");
    Advance(0.2 * 3600);
    EXPECT_EQ(ShowIfDue(), "pack_a");
    Advance(3599);
    EXPECT_EQ(ShowIfDue(), "") << "the same offer again only after an hour";
    Advance(2);
    EXPECT_EQ(ShowIfDue(), "pack_a");
    // A clock set back gives a negative gap, which never blocks...
    Advance(-3600);
    EXPECT_EQ(ShowIfDue(), "pack_a");
    // ...but a purchase in the future does.
    Game::RealMoneyPurchases::lastPurchaseTime = DateTime::get_Now().AddHours(5);
    Advance(2 * 3600);
    EXPECT_EQ(ShowIfDue(), "");
}

TEST_F(OfferManager, TwoAvailableOffersAlternateAndOneOfThreeShowsThreeTimesThenWaitsForANewChoice) {
    Load("section = A\n{\nItem = pack_a\n}\nsection = B\n{\nItem = pack_b\n}\n");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Advance(25 * 3600);
        shown.push_back(ShowIfDue());
    }
    const std::vector<std::string> fromA =
        shown[0] == "pack_a" ? shown : std::vector<std::string>{shown[1], shown[0], shown[3], shown[2]};
    EXPECT_EQ(fromA, (std::vector<std::string>{"pack_a", "pack_b", "pack_a", "pack_b"}));

    Load("section = A\n{\nItem = pack_a\nMaxShows = 3\n}\n");
    manager->currentItemId = System::String::Empty();
    Advance(25 * 3600);
    int shows = 0;
    for (int i = 0; i < 6; ++i) {
        if (!ShowIfDue().empty()) ++shows;
        Advance(3601);
    }
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(manager->showCount, 3);
    Advance(24 * 3600);
    EXPECT_EQ(ShowIfDue(), "pack_a") << "chosen anew after the day between offers";
    EXPECT_EQ(manager->showCount, 1);
}

TEST_F(OfferManager, NoOfferShowsOfflineSuppressedOrWhileTheFeatureRestrictionsHold) {
    Load("section = A\n{\nItem = pack_a\n}\n");
    platform.reachability.reachable = false;
    EXPECT_FALSE(SpecialOfferManager::ShouldShow());
    platform.reachability.reachable = true;
    SpecialOfferManager::SetSuppressed(true);
    EXPECT_FALSE(SpecialOfferManager::ShouldShow());
    SpecialOfferManager::SetSuppressed(false);
    const auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    EXPECT_FALSE(SpecialOfferManager::ShouldShow());
    // Nothing about a restricted player is reported either.
    SpecialOfferManager::ReportOffer((*manager->offers)[0], sr::Str("test"));
    EXPECT_TRUE(Game::EventAnalyticsService::events == nullptr || Game::EventAnalyticsService::events->get_Count() == 0);
    restrictions->restrictionsEnabled = false;
    EXPECT_TRUE(SpecialOfferManager::ShouldShow());
}

TEST_F(OfferManager, AShowReportsTheOfferOpensThePopUpAndNotesAOnceOnlyKeyOnce) {
    Load("section = A\n{\nItem = pack_a\nKey = spring\nOnceOnly = true\nMaxShows = 3\n}\n");
    ASSERT_EQ(ShowIfDue(), "pack_a");
    EXPECT_EQ(Game::OfferPopup::shownOffer.get(), (*manager->offers)[0].get());
    EXPECT_EQ(SpecialOfferManager::shownArt->itemId->ToUtf8(), "pack_a");
    ASSERT_NE(Game::EventAnalyticsService::events.get(), nullptr);
    const std::string event = (*Game::EventAnalyticsService::events)[0]->ToUtf8();
    EXPECT_NE(event.find(Game::Names::OfferShownEvent), std::string::npos) << event;
    EXPECT_NE(event.find("\"priceStandard\":100"), std::string::npos) << event;
    SpecialOfferManager::ShowOffer();
    EXPECT_EQ(manager->shownList->ToUtf8(), ",spring");
}

TEST_F(OfferManager, TheMenusOfferShortcutAsksTheManagerAndShowsItsOffer) {
    EXPECT_FALSE(Game::OfferShortcut::CanShowOffer()) << "no offers yet";
    Load("section = A\n{\nItem = pack_a\n}\n");
    ASSERT_TRUE(Game::OfferShortcut::CanShowOffer());
    Game::OfferScheduler::set_IsOfferOpen(true);
    EXPECT_FALSE(Game::OfferShortcut::CanShowOffer()) << "an offer screen is open";
    Game::OfferScheduler::set_IsOfferOpen(false);
    EXPECT_TRUE(Game::OfferShortcut::ShowOffer());
    EXPECT_EQ(Game::OfferPopup::shownOffer.get(), (*manager->offers)[0].get());
}

TEST_F(OfferManager, ItsStateGoesIntoTheSaveAndComesBackAndAShortTimeTextIsIgnored) {
    Load("section = A\n{\nItem = pack_a\nKey = spring\nOnceOnly = true\n}\n");
    ASSERT_EQ(ShowIfDue(), "pack_a");
    const DateTime shownAt = manager->lastShown;
    Game::SaveData::Save(0);
    const auto root = Game::SaveData::get_Root();
    EXPECT_EQ(root->GetString(sr::Str(Game::SaveKeys::SpecialOfferItemKey))->ToUtf8(), "pack_a");
    EXPECT_EQ(root->GetInt(sr::Str(Game::SaveKeys::SpecialOfferShowCountKey)), 1);
    EXPECT_EQ(root->GetString(sr::Str(Game::SaveKeys::OffersShownKey))->ToUtf8(), ",spring");

    manager->lastShown = DateTime(2001, 1, 1);
    manager->showCount = 0;
    manager->currentItemId = System::String::Empty();
    manager->RestoreState(root);
    EXPECT_EQ(manager->currentItemId->ToUtf8(), "pack_a");
    EXPECT_EQ(manager->showCount, 1);
    EXPECT_EQ(manager->currentKey->ToUtf8(), "spring");
    EXPECT_LT(std::abs((manager->lastShown - shownAt).get_TotalSeconds()), 1.0);

    Game::SaveData::SetString(sr::Str(Game::SaveKeys::SpecialOfferLastShownKey), sr::Str("1/1"));
    manager->RestoreState(root);
    EXPECT_LT(std::abs((manager->lastShown - shownAt).get_TotalSeconds()), 1.0) << "kept";
    EXPECT_TRUE(MethodsFoundByName(SpecialOfferManager::StaticClass(),
                                   {BusHandler("SettingsLoaded"), BusHandler("SaveRequested")}));
}

TEST_F(OfferManager, ADownloadWaitsWhileARunIsAskedForOrPlayed) {
    const auto flowObject = Make("Flow");
    flowObject->SetActive(false);  // answers the state, without its own steps
    const auto flow = Add<Game::GameFlowManager>(flowObject);
    Game::GameFlowManager::Instance = flow;
    const std::string path = ::testing::TempDir() + "offers-run.txt";
    {
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs("section = A\n{\nItem = pack_a\n}\n", file);
        std::fclose(file);
    }
    Game::WebRequest::SetUrl(SpecialOfferManager::kOfferListEntry, sr::Str("file://" + path));
    manager->offersLoaded = false;
    manager->lastDownload = DateTime(2001, 1, 1);
    flow->requestedState = Game::GameFlowState::Playing;
    Frames(5);
    EXPECT_TRUE(SpecialOfferManager::Downloading);
    flow->requestedState = Game::GameFlowState::Menu;
    flow->currentState = Game::GameFlowState::Playing;
    Frames(5);
    EXPECT_TRUE(SpecialOfferManager::Downloading);
    EXPECT_FALSE(manager->offersLoaded);
    flow->currentState = Game::GameFlowState::Paused;
    for (int i = 0; i < 100 && SpecialOfferManager::Downloading; ++i) Frame();
    EXPECT_TRUE(manager->offersLoaded);
}

TEST_F(OfferManager, DownloadsComeEveryHalfHourUntilOneGivesOffersThenOnceADay) {
    manager->offersLoaded = false;
    manager->lastDownload = DateTime(2001, 1, 1);
    Game::WebRequest::SetUrl(SpecialOfferManager::kOfferListEntry, sr::Str("file:///no/such/offers.txt"));
    int downloads = 0;
    auto minutes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const DateTime before = manager->lastDownload;
            Advance(60);
            Frame();
            if (manager->lastDownload != before) ++downloads;
            for (int frames = 0; SpecialOfferManager::Downloading && frames < 100; ++frames) Frame();
        }
    };
    minutes(1);
    EXPECT_EQ(downloads, 1);
    EXPECT_FALSE(manager->offersLoaded);
    minutes(29);
    EXPECT_EQ(downloads, 1);
    minutes(2);
    EXPECT_EQ(downloads, 2) << "again after half an hour";
    // A text that builds offers: then only once a day.
    const std::string path = ::testing::TempDir() + "offers.txt";
    {
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs("section = A\n{\nItem = pack_a\n}\n", file);
        std::fclose(file);
    }
    Game::WebRequest::SetUrl(SpecialOfferManager::kOfferListEntry, sr::Str("file://" + path));
    minutes(31);
    EXPECT_EQ(downloads, 3);
    EXPECT_TRUE(manager->offersLoaded);
    EXPECT_EQ(manager->offers->get_Count(), 1);
    minutes(120);
    EXPECT_EQ(downloads, 3);
    // A malformed text keeps what it built but counts as no offers.
    {
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs("section = A\n{\nItem = pack_b\n}\nsection = B\n{\nItem = pack_a\nMaxShows = x\n}\n", file);
        std::fclose(file);
    }
    Advance(24 * 3600);
    minutes(1);
    EXPECT_EQ(downloads, 4);
    EXPECT_FALSE(manager->offersLoaded);
    EXPECT_EQ(manager->offers->get_Count(), 1);
    EXPECT_EQ((*manager->offers)[0]->itemId->ToUtf8(), "pack_b");
}

}  // namespace
}  // namespace gametest::offers

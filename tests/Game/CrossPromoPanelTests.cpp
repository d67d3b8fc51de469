// The cross-promotion panel: shown only with a complete configuration whose
// addresses pass the checks, the image arrived, internet, an operating
// system above 6 and outside the cooldown; the alternative address when
// only it opens; the daily ping (no device identifier, only after the age
// gate's answer) and its answer; a tap's analytics and what it opens; both
// dates through the save data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Daily/CrossPromoPanel.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/LoopbackTextServer.h"

namespace gametest {
namespace {
namespace crosspromo {

using Game::CrossPromoPanel;
using System::DateTime;

class CrossPromoPanelTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Game::SaveData::Clear();
        Game::SaveData::isLoaded = true;
        CrossPromoPanel::internetReachable = [this] { return online; };
        CrossPromoPanel::operatingSystem = [this] { return sr::Str(system); };
        CrossPromoPanel::canOpenAddress = [this](const sr::Ref<System::String>& address) {
            for (const std::string& a : opens)
                if (address->ToUtf8() == a) return true;
            return false;
        };
        CrossPromoPanel::localNow = [this] { return now; };
        server.Serve("/promo.png", "picture");
        server.Serve("/ping", "0");
    }
    void TearDown() override {
        CrossPromoPanel::internetReachable = nullptr;
        CrossPromoPanel::operatingSystem = nullptr;
        CrossPromoPanel::canOpenAddress = nullptr;
        CrossPromoPanel::localNow = nullptr;
        Game::GameConfig::PrimarySections = nullptr;
        GameFlowTest::TearDown();
    }
    // The panel's widgets under its root, the panel woken and started.
    void MakePanel() {
        const auto holder = Make("CrossPromo");
        holder->SetActive(false);
        panel = Add<CrossPromoPanel>(holder);
        const auto root = Make("Root");
        const auto child = [&](const char* name) {
            const auto object = Make(name);
            object->get_transform()->set_parent(root->get_transform());
            return object;
        };
        label = Add<Panelkit::UILabel>(child("Title"));
        Add<Panelkit::UITexture>(child("Image"));
        panel->getButton = child("Get");
        panel->openButton = child("Open");
        panel->rootObject = root;
        panel->pingAddress = sr::Str(server.Url() + "/ping");
        auto schemes = CrossPromoPanel::TextArray::New(1);
        (*schemes)[0] = sr::Str("otherrunner");
        panel->allowedSchemes = schemes;
        holder->SetActive(true);
        Frame();
    }
    // The configuration section with these entries before the defaults (the
    // first of a key counts), announced as loaded; the image's download then
    // ends.
    void Configure(const std::string& extra = "", bool complete = true, bool downloads = true) {
        std::string entries = extra + "CrossPromoKeyName = runner2\nCrossPromoKeyText = Run \\nagain\nCrossPromoKeyStoreId = 4242\n"
                              "CrossPromoKeyExtra = at 12%3A30\nCrossPromoKeyScheme = otherrunner\n"
                              "CrossPromoKeyImageUrl = " + server.Url() + "/promo.png\n";
        if (complete) entries += "CrossPromoKeyCooldown = 3600\n";
        Game::GameConfig::PrimarySections =
            Game::ConfigParser::Parse(sr::Str("section = CrossPromoSection\n{\n" + entries + "}\n"));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
        panel->OnConfigLoaded();
        if (downloads) {
            ASSERT_TRUE(FramesUntil([&] { return server.Asked() > asked; }, 200));
        }
        asked = server.Asked();
        Frames(3);
    }
    bool Shown() const { return panel->rootObject->get_activeSelf(); }
    void AnswerAgeGate() { Game::SaveData::SetString(sr::Str(Game::SaveKeys::AgeGatePassedKey), sr::Str("True")); }
    void AllowFeatures() { Add<Game::FeatureRestrictions>(Make("Restrictions"))->restrictionsEnabled = false; }

    TextServer server;
    int asked = 0;
    bool online = true;
    std::string system = "PhoneOS 12.4";
    std::vector<std::string> opens;
    DateTime now = DateTime(2026, 3, 1, 12, 0, 0);
    sr::Ref<CrossPromoPanel> panel;
    sr::Ref<Panelkit::UILabel> label;
};

TEST_F(CrossPromoPanelTest, ACompleteCheckedConfigurationShowsTheCleanedTextsElseThePanelStaysHidden) {
    MakePanel();
    EXPECT_FALSE(Shown());  // nothing read yet
    Configure();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->get_text()->ToUtf8(), "Run again");
    EXPECT_EQ(panel->get_ExtraText()->ToUtf8(), "at 12:30");
    EXPECT_EQ(panel->appAddress->ToUtf8(), "otherrunner://");
    EXPECT_TRUE(panel->getButton->get_activeSelf());  // not installed
    EXPECT_FALSE(panel->openButton->get_activeSelf());

    // Each of these leaves the configuration invalid.
    struct Case {
        const char* extra;
        bool complete, downloads;
    } cases[] = {
        {"", false, true},                                                   // no cooldown entry
        {"CrossPromoKeyScheme = elsewhere\n", true, true},                   // a scheme not allowed
        {"CrossPromoKeyAltScheme = elsewhere\n", true, true},                // nor for the other address
        {"CrossPromoKeyImageUrl = http://images.example/p.png\n", true, false},  // no https: not asked
    };
    for (const Case& c : cases) {
        Configure(c.extra, c.complete, c.downloads);
        EXPECT_FALSE(Shown()) << c.extra;
        panel->altAppAddress = nullptr;  // a later configuration without one keeps it
        Configure();
        EXPECT_TRUE(Shown());
    }
    // The image's download came back empty: hidden.
    server.Serve("/promo.png", "");
    Configure();
    EXPECT_FALSE(Shown());
}

// An image named by a plain path is the game server's: fetched from below
// its address; without a server named, or a path that leads out of it, the
// configuration stays invalid and nothing is asked.
TEST_F(CrossPromoPanelTest, AnImageNamedByAPathComesFromTheGameServer) {
    MakePanel();
    Configure("CrossPromoKeyImageUrl = promo.png\n", true, false);
    EXPECT_FALSE(Shown());
    setenv("ORVAN_GAME_SERVER_ADDRESS", (server.Url() + "/").c_str(), 1);
    Configure("CrossPromoKeyImageUrl = promo.png\n");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->imageAddress->ToUtf8(), server.Url() + "/promo.png");
    for (const char* path : {"../promo.png", "/promo.png", "user@promo.png", "promo.png:8080"}) {
        Configure("CrossPromoKeyImageUrl = " + std::string(path) + "\n", true, false);
        EXPECT_FALSE(Shown()) << path;
    }
    unsetenv("ORVAN_GAME_SERVER_ADDRESS");
}

TEST_F(CrossPromoPanelTest, TheOperatingSystemTheInternetAndTheCooldownDecideTheView) {
    MakePanel();
    Configure();
    for (const auto& [text, modern] : std::vector<std::pair<std::string, bool>>{
             {"PhoneOS 6.1", false}, {"PhoneOS 7.0", true}, {"PhoneOS 10.3", true}, {"PhoneOS", false}, {"8", true}})
        EXPECT_EQ(CrossPromoPanel::IsModernOs(sr::Str(text)), modern) << text;
    system = "PhoneOS 6.1";
    panel->UpdateView();
    EXPECT_FALSE(Shown());
    system = "PhoneOS 10.3";
    online = false;
    panel->UpdateView();
    EXPECT_FALSE(Shown());
    online = true;
    panel->lastOpened = now.AddMinutes(-30);  // cooldown 3600 s
    panel->UpdateView();
    EXPECT_FALSE(Shown());
    panel->lastOpened = now.AddMinutes(-61);
    panel->UpdateView();
    EXPECT_TRUE(Shown());
}

TEST_F(CrossPromoPanelTest, OnlyTheOtherAddressOpensTheApplicationATapLogsAndOpensIt) {
    opens = {"runner2://"};
    MakePanel();
    auto schemes = CrossPromoPanel::TextArray::New(2);
    (*schemes)[0] = sr::Str("otherrunner");
    (*schemes)[1] = sr::Str("runner2");
    panel->allowedSchemes = schemes;
    Configure("CrossPromoKeyAltScheme = runner2\n");
    EXPECT_TRUE(panel->installed);
    EXPECT_EQ(panel->appAddress->ToUtf8(), "runner2://");
    EXPECT_TRUE(panel->openButton->get_activeSelf());
    EXPECT_FALSE(panel->getButton->get_activeSelf());

    TakeLines(Game::NativeAnalytics::logged);
    panel->OnClick();
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"CrossPromoClickEvent(CrossPromoParamName=Run again,StatsParamCounter73=0,"
                                        "StatsParamTenths77=0,StatsParamCounter0=0,StatsParamValue0=0)"}));
    EXPECT_EQ(savePlatform.openedURLs, (std::vector<std::string>{"runner2://"}));
    EXPECT_FALSE(Shown());  // opened just now: in the cooldown
}

TEST_F(CrossPromoPanelTest, TheDailyPingCarriesNoIdentifierWaitsForTheAgeGateAndItsAnswerMovesTheLastOpening) {
    opens = {"otherrunner://"};
    AllowFeatures();
    MakePanel();
    panel->lastPingTime = now.AddHours(-25);
    Configure();
    EXPECT_EQ(panel->pings, 0);  // the age gate not answered yet
    AnswerAgeGate();
    panel->lastPingTime = now.AddHours(-23);
    panel->Refresh();
    EXPECT_EQ(panel->pings, 0);
    // A day since the last: a ping, the address alone; its answer (ms since
    // 1970) later than the last opening moves it.
    const DateTime answered(2026, 3, 1, 11, 45, 0, System::DateTimeKind::Utc);
    server.Serve("/ping", std::to_string((answered.get_Ticks() - DateTime::kUnixEpochTicks) / 10000));
    panel->lastPingTime = now.AddHours(-25);
    panel->Refresh();
    EXPECT_EQ(panel->pings, 1);
    EXPECT_EQ(panel->lastPingTime, now);
    ASSERT_TRUE(FramesUntil([&] { return panel->lastOpened == answered; }, 200));
    EXPECT_EQ(server.Paths().back(), "/ping");
    EXPECT_FALSE(Shown());  // opened a quarter of an hour ago
    // An earlier answer leaves it; a body that is no number resets it.
    server.Serve("/ping", "1000");
    panel->lastPingTime = now.AddHours(-25);
    panel->Refresh();
    Frames(20);
    EXPECT_EQ(panel->lastOpened, answered);
    server.Serve("/ping", "soon");
    panel->lastPingTime = now.AddHours(-25);
    panel->Refresh();
    ASSERT_TRUE(FramesUntil([&] { return panel->lastOpened == DateTime(2000, 1, 1); }, 200));
}

TEST_F(CrossPromoPanelTest, BothDatesGoThroughTheSaveData) {
    MakePanel();
    const auto root = Game::SaveData::get_Root();
    panel->lastPingTime = DateTime(2026, 2, 3, 4, 5, 6);
    panel->lastOpened = DateTime(2026, 2, 1, 8, 0, 0);
    panel->OnSaveRequested();
    panel->lastPingTime = DateTime(2000, 1, 1);
    panel->lastOpened = DateTime(2000, 1, 1);
    panel->OnSaveDataLoaded(root);
    EXPECT_EQ(panel->lastPingTime, DateTime(2026, 2, 3, 4, 5, 6));
    EXPECT_EQ(panel->lastOpened, DateTime(2026, 2, 1, 8, 0, 0));
    Game::SaveData::SetString(sr::Str("CrossPromoLastOpenedKey"), sr::Str("not a date"));
    panel->OnSaveDataLoaded(root);
    EXPECT_EQ(panel->lastOpened, DateTime(2000, 1, 1));
}

}  // namespace crosspromo
}  // namespace
}  // namespace gametest

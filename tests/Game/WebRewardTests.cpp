// The web reward's buttons and relay: nothing without an open offer, the
// visit marked and the page shown (https only), and the relay's two
// refreshes telling the offer or the default target.
#include "Game/Save/SaveData.h"
#include "Game/Map/WebRewardButtons.h"
#include "Game/Map/WebRewardRelay.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::webreward {
namespace {

using Game::WebRewardButtons;
using Game::WebRewardOffer;

class TriggerTally : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TriggerTally, OrvanEngine::ScriptBehaviour);

public:
    int32_t triggers = 0;
    SR_METHOD(Trigger);
    void Trigger() { ++triggers; }
};

class WebRewardTest : TestClassesOf<TriggerTally>, public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Start();
        savePlatform.reachability.reachable = true;
    }
    sr::Ref<WebRewardOffer> Offer(const char* url) {
        auto offer = Add<WebRewardOffer>(Make("Offer"));
        offer->enabled = offer->offerOpen = true;
        offer->url = sr::Str(url);
        return offer;
    }
    static int32_t Shown() {
        return Game::NativeWebView::shown.get() != nullptr ? Game::NativeWebView::shown->Count() : 0;
    }
    static bool Marked() {
        return Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str("WebRewardVisited")).get() != nullptr;
    }
};

TEST_F(WebRewardTest, WithoutAnOpenOfferNothingHappens) {
    EXPECT_TRUE(MethodsFoundByName(WebRewardButtons::StaticClass(), {MessageReceiver("OpenScreen"), MessageReceiver("Visit")}));
    EXPECT_TRUE(MethodsFoundByName(Game::WebRewardRelay::StaticClass(),
                                   {BusHandler("WebRewardVisited"), MessageReceiver("ShowDefault")}));
    const auto buttons = Add<WebRewardButtons>(Make("Buttons"));
    EXPECT_FALSE(WebRewardButtons::IsAvailable());
    EXPECT_FALSE(buttons->OpenScreen());
    buttons->Visit();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Marked());
    Offer("https://rewards.orvan-games.example/")->offerOpen = false;
    EXPECT_FALSE(WebRewardButtons::IsAvailable());
}

// Only an https page opens, and only online: otherwise nothing is marked.
TEST_F(WebRewardTest, AVisitMarksTheSaveDataAndShowsOnlyAnHttpsPage) {
    const auto buttons = Add<WebRewardButtons>(Make("Buttons"));
    const auto offer = Offer("http://rewards.orvan-games.example/");
    buttons->Visit();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Marked());
    offer->url = sr::Str("HTTPS://rewards.orvan-games.example/");
    savePlatform.reachability.reachable = false;  // offline: the notice, nothing else
    buttons->Visit();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Marked());
    savePlatform.reachability.reachable = true;
    const int writes = saveFile->writes;
    buttons->Visit();
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Marked());
    EXPECT_EQ(saveFile->writes, writes + 1);
}

// The visit refreshes the relay at once and on the next frame: the offer
// target each time, the default one only while the panel shows.
TEST_F(WebRewardTest, TheRelayTellsTheOfferOrTheShownPanelsDefault) {
    const auto offer = Offer("https://rewards.orvan-games.example/");
    const auto relay = Add<Game::WebRewardRelay>(Make("Relay"));
    relay->panel = Make("Panel");
    const auto offerTarget = Add<TriggerTally>(Make("OfferTarget"));
    const auto defaultTarget = Add<TriggerTally>(Make("DefaultTarget"));
    relay->offerTarget = offerTarget->get_gameObject();
    relay->defaultTarget = defaultTarget->get_gameObject();
    relay->preferDefault = true;
    Add<WebRewardButtons>(Make("Buttons"))->Visit();
    Frame();
    EXPECT_EQ(offerTarget->triggers, 2);
    offer->offerOpen = false;
    relay->panel->SetActive(false);
    Game::EventBus::Send<Game::Events::WebRewardVisited>();
    Frame();
    EXPECT_EQ(defaultTarget->triggers, 0);  // the panel is not shown
    relay->panel->SetActive(true);
    relay->Refresh();
    EXPECT_EQ(defaultTarget->triggers, 1);
}

}  // namespace
}  // namespace gametest::webreward

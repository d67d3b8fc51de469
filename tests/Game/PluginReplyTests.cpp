// The plug-ins' answers: an advert's start and end freeze and thaw time,
// the configuration reaches the plug-ins, the ads are configured once, by
// the device's language, the analytics answers reach the manager, and the
// loading transition's release shows a push alert held during the start.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/PluginReplyReceiver.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest::pluginreplies {
namespace {

using Game::NativePlugins;
using Game::PluginReplyReceiver;

class ReplyRecorder : public System::Object {
    SR_CLASS(ReplyRecorder, System::Object);

public:
    std::vector<std::string> events;

private:
    SR_METHOD(OnAnyEvent);
    void OnAnyEvent(sr::Ref<System::String> name) { events.push_back(name->ToUtf8()); }
};

class PluginReplyTest : TestClassesOf<ReplyRecorder>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        recorder = sr::New<ReplyRecorder>();
        for (std::string_view name : {Game::EventName(Game::Events::TimeFreezeOn), Game::EventName(Game::Events::TimeFreezeOff), std::string_view("AdsConfigured"),
                                      std::string_view("PluginStartupDeferred")})
            Game::EventBus::AddListener(name, recorder);
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    sr::Ref<ReplyRecorder> recorder;
};

TEST_F(PluginReplyTest, TheNativeAnswersFindTheirMethodsAndAnAdvertFreezesAndThawsTime) {
    EXPECT_TRUE(MethodsFoundByName(PluginReplyReceiver::StaticClass(),
                                   {MessageReceiver("Event3rdPartyActive"), MessageReceiver("Event3rdPartyInactive"),
                                    MessageReceiver("EventAdShown"), MessageReceiver("AppLeavesBackground"),
                                    MessageReceiver("ConfigureAds"), MessageReceiver("OnAnalyticsValue"),
                                    MessageReceiver("OnAnalyticsReport"), BusHandler("TransitionReleased")}));
    const auto object = Make("PlugIns");
    Add<PluginReplyReceiver>(object);
    Frame();
    EXPECT_EQ(PluginReplyReceiver::Instance.get(), object->GetComponent<PluginReplyReceiver>().get());
    EXPECT_EQ(NativePlugins::configValues, 20);
    object->SendMessage(sr::Str("Event3rdPartyActive"), sr::Str(""));
    object->SendMessage(sr::Str("EventAdShown"), sr::Str("2"));
    object->SendMessage(sr::Str("Event3rdPartyInactive"), sr::Str(""));
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"AdsConfigured", "PluginStartupDeferred", "TimeFreezeOn", "TimeFreezeOff"}));
}

TEST_F(PluginReplyTest, TheAdsAreConfiguredOnceAndAGroupedLanguageLeavesEveryFlagWordZero) {
    const struct {
        Game::Language language;
        int32_t generation;
        std::vector<int32_t> words;
    } cases[] = {
        {Game::Language::EnglishUS, 0, {865, 64, 64, 1024, 0, 2048, 0}},
        {Game::Language::EnglishUS, 7, {576, 64, 64, 0, 0, 2048, 0}},
        {static_cast<Game::Language>(1024), 0, {0, 64, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto object = Make("PlugIns");
        auto language = Add<Game::LanguageInfo>(object);
        language->set_LanguageBit(c.language);
        NativePlugins::deviceGeneration = c.generation;
        auto receiver = Add<PluginReplyReceiver>(object);
        const int32_t before = NativePlugins::adConfigurations;
        receiver->ConfigureAds();
        receiver->ConfigureAds();
        EXPECT_EQ(NativePlugins::adConfigurations, before + 1);
        const auto& words = *NativePlugins::lastAdConfiguration;
        EXPECT_EQ(std::vector<int32_t>(words.begin(), words.end()), c.words) << static_cast<int32_t>(c.language);
        OrvanEngine::Object::DestroyImmediate(object);
    }
}

// With the native services switched on, the ads set themselves up: the
// reply only says they are configured (once), and the start-up hook is the
// native side's too.
TEST_F(PluginReplyTest, WithTheNativeServicesOnTheAdsAreOnlyAnnouncedConfigured) {
    Game::GameConfig::NativeServicesOn = true;
    const int32_t startUps = NativePlugins::startUps;
    const auto object = Make("PlugIns");
    auto receiver = Add<PluginReplyReceiver>(object);
    receiver->UseFlowOverlay = false;
    Frame();
    EXPECT_EQ(NativePlugins::startUps, startUps);
    const int32_t configurations = NativePlugins::adConfigurations, loads = NativePlugins::adLoads;
    receiver->ConfigureAds();
    receiver->ConfigureAds();
    EXPECT_EQ(NativePlugins::adConfigurations, configurations);
    EXPECT_EQ(NativePlugins::adLoads, loads);
    EXPECT_EQ(receiver->StartupFlags & 1, 1);
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "AdsConfigured"), 1);
    Game::GameConfig::NativeServicesOn = false;
}

// The value is kept as the manager's reply; a report goes out as an event
// named after the ads' configuration: the full one on an English device, the
// standard one before the ads were configured, the number for a word the
// enumeration does not name.
TEST_F(PluginReplyTest, TheAnalyticsAnswersAreKeptAndReportedUnderTheAdsConfigurationsName) {
    const auto object = Make("PlugIns");
    Add<Game::LanguageInfo>(object)->set_LanguageBit(Game::Language::EnglishUS);
    auto receiver = Add<PluginReplyReceiver>(object);
    EXPECT_EQ(Game::AnalyticsManager::get_ReplyValue()->ToUtf8(), "");
    object->SendMessage(sr::Str("OnAnalyticsValue"), sr::Str("42"));
    EXPECT_EQ(Game::AnalyticsManager::get_ReplyValue()->ToUtf8(), "42");
    object->SendMessage(sr::Str("OnAnalyticsReport"), sr::Str("before"));
    receiver->ConfigureAds();
    object->SendMessage(sr::Str("OnAnalyticsReport"), sr::Str("after"));
    receiver->AdFeatureWord = 7;
    object->SendMessage(sr::Str("OnAnalyticsReport"), sr::Str("odd"));
    std::vector<std::string> logged;
    for (const auto& line : *Game::NativeAnalytics::logged) logged.push_back(line->ToUtf8());
    EXPECT_EQ(logged, (std::vector<std::string>{"StandardAds(value=before)", "FullAds(value=after)", "7(value=odd)"}));
}

// The release of the loading transition asks the plug-in for the held alert,
// except without the flow overlay or while the adverts' feature is blocked.
TEST_F(PluginReplyTest, TheTransitionsReleaseShowsTheHeldPushAlertOnlyWithTheOverlayAndTheAdvertsAllowed) {
    const auto object = Make("PlugIns");
    auto receiver = Add<PluginReplyReceiver>(object);
    Add<Game::FeatureRestrictions>(Make("Restrictions"));
    Frame();
    const auto released = [&] {
        Game::NativeAds::calls = nullptr;
        Game::EventBus::Send<Game::Events::TransitionReleased>();
        int32_t shown = 0;
        if (Game::NativeAds::calls.get() != nullptr)
            for (const auto& call : *Game::NativeAds::calls) shown += call->ToUtf8() == "pushShowDeferredAlert";
        return shown;
    };
    Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    EXPECT_EQ(released(), 1);
    receiver->UseFlowOverlay = false;
    EXPECT_EQ(released(), 0);
    receiver->UseFlowOverlay = true;
    Game::FeatureRestrictions::SetRestrictionsEnabled(true);
    ASSERT_TRUE(Game::FeatureRestrictions::IsFeatureBlocked(3));  // restricted, and no entry allows it
    EXPECT_EQ(released(), 0);
}

}  // namespace
}  // namespace gametest::pluginreplies

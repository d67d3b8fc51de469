// The device classes and what depends on them, the feature restrictions and
// the time-scale factors.
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/NativeAds.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Settings/QualityLevelSelector.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreServices.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Game/Online/SocialBridge.h"
#include "tests/Game/VideoAdSupport.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using Game::DeviceClass;
using Game::DeviceFeatureTable;
using Game::FeatureRestrictions;
using Game::TimeScaleControl;

class StoreSettings : public StoreTest {
protected:
    void TearDown() override {
        deviceGeneration = 0;
        OrvanEngine::Time::set_timeScale(1.f);
        StoreTest::TearDown();
    }
    static sr::Ref<Game::DeviceMaskEntry> Entry(const char* name, int32_t mask) {
        auto entry = sr::New<Game::DeviceMaskEntry>();
        entry->name = sr::Str(name);
        entry->deviceMask = mask;
        return entry;
    }
    sr::Ref<FeatureRestrictions> Restrictions(std::initializer_list<std::pair<const char*, int32_t>> features) {
        const auto object = Make("Restrictions");
        object->SetActive(false);
        auto restrictions = Add<FeatureRestrictions>(object);
        restrictions->features = FeatureRestrictions::EntryList::New();
        for (auto [name, id] : features) {
            auto entry = sr::New<Game::FeatureEntry>();
            entry->name = sr::Str(name);
            entry->id = id;
            restrictions->features->Add(entry);
        }
        object->SetActive(true);
        return restrictions;
    }
    static std::vector<std::string> NativeCalls() {
        std::vector<std::string> calls;
        if (Game::NativeFeatureBinding::calls.get() != nullptr)
            for (const auto& call : *Game::NativeFeatureBinding::calls) calls.push_back(call->ToUtf8());
        Game::NativeFeatureBinding::calls = nullptr;
        return calls;
    }
};

TEST_F(StoreSettings, GenerationsMapToTheirDeviceBitsAndLowEndList) {
    struct Case {
        int32_t generation, bit;
        bool lowEnd;
    };
    const Case cases[] = {{0, 4096, false}, {3, 2, true},   {8, 16, true},    {10, 64, false},
                          {15, 64, false}, {16, 2048, false}, {17, 4096, false}, {10001, 4096, false}};
    for (const Case& c : cases) {
        deviceGeneration = c.generation;
        EXPECT_EQ(DeviceClass::GetDeviceBit(c.generation), c.bit) << c.generation;
        EXPECT_EQ(Game::DeviceQuality::IsLowEndDevice(), c.lowEnd) << c.generation;
    }
}

TEST_F(StoreSettings, FeatureAnswersIgnoreCaseAndStayCachedAndTheDefaultHoldsWithoutATable) {
    for (int32_t generation : {8, 9, 10}) {
        deviceGeneration = generation;
        EXPECT_EQ(DeviceFeatureTable::IsFeatureEnabled("Shadows"), generation == 10) << generation;
    }
    deviceGeneration = 10;  // bit 64
    const auto object = Make("Devices");
    object->SetActive(false);
    auto table = Add<DeviceFeatureTable>(object);
    table->entries = DeviceFeatureTable::EntryList::New();
    table->entries->Add(Entry("Shadows", 64 | 128));
    table->entries->Add(Entry("Glow", 1));
    object->SetActive(true);
    EXPECT_TRUE(DeviceFeatureTable::IsFeatureEnabled("sHADOWS"));
    EXPECT_FALSE(DeviceFeatureTable::IsFeatureEnabled("Glow"));
    (*table->entries)[0]->deviceMask = 0;
    EXPECT_TRUE(DeviceFeatureTable::IsFeatureEnabled("Shadows"));  // the cached answer
    scriptingtest::LogRecorder log;
    EXPECT_TRUE(DeviceFeatureTable::IsFeatureEnabled("Unlisted"));
    EXPECT_TRUE(DeviceFeatureTable::IsFeatureEnabled("unlisted"));
    EXPECT_EQ(log.With("no entry for the feature").size(), 1u);
}

TEST_F(StoreSettings, TheQualityLevelIsTheFirstHoldingTheDeviceElseTheLast) {
    deviceGeneration = 10;  // bit 64
    const auto object = Make("Quality");
    object->SetActive(false);
    auto selector = Add<Game::QualityLevelSelector>(object);
    EXPECT_EQ(selector->Choose(), -1);  // no levels: nothing changes
    selector->levels = Game::QualityLevelSelector::EntryList::New();
    for (int32_t mask : {1, 64 | 2, -1}) selector->levels->Add(Entry("", mask));
    EXPECT_EQ(selector->Choose(), 1);
    (*selector->levels)[1]->deviceMask = 2;
    (*selector->levels)[2]->deviceMask = 4096;
    EXPECT_EQ(selector->Choose(), 2);
}

TEST_F(StoreSettings, RestrictionsFollowTheConfigurationAndTheAgeGatesSwitch) {
    EXPECT_FALSE(FeatureRestrictions::IsFeatureBlocked(0));
    EXPECT_TRUE(FeatureRestrictions::IsFeatureBlocked(3));  // no instance yet
    auto restrictions = Restrictions({{"SocialNetwork", 1}, {"Adverts", 3}, {"Adverts", 30}, {"VideoAdverts", 10}});
    UseConfig("section = FeatureRestrictionsSection\n{\nsocialnetwork = false\nadverts = false\n}\n");
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    EXPECT_FALSE(FeatureRestrictions::IsFeatureBlocked(1));
    EXPECT_FALSE(FeatureRestrictions::IsFeatureBlocked(3));
    EXPECT_TRUE(FeatureRestrictions::IsFeatureBlocked(30));   // only the first of a name is set
    EXPECT_TRUE(FeatureRestrictions::IsFeatureBlocked(10));   // not in the section
    EXPECT_TRUE(FeatureRestrictions::IsFeatureBlocked(6));    // no entry
    EXPECT_TRUE(NativeCalls().empty());  // the age gate has no answer yet

    // Once answered, each change reaches the native side; statistic 0 below
    // 1 keeps the adverts and the video adverts as they are.
    Game::SaveData::isLoaded = true;
    Game::SaveData::SetBool(sr::Str(Game::SaveKeys::AgeGatePassedKey), true);
    const auto provider = StartVideoProvider(Make("Videos"), false, false);
    FeatureRestrictions::SetRestrictionsEnabled(false);
    EXPECT_FALSE(FeatureRestrictions::IsFeatureBlocked(10));
    EXPECT_EQ(NativeCalls(), (std::vector<std::string>{"SocialNetwork=0", "Adverts=0", "30=0", "VideoAdverts=0"}));
    EXPECT_EQ(Game::NativeAds::restarts, 0);
    EXPECT_FALSE(provider->startAllowed);
    FeatureRestrictions::SetRestrictionsEnabled(false);  // the same answer again: nothing
    EXPECT_TRUE(NativeCalls().empty());
    // A later answer counts although nothing changed since it was applied.
    Game::PlayerStats::SetStat(0, 1);
    FeatureRestrictions::SetRestrictionsEnabled(true);
    EXPECT_EQ(NativeCalls(), (std::vector<std::string>{"SocialNetwork=0", "Adverts=0", "30=1", "VideoAdverts=1"}));
    EXPECT_EQ(Game::NativeAds::restarts, 1);
    EXPECT_FALSE(provider->startAllowed);  // the video adverts blocked
    EXPECT_EQ(FeatureRestrictions::GetStatusText()->ToUtf8(), "blocked 2 of 4");
    FeatureRestrictions::SetRestrictionsEnabled(false);
    EXPECT_TRUE(provider->startAllowed);
    EXPECT_TRUE(MethodsFoundByName(FeatureRestrictions::StaticClass(),
                                   {BusHandler("ConfigLoaded"), BusHandler("FeatureRestrictionsChanged")}));
}

TEST_F(StoreSettings, AConfigurationWithoutTheSectionBlocksEveryFeatureAndTheGateFlagFollows) {
    auto restrictions = Restrictions({{"Tournaments", 6}});
    (*restrictions->features)[0]->blocked = false;
    auto gate = Add<Game::FeatureGateFlag>(Make("Gate"));
    gate->featureId = 6;
    Frame();
    EXPECT_TRUE(gate->allowed);
    UseConfig("section = Other\n{\na = b\n}\n");
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    Frame();
    EXPECT_FALSE(gate->allowed);
}

TEST_F(StoreSettings, TheTimeScaleIsTheFactorsProductAppliedAtTheNextStep) {
    auto control = Add<TimeScaleControl>(Make("TimeScale"));
    TimeScaleControl::SetFactor1(0.f);
    TimeScaleControl::SetFactor2(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(OrvanEngine::Time::get_timeScale(), 0.f);
    TimeScaleControl::SetFactor1(1.f);
    EXPECT_FLOAT_EQ(OrvanEngine::Time::get_timeScale(), 0.f);  // not before the step
    Frame();
    EXPECT_FLOAT_EQ(OrvanEngine::Time::get_timeScale(), 0.5f);
    TimeScaleControl::SetFactor4(3.f);  // taken as it is
    Frame();
    EXPECT_FLOAT_EQ(OrvanEngine::Time::get_timeScale(), 1.5f);
    // Only the speed steps are clamped, to [0, 3] in steps of 0.5.
    for (int i = 0; i < 7; ++i) TimeScaleControl::StepUp();
    EXPECT_FLOAT_EQ(TimeScaleControl::factor0, 3.f);
    TimeScaleControl::factor0 = 0.5f;
    TimeScaleControl::StepDown();
    TimeScaleControl::StepDown();
    EXPECT_FLOAT_EQ(TimeScaleControl::factor0, 0.f);
}

}  // namespace
}  // namespace gametest

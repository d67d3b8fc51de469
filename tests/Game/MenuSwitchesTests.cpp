// The feature switches in the save data: the load registry and the save
// event find them, the alternate mode decided from earlier-play keys and
// frozen by the first save that stores it, and a bought ad removal kept
// across a restart.
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::FeatureSwitches;
using Game::SaveData;

class MenuSwitches : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        switches = Add<FeatureSwitches>(Make("Switches"));
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    // What the save data would hold after the next save, as a loaded root.
    static sr::Ref<Game::SaveDataSection> Saved() {
        Game::EventBus::Send<Game::Events::SaveRequested>();
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& entry : SaveData::Entries()) entries->Add(entry);
        return sr::New<Game::SaveDataSection>(entries);
    }
    // A restart: the switches back to their start, then the registry's load
    // call, by name with the root section.
    void Restart(const sr::Ref<Game::SaveDataSection>& root) {
        FeatureSwitches::AlternateMode = FeatureSwitches::AdsSuppressed = false;
        auto args = sr::Array<sr::Ref<System::Object>>::New(1);
        (*args)[0] = root;
        sr::InvokeMethod(sr::GetMethod(FeatureSwitches::StaticClass(), "OnSaveDataLoaded",
                                       sr::BindingFlags::kInstanceAnyAccess),
                         switches.get(), args.get());
    }
    static sr::Ref<Game::SaveDataSection> Section(std::initializer_list<std::pair<const char*, const char*>> values) {
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : values) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(entries);
    }
    static std::string Stored(std::string_view key) {
        auto entry = SaveData::FindEntry(SaveData::Entries(), sr::Str(key));
        return entry.get() ? entry->value->ToUtf8() : "<none>";
    }

    sr::Ref<FeatureSwitches> switches;
};

TEST_F(MenuSwitches, TheyRegisterForTheLoadAndTheSave) {
    EXPECT_TRUE(MethodsFoundByName(FeatureSwitches::StaticClass(),
                                   {BusHandler("SaveRequested"), MessageReceiver("OnSaveDataLoaded")}));
    ASSERT_NE(Game::InteractionBlocker::registrations.get(), nullptr);
    EXPECT_EQ((*Game::InteractionBlocker::registrations)[0]->target.get(), switches.get());
}

TEST_F(MenuSwitches, ASaveWithoutTheKeysLoadsBothOffAndTheNextSaveStoresTheMode) {
    Restart(Section({{"OtherKey", "1"}}));
    EXPECT_FALSE(FeatureSwitches::get_AlternateMode());
    EXPECT_FALSE(FeatureSwitches::get_AdsSuppressed());
    Saved();
    const std::string off = Stored(Game::SaveKeys::AlternateModeKey);
    EXPECT_NE(off, "<none>");
    Restart(Section({{"AlternateMode", off.c_str()}}));
    EXPECT_FALSE(FeatureSwitches::get_AlternateMode());
}

TEST_F(MenuSwitches, AnEarlierPlayKeyTurnsTheModeOnAndTheFirstSaveFreezesIt) {
    Restart(Section({{"LegacyBestScore", "120"}}));
    EXPECT_TRUE(FeatureSwitches::get_AlternateMode());
    const auto root = Saved();
    Restart(root);  // the earlier key gone: the stored mode holds
    EXPECT_TRUE(FeatureSwitches::get_AlternateMode());
    FeatureSwitches::AlternateMode = false;
    Saved();  // once stored, never rewritten here
    Restart(Section({{"AlternateMode", Stored(Game::SaveKeys::AlternateModeKey).c_str()}}));
    EXPECT_TRUE(FeatureSwitches::get_AlternateMode());
}

TEST_F(MenuSwitches, ABoughtAdRemovalSurvivesARestart) {
    FeatureSwitches::set_AdsSuppressed(true);
    const auto root = Saved();
    Restart(root);
    EXPECT_TRUE(FeatureSwitches::get_AdsSuppressed());
}

}  // namespace
}  // namespace gametest

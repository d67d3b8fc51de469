// The character unlocks in the front end: the flags from the loaded save
// and the owned list, the promotion grant, the items' availability and the
// flags written into the save.
#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::CharacterUnlocks;
using Game::SaveData;
using Game::StoreHelper;

class UnlockEvents : public System::Object {
    SR_CLASS(UnlockEvents, System::Object);

public:
    std::string heard;

private:
    SR_METHOD(OnCharacterFlagsLoaded);
    SR_METHOD(OnStoreOwnershipRefreshed);
    void OnCharacterFlagsLoaded(int32_t count) { heard += "flags " + std::to_string(count) + ";"; }
    void OnStoreOwnershipRefreshed() { heard += "refreshed;"; }
};

class CharacterUnlocksTest : TestClassesOf<UnlockEvents>, public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        events = sr::New<UnlockEvents>();
        Game::EventBus::Listen<Game::Events::CharacterFlagsLoaded>(events);
        Game::EventBus::Listen<Game::Events::StoreOwnershipRefreshed>(events);
    }
    static Item Character(int32_t index) {
        const std::string id = std::string("character_0") + std::to_string(index);
        Item item = NewItem(id.c_str(), Game::StoreItemKind::Character, 30, Game::StoreCurrency::Premium);
        item->character = index;
        item->flags = Game::StoreItemFlags::OwnedListed;
        return item;
    }
    void Open() {
        MakeStore({Character(4), Character(5), Character(7)});
        Add<Game::PurchaseFlow>(Make("Flow"));
        unlocks = Add<CharacterUnlocks>(Make("Unlocks"));
    }
    static void Owned(const char* text) { SaveData::SetString(sr::Str(Game::SaveKeys::StoreOwnedListKey), sr::Str(text)); }

    sr::Ref<UnlockEvents> events;
    sr::Ref<CharacterUnlocks> unlocks;
};

TEST_F(CharacterUnlocksTest, ALoadedSaveRebuildsTheFlagsFromTheOwnedListAnEmptyOneOnlyReloadsThem) {
    Open();
    SaveData::SetString(sr::Str(Game::SaveKeys::CharacterUnlockFlagsKey), sr::Str("1000011000001"));
    Owned("character_07");
    Game::InteractionBlocker::Dispatch(SaveData::get_Root());
    // Saved 5 and 11 are dropped: the owned list says 7 only, and 11 never loads.
    EXPECT_EQ(CharacterUnlocks::FlagsToString()->ToUtf8(), "10000001000000000000");
    EXPECT_EQ(events->heard, "flags 13;refreshed;");

    events->heard.clear();
    unlocks->LoadFromSection(sr::New<Game::SaveDataSection>(Game::SaveDataEntryList::New()));
    EXPECT_EQ(CharacterUnlocks::FlagsToString()->ToUtf8(), "1" + std::string(19, '0'));
    EXPECT_EQ(events->heard, "");

    CharacterUnlocks::Unlock(5);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_EQ(SaveData::get_Root()->GetString(sr::Str("CharacterUnlockFlags"))->ToUtf8(), "10000100000000000000");
}

TEST_F(CharacterUnlocksTest, APromotionIdInTheOwnedListGrantsCharacterFourOnceOnTheNextFrame) {
    Open();
    Owned("a,promo_b");
    Game::EventBus::Send<Game::Events::ProgressCheckpoint>();
    EXPECT_FALSE(CharacterUnlocks::IsUnlocked(4));  // not inside the load's dispatch
    Frame();
    EXPECT_TRUE(CharacterUnlocks::IsUnlocked(4));
    EXPECT_EQ(StoreHelper::GetOwnedList(nullptr)->ToUtf8(), "a,promo_b,character_04");
    // Owned now: the next refresh keeps it and grants nothing more.
    Game::EventBus::Send<Game::Events::ProgressCheckpoint>();
    Frame();
    EXPECT_EQ(StoreHelper::GetOwnedList(nullptr)->ToUtf8(), "a,promo_b,character_04");
}

TEST_F(CharacterUnlocksTest, AvailabilityShowsUnlockedCharactersAndLockedOnesByTheirMode) {
    struct Case {
        const char* config;
        int32_t defaultMode;
        bool unlocked, hidden;
    };
    const Case cases[] = {
        {"section = CharacterAvailability\n{\nCharacter05 = 0\n}\n", 2, true, false},
        {"section = CharacterAvailability\n{\nCharacter05 = 0\n}\n", 2, false, true},
        {"section = CharacterAvailability\n{\nCharacter05 = 2\n}\n", 0, false, false},
        {"", 2, false, false},
        {"", 1, false, true},
    };
    Open();
    const Item item = Game::Store::GetItem(sr::Str("character_05"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + std::to_string(c.defaultMode) + (c.unlocked ? " unlocked" : ""));
        UseConfig(c.config);
        CharacterUnlocks::LoadFlags(sr::New<Game::SaveDataSection>(Game::SaveDataEntryList::New()));
        if (c.unlocked) CharacterUnlocks::Unlock(5);
        item->Set(Game::StoreItemFlags::Hidden, !c.hidden);
        CharacterUnlocks::ApplyAvailability(5, item, c.defaultMode);
        EXPECT_EQ(item->Has(Game::StoreItemFlags::Hidden), c.hidden);
    }
}

TEST_F(CharacterUnlocksTest, RegistersForTheLoadAndAnswersItsEvents) {
    Open();
    EXPECT_FALSE(Game::InteractionBlocker::IsKind(unlocks));
    bool registered = false;
    for (const auto& registration : *Game::InteractionBlocker::registrations)
        registered = registered || registration->target.get() == unlocks.get();
    EXPECT_TRUE(registered);
    EXPECT_TRUE(MethodsFoundByName(CharacterUnlocks::StaticClass(),
                                   {BusHandler("SaveRequested"), BusHandler("StoreReady"), BusHandler("ProgressCheckpoint"),
                                    BusHandler("BundleStateChanged"), MessageReceiver("OnSaveDataLoaded"),
                                    InvokeTarget("GrantPromotionCharacter")}));
}

}  // namespace
}  // namespace gametest

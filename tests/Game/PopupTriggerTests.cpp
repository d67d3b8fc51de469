// The pop-up triggers: the conditions' wake during a configuration
// dispatch, the trigger's activity test with and without force and its
// conditions from configuration, the manager's gatherings and direct
// shows, and the saved state of the once-a-day and show-count conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggerManager.h"
#include "Game/Popups/PopupTriggers.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::PopupCallbacks;
using Game::PopupTrigger;
using Game::PopupTriggerManager;

// A condition whose answer the test sets, counting the configuration
// loads it hears.
class CountingCondition : public Game::PopupCondition {
    SR_CLASS(CountingCondition, Game::PopupCondition);

public:
    Game::PopupConditionKind Kind() const override { return Game::PopupConditionKind::Switch; }
    bool IsSatisfied() override { return answer; }
    bool ReadConfig() override {
        ++reads;
        return true;
    }
    SR_NONSERIALIZED_FIELD(bool, answer) = true;
    SR_NONSERIALIZED_FIELD(int32_t, reads) = 0;
};

// Adds a condition to its object when it hears the configuration load.
class ConditionMaker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConditionMaker, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnConfigLoaded);
    void OnConfigLoaded() {
        if (made == nullptr) made = get_gameObject()->AddComponent<CountingCondition>();
    }
    SR_NONSERIALIZED_FIELD(sr::Ref<CountingCondition>, made);
};

class PopupTriggerTest : TestClassesOf<CountingCondition, ConditionMaker>, public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        const auto object = Make("PopupTriggers");
        manager = Add<PopupTriggerManager>(object);
    }
    void TearDown() override {
        PopupCallbacks::callbacks.clear();
        StoreTest::TearDown();
    }
    // A trigger of the id and priority, subscribed to the occasion, whose
    // show answers `shows` and records the id.
    sr::Ref<PopupTrigger> Trigger(const char* id, int32_t priority, const char* occasion = "menu", bool shows = true) {
        const auto object = Make(id);
        object->SetActive(false);
        auto trigger = Add<PopupTrigger>(object);
        trigger->triggerId = sr::Str(id);
        trigger->priority = priority;
        trigger->kinds = 0;
        trigger->configSection = sr::Str(id);
        trigger->showTarget = object;
        trigger->entries = PopupTrigger::EntryList::New();
        auto entry = sr::New<Game::PopupTriggerEntry>();
        entry->name = sr::Str(occasion);
        entry->type = 1;
        trigger->entries->Add(entry);
        PopupCallbacks::Register(object, Game::PopupNames::DefaultShowMethodName, [this, id, shows] {
            started.push_back(id);
            return shows;
        });
        object->SetActive(true);
        Frame();
        return trigger;
    }
    void Occasion(const char* name) {
        Game::EventBus::Send<Game::Events::PopupCheckType1>(sr::Str(name));
        Frames(4);
    }
    std::vector<std::string> started;
    sr::Ref<PopupTriggerManager> manager;
};

TEST_F(PopupTriggerTest, AConditionWokenDuringAConfigurationLoadHearsNoLaterOne) {
    const auto object = Make("Late");
    const auto maker = Add<ConditionMaker>(object);
    Game::EventBus::Listen<Game::Events::ConfigLoaded>(maker);
    const auto early = Add<CountingCondition>(Make("Early"));
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    ASSERT_NE(maker->made, nullptr);
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    EXPECT_EQ(maker->made->reads, 0);
    EXPECT_EQ(early->reads, 2);
    EXPECT_FALSE(Game::PopupConditionTypes::IsAllowed(Add<Game::AlwaysCondition>(Make("Always"))));
}

TEST_F(PopupTriggerTest, ForceSkipsTheConditionsButNotTheSwitchOrTheCheck) {
    const auto trigger = Trigger("t", 0);
    const auto condition = Add<CountingCondition>(trigger->get_gameObject());
    trigger->conditions->Add(condition);
    condition->answer = false;
    EXPECT_FALSE(trigger->IsActive(false));
    EXPECT_TRUE(trigger->IsActive(true));
    trigger->disabled = true;
    EXPECT_FALSE(trigger->IsActive(true));
    trigger->disabled = false;
    // A check that answers no, and one that no component registered.
    trigger->checkTarget = trigger->get_gameObject();
    bool check = false;
    PopupCallbacks::Register(trigger->checkTarget, Game::PopupNames::DefaultCheckMethodName, [&check] { return check; });
    EXPECT_FALSE(trigger->IsActive(true));
    check = true;
    EXPECT_TRUE(trigger->IsActive(true));
    trigger->checkMethodName = sr::Str("Unknown");
    EXPECT_FALSE(trigger->IsActive(true));
}

TEST_F(PopupTriggerTest, AConditionAddedFromConfigurationStaysOnlyWhenItHasASettingThatDoesSomething) {
    UseConfig("section = t\n{\naddConditions = Always, MaxShows, Nothing\n}\n");
    const auto trigger = Trigger("t", 0);
    trigger->kinds = int32_t(Game::PopupConditionKind::Always);
    trigger->ReloadConfig();
    Frame();
    EXPECT_EQ(trigger->get_gameObject()->GetComponent<Game::AlwaysCondition>(), nullptr);
    EXPECT_EQ(trigger->kinds & int32_t(Game::PopupConditionKind::Always), 0);
    // Without a setting of its own the cap stays -1, so it is dropped too.
    EXPECT_EQ(trigger->conditions->get_Count(), 0);

    UseConfig("section = t\n{\naddConditions = MaxShows\nmaxShows = 2\n}\n");
    trigger->ReloadConfig();
    ASSERT_EQ(trigger->conditions->get_Count(), 1);
    EXPECT_EQ(trigger->kinds, int32_t(Game::PopupConditionKind::MaxShows));
    UseConfig("section = t\n{\nremoveConditions = maxshows, MaxShows\n}\n");
    trigger->ReloadConfig();
    EXPECT_EQ(trigger->conditions->get_Count(), 0);
    EXPECT_EQ(trigger->kinds, 0);
}

TEST_F(PopupTriggerTest, AnOccasionStartsTheHighestPrioritiesUpToItsLimit) {
    Trigger("low", 1);
    Trigger("high", 5);
    Trigger("mid", 3);
    Occasion("menu");
    EXPECT_EQ(started, (std::vector<std::string>{"high", "mid"}));
    EXPECT_EQ(manager->state, Game::PopupManagerState::Idle);

    started.clear();
    manager->limits = PopupTriggerManager::LimitList::New();
    auto limit = sr::New<Game::PopupLimit>();
    limit->name = sr::Str("MENU");
    limit->limit = 1;
    manager->limits->Add(limit);
    Occasion("menu");
    EXPECT_EQ(started, (std::vector<std::string>{"high"}));
    started.clear();
    Occasion("elsewhere");
    EXPECT_TRUE(started.empty());
}

TEST_F(PopupTriggerTest, ShowNextStartsTheFirstActiveOfItsListAndAnAnswerForAnotherNameChangesNothing) {
    const auto first = Trigger("first", 0);
    Trigger("second", 0);
    EXPECT_TRUE(PopupTriggerManager::ShowNext(1, sr::Str("missing, first,second"), false, false));
    Frames(2);
    EXPECT_EQ(started, (std::vector<std::string>{"first"}));
    EXPECT_EQ(manager->state, Game::PopupManagerState::Idle);
    started.clear();
    first->disabled = true;
    EXPECT_TRUE(PopupTriggerManager::ShowNext(1, sr::Str("first,second"), false, false));
    Frames(2);
    EXPECT_EQ(started, (std::vector<std::string>{"second"}));
    EXPECT_EQ(PopupTriggerManager::shown->get_Count(), 2);
    // The bus's ask takes the same road: one trigger, in the list's order.
    started.clear();
    Game::EventBus::Send<Game::Events::ShowPopupTriggers>(sr::Str("first,second"));
    Frames(2);
    EXPECT_EQ(started, (std::vector<std::string>{"second"}));

    // An occasion while the shown pop-up's screen is open stops only its
    // own gathering: the wait for the screens still ends in idle.
    Game::MenuScreenManager::set_IsScreenOpen(true);
    EXPECT_TRUE(PopupTriggerManager::ShowNext(1, sr::Str("second"), false, false));
    Game::EventBus::Send<Game::Events::PopupCheckType1>(sr::Str("menu"));
    Frames(3);
    EXPECT_EQ(manager->state, Game::PopupManagerState::Showing);
    Game::MenuScreenManager::set_IsScreenOpen(false);
    // Then the occasion's gathering runs and ends.
    Frames(8);
    EXPECT_EQ(manager->state, Game::PopupManagerState::Idle);

    manager->currentName = sr::Str("menu");
    manager->pendingAnswers = 1;
    manager->Answer(sr::Str("first"), sr::Str("other"), 3, true);
    EXPECT_EQ(manager->pendingAnswers, 1);
    EXPECT_TRUE(manager->candidates.empty());
}

TEST_F(PopupTriggerTest, TheConditionsStateBeforeAndAfterLoadingAndItsSavedForm) {
    const auto trigger = Trigger("promo", 0);
    const auto once = Add<Game::OncePerDayCondition>(trigger->get_gameObject());
    const auto shows = Add<Game::MaxShowsCondition>(trigger->get_gameObject());
    EXPECT_TRUE(once->IsSatisfied());  // before loading
    shows->loaded = true;
    EXPECT_FALSE(shows->IsSatisfied());  // -1: never
    shows->loaded = false;

    const auto empty = sr::New<Game::SaveDataSection>(Game::SaveDataEntryList::New());
    once->LoadState(empty);
    EXPECT_EQ(once->lastShown.get_Year(), System::DateTime::get_UtcNow().get_Year() - 1);
    once->lastShown = System::DateTime(2026, 3, 4, 5, 6, 7, System::DateTimeKind::Utc);
    once->SaveState();
    const auto key = sr::Str(std::string(Game::SaveKeys::LastShownSaveKey) + "promo");
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(key)->ToUtf8(), "2026-03-04T05:06:07Z");
    once->lastShown = System::DateTime::MinValue();
    once->LoadState(Game::SaveData::get_Root());
    EXPECT_EQ(once->lastShown.get_Hour(), 5);
    // A text in another form counts as shown long ago.
    Game::SaveData::SetString(key, sr::Str("04.03.2026 05:06"));
    once->LoadState(Game::SaveData::get_Root());
    EXPECT_EQ(once->lastShown.get_Year(), 1);
    EXPECT_TRUE(once->IsSatisfied());
}

TEST_F(PopupTriggerTest, ACooldownPassesOnlyOnceLoadedOnItsFirstPositiveSettingBeyondTheTimeSinceTheShow) {
    const auto cooldown = Add<Game::CooldownCondition>(Make("Cooldown"));
    cooldown->cooldownHours = 1;
    EXPECT_FALSE(cooldown->IsSatisfied());  // before loading
    cooldown->LoadState(sr::New<Game::SaveDataSection>(Game::SaveDataEntryList::New()));
    const auto now = System::DateTime::get_UtcNow();
    struct Case {
        float hours, minutes, playHours;
        int32_t days;
        double hoursAgo;
        bool satisfied;
    } cases[] = {
        {2, 1, -1, 1, 1.5, false},  // the hours hide the minutes
        {-1, 60, -1, -1, 1.5, true},
        {-1, -1, -1, 1, 30, true},
        {-1, -1, -1, 1, 20, false},
        {-1, -1, -1, 0, 1000, false},  // 0 days is off
        {-1, -1, 1, -1, 1000, false},  // only a play time: never
    };
    for (const Case& c : cases) {
        cooldown->cooldownHours = c.hours;
        cooldown->cooldownMinutes = c.minutes;
        cooldown->minPlayHours = c.playHours;
        cooldown->cooldownDays = c.days;
        cooldown->lastShown = now.AddHours(-c.hoursAgo);
        EXPECT_EQ(cooldown->IsSatisfied(), c.satisfied) << c.hours << " " << c.minutes << " " << c.days;
    }
}

TEST_F(PopupTriggerTest, TheTriggersOwnAnswersConditionsByNameAndCustomEvent) {
    const auto trigger = Trigger("t", 4);
    manager->currentName = sr::Str("menu");
    manager->pendingAnswers = 2;
    trigger->AnswerAccept(sr::Str("menu"));
    trigger->AnswerDecline(sr::Str("menu"));
    trigger->AnswerAccept(sr::Str("other"));
    EXPECT_EQ(manager->pendingAnswers, 0);
    EXPECT_EQ(manager->candidates, (std::vector<PopupTriggerManager::Candidate>{{"t", 4}}));
    manager->candidates.clear();

    // By name: the component comes and goes, the trigger's list stays.
    trigger->AddCondition(sr::Str("Switch"));
    trigger->AddCondition(sr::Str("Unknown"));
    EXPECT_TRUE(trigger->HasComponent(sr::Str("SwitchCondition")));
    EXPECT_EQ(trigger->conditions->get_Count(), 0);
    trigger->RemoveCondition(sr::Str("Switch"));
    Frame();
    EXPECT_FALSE(trigger->HasComponent(sr::Str("SwitchCondition")));

    // The custom event starts the delayed show.
    const auto object = Make("custom");
    object->SetActive(false);
    const auto listening = Add<PopupTrigger>(object);
    listening->triggerId = sr::Str("custom");
    listening->kinds = 0;
    listening->showTarget = object;
    listening->listenCustomEvent = true;
    listening->customEventName = sr::Str("LevelUp");
    PopupCallbacks::Register(object, Game::PopupNames::DefaultShowMethodName, [this] {
        started.push_back("custom");
        return true;
    });
    object->SetActive(true);
    Frame();
    Game::EventBus::Send(std::string_view("LevelUp"));
    Frames(4);
    EXPECT_EQ(started, (std::vector<std::string>{"custom"}));
}

}  // namespace
}  // namespace gametest

// The loadout's displays: the menu capsule that switches itself off without
// an equipped item, and the HUD slots that flash (and for rows 12 and 13
// sound) the triggered item's first slot and send the hint toggle once per
// change, held back by the tutorial's steps.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Boosts/LoadoutCapsuleDisplay.h"
#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Animation.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HudTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::EquippedLoadout;
using Game::LoadoutCapsuleDisplay;
using Game::LoadoutSlotsPanel;
using OrvanEngine::Vector3;

void Equip(std::initializer_list<int32_t> rows) {
    auto slots = EquippedLoadout::RowArray::New(3);
    int32_t i = 0;
    for (int32_t row : rows) (*slots)[i++] = row;
    EquippedLoadout::set_Slots(slots);
}

class LoadoutDisplayTest : TestClassesOf<HudToggleCounter>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        FakeAudio::Install();
        Add<Game::GameAudioManager>(Make("GameServices"));
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        clips.DestroyAll();
        GameFrameTest::TearDown();
    }
    sr::Ref<LoadoutSlotsPanel> Panel() {
        sr::Ref<Panelkit::UISprite> sprites[3];
        sr::Ref<OrvanEngine::Animation> animations[3];
        for (int i = 0; i < 3; ++i) {
            sprites[i] = Add<Panelkit::UISprite>(Make("Slot"));
            sprites[i]->get_transform()->set_position(Vector3(float(i) * 10.f, 5.f, 0.f));
            animations[i] = sprites[i]->get_gameObject()->AddComponent<OrvanEngine::Animation>();
        }
        clip12 = clips.Make();
        clip13 = clips.Make();
        marker = Make("Highlight")->get_transform();
        hint = Add<HudToggleCounter>(Make("Hint"));
        return LoadoutSlotsPanel::Create(sprites[0], sprites[1], sprites[2], animations[0], animations[1],
                                         animations[2], clip12, clip13, marker, hint->get_gameObject());
    }
    static void Trigger(int32_t row) {
        Game::EventBus::Send<Game::Events::LoadoutItemTriggered>(row);
    }
    static void StepStarts(int32_t kind) {
        SequencerWithStepKinds({kind});
        Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t(0));
    }

    TestAudioClips clips;
    sr::Ref<OrvanEngine::AudioClip> clip12, clip13;
    sr::Ref<OrvanEngine::Transform> marker;
    sr::Ref<HudToggleCounter> hint;
};

TEST_F(LoadoutDisplayTest, TheMenuCapsuleSwitchesItselfOffAfterAFrameOnlyWithoutAnItemOrInARun) {
    const struct {
        std::initializer_list<int32_t> rows;
        bool inPlay;
        bool stays;
    } cases[] = {{{-1, -1, -1}, false, false}, {{-1, 14, -1}, false, true}, {{11, 12, 13}, true, false}};
    for (const auto& c : cases) {
        Equip(c.rows);
        SetTutorialInPlay(c.inPlay);
        sr::Ref<OrvanEngine::GameObject> prop = Make("Capsule prop");
        Add<LoadoutCapsuleDisplay>(prop);
        EXPECT_TRUE(prop->get_activeSelf());  // not before its first frame
        Frames(2);
        EXPECT_EQ(prop->get_activeSelf(), c.stays) << c.inPlay;
    }
}

TEST_F(LoadoutDisplayTest, ATriggeredItemFlashesItsFirstSlotAndOnlyRowsTwelveAndThirteenSound) {
    sr::Ref<LoadoutSlotsPanel> panel = Panel();
    Equip({14, 13, 13});
    panel->Refresh();
    EXPECT_TRUE(panel->slotSprite0->get_enabled());
    EXPECT_TRUE(panel->slotSprite0->get_spriteName() == sr::Str("LoadoutIcon14"));

    Trigger(12);  // not equipped: nothing moves, nothing sounds
    EXPECT_FLOAT_EQ(marker->get_position().x, 0.f);
    EXPECT_FLOAT_EQ(marker->get_position().y, 0.f);
    EXPECT_EQ(FakeAudio::Plays(clip12), 0);

    Trigger(13);  // equipped twice: the first slot
    EXPECT_FLOAT_EQ(marker->get_position().x, 10.f);
    EXPECT_FLOAT_EQ(marker->get_position().y, 5.f);
    EXPECT_EQ(FakeAudio::Plays(clip13), 1);
    Trigger(14);
    EXPECT_FLOAT_EQ(marker->get_position().x, 0.f);
    EXPECT_EQ(FakeAudio::Plays(clip13) + FakeAudio::Plays(clip12), 1);

    Equip({-1, 12, 3});  // a row without an icon leaves its slot off
    panel->Refresh();
    EXPECT_FALSE(panel->slotSprite0->get_enabled());
    EXPECT_TRUE(panel->slotSprite1->get_enabled());
    EXPECT_FALSE(panel->slotSprite2->get_enabled());
    Trigger(12);
    EXPECT_EQ(FakeAudio::Plays(clip12), 1);
}

TEST_F(LoadoutDisplayTest, TheHintToggleGoesOutOncePerChangeAndTheTutorialHoldsItBack) {
    sr::Ref<LoadoutSlotsPanel> panel = Panel();
    panel->HideHint();  // never shown: nothing to hide
    EXPECT_EQ(hint->toggles, 0);
    panel->ShowHint();
    panel->ShowHint();
    EXPECT_EQ(hint->toggles, 1);
    panel->HideHint();
    EXPECT_EQ(hint->toggles, 2);

    StepStarts(0);  // held back: a request shows nothing
    panel->SetHintRequested(true);
    panel->Step();
    EXPECT_EQ(hint->toggles, 2);
    StepStarts(10);  // released: shown at once
    EXPECT_EQ(hint->toggles, 3);
    EXPECT_TRUE(panel->get_IsHintShown());
    panel->Refresh();  // hides it and forgets the request
    EXPECT_EQ(hint->toggles, 4);
    panel->Step();
    EXPECT_EQ(hint->toggles, 4);

    SetTutorialInPlay(true);  // a request made in play is dropped
    panel->SetHintRequested(true);
    panel->Step();
    EXPECT_EQ(hint->toggles, 4);
}

TEST_F(LoadoutDisplayTest, TheirHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<LoadoutCapsuleDisplay>(),
                                   {BusHandler("RunStarted"), CoroutineByName("HideIfUnavailable")}));
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<LoadoutSlotsPanel>(),
                                   {BusHandler("TutorialStepStarted"), BusHandler("LoadoutItemTriggered")}));
}

}  // namespace
}  // namespace gametest

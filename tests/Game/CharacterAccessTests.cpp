// The hero's access point: finding the hero, filling and clearing the
// slots, the reference rig's map and the two notifications.
#include <string>
#include <vector>

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterParticles.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Transform.h"
#include "Game/Framework/GameStatics.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using Game::PlayerCharacter;
using OrvanEngine::GameObject;
using OrvanEngine::Transform;

class CharacterAccessTest : public GameTest {
protected:
    sr::Ref<GameObject> Tagged(const char* name, const char* tag) {
        sr::Ref<GameObject> object = Make(name);
        TagHeroObject(made.back(), tag);
        return object;
    }
    sr::Ref<GameObject> Child(const char* name, const sr::Ref<GameObject>& parent) {
        sr::Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    // A hero with its model and tutorial children, and the reference object
    // with its rig.
    sr::Ref<GameObject> MakeHero() {
        sr::Ref<GameObject> hero = Tagged("Hero", "Player");
        Child("CharacterModel", Child("Body", hero));
        Child("TutorialChild", hero);
        sr::Ref<GameObject> reference = Tagged("Reference", "HeroReference");
        rig = Child("HeroRig", reference);
        return hero;
    }
    sr::Ref<GameObject> rig;
};

TEST_F(CharacterAccessTest, FindingKeepsTheHeroAndRefreshesItsHandling) {
    sr::Ref<GameObject> hero = MakeHero();
    sr::Ref<GameObject> other = Tagged("Other", "Player");
    PlayerCharacter::FindCharacter();
    EXPECT_EQ(PlayerCharacter::get_GameObject().get(), hero.get());
    EXPECT_EQ(PlayerCharacter::get_Handling(), nullptr);

    // Set already: the tag is not searched again, the handling is found.
    PlayerCharacter::set_GameObject(other);
    sr::Ref<Game::CharacterHandling> handling = Add<Game::CharacterHandling>(Child("Tuning", other));
    PlayerCharacter::FindCharacter();
    EXPECT_EQ(PlayerCharacter::get_GameObject().get(), other.get());
    EXPECT_EQ(PlayerCharacter::get_Handling().get(), handling.get());
}

TEST_F(CharacterAccessTest, InitialiseFillsTheSlotsAndClearKeepsTheHeroItsChildReferenceAndHandling) {
    sr::Ref<GameObject> hero = MakeHero();
    auto tracking = Add<Game::CharacterSplineTracker>(hero);
    auto audio = Add<Game::CharacterAudioControl>(hero);
    auto flag = Add<Game::CharacterStateFlag>(hero);
    auto handling = Add<Game::CharacterHandling>(hero);
    PlayerCharacter::FindCharacter();
    PlayerCharacter::Initialise();
    EXPECT_EQ(PlayerCharacter::get_ModelTransform()->get_name()->ToUtf8(), "CharacterModel");
    ASSERT_NE(PlayerCharacter::get_TutorialChild(), nullptr);
    EXPECT_FALSE(PlayerCharacter::get_TutorialChild()->get_activeSelf());
    EXPECT_EQ(PlayerCharacter::get_TaggedTransform()->get_name()->ToUtf8(), "Reference");
    EXPECT_EQ(PlayerCharacter::get_SplineTracker().get(), tracking.get());
    EXPECT_EQ(PlayerCharacter::get_AudioControl().get(), audio.get());
    EXPECT_EQ(PlayerCharacter::get_StateFlag().get(), flag.get());
    EXPECT_EQ(PlayerCharacter::get_AnimationControl(), nullptr);  // a missing kind leaves its slot empty
    EXPECT_NE(PlayerCharacter::get_TransformsByName(), nullptr);

    PlayerCharacter::Clear();
    EXPECT_EQ(PlayerCharacter::get_GameObject().get(), hero.get());
    EXPECT_NE(PlayerCharacter::get_TutorialChild(), nullptr);
    EXPECT_NE(PlayerCharacter::get_TaggedTransform(), nullptr);
    EXPECT_EQ(PlayerCharacter::get_Handling().get(), handling.get());
    EXPECT_EQ(PlayerCharacter::get_ModelTransform(), nullptr);
    EXPECT_EQ(PlayerCharacter::get_SplineTracker(), nullptr);
    EXPECT_EQ(PlayerCharacter::get_AudioControl(), nullptr);
    EXPECT_EQ(PlayerCharacter::get_StateFlag(), nullptr);
    EXPECT_EQ(PlayerCharacter::get_TransformsByName(), nullptr);
}

TEST_F(CharacterAccessTest, TheRigMapKeepsTheFirstNameMetDepthFirstAndSkipsInactiveParts) {
    MakeHero();
    sr::Ref<GameObject> arm = Child("Arm", rig);
    sr::Ref<GameObject> firstHand = Child("Hand", arm);
    Child("Hand", rig);
    sr::Ref<GameObject> hidden = Child("Hidden", rig);
    Child("Tail", hidden);
    hidden->SetActive(false);
    PlayerCharacter::FindCharacter();
    PlayerCharacter::Initialise();
    auto map = PlayerCharacter::get_TransformsByName();
    EXPECT_EQ(map->get_Count(), 3);  // HeroRig, Arm, Hand
    EXPECT_EQ(map->get_Item(sr::Str("Hand")).get(), firstHand->get_transform().get());
    EXPECT_FALSE(map->ContainsKey(sr::Str("Hidden")));
    EXPECT_FALSE(map->ContainsKey(sr::Str("Tail")));
}

TEST_F(CharacterAccessTest, InitialiseStopsAtTheFirstMissingPartAndKeepsWhatItSet) {
    struct Case {
        const char* missing;
        bool modelSet, tutorialSet, referenceSet;
    };
    for (const Case& c : {Case{"CharacterModel", false, false, false}, Case{"TutorialChild", true, false, false},
                          Case{"HeroReference", true, true, false}, Case{"HeroRig", true, true, true}}) {
        SCOPED_TRACE(c.missing);
        sr::Ref<GameObject> hero = Tagged("Hero", "Player");
        if (std::string(c.missing) != "CharacterModel") Child("CharacterModel", hero);
        if (std::string(c.missing) != "TutorialChild") Child("TutorialChild", hero);
        if (std::string(c.missing) != "HeroReference") {
            sr::Ref<GameObject> reference = Tagged("Reference", "HeroReference");
            if (std::string(c.missing) != "HeroRig") Child("HeroRig", reference);
        }
        PlayerCharacter::set_GameObject(hero);
        EXPECT_THROW(PlayerCharacter::Initialise(), sr::Error<System::NullReferenceException>);
        EXPECT_EQ(PlayerCharacter::get_ModelTransform() != nullptr, c.modelSet);
        EXPECT_EQ(PlayerCharacter::get_TutorialChild() != nullptr, c.tutorialSet);
        EXPECT_EQ(PlayerCharacter::get_TaggedTransform() != nullptr, c.referenceSet);
        EXPECT_EQ(PlayerCharacter::get_TransformsByName(), nullptr);
        Game::ResetGameStatics();
        TearDown();
        made.clear();
    }
}

TEST_F(CharacterAccessTest, AHandlerRemovedDuringARaiseStillHearsThatRaise) {
    PlayerCharacter::RaiseNotifier(Game::TrackingSample());  // none subscribed: nothing
    std::vector<std::string> heard;
    sr::Ref<PlayerCharacter::NotifierDelegate> second;
    auto first = PlayerCharacter::NotifierDelegate::FromCallable([&](Game::TrackingSample sample) {
        heard.push_back("first " + std::to_string(sample.value));
        PlayerCharacter::remove_Notifier(second);
    });
    second = PlayerCharacter::NotifierDelegate::FromCallable(
        [&](Game::TrackingSample sample) { heard.push_back("second " + std::to_string(sample.value)); });
    PlayerCharacter::add_Notifier(first);
    PlayerCharacter::add_Notifier(second);
    Game::TrackingSample sample;
    sample.value = 7;
    PlayerCharacter::RaiseNotifier(sample);
    PlayerCharacter::RaiseNotifier(sample);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 7", "second 7", "first 7"}));

    int trackers = 0;
    PlayerCharacter::add_TrackerNotifier(
        PlayerCharacter::TrackerNotifierDelegate::FromCallable([&](sr::Ref<Game::SplineTracker>) { ++trackers; }));
    PlayerCharacter::RaiseTrackerNotifier(nullptr);
    EXPECT_EQ(trackers, 1);
}

TEST_F(CharacterAccessTest, TheRunBlendIsAllSlowBelowItsStartAndAllFastFromItsEnd) {
    auto animation = Add<Game::CharacterAnimationControl>(Make("Body"));
    struct Case {
        float speed, slow;
    };
    for (const Case& c : {Case{0, 1}, Case{11.9f, 1}, Case{12, 1}, Case{13, 0.5f}, Case{14, 0}, Case{30, 0},
                          Case{-5, 1}})
        EXPECT_FLOAT_EQ(animation->SlowWeightAt(c.speed), c.slow) << c.speed;
    animation->ResetForState(3);  // nothing, not even the missing animation
    EXPECT_EQ(animation->get_FormState(), 0);
}

}  // namespace
}  // namespace gametest

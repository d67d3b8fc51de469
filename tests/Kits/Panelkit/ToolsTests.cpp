// The kit's helpers and click-trigger components on live objects: adding
// children, activating trees, finding components above, telling children
// of a new parent, sounds without a clip, animations in real time, and the
// components that act on "Trigger".
#include <gtest/gtest.h>

#include "Kits/Panelkit/Tools/PanelkitMessages.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/Tools/UIAnimationPlayback.h"
#include "Kits/Panelkit/Tools/UIMessageTrigger.h"
#include "Kits/Panelkit/Tools/UIPlayAnimation.h"
#include "Kits/Panelkit/Tools/UIPlaySound.h"
#include "Kits/Panelkit/Tools/UITweenTrigger.h"
#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Kits/Panelkit/TweensAndToolsTestSupport.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace panelkittest {
namespace {

using OrvanEngine::GameObject;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using Panelkit::PanelkitTools;

class Tools : public KitTest {};

TEST_F(Tools, AddChildPutsACopyAtItsParentsOriginOnTheParentsLayer) {
    sr::Ref<GameObject> parent = Make("List");
    parent->set_layer(5);
    parent->get_transform()->set_localPosition(Vector3(10, 20, 0));
    parent->get_transform()->set_localScale(Vector3(2, 2, 2));
    sr::Ref<GameObject> prefab = Make("Row");
    prefab->get_transform()->set_localPosition(Vector3(3, 4, 5));
    prefab->get_transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
    prefab->get_transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));

    sr::Ref<GameObject> row = PanelkitTools::AddChild(parent, prefab);
    ASSERT_NE(row, nullptr);
    made.push_back(row->GetInstanceID());
    EXPECT_NE(row.get(), prefab.get());
    EXPECT_EQ(row->get_transform()->get_parent().get(), parent->get_transform().get());
    EXPECT_EQ(row->get_transform()->get_localPosition(), Vector3::get_zero());
    EXPECT_EQ(row->get_transform()->get_localRotation(), Quaternion::get_identity());
    EXPECT_EQ(row->get_transform()->get_localScale(), Vector3::get_one());
    EXPECT_EQ(row->get_layer(), 5);
    EXPECT_EQ(prefab->get_transform()->get_localPosition(), Vector3(3, 4, 5));  // the prefab is left alone

    EXPECT_EQ(PanelkitTools::AddChild(parent, nullptr), nullptr);
    sr::Ref<GameObject> root = PanelkitTools::AddChild(nullptr, prefab);
    made.push_back(root->GetInstanceID());
    EXPECT_EQ(root->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(root->get_transform()->get_localPosition(), Vector3::get_zero());
    EXPECT_EQ(root->get_layer(), 0);
}

// Activation reaches every object below; deactivation hides the object
// alone, so showing it again plainly shows its children too.
TEST_F(Tools, SetActiveActivatesTheWholeTreeAndDeactivatesTheObjectAlone) {
    sr::Ref<GameObject> root = Make("Badge");
    sr::Ref<GameObject> child = Make("Text", root);
    sr::Ref<GameObject> grandchild = Make("Glow", child);
    for (const sr::Ref<GameObject>& go : {root, child, grandchild}) go->SetActive(false);

    PanelkitTools::SetActive(root, true);
    for (const sr::Ref<GameObject>& go : {root, child, grandchild}) EXPECT_TRUE(go->get_activeSelf());
    EXPECT_TRUE(grandchild->get_activeInHierarchy());

    PanelkitTools::SetActive(root, false);
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_FALSE(grandchild->get_activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(grandchild->get_activeInHierarchy());

    PanelkitTools::SetActive(nullptr, true);  // nothing to do
}

TEST_F(Tools, FindInParentsLooksAtTheObjectAndUpItsParentsInactiveOnesToo) {
    sr::Ref<GameObject> top = Make("Panel");
    sr::Ref<GameObject> middle = Make("Grid", top);
    sr::Ref<GameObject> leaf = Make("Row", middle);
    sr::Ref<Probe> probe = top->AddComponent<Probe>();
    middle->SetActive(false);

    EXPECT_EQ(PanelkitTools::FindInParents<Probe>(leaf).get(), probe.get());
    EXPECT_EQ(PanelkitTools::FindInParents<Probe>(top->get_transform()).get(), probe.get());
    sr::Ref<Probe> nearer = middle->AddComponent<Probe>();
    EXPECT_EQ(PanelkitTools::FindInParents<Probe>(leaf).get(), nearer.get());
    EXPECT_EQ(PanelkitTools::FindInParents<Panelkit::UITween>(leaf), nullptr);
    EXPECT_EQ(PanelkitTools::FindInParents<Probe>(sr::Ref<GameObject>()), nullptr);
}

TEST_F(Tools, MarkParentChangedTellsTheObjectAndItsActiveChildren) {
    sr::Ref<GameObject> panel = Make("AdPanel");
    sr::Ref<GameObject> title = Make("Title", panel);
    sr::Ref<GameObject> hidden = Make("Icon", panel);
    sr::Ref<Probe> atPanel = panel->AddComponent<Probe>();
    sr::Ref<Probe> atTitle = title->AddComponent<Probe>();
    sr::Ref<Probe> atHidden = hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    Make("Plain", panel);  // no receiver: no complaint

    PanelkitTools::MarkParentChanged(panel);
    EXPECT_EQ(atPanel->parentChanges, 1);
    EXPECT_EQ(atTitle->parentChanges, 1);
    EXPECT_EQ(atHidden->parentChanges, 0);
    PanelkitTools::MarkParentChanged(nullptr);
}

TEST_F(Tools, ASoundWithoutAClipPlaysNothing) {
    EXPECT_EQ(PanelkitTools::PlaySound(nullptr, 1.0f, 1.2f), nullptr);
    sr::Ref<GameObject> button = Make("Button");
    sr::Ref<Panelkit::UIPlaySound> sound = button->AddComponent<Panelkit::UIPlaySound>();
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(sound->pitch, 1.0f);
    button->SendMessage(sr::Str(Panelkit::PanelkitMessages::Trigger));
    EXPECT_EQ(button->GetComponent<OrvanEngine::AudioSource>(), nullptr);
}

TEST_F(Tools, AMessageTriggerSendsItsMethodWithTheClickedObject) {
    sr::Ref<GameObject> screen = Make("PrizeScreen");
    sr::Ref<Probe> probe = screen->AddComponent<Probe>();
    sr::Ref<GameObject> row = Make("Row 0");
    sr::Ref<Panelkit::UIMessageTrigger> trigger = row->AddComponent<Panelkit::UIMessageTrigger>();
    const sr::Ref<System::String> click = sr::Str(Panelkit::PanelkitMessages::Trigger);

    row->SendMessage(click);  // no target yet
    trigger->target = screen;
    row->SendMessage(click);  // no method yet
    EXPECT_EQ(probe->choices, 0);
    trigger->method = sr::Str("Choose");
    row->SendMessage(click);
    EXPECT_EQ(probe->choices, 1);
    EXPECT_EQ(probe->chosen.get(), row.get());

    trigger->set_enabled(false);
    row->SendMessage(click);
    EXPECT_EQ(probe->choices, 1);
    trigger->set_enabled(true);
    trigger->method = sr::Str("NoSuchMethod");
    row->SendMessage(click);  // no receiver needed
    EXPECT_EQ(probe->choices, 1);
}

// The tweens a trigger plays are those of its group, on the target and,
// when asked, below it (inactive objects included, as a panel's hidden
// parts are).
TEST_F(Tools, ATweenTriggerPlaysTheTargetsTweensOfItsGroup) {
    sr::Ref<GameObject> button = Make("Button");
    sr::Ref<GameObject> target = Make("Banner");
    sr::Ref<GameObject> part = Make("Part", target);
    auto tween = [](const sr::Ref<GameObject>& go, int32_t group) {
        sr::Ref<Panelkit::TweenScale> t = go->AddComponent<Panelkit::TweenScale>();
        t->from = Vector3(0, 0, 0);
        t->group = group;
        t->set_enabled(false);
        return t;
    };
    sr::Ref<Panelkit::TweenScale> shown = tween(target, 1), other = tween(target, 0), below = tween(part, 1);
    part->SetActive(false);
    sr::Ref<Panelkit::UITweenTrigger> trigger = button->AddComponent<Panelkit::UITweenTrigger>();
    trigger->target = target;
    trigger->tweenGroup = 1;

    EXPECT_EQ(trigger->Play(), 1);
    EXPECT_TRUE(shown->get_enabled());
    EXPECT_FALSE(other->get_enabled());
    EXPECT_FALSE(below->get_enabled());

    shown->set_enabled(false);
    trigger->includeChildren = true;
    trigger->resetOnPlay = true;
    trigger->forward = false;
    button->SendMessage(sr::Str(Panelkit::PanelkitMessages::Trigger));
    EXPECT_TRUE(shown->get_enabled());
    EXPECT_TRUE(below->get_enabled());
    EXPECT_EQ(shown->get_direction(), -1);
    EXPECT_EQ(shown->get_transform()->get_localScale(), Vector3::get_one());  // reset to its reverse beginning
    EXPECT_FALSE(other->get_enabled());
}

TEST_F(Tools, TheTriggerComponentsAnswerTheClickByName) {
    using gametest::MessageReceiver;
    for (const sr::Class* klass :
         {Panelkit::UIPlayAnimation::StaticClass(), Panelkit::UITweenTrigger::StaticClass(),
          Panelkit::UIPlaySound::StaticClass(), Panelkit::UIMessageTrigger::StaticClass()})
        EXPECT_TRUE(gametest::MethodsFoundByName(klass, {MessageReceiver(Panelkit::PanelkitMessages::Trigger)}));
    EXPECT_TRUE(gametest::MethodsFoundByName(Probe::StaticClass(),
                                             {MessageReceiver(Panelkit::PanelkitMessages::ParentHasChanged),
                                              MessageReceiver("Choose")}));
}

// An object with a legacy animation of one clip, "Pop": x from 0 to 1 over
// one second.
class Animations : public KitTest {
protected:
    void TearDown() override {
        KitTest::TearDown();
        clip.reset();
    }
    sr::Ref<OrvanEngine::Animation> Animated(const char* name) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "Animation"});
        made.push_back(native->GetInstanceID());
        auto* animation = native->QueryComponent<::Animation>();
        animation->m_Animation = PPtr<AnimationClip>(clip.get());
        animation->m_Animations.push_back(PPtr<AnimationClip>(clip.get()));
        return sr::Ref<OrvanEngine::Animation>(
            static_cast<OrvanEngine::Animation*>(GetOrCreateScriptingWrapper(animation)));
    }
    static float X(const sr::Ref<OrvanEngine::Animation>& a) { return a->get_transform()->get_localPosition().x; }
    static float Time(const sr::Ref<OrvanEngine::Animation>& a) { return a->get_Item(sr::Str("Pop"))->get_time(); }

    AnimationTest::ClipPtr clip = AnimationTest::NewNamedClip("Pop");
};

TEST_F(Animations, PlayAnimationRunsTheDefaultClipInRealTime) {
    sr::Ref<OrvanEngine::Animation> animation = Animated("Count");
    animation->get_gameObject()->SetActive(false);
    EXPECT_EQ(PanelkitTools::PlayAnimation(animation, true, false, false), nullptr);  // inactive, not enabled
    EXPECT_FALSE(animation->get_gameObject()->get_activeSelf());

    OrvanEngine::Time::set_timeScale(0.0f);
    sr::Ref<Panelkit::UIAnimationPlayback> playback = PanelkitTools::PlayAnimation(animation, true, true, false);
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(animation->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(playback->get_isPlaying());
    Frames(5);
    EXPECT_NEAR(Time(animation), 0.5f, 1e-4f);
    EXPECT_NEAR(X(animation), 0.5f, 1e-3f);
    Frames(6);
    EXPECT_FALSE(playback->get_isPlaying());
    EXPECT_NEAR(X(animation), 1.0f, 1e-4f);
    EXPECT_EQ(animation->get_Item(sr::Str("Pop"))->get_speed(), 1.0f);  // its own speed again

    // Played again it starts over from the beginning.
    EXPECT_EQ(PanelkitTools::PlayAnimation(animation, true, false, false).get(), playback.get());
    EXPECT_NEAR(X(animation), 0.0f, 1e-4f);
}

TEST_F(Animations, AReversePlayCanDeactivateTheObjectAtItsEnd) {
    sr::Ref<OrvanEngine::Animation> animation = Animated("Banner");
    sr::Ref<Panelkit::UIPlayAnimation> trigger = animation->get_gameObject()->AddComponent<Panelkit::UIPlayAnimation>();
    EXPECT_EQ(trigger->target, nullptr);  // its own object's animation
    trigger->forward = false;
    trigger->disableAfterReverse = true;
    animation->get_gameObject()->SendMessage(sr::Str(Panelkit::PanelkitMessages::Trigger));
    EXPECT_NEAR(X(animation), 1.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(X(animation), 0.5f, 1e-3f);
    EXPECT_TRUE(animation->get_gameObject()->get_activeSelf());
    Frames(6);
    EXPECT_FALSE(animation->get_gameObject()->get_activeSelf());
}

}  // namespace
}  // namespace panelkittest

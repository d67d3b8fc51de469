// Animated panels over frames of real time: show and hide, the busy period,
// the colliders and what blocks them, and the panel blocker's reasons.
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Panels/PanelAdPlacement.h"
#include "Game/Panels/PanelBlocker.h"
#include "Game/Panels/PanelKeyRegistry.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest::panels {
namespace {

using Game::AnimatedPanel;
using Game::AnimatedPanelState;
using Game::BlockableButton;
using Game::EventBus;
using OrvanEngine::GameObject;
namespace Events = OrvanEngine::Events;

// The panels switch colliders: the binary's engine starts with the physics
// module when a test file lists it before it starts.
[[maybe_unused]] const bool s_Physics = [] {
    GetModuleRegistry().Register(&RegisterPhysicsScriptingModule);
    return true;
}();

// On the panel's root object: its advert placement, and the receiver of its
// events; on the animated object: the play message's receiver.
class PanelProbe : public OrvanEngine::ScriptBehaviour, public Game::IPanelAdPlacement {
    SR_CLASS(PanelProbe, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(Game::IPanelAdPlacement);

public:
    SR_NONSERIALIZED_FIELD(int32_t, plays) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, adShows) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, adHides) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, events);  // "show shown hide hidden " as raised

    void ShowPlacement() override { ++adShows; }
    void HidePlacement() override { ++adHides; }
    void OnActivate() { ++plays; }
    void ShowStarted() { Note("show"); }
    void ShowFinished() { Note("shown"); }
    void HideStarted() { Note("hide"); }
    void HideFinished() { Note("hidden"); }
    std::string Events() const { return events.get() ? events->ToUtf8() : std::string(); }

    SR_METHOD(OnActivate);
    SR_METHOD(ShowStarted);
    SR_METHOD(ShowFinished);
    SR_METHOD(HideStarted);
    SR_METHOD(HideFinished);

private:
    void Note(const char* what) { events = sr::Str(Events() + what + " "); }
};

sr::Ref<Events::ScriptEvent> EventCalling(const sr::Ref<PanelProbe>& probe, const char* method) {
    sr::Ref<Events::ScriptEvent> event = sr::New<Events::ScriptEvent>();
    event->AddCall(Events::DelegateCall::Create(
        probe, sr::GetMethod(PanelProbe::StaticClass(), method, sr::BindingFlags::kInstanceAnyAccess)));
    return event;
}

class AnimatedPanels : TestClassesOf<PanelProbe>, public GameFrameTest {
protected:
    struct Panel {
        sr::Ref<AnimatedPanel> panel;
        sr::Ref<PanelProbe> probe;     // on the root: adverts and events
        sr::Ref<PanelProbe> animated;  // on the animated object: the play message
        sr::Ref<Panelkit::UIPanel> uiPanel;
        sr::Ref<OrvanEngine::BoxCollider> collider;
        sr::Ref<BlockableButton> button;  // on the collider's object
        sr::Ref<GameObject> extra;
        sr::Ref<PanelProbe> extraBehaviour;
    };

    void Under(const sr::Ref<GameObject>& child, const sr::Ref<GameObject>& parent) {
        child->get_transform()->SetParent(parent->get_transform(), false);
    }

    // Root "name" with the panel, its animated object with a UI panel, a
    // button below it with a collider, an extra object and behaviour; woken
    // and started once `configure` has set its fields.
    Panel Build(const char* name, const std::function<void(AnimatedPanel&)>& configure = {},
                const sr::Ref<GameObject>& parent = nullptr) {
        Panel p;
        sr::Ref<GameObject> root = Make(name);
        if (parent != nullptr) Under(root, parent);
        root->SetActive(false);
        p.panel = Add<AnimatedPanel>(root);
        p.probe = Add<PanelProbe>(root);
        sr::Ref<GameObject> animatedObject = Make("Animated");
        Under(animatedObject, root);
        p.animated = Add<PanelProbe>(animatedObject);
        p.uiPanel = Add<Panelkit::UIPanel>(animatedObject);
        sr::Ref<GameObject> buttonObject = Make("Button");
        Under(buttonObject, animatedObject);
        p.collider = Add<OrvanEngine::BoxCollider>(buttonObject);
        p.button = Add<BlockableButton>(buttonObject);
        p.extra = Make("Extra");
        p.extra->SetActive(false);
        p.extraBehaviour = Add<PanelProbe>(Make("Extra behaviour"));

        AnimatedPanel& panel = *p.panel;
        panel.key = sr::Str(name);
        panel.panelObject = animatedObject;
        panel.extraObjects = AnimatedPanel::GameObjectArray::New(1);
        (*panel.extraObjects)[0] = p.extra;
        panel.extraBehaviours = AnimatedPanel::BehaviourArray::New(1);
        (*panel.extraBehaviours)[0] = p.extraBehaviour;
        panel.onShow = EventCalling(p.probe, "ShowStarted");
        panel.onShown = EventCalling(p.probe, "ShowFinished");
        panel.onHide = EventCalling(p.probe, "HideStarted");
        panel.onHidden = EventCalling(p.probe, "HideFinished");
        if (configure) configure(panel);
        root->SetActive(true);
        Frame();  // starts: everything switched off
        return p;
    }

    static bool On(const Panel& p) { return p.panel->get_enabled() && p.uiPanel->get_enabled() && p.extraBehaviour->get_enabled(); }
    static bool Off(const Panel& p) { return !p.panel->get_enabled() && !p.uiPanel->get_enabled() && !p.extraBehaviour->get_enabled(); }
    static bool Collected(const Panel& p) {
        return (p.panel->get_State() & AnimatedPanelState::CollidersCollected) != AnimatedPanelState::None;
    }
    // Frames of 0.1 s of real time.
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
};

TEST_F(AnimatedPanels, AShowIsBusyForItsAnimationTimeThenReadyAndAHideAndDisableSwitchesOffAfterIts) {
    Panel p = Build("Pause", [](AnimatedPanel& panel) { panel.animationTime = 0.45f; });
    ASSERT_TRUE(Off(p));
    EXPECT_EQ(p.panel->get_State(), AnimatedPanelState::Created);
    EXPECT_FALSE(p.collider->get_enabled());  // off from the start, though authored on

    p.panel->Show(false);
    EXPECT_TRUE(On(p));
    EXPECT_TRUE(p.panel->get_IsShown());
    EXPECT_TRUE(p.panel->get_IsBusy());
    EXPECT_TRUE(p.extra->get_activeSelf());
    EXPECT_EQ(p.animated->plays, 1);
    EXPECT_EQ(p.probe->adShows, 1);
    EXPECT_EQ(p.probe->Events(), "show ");
    EXPECT_TRUE(AnimatedPanel::IsAnyBlockingPanelAnimating());
    EXPECT_FALSE(AnimatedPanel::IsAnyBlockingPanelLeaving());  // coming in

    Frames(4);  // 0.4 s: still busy, touch off
    EXPECT_TRUE(p.panel->get_IsBusy());
    EXPECT_FALSE(p.collider->get_enabled());
    Frame();
    EXPECT_FALSE(p.panel->get_IsBusy());
    EXPECT_TRUE(p.panel->get_IsReady());
    EXPECT_TRUE(p.collider->get_enabled());
    EXPECT_FALSE(AnimatedPanel::IsAnyBlockingPanelAnimating());
    EXPECT_EQ(p.probe->Events(), "show shown ");

    p.panel->HideAndDisable();
    EXPECT_FALSE(p.panel->get_IsShown());
    EXPECT_FALSE(p.extra->get_activeSelf());
    EXPECT_EQ(p.animated->plays, 2);  // one message both ways
    EXPECT_EQ(p.probe->adHides, 1);
    Frame();
    EXPECT_FALSE(p.collider->get_enabled());  // not ready while hiding
    EXPECT_TRUE(On(p));                       // until the hide has played
    EXPECT_TRUE(AnimatedPanel::IsAnyBlockingPanelLeaving());
    Seconds(0.4);
    EXPECT_TRUE(Off(p));
    EXPECT_FALSE(AnimatedPanel::IsAnyBlockingPanelLeaving());
    EXPECT_EQ(p.probe->Events(), "show shown hide hidden ");
    EXPECT_EQ(p.panel->get_State(), AnimatedPanelState::Created);
}

TEST_F(AnimatedPanels, AShowWithEnableNextFrameSwitchesOnAFrameLaterUnlessImmediate) {
    for (bool immediate : {false, true}) {
        Panel p = Build("Revive", [](AnimatedPanel& panel) { panel.enableNextFrame = true; });
        p.panel->Show(immediate);
        EXPECT_EQ(On(p), immediate) << immediate;
        EXPECT_TRUE(p.panel->get_IsShown()) << immediate;  // the show itself starts at once
        Frame();
        EXPECT_TRUE(On(p)) << immediate;
    }
}

TEST_F(AnimatedPanels, AHideWithinTheShowsBusyPeriodOnlyHidesTheExtraObjects) {
    Panel p = Build("GameOver");
    p.panel->Show(false);
    Frame();
    p.panel->Hide(false);
    EXPECT_FALSE(p.extra->get_activeSelf());
    EXPECT_TRUE(p.panel->get_IsShown());
    EXPECT_EQ(p.animated->plays, 1);
    EXPECT_EQ(p.probe->adHides, 0);
    Seconds(0.5);
    EXPECT_TRUE(p.panel->get_IsReady());
    EXPECT_EQ(p.probe->Events(), "show shown ");
    // A show while shown only brings the extra objects back.
    p.panel->Show(false);
    EXPECT_TRUE(p.extra->get_activeSelf());
    EXPECT_EQ(p.animated->plays, 1);
    EXPECT_FALSE(p.panel->get_IsBusy());
}

TEST_F(AnimatedPanels, AColliderIsOnExactlyWhenThePanelIsReadyNotBlockedAndNoButtonOfItIsBlocked) {
    struct Case {
        bool blockWhileAnimating, panelBlocked, buttonBlocked, on;
    };
    const Case cases[] = {
        {true, false, false, true},
        {true, true, false, false},
        {true, false, true, false},
        {false, false, false, false},  // never ready
    };
    for (const Case& c : cases) {
        Panel p = Build("Special", [&](AnimatedPanel& panel) { panel.blockWhileAnimating = c.blockWhileAnimating; });
        p.panel->Show(false);
        EXPECT_EQ(AnimatedPanel::IsAnyBlockingPanelAnimating(), c.blockWhileAnimating);
        p.panel->set_Blocked(c.panelBlocked);
        p.button->set_Blocked(c.buttonBlocked);
        Seconds(1.0);
        EXPECT_EQ(p.panel->get_IsReady(), c.blockWhileAnimating);
        EXPECT_EQ(p.collider->get_enabled(), c.on) << c.blockWhileAnimating << c.panelBlocked << c.buttonBlocked;
    }
}

TEST_F(AnimatedPanels, CollidersCollectedLaterAreTakenTwoFramesAfterTheFirstShow) {
    Panel p = Build("Hud", [](AnimatedPanel& panel) { panel.collectCollidersLater = true; });
    EXPECT_FALSE(Collected(p));
    p.panel->Show(false);
    Frame();
    EXPECT_FALSE(Collected(p));
    Frame();
    EXPECT_TRUE(Collected(p));
    Seconds(0.5);
    EXPECT_TRUE(p.collider->get_enabled());
}

// Two panels whose buttons lie on a shared extra object (a pause panel and
// an options panel showing the same switches): each takes the extra
// object's collider as its own only when asked to, switches it while it
// shows, and once hidden leaves it to the other; blocked, it turns it off.
TEST_F(AnimatedPanels, PanelsSharingAnExtraObjectsButtonsSwitchThemOnlyWhileShown) {
    sr::Ref<GameObject> shared = Make("Shared");
    shared->SetActive(false);
    sr::Ref<GameObject> switchObject = Make("Switch");
    Under(switchObject, shared);
    sr::Ref<OrvanEngine::BoxCollider> collider = Add<OrvanEngine::BoxCollider>(switchObject);
    const auto sharing = [&shared](bool take) {
        return [&shared, take](AnimatedPanel& panel) {
            (*panel.extraObjects)[0] = shared;
            panel.extraObjectColliders = take;
        };
    };
    Panel plain = Build("Plain", sharing(false));
    plain.panel->Show(false);
    Seconds(0.6);
    EXPECT_TRUE(plain.collider->get_enabled());
    EXPECT_TRUE(collider->get_enabled());  // authored on, not the panel's
    plain.panel->HideAndDisable();
    Seconds(0.6);

    Panel pause = Build("Pause", sharing(true));
    Panel options = Build("Options", sharing(true));
    EXPECT_FALSE(collider->get_enabled());  // off from the start
    options.panel->Show(false);
    Seconds(0.6);
    EXPECT_TRUE(collider->get_enabled());
    options.panel->set_Blocked(true);
    Frame();
    EXPECT_FALSE(collider->get_enabled());
    options.panel->set_Blocked(false);
    Frame();
    EXPECT_TRUE(collider->get_enabled());

    options.panel->Hide(false);  // hidden, still enabled
    Seconds(0.6);
    EXPECT_TRUE(options.panel->get_enabled());
    pause.panel->Show(false);
    Seconds(0.6);
    EXPECT_TRUE(collider->get_enabled()) << "the hidden options switched it off again";
    EXPECT_TRUE(pause.collider->get_enabled());
    pause.panel->Hide(false);
    Frame();
    EXPECT_FALSE(collider->get_enabled());  // not ready while hiding
}

TEST_F(AnimatedPanels, ABlockingPanelAnimatesWhileAnyPanelIsInItsBusyPeriod) {
    Panel first = Build("First", [](AnimatedPanel& panel) { panel.animationTime = 0.3f; });
    Panel second = Build("Second", [](AnimatedPanel& panel) { panel.animationTime = 0.6f; });
    first.panel->Show(false);
    Frame();
    second.panel->Show(false);
    Seconds(0.4);
    EXPECT_FALSE(first.panel->get_IsBusy());
    EXPECT_TRUE(AnimatedPanel::IsAnyBlockingPanelAnimating());  // the second is still busy
    EXPECT_TRUE(Game::GameFlowManager::get_PanelAnimating());     // what the flow's auto-pause reads
    Seconds(0.3);
    EXPECT_FALSE(AnimatedPanel::IsAnyBlockingPanelAnimating());
    EXPECT_FALSE(Game::GameFlowManager::get_PanelAnimating());

    // Switched off within its show's period, a panel stays busy, yet counts
    // only until the period is over; a destroyed one not at all.
    Panel third = Build("Third", [](AnimatedPanel& panel) { panel.animationTime = 0.3f; });
    third.panel->Show(false);
    third.panel->HideAndDisable();
    EXPECT_TRUE(Off(third));
    EXPECT_TRUE(third.panel->get_IsBusy());
    EXPECT_TRUE(AnimatedPanel::IsAnyBlockingPanelAnimating());
    Seconds(0.3);
    EXPECT_TRUE(third.panel->get_IsBusy());
    EXPECT_FALSE(AnimatedPanel::IsAnyBlockingPanelAnimating());
    second.panel->Hide(false);
    EXPECT_TRUE(AnimatedPanel::IsAnyBlockingPanelAnimating());
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(second.panel));
    EXPECT_FALSE(AnimatedPanel::IsAnyBlockingPanelAnimating());
}

TEST_F(AnimatedPanels, APanelRegistersUnderItsKeyAndFindsItsNamedObjectsAndItsUiPanel) {
    Panel p = Build("GameOver", [](AnimatedPanel& panel) {
        panel.secondaryKey = sr::Str("GameOverSecond");
        panel.namedObjectKeys = AnimatedPanel::StringArray::New(2);
        (*panel.namedObjectKeys)[0] = sr::Str("Score");
        (*panel.namedObjectKeys)[1] = sr::Str("Best");
        panel.namedObjects = AnimatedPanel::ObjectArray::New(2);
    });
    (*p.panel->namedObjects)[1] = p.extra;
    EXPECT_EQ(Game::PanelKeyRegistry::Find(sr::Str("GameOver")).get(), p.panel.get());
    EXPECT_EQ(Game::PanelKeyRegistry::Find(sr::Str("Pause")), nullptr);
    EXPECT_EQ(p.panel->GetNamedObject(sr::Str("Best")).get(), p.extra.get());
    EXPECT_EQ(p.panel->GetNamedObject(sr::Str("best")), nullptr);
    EXPECT_EQ(p.panel->GetNamedObject(sr::Str("Missing")), nullptr);
    EXPECT_EQ(AnimatedPanel::FindUiPanelInParents(p.collider->get_gameObject()).get(), p.uiPanel.get());
    EXPECT_EQ(AnimatedPanel::FindUiPanelInParents(p.panel->get_gameObject()), nullptr);
}

TEST_F(AnimatedPanels, ABlockerBlocksThePanelsBelowItWhileAMenuOrTheStoreOverlayIsUp) {
    sr::Ref<GameObject> menus = Make("Menus");
    sr::Ref<Game::PanelBlocker> blocker = Add<Game::PanelBlocker>(menus);
    Panel below = Build("Below", {}, menus);
    Panel elsewhere = Build("Elsewhere");
    below.panel->Show(false);
    elsewhere.panel->Show(false);
    Seconds(0.5);
    ASSERT_TRUE(below.collider->get_enabled());

    struct Step {
        const char* event;
        int argument;  // -1: none
        bool blocked;
    };
    const Step steps[] = {
        {"MenuOpened", -1, true},  {"StoreMenuVisibility", 1, true}, {"MenuClosed", -1, true},
        {"StoreMenuVisibility", 0, false}, {"StoreMenuVisibility", 1, true}, {"MenuOpened", -1, true},
        {"StoreMenuVisibility", 0, true}, {"MenuClosed", -1, false},
    };
    for (const Step& s : steps) {
        if (s.argument < 0)
            EventBus::Send(s.event);
        else
            EventBus::SendWithArgument(s.event, sr::Box(s.argument == 1));
        Frame();
        EXPECT_EQ(below.panel->get_IsBlocked(), s.blocked) << s.event << " " << s.argument;
        EXPECT_EQ(below.collider->get_enabled(), !s.blocked) << s.event << " " << s.argument;
        EXPECT_FALSE(elsewhere.panel->get_IsBlocked());
    }
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(blocker));
    EXPECT_EQ(EventBus::GetTargetEvents(sr::Ref<System::Object>(blocker.get()), false), nullptr);
}

TEST(PanelMethodsByName, TheBlockersHandlersAndThePanelsCallbackTargetsAreFound) {
    EXPECT_TRUE(MethodsFoundByName(Game::PanelBlocker::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::MenuOpened))),
                                    BusHandler(std::string(Game::EventName(Game::Events::MenuClosed))),
                                    BusHandler(std::string(Game::EventName(Game::Events::StoreMenuVisibility)))}));
    EXPECT_TRUE(MethodsFoundByName(AnimatedPanel::StaticClass(),
                                   {MessageReceiver("Show"), MessageReceiver("Hide"), MessageReceiver("HideAndDisable"),
                                    MessageReceiver("Toggle"), MessageReceiver("SetComponentsEnabled")}));
}

}  // namespace
}  // namespace gametest::panels

#pragma once
#include <cstdint>

#include "Game/Panels/BlockableButton.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/ScriptEvent.h"

namespace Game {

// `Created` is set from the start and never tested.
SR_FLAGS_CLASS(AnimatedPanelState, int32_t, "", None = 0, Created = 0x01, Shown = 0x02, Busy = 0x04, Ready = 0x08,
               Blocked = 0x10, CollidersCollected = 0x20);

// A screen-sized pane of the interface, on its root object: showing and
// hiding switch the panel's UI panel and the extra behaviours on or off,
// the extra objects active or not, and send the play message
// (Names::PanelPlayMessage) to the animated object. For `animationTime`
// seconds of real time after that the panel is busy: its touch colliders
// are off, and IsAnyBlockingPanelAnimating() answers true so that nothing
// else pauses the game meanwhile. Once a show's busy period is over the
// panel is ready and its colliders are on, unless it is blocked (a
// PanelBlocker above it) or a blockable button on the collider's object is;
// from its start until its first show the colliders are off. Only a panel
// shown or busy switches its colliders: one hidden leaves them as its hide
// left them (off), so two panels may share an extra object's buttons.
//
// A show while busy or shown only activates the extra objects again; a
// hide while busy or hidden only deactivates them (and switches off when
// asked). A panel that does not block while animating is never ready, so
// its colliders stay off: the content check refuses one with colliders.
//
// While a loading page covers the screen (CoverScreen) no panel takes a
// touch, save one shown over the pages (overCover: the age question that
// holds them): the screen under the cover is never tapped through, and it
// takes touches from the frame the cover is gone.
class AnimatedPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnimatedPanel, OrvanEngine::ScriptBehaviour);

public:
    using ColliderArray = sr::Array<sr::Ref<OrvanEngine::Collider>>;
    using ButtonArray = sr::Array<sr::Ref<BlockableButton>>;
    using ButtonArrays = sr::Array<sr::Ref<ButtonArray>>;
    using GameObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    using BehaviourArray = sr::Array<sr::Ref<OrvanEngine::Behaviour>>;
    using StringArray = sr::Array<sr::Ref<System::String>>;
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::Object>>;
    using PanelList = System::Collections::Generic::List<sr::Ref<AnimatedPanel>>;

private:
    SR_PRIVATE_FIELD(sr::Ref<Panelkit::UIPanel>, uiPanel);  // the first below panelObject, looked up again once gone
    SR_PRIVATE_FIELD(AnimatedPanelState, state) = AnimatedPanelState::Created;
    SR_PRIVATE_FIELD(bool, disableAfterHide) = false;
    SR_PRIVATE_FIELD(float, busyUntil) = 0.f;            // real time
    SR_PRIVATE_FIELD(sr::Ref<ColliderArray>, colliders);  // collected once, inactive ones too
    SR_PRIVATE_FIELD(sr::Ref<ButtonArrays>, colliderButtons);  // each collider's object's buttons

public:
    SR_FIELD(bool, registryFlag) = true;  // read by the menus' registry when it opens the panel
    SR_FIELD(sr::Ref<System::String>, key);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelObject);  // the object animated
    SR_FIELD(bool, enableNextFrame) = false;                  // a show switches on one frame later
    SR_FIELD(bool, blockWhileAnimating) = true;
    SR_FIELD(bool, collectCollidersLater) = false;  // two frames after the first show, not at start
    // The colliders under the extra objects are the panel's too: for a panel
    // whose buttons lie on other objects than its UI panel's.
    SR_FIELD(bool, extraObjectColliders) = false;
    SR_FIELD(float, animationTime) = 0.5f;
    SR_FIELD(sr::Ref<OrvanEngine::Object>, linkedObject);  // read by the menus' registry
    SR_FIELD(sr::Ref<OrvanEngine::Events::ScriptEvent>, onShow);
    SR_FIELD(sr::Ref<OrvanEngine::Events::ScriptEvent>, onShown);
    SR_FIELD(sr::Ref<OrvanEngine::Events::ScriptEvent>, onHide);
    SR_FIELD(sr::Ref<OrvanEngine::Events::ScriptEvent>, onHidden);
    SR_FIELD(sr::Ref<GameObjectArray>, extraObjects);
    SR_FIELD(sr::Ref<BehaviourArray>, extraBehaviours);
    SR_FIELD(sr::Ref<StringArray>, namedObjectKeys);  // parallel to namedObjects
    SR_FIELD(sr::Ref<ObjectArray>, namedObjects);
    // The game-over panel's: the key of the second game-over panel.
    SR_FIELD(sr::Ref<System::String>, secondaryKey);
    SR_FIELD(bool, overCover) = false;  // shown over the loading pages: takes touches while they cover

    // The panels in a busy period, for IsAnyBlockingPanelAnimating.
    SR_STATIC_FIELD(sr::Ref<PanelList>, busyPanels);
    // How many loading page sequences cover the screen.
    SR_STATIC_FIELD(int32_t, covers) = 0;

    // True while a live panel that blocks while animating is within its busy
    // period. One panel ending its period leaves the others' standing, and a
    // panel switched off or destroyed while busy counts only until its period ends.
    static bool IsAnyBlockingPanelAnimating();
    // Whether a blocking panel is still in its busy period after Hide: a
    // screen that is leaving.
    static bool IsAnyBlockingPanelLeaving();
    // A loading page sequence begins (true) or stops (false) covering the
    // screen; each call of true is matched by one of false. The panels
    // shown take or refuse touches at once, not at their next update.
    static void CoverScreen(bool covering);
    static bool get_ScreenCovered() { return covers > 0; }

    // Also reached by name, from the callbacks of buttons and events.
    SR_METHOD(Show);
    SR_METHOD(Hide);
    SR_METHOD(HideAndDisable);
    SR_METHOD(Toggle);
    SR_METHOD(SetComponentsEnabled);
    void Show(bool immediate);
    void Hide(bool disable);
    // Hide, and stop drawing the panel (its UI panel and any extra UI panel)
    // in this frame, for a panel the game leaves at once; its busy period
    // runs as for any hide, so touches held while panels animate are held
    // as long.
    void HideNow(bool disable);
    // Hide, leaving the extra objects on show until PutAwayExtraObjects:
    // for a screen that stays drawn through its hide until what follows it
    // is drawn. A panel not shown, or still busy, puts them away at once.
    void HideLeavingExtraObjects(bool disable);
    void PutAwayExtraObjects() { SetExtraObjectsActive(false); }
    void HideAndDisable() { Hide(true); }
    void Toggle();
    void SetComponentsEnabled(bool value);

    sr::Ref<OrvanEngine::GameObject> get_PanelObject() const { return panelObject; }
    void set_PanelObject(const sr::Ref<OrvanEngine::GameObject>& value) { panelObject = value; }
    sr::Ref<System::String> get_Key() const { return key; }
    bool get_RegistryFlag() const { return registryFlag; }
    sr::Ref<OrvanEngine::Object> get_LinkedObject() const { return linkedObject; }
    bool get_IsShown() const { return Has(AnimatedPanelState::Shown); }
    bool get_IsBusy() const { return Has(AnimatedPanelState::Busy); }
    bool get_IsReady() const { return Has(AnimatedPanelState::Ready); }
    bool get_IsBlocked() const { return Has(AnimatedPanelState::Blocked); }
    void set_Blocked(bool value) { Set(AnimatedPanelState::Blocked, value); }
    void set_Ready(bool value) { Set(AnimatedPanelState::Ready, value); }
    AnimatedPanelState get_State() const { return state; }

    // The object at the first index whose key equals the text (ordinal);
    // null when no key does.
    sr::Ref<OrvanEngine::Object> GetNamedObject(const sr::Ref<System::String>& name) const;
    // The first UI panel on the object or above it; null when none.
    static sr::Ref<Panelkit::UIPanel> FindUiPanelInParents(const sr::Ref<OrvanEngine::GameObject>& start);

    // The colliders under the UI panel at or above panelObject (and under the
    // extra objects when extraObjectColliders is set), and each one's
    // blockable buttons; once.
    void CollectColliders();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();

private:
    bool Has(AnimatedPanelState bit) const { return (state & bit) != AnimatedPanelState::None; }
    void Set(AnimatedPanelState bit, bool on) { state = on ? (state | bit) : (state & ~bit); }
    void Play(bool visible, bool extraObjectsFollow = true);
    void StartHide(bool disable, bool extraObjectsFollow);
    void SetExtraObjectsActive(bool active);
    void ShowAdPlacements(bool show);
    // The UI panel on or under panelObject, found once.
    sr::Ref<Panelkit::UIPanel> UiPanel();
    void EndBusyPeriod();
    void ApplyColliders();
    void LeaveBusyPanels();
    static void Raise(const sr::Ref<OrvanEngine::Events::ScriptEvent>& event);
    static PanelList& BusyPanels();

    sr::Coro EnableNextFrameRoutine();
    sr::Coro CollectCollidersLaterRoutine();
};

}  // namespace Game

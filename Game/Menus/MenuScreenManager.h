#pragma once
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

SR_FLAGS_CLASS(MenuScreenState, int32_t, "", None = 0, MenuShown = 0x2, ToggleBusy = 0x4, ToggleShown = 0x8);

// The menu's screens: animated panels under the manager's object, known by
// their object's name. Screens asked for are queued and shown one at a time,
// first in, first out; the front one is on show. The bus hears MenuOpened
// when a screen is pushed into an empty queue, ScreenClosing (the screen) as
// one is closed, and MenuClosed when the last one has hidden. A screen's
// object hears OnScreenShow a frame after it was asked for and OnScreenHide
// as it is closed. The toggle target hears OnActivate once per change of the
// menu's shown state, and answers with OnToggleFinished. A closed screen
// stays drawn through its hide, until the next screen is shown or what the
// toggle target lays over the front end is lifted, so that a change of
// screens never leaves the screen empty. An object sent to
// the manager with ScreenRequestMessage or ShowCharacterScreen names the
// screen to open: the one under the manager that bears its name, over what
// the player was on, whose closing returns there; one already open or
// waiting is not opened again.
class MenuScreenManager : public Singleton<MenuScreenManager> {
    SR_CLASS(MenuScreenManager, Singleton<MenuScreenManager>);

public:
    using PanelRef = sr::Ref<AnimatedPanel>;
    using PanelQueue = System::Collections::Generic::Queue<PanelRef>;

    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, transitionSound);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, toggleTarget);

    SR_STATIC_FIELD(sr::Ref<MenuScreenManager>, instance);
    SR_STATIC_FIELD(bool, isScreenOpen) = false;

    // Opens the screen of that name (its object activated); null, changing
    // nothing, for a name no panel under the manager carries or a screen
    // whose feature gate is closed.
    static PanelRef FindScreen(const sr::Ref<System::String>& name);
    static PanelRef ShowScreen(const PanelRef& panel);
    // Closes the front screen; dropped while a show or hide runs.
    static void CloseScreen();
    static bool get_IsScreenOpen() { return isScreenOpen; }
    static void set_IsScreenOpen(bool value) { isScreenOpen = value; }
    static bool get_Exists() { return instance != nullptr; }

    void Push(const PanelRef& panel);
    void Pop();
    void OnToggleFinished();
    void OpenRequested(const sr::Ref<System::Object>& requested);

    int32_t QueuedCount() const { return queue.get() ? queue->get_Count() : 0; }
    PanelRef get_ShownPanel() const { return shownPanel; }
    MenuScreenState get_State() const { return state; }

    static constexpr int32_t kQueueCapacity = 7;

private:
    SR_NONSERIALIZED_FIELD(MenuScreenState, state) = MenuScreenState::None;
    SR_NONSERIALIZED_FIELD(sr::Ref<PanelQueue>, queue);
    SR_NONSERIALIZED_FIELD(PanelRef, shownPanel);
    SR_NONSERIALIZED_FIELD(PanelRef, transitionPanel);
    SR_NONSERIALIZED_FIELD(PanelRef, leavingPanel);  // closed, its content still drawn

    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnToggleFinished);
    SR_METHOD(ScreenRequestMessage);
    SR_METHOD(ShowCharacterScreen);
    void Start();
    void Update();
    void ScreenRequestMessage(sr::Ref<System::Object> requested) { OpenRequested(requested); }
    void ShowCharacterScreen(sr::Ref<System::Object> requested) { OpenRequested(requested); }

    // The screen of that name under the manager (inactive ones included), or null.
    static PanelRef Named(const sr::Ref<System::String>& name);

    bool Has(MenuScreenState bit) const { return (state & bit) != MenuScreenState::None; }
    void Set(MenuScreenState bit, bool on) { state = on ? (state | bit) : (state & ~bit); }
    void ShowNext();
    void PutAwayLeaving();
    void UpdateToggle();
    void NotifyScreen(const PanelRef& panel, bool opening);
    sr::Coro Transition();
    sr::Coro BroadcastShowDelayed(sr::Ref<OrvanEngine::GameObject> target);
    sr::Coro ReleaseToggle();
    sr::Coro SettleClosed();
};

// On the toggle target: each OnActivate flips the backdrop object (what
// lies over the front end while the menu is shown), and a frame later tells
// the manager the toggle has finished.
class MenuToggleRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuToggleRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, backdrop);

private:
    SR_METHOD(OnActivate);
    void OnActivate();
    sr::Coro FinishNextFrame();
};

}  // namespace Game

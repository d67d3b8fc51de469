#pragma once
#include <cstdint>
#include <functional>

#include "Game/Save/SaveKeys.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Notifications.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

enum class GameFlowState : int32_t;

// An object that carries a panel's camera focus under a key; the menu
// camera's targets. Registers with the navigator when it wakes.
class CameraFocusTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraFocusTarget, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, Key);

protected:
    SR_METHOD(Awake);
    void Awake();
};

// The link the game was opened with (a panel by name or a web address):
// taken once.
class PendingLinkRecord : public System::Object {
    SR_CLASS(PendingLinkRecord, System::Object);

public:
    SR_STATIC_FIELD(sr::Ref<System::String>, link);
    SR_STATIC_FIELD(bool, used) = false;
};

// One panel the flow registered by key with the key of the panel that may
// stand in for it (a game-over panel's second panel).
class PanelEntry : public System::Object {
    SR_CLASS(PanelEntry, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, key);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, panel);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, secondaryKey);
};

SR_FLAGS_CLASS(PanelNavigatorFlags, int32_t, "", None = 0, Covered = 0x1, Sent = 0x2, LastSent = 0x4);

// Which menu panel is on screen. Every animated panel registers under its
// key when it wakes; the navigator shows panels by key and keeps a stack of
// the panels shown (and of their camera focus), so that closing one
// uncovers the one below. At each flow state it shows the state's start
// panel (the pending one, else the pause panel in 3 and home otherwise);
// once the top panel has been idle for eight frames it follows the link the
// game was opened with and the links of remote notifications. A web link
// waits until home is on top or the deep-link gate is open, and is opened
// only as https to a host on allowedLinkHosts; any other is logged and
// dropped. NotifyTarget gets "Trigger" when the covered state changes.
//
// The static part (Register, Find, SetPendingStartPanel, Show by key) is
// what the flow and the revive use: currentPanel is the start panel last
// set, PendingStartPanel the one the next flow state takes (and clears).
class PanelNavigator : public Singleton<PanelNavigator> {
    SR_CLASS(PanelNavigator, Singleton<PanelNavigator>);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    using EntryList = System::Collections::Generic::List<sr::Ref<PanelEntry>>;
    using PanelList = System::Collections::Generic::List<sr::Ref<AnimatedPanel>>;
    using FocusList = System::Collections::Generic::List<sr::Ref<CameraFocusTarget>>;
    using FocusTable = System::Collections::Generic::Dictionary<StringRef, sr::Ref<CameraFocusTarget>>;

    using UserInfo = sr::Ref<System::Collections::Hashtable>;

    // The device's remote notifications: how many arrived, and the user
    // information of one (tests may put others in).
    static inline std::function<int32_t()> remoteNotificationCount =
        &OrvanEngine::NotificationServices::get_remoteNotificationCount;
    static inline std::function<UserInfo(int32_t)> remoteUserInfo = [](int32_t index) -> UserInfo {
        const auto notification = OrvanEngine::NotificationServices::GetRemoteNotification(index);
        return notification != nullptr ? notification->get_userInfo() : nullptr;
    };

    static constexpr int32_t kIdleFramesBeforeLinks = 7;
    static constexpr int32_t kPanelShownDelayFrames = 5;

    SR_FIELD(StringRef, HomeKey);      // the start panel (any state but 3)
    SR_FIELD(StringRef, PauseKey);     // state 3's start panel: the pause menu
    SR_FIELD(StringRef, OfferKey);     // the offer board's panel
    SR_FIELD(StringRef, GameOverKey);  // the game-over panel
    SR_FIELD(StringRef, ReviveKey);    // the revive offer panel
    SR_FIELD(StringRef, FocusKeyA);
    SR_FIELD(StringRef, DailyKey);
    SR_FIELD(StringRef, FocusKeyB);
    SR_FIELD(StringRef, FocusKeyC);
    SR_FIELD(StringRef, KeyH);
    SR_FIELD(StringRef, KeyI);
    SR_FIELD(StringRef, KeyJ);
    SR_FIELD(StringRef, GrantKey);
    SR_FIELD(StringRef, PromptKey);
    SR_FIELD(int32_t, Capacity) = 5;
    // Where the daily panel's first showing is remembered.
    SR_FIELD(StringRef, SaveKey) = sr::Str(SaveKeys::NavigatorSeenKey);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, NotifyTarget);
    // The hosts a web link may open (https only); none by default.
    SR_FIELD(sr::Ref<sr::Array<StringRef>>, allowedLinkHosts);
    SR_NONSERIALIZED_FIELD(bool, Gate) = false;
    SR_NONSERIALIZED_FIELD(bool, Seen) = false;
    SR_NONSERIALIZED_FIELD(bool, DeepLinkGate) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<PanelList>, PanelStack);
    SR_NONSERIALIZED_FIELD(sr::Ref<FocusList>, FocusStack);
    SR_NONSERIALIZED_FIELD(sr::Ref<AnimatedPanel>, PendingPanel);
    SR_NONSERIALIZED_FIELD(sr::Ref<CameraFocusTarget>, PendingFocus);
    SR_NONSERIALIZED_FIELD(bool, Replace) = false;
    SR_NONSERIALIZED_FIELD(int32_t, Back) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, IdleFrames) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, NotificationIndex) = 0;
    SR_NONSERIALIZED_FIELD(PanelNavigatorFlags, Flags) = PanelNavigatorFlags::None;

    // The flow's registry.
    static void Register(const StringRef& key, const ObjectRef& panel, const StringRef& secondaryKey = nullptr);
    // A key registered here wins over the animated panels' keys.
    static ObjectRef Find(const StringRef& key);
    // An https address on the navigator's allowed link hosts; false without
    // a navigator.
    static bool IsAllowedLink(const StringRef& url) {
        const auto navigator = get_Instance();
        return navigator != nullptr && navigator->IsAllowedWebLink(url);
    }
    // The second panel's key of a registered panel, or null.
    static StringRef SecondaryKeyOf(const ObjectRef& panel);
    static void SetPendingStartPanel(const ObjectRef& panel);
    static void Show(const StringRef& key) { SetPendingStartPanel(Find(key)); }
    // Clears the start panel when it is the key's.
    static void Hide(const StringRef& key);

    // The animated panels and focus targets by key (a later one replaces).
    static void RegisterPanel(const sr::Ref<AnimatedPanel>& panel);
    static void RegisterFocus(const sr::Ref<CameraFocusTarget>& target);
    static sr::Ref<AnimatedPanel> FindPanel(const StringRef& key);
    static sr::Ref<CameraFocusTarget> FindFocus(const StringRef& key);
    static sr::Ref<AnimatedPanel> FindPanelByName(const StringRef& name);
    static void ShowPanelByKey(const StringRef& key, bool replace);
    static void SetBusy(bool value) { Busy = value; }
    static bool get_PopupShowing() { return PopupShowing; }
    static void set_PopupShowing(bool value) { PopupShowing = value; }
    static void ClearPopupShowing() { PopupShowing = false; }
    static StringRef get_LastShownKey() { return LastShownKey; }
    static int32_t get_OpenCount();

    // An empty or unregistered key goes back one panel.
    void Show(const StringRef& key, const sr::Ref<CameraFocusTarget>& focus, int32_t back, bool replace);
    void ShowNow(const StringRef& key, const sr::Ref<CameraFocusTarget>& focus);
    // Hides the top panel and takes it off the stack; atOnce stops drawing
    // it at once.
    void CloseTop(bool notify, bool atOnce = false);
    void ShowWhenIdle(const StringRef& key);
    sr::Ref<AnimatedPanel> PickStartPanel(GameFlowState state);
    void OnFlowState(GameFlowState state);
    // Seen from the save; a player past four runs who never saw the daily
    // panel (and who is not counted in statistic 99) is shown it once.
    void LoadState(const sr::Ref<SaveDataSection>& section);
    void SaveState();
    bool get_ShowPending() const { return showing; }

    SR_STATIC_FIELD(sr::Ref<EntryList>, panels);
    SR_STATIC_FIELD(ObjectRef, currentPanel);
    SR_STATIC_FIELD(ObjectRef, PendingStartPanel);
    SR_STATIC_FIELD(int32_t, panelChanges) = 0;  // counts SetPendingStartPanel calls
    SR_STATIC_FIELD(sr::Ref<FocusTable>, FocusTargets);
    SR_STATIC_FIELD(bool, Busy) = false;
    SR_STATIC_FIELD(bool, PopupShowing) = false;
    SR_STATIC_FIELD(StringRef, LastShownKey);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake() override;
    void Start();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnTransitionReleased);
    SR_METHOD(OnProgressChanged);
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnSaveRequested);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
    void OnSaveRequested() { SaveState(); }
    void OnGameFlowStateChanged(const ObjectRef& state);
    void OnGameFlowStateAnnounced() { MarkCovered(); }
    void OnTransitionReleased() { MarkCovered(); }
    void OnProgressChanged() { CloseTop(false); }
    void OnSettingsLoaded() { AdjustKeySuffix(); }

    static EntryList& Panels();
    static FocusTable& Focuses();
    void MarkCovered() { Flags |= PanelNavigatorFlags::Covered; }
    bool Is(PanelNavigatorFlags flag) const { return (Flags & flag) != PanelNavigatorFlags::None; }
    void SetFlag(PanelNavigatorFlags flag, bool on) { Flags = on ? (Flags | flag) : (Flags & ~flag); }
    void AdjustKeySuffix();
    void NotifyCovered();
    void FollowLinks(bool allowUrl);
    // False when the notification's web link must wait.
    bool HandleNotificationLink(const StringRef& link, bool allowUrl);
    void OpenWebLink(const StringRef& url);
    bool IsAllowedWebLink(const StringRef& url) const;
    void PushBeneath(const sr::Ref<AnimatedPanel>& panel);
    sr::Ref<AnimatedPanel> Top() const;
    static bool Animating(const sr::Ref<AnimatedPanel>& panel);
    sr::Coro ShowRoutine();
    sr::Coro ClearSentNextFrame();
    sr::Coro AnnounceShown(StringRef key);
    sr::Coro ShowWhenNotBusy();

    // Hidden by the show in progress, its extra objects still drawn.
    void PutAwayLeaving();

    SR_PRIVATE_FIELD(bool, showing) = false;
    SR_PRIVATE_FIELD(sr::Ref<AnimatedPanel>, leavingPanel);
};

}  // namespace Game

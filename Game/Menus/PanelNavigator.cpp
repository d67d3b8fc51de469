#include "Game/Menus/PanelNavigator.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelKeyRegistry.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/Prompts/PromptScheduler.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Track/TrackServices.h"
#include "Game/Settings/GameSettings.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

namespace {

constexpr std::string_view kDeepLinkFeature = "DeepLink";
constexpr std::string_view kPanelDataFeature = "PanelData";
constexpr std::string_view kSuffixSetting = "42";
constexpr std::string_view kDefaultNotificationText = "";

std::string NavigatorText(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

bool StartsWithLonger(const std::string& text, std::string_view prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The events the navigator listens to.
constexpr EventId kListenedEvents[] = {
    Events::GameFlowStateAnnounced, Events::GameFlowStateChanged, Events::ProgressChanged,
    Events::TransitionReleased,     Events::SettingsLoaded,        Events::SaveRequested,
};

}  // namespace

void CameraFocusTarget::Awake() { PanelNavigator::RegisterFocus(sr::Ref<CameraFocusTarget>(this)); }

// The flow's registry.

PanelNavigator::EntryList& PanelNavigator::Panels() {
    if (panels.get() == nullptr) panels = EntryList::New();
    return *panels;
}

PanelNavigator::FocusTable& PanelNavigator::Focuses() {
    if (FocusTargets.get() == nullptr) FocusTargets = FocusTable::New();
    return *FocusTargets;
}

void PanelNavigator::Register(const StringRef& key, const ObjectRef& panel, const StringRef& secondaryKey) {
    if (key.get() == nullptr) return;
    EntryList& list = Panels();
    for (const sr::Ref<PanelEntry>& entry : list)
        if (entry->key == key) {
            entry->panel = panel;
            entry->secondaryKey = secondaryKey;
            return;
        }
    auto entry = sr::New<PanelEntry>();
    entry->key = key;
    entry->panel = panel;
    entry->secondaryKey = secondaryKey;
    list.Add(entry);
}

PanelNavigator::ObjectRef PanelNavigator::Find(const StringRef& key) {
    if (key.get() == nullptr) return nullptr;
    for (const sr::Ref<PanelEntry>& entry : Panels())
        if (entry->key == key) return entry->panel;
    return PanelKeyRegistry::Find(key);
}

PanelNavigator::StringRef PanelNavigator::SecondaryKeyOf(const ObjectRef& panel) {
    if (panel.get() == nullptr) return nullptr;
    for (const sr::Ref<PanelEntry>& entry : Panels())
        if (entry->panel.get() == panel.get()) return entry->secondaryKey;
    if (auto* animated = dynamic_cast<AnimatedPanel*>(panel.get())) return animated->secondaryKey;
    return nullptr;
}

void PanelNavigator::SetPendingStartPanel(const ObjectRef& panel) {
    currentPanel = panel;
    PendingStartPanel = panel;
    ++panelChanges;
}

void PanelNavigator::Hide(const StringRef& key) {
    const ObjectRef panel = Find(key);
    if (panel.get() == nullptr) return;
    if (currentPanel.get() == panel.get()) currentPanel = nullptr;
    if (PendingStartPanel.get() == panel.get()) PendingStartPanel = nullptr;
}

// The animated panels register in the key registry as they wake.
void PanelNavigator::RegisterPanel(const sr::Ref<AnimatedPanel>& panel) {
    if (panel != nullptr) PanelKeyRegistry::Register(panel->key, panel);
}

void PanelNavigator::RegisterFocus(const sr::Ref<CameraFocusTarget>& target) {
    if (target == nullptr || target->Key.get() == nullptr) return;
    Focuses().Set(target->Key, target);
}

sr::Ref<AnimatedPanel> PanelNavigator::FindPanel(const StringRef& key) {
    const ObjectRef found = Find(key);
    return sr::Ref<AnimatedPanel>(dynamic_cast<AnimatedPanel*>(found.get()));
}

sr::Ref<CameraFocusTarget> PanelNavigator::FindFocus(const StringRef& key) {
    if (key.get() == nullptr || FocusTargets.get() == nullptr) return nullptr;
    sr::Ref<CameraFocusTarget> target;
    return FocusTargets->TryGetValue(key, target) ? target : nullptr;
}

sr::Ref<AnimatedPanel> PanelNavigator::FindPanelByName(const StringRef& name) {
    const auto object = OrvanEngine::GameObject::Find(sr::Str(std::string(MenuNames::PanelObjectPrefix) + NavigatorText(name)));
    return object != nullptr ? object->GetComponent<AnimatedPanel>() : nullptr;
}

void PanelNavigator::ShowPanelByKey(const StringRef& key, bool replace) {
    if (const auto navigator = get_Instance(); navigator != nullptr) navigator->Show(key, nullptr, 0, replace);
}

int32_t PanelNavigator::get_OpenCount() {
    const auto navigator = get_Instance();
    return navigator != nullptr && navigator->PanelStack.get() != nullptr ? navigator->PanelStack->Count() : 0;
}

// The navigator.

void PanelNavigator::Awake() { Singleton<PanelNavigator>::Awake(); }

void PanelNavigator::Start() {
    const ObjectRef self(this);
    for (EventId name : kListenedEvents) EventBus::Listen(name, self);
    PendingStartPanel = nullptr;
    PendingPanel = nullptr;
    PanelStack = PanelList::New();
    FocusStack = FocusList::New();
    Back = 0;
    IdleFrames = 0;
    NotificationIndex = 0;
    DeepLinkGate = !DeviceFeatureTable::IsFeatureEnabled(kDeepLinkFeature);
}

void PanelNavigator::OnDestroy() { EventBus::RemoveAllListeners(ObjectRef(this)); }

void PanelNavigator::OnGameFlowStateChanged(const ObjectRef& state) {
    if (state.get() != nullptr) OnFlowState(sr::Unbox<GameFlowState>(state));
}

// A panel switched off within its busy period stays busy: it animates no more.
bool PanelNavigator::Animating(const sr::Ref<AnimatedPanel>& panel) {
    return panel != nullptr && panel->get_IsBusy() && panel->get_enabled();
}

sr::Ref<AnimatedPanel> PanelNavigator::Top() const {
    if (PanelStack.get() == nullptr || PanelStack->Count() == 0) return nullptr;
    return (*PanelStack)[PanelStack->Count() - 1];
}

void PanelNavigator::Show(const StringRef& key, const sr::Ref<CameraFocusTarget>& focus, int32_t back, bool replace) {
    PendingPanel = key.get() != nullptr ? FindPanel(key) : nullptr;
    PendingFocus = DeviceFeatureTable::IsFeatureEnabled(kPanelDataFeature) ? focus : nullptr;
    Replace = replace;
    if (PendingPanel != nullptr) {
        // An overlay leaves the menu covered; a full panel uncovers it.
        SetFlag(PanelNavigatorFlags::Covered, false);
        NotifyCovered();
    } else {
        MarkCovered();
    }
    Back = back;
    if (PendingPanel == nullptr) {
        const int32_t count = PanelStack.get() != nullptr ? PanelStack->Count() : 0;
        const int32_t focusCount = FocusStack.get() != nullptr ? FocusStack->Count() : 0;
        if (count < 2 || focusCount == 0) return;
        PendingPanel = (*PanelStack)[count - 2];
        PendingFocus = (*FocusStack)[focusCount - 1];
        Back = 1;
    }
    // On the menus the panel left stays drawn through its hide, until the
    // one shown after it is drawn: a change of panels never leaves the menu
    // empty. A run's panels (its revive offer, its pause) go at once.
    PutAwayLeaving();
    if (const auto top = Top(); top != nullptr) {
        if (GameFlowManager::get_CurrentState() != GameFlowState::Menu) {
            top->Hide(true);
        } else {
            top->HideLeavingExtraObjects(true);
            leavingPanel = top;
        }
    }
    showing = true;
    StartCoroutine(ShowRoutine());
}

sr::Coro PanelNavigator::ShowRoutine() {
    if (PendingPanel == nullptr) {
        showing = false;
        co_return;
    }
    while (Animating(Top())) co_yield nullptr;
    ShowNow(PendingPanel->key, PendingFocus);
    PendingPanel = nullptr;
    PendingFocus = nullptr;
    showing = false;
}

void PanelNavigator::ShowNow(const StringRef& key, const sr::Ref<CameraFocusTarget>& focus) {
    const sr::Ref<AnimatedPanel> panel = FindPanel(key);
    if (panel == nullptr) throw sr::Error<System::Collections::Generic::KeyNotFoundException>(NavigatorText(key));
    if (Back == 1) {
        int32_t fromTop = -1;
        for (int32_t i = PanelStack->Count() - 1; i >= 0; --i)
            if ((*PanelStack)[i].get() == panel.get()) {
                fromTop = PanelStack->Count() - 1 - i;
                break;
            }
        for (int32_t n = 0; n < fromTop; ++n) {
            if (PanelStack->Count() > 0) PanelStack->RemoveAt(PanelStack->Count() - 1);
            if (FocusStack->Count() > 0) FocusStack->RemoveAt(FocusStack->Count() - 1);
        }
    } else if (Replace) {
        if (PanelStack->Count() > 0) PanelStack->RemoveAt(PanelStack->Count() - 1);
        PanelStack->Add(panel);
    } else {
        PanelStack->Add(panel);
        FocusStack->Add(focus);
    }
    StartCoroutine(AnnounceShown(panel->key));
    PutAwayLeaving();
    panel->Show(false);
    LastShownKey = key;
}

void PanelNavigator::PutAwayLeaving() {
    if (leavingPanel == nullptr) return;
    // Unless it is on show again meanwhile.
    if (!leavingPanel->get_IsShown()) leavingPanel->PutAwayExtraObjects();
    leavingPanel = nullptr;
}

sr::Coro PanelNavigator::AnnounceShown(StringRef key) {
    for (int32_t frame = 0; frame < kPanelShownDelayFrames; ++frame) co_yield nullptr;
    EventBus::Send<Events::PanelShown>(key);
}

void PanelNavigator::CloseTop(bool notify, bool atOnce) {
    if (notify) {
        SetFlag(PanelNavigatorFlags::Covered, false);
        NotifyCovered();
    }
    PutAwayLeaving();
    const auto top = Top();
    if (top.get() == nullptr) return;
    if (atOnce)
        top->HideNow(true);
    else
        top->Hide(true);
    PanelStack->RemoveAt(PanelStack->Count() - 1);
}

void PanelNavigator::NotifyCovered() {
    const bool covered = Is(PanelNavigatorFlags::Covered);
    if (Is(PanelNavigatorFlags::Sent) || covered == Is(PanelNavigatorFlags::LastSent)) return;
    if (NotifyTarget != nullptr)
        NotifyTarget->SendMessage(sr::Str(MenuNames::Trigger), OrvanEngine::SendMessageOptions::RequireReceiver);
    SetFlag(PanelNavigatorFlags::Sent, true);
    SetFlag(PanelNavigatorFlags::LastSent, covered);
}

sr::Coro PanelNavigator::ClearSentNextFrame() {
    co_yield nullptr;
    SetFlag(PanelNavigatorFlags::Sent, false);
}

void PanelNavigator::ShowWhenIdle(const StringRef& key) {
    const auto pending = sr::Ref<AnimatedPanel>(dynamic_cast<AnimatedPanel*>(PendingStartPanel.get()));
    if (pending == nullptr) {
        Show(key, nullptr, 0, false);
        return;
    }
    if (pending.get() != FindPanel(KeyI).get()) {
        Show(pending->key, nullptr, 0, false);
        return;
    }
    Busy = true;
    StartCoroutine(ShowWhenNotBusy());
}

sr::Coro PanelNavigator::ShowWhenNotBusy() {
    const auto pending = sr::Ref<AnimatedPanel>(dynamic_cast<AnimatedPanel*>(PendingStartPanel.get()));
    while (Busy) co_yield nullptr;
    if (pending != nullptr) Show(pending->key, nullptr, 0, false);
}

sr::Ref<AnimatedPanel> PanelNavigator::PickStartPanel(GameFlowState state) {
    if (const auto pending = sr::Ref<AnimatedPanel>(dynamic_cast<AnimatedPanel*>(PendingStartPanel.get())); pending != nullptr)
        return pending;
    return FindPanel(state == GameFlowState::Paused ? PauseKey : HomeKey);
}

void PanelNavigator::PushBeneath(const sr::Ref<AnimatedPanel>& panel) {
    FocusStack->Add(nullptr);
    PanelStack->Add(panel);
}

void PanelNavigator::LoadState(const sr::Ref<SaveDataSection>& section) {
    Gate = false;
    Seen = section != nullptr && section->GetBool(SaveKey);
    if (!Seen && PlayerStats::GetStat(0) >= 4 && PlayerStats::GetStat(99) == 0) Gate = true;
}

void PanelNavigator::SaveState() { SaveData::SetBool(SaveKey, Seen); }

namespace {

// Rows were granted and are not applied yet.
bool UpgradeGrantAvailable() {
    const sr::Ref<UpgradeGrant> grant = UpgradeGrant::get_Instance();
    return grant != nullptr && grant->grantedCount > 0 && !grant->applied;
}

}  // namespace

void PanelNavigator::OnFlowState(GameFlowState state) {
    if (PanelStack.get() == nullptr) return;  // not started yet
    if (state == GameFlowState::Playing) {
        // The run replaces the menu: its panel is drawn no more from the
        // run's first frame, not over the run's HUD for its hide's length.
        CloseTop(true, true);
        return;
    }
    const sr::Ref<AnimatedPanel> base = PickStartPanel(state);
    PanelStack->Add(base);
    const bool linkOpen = !PendingLinkRecord::used && PendingLinkRecord::link.get() != nullptr;
    const std::string link = linkOpen ? NavigatorText(PendingLinkRecord::link) : std::string();
    sr::Ref<AnimatedPanel> linked;
    if (StartsWithLonger(link, MenuNames::PanelLinkPrefix))
        linked = FindPanelByName(sr::Str(link.substr(MenuNames::PanelLinkPrefix.size())));
    sr::Ref<AnimatedPanel> candidate;
    const auto consider = [&](const sr::Ref<AnimatedPanel>& found) {
        if (found == nullptr) return;
        if (candidate != nullptr) PushBeneath(candidate);
        candidate = found;
    };
    const sr::Ref<ProgressRecord> record = ProgressRecords::GetCurrent();
    if (record != nullptr && record->allowsPopups && !record->firstRun && state != GameFlowState::Paused &&
        UpgradeGrantAvailable() && PlayerStats::GetStat(1) > 0 && PlayerStats::GetStat(0) > 4) {
        const auto grant = FindPanel(GrantKey);
        if (grant.get() != linked.get()) consider(grant);
    }
    if (state == GameFlowState::Menu && StoreOfferPrompt::get_HasOffer()) {
        const auto offer = FindPanel(OfferKey);
        if (offer.get() != linked.get()) consider(offer);
    }
    if (state == GameFlowState::Menu && ((Gate && !Seen) || DailyChallenges::get_HasNewChallengeToShow())) {
        const auto daily = FindPanel(DailyKey);
        if (daily != nullptr && daily.get() != linked.get()) {
            consider(daily);
            Seen = true;
        }
    }
    if (!TrackTutorial::get_IsInPlay() && state != GameFlowState::Paused && PlayerStats::GetStat(0) > 2 &&
        PromptScheduler::IsDue() && PlayerStats::GetStat(1) > 0) {
        const auto prompt = FindPanel(PromptKey);
        if (prompt.get() != linked.get()) consider(prompt);
    }
    if (linked != nullptr) {
        consider(linked);
        PendingLinkRecord::used = true;
    }
    if (candidate != nullptr) {
        PopupShowing = true;
        Show(candidate->key, nullptr, 0, false);
    } else {
        PanelStack->RemoveAt(PanelStack->Count() - 1);
        if (base != nullptr) ShowWhenIdle(base->key);
    }
    PendingStartPanel = nullptr;
}

void PanelNavigator::AdjustKeySuffix() {
    std::string key = NavigatorText(KeyJ);
    const std::string suffix(MenuNames::KeySuffix);
    const bool ends = key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (GameSettings::GetInt(Setting::ReviveAutoDecline) != 0) {
        if (ends) key.erase(key.size() - suffix.size());
    } else if (!ends) {
        key += suffix;
    }
    KeyJ = sr::Str(key);
}

void PanelNavigator::Update() {
    StartCoroutine(ClearSentNextFrame());
    NotifyCovered();
    if (showing || PanelStack.get() == nullptr || PanelStack->Count() == 0) return;
    const auto top = Top();
    if (Animating(top)) {
        IdleFrames = 0;
        return;
    }
    if (IdleFrames++ < kIdleFramesBeforeLinks) return;
    const bool atHome = top.get() == FindPanel(HomeKey).get();
    if (!atHome && GameFlowManager::get_CurrentState() != GameFlowState::Menu) return;
    const bool allowUrl = DeepLinkGate || atHome;
    if (!PendingLinkRecord::used && PendingLinkRecord::link.get() != nullptr && allowUrl) {
        const std::string link = NavigatorText(PendingLinkRecord::link);
        if (StartsWithLonger(link, MenuNames::PanelLinkPrefix)) {
            if (const auto panel = FindPanelByName(sr::Str(link.substr(MenuNames::PanelLinkPrefix.size()))))
                Show(panel->key, nullptr, 0, false);
            PendingLinkRecord::used = true;
            return;
        }
    }
    FollowLinks(allowUrl);
}

void PanelNavigator::FollowLinks(bool allowUrl) {
    const int32_t count = remoteNotificationCount ? remoteNotificationCount() : 0;
    for (int32_t index = NotificationIndex; index < count; ++index) {
        const UserInfo info = remoteUserInfo ? remoteUserInfo(index) : nullptr;
        if (info.get() == nullptr) continue;
        const auto linkKey = sr::Str(MenuNames::NotificationLinkKey);
        if (info->ContainsKey(linkKey.get())) {
            const auto link = info->get_Item(linkKey.get());
            if (!HandleNotificationLink(link.get() != nullptr ? link->ToString() : nullptr, allowUrl)) {
                NotificationIndex = index;
                return;
            }
        }
    }
    NotificationIndex = count;
}

bool PanelNavigator::HandleNotificationLink(const StringRef& link, bool allowUrl) {
    const std::string text = NavigatorText(link);
    if (StartsWithLonger(text, MenuNames::PanelLinkPrefix)) {
        if (const auto panel = FindPanelByName(sr::Str(text.substr(MenuNames::PanelLinkPrefix.size()))))
            Show(panel->key, nullptr, 0, false);
    } else if (StartsWithLonger(text, MenuNames::UrlLinkPrefix)) {
        if (!allowUrl) return false;
        OpenWebLink(sr::Str(text.substr(MenuNames::UrlLinkPrefix.size())));
    }
    return true;
}

bool PanelNavigator::IsAllowedWebLink(const StringRef& url) const {
    constexpr std::string_view scheme = "https://";
    const std::string text = NavigatorText(url);
    if (text.compare(0, scheme.size(), scheme) != 0) return false;
    const size_t end = text.find_first_of("/:?#@\\", scheme.size());
    const std::string host = text.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    if (host.empty() || allowedLinkHosts.get() == nullptr) return false;
    for (int32_t i = 0; i < allowedLinkHosts->Length(); ++i)
        if (NavigatorText((*allowedLinkHosts)[i]) == host) return true;
    return false;
}

void PanelNavigator::OpenWebLink(const StringRef& url) {
    if (!IsAllowedWebLink(url)) {
        OrvanEngine::Debug::LogWarning(sr::Str("PanelNavigator: refused link " + NavigatorText(url)));
        OrvanEngine::RunSummary::Append(sr::Str("menu links"), sr::Str("refused " + NavigatorText(url)));
        return;
    }
    OrvanEngine::RunSummary::Append(sr::Str("menu links"), sr::Str("opened " + NavigatorText(url)));
    OrvanEngine::Application::OpenURL(url);
}

}  // namespace Game

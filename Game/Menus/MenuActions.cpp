#include "Game/Menus/MenuActions.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuCameraFocus.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Characters/CharacterModelLoader.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Online/ContentPacks/BundleCharacterRecords.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/OptionsPanel.h"
#include "Game/Popups/PopupQueue.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/NativeAds.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "Game/Menus/MenuButton.h"
#include "Game/Menus/DebugLogPanel.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Kits/Panelkit/Controls/UIToggle.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

constexpr std::string_view kMenuFromPause = "MenuFromPause";
constexpr std::string_view kStartFromPause = "StartFromPause";

bool PausedAndStopped() {
    return GameFlowManager::get_CurrentState() == GameFlowState::Paused && OrvanEngine::Time::get_timeScale() == 0.f;
}

}  // namespace

void MenuActions::Awake() {
    Singleton<MenuActions>::Awake();
    Navigator = GetComponent<PanelNavigator>();
}

void MenuActions::StartRunNow() { GameFlowManager::SetState(GameFlowState::Playing); }

// From a paused run the player quits it: the run ends by quitting.
void MenuActions::GoToMenu() {
    if (PausedAndStopped()) {
        GameAnalytics::LogEvent(kMenuFromPause);
        AnalyticsManager::LogRunEnd(Names::QuitReasonText);
    }
    GameFlowManager::SetStateDelayed(GameFlowState::Menu);
}

void MenuActions::QuitRun() {
    GameAnalytics::LogEvent(kMenuFromPause);
    EventBus::Send<Events::QuitRun>();
    GoToMenu();
}

void MenuActions::SaveNow() { SaveData::Save(0); }

void MenuActions::StartRun() {
    if (Starting) return;
    Starting = true;
    EventBus::Send<Events::TimeFreezeOff>();
    // The theme the hero's track generator has picked; any other than the
    // first goes back to the first.
    int32_t mode = 0;
    const sr::Ref<TrackThemeStates> themes = TrackThemeStates::get_Instance();
    if (const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker(); tracker != nullptr)
        if (const sr::Ref<TrackGenerator> generator = tracker->get_Generator();
            generator != nullptr && generator->Parameters != nullptr)
            mode = generator->Parameters->SelectedTheme;
    if (mode != 0 && themes != nullptr) themes->SelectTheme(0);
    bool quick;
    const sr::Ref<BundleManager> bundles = BundleManager::get_Instance();
    if ((bundles != nullptr && bundles->get_IsLoading()) || (themes != nullptr && themes->GetChanged())) {
        quick = true;
    } else if (CharacterSelection::get_CurrentCharacter() == kOwnThemeCharacter) {
        if (themes != nullptr) themes->SelectTheme(kOwnTheme);
        quick = mode == kOwnTheme;
    } else {
        quick = mode != 0;
    }
    OrvanEngine::RunSummary::Append(sr::Str(MenuNames::StartSequencesSummaryKey), sr::Str(quick ? "short" : "long"));
    StartCoroutine(quick ? ShortSequence() : LongSequence());
}

// The character shown in the carousel is the one that runs (both sequences
// begin so): the selection
// is applied and its model waited for until the switch has ended (its
// download and its scene's load run on other threads, so the wait is in
// real time, not in frames: on a busy machine those threads fall behind
// the frames, and a run started before the switch ended had no model). A
// switch that failed (the character's download refused or lost) starts no
// run: the player stays on the menu, where the loader's error page tells
// of it, and the next press runs with the character the selection fell
// back to.
int32_t MenuActions::ApplyCharacter() {
    const int32_t failedBefore = CharacterModelLoader::get_FailedSwitches();
    if (const sr::Ref<CharacterSelection> selection = CharacterSelection::get_Instance(); selection != nullptr)
        selection->ApplySelection();
    return failedBefore;
}

bool MenuActions::CharacterSwitchFailed(int32_t failedBefore) {
    if (CharacterModelLoader::get_FailedSwitches() == failedBefore) return false;
    OrvanEngine::Debug::Log(sr::Str("MenuActions: no run, the character's model could not be switched"));
    Starting = false;
    return true;
}

bool MenuActions::StillSwitching(float waitStart) {
    return CharacterModelLoader::get_IsSwitching() &&
           OrvanEngine::Time::get_realtimeSinceStartup() - waitStart < kModelWaitSeconds;
}

sr::Coro MenuActions::ShortSequence() {
    const int32_t failedBefore = ApplyCharacter();
    const float waitStart = OrvanEngine::Time::get_realtimeSinceStartup();
    while (StillSwitching(waitStart)) co_yield nullptr;
    if (!CharacterSwitchFailed(failedBefore)) FinishStart();
}

// Once the hero has run in, he leaves the menu while the menu camera moves
// from the home's view to the run's start; the run starts once both have
// ended (in the same frame when neither takes time), and the start is over
// with the hero's run-start beat (a press meanwhile starts nothing).
sr::Coro MenuActions::LongSequence() {
    const int32_t failedBefore = ApplyCharacter();
    const float waitStart = OrvanEngine::Time::get_realtimeSinceStartup();
    while (StillSwitching(waitStart)) co_yield nullptr;
    if (CharacterSwitchFailed(failedBefore)) co_return;
    // A hero without a tracker runs in first (a run-in with nothing to wait
    // for ends within the call, and then costs no frame).
    if (const sr::Ref<CharacterSplineTracker> spline = PlayerCharacter::get_SplineTracker();
        spline != nullptr && spline->get_Tracker() == nullptr)
        if (const sr::Ref<OrvanEngine::Coroutine> runIn = spline->StartCoroutine(spline->RunIn()); runIn != nullptr)
            co_yield runIn;
    const sr::Ref<MenuCameraFocus> focus = GetComponent<MenuCameraFocus>();
    if (focus != nullptr && focus->Stage != nullptr && MenuCamera::get_Current() != nullptr)
        focus->StartFocus(focus->Stage, kRunStartEyeEasing, kRunStartLookEasing, kRunStartPose);
    const sr::Ref<CharacterMenuAnimationsControl> menu = PlayerCharacter::get_MenuAnimationsControl();
    if (menu != nullptr) {
        menu->LeaveMenuNow();
        if (menu->leaveMenuTime > 0) co_yield menu->StartCoroutine(menu->LeaveMenu());
    }
    while (MenuCameraFocus::CameraIsBusy()) co_yield nullptr;
    StartRunNow();
    if (const sr::Ref<CharacterMenuAnimationsControl> hero = PlayerCharacter::get_MenuAnimationsControl(); hero != nullptr)
        co_yield hero->StartCoroutine(hero->RunIn());
    else
        co_yield nullptr;
    Starting = false;
}

void MenuActions::MoveCameraTo(const sr::Ref<CameraFocusTarget>& focus, const ObjectRef& button) {
    sr::Ref<CameraFocusTarget> target;
    float value = 0.f;
    if (auto* object = dynamic_cast<OrvanEngine::GameObject*>(button.get());
        object != nullptr && sr::Ref<OrvanEngine::GameObject>(object) != nullptr)
        if (const sr::Ref<CameraTargetButton> descriptor = object->GetComponent<CameraTargetButton>(); descriptor != nullptr) {
            target = descriptor->get_Focus();
            value = descriptor->get_Value();
        }
    if (target == nullptr) target = focus;
    const sr::Ref<MenuCameraFocus> focuser = GetComponent<MenuCameraFocus>();
    if (focuser == nullptr) return;
    focuser->set_BlendTime(value);
    focuser->StartFocus(target != nullptr ? target->get_gameObject() : nullptr, 6, 21, 0);
}

void MenuActions::FinishStart() {
    if (PausedAndStopped()) GameAnalytics::LogEvent(kStartFromPause);
    GameFlowManager::SetStateDelayed(GameFlowState::Playing);
    Starting = false;
}

sr::Ref<PanelButton> MenuActions::PanelButtonOf(const ObjectRef& button) {
    auto* object = dynamic_cast<OrvanEngine::GameObject*>(button.get());
    if (object == nullptr || sr::Ref<OrvanEngine::GameObject>(object) == nullptr) return nullptr;
    return object->GetComponent<PanelButton>();
}

void MenuActions::OpenStartPanel(const ObjectRef& button) {
    if (TrackTutorial::get_IsInPlay()) {
        FinishStart();
        return;
    }
    const auto descriptor = PanelButtonOf(button);
    PanelNavigator::SetPendingStartPanel(PanelNavigator::FindPanel(descriptor != nullptr ? descriptor->PanelKey : nullptr));
    GoToMenu();
}

void MenuActions::OpenPanel(const ObjectRef& button) {
    const auto descriptor = PanelButtonOf(button);
    if (descriptor == nullptr) {
        if (Navigator != nullptr) Navigator->Show(nullptr, nullptr, 0, false);
        return;
    }
    const auto key = descriptor->PanelKey;
    if (key == PanelNavigator::get_LastShownKey() && !(key == sr::Str(MenuNames::ReopenableKey))) return;
    EventBus::Send<Events::PanelLeaving>(PanelNavigator::get_LastShownKey());
    const auto panel = PanelNavigator::FindPanel(key);
    if (Navigator != nullptr)
        Navigator->Show(panel != nullptr ? panel->key : nullptr, descriptor->get_Focus(), descriptor->Back ? 1 : 0,
                        descriptor->Replace);
}

void MenuActions::Back(const ObjectRef& button) {
    if (PanelNavigator::get_OpenCount() > 1)
        OpenPanel(button);
    else
        GoToMenu();
}

void MenuActions::CloseTopPanel() {
    if (Navigator != nullptr) Navigator->CloseTop(false);
}

void MenuActions::SendMenuEventA() { EventBus::Send<Events::MenuEventA>(); }

void MenuActions::SendMenuEventB() { EventBus::Send<Events::MenuEventB>(); }

void MenuActions::SendBoolEvent(bool value) { EventBus::Send<Events::MenuBoolEvent>(value); }

void MenuActions::SendLeaderboardEvent() { EventBus::Send<Events::LeaderboardEvent>(); }

void MenuActions::ShowNativeAd() { NativeAds::ShowNativeAd(); }

void MenuActions::ShowRewardedVideo() {
    if (NativeAds::IsVideoReady()) NativeAds::ShowRewardedVideo();
}

void MenuActions::SetAnalyticsContext1() { AnalyticsManager::set_ContextCode(1); }
void MenuActions::SetAnalyticsContext2() { AnalyticsManager::set_ContextCode(16); }
void MenuActions::SetAnalyticsContext3() { AnalyticsManager::set_ContextCode(4); }
void MenuActions::SetAnalyticsContext4() { AnalyticsManager::set_ContextCode(9); }
void MenuActions::AddAnalyticsContextOffset() {
    AnalyticsManager::set_ContextCode(AnalyticsManager::get_ContextCode() + AnalyticsManager::ContextOffset);
}

void MenuActions::ReloadSave() { SaveData::Reload(true); }

void MenuActions::OpenSupportPage() {
    const auto page = sr::Str(MenuButton::FixedAddress);
    OrvanEngine::RunSummary::Append(sr::Str("links opened"), page);
    OrvanEngine::Application::OpenURL(page);
}

bool MenuActions::IsDevelopmentBuild() {
    return developmentBuild ? developmentBuild() : OrvanEngine::Debug::get_isDebugBuild();
}

void MenuActions::ClearBundleCache() {
    if (IsDevelopmentBuild()) OrvanEngine::Caching::CleanCache();
}

void MenuActions::ResetProgress() {
    if (!IsDevelopmentBuild()) return;
    ProgressRecords::current = nullptr;
    ProgressKeys::ClearActivePack();
    ProgressKeys::SetCounter(0);
    if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr)
        selection->SelectCharacter(0);
    else
        CharacterSelection::currentCharacter = 0;
    PowerupGenerator::ResetAll();
    SaveData::Clear();
    ApplyGameOption(nullptr);
    InteractionBlocker::Dispatch(SaveData::get_Root());
    SaveData::Save(1);
}

// A test notification into the queue, and the run's summary told what it
// holds for that kind: its fire date and body.
void MenuActions::ScheduleTest(int32_t kind, double seconds) {
    LocalNotificationQueue::Schedule(NotificationKind(kind), seconds, 0.0);
    if (!OrvanEngine::RunSummary::get_isRecording() || LocalNotificationQueue::pending.get() == nullptr ||
        !LocalNotificationQueue::pending->ContainsKey(kind))
        return;
    const sr::Ref<NotificationRecord> record = (*LocalNotificationQueue::pending)[kind];
    const auto text = [](const sr::Ref<System::String>& value) { return value.get() != nullptr ? value->ToUtf8() : ""; };
    OrvanEngine::RunSummary::Append(sr::Str("test notifications"),
                                    sr::Str(text(record->fireDate) + " " + text(record->body)));
}

void MenuActions::ScheduleTestNotification() {
    if (IsDevelopmentBuild()) ScheduleTest(int32_t(NotificationKind::ComeBack), 5.0);
}

void MenuActions::ScheduleTwoTestNotifications() {
    if (!IsDevelopmentBuild()) return;
    ScheduleTest(int32_t(NotificationKind::ComeBack), 5.0);
    ScheduleTest(int32_t(NotificationKind::Reward), 10.0);
}

// An action item on sale (not hidden, not owned unless listed when owned);
// a device-gated one only while its capability holds: a rewarded video
// when the device can show one and an ad is loaded (else one is asked for).
bool MenuActions::IsOffer(const sr::Ref<StoreItem>& item) {
    if (item.get() == nullptr || item->kind != StoreItemKind::Action) return false;
    if (item->Has(StoreItemFlags::Hidden)) return false;
    const int32_t ownedMask = StoreItemFlags::Owned | StoreItemFlags::ListedWhenOwned;
    if ((item->flags & ownedMask) == StoreItemFlags::Owned) return false;
    if (StoreHelper::GetLevelValue(item, 0) != StoreCurrency::DeviceGated) return true;
    if (item->requiredCapabilities != kRewardedVideoKind) return DeviceCapabilities::IsSupported(item->requiredCapabilities);
    if (DeviceQuality::IsLowEndDevice() || !NativeAds::IsRewardedVideoEnabled()) return false;
    const auto placement = sr::Str(Names::RewardedVideoPlacement);
    if (NativeAds::IsAdReady(placement)) return true;
    NativeAds::LoadAd(placement);
    return false;
}

sr::Ref<System::Collections::Generic::List<sr::Ref<StoreItem>>> MenuActions::CollectOffers() {
    auto offers = System::Collections::Generic::List<sr::Ref<StoreItem>>::New();
    if (Store::instance.get() == nullptr) return offers;
    for (const sr::Ref<StoreItem>& item : Store::get_Items()) {
        if (item.get() == nullptr) continue;
        Store::RefreshAvailability(item);
        if (IsOffer(item)) offers->Add(item);
        if (offers->get_Count() == 3) break;
    }
    return offers;
}

void MenuActions::OpenOffer(const ObjectRef& button) {
    const auto offers = CollectOffers();
    if (offers->get_Count() == 1) {
        if (NetworkStatus::IsInternetReachable()) StoreHelper::GetOfferItem((*offers)[0]->id, 1);
    } else if (offers->get_Count() > 1) {
        OpenPanel(button);
    } else {
        ScreenShortcuts::ShowScreenPage(kNoOffersPage);
    }
}

void MenuActions::ShowSocialBoard() {
    const auto platform = OrvanEngine::Social::get_Active();
    if (platform == nullptr) return;
    OrvanEngine::RunSummary::Append(sr::Str("boards shown"), sr::Str("leaderboard"));
    platform->ShowLeaderboardUI();
}

void MenuActions::SaveSettingsNow() {
    GameAudioManager::SaveVolumes();
    SaveData::Save(0);
}

void MenuActions::ToggleOnce() {
    if (toggleOnceSet) {
        toggleOnceSet = false;
        return;
    }
    SpawnSwitch::Flag = true;
    toggleOnceSet = true;
}

void MenuActions::SelectLanguage(int32_t bit) {
    if (const auto language = Localization::get_Language(); language != nullptr) language->SetLanguage(Language(bit));
}

void MenuActions::SetTrackerOption(const ObjectRef& toggle) {
    bool value = false;
    if (!OptionsPanel::ToggleValue(toggle, value)) return;
    const auto trackers = OrvanEngine::Object::FindObjectsOfType<CharacterSplineTracker>();
    if (trackers != nullptr && trackers->Length() > 0) (*trackers)[0]->menuOption = value;
}

void MenuActions::SetSpawningOption(const ObjectRef& toggle) {
    bool value = false;
    if (!IsDevelopmentBuild() || !OptionsPanel::ToggleValue(toggle, value)) return;
    SpawnSwitch::Flag = value;
    if (const auto marker = OrvanEngine::GameObject::Find(sr::Str(SpawnSwitchObject)); marker != nullptr)
        marker->SetActive(!value);
}

void MenuActions::BuyTestBundles() {
    if (!IsDevelopmentBuild()) return;
    const auto source = sr::Str(TestPurchaseSource);
    PurchaseFlow::Buy(sr::Str(TestBundleCoins), kTestCoinsCount, 0, 0, source, 0);
    PurchaseFlow::Buy(sr::Str(TestBundleGems), kTestGemsCount, 0, 0, source, 0);
}

bool MenuActions::ContinueWhenBundlesReady(const ObjectRef& target) {
    const auto manager = BundleManager::get_Instance();
    if (manager == nullptr) return false;
    const auto first = BundleCharacterRecords::get_First();
    if (first->requiresDownload && !BundleCharacterRecords::IsDownloaded()) return false;
    int32_t value = 0;
    if (!BundleCharacterRecords::get_Second()->Check(value)) {
        PopupQueue::Show(kContentUnavailablePopup, manager->get_DataA());
        return false;
    }
    ApplyBundleCharacter(value);
    BundleCharacterRecords::get_Second()->Reset();
    BundleCharacterRecords::defaultsReady = true;
    if (auto* object = dynamic_cast<OrvanEngine::GameObject*>(target.get()); object != nullptr)
        object->SendMessage(sr::Str(Names::TriggerMessage), nullptr, OrvanEngine::SendMessageOptions::RequireReceiver);
    return true;
}

void MenuActions::ApplyBundleCharacter(int32_t) {
    const auto first = BundleCharacterRecords::get_First();
    const auto selection = CharacterSelection::get_Instance();
    if (selection == nullptr) return;
    if (first->characterFlagA && first->characterFlagB && first->GetListEntry(1) > 0) {
        selection->SelectCharacter(first->GetListEntry(1));
        return;
    }
    if (CharacterSelection::IsCharacterUnlocked(CharacterSelection::get_CurrentCharacter()) || first->characterFlagA) return;
    selection->SelectCharacter(selection->defaultCharacter);
}

void MenuActions::ApplyGameOption(const ObjectRef& toggle) {
    auto* object = dynamic_cast<OrvanEngine::GameObject*>(toggle.get());
    if (object == nullptr || sr::Ref<OrvanEngine::GameObject>(object) == nullptr) {
        GameOptions::SetOptionFlag(kDefaultGameOption);
        return;
    }
    const auto widget = object->GetComponent<Panelkit::UIToggle>();
    if (widget == nullptr || !widget->get_enabled()) return;
    GameOptions::SetOptionFlag(widget->get_value());
    widget->set_enabled(false);
}

void MenuActions::SetAnalyticsScreen1() { AnalyticsManager::SetScreen(kAnalyticsScreens[0], 0); }
void MenuActions::SetAnalyticsScreen2() { AnalyticsManager::SetScreen(kAnalyticsScreens[1], 0); }
void MenuActions::SetAnalyticsScreen3() { AnalyticsManager::SetScreen(kAnalyticsScreens[2], 0); }
void MenuActions::SetAnalyticsScreen4() { AnalyticsManager::SetScreen(kAnalyticsScreens[3], 0); }

void MenuActions::SetOptionZ(const ObjectRef& toggle) {
    if (bool value = false; OptionsPanel::ToggleValue(toggle, value)) GameFlowManager::set_ConfigSwitch(value);
}

void MenuActions::SetLabelHighlight(const ObjectRef& toggle) {
    bool value = false;
    if (!IsDevelopmentBuild() || !OptionsPanel::ToggleValue(toggle, value)) return;
    EventBus::Send<Events::LabelHighlightToggled>(value);
}

int32_t MenuActions::NextCycledOption(int32_t value) {
    switch (value) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 0;
        default: return 2;
    }
}

void MenuActions::CycleOption() { EventBus::Send<Events::OptionCycled>(NextCycledOption(TrackTutorial::inputMethod)); }

bool MenuActions::HasReportService() { return OrvanEngine::Object::FindObjectOfType<DebugLogPanel>() != nullptr; }

void MenuActions::CopyReport() {
    if (IsDevelopmentBuild()) NativeUtils::SetPasteboardString(DebugLogPanel::Text());
}

void MenuActions::SetTemplateMode(int32_t mode) {
    if (IsDevelopmentBuild()) TemplateGenerator::SetMode(mode);
}

void MenuActions::SetStoreMode(int32_t mode) {
    if (!IsDevelopmentBuild()) return;
    Store::SetMode(mode);
    if (Store::instance.get() == nullptr) return;
    for (const sr::Ref<StoreItem>& item : Store::get_Items())
        if (item.get() != nullptr) Store::RefreshAvailability(item);
}

void MenuActions::ServiceAction1() {
    if (IsDevelopmentBuild()) DebugLogPanel::Log(SessionInfo::GetDeviceId());
}

void MenuActions::ServiceAction2() {
    if (IsDevelopmentBuild()) DebugLogPanel::Log(SessionInfo::GetInstallId());
}

void MenuActions::ServiceAction3() {
    if (IsDevelopmentBuild()) NativeUtils::SetPasteboardString(SessionInfo::GetDeviceId());
}

void MenuActions::ServiceAction4() {
    if (IsDevelopmentBuild()) NativeUtils::SetPasteboardString(SessionInfo::GetSessionId());
}

void MenuActions::ServiceAction5() {
    if (IsDevelopmentBuild()) AnalyticsManager::LogMenuAction(1, 0);
}

void MenuActions::ServiceAction6() {
    if (!IsDevelopmentBuild() || StoreOfferPrompt::Instance == nullptr) return;
    StoreOfferPrompt::Instance->ShowCount = 0;
    StoreOfferPrompt::Instance->LastShownStat = 0;
}

void MenuActions::ServiceAction7() {
    if (IsDevelopmentBuild()) SpawnSwitch::Flag = !SpawnSwitch::Flag;
}

}  // namespace Game

#pragma once
#include <functional>
#include <string_view>
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// On a menu button: the panel it opens, with the camera focus, and whether
// the show goes back or replaces the panel on top.
class PanelButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelButton, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, PanelKey);
    SR_FIELD(sr::Ref<System::String>, FocusKey);
    SR_FIELD(bool, Back) = false;
    SR_FIELD(bool, Replace) = false;

    sr::Ref<System::String> get_PanelKey() const { return PanelKey; }
    void set_PanelKey(const sr::Ref<System::String>& value) { PanelKey = value; }
    sr::Ref<CameraFocusTarget> get_Focus() const { return PanelNavigator::FindFocus(FocusKey); }
    void SetFocus(const sr::Ref<CameraFocusTarget>& target) { FocusKey = target != nullptr ? target->Key : nullptr; }
    bool get_Back() const { return Back; }
    bool get_Replace() const { return Replace; }
};

// On a menu button: where the menu camera moves, and over how long.
class CameraTargetButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraTargetButton, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, FocusKey);
    SR_FIELD(float, Value) = 3.f;

    sr::Ref<CameraFocusTarget> get_Focus() const { return PanelNavigator::FindFocus(FocusKey); }
    float get_Value() const { return Value; }
};

// Beside the panel navigator on the menu object: what the menu buttons do,
// reached by name with the button's object. A start runs one sequence at
// a time; a panel button for the panel on top does nothing (but for the
// reopenable one); Back with one panel open leaves for the menu.
class MenuActions : public Singleton<MenuActions> {
    SR_CLASS(MenuActions, Singleton<MenuActions>);

public:
    using ObjectRef = sr::Ref<System::Object>;

    SR_NONSERIALIZED_FIELD(bool, Starting) = false;
    // How long (real seconds) a start waits for the chosen character's
    // model at most: a download stalled that long has failed by itself.
    static constexpr float kModelWaitSeconds = 60.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<PanelNavigator>, Navigator);

    static void StartRunNow();
    static void GoToMenu();
    static void QuitRun();
    static void SaveNow();

    SR_METHOD(StartRun);
    SR_METHOD(OpenStartPanel);
    SR_METHOD(OpenPanel);
    SR_METHOD(Back);
    SR_METHOD(CloseTopPanel);
    SR_METHOD(OnFrontEndButton);
    SR_METHOD(OnPausedLeave);
    SR_METHOD(OnRunLeave);
    SR_METHOD(FinishStart);  // through the loading transition: the track is laid anew
    SR_METHOD(MoveCameraTo);
    // The start of a run: the theme back to the first, then the short start
    // (the character applied, then through the loading transition) while
    // content loads, the themes changed or another theme was picked, else
    // the long one (the character applied, the hero's leave from the menu
    // with the menu camera's move to the run's start, the run, and the
    // hero's run-start beat).
    void StartRun();
    // The menu camera to the button's focus (CameraTargetButton) over its
    // value in seconds; without one, to no focus at once.
    void MoveCameraTo(const sr::Ref<CameraFocusTarget>& focus, const ObjectRef& button);
    // The theme that makes every start a short one for the character below.
    static constexpr int32_t kOwnThemeCharacter = 15, kOwnTheme = 3;
    // The menu camera's pose of the run's start on its stage, and its easings
    // there (the place sine in and out, the look linear).
    static constexpr int32_t kRunStartPose = 1, kRunStartEyeEasing = 14, kRunStartLookEasing = 21;
    void OpenStartPanel(const ObjectRef& button);
    void OpenPanel(const ObjectRef& button);
    void Back(const ObjectRef& button);
    void CloseTopPanel();
    void FinishStart();
    void OnFrontEndButton(const ObjectRef& button) { OpenPanel(button); }
    void OnPausedLeave(const ObjectRef&) { QuitRun(); }
    void OnRunLeave(const ObjectRef&) { GoToMenu(); }

    SR_METHOD(SendMenuEventA);
    SR_METHOD(SendMenuEventB);
    SR_METHOD(SendBoolEvent);
    SR_METHOD(SendLeaderboardEvent);
    SR_METHOD(ShowNativeAd);
    SR_METHOD(ShowRewardedVideo);
    void SendMenuEventA();
    void SendMenuEventB();
    void SendBoolEvent(bool value);
    void SendLeaderboardEvent();
    void ShowNativeAd();
    // Only while a video is ready.
    void ShowRewardedVideo();
    // The analytics context of the screen a button opens: 1, 16, 4 and 9;
    // the fifth adds the manager's context offset to the current code.
    SR_METHOD(SetAnalyticsContext1);
    SR_METHOD(SetAnalyticsContext2);
    SR_METHOD(SetAnalyticsContext3);
    SR_METHOD(SetAnalyticsContext4);
    SR_METHOD(AddAnalyticsContextOffset);
    SR_METHOD(ReloadSave);
    // The support page: the menus' support address.
    SR_METHOD(OpenSupportPage);
    void OpenSupportPage();
    // The developer actions, only in a development build (elsewhere they
    // do nothing): the asset-bundle cache emptied, and test notifications,
    // the come-back one 5 seconds from now (and the reward one at 10).
    static inline std::function<bool()> developmentBuild;  // the engine's debug-build flag unless set
    static bool IsDevelopmentBuild();
    SR_METHOD(ClearBundleCache);
    // The player's progress started over, as on a new install: the pack
    // progress and the progress record dropped, the first character, no
    // upgrades, the store emptied, the default game option, and every
    // component that keeps state in the save reloaded from the empty store;
    // the save is written at the next checkpoint.
    SR_METHOD(ResetProgress);
    void ResetProgress();
    SR_METHOD(ScheduleTestNotification);
    SR_METHOD(ScheduleTwoTestNotifications);
    void ClearBundleCache();
    void ScheduleTestNotification();
    void ScheduleTwoTestNotifications();
    void SetAnalyticsContext1();
    void SetAnalyticsContext2();
    void SetAnalyticsContext3();
    void SetAnalyticsContext4();
    void AddAnalyticsContextOffset();
    // Reads the save data again from its file.
    void ReloadSave();
    // The store's offers: one opens at once (while online), two or more
    // open the button's panel, none the info page of the empty offer list.
    static constexpr int32_t kNoOffersPage = 14;
    static constexpr int32_t kRewardedVideoKind = 8;  // an item's required capability: a rewarded video
    SR_METHOD(OpenOffer);
    SR_METHOD(ShowSocialBoard);
    SR_METHOD(SaveSettingsNow);
    SR_METHOD(ToggleOnce);
    void OpenOffer(const ObjectRef& button);
    // The items that count as offers, in the store's order; the walk stops
    // at the third (only one, two, or more matter).
    static sr::Ref<System::Collections::Generic::List<sr::Ref<StoreItem>>> CollectOffers();
    static bool IsOffer(const sr::Ref<StoreItem>& item);
    // The active social platform's leaderboard screen.
    void ShowSocialBoard();
    // The audio switches of the settings screen, then the save file.
    void SaveSettingsNow();
    // Every other press sets the spawn switch's flag; the press between
    // only clears this action's own mark.
    void ToggleOnce();
    SR_NONSERIALIZED_FIELD(bool, toggleOnceSet) = false;
    // The language a settings button picks, by its bit: American English,
    // simplified Chinese, German, French, Italian, Spanish, Russian and
    // Brazilian Portuguese.
    static constexpr int32_t kLanguageBits[8] = {2, 1024, 16, 4, 8, 32, 256, 128};
    static void SelectLanguage(int32_t bit);
    SR_METHOD(SelectLanguage1);
    SR_METHOD(SelectLanguage2);
    SR_METHOD(SelectLanguage3);
    SR_METHOD(SelectLanguage4);
    SR_METHOD(SelectLanguage5);
    SR_METHOD(SelectLanguage6);
    SR_METHOD(SelectLanguage7);
    SR_METHOD(SelectLanguage8);
    void SelectLanguage1() { SelectLanguage(kLanguageBits[0]); }
    void SelectLanguage2() { SelectLanguage(kLanguageBits[1]); }
    void SelectLanguage3() { SelectLanguage(kLanguageBits[2]); }
    void SelectLanguage4() { SelectLanguage(kLanguageBits[3]); }
    void SelectLanguage5() { SelectLanguage(kLanguageBits[4]); }
    void SelectLanguage6() { SelectLanguage(kLanguageBits[5]); }
    void SelectLanguage7() { SelectLanguage(kLanguageBits[6]); }
    void SelectLanguage8() { SelectLanguage(kLanguageBits[7]); }
    // The toggle's value becomes the hero tracker's menu option.
    SR_METHOD(SetTrackerOption);
    void SetTrackerOption(const ObjectRef& toggle);
    // Developer actions too: the toggle's value becomes the spawn switch's
    // flag, and the object named SpawnSwitchObject shows while it is off;
    // the test bundles award 10,000 coins' packs and 100 gems unpaid.
    static constexpr std::string_view SpawnSwitchObject = "SpawnSwitchObject";
    static constexpr std::string_view TestBundleCoins = "coins_small";
    static constexpr std::string_view TestBundleGems = "gem";
    static constexpr int32_t kTestCoinsCount = 10000, kTestGemsCount = 100;
    static constexpr std::string_view TestPurchaseSource = "TestPurchase";
    SR_METHOD(SetSpawningOption);
    SR_METHOD(BuyTestBundles);
    void SetSpawningOption(const ObjectRef& toggle);
    void BuyTestBundles();
    // A character that came with downloaded content: false while nothing
    // is downloaded or no character is ready (the content's unavailable
    // pop-up shows); once one is ready it is applied, its answer reset and
    // the target triggered.
    static constexpr int32_t kContentUnavailablePopup = 6;
    SR_METHOD(ContinueWhenBundlesReady);
    SR_METHOD(ApplyBundleCharacter);
    bool ContinueWhenBundlesReady(const ObjectRef& target);
    void ApplyBundleCharacter(int32_t value);

    // The stored game option: back to its default (off) without a toggle;
    // from an enabled toggle, its value, the toggle then disabled.
    static constexpr bool kDefaultGameOption = false;
    SR_METHOD(ApplyGameOption);
    void ApplyGameOption(const ObjectRef& toggle);
    // The analytics screen a button reports: 1, 4, 2 and 3.
    static constexpr int32_t kAnalyticsScreens[4] = {1, 4, 2, 3};
    SR_METHOD(SetAnalyticsScreen1);
    SR_METHOD(SetAnalyticsScreen2);
    SR_METHOD(SetAnalyticsScreen3);
    SR_METHOD(SetAnalyticsScreen4);
    void SetAnalyticsScreen1();
    void SetAnalyticsScreen2();
    void SetAnalyticsScreen3();
    void SetAnalyticsScreen4();
    // The toggle's value becomes the game flow's configuration switch.
    SR_METHOD(SetOptionZ);
    void SetOptionZ(const ObjectRef& toggle);
    // The developer screen's text highlighter switch: its new state goes out
    // as LabelHighlightToggled, and the highlighter tints every label on
    // screen whose text is not a localized one while it is on.
    SR_METHOD(SetLabelHighlight);
    void SetLabelHighlight(const ObjectRef& toggle);
    // OptionCycled goes out with the value after the last input method's
    // (0, 1 or 2): 0 gives 1, 1 gives 2, 2 gives 0, any other value 2.
    static int32_t NextCycledOption(int32_t value);
    SR_METHOD(CycleOption);
    void CycleOption();
    // The developer log: whether its panel is in the scene, and its kept
    // lines copied to the pasteboard (a development build only).
    SR_METHOD(HasReportService);
    SR_METHOD(CopyReport);
    bool HasReportService();
    void CopyReport();
    // More developer actions: the template generator's and the store's
    // mode (every item refreshed after), and the service row: the device
    // id and the install id written to the developer log, the device id
    // and a new session id copied to the pasteboard, the menu-action
    // report (1, 0), the store offer's show counts reset, and the spawn
    // switch inverted.
    SR_METHOD(SetTemplateMode);
    SR_METHOD(SetStoreMode);
    void SetTemplateMode(int32_t mode);
    void SetStoreMode(int32_t mode);
    SR_METHOD(ServiceAction1);
    SR_METHOD(ServiceAction2);
    SR_METHOD(ServiceAction3);
    SR_METHOD(ServiceAction4);
    SR_METHOD(ServiceAction5);
    SR_METHOD(ServiceAction6);
    SR_METHOD(ServiceAction7);
    void ServiceAction1();
    void ServiceAction2();
    void ServiceAction3();
    void ServiceAction4();
    void ServiceAction5();
    void ServiceAction6();
    void ServiceAction7();

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    static void ScheduleTest(int32_t kind, double seconds);
    // The character applied (the loader's failed switches before it), and
    // after the wait for its model whether the switch failed (no run then).
    int32_t ApplyCharacter();
    bool CharacterSwitchFailed(int32_t failedBefore);
    // The character's model still switching, and waited for less than its limit since waitStart.
    static bool StillSwitching(float waitStart);
    sr::Coro ShortSequence();
    sr::Coro LongSequence();
    static sr::Ref<PanelButton> PanelButtonOf(const ObjectRef& button);
};

// On the developer buttons' row: the row shows only in a development build
// (each time its parent shows it).
class DevelopmentOnly : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DevelopmentOnly, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(OnEnable);
    void OnEnable() {
        if (!MenuActions::IsDevelopmentBuild()) get_gameObject()->SetActive(false);
    }
};

}  // namespace Game

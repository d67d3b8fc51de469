#pragma once
// The game's analytics: one persistent component that turns the
// application's start and resume, the save data's flags and the game's
// moments into events for the native relay and the event-analytics service
// (AnalyticsEvents.h). Game code calls the static operations when something
// happens; the component also follows ten bus events and the engine's
// start, update and pause messages. Main thread only.
#include <cstdint>
#include <string>

#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StatData;
class Mission;
class StoreItem;
class PlayerRecord;
class PluginServiceReply;

SR_ENUM_CLASS(AnalyticsAppState, int32_t, "", Created = 0, Starting = 1, Running = 2, Resumed = 3, Paused = 4,
              Interrupted = 5);
// The screen or situation the game is in; a nested one adds ContextOffset.
SR_ENUM_CLASS(AnalyticsContext, int32_t, "", Context0 = 0, Context1 = 1, Context4 = 4, Context6 = 6, Context8 = 8,
              Context9 = 9, Context12 = 12, Context16 = 16, Context17 = 17, Context18 = 18, Context19 = 19,
              Context20 = 20, Context23 = 23, Context26 = 26, Context28 = 28, Context30 = 30, Context31 = 31,
              Context34 = 34, Context38 = 38, Context39 = 39, Context40 = 40, Context41 = 41, Context42 = 42,
              Context56 = 56, Context62 = 62, Context64 = 64);
SR_ENUM_CLASS(SequenceStepKind, int32_t, "", Step0 = 0, Step1 = 1, Step2 = 2, Step3 = 3, Step4 = 4, Step5 = 5,
              Step6 = 6, Step7 = 7, Step8 = 8, Step9 = 9, Step10 = 10, Step11 = 11);
SR_ENUM_CLASS(AnalyticsTrackKind, int32_t, "", Track0 = 0, Track1 = 1, Track2 = 2, Track3 = 3, Track4 = 4,
              Track5 = 5, Track6 = 6, Track7 = 7, Track8 = 8, Track9 = 9);

class AnalyticsManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnalyticsManager, OrvanEngine::ScriptBehaviour);

public:
    using StepTable = sr::Array<SequenceStepKind>;
    using StatIds = sr::Array<int32_t>;

    static constexpr int32_t ContextOffset = 22;

    static int32_t get_ContextCode() { return int32_t(ContextCode); }
    static void set_ContextCode(int32_t code) { ContextCode = AnalyticsContext(code); }
    static void set_TrackKind(int32_t kind) { s_TrackKind = AnalyticsTrackKind(kind); }
    static void set_AuxCode(int32_t code) { s_AuxCode = code; }
    // The screen (and its sub-screen) the menus last reported.
    static void SetScreen(int32_t screen, int32_t subScreen) {
        s_Screen = screen;
        s_SubScreen = subScreen;
    }
    static int32_t get_Screen() { return s_Screen; }
    static int32_t get_SubScreen() { return s_SubScreen; }
    static sr::Ref<System::String> get_CharacterText() {
        return s_CharacterText.get() == nullptr ? sr::Str("") : s_CharacterText;
    }
    static void set_CharacterText(const sr::Ref<System::String>& text) { s_CharacterText = text; }
    static float get_StartSeconds() { return s_StartSeconds; }
    static void set_StartSeconds(float seconds) { s_StartSeconds = seconds; }

    // Entry i of the step tables, 0 outside them.
    static SequenceStepKind GetStepKind(int32_t index);
    static SequenceStepKind GetStepCode(int32_t index);
    // Whole seconds since 1970-01-01 00:00:00, rounded down.
    static double UnixSeconds(const System::DateTime& time);
    static void ClearRunStartReported() { s_RunStartReported = false; }

    // Mirrors the two flags to and from the save data; loading sends the
    // profile event after.
    static void SaveFlags();
    static void LoadFlags(const sr::Ref<SaveDataSection>& root);
    static void LogProfile();
    // The version profile, and the first launch's (statistic 96 at most 1).
    static void LogVersionProfile(bool firstLaunch);
    static void LogFirstLaunch();
    // A social login starts the plug-in service's request; its reply counts.
    static void LogSocialLogin();
    static void OnSocialReply(sr::Ref<PluginServiceReply> reply);
    // True once the save data is usable and holds the age gate's answer, or
    // once the gate is off for this device (no answer is asked for then).
    static bool HasAgeGateAnswer();
    // Screen info reads the visit counter without raising it; the extra
    // text is never sent. Both go out only once the save data has loaded.
    static void LogScreenInfo(std::string_view screen, std::string_view ignored, std::string_view extra);
    // A menu's answer where a link was offered (item: the context code), 1
    // taken or 0 refused, with the link card's visits.
    static void LogMenuAction(int32_t item, int32_t value);

    // The application-state event; NoValueText sends nothing.
    static void LogAppState(std::string_view state);

    // Integer statistic 77 in whole seconds (0 without a statistics component).
    static float Stat77Tenths();
    // Relay pairs of the progress block, onto an event being built, and of
    // its last three (stat77Div10, stat0, floatStat0).
    static void AddProgressBlock(RelayEvent& event);
    static void AddShortProgressBlock(RelayEvent& event);

    // The limited-time content is the content packs' current pack: present
    // while it is ready (null otherwise), live while a ticket run of it is
    // pending or on.
    static sr::Ref<PlayerRecord> PresentContent();
    static bool IsContentLive();
    // A pack's Id, ContentSeparator and Key.
    static std::string ContentName(const PlayerRecord& record);
    // count × 100 / target in floats, truncated (saturating: a target of 0
    // gives 0 for no count, the largest share for any).
    static int32_t ContentShare(int32_t count, int32_t target);
    // The tokens collected for the pack this run (0 without the counter).
    static int32_t ContentValue();
    // The content parameters, while content is present.
    static void AddContentParameters(RelayEvent& event);
    // While content is live: the content's name and value (withName), the
    // content mode and the short progress block; otherwise mode = fallback.
    static void AddContentMode(RelayEvent& event, std::string_view fallback, bool withName = true);
    // A pack's progress ended: Completed (its offer claimed) or
    // EndedUnfinished; a null pack sends nothing.
    static void LogContentProgress(const sr::Ref<PlayerRecord>& record, PackPopupKind status);
    // A resource of the current content gained.
    static void LogContentResource(std::string_view name, std::string_view source, std::string_view currency);

    // The tutorial and the first-session funnel (statistic 0 counts the
    // runs started); the prompt gates carry the content's pairs while it is
    // live.
    static void LogTutorialStep(const sr::Ref<sr::Array<int32_t>>& progress, int32_t step, float fraction,
                                float value);
    static void LogTutorialStart(float fraction);
    // The intro sequence has shown the page of a step; the final step goes
    // once after each resume, code 0 never.
    static void LogSequenceStep(int32_t stepIndex, bool ignored, float seconds);
    static void LogFunnelStep(std::string_view name);
    // One event with one value under the single parameter "value".
    static void LogEventWithValue(const sr::Ref<System::String>& name, const sr::Ref<System::String>& value);
    // The value the native plug-ins last answered with (empty before any),
    // and a report they ask for: an event of the name with the data as its
    // one value.
    static sr::Ref<System::String> get_ReplyValue() {
        return s_ReplyValue.get() == nullptr ? sr::Str("") : s_ReplyValue;
    }
    static void set_ReplyValue(const sr::Ref<System::String>& value) { s_ReplyValue = value; }
    static void Report(const sr::Ref<System::String>& name, const sr::Ref<System::String>& data) {
        LogEventWithValue(name, data);
    }
    static void LogFunnelLoad();
    static void LogFunnelRun();
    static void LogPromptAccepted();
    static void LogPromptDeferred();
    static void LogPromptDeclined();
    // Screens: visits count up in the save data across launches; nothing
    // goes out before the save data has loaded.
    static void LogScreenVisit(std::string_view screen);
    static void LogScreenChoice(std::string_view a, std::string_view b, int32_t value);
    static void LogScreenKeyed(std::string_view target, std::string_view key);
    // A promotion's step (shown, accepted, rewarded): the step's event with
    // the promotion's id and its source suffix, and the player's statistics.
    static void LogPromoEvent(std::string_view action, std::string_view promoId);
    static void LogScreenPlain(std::string_view target, std::string_view key);
    static void LogLinkOpened();
    static void LogLinkDeclined();
    // Adverts: the interstitial counters start at 0 each launch.
    static void LogRewardedAdStart(std::string_view provider, std::string_view rewardKind,
                                   const sr::Ref<System::String>& reward);
    static void LogAdShown(std::string_view provider, std::string_view location);
    static void LogValueEvent(std::string_view value, std::string_view eventName);
    // Runs: the start goes once until the run is set up or ends (the source
    // is kept either way); the end goes to the service too, in the run's mode,
    // once a run: a quit after the run's end (its post-run panel left) is
    // not reported.
    static void LogRunStart(std::string_view source);
    static void LogRunSetup(int32_t character);
    static void LogRunEnd(std::string_view reason);
    // A revive offer has ended (taken or not) after showing the goal message
    // of the kind with its detail (an empty one goes unsent) and progress;
    // the figures since the revive go 0 before the run's first revive.
    static void LogReviveOffer(bool outcome, std::string_view goalKind, std::string_view goalDetail, bool flag,
                               std::string_view offer, float fraction);
    static sr::Ref<System::String> GetMissionSummary();
    static sr::Ref<System::String> GetMissionStates();
    static sr::Ref<System::String> GetMissionState(const sr::Ref<Mission>& mission);
    // The items on the track piece under the hero: the names of those still
    // in play joined by ListSeparator, SplineFallbackText when none is, with
    // every SplineRemoveText taken out; NoValueText off any piece.
    static sr::Ref<System::String> GetSplineText();
    // Whether an item of the piece counts for the spline text: one still in
    // play (active in the scene).
    static bool IsSplineTextEntry(sr::Ref<OrvanEngine::Transform> item);
    using SplineTextSelector = sr::Delegate<bool(sr::Ref<OrvanEngine::Transform>)>;
    // The upgrade level of a row for a character, capped at its last level.
    static int32_t GetUpgradeLevel(int32_t row, int32_t character);
    static bool IsNotLandscape();
    // The first session's funnel start, while no tutorial is in play.
    static void OnFirstSessionCheck();
    // The store and the economy; an item bought with another payment type
    // than the two in-game currencies sends nothing.
    static sr::Ref<System::String> GetRewardName(const sr::Ref<StoreItem>& item);
    static void LogStoreItemOpened(const sr::Ref<StoreItem>& item);
    static void LogItemBought(const sr::Ref<StoreItem>& item);
    // What a grant added to each currency (a pack's gain, whatever its
    // count or an exact amount made it).
    struct CurrencyGain {
        int32_t first;
        int32_t second;
    };
    // Called once the grant is applied; a grant that charged nothing (a
    // reward, a free or linked item, a bundle's content) reports no price.
    // A pack reports one gain a currency it added to, of the amount added.
    static void LogItemAcquired(const sr::Ref<StoreItem>& item, int32_t amount, std::string_view source,
                                bool charged = true, CurrencyGain gain = {});
    static void LogResourceGained(const sr::Ref<StoreItem>& item, int32_t amount, std::string_view source,
                                  std::string_view name, int32_t previous, bool charged = true);
    static void LogFirstCurrencyGained(int32_t amount);
    static void LogSecondCurrencyGained(int32_t amount, int32_t sourceKind);
    static void LogItemGift(const sr::Ref<StoreItem>& item);
    static void LogSingleItemGranted(std::string_view context, std::string_view itemId, int32_t amount);
    static void LogDailyReward(const sr::Ref<StoreItem>& item, int32_t multiplier);
    static void LogDailyProgress(int32_t count);
    // The reward panel has granted a rewarded video's reward of the item at
    // the multiplier; a free reward reports the price "0". The item's name
    // text is its title (a missing one is an error).
    static void LogVideoReward(const sr::Ref<StoreItem>& item, int32_t multiplier, std::string_view price);
    // The video reward's amount and title pairs, onto an event being built.
    static void AddRewardAmount(RelayEvent& event, const sr::Ref<StoreItem>& item, int32_t multiplier);
    // A purchase for real money (only an item sold for it, which no item of
    // the catalogue is), and a purchase that ended otherwise with its
    // status. Items carry no product record: its texts go empty.
    static void LogRealMoneyPurchase(const sr::Ref<StoreItem>& item, std::string_view a, std::string_view b,
                                     bool flag);
    static void LogPurchaseOutcome(const sr::Ref<StoreItem>& item, const sr::Ref<System::String>& text, bool flag,
                                   int32_t status);
    // An answer of the age gate, once the save data has loaded; the saved age
    // and source ride as custom keys.
    static void LogAgeGateEvent(std::string_view kind, const sr::Ref<System::String>& detail);
    // The name of the component's game object.
    static sr::Ref<System::String> GetObjectName(const sr::Ref<OrvanEngine::Component>& component);

    // Statistic bands: a coarse range text of a value.
    static void AddBandedStats();
    static sr::Ref<System::String> BandIntStat(int32_t id, int32_t value);
    static sr::Ref<System::String> BandFloatStat(int32_t id, float value);
    static sr::Ref<System::String> BandLong(int64_t value);
    static sr::Ref<System::String> BandSeconds(float value);
    static sr::Ref<System::String> BandDuration(float value);

    // The configuration's analytics flag, handed to the relay's identity
    // hook (which has no effect).
    static void ApplyConfigFlag();
    // The current context's name on the context label, when there is one.
    void ShowContext();

    // The application-state machine.
    void Register();
    void OnAwake();
    void OnUpdate();
    void OnPause(bool paused);
    void OnInterrupt();
    void OnInterruptEnd();
    AnalyticsAppState get_AppState() const { return m_AppState; }

    // The save store's hand-over after every load.
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFlags(root); }

    SR_FIELD(sr::Ref<Panelkit::UILabel>, m_ContextLabel);
    SR_NONSERIALIZED_FIELD(AnalyticsAppState, m_AppState) = AnalyticsAppState::Created;
    SR_NONSERIALIZED_FIELD(float, m_ResumeTime) = -1.f;

    SR_STATIC_FIELD(int32_t, s_EventCountA) = 0;
    SR_STATIC_FIELD(int32_t, s_EventCountB) = 0;
    SR_STATIC_FIELD(sr::Ref<System::String>, s_CharacterText);  // null reads as the empty text
    SR_STATIC_FIELD(bool, s_EndedByQuit) = false;
    SR_STATIC_FIELD(bool, s_RunStartReported) = false;
    SR_STATIC_FIELD(bool, s_RunEndReported) = false;  // since the run's setup or start
    SR_STATIC_FIELD(sr::Ref<StepTable>, s_StepKindTable);
    SR_STATIC_FIELD(sr::Ref<StepTable>, s_StepCodeTable);
    SR_STATIC_FIELD(int32_t, s_FinalStepCount) = 0;
    SR_STATIC_FIELD(sr::Ref<System::String>, s_RunStartSource);
    SR_STATIC_FIELD(sr::Ref<System::String>, s_ReplyValue);
    SR_STATIC_FIELD(sr::Ref<StatIds>, BandedIntStats);    // made at first use: 77, 0, 87, 73
    SR_STATIC_FIELD(sr::Ref<StatIds>, BandedFloatStats);  // made at first use: 0
    SR_STATIC_FIELD(AnalyticsContext, ContextCode) = AnalyticsContext::Context0;
    SR_STATIC_FIELD(AnalyticsTrackKind, s_TrackKind) = AnalyticsTrackKind::Track0;
    SR_STATIC_FIELD(int32_t, s_AuxCode) = 0;
    SR_STATIC_FIELD(int32_t, s_Screen) = 0;
    SR_STATIC_FIELD(int32_t, s_SubScreen) = 0;
    SR_STATIC_FIELD(bool, s_SavedFlagA) = false;
    SR_STATIC_FIELD(bool, s_SavedFlagB) = false;
    SR_STATIC_FIELD(float, s_StartSeconds) = -1.f;
    SR_STATIC_FIELD(sr::Ref<StatData>, s_StatsData);
    SR_STATIC_FIELD(sr::Ref<sr::Delegate<void(sr::Ref<PluginServiceReply>)>>, s_SocialReplyHandler);
    SR_STATIC_FIELD(sr::Ref<SplineTextSelector>, s_SplineTextSelector);  // made at first use

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnDestroy);
    void Awake() { OnAwake(); }
    void Start() { Register(); }
    void Update() { OnUpdate(); }
    void OnApplicationPause(bool paused) { OnPause(paused); }
    void OnDestroy();

private:
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnHudFlagEvent);
    SR_METHOD(OnLoaderFinishedEvent);
    SR_METHOD(OnDownloadStateEvent);
    SR_METHOD(OnPlayerSignalEvent);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSocialLoginResult);
    SR_METHOD(OnBootstrapDoneEvent);
    SR_METHOD(OnTemplateStateEvent);
    SR_METHOD(OnCharacterEventA);
    SR_METHOD(OnCharacterEventB);
    void OnHudFlagEvent(bool interrupted) { interrupted ? OnInterrupt() : OnInterruptEnd(); }
    void OnLoaderFinishedEvent() {}
    void OnDownloadStateEvent(sr::Ref<System::Object>) {}
    void OnPlayerSignalEvent() { LogRunStart(Names::RunStartSourceBus); }
    void OnSaveRequested() { SaveFlags(); }
    static void LogCurrencyGained(std::string_view name, int32_t amount, int32_t balance, std::string_view source);
    void OnSocialLoginResult(bool, bool) { LogSocialLogin(); }  // (success, publish login)
    void OnBootstrapDoneEvent() { OnFirstSessionCheck(); }
    void OnTemplateStateEvent(sr::Ref<System::Object>) {}
    void OnCharacterEventA() { LogRunEnd(Names::NeutralText); }
    void OnCharacterEventB() { ClearRunStartReported(); }
};

}  // namespace Game

#pragma once
// The menus' occasional pop-ups: conditions beside a trigger decide whether
// it may show, the trigger shows through a named callback of its show
// target, and the manager gathers the triggers of an occasion and starts
// the best of them, or starts one of a list of triggers at once. Main
// thread only.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PopupTrigger;

SR_ENUM_CLASS(PopupConditionKind, int32_t, "", None = 0, OncePerDay = 1, Cooldown = 2, MaxShows = 4, RunCount = 8,
              DateWindow = 16, SignIn = 32, Switch = 64, ShowOnce = 128, Network = 256, AfterEvent = 512,
              Always = 1024);

// A condition of the trigger on its object: its kind, whether it lets the
// pop-up show now, what it does once the pop-up was shown, its settings in
// the trigger's configuration section and its state in the save data
// (keys ending with the trigger's id).
class PopupCondition : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopupCondition, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, triggerId);
    SR_NONSERIALIZED_FIELD(sr::Ref<PopupTrigger>, trigger);

    virtual PopupConditionKind Kind() const { return PopupConditionKind::Always; }
    virtual bool IsSatisfied() { return true; }
    virtual void OnShown() {}
    // Whether the condition has a setting that does something.
    virtual bool ReadConfig() { return false; }
    virtual void SaveState() {}
    virtual void LoadState(const sr::Ref<SaveDataSection>&) {}
    void Remove();
    void ReloadConfig() { ReadConfig(); }
    // The save key of a name: the name and the trigger's id.
    StringRef SaveKey(std::string_view name) const;

    // Written in UTC, invariant: "yyyy-MM-ddTHH:mm:ssZ"; read back as UTC.
    static StringRef DateText(System::DateTime time);
    static bool TryReadDate(const StringRef& text, System::DateTime& time);
    // The last show under SaveKeys::LastShownSaveKey: written once loaded; a year ago
    // when absent, long ago when it is no date.
    static void SaveLastShown(const PopupCondition* condition, bool loaded, System::DateTime lastShown);
    static void LoadLastShown(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, bool& loaded,
                              System::DateTime& lastShown);
    // The template with its day, month, year, hour and minute tokens filled
    // from the time (no zone conversion).
    static StringRef FormatDateTime(System::DateTime time, const StringRef& format);
    // The settings, one "label: value" line each.
    using Setting = std::pair<std::string_view, std::string>;
    static StringRef Describe(std::initializer_list<Setting> settings);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnConfigLoaded() { ReloadConfig(); }
    void OnSaveRequested() { SaveState(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

class AlwaysCondition : public PopupCondition {
    SR_CLASS(AlwaysCondition, PopupCondition);

public:
    PopupConditionKind Kind() const override { return PopupConditionKind::Always; }
    bool ReadConfig() override { return true; }
};

// At most once per UTC calendar day.
class OncePerDayCondition : public PopupCondition {
    SR_CLASS(OncePerDayCondition, PopupCondition);

public:
    SR_NONSERIALIZED_FIELD(System::DateTime, lastShown);
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    PopupConditionKind Kind() const override { return PopupConditionKind::OncePerDay; }
    bool IsSatisfied() override;
    void OnShown() override { lastShown = System::DateTime::get_UtcNow(); }
    bool ReadConfig() override { return true; }
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
};

// Enough time since the last show (the first positive of hours, minutes,
// whole days) and, when set, enough total play time.
class CooldownCondition : public PopupCondition {
    SR_CLASS(CooldownCondition, PopupCondition);

public:
    SR_FIELD(float, minPlayHours) = -1;
    SR_FIELD(int32_t, cooldownDays) = -1;
    SR_FIELD(float, cooldownHours) = -1;
    SR_FIELD(float, cooldownMinutes) = -1;
    SR_NONSERIALIZED_FIELD(System::DateTime, lastShown);
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    PopupConditionKind Kind() const override { return PopupConditionKind::Cooldown; }
    bool IsSatisfied() override;
    void OnShown() override { lastShown = System::DateTime::get_UtcNow(); }
    bool ReadConfig() override;
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
    static float PlayHours();
};

// One show for each life of the component.
class ShowOnceCondition : public PopupCondition {
    SR_CLASS(ShowOnceCondition, PopupCondition);

public:
    SR_NONSERIALIZED_FIELD(bool, alreadyShown) = false;
    PopupConditionKind Kind() const override { return PopupConditionKind::ShowOnce; }
    bool IsSatisfied() override { return !alreadyShown; }
    void OnShown() override { alreadyShown = true; }
    bool ReadConfig() override { return true; }
};

// A capped number of shows, kept across restarts.
class MaxShowsCondition : public PopupCondition {
    SR_CLASS(MaxShowsCondition, PopupCondition);

public:
    SR_FIELD(int32_t, maxShows) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, showCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    PopupConditionKind Kind() const override { return PopupConditionKind::MaxShows; }
    bool IsSatisfied() override { return loaded && showCount < maxShows; }
    void OnShown() override {
        if (loaded) ++showCount;
    }
    bool ReadConfig() override;
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
};

// Only between two configured UTC times, both bounds included.
class DateWindowCondition : public PopupCondition {
    SR_CLASS(DateWindowCondition, PopupCondition);

public:
    SR_FIELD(StringRef, startText);
    SR_FIELD(StringRef, endText);
    SR_FIELD(StringRef, format);
    SR_NONSERIALIZED_FIELD(System::DateTime, start);
    SR_NONSERIALIZED_FIELD(System::DateTime, end);
    void Construct() override;
    PopupConditionKind Kind() const override { return PopupConditionKind::DateWindow; }
    bool IsSatisfied() override;
    bool ReadConfig() override;
    // Both texts parsed in the window's format; false when either is empty
    // or does not parse (that bound becomes the minimum date).
    bool Parse();
    StringRef ToString() const override;
};

// The runs (statistic 0) since each show, in total and within a day window,
// and a floor on statistic 1.
class RunPacingCondition : public PopupCondition {
    SR_CLASS(RunPacingCondition, PopupCondition);

public:
    SR_FIELD(int32_t, minTotalRuns) = -1;
    SR_FIELD(int32_t, minRunsSinceShown) = -1;
    SR_FIELD(int32_t, statThreshold) = -1;
    SR_FIELD(int32_t, minRunsPerDay) = -1;
    SR_NONSERIALIZED_FIELD(System::DateTime, dayWindowStart);
    SR_NONSERIALIZED_FIELD(int32_t, dayWindowStartRuns) = -1;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    SR_NONSERIALIZED_FIELD(int32_t, lastShownRuns) = -1;
    PopupConditionKind Kind() const override { return PopupConditionKind::RunCount; }
    bool IsSatisfied() override;
    void OnShown() override;
    bool ReadConfig() override;
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
    static int32_t Runs();
};

// Enough runs within the day window alone.
class DailyRunsCondition : public PopupCondition {
    SR_CLASS(DailyRunsCondition, PopupCondition);

public:
    SR_FIELD(int32_t, minRunsPerDay) = -1;
    SR_NONSERIALIZED_FIELD(System::DateTime, dayWindowStart);
    SR_NONSERIALIZED_FIELD(int32_t, dayWindowStartRuns) = -1;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    PopupConditionKind Kind() const override { return PopupConditionKind::RunCount; }
    bool IsSatisfied() override;
    void OnShown() override;
    bool ReadConfig() override;
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
};

// Statistic 1 below a ceiling.
class StatBelowCondition : public PopupCondition {
    SR_CLASS(StatBelowCondition, PopupCondition);

public:
    SR_FIELD(int32_t, statThreshold) = -1;
    PopupConditionKind Kind() const override { return PopupConditionKind::RunCount; }
    bool IsSatisfied() override;
    bool ReadConfig() override;
    StringRef ToString() const override;
};

// Open from the tally's mark until the next run.
class AfterEventCondition : public PopupCondition {
    SR_CLASS(AfterEventCondition, PopupCondition);

public:
    SR_NONSERIALIZED_FIELD(int32_t, markedRuns) = -1;
    PopupConditionKind Kind() const override { return PopupConditionKind::AfterEvent; }
    bool IsSatisfied() override;
    StringRef ToString() const override { return System::String::Empty(); }

protected:
    SR_METHOD(Start);
    SR_METHOD(OnTallyPassedMark);
    void Start();
    void OnTallyPassedMark();
};

SR_ENUM_CLASS(SignInRequirement, int32_t, "", SignedIn = 0, SignedOut = 1, Never = 2);
SR_ENUM_CLASS(NetworkRequirement, int32_t, "", Reachable = 0, Unreachable = 1, Never = 2);
SR_ENUM_CLASS(SwitchState, int32_t, "", On = 0, Off = 1);

// The platform's local player signed in, or not.
class SignInCondition : public PopupCondition {
    SR_CLASS(SignInCondition, PopupCondition);

public:
    SR_FIELD(SignInRequirement, requirement) = SignInRequirement::SignedOut;
    SR_NONSERIALIZED_FIELD(StringRef, requirementText);
    PopupConditionKind Kind() const override { return PopupConditionKind::SignIn; }
    bool IsSatisfied() override;
    bool ReadConfig() override;
    StringRef ToString() const override;
};

// The network reachable, or not.
class NetworkCondition : public PopupCondition {
    SR_CLASS(NetworkCondition, PopupCondition);

public:
    SR_NONSERIALIZED_FIELD(StringRef, requirementText);
    SR_FIELD(NetworkRequirement, requirement) = NetworkRequirement::Reachable;
    PopupConditionKind Kind() const override { return PopupConditionKind::Network; }
    bool IsSatisfied() override;
    bool ReadConfig() override;
    StringRef ToString() const override;
};

// A configured on/off switch.
class SwitchCondition : public PopupCondition {
    SR_CLASS(SwitchCondition, PopupCondition);

public:
    SR_FIELD(SwitchState, switchState) = SwitchState::On;
    PopupConditionKind Kind() const override { return PopupConditionKind::Switch; }
    bool IsSatisfied() override { return (int32_t(switchState) & 1) == 0; }
    bool ReadConfig() override;
    StringRef ToString() const override;
};

// The condition names a trigger finds conditions by.
class PopupConditionTypes : public System::Object {
    SR_CLASS(PopupConditionTypes, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TypeGetter = OrvanEngine::GameObject::TypeRef (*)();
    // The type of a condition name; null for a name the table lacks.
    static TypeGetter Find(const StringRef& name);
    // A condition that may be added from configuration: its ReadConfig;
    // false for none and for AlwaysCondition.
    static bool IsAllowed(const sr::Ref<PopupCondition>& condition);
};

class PopupTriggerEntry : public System::Object {
    SR_CLASS(PopupTriggerEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(int32_t, type) = 0;
};

// The bool callbacks without arguments that show targets register under a
// name on their object, for triggers to find.
class PopupCallbacks : public System::Object {
    SR_CLASS(PopupCallbacks, System::Object);

public:
    using Callback = std::function<bool()>;
    static void Register(const sr::Ref<OrvanEngine::GameObject>& owner, std::string_view name, Callback callback);
    static void Unregister(const sr::Ref<OrvanEngine::GameObject>& owner);
    static const Callback* Find(const OrvanEngine::GameObject* owner, const sr::Ref<System::String>& name);
    static inline std::map<std::pair<const OrvanEngine::GameObject*, std::string>, Callback> callbacks;
};

class PopupTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopupTrigger, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<PopupTriggerEntry>>;
    using ConditionList = System::Collections::Generic::List<sr::Ref<PopupCondition>>;

    SR_FIELD(StringRef, triggerId);
    SR_FIELD(StringRef, configSection);
    SR_FIELD(int32_t, priority) = 0;
    SR_FIELD(int32_t, kinds) = int32_t(PopupConditionKind::OncePerDay);
    SR_FIELD(bool, disabled) = false;
    SR_FIELD(bool, allowedInPlay) = false;
    SR_FIELD(float, showDelay) = 0;
    SR_FIELD(sr::Ref<EntryList>, entries);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, checkTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, showTarget);
    SR_FIELD(StringRef, showMethodName);
    SR_FIELD(StringRef, checkMethodName);
    SR_FIELD(bool, listenCustomEvent) = false;
    SR_FIELD(StringRef, customEventName);
    SR_NONSERIALIZED_FIELD(sr::Ref<ConditionList>, conditions);

    void Construct() override;
    bool IsActive(bool force);
    bool Check(const StringRef& name, int32_t type, bool force);
    bool HasEntry(const StringRef& name, int32_t type) const;
    bool HasCondition(const StringRef& name) const;
    bool ContainsKind(PopupConditionKind kind) const;
    void RemoveKind(PopupConditionKind kind);
    void AddConditionsFromText(const StringRef& text);
    void RemoveConditionsFromText(const StringRef& text);
    void CollectFlagConditions();
    void NotifyShown();
    void ShowNow();
    void ShowAfterDelay();
    sr::Coro ShowRoutine();
    void ReloadConfig();
    // The answers of a show target asked by the manager for an occasion.
    void AnswerAccept(const StringRef& name);
    void AnswerDecline(const StringRef& name);
    bool HasComponent(const StringRef& typeName);
    // Adds or destroys the named condition's component; the trigger's list
    // and kinds change only at the next collection or configuration pass.
    void AddCondition(const StringRef& name);
    void RemoveCondition(const StringRef& name);
    void ListenCustomEvent();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnAnyEvent);
    SR_METHOD(ShowNow);
    SR_METHOD(ShowAfterDelay);
    SR_METHOD(AnswerAccept);
    SR_METHOD(AnswerDecline);
    // The custom event starts the delayed show.
    void OnAnyEvent(StringRef name);
    void Awake();
    void Start();
    void OnConfigLoaded() { ReloadConfig(); }
    sr::Coro DelayRoutine();
};

class PopupLimit : public System::Object {
    SR_CLASS(PopupLimit, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(int32_t, limit) = 0;
};

SR_ENUM_CLASS(PopupManagerState, int32_t, "", Idle = 0, Gathering = 1, Showing = 2);

class PopupTriggerManager : public Singleton<PopupTriggerManager> {
    SR_CLASS(PopupTriggerManager, Singleton<PopupTriggerManager>);

public:
    using StringRef = sr::Ref<System::String>;
    using LimitList = System::Collections::Generic::List<sr::Ref<PopupLimit>>;
    using TriggerTable = System::Collections::Generic::Dictionary<StringRef, sr::Ref<PopupTrigger>>;
    using Subscription = std::pair<std::string, int32_t>;  // trigger id, occasion type
    using Candidate = std::pair<std::string, int32_t>;     // trigger id, priority
    using TextList = System::Collections::Generic::List<StringRef>;

    SR_FIELD(int32_t, defaultLimit) = 2;
    SR_FIELD(sr::Ref<LimitList>, limits);
    SR_NONSERIALIZED_FIELD(StringRef, currentName);
    SR_NONSERIALIZED_FIELD(int32_t, pendingAnswers) = 0;
    SR_NONSERIALIZED_FIELD(PopupManagerState, state) = PopupManagerState::Idle;
    SR_NONSERIALIZED_FIELD(sr::Ref<TriggerTable>, triggers);
    std::vector<Candidate> candidates;
    std::map<std::string, std::vector<Subscription>> subscriptions;

    void Register(const sr::Ref<PopupTrigger>& trigger, const sr::Ref<PopupTrigger::EntryList>& entries);
    // Starts at most count of the listed triggers whose tests pass; true
    // when one started. Without a manager, false.
    static bool ShowNext(int32_t count, const StringRef& ids, bool sort, bool force);
    static bool ShowNext(int32_t count, const StringRef& ids, int32_t) { return ShowNext(count, ids, false, false); }
    bool ShowList(int32_t count, const StringRef& ids, bool sort, bool force);
    void Answer(const StringRef& id, const StringRef& name, int32_t priority, bool accept);
    sr::Ref<PopupTrigger> FindTrigger(const StringRef& id) const;
    int32_t GetLimit(const StringRef& name) const;
    void ProcessCandidates();
    void Occasion(const StringRef& name, int32_t type);
    // Each trigger shown, as its id, and each direct ask, as "count ids",
    // for the run's report.
    SR_STATIC_FIELD(sr::Ref<TextList>, shown);
    SR_STATIC_FIELD(sr::Ref<TextList>, asked);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnPopupCheckType1);
    SR_METHOD(OnPopupCheckType0);
    SR_METHOD(OnShowPopupTriggers);
    void Awake();
    void OnEnable();
    void OnPopupCheckType1(StringRef name) { Occasion(name, 1); }
    void OnPopupCheckType0(StringRef name) { Occasion(name, 0); }
    void OnShowPopupTriggers(StringRef ids) { ShowList(1, ids, false, false); }
    sr::Coro GatherRoutine(StringRef name, int32_t type);
    sr::Coro WaitAnswers();
    sr::Coro ProcessWhenFree();
    sr::Coro WaitScreensClosed();
    void StopGathering();
    sr::Ref<OrvanEngine::Coroutine> gatherRoutine, answerRoutine, freeRoutine;
};

// Announces its occasion to the pop-up triggers each time the front end
// settles in the menu, a frame later.
class PopupOccasion : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopupOccasion, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, occasion);
    SR_FIELD(int32_t, type) = 1;

protected:
    SR_METHOD(Start);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void OnGameFlowStateSettled(GameFlowState state);
    sr::Coro AnnounceLater();
};

}  // namespace Game

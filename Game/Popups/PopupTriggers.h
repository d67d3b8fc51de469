#pragma once
// The menus' occasional pop-ups: conditions beside a trigger decide whether
// it may show, the trigger shows through a named callback of its show
// target, and the manager gathers the triggers of an occasion and starts
// the best of them, or starts one of a list of triggers at once. Main
// thread only. Here: the small conditions, the names a trigger finds
// conditions by, the manager's trigger entries and the show callbacks.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "Game/Framework/GameFlowState.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

class PopupLimit : public System::Object {
    SR_CLASS(PopupLimit, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(int32_t, limit) = 0;
};

SR_ENUM_CLASS(PopupManagerState, int32_t, "", Idle = 0, Gathering = 1, Showing = 2);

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

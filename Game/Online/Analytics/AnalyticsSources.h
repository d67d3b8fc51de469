#pragma once
// What the analytics events read of the rest of the game that the game
// does not hold yet, each in the least form the events need: the run's
// progress value, the progression map, the reward panel and the plug-in
// service manager's request. Each class keeps the name and the calls its
// owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Panels/PanelServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The run-progress value: 0 while there is no run progress.
class RunProgress : public System::Object {
    SR_CLASS(RunProgress, System::Object);

public:
    static int32_t GetValue() { return value; }
    SR_STATIC_FIELD(int32_t, value) = 0;
};

// The progression map's figures; -1 while its holder is not ready.
class ProgressMap : public System::Object {
    SR_CLASS(ProgressMap, System::Object);

public:
    static bool get_Exists() { return exists; }
    static int32_t GetLevel() { return level; }
    static float GetPercent() { return percent; }
    static int32_t GetTotal() { return exists ? total : -1; }
    static int32_t GetLevelValue() { return exists ? levelValue : -1; }
    static int32_t GetFieldA() { return exists ? fieldA : -1; }
    static int32_t GetFieldB() { return exists ? fieldB : -1; }
    SR_STATIC_FIELD(bool, exists) = true;
    SR_STATIC_FIELD(int32_t, level) = 0;
    SR_STATIC_FIELD(float, percent) = 0.f;
    SR_STATIC_FIELD(int32_t, total) = 0;
    SR_STATIC_FIELD(int32_t, levelValue) = 0;
    SR_STATIC_FIELD(int32_t, fieldA) = 0;
    SR_STATIC_FIELD(int32_t, fieldB) = 0;
};

// The panel that grants a rewarded video's reward: whether the reward is
// free and its two amounts. The current panel is null until a reward screen
// (or the granting code) sets one.
class RewardPanel : public System::Object {
    SR_CLASS(RewardPanel, System::Object);

public:
    static sr::Ref<RewardPanel> get_Current();
    static void set_Current(const sr::Ref<RewardPanel>& panel) { current = panel; }
    bool get_Flag() const { return Flag; }
    int32_t GetTotal() const { return AmountA + AmountB; }

    SR_NONSERIALIZED_FIELD(bool, Flag) = false;  // the reward is free
    SR_NONSERIALIZED_FIELD(int32_t, AmountA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, AmountB) = 0;
    SR_STATIC_FIELD(sr::Ref<RewardPanel>, current);
};

// The plug-in service manager's reply: a list of entries.
class PluginServiceReply : public System::Object {
    SR_CLASS(PluginServiceReply, System::Object);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<System::String>>;
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryList>, entries);
};

// The plug-in service manager: a request whose reply comes later to the
// given callback. Until its owner sends it, a request is only counted.
class PluginServiceManager : public System::Object {
    SR_CLASS(PluginServiceManager, System::Object);

public:
    using ReplyHandler = sr::Delegate<void(sr::Ref<PluginServiceReply>)>;
    static sr::Ref<PluginServiceManager> get_Instance();
    void Request(const sr::Ref<ReplyHandler>& handler);

    SR_NONSERIALIZED_FIELD(int32_t, requests) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<ReplyHandler>, lastHandler);
    SR_STATIC_FIELD(sr::Ref<PluginServiceManager>, instance);
};

}  // namespace Game

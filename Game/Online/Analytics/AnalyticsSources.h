#pragma once
// What the analytics events read of the rest of the game: the run's
// progress value, the progression map, the reward panel and the plug-in
// service manager's request.
#include <cstdint>

#include "Game/Panels/PanelServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The run's progress: the whole seconds the current run has been played
// (the statistics' run clock); 0 without the statistics.
class RunProgress : public System::Object {
    SR_CLASS(RunProgress, System::Object);

public:
    static int32_t GetValue();
};

// The progression map: the post-run map's marker on its strip of stages.
// The holder is the map's progress tracker; it is ready once the tracker
// knows the stage its marker stands in. The level is that stage's place on
// the strip (authored and generated stages alike),
// the percent the marker's share of it, the total the length of every
// stage of the strip's list, the level value the current stage's length,
// and the two fields the current and the target distance (whole units).
// GetLevel needs the tracker (NullReferenceException without one); the
// other figures are -1 (the percent 0) while it is not ready.
class ProgressMap : public System::Object {
    SR_CLASS(ProgressMap, System::Object);

public:
    static bool get_Exists();
    static bool IsReady();
    static int32_t GetLevel();
    static float GetPercent();
    static int32_t GetTotal();
    static int32_t GetLevelValue();
    static int32_t GetFieldA();
    static int32_t GetFieldB();
};

// The panel that grants a rewarded video's reward: whether the reward is
// free and its two amounts. The rewarded offer makes itself the current
// panel while its video plays and gives the place up when the video ends;
// null while no video reward is on offer.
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

// The plug-in service manager: a request for the signed-in player's friends
// on the social network. The reply goes to the given callback as soon as
// the social side answers (it holds the friends' user ids once the player
// is signed in, so that is at once): its entries those ids, none while
// nobody is signed in.
class PluginServiceManager : public System::Object {
    SR_CLASS(PluginServiceManager, System::Object);

public:
    using ReplyHandler = sr::Delegate<void(sr::Ref<PluginServiceReply>)>;
    static sr::Ref<PluginServiceManager> get_Instance();
    void Request(const sr::Ref<ReplyHandler>& handler);
    // The waiting request's reply; nothing when none waits.
    void Reply();

    SR_NONSERIALIZED_FIELD(int32_t, requests) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<ReplyHandler>, lastHandler);
    SR_STATIC_FIELD(sr::Ref<PluginServiceManager>, instance);
};

}  // namespace Game

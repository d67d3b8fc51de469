#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The tutorial's lines: each step as it starts ("tutorial steps": its index
// and kind), each step in which the boss showed ("boss shown": the step's
// index, once), each reticule the boss fires ("boss shots": its lane) and
// what became of it once it met or passed the hero ("boss shot outcomes":
// its frame, hit, dodged or missed, its lane), each marker it throws ("boss markers": its lane), each sound it plays ("boss
// sounds": its name), the gesture prompt of each drill as its window
// opens ("drill prompts": its step text, and whether it stands on the
// drill's target on screen or how far from it, in hundredths of the screen) and the frame of the sequence's end ("tutorial
// finished").
class TutorialRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialRunReport, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view StepsKey = "tutorial steps";
    static constexpr std::string_view BossShownKey = "boss shown";
    static constexpr std::string_view FinishedKey = "tutorial finished";
    static constexpr std::string_view ShotsKey = "boss shots";
    static constexpr std::string_view MarkersKey = "boss markers";
    static constexpr std::string_view SoundsKey = "boss sounds";
    static constexpr std::string_view PromptsKey = "drill prompts";
    static constexpr std::string_view InViewKey = "boss in view";
    static constexpr std::string_view ShotOutcomesKey = "boss shot outcomes";

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnTutorialWindowOpened);
    void Awake();
    void OnDestroy();
    void LateUpdate();
    void OnTutorialStepStarted(int32_t index);
    void OnTutorialSequenceFinished();
    void OnTutorialWindowOpened() { promptPending = true; }
    void ReportPrompt();

    std::set<int32_t> shownIn;
    int32_t shotsSeen = 0, outcomesSeen = 0, markersSeen = 0, soundsSeen = 0;
    bool promptPending = false;
};

}  // namespace Game

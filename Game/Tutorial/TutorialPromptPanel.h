#pragma once
// The guided stage's prompt panel: a row of prompt objects shown one after
// another, each for a while, when the boss's spring throws the hero up.
// `StartSequence` starts the showing over from the first prompt; each one
// shown is told on the bus with its index.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TutorialPromptPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialPromptPanel, OrvanEngine::ScriptBehaviour);

public:
    using PromptList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;

    SR_FIELD(sr::Ref<PromptList>, prompts);
    SR_FIELD(float, promptSeconds) = 1.f;
    SR_NONSERIALIZED_FIELD(int32_t, stepIndex) = 0;
    SR_NONSERIALIZED_FIELD(bool, showing) = false;

    TutorialPromptPanel() : prompts(PromptList::New()) {}

    // From the first prompt again; a showing under way is cut short.
    void StartSequence();
    int32_t get_StepIndex() const { return stepIndex; }
    bool get_IsShowing() const { return showing; }

private:
    SR_METHOD(Start);
    void Start() { ShowOnly(-1); }
    // Only the prompt at the index active (none for -1).
    void ShowOnly(int32_t index);
    sr::Coro Display();
};

}  // namespace Game

#include "Game/Tutorial/TutorialPromptPanel.h"

#include "Game/Framework/EventBus.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

void TutorialPromptPanel::StartSequence() {
    StopAllCoroutines();
    stepIndex = 0;
    StartCoroutine(Display());
}

void TutorialPromptPanel::ShowOnly(int32_t index) {
    for (int32_t i = 0; i < prompts->get_Count(); ++i)
        if (const sr::Ref<OrvanEngine::GameObject>& prompt = (*prompts)[i]; prompt != nullptr)
            prompt->SetActive(i == index);
}

sr::Coro TutorialPromptPanel::Display() {
    showing = true;
    for (; stepIndex < prompts->get_Count(); ++stepIndex) {
        ShowOnly(stepIndex);
        EventBus::Send<Events::TutorialPromptShown>(stepIndex);
        co_yield sr::New<OrvanEngine::WaitForSeconds>(promptSeconds);
    }
    ShowOnly(-1);
    showing = false;
}

}  // namespace Game

#include "Game/HUD/ResumeCountdown.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

void ResumeCountdown::OnEnable() { EventBus::Listen<Events::ResumeRequested>(sr::Ref<System::Object>(this)); }

void ResumeCountdown::OnDisable() {
    EventBus::Unlisten<Events::ResumeRequested>(sr::Ref<System::Object>(this));
}

void ResumeCountdown::OnResumeRequested() {
    if (!ready) {
        ready = true;
        return;
    }
    if (root != nullptr) root->SetActive(true);
    count = kFirstNumber;
    StartCoroutine(CountdownRoutine());
    ready = false;
}

void ResumeCountdown::FindParts() {
    if (countAnimation != nullptr && countLabel != nullptr) return;
    const GameObjectRef from = root != nullptr ? root : get_gameObject();
    countAnimation = from->GetComponentInChildren<OrvanEngine::Animation>();
    countWidget = from->GetComponentInChildren<Panelkit::UIWidget>();
    countLabel = from->GetComponentInChildren<Panelkit::UILabel>();
}

void ResumeCountdown::ShowNumber() {
    if (countLabel != nullptr) countLabel->set_text(sr::Str(count > 0 ? std::to_string(count) : std::string()));
    if (countAnimation != nullptr) {
        countAnimation->Stop();
        Panelkit::PanelkitTools::PlayAnimation(countAnimation, true, true, false);
    }
    if (count > 0)
        get_gameObject()->SendMessage(sr::Str(MenuNames::Trigger), sr::Ref<System::Object>(this),
                                      SendMessageOptions::NoReceiverRequired);
}

void ResumeCountdown::Finish() {
    GameFlowManager::SetState(GameFlowState::Playing);
    EventBus::Send<Events::CountdownFinished>();
    if (root == nullptr) return;
    root->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
    root->SetActive(false);
}

sr::Coro ResumeCountdown::CountdownRoutine() {
    co_yield nullptr;
    FindParts();
    count = kFirstNumber;
    for (;;) {
        if (count <= 0) {
            Finish();
            co_return;
        }
        ShowNumber();
        --count;
        for (float timer = kNumberSeconds; timer > 0; timer -= UnscaledTime::get_DeltaTime()) co_yield nullptr;
    }
}

}  // namespace Game

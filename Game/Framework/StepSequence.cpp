#include "Game/Framework/StepSequence.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/Names.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

void StepSequence::Begin() {
    current = nullptr;
    next = nullptr;
    delay = 0.2f;
    running = true;
}

bool StepSequence::Update(float dt) {
    const bool finished = current == nullptr || current->Invoke(dt);
    running = !finished;
    return finished;
}

bool StepSequence::WaitStep(float dt) {
    elapsed += dt;
    if (delay < elapsed) {
        current = next;
        next = nullptr;
        elapsed = 0;
        delay = 0.2f;
    }
    return false;
}

void StepSequence::WaitThen(const StepRef& step, float seconds) {
    if (waitStep == nullptr) waitStep = Step(&StepSequence::WaitStep);
    current = waitStep;
    next = step;
    delay = seconds;
}

void StepSequence::Play(const sr::Ref<OrvanEngine::GameObject>& target, bool receiverRequired) {
    if (target == nullptr) return;
    target->SendMessage(sr::Str(Names::PanelPlayMessage), receiverRequired
                                                              ? OrvanEngine::SendMessageOptions::RequireReceiver
                                                              : OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void StepSequence::PlayClip(const sr::Ref<OrvanEngine::AudioClip>& clip) {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

sr::Ref<OrvanEngine::GameObject> StepSequence::Find(std::string_view name) {
    return OrvanEngine::GameObject::Find(sr::Str(name));
}

sr::Ref<OrvanEngine::GameObject> StepSequence::FindUnder(const sr::Ref<OrvanEngine::GameObject>& root,
                                                         std::string_view name) {
    return root == nullptr ? nullptr : GameUtil::FindChildByName(root, sr::Str(name));
}

}  // namespace Game

#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The reward screens' report in a headless run: the items-received screen
// filled, a prize chosen (its id) or declined, under "reward events" of the
// run summary beside the notices shown, and in the log with the frame.
class RewardRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RewardRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnItemsReceivedShown);
    SR_METHOD(OnPrizeChosen);
    SR_METHOD(OnPrizeDeclined);
    void Awake();
    void OnDestroy();
    void OnItemsReceivedShown();
    void OnPrizeChosen(sr::Ref<System::Object> item);
    void OnPrizeDeclined();
};

}  // namespace Game

#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The count of 3, 2, 1 before a halted run goes on. A ResumeRequested shows
// the root and counts one number a second of real time (the run's time
// stands still meanwhile); after the 1 has stood its second the run is put
// back to playing, CountdownFinished goes out and the root hides. A request
// that comes while counting only re-arms: the one after it counts anew.
class ResumeCountdown : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResumeCountdown, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(GameObjectRef, root);
    SR_FIELD(sr::Ref<OrvanEngine::Animation>, countAnimation);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, countWidget);  // kept with the number, found with it
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);

    static constexpr int32_t kFirstNumber = 3;
    static constexpr float kNumberSeconds = 1.0f;

    bool IsReady() const { return countLabel != nullptr && countAnimation != nullptr && count >= 0; }
    void ResetCount() { count = kFirstNumber; }
    int32_t get_Count() const { return count; }
    bool get_Ready() const { return ready; }

private:
    SR_PRIVATE_FIELD(int32_t, count) = -1;
    SR_PRIVATE_FIELD(bool, ready) = true;

    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnResumeRequested);
    void OnEnable();
    void OnDisable();
    void OnResumeRequested();

    sr::Coro CountdownRoutine();
    void FindParts();
    void ShowNumber();
    void Finish();
};

}  // namespace Game

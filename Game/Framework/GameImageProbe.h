#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Logs its messages with the frame they come in, and raises a script
// exception from a message sent by name, a coroutine step and an invoke.
class GameImageProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameImageProbe, OrvanEngine::ScriptBehaviour);

public:
    // Updates logged; later ones run silently.
    SR_FIELD(int32_t, loggedUpdates) = 3;

private:
    SR_PRIVATE_FIELD(int32_t, updates) = 0;
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(FailInMessage);
    SR_METHOD(FailInInvoke);
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void FailInMessage();
    void FailInInvoke();
    sr::Coro FailingRoutine();
};

}  // namespace Game

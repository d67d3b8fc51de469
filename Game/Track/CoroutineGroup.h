#pragma once
// Runs a routine either spread over frames, as a coroutine of its owner,
// or at once, stepped to its end within the call.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CoroutineGroup : public System::Object {
    SR_CLASS(CoroutineGroup, System::Object);

public:
    // A routine run at once that has not ended after this many steps is
    // stopped with an error: a wait that never ends would hang the frame.
    static constexpr int32_t kMaxSteps = 1000000;

    // Spread: starts the routine on the owner and returns the handle (none
    // without an owner). Otherwise steps the routine's own steps to the end,
    // ignoring what they yield, and returns none.
    static sr::Ref<OrvanEngine::Coroutine> Run(const sr::Ref<OrvanEngine::ScriptBehaviour>& owner, sr::Coro routine,
                                               bool spread);
};

}  // namespace Game

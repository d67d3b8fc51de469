#pragma once
// Runs a routine either spread over frames, as a coroutine of its owner,
// or at once, stepped to its end within the call; and runs a set of
// routines side by side, waiting until all of them have ended.
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Counts the tracked routines that have started and not yet ended.
class CoroutineCounter : public System::Object {
    SR_CLASS(CoroutineCounter, System::Object);

public:
    // Counts the routine while it runs on the owner.
    sr::Coro Track(sr::Ref<OrvanEngine::ScriptBehaviour> owner, sr::Coro routine);
    bool get_IsRunning() const { return running > 0; }
    SR_NONSERIALIZED_FIELD(int32_t, running) = 0;
};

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
    // Starts every routine that is not null on the owner at once; the
    // handle's routine ends once all of them have.
    static sr::Ref<OrvanEngine::Coroutine> StartAll(const sr::Ref<OrvanEngine::ScriptBehaviour>& owner,
                                                    std::vector<sr::Coro> routines);

private:
    static sr::Coro RunAll(sr::Ref<OrvanEngine::ScriptBehaviour> owner, std::vector<sr::Coro> routines);
};

}  // namespace Game

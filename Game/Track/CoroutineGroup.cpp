#include "Game/Track/CoroutineGroup.h"

#include <string>

#include "ScriptAPI/Debug.h"

namespace Game {

sr::Ref<OrvanEngine::Coroutine> CoroutineGroup::Run(const sr::Ref<OrvanEngine::ScriptBehaviour>& owner,
                                                    sr::Coro routine, bool spread) {
    if (spread) return owner != nullptr ? owner->StartCoroutine(routine) : nullptr;
    if (!routine) return nullptr;
    for (int32_t step = 0; step < kMaxSteps; ++step)
        if (!routine.MoveNext()) return nullptr;
    std::string name = owner.get() != nullptr ? std::string(owner->GetClass()->Name()) : std::string("no owner");
    OrvanEngine::Debug::LogError(sr::Str("CoroutineGroup.Run: the routine of " + name + " did not end within " +
                                         std::to_string(kMaxSteps) + " steps and was stopped"));
    routine.Dispose();
    return nullptr;
}

}  // namespace Game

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

sr::Coro CoroutineCounter::Track(sr::Ref<OrvanEngine::ScriptBehaviour> owner, sr::Coro routine) {
    ++running;
    co_yield owner->StartCoroutine(std::move(routine));
    --running;
}

sr::Ref<OrvanEngine::Coroutine> CoroutineGroup::StartAll(const sr::Ref<OrvanEngine::ScriptBehaviour>& owner,
                                                         std::vector<sr::Coro> routines) {
    return owner->StartCoroutine(RunAll(owner, std::move(routines)));
}

sr::Coro CoroutineGroup::RunAll(sr::Ref<OrvanEngine::ScriptBehaviour> owner, std::vector<sr::Coro> routines) {
    const auto counter = sr::New<CoroutineCounter>();
    for (sr::Coro& routine : routines)
        if (routine) owner->StartCoroutine(counter->Track(owner, std::move(routine)));
    routines.clear();
    while (counter->running > 0) co_yield nullptr;
}

}  // namespace Game

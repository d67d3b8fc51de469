#pragma once
// Reports the ring groups whose last ring of some tag was taken since the
// last draw: RingTagCompleted with the line's ring count and extent, and
// the hero's tag effect. The ring renderer runs it just before its draw
// pass, which clears the groups' marks.
#include <cstdint>
#include <string_view>

#include "Game/Rings/RingGroupManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RingTagWatcher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingTagWatcher, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroupManager>, groups);
    SR_NONSERIALIZED_FIELD(float, interval) = 0.1f;

    // The groups marked since the last draw; the reports sent.
    int32_t Step();

private:
    SR_METHOD(Awake);
    void Awake() { groups = get_gameObject()->GetComponent<RingGroupManager>(); }
};

}  // namespace Game

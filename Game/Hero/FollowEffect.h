#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// An effect that follows an anchor, looking back along it; AlongUp puts it
// below the anchor by the value it is given.
class FollowEffect : public System::Object {
    SR_CLASS(FollowEffect, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect);
    SR_FIELD(bool, AlongUp) = false;
    SR_NONSERIALIZED_FIELD(bool, Playing) = false;

    // Mode 0 starts it, 1 stops it, 2 notices that it ended; it then sits
    // at the anchor. Nothing without an effect, here and in Play and Stop.
    void Update(int32_t mode, const sr::Ref<OrvanEngine::Transform>& anchor, float value);
    void Play();
    void Stop();
};

}  // namespace Game

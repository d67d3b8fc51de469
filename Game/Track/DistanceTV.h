#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/TextMesh.h"

namespace Game {

class DistanceTV : public SpawnableObject {
    SR_CLASS(DistanceTV, SpawnableObject);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Distance TV")));

public:
    static constexpr std::string_view DistanceSuffix = " m";
    static constexpr float kForwardShift = 3.f;
    static constexpr float kBobSpeed = 1.5f;

    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, BobCurve);
    SR_FIELD(sr::Ref<OrvanEngine::TextMesh>, Label);

    // Handed out: 3 units further along its own forward, then bobbing.
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    void SetDistance(int32_t value);

private:
    SR_METHOD(DistanceBobTask);
    // From a random point of the curve, 1.5 times as fast, over twice its
    // length before it starts again; for as long as the sign is active.
    sr::Coro DistanceBobTask();
};

}  // namespace Game

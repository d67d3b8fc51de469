#pragma once
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Falling decorations of the post-run map (leaves, flakes): each falls at
// its own speed through a band between two markers, spins slowly about the
// view axis, sways with its spin and wraps from the band's bottom to its
// top. The map camera shifts them against its own moves, one unit for
// every parallaxDivisor units it moves. Real time, like the rest of the map.
class DriftingDecorations : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DriftingDecorations, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;

    SR_FIELD(sr::Ref<ObjectList>, objects);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, topMarker);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, bottomMarker);
    SR_FIELD(float, fallSpeedMin) = 10.f;
    SR_FIELD(float, fallSpeedMax) = 20.f;
    SR_FIELD(float, spinSpeedMin) = 0.f;
    SR_FIELD(float, spinSpeedMax) = 2.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, angles);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, spinSpeeds);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, fallSpeeds);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<Vector3>>, homePositions);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, heights);
    SR_NONSERIALIZED_FIELD(Vector3, offset);
    SR_NONSERIALIZED_FIELD(float, top) = 0.f;
    SR_NONSERIALIZED_FIELD(float, bottom) = 0.f;
    SR_NONSERIALIZED_FIELD(float, span) = 0.f;
    SR_FIELD(float, parallaxDivisor) = 1300.f;

    void Shift(float dx, float dy);
    void Drift(float dt);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

}  // namespace Game

#pragma once
// The path the hero takes between a start and a stop request, drawn every
// frame as a translucent tube: a ring of quads around each segment, in the
// colour of the hero's effects, opaque at the first point and fading out
// over the first fadeLength units of the path.
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterDebugDrawer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterDebugDrawer, OrvanEngine::ScriptBehaviour);

public:
    using PointList = System::Collections::Generic::List<OrvanEngine::Vector3>;
    // One corner of a quad: where and in what colour.
    struct Corner {
        OrvanEngine::Vector3 at;
        OrvanEngine::Color colour;
    };

    SR_FIELD(sr::Ref<OrvanEngine::Material>, material);
    SR_FIELD(int32_t, segments) = 16;
    SR_FIELD(float, fadeLength) = 5.f;
    SR_NONSERIALIZED_FIELD(bool, startRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, stopRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, recording) = false;
    SR_FIELD(float, heightOffset) = 0.5f;
    SR_FIELD(float, radius) = 0.5f;
    SR_NONSERIALIZED_FIELD(sr::Ref<PointList>, path);
    SR_STATIC_FIELD(sr::Ref<CharacterDebugDrawer>, Instance);
    // How far the target lock moved the world this frame (zero without one).
    static inline std::function<OrvanEngine::Vector3()> shiftSource;

    static sr::Ref<CharacterDebugDrawer> get_Instance() { return Instance; }
    void RequestStart() {
        startRequested = true;
        stopRequested = false;
    }
    void RequestStop() {
        startRequested = false;
        stopRequested = true;
    }
    // The path's alpha factor this far along it.
    float FadeAt(float travelled) const;
    // The tube's quads, four corners each (the start's cap first); none
    // for a path under two points.
    std::vector<Corner> Quads(OrvanEngine::Color colour) const;
    // One frame's recording at the hero's point.
    void Record(OrvanEngine::Vector3 heroPoint);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnRenderObject);
    SR_METHOD(OnHeroStateExited);
    void Awake();
    void Start();
    void Update();
    void OnRenderObject();
    void OnHeroStateExited() { RequestStop(); }
};

}  // namespace Game

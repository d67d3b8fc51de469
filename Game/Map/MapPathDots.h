#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One dot of the trail: its share of the path, its HUD place and its object.
class MapPathDot : public System::Object {
    SR_CLASS(MapPathDot, System::Object);

public:
    SR_NONSERIALIZED_FIELD(float, t) = 0.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, position);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, widget);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, dotTransform);
};

// The trail of the player's progress: dots laid evenly along the current
// stage's path, each shown once the map distance has passed it; laid again
// when the stage changes or the map shows, faded out at a stage's goal.
class MapPathDots : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapPathDots, OrvanEngine::ScriptBehaviour);

public:
    using DotList = System::Collections::Generic::List<sr::Ref<MapPathDot>>;
    static constexpr float kFadeSeconds = 1.5f;

    SR_NONSERIALIZED_FIELD(sr::Ref<DotList>, dots);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, dotPrefab);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, dotParent);
    SR_FIELD(int32_t, dotSpacing) = 100;

    void Rebuild();
    void FadeOut() { StartCoroutine(Fade(kFadeSeconds)); }
    void UpdateDots();
    void ClearDots();

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapGoalReached);
    SR_METHOD(OnStageChanged);
    SR_METHOD(OnMapShown);
    void Start();
    void Update() { UpdateDots(); }
    void OnDestroy();
    void OnMapGoalReached() { FadeOut(); }
    void OnStageChanged(sr::Ref<System::Object>) { Rebuild(); }
    void OnMapShown() { Rebuild(); }

private:
    sr::Coro Fade(float duration);
};

}  // namespace Game

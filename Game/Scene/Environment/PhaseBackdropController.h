#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Menus/PresentationServices.h"
#include "Game/Track/TrackCatalogue.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class PhaseBackdropController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PhaseBackdropController, OrvanEngine::ScriptBehaviour);

public:
    using Color = OrvanEngine::Color;
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    using ColorArray = sr::Array<Color>;
    using TextArray = sr::Array<sr::Ref<System::String>>;

    SR_FIELD(sr::Ref<ObjectArray>, backdrops);
    SR_FIELD(Color, glowFrom);
    SR_FIELD(Color, glowTo);
    SR_FIELD(Color, tintFrom);
    SR_FIELD(Color, tint);
    SR_FIELD(Color, tintTo);
    SR_FIELD(float, brightness) = 1.3f;
    SR_FIELD(sr::Ref<ColorArray>, phaseTints);
    SR_FIELD(sr::Ref<TextArray>, backdropNames);
    SR_NONSERIALIZED_FIELD(int32_t, sectionOverride) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, backdropIndex) = 0;
    SR_NONSERIALIZED_FIELD(bool, backdropsResolved) = false;

    void OnPhaseChanged(int32_t phase);
    void Apply();
    void ResolveBackdrops();

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnEnvironmentPhaseChanged);
    SR_METHOD(OnRunStartInfo);
    SR_METHOD(OnLevelReady);
    void OnEnvironmentPhaseChanged(EnvironmentPhase phase) { OnPhaseChanged(static_cast<int32_t>(phase)); }
    void OnRunStartInfo(sr::Ref<System::Object> record);
    void OnLevelReady();
    void Step(float t);
    sr::Coro FadeRoutine();
};

}  // namespace Game

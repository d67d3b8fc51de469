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

class PhaseTextureBlend : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PhaseTextureBlend, OrvanEngine::ScriptBehaviour);

public:
    using TextureArray = sr::Array<sr::Ref<OrvanEngine::Texture>>;

    SR_FIELD(sr::Ref<TextureArray>, phase3Textures);
    SR_FIELD(sr::Ref<TextureArray>, phase0Textures);
    SR_FIELD(sr::Ref<TextureArray>, phase1Textures);
    SR_FIELD(sr::Ref<TextureArray>, phase2Textures);
    SR_FIELD(sr::Ref<OrvanEngine::Renderer>, targetRenderer);
    SR_NONSERIALIZED_FIELD(float, blendElapsed) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, blendCurve);
    SR_NONSERIALIZED_FIELD(int32_t, sectionOverride) = -1;

    sr::Ref<OrvanEngine::Texture> GetPhaseTexture(int32_t phase);
    void OnPhaseChanged(int32_t phase);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnEnvironmentPhaseChanged);
    SR_METHOD(OnRunStartInfo);
    void OnEnvironmentPhaseChanged(EnvironmentPhase phase) { OnPhaseChanged(static_cast<int32_t>(phase)); }
    void OnRunStartInfo(sr::Ref<System::Object> record);
    sr::Coro BlendRoutine(sr::Ref<OrvanEngine::Material> material);
};

}  // namespace Game

#pragma once
// The world's look follows the environment phase. Each new phase fades it
// from the old phase to the new one: the backdrop controller shows the
// track section's backdrop and fades its glow (the lighting's colours) and
// tint (the phase's); the texture blend cross-fades a renderer from one
// phase texture to the next; the environment materials show the section's
// environment set and fade its material values and a global shader value.
// Every fade runs for the phase manager's duration T: each frame the time
// left r drops by the frame time and the values are applied at
// t = 1 - clamp01(r / T), so the last frame has t = 1; with T <= 0 nothing
// is applied. The per-section assets are picked by the run start's section,
// else the hero's track generator's current one; an index beyond the
// authored arrays stops the operation with one log line.
#include <cstdint>
#include <string_view>

#include "Game/Menus/PresentationServices.h"
#include "Game/Track/TrackCatalogue.h"
#include "Game/Track/TrackTheme.h"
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

namespace PhaseVisualNames {
inline constexpr std::string_view BackdropNameA = "BackdropA";
inline constexpr std::string_view BackdropNameB = "BackdropB";
inline constexpr std::string_view EnvironmentNameA = "EnvironmentA";
inline constexpr std::string_view EnvironmentNameB = "EnvironmentB";
inline constexpr std::string_view EnvironmentTagA = "EnvironmentSetA";
inline constexpr std::string_view EnvironmentTagB = "EnvironmentSetB";
inline constexpr std::string_view BackdropGlowProperty = "_Glow";
inline constexpr std::string_view BackdropTintProperty = "_Tint";
inline constexpr std::string_view BlendProperty = "_Blend";
inline constexpr std::string_view BlendFromTextureProperty = "_BlendFrom";
inline constexpr std::string_view BlendToTextureProperty = "_BlendTo";
inline constexpr std::string_view EnvFromTextureProperty = "_EnvFrom";
inline constexpr std::string_view EnvToTextureProperty = "_EnvTo";
inline constexpr std::string_view EnvTintProperty = "_EnvTint";
inline constexpr std::string_view EnvShadeProperty = "_EnvShade";
inline constexpr std::string_view EnvValueProperty = "_EnvValue";
inline constexpr std::string_view EnvBlendProperty = "_EnvBlend";
inline constexpr std::string_view EnvGlobalProperty = "_EnvGlobal";
inline constexpr std::string_view EnvironmentMaskFeature = "EnvironmentMask";
inline constexpr std::string_view GeneratedMaterialsFeature = "GeneratedMaterials";
}  // namespace PhaseVisualNames

// The fade's value at the time left: 1 - clamp01(remaining / duration).
float PhaseFadeAt(float remaining, float duration);

// The track section the phase visuals read: `sectionOverride`, else the
// hero's track generator's current section; null (logged when the index
// is beyond the database) when there is none.
sr::Ref<TrackTheme> PhaseSection(int32_t sectionOverride, std::string_view who);

// The materials the generated scenery is drawn with; when they are made it
// announces GeneratedMaterialsReady.
class GeneratedMaterialProvider : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GeneratedMaterialProvider, OrvanEngine::ScriptBehaviour);

public:
    using MaterialArray = sr::Array<sr::Ref<OrvanEngine::Material>>;
    using MaterialList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Material>>;
    SR_FIELD(sr::Ref<MaterialArray>, materials);
    SR_STATIC_FIELD(sr::Ref<GeneratedMaterialProvider>, instance);

    sr::Ref<MaterialList> GetMaterials() const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Awake() { instance = sr::Ref<GeneratedMaterialProvider>(this); }
    void Start();
    void OnDestroy() {
        if (instance.get() == this) instance = nullptr;
    }
};

// The per-phase values the environment materials copy at their start.
class PhaseEnvironmentSettings : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PhaseEnvironmentSettings, OrvanEngine::ScriptBehaviour);

public:
    using FloatArray = sr::Array<float>;
    using TextureArray = sr::Array<sr::Ref<OrvanEngine::Texture>>;

    SR_FIELD(sr::Ref<FloatArray>, phaseValueA);
    SR_FIELD(sr::Ref<FloatArray>, phaseValueB);
    SR_FIELD(sr::Ref<FloatArray>, phaseValueC);
    SR_FIELD(sr::Ref<TextureArray>, phaseTextures);
    SR_FIELD(float, secondGroupShade) = 0;
    SR_STATIC_FIELD(sr::Ref<PhaseEnvironmentSettings>, instance);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() { instance = sr::Ref<PhaseEnvironmentSettings>(this); }
    void OnDestroy() {
        if (instance.get() == this) instance = nullptr;
    }
};

// The layer bit mask an environment object is drawn to (the track code
// switches it too); cleared when the environment mask feature is on.
class EnvironmentLayerMask : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnvironmentLayerMask, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, mask) = -1;
};

// One set of the environment's material values.
class PhaseMaterialValues : public System::Object {
    SR_CLASS(PhaseMaterialValues, System::Object);

public:
    SR_NONSERIALIZED_FIELD(float, a) = 0;
    SR_NONSERIALIZED_FIELD(float, b) = 0;
    SR_NONSERIALIZED_FIELD(float, c) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture>, texture);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Color, colour);

    sr::Ref<PhaseMaterialValues> Copy() const;
};

}  // namespace Game

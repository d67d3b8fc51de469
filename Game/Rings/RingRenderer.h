#pragma once
// Makes the rings seen and heard: every frame it pulls the rings the magnet
// has taken towards the hero, draws every active ring of the groups near
// enough as one camera-facing quad of a shared 4 x 4 sprite sheet, plays a
// pooled burst where a ring was collected and the ring sound once a frame
// in which rings were taken, its second layer climbing in pitch while rings
// come quickly.
#include <cstdint>
#include <string_view>

#include "Game/Cameras/MainCamera.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingTagWatcher.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace RingRendererNames {
inline constexpr std::string_view CollectEffect = "RingCollect";  // the effect registry's key
inline constexpr std::string_view DrawnKey = "rings drawn";  // the run summary's most rings drawn in a frame
}  // namespace RingRendererNames

class RingRenderer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingRenderer, OrvanEngine::ScriptBehaviour);

public:
    using EffectArray = sr::Array<sr::Ref<OrvanEngine::ParticleSystem>>;
    using UvArray = sr::Array<OrvanEngine::Vector2>;
    static constexpr int32_t kSheetSide = 4;
    static constexpr int32_t kFrames = kSheetSide * kSheetSide;
    static constexpr float kMagnetReachSq = 400.f;
    static constexpr float kPullTime = 0.6f;
    static constexpr float kTargetRaise = 0.5f;
    static constexpr float kLayerVolume = 0.4f;

    SR_NONSERIALIZED_FIELD(bool, magnetActive) = false;
    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, ringMesh);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, ringMaterial);
    SR_FIELD(float, ringScale) = 2.f;
    SR_FIELD(int32_t, animationFps) = 10;
    SR_FIELD(int32_t, effectPoolSize) = 10;
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, collectClip);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, layerClip);
    SR_FIELD(bool, layerSoundOn) = true;
    SR_FIELD(float, cullDistanceSq) = 40000.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<EffectArray>, effectPool);
    SR_NONSERIALIZED_FIELD(int32_t, effectIndex) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, drawRoot);
    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroupManager>, groups);
    SR_NONSERIALIZED_FIELD(sr::Ref<RingTagWatcher>, tagWatcher);
    SR_NONSERIALIZED_FIELD(sr::Ref<MainCamera>, gameCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<UvArray>, uvs);
    SR_NONSERIALIZED_FIELD(float, frameTime) = 0.1f;
    SR_NONSERIALIZED_FIELD(float, frameTimer) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, animFrame) = 0;
    SR_NONSERIALIZED_FIELD(float, lastRingTime) = 0;
    SR_FIELD(float, minPitch) = 1.f;
    SR_FIELD(float, maxPitch) = 1.25f;
    SR_FIELD(float, pitchRampTime) = 10.f;
    SR_FIELD(float, resetGap) = 0.5f;
    SR_NONSERIALIZED_FIELD(float, pitch) = 1.f;
    SR_NONSERIALIZED_FIELD(float, pitchStep) = 0.025f;
    // What the last draw pass did: rings drawn, effects and sounds played.
    SR_NONSERIALIZED_FIELD(int32_t, drawnLastPass) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, mostDrawn) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, effectsPlayed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, soundsPlayed) = 0;

    SR_STATIC_FIELD(OrvanEngine::Vector3, ringScaleVector) = OrvanEngine::Vector3(1, 1, 1);
    SR_STATIC_FIELD(OrvanEngine::Quaternion, ringBaseRotation) = OrvanEngine::Quaternion(0.70710677f, 0, 0, 0.70710677f);  // Euler (90, 0, 0)

    // Whether any of the hero's powers pulls rings in now.
    static bool AttractionEnabled();
    // Takes rings within reach of the target while attraction is on and
    // moves every taken ring towards it; a ring arrives after kPullTime.
    void MagnetPass(const OrvanEngine::Vector3& target, bool attraction, float deltaTime);
    // Draws the groups seen from the camera position around the hero and
    // plays the collections since the last pass; the rings drawn.
    int32_t DrawPass(const OrvanEngine::Vector3& cameraPosition, const OrvanEngine::Vector3& heroPosition,
                     float deltaTime);
    // The four texture coordinates of a sheet frame, row by row from the
    // sheet's origin.
    static void FrameUvs(int32_t frame, UvArray& out);
    // The ring sound at a time: the layer's pitch climbs by the gap since
    // the last one, restarts after a long gap and falls back at the top.
    void PlayRingSound(float now);
    void ResetPitch();
    // Settings derived from the fields, as the start does them.
    void ApplySettings();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSceneReady);
    SR_METHOD(OnBoostMeterFull);
    SR_METHOD(OnBoostEmptied);

    sr::Coro Start();
    void Update();
    void LateUpdate();
    void OnDestroy();
    void OnGameFlowStateChanged(GameFlowState state) {
        if (state == GameFlowState::Playing) magnetActive = true;
    }
    void OnGameFlowStateAnnounced(GameFlowState) { magnetActive = false; }
    void OnGameFlowStateSettled(GameFlowState) {
        magnetActive = false;
        ResetPitch();
    }
    void OnSceneReady() { TakeDrawRoot(); }
    void OnBoostMeterFull() { layerSoundOn = false; }
    void OnBoostEmptied() { layerSoundOn = true; }
    void TakeDrawRoot();
    void BuildEffectPool();
    void PlayCollectEffect(const OrvanEngine::Vector3& at);
    // Draws one ring (the pass has checked the mesh and the material).
    void DrawRing(const Ring& ring, const OrvanEngine::Vector3& cameraPosition);
    void AdvanceAnimation(float deltaTime);

    SR_PRIVATE_FIELD(bool, started) = false;
    // The sheet frame the ring mesh (by instance ID) was last given, by this
    // renderer (the only writer of its uvs): a frame that shows the same
    // one leaves the mesh, and its upload, alone.
    int32_t m_UvMesh = 0;
    int32_t m_UvFrame = -1;
};

}  // namespace Game

#include "Game/Rings/RingRenderer.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Boosts/PickupStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

namespace {

constexpr EventId kRingListened[] = {Events::GameFlowStateChanged, Events::GameFlowStateAnnounced,
                                 Events::BoostMeterFull, Events::BoostEmptied,
                                 Events::SceneReady};

}  // namespace

bool RingRenderer::AttractionEnabled() {
    if (MagnetState::get_IsActive() || MarkerEventState::get_IsActive()) return true;
    return TimedEffectState::get_IsActive() && !PowerupStates::timedVariant;
}

void RingRenderer::ApplySettings() {
    ringScaleVector = Vector3(ringScale, ringScale, ringScale);
    frameTime = 1.f / float(animationFps);
    frameTimer = 0;
    if (uvs == nullptr) uvs = UvArray::New(4);
    ResetPitch();
}

void RingRenderer::ResetPitch() {
    lastRingTime = 0;
    pitch = minPitch;
    pitchStep = (maxPitch - minPitch) / pitchRampTime;
}

sr::Coro RingRenderer::Start() {
    co_yield StartCoroutine(Singleton<EffectRegistry>::WaitForInstance());
    groups = get_gameObject()->GetComponent<RingGroupManager>();
    tagWatcher = get_gameObject()->GetComponent<RingTagWatcher>();
    if (gameCamera == nullptr) gameCamera = Object::FindObjectOfType<MainCamera>();
    BuildEffectPool();
    ApplySettings();
    const sr::Ref<System::Object> self(this);
    for (EventId name : kRingListened) EventBus::Listen(name, self);
    EventBus::Listen<Events::GameFlowStateSettled>(self, EventBusPriority(4));
    TakeDrawRoot();
    started = true;
}

void RingRenderer::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RingRenderer::BuildEffectPool() {
    effectPool = EffectArray::New(effectPoolSize);
    effectIndex = 0;
    const sr::Ref<ParticleSystem> effect = EffectRegistry::Get(sr::Str(RingRendererNames::CollectEffect));
    if (effect == nullptr || effectPoolSize <= 0) return;
    (*effectPool)[0] = effect;
    const sr::Ref<Transform> parent = effect->get_transform()->get_parent();
    for (int32_t i = 1; i < effectPoolSize; ++i) {
        sr::Ref<ParticleSystem> clone = Object::Instantiate(effect);
        if (clone != nullptr) clone->get_transform()->set_parent(parent);
        (*effectPool)[i] = clone;
    }
}

void RingRenderer::TakeDrawRoot() {
    drawRoot = RingGroupManager::FindDrawRoot();
}

void RingRenderer::Update() {
    if (!started) return;
    // The marks the draw pass clears are reported first.
    if (tagWatcher != nullptr) tagWatcher->Step();
    if (gameCamera == nullptr) return;
    if (drawRoot == nullptr) TakeDrawRoot();
    const float dt = Time::get_deltaTime();
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    if (magnetActive && model != nullptr)
        MagnetPass(model->get_position() + Vector3(0, kTargetRaise, 0), AttractionEnabled(), dt);
    if (drawRoot == nullptr || model == nullptr) return;
    if ((gameCamera->CullingMask() & (1 << get_gameObject()->get_layer())) == 0) return;
    DrawPass(gameCamera->get_transform()->get_position(), model->get_position(), dt);
}

void RingRenderer::LateUpdate() {
    if (drawnLastPass > mostDrawn) {
        mostDrawn = drawnLastPass;
        RunSummary::Set(sr::Str(RingRendererNames::DrawnKey), mostDrawn);
    }
}

void RingRenderer::MagnetPass(const Vector3& target, bool attraction, float deltaTime) {
    if (groups == nullptr || groups->get_Groups() == nullptr) return;
    for (const sr::Ref<RingGroup>& group : *groups->get_Groups()) {
        if (!group->Has(RingGroup::kMagnet) || group->ringCount < 1) continue;
        if (!group->HasRemaining() && !group->Has(RingGroup::kCollected)) continue;
        for (int32_t i = 0; i < group->ringCount; ++i) {
            const sr::Ref<Ring> ring = group->GetRing(i);
            if (attraction && !ring->attracted && (target - ring->position).get_sqrMagnitude() < kMagnetReachSq)
                ring->BeginAttraction();
            if (!ring->attracted) continue;
            float t = ring->attractTime / kPullTime;
            if (t > 1.f) {
                ring->arrived = true;
                t = 1.f;
            }
            if (ring->parentObject == nullptr) continue;
            const Vector3 start = ring->parentObject->get_transform()->TransformPoint(ring->attractStart);
            ring->position = Vector3::Lerp(start, target, t);
            ring->attractTime += deltaTime;
        }
    }
}

void RingRenderer::AdvanceAnimation(float deltaTime) {
    frameTimer += deltaTime;
    if (frameTimer >= frameTime) {
        animFrame = (animFrame + 1) % kFrames;
        frameTimer -= frameTime;
    }
}

void RingRenderer::FrameUvs(int32_t frame, UvArray& out) {
    const float side = float(kSheetSide);
    const float c = float(frame % kSheetSide), r = float(frame / kSheetSide);
    out[0] = Vector2(c / side, r / side);
    out[1] = Vector2((c + 1) / side, r / side);
    out[2] = Vector2(c / side, (r + 1) / side);
    out[3] = Vector2((c + 1) / side, (r + 1) / side);
}

int32_t RingRenderer::DrawPass(const Vector3& cameraPosition, const Vector3& heroPosition, float deltaTime) {
    drawnLastPass = 0;
    if (groups == nullptr || groups->get_Groups() == nullptr) return 0;
    AdvanceAnimation(deltaTime);
    if (uvs == nullptr) uvs = UvArray::New(4);
    FrameUvs(animFrame, *uvs);
    if (ringMesh != nullptr && (ringMesh->GetInstanceID() != m_UvMesh || animFrame != m_UvFrame)) {
        ringMesh->set_uv(uvs);
        m_UvMesh = ringMesh->GetInstanceID();
        m_UvFrame = animFrame;
    }
    // Nothing the pass calls destroys the mesh or the material.
    const bool drawable = ringMesh != nullptr && ringMaterial != nullptr;
    bool soundPlayed = false;
    const sr::Ref<RingGroupManager::GroupArray>& all = groups->get_Groups();
    for (int32_t g = all->Length() - 1; g >= 0; --g) {
        const sr::Ref<RingGroup>& group = (*all)[g];
        if (!group->HasRemaining() && !group->Has(RingGroup::kCollected)) continue;
        if (!group->Has(RingGroup::kCollected | RingGroup::kReserved)) {
            const Vector3 anchor = drawRoot != nullptr ? drawRoot->TransformPoint(group->anchor) : group->anchor;
            if ((anchor - heroPosition).get_sqrMagnitude() - group->radiusSq > cullDistanceSq) {
                group->Clear(RingGroup::kCollected | RingGroup::kTagEmptied);
                continue;
            }
        }
        for (int32_t i = group->ringCount - 1; i >= 0; --i) {
            const sr::Ref<Ring> ring = group->GetRing(i);
            if (ring->active) {
                ++drawnLastPass;
                if (drawable) DrawRing(*ring, cameraPosition);
            }
            if (!ring->collectedPending) continue;
            PlayCollectEffect(ring->position);
            if (!soundPlayed) {
                PlayRingSound(Time::get_time());
                soundPlayed = true;
            }
            ring->AcknowledgeCollection();
        }
        group->Clear(RingGroup::kCollected | RingGroup::kTagEmptied);
    }
    return drawnLastPass;
}

void RingRenderer::DrawRing(const Ring& ring, const Vector3& cameraPosition) {
    const Quaternion facing = Quaternion::LookRotation(cameraPosition - ring.position, Vector3::get_up());
    Graphics::DrawMesh(ringMesh, Matrix4x4::TRS(ring.position, facing * ringBaseRotation, ringScaleVector),
                       ringMaterial, 0);
}

void RingRenderer::PlayCollectEffect(const Vector3& at) {
    ++effectsPlayed;
    if (effectPool == nullptr || effectPool->Length() == 0) return;
    const sr::Ref<ParticleSystem>& effect = (*effectPool)[effectIndex];
    effectIndex = (effectIndex + 1) % effectPool->Length();
    if (effect == nullptr) return;
    effect->get_transform()->set_position(at);
    EffectRegistry::Play(effect);
}

void RingRenderer::PlayRingSound(float now) {
    ++soundsPlayed;
    const float gap = now - lastRingTime;
    lastRingTime = now;
    if (gap <= resetGap) {
        pitch += gap * pitchStep;
        if (pitch >= maxPitch) pitch = minPitch;
    } else {
        pitch = minPitch;
    }
    if (layerSoundOn && layerClip != nullptr) GameAudioManager::PlaySfxScaled(layerClip, false, pitch, kLayerVolume);
    if (collectClip != nullptr) GameAudioManager::PlaySfxScaled(collectClip, false, 1.f, 1.f);
}

}  // namespace Game

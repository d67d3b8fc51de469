#include "Game/Track/Track.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial, TimeScaleControl
#include "Game/Framework/Names.h"
#include "Game/Track/TrackGenerator.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Game/Cameras/CameraManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {
namespace {

Enemy* EnemyOf(const sr::Ref<TrackTarget>& record) {
    return record->Enemy != nullptr ? dynamic_cast<Enemy*>(record->Enemy.get()) : nullptr;
}

bool InSight(Vector3 from, Vector3 to, float clearance) {
    const Vector3 side = Vector3::Normalize(Vector3::Cross(to - from, Vector3::get_up())) * clearance;
    return !Physics::Linecast(from, to, Track::kSightMask) &&
           !Physics::Linecast(from + side, to + side, Track::kSightMask) &&
           !Physics::Linecast(from - side, to - side, Track::kSightMask);
}

}  // namespace

void Track::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::GameFlowStateSettled, Events::RunStarted, Events::RebuildTrackAhead})
        EventBus::Listen(name, self);
    Instance = sr::Ref<Track>(this);
    if (OuterMaterialSource != nullptr) OuterMaterial = Material::Create(OuterMaterialSource);
    if (InnerMaterialSource != nullptr) InnerMaterial = Material::Create(InnerMaterialSource);
    Active = false;
    LastRealTime = Time::get_realtimeSinceStartup();
}

void Track::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::PlayerRestored, Events::PlayerDown, Events::CharacterRunReset})
        EventBus::Listen(name, self);
}

void Track::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void Track::ResetTargeting() {
    Enemies = EnemyList::New();
    Ready = true;
    Active = ChainMode = SlowRequested = false;
    TimeFactor = 1.f;
    RealDelta = 0;
}

sr::Ref<Track::EnemyList> Track::EnemiesList() {
    if (Enemies == nullptr) Enemies = EnemyList::New();
    return Enemies;
}

void Track::BeginTargeting() {
    Active = true;
    LastRealTime = Time::get_realtimeSinceStartup();
}

void Track::BuildTargets() {
    Active = false;
    if (Enemies != nullptr && Enemies->get_Count() > 0) {
        Targets = TargetArray::New(Enemies->get_Count());
        for (int32_t i = 0; i < Enemies->get_Count(); ++i) {
            auto record = sr::New<TrackTarget>();
            record->Enemy = (*Enemies)[i];
            (*Targets)[i] = record;
        }
    }
    EngagedEnemies = 0;
}

void Track::MarkTargetStruck(const sr::Ref<Component>& enemy) {
    if (Targets == nullptr) return;
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        if (record->Enemy.get() != enemy.get()) continue;
        record->Active = false;
        record->Struck = true;
        return;
    }
}

sr::Ref<Component> Track::FindNearestTarget(Vector2 point) {
    if (Targets == nullptr) return nullptr;
    sr::Ref<Component> nearest;
    float best = 0;
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        if (!record->Active || record->Enemy == nullptr) continue;
        const float distance = (record->ScreenPosition - point).get_sqrMagnitude();
        if (nearest == nullptr || distance < best) {
            nearest = record->Enemy;
            best = distance;
        }
    }
    return nearest;
}

sr::Ref<Enemy::EnemyList> Track::CollectEnemies(float from, float to) {
    auto found = Enemy::EnemyList::New();
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<TrackGenerator> generator = hero != nullptr ? hero->get_Generator() : nullptr;
    if (generator == nullptr || generator->Triggers == nullptr) return found;
    if (CollectBuffer == nullptr) CollectBuffer = TrackTriggerList::TriggerList::New();
    generator->Triggers->CollectMatching(kEnemyKinds, CollectBuffer, from, to);
    for (const sr::Ref<TrackTrigger>& trigger : *CollectBuffer) {
        auto* placed = dynamic_cast<ObjectTrigger*>(trigger.get());
        if (placed == nullptr || !placed->Check() || placed->GetObject() == nullptr) continue;
        if (sr::Ref<Enemy> enemy = placed->GetObject()->GetComponent<Enemy>(); enemy != nullptr) found->Add(enemy);
    }
    return found;
}

void Track::NotifyTargeted(const sr::Ref<Component>& enemy) {
    if (enemy != nullptr) enemy->SendMessage(sr::Str(TargetedMessage), SendMessageOptions::NoReceiverRequired);
}

void Track::Step() {
    if (Ready && Active) {
        UpdateTargets();
        DrawReticules();
    } else {
        LastRealTime = Time::get_realtimeSinceStartup();
    }
    UpdateSlowMotion();
    TimeScaleControl::SetFactor3(TimeFactor);
}

bool Track::KeepsLock(const sr::Ref<TrackTarget>& record, Enemy& enemy, Vector3 from, float distance,
                      int32_t lane, float speed) {
    if (!ChainMode && enemy.get_Lane() != lane) return false;
    const float ahead = enemy.distance - distance;
    if (ahead <= 0) return false;
    if (ahead / speed >= AheadTimeLimit && !(TrackTutorial::get_IsInPlay() && TrackTutorial::get_AllowsFarLocks()))
        return false;
    if (!ChainMode && ahead < enemy.GetMinLockDistance()) return false;
    (void)record;
    return InSight(from, enemy.GetAimPoint(), SideClearance);
}

void Track::UpdateTargets() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking != nullptr && tracking->get_Tracker() != nullptr && !tracking->get_enabled()) return;
    if (Targets == nullptr || Enemies == nullptr) return;
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    const Vector3 from = model != nullptr ? model->get_position() : Vector3::get_zero();
    const float distance = tracking != nullptr ? tracking->get_TrackDistance() : 0.f;
    const int32_t lane = tracking != nullptr ? tracking->get_Lane() : 1;
    const float speed = tracking != nullptr ? tracking->get_TrackerSpeed() : 0.f;
    const float now = Time::get_realtimeSinceStartup();
    RealDelta = now - LastRealTime;
    LastRealTime = now;
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        Enemy* enemy = EnemyOf(record);
        if (enemy == nullptr || MarkerEventState::get_IsActive()) {
            record->Active = false;
            continue;
        }
        if (enemy->IsAlive() && !record->Struck && !record->Active && enemy->get_IsTargetable() && enemy->LockTest() &&
            (ChainMode || enemy->get_Lane() == lane)) {
            record->Active = true;
            record->JustAcquired = true;
        }
        if (record->Active && !KeepsLock(record, *enemy, from, distance, lane, speed)) record->Active = false;
    }
    SelectTargets(distance);
    SlowRequested = false;
    for (int32_t i = 0; i < Targets->Length(); ++i)
        if ((*Targets)[i]->Active) AnnounceAndAge((*Targets)[i]);
}

void Track::SelectTargets(float distance) {
    sr::Ref<TrackTarget> nearest;
    float nearestAhead = 0;
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        if (!record->Active) continue;
        const float ahead = EnemyOf(record)->distance - distance;
        if (nearest == nullptr || ahead < nearestAhead) {
            nearest = record;
            nearestAhead = ahead;
        }
    }
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        if (!record->Active) continue;
        if (ChainMode ? EnemyOf(record)->distance - distance > nearestAhead + 1.f : record.get() != nearest.get())
            record->Active = false;
    }
}

void Track::AnnounceAndAge(const sr::Ref<TrackTarget>& record) {
    Enemy* enemy = EnemyOf(record);
    if (enemy->WantsSlowMotion()) SlowRequested = true;
    if (record->JustAcquired) {
        EventBus::Send<Events::TargetAcquired>();
        record->Age = 0;
        record->JustAcquired = false;
        if (AcquireSound != nullptr) GameAudioManager::PlaySfx(AcquireSound, false);
    } else {
        record->Age += RealDelta;
    }
    if (SkipAppearAnimation || record->Age > AppearTime) {
        record->OuterSize = record->InnerSize = EndSize;
        record->Alpha = 1.f;
    } else {
        const float t = record->Age / AppearTime;
        record->OuterSize = Mathf::Lerp(StartSize, EndSize, t);
        record->InnerSize = Mathf::Lerp(StartSize * InnerStartFactor, EndSize, t);
        record->Alpha = Mathf::Lerp(StartAlpha, EndAlpha, t);
    }
    if (sr::Ref<Camera> camera = MainCameraOrRig(); camera != nullptr) {
        const Vector3 screen = camera->WorldToScreenPoint(enemy->get_transform()->get_position());
        record->ScreenPosition = Vector2(screen.x, screen.y);
    }
}

void Track::DrawReticules() {
    if (Targets == nullptr) return;
    sr::Ref<Camera> camera = MainCameraOrRig();
    const float spin = 360.f * Time::get_realtimeSinceStartup();
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        Enemy* enemy = EnemyOf(record);
        if (!record->Active || enemy == nullptr) continue;
        EventBus::Send<Events::LockOnShown>(true);
        Color colour = enemy->LockTest() ? LockedColour : BlockedColour;
        colour.a = record->Alpha;
        const Vector3 aim = enemy->GetAimPoint();
        const Vector3 view = camera != nullptr ? Vector3::Normalize(camera->get_transform()->get_position() - aim)
                                               : Vector3::get_forward();
        const Quaternion base = Quaternion::LookRotation(view, Vector3::get_up());
        const struct {
            const sr::Ref<Material>& material;
            float angle, size;
        } reticules[] = {{OuterMaterial, spin, record->OuterSize}, {InnerMaterial, -spin, record->InnerSize}};
        for (const auto& reticule : reticules) {
            if (reticule.material != nullptr) {
                reticule.material->set_color(colour);
                reticule.material->set_renderQueue(kReticuleQueue);
            }
            const Quaternion rotation = Quaternion::AngleAxis(reticule.angle, view) * base;
            Graphics::DrawMesh(ReticuleMesh, Matrix4x4::TRS(aim, rotation, Vector3::get_one() * reticule.size),
                               reticule.material, 0);
        }
    }
}

void Track::UpdateSlowMotion() {
    if (!SlowMotionEnabled || !TrackTutorial::get_Exists() || TrackTutorial::get_IsInPlay()) return;
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    const bool onSegment = tracking != nullptr && tracking->get_HasActiveSegment();
    if (SlowRequested && (!SlowOnlyOnSegment || onSegment))
        TimeFactor -= (1.f - MinTimeFactor) / SlowInTime * RealDelta;
    else
        TimeFactor += (1.f - MinTimeFactor) / SlowOutTime * RealDelta;
    TimeFactor = Mathf::Clamp(TimeFactor, MinTimeFactor, 1.f);
}

}  // namespace Game

#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"

// After-load mode that wakes a system without play-on-awake (the particle
// code's own; the core passes 0, 1, 3, 4 and 8).
inline constexpr int kAfterLoadNoPlayOnAwake = 16;

// The particle system component (class 198): emits, simulates and kills
// particles with its sixteen modules. Main thread, except Advance, which may
// run on a job worker (ParticleSystemUpdate.h).
class ParticleSystem : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(ParticleSystem, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;
    // The shape module's mesh: its deletion and changes reach the module.
    static void InitializeClass();
    ListNode<Object>& GetShapeMeshNode() { return m_ShapeMeshNode; }

    void OnAfterLoad(int mode) override;
    // The reset-to-defaults slot adds the renderer when the object has none.
    void ResetToDefaults() override;
    void Deactivate(int kind) override;

    // --- Playing state
    static void CompletePendingUpdates(ParticleSystem& system);
    void Play(bool autoPrewarm = true);
    void Stop();
    void Clear(bool finish = true);
    bool IsAlive() const;
    bool IsPlaying() const { return m_Runtime.isPlaying != 0; }
    // The script bodies' forms.
    static void Play(ParticleSystem& system, bool autoPrewarm) { system.Play(autoPrewarm); }
    static void Stop(ParticleSystem& system) { system.Stop(); }
    static void Clear(ParticleSystem& system, bool finish) { system.Clear(finish); }
    static bool IsAlive(const ParticleSystem& system) { return system.IsAlive(); }

    // Simulates `time` seconds outside the frame loop (from the start with restart).
    void Simulate(bool restart, float time);
    // How much of the past to simulate to show `time`; positions the cycle.
    bool ComputeSimulationWindow(float time, float& duration);
    // The longest lifetime reached through sub-emitter chains; a system met
    // again on the chain adds nothing.
    float MaxSubEmitterLifetime(float base) const;

    // --- Replay and invisibility culling
    void ComputeReplaySupport();
    // Whether the settings and modules allow closed-form motion now.
    bool ModulesAllowReplay() const;
    bool CanReplay() const;
    void Cull();
    void OnRendererBecameInvisible(bool inCullingScene);
    void OnRendererBecameVisible();

    // --- Script values
    float GetStartDelay() const { return m_Settings.startDelay; }
    void SetStartDelay(float seconds) { m_Settings.startDelay = seconds; }
    float GetDuration() const { return m_Settings.lengthInSec; }
    void SetDuration(float seconds) { m_Settings.lengthInSec = seconds; }
    bool GetPrewarm() const { return m_Settings.prewarm; }
    void SetPrewarm(bool on) { m_Settings.prewarm = on; }
    float GetStartLifetime() const { return m_InitialModule.startLifetime.scalar; }
    void SetStartLifetime(float seconds) { m_InitialModule.startLifetime.SetScalar(seconds); }
    float GetStartSpeed() const { return m_InitialModule.startSpeed.scalar; }
    // Disables replay until the next after-load.
    void SetStartSpeed(float speed);

    // --- Parts
    ParticleSystemSettings& GetSettings() { return m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return m_Settings; }
    ParticleSystemRuntime& GetRuntime() { return m_Runtime; }
    const ParticleSystemRuntime& GetRuntime() const { return m_Runtime; }
    ParticleStorage& GetParticles() { return m_Particles; }
    const ParticleStorage& GetParticles() const { return m_Particles; }
    ParticleStorage& GetStagingParticles() { return m_StagingParticles; }
    size_t GetParticleCount() const { return m_Particles.size(); }

    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    const CollisionModule& GetCollisionModule() const { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }
    const SubModule& GetSubModule() const { return *m_SubModule; }

    // --- The frame's stages (ParticleSimulation.cpp)
    void PrepareUpdate(bool fixedStep, float dt);
    void Advance(bool fixedStep, bool replay, int rayBudget, float dt);
    void FinishUpdate();
    // "OnParticleCollision" to this system's object and to each object its
    // particles hit in the last update, once per hit object (main thread,
    // after the update, with collision messages on and the object active).
    void SendCollisionMessages();
    void UpdateSingle(bool fixedStep, bool replay, int rayBudget, float dt);
    static float GetStepLength(bool fixedStep, float dt);
    void UpdateBounds();
    void KillParticle(size_t index);
    void MergeStagingParticles();

    // --- Sub-emitters (ParticleSubEmitters.cpp)
    // This frame's records of the sub module's targets; returns their number.
    int PrepareSubEmitters();
    // An upper bound of the commands one sub-emitter may want this frame.
    int EstimateSubEmitCommands(bool fixedStep, float dt);
    // Emits for one parent particle through one record (queued while on a worker).
    void EmitSubParticles(EmissionCounter& counter, const SubEmitterRecord& record, size_t particle, int kind,
                          int index, float windowStart, float dt, float cycleLength);
    // Starts the command's particles in this system (its staging storage when asked).
    void EmitFromCommand(SubEmitCommand& command, bool intoStaging);
    void DispatchSubEmitCommands();
    void MarkEmittingFromSubEmitter();
    // Birth sub-emitters over [from, count) for a step.
    void UpdateBirthSubEmitters(size_t from, size_t to, float step);

    // --- The batched update's bookkeeping (ParticleSystemUpdate.cpp)
    int32_t activeIndex = -1;
    float jobDeltaTime = 1.0f;
    int32_t collisionQualitySeen = 0;
    int32_t raycastPeriod = 0;
    int32_t raycastCountdown = 0;
    int32_t raycastBudget = 0;

private:
    template <class TransferFunction>
    void TransferModules(TransferFunction& transfer);
    void AdvanceSteps(float step, bool replay);
    void EmitNew(int byRate, int total, float loopTime, float step, int stepsAfter);
    void RecordEmissionBatch(int byRate, int total, float loopTime, float step);
    void RegenerateFromBatches();
    void CalculateReplayBounds(Vector3f& lo, Vector3f& hi) const;
    void StartParticles(const Matrix4x4f& matrix, size_t first, int byRate, const Vector3f& carrierVelocity, float step,
                        float loopTime, int stepsAfter);
    void UpdateParticles(size_t from, float step);
    void UpdateModulesForRange(size_t from, size_t to, float dt);
    void AgeAndIntegrate(size_t from, float dt);
    void EnsureAngularSpeed();
    float MaxSubEmitterLifetime(float base, const ParticleSystem* const* path, int depth) const;
    void StoreEmitterMatrices();

    ParticleStorage m_Particles;
    ParticleStorage m_StagingParticles;
    ListNode<Object> m_ShapeMeshNode{this};  // in the shape mesh's user list
    ParticleSystemSettings m_Settings;
    ParticleSystemRuntime m_Runtime;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ExternalForcesModule> m_ExternalForcesModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    std::unique_ptr<SubModule> m_SubModule;
};

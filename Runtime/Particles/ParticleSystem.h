#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/Component.h"

// The particle system component (class 198): its main settings, its play
// state and the count of its live particles. The particles themselves are
// the simulation's (ParticleSimulation.h). Main thread.
class ParticleSystem : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(ParticleSystem, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    void Reset() override;

    // Waits for the simulation's job on the system, when there is one.
    static void CompletePendingUpdates(ParticleSystem& system);
    // Starts playing (a playing system goes on); prewarms when allowed and
    // the system asks for it.
    static void Play(ParticleSystem& system, bool allowPrewarm);
    // Stops emitting; live particles remain.
    static void Stop(ParticleSystem& system);
    // Removes every particle; then, when asked, updates the system once.
    static void Clear(ParticleSystem& system, bool updateOnce);
    // Playing, not stopped, or with live particles.
    static bool IsAlive(const ParticleSystem& system);

    // Main settings (seconds).
    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    float GetStartDelay() const { return m_StartDelay; }
    void SetStartDelay(float seconds) { m_StartDelay = seconds; }
    bool GetPrewarm() const { return m_Prewarm != 0; }
    void SetPrewarm(bool prewarm) { m_Prewarm = prewarm ? 1 : 0; }
    // Initial settings: the constant values.
    float GetStartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float seconds) { m_StartLifetime = seconds; }
    float GetStartSpeed() const { return m_StartSpeed; }
    // Makes the start speed this constant and marks the settings changed.
    void SetStartSpeed(float speed);

    bool IsPlaying() const { return m_Playing; }
    bool IsStopped() const { return m_Stopped; }
    // The simulation reads and clears the mark when it takes the settings.
    bool GetSettingsChanged() const { return m_SettingsChanged; }
    void ClearSettingsChanged() { m_SettingsChanged = false; }
    // Kept by the simulation.
    int32_t GetParticleCount() const { return m_ParticleCount; }
    void SetParticleCount(int32_t count) { m_ParticleCount = count < 0 ? 0 : count; }

private:
    float m_Duration = 5.0f;
    float m_StartDelay = 0.0f;
    float m_StartLifetime = 5.0f;
    float m_StartSpeed = 5.0f;
    uint8_t m_Prewarm = 0;

    bool m_Playing = false;
    bool m_Stopped = true;
    bool m_SettingsChanged = false;
    int32_t m_ParticleCount = 0;
};

#pragma once
#include <cstdint>

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Core/Math/AnimationCurve.h"

// The six effect components. Update pushes the fields into the unit's
// parameters; nothing calls it per frame (the source drives the low-pass
// cutoff by distance).

class AudioChorusFilter : public AudioFilter {
    ORVAN_DECLARE_OBJECT_CLASS(AudioChorusFilter, AudioFilter)
    ORVAN_DECLARE_TRANSFER

public:
    AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode);
    ~AudioChorusFilter() override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DryMix = 0.5f, m_WetMix1 = 0.5f, m_WetMix2 = 0.5f, m_WetMix3 = 0.5f;
    float m_Delay = 40, m_Rate = 0.8f, m_Depth = 0.03f;
};

class AudioDistortionFilter : public AudioFilter {
    ORVAN_DECLARE_OBJECT_CLASS(AudioDistortionFilter, AudioFilter)
    ORVAN_DECLARE_TRANSFER

public:
    AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode);
    ~AudioDistortionFilter() override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DistortionLevel = 0.5f;
};

class AudioEchoFilter : public AudioFilter {
    ORVAN_DECLARE_OBJECT_CLASS(AudioEchoFilter, AudioFilter)
    ORVAN_DECLARE_TRANSFER

public:
    AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode);
    ~AudioEchoFilter() override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    uint32_t m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_DryMix = 1, m_WetMix = 1;
};

class AudioHighPassFilter : public AudioFilter {
    ORVAN_DECLARE_OBJECT_CLASS(AudioHighPassFilter, AudioFilter)
    ORVAN_DECLARE_TRANSFER

public:
    AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode);
    ~AudioHighPassFilter() override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_CutoffFrequency = 5000, m_HighpassResonanceQ = 1;
};

class AudioLowPassFilter : public AudioFilter {
    ORVAN_DECLARE_OBJECT_CLASS(AudioLowPassFilter, AudioFilter)
    ORVAN_DECLARE_TRANSFER

public:
    AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode);
    ~AudioLowPassFilter() override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    AnimationCurve& GetCustomLowpassLevelCurve() { return m_LowpassLevelCustomCurve; }
    void SetCutoffFrequency(float cutoff) { m_CutoffFrequency = cutoff; }
    float GetCutoffFrequency() const { return m_CutoffFrequency; }

    float m_CutoffFrequency = 5000, m_LowpassResonanceQ = 1;

private:
    AnimationCurve m_LowpassLevelCustomCurve;
};

class AudioReverbFilter : public AudioFilter {
    ORVAN_DECLARE_OBJECT_CLASS(AudioReverbFilter, AudioFilter)
    ORVAN_DECLARE_TRANSFER

public:
    AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode);
    ~AudioReverbFilter() override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DryLevel = 0, m_Room = 0, m_RoomHF = 0, m_RoomRolloff = 10, m_DecayTime = 1, m_DecayHFRatio = 0.5f;
    float m_ReflectionsLevel = -10000, m_ReverbLevel = 0, m_ReverbDelay = 0.04f, m_Diffusion = 100, m_Density = 100;
    float m_HFReference = 5000, m_RoomLF = 0, m_LFReference = 250, m_ReflectionsDelay = 0;
    int m_ReverbPreset = 27;
};

#include "Runtime/Audio/AudioFilters.h"

#include <algorithm>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

ScriptFilterDSPProvider s_ScriptFilterProvider = nullptr;

}  // namespace

void SetScriptFilterDSPProvider(ScriptFilterDSPProvider provider) { s_ScriptFilterProvider = provider; }

void* GetScriptFilterDSP(ScriptBehaviour& behaviour, bool create) {
    return s_ScriptFilterProvider ? s_ScriptFilterProvider(behaviour, create) : nullptr;
}

// The base.

AudioFilter::~AudioFilter() {
    if (m_DSP)
        m_DSP->release();
    m_DSP = nullptr;
}

template <class TransferFunction>
void AudioFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(AudioFilter)
ORVAN_INSTANTIATE_TRANSFER(AudioFilter)
ORVAN_DEFINE_OBJECT_PRODUCE(AudioFilter)

void AudioFilter::CreateDSP() {
    if (m_DSP || m_DSPType == FMOD_DSP_TYPE_NONE)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem() || manager->GetSystem()->createDSPByType(FMOD_DSP_TYPE(m_DSPType), &m_DSP) != FMOD_OK) {
        m_DSP = nullptr;
        return;
    }
    m_DSP->setBypass(!GetEnabled());
}

FMOD::DSP* AudioFilter::GetOrCreateDSP() {
    if (!m_DSP)
        CreateDSP();
    return m_DSP;
}

void AudioFilter::ReleaseDSP() {
    if (m_DSP)
        m_DSP->release();
    m_DSP = nullptr;
}

void AudioFilter::AddToManager() {
    if (!m_DSP)
        CreateDSP();
    Update();
    if (m_DSP)
        m_DSP->setBypass(false);
}

void AudioFilter::RemoveFromManager() {
    if (m_DSP)
        m_DSP->setBypass(true);
}

void AudioFilter::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Update();
}

#define ORVAN_FILTER_BOILERPLATE(Class, Type)                                                              \
    Class::Class(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) { m_DSPType = Type; } \
    Class::~Class() = default;                                                                             \
    ORVAN_DEFINE_TRANSFER(Class)                                                                           \
    ORVAN_DEFINE_OBJECT_PRODUCE(Class)

// Chorus.
template <class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}
ORVAN_FILTER_BOILERPLATE(AudioChorusFilter, FMOD_DSP_TYPE_CHORUS)

void AudioChorusFilter::Reset() {
    Super::Reset();
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency() {
    Super::CheckConsistency();
    for (float* mix : {&m_DryMix, &m_WetMix1, &m_WetMix2, &m_WetMix3, &m_Depth})
        *mix = std::clamp(*mix, 0.0f, 1.0f);
    m_Delay = std::clamp(m_Delay, 0.1f, 100.0f);
    m_Rate = std::clamp(m_Rate, 0.0f, 20.0f);
}

void AudioChorusFilter::Update() {
    if (!m_DSP)
        return;
    const float values[7] = {m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth};
    for (int i = 0; i < 7; ++i)
        m_DSP->setParameter(i, values[i]);
}

// Distortion.
template <class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}
ORVAN_FILTER_BOILERPLATE(AudioDistortionFilter, FMOD_DSP_TYPE_DISTORTION)

void AudioDistortionFilter::Reset() {
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency() {
    Super::CheckConsistency();
    m_DistortionLevel = std::clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Update() {
    if (m_DSP)
        m_DSP->setParameter(0, m_DistortionLevel);
}

// Echo.
template <class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}
ORVAN_FILTER_BOILERPLATE(AudioEchoFilter, FMOD_DSP_TYPE_ECHO)

void AudioEchoFilter::Reset() {
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = m_DryMix = 1;
}

void AudioEchoFilter::CheckConsistency() {
    Super::CheckConsistency();
    // Compared as a signed value: a stored top bit counts as negative.
    m_Delay = uint32_t(std::clamp(int32_t(m_Delay), 10, 5000));
    m_DecayRatio = std::clamp(m_DecayRatio, 0.0f, 1.0f);
    m_WetMix = std::clamp(m_WetMix, 0.0f, 1.0f);
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::Update() {
    if (!m_DSP)
        return;
    m_DSP->setParameter(0, float(m_Delay));
    m_DSP->setParameter(1, m_DecayRatio);
    m_DSP->setParameter(3, m_DryMix);
    m_DSP->setParameter(4, m_WetMix);
}

// High-pass.
template <class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}
ORVAN_FILTER_BOILERPLATE(AudioHighPassFilter, FMOD_DSP_TYPE_HIGHPASS)

void AudioHighPassFilter::Reset() {
    Super::Reset();
    m_CutoffFrequency = 5000;
    m_HighpassResonanceQ = 1;
}

void AudioHighPassFilter::CheckConsistency() {
    Super::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_HighpassResonanceQ = std::clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::Update() {
    if (!m_DSP)
        return;
    m_DSP->setParameter(0, m_CutoffFrequency);
    m_DSP->setParameter(1, m_HighpassResonanceQ);
}

// Low-pass.
template <class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}
ORVAN_FILTER_BOILERPLATE(AudioLowPassFilter, FMOD_DSP_TYPE_LOWPASS)

void AudioLowPassFilter::Reset() {
    Super::Reset();
    m_LowpassLevelCustomCurve.RemoveKeys(0, m_LowpassLevelCustomCurve.GetKeyCount());
    m_CutoffFrequency = 5000;
    m_LowpassResonanceQ = 1;
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency() {
    Super::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_LowpassResonanceQ = std::clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(KeyframeTpl<float>(0.0f, 1.0f - m_CutoffFrequency / 22000.0f));
}

void AudioLowPassFilter::OnAfterLoad(int mode) { AudioFilter::OnAfterLoad(mode); }

void AudioLowPassFilter::Update() {
    if (!m_DSP)
        return;
    m_DSP->setParameter(0, m_CutoffFrequency);
    m_DSP->setParameter(1, m_LowpassResonanceQ);
}

// Reverb.
template <class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}
ORVAN_FILTER_BOILERPLATE(AudioReverbFilter, FMOD_DSP_TYPE_SFXREVERB)

void AudioReverbFilter::Reset() {
    Super::Reset();
    m_DryLevel = m_Room = m_RoomHF = 0;
    m_RoomRolloff = 10;
    m_DecayTime = 1;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000;
    m_ReverbLevel = 0;
    m_ReverbDelay = 0.04f;
    m_Diffusion = m_Density = 100;
    m_HFReference = 5000;
    m_RoomLF = 0;
    m_LFReference = 250;
    m_ReflectionsDelay = 0;
    m_ReverbPreset = 27;
}

void AudioReverbFilter::CheckConsistency() {
    Super::CheckConsistency();
    m_DryLevel = std::clamp(m_DryLevel, -10000.0f, 0.0f);
    m_Room = std::clamp(m_Room, -10000.0f, 0.0f);
    m_RoomHF = std::clamp(m_RoomHF, -10000.0f, 0.0f);
    m_RoomRolloff = std::clamp(m_RoomRolloff, -10000.0f, 0.0f);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_ReflectionsLevel = std::clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    m_ReverbLevel = std::clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_Diffusion = std::clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_HFReference = std::clamp(m_HFReference, 20.0f, 20000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000.0f, 0.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::Update() {
    if (!m_DSP)
        return;
    if (m_ReverbPreset >= 0 && m_ReverbPreset <= 26) {
        const FMOD_REVERB_PROPERTIES& p = GetReverbPreset(m_ReverbPreset);
        m_Room = float(p.Room);
        m_RoomHF = float(p.RoomHF);
        m_RoomLF = float(p.RoomLF);
        m_DecayTime = p.DecayTime;
        m_DecayHFRatio = p.DecayHFRatio;
        m_ReflectionsLevel = float(p.Reflections);
        m_ReverbLevel = float(p.Reverb);
        m_ReverbDelay = p.ReverbDelay;
        m_HFReference = p.HFReference;
        m_LFReference = p.LFReference;
        m_Diffusion = p.Diffusion;
        m_Density = p.Density;
    }
    const float values[14] = {m_DryLevel,         m_Room,        m_RoomHF,    m_DecayTime,   m_DecayHFRatio,
                              m_ReflectionsLevel, m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Diffusion,
                              m_Density,          m_HFReference, m_RoomLF,    m_LFReference};
    for (int i = 0; i < 14; ++i)
        m_DSP->setParameter(i, values[i]);
}

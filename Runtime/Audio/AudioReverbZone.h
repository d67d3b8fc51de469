#pragma once
#include "Platform/Audio/System.h"
#include "Runtime/Core/Objects/Behaviour.h"

// The 27 reverb presets (0 to 26), shared with the reverb filter.
const FMOD_REVERB_PROPERTIES& GetReverbPreset(int preset);

// One 3D reverb of the kit at the game object's position (class 167): its
// character from a preset, or from its own fields (any other preset value).
class AudioReverbZone : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    AudioReverbZone(MemoryLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    FMOD_REVERB_PROPERTIES GetReverbProperties(int preset) const;
    void ApplyPresetToFields();
    void ActivateReverb();
    void UpdateReverb();
    void ReleaseReverb();
    FMOD::Reverb* GetReverb() const { return m_KitReverb; }

    float m_MinDistance = 10, m_MaxDistance = 15;
    int m_ReverbPreset = 1;
    int m_Room = 0, m_RoomHF = 0;
    float m_DecayTime = 1, m_DecayHFRatio = 0.5f;
    int m_Reflections = 0;
    float m_ReflectionsDelay = 0;
    int m_Reverb = 0;
    float m_ReverbDelay = 0, m_HFReference = 5000, m_RoomRolloffFactor = 0, m_Diffusion = 100, m_Density = 100;
    float m_LFReference = 250;
    int m_RoomLF = 0;

private:
    FMOD::Reverb* m_KitReverb = nullptr;
};

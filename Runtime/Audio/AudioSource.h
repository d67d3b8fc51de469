#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Audio/System.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/PPtr.h"

class AudioClip;
class AudioManager;
class AudioSource;

// A one-shot: a clip played on a channel of its own beside the main one.
struct OneShot {
    FMOD::Channel* channel = nullptr;
    AudioClip* clip = nullptr;
    float volumeScale = 1.0f;
    AudioSource* source = nullptr;
};

// The component that makes sound (class 82): its clip on a main channel, any
// number of one-shots, placed in 3D relative to the active listener and
// routed through its own "Dry Group" and "Wet Group". Main thread, apart
// from the rolloff callback the kit calls while mixing.
class AudioSource : public AudioBehaviour {
    ORVAN_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour)
    ORVAN_DECLARE_TRANSFER

public:
    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int kind) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // 0 now, < 0 a delay in seconds from the next audio update, > 0 an
    // absolute audio time.
    void Play(double startTime = 0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    bool IsPlaying() const;
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;

    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    bool GetLoop() const { return m_Loop != 0; }
    bool GetMute() const { return m_Mute != 0; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake != 0; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    int GetRolloffMode() const { return m_RolloffMode; }
    int GetPriority() const { return m_Priority; }
    float GetPan() const { return m_Pan2D; }
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play ? 1 : 0; }
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetPriority(int priority);
    void SetDopplerLevel(float level);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetPan(float pan);
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    void SetBypassEffects(bool bypass) { m_BypassEffects = bypass ? 1 : 0; }
    void SetBypassListenerEffects(bool bypass) { m_BypassListenerEffects = bypass ? 1 : 0; }
    void SetBypassReverbZones(bool bypass) { m_BypassReverbZones = bypass ? 1 : 0; }
    AnimationCurve& GetRolloffCustomCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetPanLevelCustomCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetSpreadCustomCurve() { return m_SpreadCustomCurve; }

    void ApplyAllProperties();
    void SetupGroups();
    void ReleaseGroups();
    void UpdateChannels();
    bool UpdateChannel3D(FMOD::Channel* channel);
    void ReleaseChannel(FMOD::Channel* channel);
    void ShiftScheduledTimes(uint64_t ticks);
    void SetOneShotsPaused(bool paused);
    void Cleanup();
    // Collects the game object's filter units in component order; true when any.
    bool GetFilterDSPs(std::vector<FMOD::DSP*>& out, bool create);
    void ConnectFilterDSPs();

    static AudioSource* GetFromChannel(FMOD::Channel* channel);
    static float RolloffCallback(FMOD::Channel* channel, float distance);
    // The attenuation for a distance (the callback's body).
    float ComputeRolloff(float distance) const;

    FMOD::Channel* GetChannel() const { return m_Channel; }
    const std::vector<OneShot*>& GetOneShots() const { return m_OneShots; }
    FMOD::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    FMOD::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    bool IsPausedFlag() const { return m_PausedFlag; }
    double GetScheduledStartTime() const { return m_ScheduledStartTime; }
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

    static void InitializeClass();
    static void CleanupClass() {}

    // The manager's bookkeeping.
    double m_ScheduledStartTime = 0;
    bool m_InScheduledList = false;
    bool m_HasScheduledStartDelay = false;

private:
    bool CanPlay();
    void UpdateCurves(FMOD::Channel* channel, const Vector3f& position);

    PPtr<AudioClip> m_AudioClip;
    uint8_t m_PlayOnAwake = 1;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    uint8_t m_Loop = 0;
    uint8_t m_Mute = 0;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int m_RolloffMode = 0;
    uint8_t m_BypassEffects = 0;
    uint8_t m_BypassListenerEffects = 0;
    uint8_t m_BypassReverbZones = 0;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    FMOD::Channel* m_Channel = nullptr;
    std::vector<OneShot*> m_OneShots;
    // Runs `apply` on the playing channel, if any, then on every one-shot's.
    template <class F>
    void ForEveryChannel(F apply) {
        if (m_Channel) apply(m_Channel);
        for (OneShot* shot : m_OneShots) apply(shot->channel);
    }
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    FMOD::DSP* m_PlayingDSP = nullptr;
    bool m_PausedFlag = true;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition{0, 0, 0};
};

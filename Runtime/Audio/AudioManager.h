#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Audio/System.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/GameManager.h"

class AudioClip;
class AudioListener;
class AudioReverbZone;
class AudioSource;
namespace Orvan {
class GameObject;
}
class WWW;

// The float arrays the kit's script callbacks hand to scripts: made once,
// reused while a request fits the shared length.
class AudioScriptBuffers {
public:
    AudioScriptBuffers(size_t filterLength, size_t readerLength) : m_Filter(filterLength), m_Reader(readerLength) {}
    // The shared filter array when its length is n, else a fresh array whose
    // first elements are copied from it. The fresh one is the caller's.
    std::vector<float>* GetFilterBuffer(size_t n, std::vector<float>& fresh);
    size_t GetFilterLength() const { return m_Filter.size(); }
    std::vector<float>& GetSharedFilter() { return m_Filter; }

private:
    std::vector<float> m_Filter;
    std::vector<float> m_Reader;
};

// The audio module's global manager (class 11, manager slot 3): owns the
// kit's system and its group tree, the lists of live audio components, the
// pause-corrected audio clock, and the kit services clips and sources use.
// Main thread, apart from sound creation on the loading thread.
class AudioManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    AudioManager(MemoryLabel label, ObjectCreationMode mode);
    ~AudioManager() override;

    void OnAfterLoad(int mode) override;

    bool InitAudioSystem();
    void CloseAudioSystem();
    void ReloadAudioSystem();
    // False (and the error recorded and logged after message) unless 0.
    bool CheckResult(FMOD_RESULT result, const char* message);

    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }
    void Update();
    void FixedUpdate();

    float GetVolume() const { return m_ListenerVolume; }
    void SetVolume(float volume);
    void SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& forward,
                               const Vector3f& up);

    void AddAudioListener(AudioListener* listener);
    void RemoveAudioListener(AudioListener* listener);
    AudioListener* GetActiveListener() const { return m_Listeners.empty() ? nullptr : m_Listeners.back(); }
    void MoveToPlayingOrPaused(AudioSource* source, bool paused);
    void ScheduleSource(AudioSource* source, double startTime);
    void RemoveAudioSource(AudioSource* source);
    void AddReverbZone(AudioReverbZone* zone);
    void RemoveReverbZone(AudioReverbZone* zone);
    const std::vector<AudioSource*>& GetPlayingSources() const { return m_Playing; }
    const std::vector<AudioSource*>& GetPausedSources() const { return m_Paused; }

    FMOD::Sound* CreateSound(const char* nameOrData, FMOD_CREATESOUNDEXINFO& info, FMOD_MODE mode, bool useHardware);
    FMOD::Sound* CreateSoundFromDownload(WWW& download, bool threeD, int type, int format, int frequency,
                                         int channels, bool streamed, bool compressed);
    FMOD::Channel* PlaySound(FMOD::Sound* sound, bool paused);
    AudioScriptBuffers& GetScriptBuffers();
    // 1 when the game object or an ancestor's has a Rigidbody, else 2.
    static int GetVelocityUpdateMode(Orvan::GameObject& gameObject);
    static FMOD_RESULT OnDefaultDeviceChanged(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*);
    static int DetermineSoundTypeFromExtension(const std::string& extension);

    FMOD::System* GetSystem() const { return m_System; }
    FMOD::ChannelGroup* GetChannelGroupFXIgnoreVolume() const { return m_FXIgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroupFXUseVolume() const { return m_FXUseVolume; }
    FMOD::ChannelGroup* GetChannelGroupNoFXIgnoreVolume() const { return m_NoFXIgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroupNoFXUseVolume() const { return m_NoFXUseVolume; }
    FMOD::ChannelGroup* GetMasterGroup() const { return m_Master; }
    bool IsAudioDisabled() const { return m_DisableAudio != 0; }
    float GetRolloffScale() const { return m_RolloffScale; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    uint64_t GetPausedClockTotal() const { return m_AccPausedTicks; }
    const std::string& GetLastError() const { return m_LastErrorString; }
    FMOD_RESULT GetLastErrorCode() const { return m_LastError; }

    // Settings (the loaded fields).
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;  // kept, never read
    float m_DopplerFactor = 1.0f;
    int m_DefaultSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_DSPBufferSize = 0;
    uint8_t m_DisableAudio = 0;

private:
    void RecordError(FMOD_RESULT result);
    void ProcessScheduledSources();
    uint64_t GetDSPClock() const;

    FMOD::System* m_System = nullptr;
    FMOD::ChannelGroup* m_Master = nullptr;
    FMOD::ChannelGroup* m_FXIgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_FXUseVolume = nullptr;
    FMOD::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_NoFXUseVolume = nullptr;
    FMOD_IPHONE_EXTRADRIVERDATA m_DriverData;
    float m_ListenerVolume = 1.0f;
    int m_ActiveSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    bool m_IsPaused = false;
    uint64_t m_PauseStartTicks = 0;
    uint64_t m_AccPausedTicks = 0;
    std::string m_LastErrorString;
    FMOD_RESULT m_LastError = FMOD_OK;
    std::vector<AudioListener*> m_Listeners;
    std::vector<AudioSource*> m_Playing;
    std::vector<AudioSource*> m_Paused;
    std::vector<AudioSource*> m_Scheduled;
    std::vector<AudioReverbZone*> m_ReverbZones;
    AudioScriptBuffers* m_ScriptBuffers = nullptr;
};

// Null while the manager table holds no audio manager.
AudioManager* GetAudioManagerPtr();
AudioManager& GetAudioManager();

#pragma once
#include <atomic>

#include "Platform/Audio/System.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class AudioSource;
class ScriptBehaviour;

// A script component's audio filter: a custom kit unit whose read callback
// hands every block to the script's "OnAudioFilterRead" on the mixer's
// thread. The script component owns it (made through IAudio).
class AudioCustomFilter {
public:
    explicit AudioCustomFilter(ScriptBehaviour* owner);
    virtual ~AudioCustomFilter();

    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    void CreateDSP();
    // Waits for the block being mixed (the kit's release does).
    void ReleaseDSP();

    ScriptBehaviour* GetOwner() const { return m_Owner; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    // The owner's enabled state as the mixer thread reads it; the main
    // thread keeps it with the unit's bypass.
    void SetOwnerEnabled(bool enabled) { m_OwnerEnabled.store(enabled, std::memory_order_release); }
    bool IsOwnerEnabled() const { return m_OwnerEnabled.load(std::memory_order_acquire); }

    static FMOD_RESULT ReadCallback(FMOD_DSP_STATE* state, float* in, float* out, unsigned length, int inChannels,
                                    int outChannels);

    // Runs the owner's "OnAudioFilterRead" on the samples (count floats,
    // interleaved) with the channel count; false when no method ran or it
    // threw (the runner logs it). shared: the samples are the manager's
    // shared filter buffer, whose script array the runner keeps. The audio
    // scripting module installs it; without one the blocks pass unchanged.
    using ReadRunner = bool (*)(ScriptBehaviour& owner, float* samples, int count, int channels, bool shared);
    static void SetReadRunner(ReadRunner runner);

private:
    ScriptingDomainPtr m_Domain = nullptr;
    FMOD::DSP* m_DSP = nullptr;
    ScriptBehaviour* m_Owner;
    AudioSource* m_PlayingSource = nullptr;
    std::atomic<bool> m_OwnerEnabled{false};
};

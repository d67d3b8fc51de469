#pragma once
#include "Runtime/Player/Modules/IAudio.h"

class AudioSource;
class ModuleRegistry;

// The audio module's IAudio: forwards to the audio manager, the audio
// classes or the kit. One instance for the whole run.
class AudioModule final : public IAudio {
public:
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int audioType) override;
    AudioClip* CreateAudioClipOGGFromWWW(WWW& download) override;
    bool IsFormatSupportedByPlatform(const char* extension) override;
    AudioDSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour* component) override;
    AudioDSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) override;
    void SetBypassOnDSP(AudioDSP* dsp, bool bypass) override;
    void AudioManagerAwakeFromLoad(int mode) override;

    // The script filters live with the script runtime (Runtime/Audio/Scripting).
    struct CustomFilterFactory {
        AudioCustomFilter* (*create)(ScriptBehaviour* component) = nullptr;
        AudioDSP* (*getOrCreateDSP)(AudioCustomFilter* filter) = nullptr;
        AudioDSP* (*getDSP)(AudioCustomFilter* filter) = nullptr;
        void (*bypassChanged)(AudioDSP* dsp, bool bypass) = nullptr;
        // filter: the unit's user data; source null when it stops playing it.
        void (*setPlayingSource)(void* filter, AudioSource* source) = nullptr;
    };
    static CustomFilterFactory s_CustomFilters;
};

// The module's classes, its IAudio and its internal calls.
void RegisterAudioModule(ModuleRegistry& registry);

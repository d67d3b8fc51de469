#pragma once

class AudioClip;
class AudioCustomFilter;
class AudioDSP;  // the audio kit's DSP unit
class ScriptBehaviour;
class WWW;

// The audio module's services to the core and the player. The module
// installs its object when the module list is registered; until then (and in
// a build without audio) the null object answers: nothing to pause or
// update, no clips, formats or filters.
class IAudio {
public:
    // True when the player leaves the running state, false when it returns.
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    virtual AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed, int audioType) = 0;
    virtual AudioClip* CreateAudioClipOGGFromWWW(WWW& download) = 0;
    virtual bool IsFormatSupportedByPlatform(const char* extension) = 0;
    virtual AudioDSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour* component) = 0;
    virtual AudioDSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) = 0;
    virtual void SetBypassOnDSP(AudioDSP* dsp, bool bypass) = 0;
    virtual void AudioManagerAwakeFromLoad(int mode) = 0;

protected:
    // The module that installs the object destroys it.
    ~IAudio() = default;
};

// The null object: nothing to pause or update, no clips, formats or filters.
// A fake that answers a few calls derives from it.
class NullAudio : public IAudio {
public:
    void SetPause(bool) override {}
    void FixedUpdate() override {}
    void Update() override {}
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}
    AudioClip* CreateAudioClipFromWWW(WWW&, bool, bool, bool, int) override { return nullptr; }
    AudioClip* CreateAudioClipOGGFromWWW(WWW&) override { return nullptr; }
    bool IsFormatSupportedByPlatform(const char*) override { return false; }
    AudioDSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour*) override { return nullptr; }
    AudioDSP* GetDSPFromAudioCustomFilter(AudioCustomFilter*) override { return nullptr; }
    void SetBypassOnDSP(AudioDSP*, bool) override {}
    void AudioManagerAwakeFromLoad(int) override {}
};

// The installed object, or the null object.
IAudio& GetIAudio();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
IAudio* SetIAudio(IAudio* audio);
// Whether a module installed its object.
bool HasIAudio();

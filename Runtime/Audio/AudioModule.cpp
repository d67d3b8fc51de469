#include "Runtime/Audio/AudioModule.h"

#include <string>

#include "Runtime/Audio/AudioClassRows.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilters.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/VideoTexture.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Web/WWW.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

FMOD::DSP* Kit(AudioDSP* dsp) { return reinterpret_cast<FMOD::DSP*>(dsp); }

AudioClip* NewClip() {
    auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    if (clip)
        clip->Reset();
    return clip;
}

}  // namespace

void AudioModule::SetPause(bool pause) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}

void AudioModule::FixedUpdate() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

void AudioModule::StopVideoTextures() { BaseVideoTexture::StopAll(); }
void AudioModule::UpdateVideoTextures() { BaseVideoTexture::UpdateAll(); }
void AudioModule::PauseVideoTextures() { BaseVideoTexture::PauseAll(); }

AudioClip* AudioModule::CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, bool compressed,
                                                 int audioType) {
    AudioClip* clip = NewClip();
    if (!clip)
        return nullptr;
    clip->Set3D(threeD);
    if (!clip->InitFromDownload(download, stream, compressed, audioType)) {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

AudioClip* AudioModule::CreateAudioClipOGGFromWWW(WWW& download) {
    AudioClip* clip = NewClip();
    if (!clip)
        return nullptr;
    std::string url = download.GetUrl() ? download.GetUrl() : "";
    clip->SetName(url.substr(url.find_last_of('/') == std::string::npos ? 0 : url.find_last_of('/') + 1).c_str());
    if (!clip->InitFromMemory(download.GetData(), download.GetSize(), false, false, 1, false, 14, 2)) {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

bool AudioModule::IsFormatSupportedByPlatform(const char* extension) {
    int type = AudioManager::DetermineSoundTypeFromExtension(extension ? extension : "");
    return type != FMOD_SOUND_TYPE_UNKNOWN && type != FMOD_SOUND_TYPE_OGGVORBIS;
}

// Script filters: the factory the scripting side of the module installs.
AudioModule::CustomFilterFactory AudioModule::s_CustomFilters;

AudioDSP* AudioModule::GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) {
    return filter && s_CustomFilters.getOrCreateDSP ? s_CustomFilters.getOrCreateDSP(filter) : nullptr;
}

AudioCustomFilter* AudioModule::CreateAudioCustomFilter(ScriptBehaviour* component) {
    return s_CustomFilters.create ? s_CustomFilters.create(component) : nullptr;
}

AudioDSP* AudioModule::GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) {
    return filter && s_CustomFilters.getDSP ? s_CustomFilters.getDSP(filter) : nullptr;
}

void AudioModule::SetBypassOnDSP(AudioDSP* dsp, bool bypass) {
    if (!dsp)
        return;
    Kit(dsp)->setBypass(bypass);
    if (s_CustomFilters.bypassChanged)
        s_CustomFilters.bypassChanged(dsp, bypass);
}

void AudioModule::AudioManagerAwakeFromLoad(int mode) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->OnAfterLoad(mode);
}

void RegisterAudioModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAudioClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<AudioManager>();
    registry.AddClass<AudioListener>(&AudioListener::InitializeClass, nullptr, &AudioListener::CleanupClass);
    registry.AddClass<AudioSource>(&AudioSource::InitializeClass, nullptr, &AudioSource::CleanupClass);
    registry.AddClass<AudioClip>();
    registry.AddClass<AudioBehaviour>();
    registry.AddClass<AudioReverbFilter>();
    registry.AddClass<AudioHighPassFilter>();
    registry.AddClass<AudioChorusFilter>();
    registry.AddClass<AudioReverbZone>();
    registry.AddClass<AudioEchoFilter>();
    registry.AddClass<AudioLowPassFilter>();
    registry.AddClass<AudioDistortionFilter>();
    registry.AddClass<AudioFilter>();
    registry.AddClass<WebCamTexture>();
    static AudioModule s_Module;
    SetIAudio(&s_Module);
}

// Bodies of the audio script API: sources, the listener volume and a clip's
// length. A strict object raises the null-reference exception when missing;
// a lenient one gives null.
#include <cmath>
#include <cstdint>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/Scripting/AudioCustomFilter.h"
#include "Runtime/Audio/Scripting/AudioScriptingModule.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/Components/ScriptAudioFilter.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

AudioSource& Source(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<AudioSource>(self); }

int LenientID(ScriptingObjectPtr self) {
    AudioSource* source = ScriptingObjectToNative<AudioSource>(self);
    return source ? source->GetInstanceID() : 0;
}

float AudioClip_get_length(ScriptingObjectPtr self) { return ScriptingObjectToNativeOrRaise<AudioClip>(self)->GetLength(); }

float AudioListener_get_volume() {
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetVolume() : 1.0f;
}

void AudioListener_set_volume(float volume) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(volume);
}

float AudioSource_get_volume(ScriptingObjectPtr self) { return Source(self).GetVolume(); }
void AudioSource_set_volume(ScriptingObjectPtr self, float volume) { Source(self).SetVolume(volume); }
float AudioSource_get_pitch(ScriptingObjectPtr self) { return Source(self).GetPitch(); }

void AudioSource_set_pitch(ScriptingObjectPtr self, float pitch) {
    if (std::isinf(pitch)) {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!", LenientID(self));
        return;
    }
    if (std::isnan(pitch)) {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", LenientID(self));
        return;
    }
    Source(self).SetPitch(pitch);
}

ScriptingObjectPtr AudioSource_get_clip(ScriptingObjectPtr self) {
    AudioClip* clip = Source(self).GetAudioClip();
    return clip ? GetOrCreateScriptingWrapper(clip) : nullptr;
}

void AudioSource_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip) {
    AudioSource& source = Source(self);
    source.SetAudioClip(ScriptingObjectToNative<AudioClip>(clip));
}

void AudioSource_Play(ScriptingObjectPtr self, uint64_t delay) {
    if (delay != 0)
        WarningStringObject("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            LenientID(self));
    // The delay counts samples at 44,100 Hz; a negative start time is a
    // delay from the next audio update.
    Source(self).Play(double(delay) * (-1.0 / 44100.0));
}

void AudioSource_Stop(ScriptingObjectPtr self) { Source(self).Stop(true); }
void AudioSource_INTERNAL_CALL_Pause(ScriptingObjectPtr self) { Source(self).Pause(); }
bool AudioSource_get_isPlaying(ScriptingObjectPtr self) { return Source(self).IsPlaying(); }

void AudioSource_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip, float volumeScale) {
    AudioClip* native = ScriptingObjectToNative<AudioClip>(clip);
    if (!native)
        return;
    Source(self).PlayOneShot(*native, volumeScale);
}

bool AudioSource_get_loop(ScriptingObjectPtr self) { return Source(self).GetLoop(); }
void AudioSource_set_loop(ScriptingObjectPtr self, bool loop) { Source(self).SetLoop(loop); }
void AudioSource_set_playOnAwake(ScriptingObjectPtr self, bool play) { Source(self).SetPlayOnAwake(play); }

}  // namespace

void RegisterAudioInternalCalls() {
    AddInternalCall(kAudioInternalCallNames[0], &AudioClip_get_length);
    AddInternalCall(kAudioInternalCallNames[1], &AudioListener_get_volume);
    AddInternalCall(kAudioInternalCallNames[2], &AudioListener_set_volume);
    AddInternalCall(kAudioInternalCallNames[3], &AudioSource_get_volume);
    AddInternalCall(kAudioInternalCallNames[4], &AudioSource_set_volume);
    AddInternalCall(kAudioInternalCallNames[5], &AudioSource_get_pitch);
    AddInternalCall(kAudioInternalCallNames[6], &AudioSource_set_pitch);
    AddInternalCall(kAudioInternalCallNames[7], &AudioSource_get_clip);
    AddInternalCall(kAudioInternalCallNames[8], &AudioSource_set_clip);
    AddInternalCall(kAudioInternalCallNames[9], &AudioSource_Play);
    AddInternalCall(kAudioInternalCallNames[10], &AudioSource_Stop);
    AddInternalCall(kAudioInternalCallNames[11], &AudioSource_INTERNAL_CALL_Pause);
    AddInternalCall(kAudioInternalCallNames[12], &AudioSource_get_isPlaying);
    AddInternalCall(kAudioInternalCallNames[13], &AudioSource_PlayOneShot);
    AddInternalCall(kAudioInternalCallNames[14], &AudioSource_get_loop);
    AddInternalCall(kAudioInternalCallNames[15], &AudioSource_set_loop);
    AddInternalCall(kAudioInternalCallNames[16], &AudioSource_set_playOnAwake);
}

const char* const kAudioInternalCallNames[17] = {
    "OrvanEngine.AudioClip::get_length",         "OrvanEngine.AudioListener::get_volume",
    "OrvanEngine.AudioListener::set_volume",     "OrvanEngine.AudioSource::get_volume",
    "OrvanEngine.AudioSource::set_volume",       "OrvanEngine.AudioSource::get_pitch",
    "OrvanEngine.AudioSource::set_pitch",        "OrvanEngine.AudioSource::get_clip",
    "OrvanEngine.AudioSource::set_clip",         "OrvanEngine.AudioSource::Play",
    "OrvanEngine.AudioSource::Stop",             "OrvanEngine.AudioSource::INTERNAL_CALL_Pause",
    "OrvanEngine.AudioSource::get_isPlaying",    "OrvanEngine.AudioSource::PlayOneShot",
    "OrvanEngine.AudioSource::get_loop",         "OrvanEngine.AudioSource::set_loop",
    "OrvanEngine.AudioSource::set_playOnAwake",
};

namespace {

AudioDSP* AsDSP(FMOD::DSP* dsp) { return reinterpret_cast<AudioDSP*>(dsp); }

void MirrorBypass(AudioDSP* dsp, bool bypass) {
    void* user = nullptr;
    FMOD_DSP_TYPE type = FMOD_DSP_TYPE_UNKNOWN;
    auto* unit = reinterpret_cast<FMOD::DSP*>(dsp);
    unit->getType(&type);
    if (type == FMOD_DSP_TYPE_CUSTOM && unit->getUserData(&user) == FMOD_OK && user)
        static_cast<AudioCustomFilter*>(user)->SetOwnerEnabled(!bypass);
}

void* ScriptFilterDSP(ScriptBehaviour& behaviour, bool create) {
    return create ? GetOrCreateScriptAudioFilterDSP(behaviour) : GetScriptAudioFilterDSP(behaviour);
}

}  // namespace

void RegisterAudioScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAudioModule);
    AudioModule::s_CustomFilters.create = [](ScriptBehaviour* component) { return new AudioCustomFilter(component); };
    AudioModule::s_CustomFilters.getOrCreateDSP = [](AudioCustomFilter* filter) { return AsDSP(filter->GetOrCreateDSP()); };
    AudioModule::s_CustomFilters.getDSP = [](AudioCustomFilter* filter) { return AsDSP(filter->GetDSP()); };
    AudioModule::s_CustomFilters.bypassChanged = &MirrorBypass;
    AudioModule::s_CustomFilters.setPlayingSource = [](void* filter, AudioSource* source) {
        static_cast<AudioCustomFilter*>(filter)->SetPlayingSource(source);
    };
    SetScriptFilterDSPProvider(&ScriptFilterDSP);
    SetAudioCustomFilterDeleter([](AudioCustomFilter* filter) { delete filter; });
    AudioCustomFilter::SetReadRunner(&RunScriptAudioFilterRead);
    registry.AddInternalCalls(&RegisterAudioInternalCalls);
}

#include "ScriptAPI/AudioSource.h"

#include "ScriptAPI/AudioInternalCalls.h"

namespace OrvanEngine {

namespace calls = AudioInternalCalls;

float AudioClip::get_length() { return calls::AudioClip_GetLength(this); }

void AudioClip::RaiseSampleRead(const sr::Ref<sr::Array<float>>& data) {
    if (sr::Ref<SampleReadCallback> callback = m_PCMReaderCallback; callback.get()) callback->Invoke(data);
}

void AudioClip::RaiseSamplePosition(int32_t position) {
    if (sr::Ref<SamplePositionCallback> callback = m_PCMSetPositionCallback; callback.get()) callback->Invoke(position);
}

float AudioListener::get_volume() { return calls::AudioListener_GetVolume(); }
void AudioListener::set_volume(float value) { calls::AudioListener_SetVolume(value); }

float AudioSource::get_volume() { return calls::AudioSource_GetVolume(this); }
void AudioSource::set_volume(float value) { calls::AudioSource_SetVolume(this, value); }
float AudioSource::get_pitch() { return calls::AudioSource_GetPitch(this); }
void AudioSource::set_pitch(float value) { calls::AudioSource_SetPitch(this, value); }
sr::Ref<AudioClip> AudioSource::get_clip() { return sr::Ref<AudioClip>(calls::AudioSource_GetClip(this)); }
void AudioSource::set_clip(const sr::Ref<AudioClip>& value) { calls::AudioSource_SetClip(this, value.get()); }
void AudioSource::Play(uint64_t delay) { calls::AudioSource_Play(this, delay); }
void AudioSource::Play() { calls::AudioSource_Play(this, 0); }
void AudioSource::Stop() { calls::AudioSource_Stop(this); }
void AudioSource::Pause() { calls::AudioSource_Pause(this); }
bool AudioSource::get_isPlaying() { return calls::AudioSource_GetIsPlaying(this); }
void AudioSource::PlayOneShot(const sr::Ref<AudioClip>& clip, float volumeScale) {
    calls::AudioSource_PlayOneShot(this, clip.get(), volumeScale);
}
void AudioSource::PlayOneShot(const sr::Ref<AudioClip>& clip) { PlayOneShot(clip, 1.0f); }
bool AudioSource::get_loop() { return calls::AudioSource_GetLoop(this); }
void AudioSource::set_loop(bool value) { calls::AudioSource_SetLoop(this, value); }
void AudioSource::set_playOnAwake(bool value) { calls::AudioSource_SetPlayOnAwake(this, value); }

void AddAudioClasses(sr::Image& engine) {
    engine.Add<AudioClip>();
    engine.Add<AudioListener>();
    engine.Add<AudioSource>();
    engine.Add<WebCamDevice>();
}

}  // namespace OrvanEngine

#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// A sound asset. Its two sample callbacks are the script's: the engine
// itself never sets them.
class AudioClip : public Object {
    SR_CLASS_IN("OrvanEngine", AudioClip, Object);

public:
    // Receives a float array to fill.
    using SampleReadCallback = sr::Delegate<void(sr::Ref<sr::Array<float>>)>;
    // Receives the new sample position.
    using SamplePositionCallback = sr::Delegate<void(int32_t)>;

    SR_FIELD(sr::Ref<SampleReadCallback>, m_PCMReaderCallback);
    SR_FIELD(sr::Ref<SamplePositionCallback>, m_PCMSetPositionCallback);

public:
    // In seconds.
    float get_length();
    // Each calls its callback when one is set, and does nothing otherwise.
    void RaiseSampleRead(const sr::Ref<sr::Array<float>>& data);
    void RaiseSamplePosition(int32_t position);
};

// The ears of the scene: only the master volume is script-side.
class AudioListener : public Behaviour {
    SR_CLASS_IN("OrvanEngine", AudioListener, Behaviour);

public:
    static float get_volume();
    static void set_volume(float value);
};

// A sound source (engine calls).
class AudioSource : public Behaviour {
    SR_CLASS_IN("OrvanEngine", AudioSource, Behaviour);

public:
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    sr::Ref<AudioClip> get_clip();
    void set_clip(const sr::Ref<AudioClip>& value);
    // The delay counts samples at 44,100 per second; a non-zero one is
    // deprecated and warned about.
    void Play(uint64_t delay);
    void Play();
    void Stop();
    void Pause();
    bool get_isPlaying();
    // A null clip is ignored by the audio layer.
    void PlayOneShot(const sr::Ref<AudioClip>& clip, float volumeScale);
    void PlayOneShot(const sr::Ref<AudioClip>& clip);
    bool get_loop();
    void set_loop(bool value);
    void set_playOnAwake(bool value);
};

// One camera of the device: its name and flags. Bit 0 of the flags marks a
// camera on the front of the device.
struct WebCamDevice {
    SR_STRUCT_IN("OrvanEngine", WebCamDevice);

public:
    SR_FIELD(sr::Ref<System::String>, m_Name);
    SR_FIELD(int32_t, m_Flags) = 0;

public:
    sr::Ref<System::String> get_name() const { return m_Name; }
    bool get_facesFront() const { return (m_Flags & 1) != 0; }
};

// Adds the audio classes to the engine's image.
void AddAudioClasses(sr::Image& engine);

}  // namespace OrvanEngine

#pragma once
#include <vector>

#include "Platform/Audio/AudioKit.h"

namespace FMOD {

// Decoded sample data (at most two channels) with the sound's defaults.
class Sound {
public:
    FMOD_RESULT release();
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    FMOD_RESULT getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits);
    FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority);
    FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority);
    FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT unit);
    FMOD_RESULT setUserData(void* data);
    FMOD_RESULT getUserData(void** data);

    // The mixer's view.
    unsigned frames() const { return m_Frames; }
    int channels() const { return m_Channels; }
    const float* samples() const { return m_Samples.data(); }
    FMOD_MODE mode() const { return m_Mode; }

private:
    friend class System;
    friend class Channel;
    Sound() = default;
    ~Sound() = default;

    System* m_System = nullptr;
    FMOD_MODE m_Mode = 0;
    FMOD_SOUND_TYPE m_Type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT m_Format = FMOD_SOUND_FORMAT_NONE;
    int m_Channels = 0;
    int m_Bits = 0;
    float m_Frequency = 44100;
    float m_Volume = 1;
    float m_Pan = 0;
    int m_Priority = 128;
    unsigned m_Frames = 0;
    std::vector<float> m_Samples;  // interleaved
    void* m_UserData = nullptr;
};

}  // namespace FMOD

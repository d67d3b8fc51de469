#pragma once
#include <cstdint>

#include "Platform/Audio/AudioKit.h"

namespace FMOD {

// A voice playing a sound (or a custom unit) into a group. Once stopped or
// finished it answers FMOD_ERR_INVALID_HANDLE to every call; its handle is
// never given to another voice.
//
// A Channel* handed out by the system is a handle, not an address: it names
// the system, the voice slot and the start that filled it. A finished
// voice's slot is taken by later starts, and a handle of an earlier start
// finds the slot's start changed and reaches nothing. Calls go through the
// handle only; the voice records behind them belong to the system.
class Channel {
public:
    FMOD_RESULT stop();
    FMOD_RESULT isPlaying(bool* playing);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setFrequency(float frequency);
    FMOD_RESULT getFrequency(float* frequency);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT getPan(float* pan);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    FMOD_RESULT setPriority(int priority);
    FMOD_RESULT getPriority(int* priority);
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit);
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit);
    FMOD_RESULT setChannelGroup(ChannelGroup* group);
    FMOD_RESULT getChannelGroup(ChannelGroup** group);
    FMOD_RESULT setUserData(void* data);
    FMOD_RESULT getUserData(void** data);
    FMOD_RESULT getCurrentSound(Sound** sound);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity);
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    FMOD_RESULT get3DMinMaxDistance(float* minDistance, float* maxDistance);
    FMOD_RESULT set3DDopplerLevel(float level);
    FMOD_RESULT get3DDopplerLevel(float* level);
    FMOD_RESULT set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    FMOD_RESULT get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume);
    FMOD_RESULT set3DConeOrientation(const FMOD_VECTOR* orientation);
    FMOD_RESULT set3DPanLevel(float level);
    FMOD_RESULT get3DPanLevel(float* level);
    FMOD_RESULT set3DSpread(float angle);
    FMOD_RESULT get3DSpread(float* angle);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned int high, unsigned int low);
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned int* high, unsigned int* low);
    // The gain the last mixed block used (volume, groups aside, times 3D).
    FMOD_RESULT getAudibility(float* audibility);

    ~Channel() = default;  // of the system's voice records; a handle is never deleted

private:
    friend class System;
    friend class DSP;
    friend class Sound;
    friend class ChannelGroup;
    Channel() = default;

    System* m_System = nullptr;
    Channel* m_Handle = nullptr;  // this start's handle; null once ended
    bool m_Alive = false;
    Sound* m_Sound = nullptr;
    DSP* m_DSP = nullptr;  // a custom unit played instead of a sound
    ChannelGroup* m_Group = nullptr;
    bool m_Paused = false, m_Mute = false;
    float m_Volume = 1, m_Frequency = 44100, m_Pan = 0;
    int m_Priority = 128;
    FMOD_MODE m_Mode = 0;
    double m_Position = 0;  // frames into the sound
    FMOD_VECTOR m_Pos3D, m_Vel3D, m_ConeOrientation;
    float m_Min = 1, m_Max = 10000, m_Doppler = 1;
    float m_ConeInside = 360, m_ConeOutside = 360, m_ConeOutsideVolume = 1;
    float m_PanLevel = 1, m_Spread = 0;
    FMOD_REVERB_CHANNELPROPERTIES m_Reverb;
    uint64_t m_StartClock = 0;  // 0: no start delay
    uint64_t m_EndClock = 0;
    void* m_UserData = nullptr;
    float m_Audibility = 0;
    uint64_t m_Serial = 0;  // order of starting, for stealing
};

}  // namespace FMOD

#pragma once
#include <string>
#include <vector>

#include "Platform/Audio/AudioKit.h"

namespace FMOD {

// A node of the mix tree: its channels and child groups are summed, run
// through its DSP chain and scaled by its volume.
class ChannelGroup {
public:
    FMOD_RESULT release();
    FMOD_RESULT addGroup(ChannelGroup* group);  // moves the group under this one
    FMOD_RESULT addDSP(DSP* dsp, void* connection = nullptr);  // at the head of the chain
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT getName(char* name, int length);
    FMOD_RESULT getNumGroups(int* count);
    FMOD_RESULT getGroup(int index, ChannelGroup** group);
    FMOD_RESULT getParentGroup(ChannelGroup** group);
    FMOD_RESULT getNumChannels(int* count);
    FMOD_RESULT getNumDSPs(int* count);  // ours: the length of the chain
    FMOD_RESULT getDSP(int index, DSP** dsp);

    const std::string& name() const { return m_Name; }

private:
    friend class System;
    friend class Channel;
    friend class DSP;
    ChannelGroup() = default;
    ~ChannelGroup() = default;
    void detach();

    System* m_System = nullptr;
    std::string m_Name;
    float m_Volume = 1;
    bool m_Mute = false, m_Paused = false;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Groups;
    std::vector<Channel*> m_Channels;
    std::vector<DSP*> m_DSPs;  // in processing order
};

}  // namespace FMOD

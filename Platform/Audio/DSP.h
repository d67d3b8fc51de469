#pragma once
#include <atomic>
#include <vector>

#include "Platform/Audio/AudioKit.h"

namespace FMOD {

// An effect unit: one of the built-in types or a custom unit with a read
// callback. A unit sits in at most one group's chain at a time.
class DSP {
public:
    FMOD_RESULT release();
    FMOD_RESULT remove();  // out of the chain it sits in (none: nothing)
    FMOD_RESULT setBypass(bool bypass);
    FMOD_RESULT getBypass(bool* bypass);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
    FMOD_RESULT setParameter(int index, float value);
    FMOD_RESULT getParameter(int index, float* value, char* valueText, int valueTextLength);
    FMOD_RESULT getNumParameters(int* count);
    FMOD_RESULT getType(FMOD_DSP_TYPE* type);
    FMOD_RESULT setUserData(void* data);
    FMOD_RESULT getUserData(void** data);

    // The mixer's: processes frames of stereo in place.
    void process(float* block, unsigned frames, float rate);
    bool passes() const { return !m_Bypass.load(std::memory_order_acquire) && m_Active; }

private:
    friend class System;
    friend class Channel;
    friend class ChannelGroup;
    DSP() = default;
    ~DSP() = default;
    void resetState();

    System* m_System = nullptr;
    FMOD_DSP_TYPE m_Type = FMOD_DSP_TYPE_UNKNOWN;
    FMOD_DSP_DESCRIPTION m_Description;
    std::vector<float> m_Params;
    std::atomic<bool> m_Bypass{false};
    bool m_Active = true;
    void* m_UserData = nullptr;
    ChannelGroup* m_Group = nullptr;  // the chain it sits in
    // Effect state.
    float m_Z[2][4] = {};
    std::vector<float> m_Delay;
    unsigned m_DelayPos = 0;
    float m_Phase = 0;
    std::vector<float> m_Scratch;
};

}  // namespace FMOD

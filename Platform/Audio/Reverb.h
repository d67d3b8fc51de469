#pragma once
#include "Platform/Audio/AudioKit.h"

namespace FMOD {

// A 3D reverb: full strength within the minimum distance of its position,
// fading out towards the maximum distance.
class Reverb {
public:
    FMOD_RESULT release();
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance);
    FMOD_RESULT setProperties(const FMOD_REVERB_PROPERTIES* properties);
    FMOD_RESULT getProperties(FMOD_REVERB_PROPERTIES* properties);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);

    // 0 to 1 at a listener position.
    float weightAt(const FMOD_VECTOR& listener) const;

private:
    friend class System;
    Reverb() = default;
    ~Reverb() = default;

    System* m_System = nullptr;
    FMOD_VECTOR m_Position;
    float m_Min = 0, m_Max = 0;
    FMOD_REVERB_PROPERTIES m_Properties;
    bool m_Active = false;
};

}  // namespace FMOD

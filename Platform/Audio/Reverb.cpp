#include "Platform/Audio/Reverb.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/System.h"

namespace FMOD {

using Guard = std::lock_guard<std::recursive_mutex>;

FMOD_RESULT Reverb::release() {
    Kit_Trace("Reverb::release");
    System* system = m_System;
    Guard guard(system->m_Lock);
    auto& list = system->m_Reverbs;
    auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end())
        return FMOD_ERR_INVALID_HANDLE;
    list.erase(found);
    delete this;
    return FMOD_OK;
}

FMOD_RESULT Reverb::set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance) {
    Guard guard(m_System->m_Lock);
    if (minDistance < 0 || maxDistance < minDistance)
        return FMOD_ERR_INVALID_PARAM;
    if (position)
        m_Position = *position;
    m_Min = minDistance;
    m_Max = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance) {
    Guard guard(m_System->m_Lock);
    if (position) *position = m_Position;
    if (minDistance) *minDistance = m_Min;
    if (maxDistance) *maxDistance = m_Max;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setProperties(const FMOD_REVERB_PROPERTIES* properties) {
    Kit_Trace("Reverb::setProperties");
    if (!properties)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    m_Properties = *properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getProperties(FMOD_REVERB_PROPERTIES* properties) {
    if (!properties)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *properties = m_Properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setActive(bool active) {
    Guard guard(m_System->m_Lock);
    m_Active = active;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getActive(bool* active) {
    if (!active)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *active = m_Active;
    return FMOD_OK;
}

float Reverb::weightAt(const FMOD_VECTOR& listener) const {
    if (!m_Active)
        return 0;
    float dx = listener.x - m_Position.x, dy = listener.y - m_Position.y, dz = listener.z - m_Position.z;
    float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d <= m_Min)
        return 1;
    if (d >= m_Max)
        return 0;
    return 1 - (d - m_Min) / (m_Max - m_Min);
}

}  // namespace FMOD

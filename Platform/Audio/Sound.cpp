#include "Platform/Audio/Sound.h"

#include <algorithm>

#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/System.h"

namespace FMOD {

using Guard = std::lock_guard<std::recursive_mutex>;

FMOD_RESULT Sound::release() {
    System* system = m_System;
    Guard guard(system->m_Lock);  // waits for the block being mixed
    auto& sounds = system->m_Sounds;
    auto found = std::find(sounds.begin(), sounds.end(), this);
    if (found == sounds.end())
        return FMOD_ERR_INVALID_HANDLE;
    for (Channel* voice : std::vector<Channel*>(system->m_Voices))
        if (voice && voice->m_Sound == this)
            system->endChannel(voice);
    sounds.erase(found);
    delete this;
    return FMOD_OK;
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode) {
    Guard guard(m_System->m_Lock);
    m_Mode = MergeMode(m_Mode, mode);
    return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode) {
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    *mode = m_Mode;
    return FMOD_OK;
}

FMOD_RESULT Sound::getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits) {
    if (type) *type = m_Type;
    if (format) *format = m_Format;
    if (channels) *channels = m_Channels;
    if (bits) *bits = m_Bits;
    return FMOD_OK;
}

FMOD_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority) {
    if (frequency) *frequency = m_Frequency;
    if (volume) *volume = m_Volume;
    if (pan) *pan = m_Pan;
    if (priority) *priority = m_Priority;
    return FMOD_OK;
}

FMOD_RESULT Sound::setDefaults(float frequency, float volume, float pan, int priority) {
    if (frequency <= 0 || volume < 0 || pan < -1 || pan > 1 || priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    m_Frequency = frequency;
    m_Volume = volume;
    m_Pan = pan;
    m_Priority = priority;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* length, FMOD_TIMEUNIT unit) {
    if (!length)
        return FMOD_ERR_INVALID_PARAM;
    switch (unit) {
    case FMOD_TIMEUNIT_PCM: *length = m_Frames; break;
    case FMOD_TIMEUNIT_MS: *length = unsigned(double(m_Frames) * 1000.0 / m_Frequency + 0.5); break;
    case FMOD_TIMEUNIT_PCMBYTES: *length = m_Frames * unsigned(m_Channels) * unsigned(std::max(m_Bits, 8) / 8); break;
    default: return FMOD_ERR_INVALID_PARAM;
    }
    return FMOD_OK;
}

FMOD_RESULT Sound::setUserData(void* data) {
    m_UserData = data;
    return FMOD_OK;
}

FMOD_RESULT Sound::getUserData(void** data) {
    if (!data)
        return FMOD_ERR_INVALID_PARAM;
    *data = m_UserData;
    return FMOD_OK;
}

}  // namespace FMOD

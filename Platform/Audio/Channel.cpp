#include "Platform/Audio/Channel.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/System.h"

namespace FMOD {

// Every call acts on the voice its handle names (`self`), holding the
// system lock, and answers 36 once that voice is gone.
#define ORVAN_CHANNEL_CALL()                        \
    std::unique_lock<std::recursive_mutex> guard;   \
    Channel* const self = System::resolve(this, guard); \
    if (!self)                                      \
        return FMOD_ERR_INVALID_HANDLE

FMOD_RESULT Channel::stop() {
    ORVAN_CHANNEL_CALL();
    self->m_System->endChannel(self);
    return FMOD_OK;
}

FMOD_RESULT Channel::isPlaying(bool* playing) {
    if (!playing)
        return FMOD_ERR_INVALID_PARAM;
    *playing = false;
    ORVAN_CHANNEL_CALL();
    *playing = true;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool paused) {
    ORVAN_CHANNEL_CALL();
    self->m_Paused = paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPaused(bool* paused) {
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *paused = self->m_Paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::setVolume(float volume) {
    ORVAN_CHANNEL_CALL();
    self->m_Volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* volume) {
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *volume = self->m_Volume;
    return FMOD_OK;
}

FMOD_RESULT Channel::setFrequency(float frequency) {
    ORVAN_CHANNEL_CALL();
    if (!std::isfinite(frequency))
        return FMOD_ERR_INVALID_PARAM;
    // Our mixer plays forwards only; a negative pitch holds the voice still.
    self->m_Frequency = std::clamp(frequency, 0.0f, 44100.0f * 32);
    return FMOD_OK;
}

FMOD_RESULT Channel::getFrequency(float* frequency) {
    if (!frequency)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *frequency = self->m_Frequency;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPan(float pan) {
    ORVAN_CHANNEL_CALL();
    self->m_Pan = std::clamp(pan, -1.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::getPan(float* pan) {
    if (!pan)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *pan = self->m_Pan;
    return FMOD_OK;
}

FMOD_RESULT Channel::setMute(bool mute) {
    ORVAN_CHANNEL_CALL();
    self->m_Mute = mute;
    return FMOD_OK;
}

FMOD_RESULT Channel::getMute(bool* mute) {
    if (!mute)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *mute = self->m_Mute;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPriority(int priority) {
    ORVAN_CHANNEL_CALL();
    if (priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    self->m_Priority = priority;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPriority(int* priority) {
    if (!priority)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *priority = self->m_Priority;
    return FMOD_OK;
}

FMOD_RESULT Channel::setMode(FMOD_MODE mode) {
    ORVAN_CHANNEL_CALL();
    self->m_Mode = MergeMode(self->m_Mode, mode);
    return FMOD_OK;
}

FMOD_RESULT Channel::getMode(FMOD_MODE* mode) {
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *mode = self->m_Mode;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT unit) {
    ORVAN_CHANNEL_CALL();
    double rate = self->m_Sound ? self->m_Sound->m_Frequency : 44100.0;
    switch (unit) {
    case FMOD_TIMEUNIT_PCM: self->m_Position = position; break;
    case FMOD_TIMEUNIT_MS: self->m_Position = position * rate / 1000.0; break;
    case FMOD_TIMEUNIT_PCMBYTES:
        self->m_Position =
            self->m_Sound && self->m_Sound->m_Channels ? position / (2.0 * self->m_Sound->m_Channels) : 0;
        break;
    default: return FMOD_ERR_INVALID_PARAM;
    }
    return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT unit) {
    if (!position)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    double rate = self->m_Sound ? self->m_Sound->m_Frequency : 44100.0;
    switch (unit) {
    case FMOD_TIMEUNIT_PCM: *position = unsigned(self->m_Position); break;
    case FMOD_TIMEUNIT_MS: *position = unsigned(self->m_Position * 1000.0 / rate); break;
    default: return FMOD_ERR_INVALID_PARAM;
    }
    return FMOD_OK;
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* group) {
    ORVAN_CHANNEL_CALL();
    if (!group)
        group = self->m_System->m_Master;
    const auto& groups = self->m_System->m_Groups;
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
        return FMOD_ERR_INVALID_HANDLE;
    if (self->m_Group) {
        auto& list = self->m_Group->m_Channels;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    self->m_Group = group;
    group->m_Channels.push_back(self);
    return FMOD_OK;
}

FMOD_RESULT Channel::getChannelGroup(ChannelGroup** group) {
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *group = self->m_Group;
    return FMOD_OK;
}

FMOD_RESULT Channel::setUserData(void* data) {
    ORVAN_CHANNEL_CALL();
    self->m_UserData = data;
    return FMOD_OK;
}

FMOD_RESULT Channel::getUserData(void** data) {
    if (!data)
        return FMOD_ERR_INVALID_PARAM;
    *data = nullptr;
    ORVAN_CHANNEL_CALL();
    *data = self->m_UserData;
    return FMOD_OK;
}

FMOD_RESULT Channel::getCurrentSound(Sound** sound) {
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    ORVAN_CHANNEL_CALL();
    *sound = self->m_Sound;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity) {
    ORVAN_CHANNEL_CALL();
    if (position) self->m_Pos3D = *position;
    if (velocity) self->m_Vel3D = *velocity;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity) {
    ORVAN_CHANNEL_CALL();
    if (position) *position = self->m_Pos3D;
    if (velocity) *velocity = self->m_Vel3D;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DMinMaxDistance(float minDistance, float maxDistance) {
    ORVAN_CHANNEL_CALL();
    if (minDistance < 0 || maxDistance < 0)
        return FMOD_ERR_INVALID_PARAM;
    self->m_Min = minDistance;
    self->m_Max = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DMinMaxDistance(float* minDistance, float* maxDistance) {
    ORVAN_CHANNEL_CALL();
    if (minDistance) *minDistance = self->m_Min;
    if (maxDistance) *maxDistance = self->m_Max;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DDopplerLevel(float level) {
    ORVAN_CHANNEL_CALL();
    if (level < 0 || level > 5)
        return FMOD_ERR_INVALID_PARAM;
    self->m_Doppler = level;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DDopplerLevel(float* level) {
    if (!level)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *level = self->m_Doppler;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) {
    ORVAN_CHANNEL_CALL();
    if (insideAngle < 0 || outsideAngle < insideAngle || outsideVolume < 0 || outsideVolume > 1)
        return FMOD_ERR_INVALID_PARAM;
    self->m_ConeInside = insideAngle;
    self->m_ConeOutside = outsideAngle;
    self->m_ConeOutsideVolume = outsideVolume;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume) {
    ORVAN_CHANNEL_CALL();
    if (insideAngle) *insideAngle = self->m_ConeInside;
    if (outsideAngle) *outsideAngle = self->m_ConeOutside;
    if (outsideVolume) *outsideVolume = self->m_ConeOutsideVolume;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DConeOrientation(const FMOD_VECTOR* orientation) {
    ORVAN_CHANNEL_CALL();
    if (!orientation)
        return FMOD_ERR_INVALID_PARAM;
    self->m_ConeOrientation = *orientation;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DPanLevel(float level) {
    ORVAN_CHANNEL_CALL();
    if (level < 0 || level > 1)
        return FMOD_ERR_INVALID_PARAM;
    self->m_PanLevel = level;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DPanLevel(float* level) {
    if (!level)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *level = self->m_PanLevel;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DSpread(float angle) {
    ORVAN_CHANNEL_CALL();
    if (angle < 0 || angle > 360)
        return FMOD_ERR_INVALID_PARAM;
    self->m_Spread = angle;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DSpread(float* angle) {
    if (!angle)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *angle = self->m_Spread;
    return FMOD_OK;
}

FMOD_RESULT Channel::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties) {
    ORVAN_CHANNEL_CALL();
    if (!properties)
        return FMOD_ERR_INVALID_PARAM;
    self->m_Reverb = *properties;
    return FMOD_OK;
}

FMOD_RESULT Channel::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties) {
    if (!properties)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *properties = self->m_Reverb;
    return FMOD_OK;
}

FMOD_RESULT Channel::setDelay(FMOD_DELAYTYPE type, unsigned int high, unsigned int low) {
    Kit_Trace("Channel::setDelay " + std::to_string(type) + " " + std::to_string((uint64_t(high) << 32) | low));
    ORVAN_CHANNEL_CALL();
    uint64_t clock = (uint64_t(high) << 32) | low;
    if (type == FMOD_DELAYTYPE_DSPCLOCK_START)
        self->m_StartClock = clock;
    else if (type == FMOD_DELAYTYPE_DSPCLOCK_END)
        self->m_EndClock = clock;
    else
        return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}

FMOD_RESULT Channel::getDelay(FMOD_DELAYTYPE type, unsigned int* high, unsigned int* low) {
    if (!high || !low)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    uint64_t clock;
    if (type == FMOD_DELAYTYPE_DSPCLOCK_START)
        clock = self->m_StartClock;
    else if (type == FMOD_DELAYTYPE_DSPCLOCK_END)
        clock = self->m_EndClock;
    else
        return FMOD_ERR_INVALID_PARAM;
    *high = unsigned(clock >> 32);
    *low = unsigned(clock & 0xFFFFFFFFu);
    return FMOD_OK;
}

FMOD_RESULT Channel::getAudibility(float* audibility) {
    if (!audibility)
        return FMOD_ERR_INVALID_PARAM;
    ORVAN_CHANNEL_CALL();
    *audibility = self->m_Audibility;
    return FMOD_OK;
}

}  // namespace FMOD

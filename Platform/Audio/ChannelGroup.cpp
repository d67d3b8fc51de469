#include "Platform/Audio/ChannelGroup.h"

#include <algorithm>
#include <cstring>

#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/System.h"

namespace FMOD {

using Guard = std::lock_guard<std::recursive_mutex>;

void ChannelGroup::detach() {
    if (m_Parent) {
        auto& list = m_Parent->m_Groups;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_Parent = nullptr;
}

FMOD_RESULT ChannelGroup::release() {
    Kit_Trace("ChannelGroup::release " + m_Name);
    Guard guard(m_System->m_Lock);  // waits for the block being mixed
    if (this == m_System->m_Master)
        return FMOD_ERR_INVALID_HANDLE;
    ChannelGroup* master = m_System->m_Master;
    // What hung here goes to the master.
    for (ChannelGroup* child : m_Groups) {
        child->m_Parent = master;
        master->m_Groups.push_back(child);
    }
    for (Channel* channel : m_Channels) {
        channel->m_Group = master;
        master->m_Channels.push_back(channel);
    }
    for (DSP* dsp : m_DSPs)
        dsp->m_Group = nullptr;
    detach();
    m_System->dropGroup(this);
    delete this;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* group) {
    Kit_Trace("ChannelGroup::addGroup " + m_Name + " " + (group ? group->m_Name : std::string("null")));
    Guard guard(m_System->m_Lock);
    if (!group || group == this || group == m_System->m_Master)
        return FMOD_ERR_INVALID_PARAM;
    for (ChannelGroup* up = m_Parent; up; up = up->m_Parent)
        if (up == group)
            return FMOD_ERR_DSP_CONNECTION;  // would make a loop
    group->detach();
    group->m_Parent = this;
    m_Groups.push_back(group);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addDSP(DSP* dsp, void*) {
    Kit_Trace("ChannelGroup::addDSP " + m_Name);
    Guard guard(m_System->m_Lock);
    if (!dsp)
        return FMOD_ERR_INVALID_PARAM;
    if (dsp->m_Group)
        return FMOD_ERR_DSP_CONNECTION;
    // The newest unit is the group's head: it runs last on the group's sum.
    m_DSPs.push_back(dsp);
    dsp->m_Group = this;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float volume) {
    Kit_Trace("ChannelGroup::setVolume " + m_Name + " " + Num(volume));
    Guard guard(m_System->m_Lock);
    m_Volume = volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume) {
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *volume = m_Volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setMute(bool mute) {
    Guard guard(m_System->m_Lock);
    m_Mute = mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getMute(bool* mute) {
    if (!mute)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *mute = m_Mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setPaused(bool paused) {
    Guard guard(m_System->m_Lock);
    m_Paused = paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPaused(bool* paused) {
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *paused = m_Paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getName(char* name, int length) {
    if (!name || length <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::strncpy(name, m_Name.c_str(), size_t(length) - 1);
    name[length - 1] = 0;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumGroups(int* count) {
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *count = int(m_Groups.size());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getGroup(int index, ChannelGroup** group) {
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    if (index < 0 || size_t(index) >= m_Groups.size())
        return FMOD_ERR_INVALID_PARAM;
    *group = m_Groups[size_t(index)];
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getParentGroup(ChannelGroup** group) {
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *group = m_Parent;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumChannels(int* count) {
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *count = int(m_Channels.size());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumDSPs(int* count) {
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *count = int(m_DSPs.size());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getDSP(int index, DSP** dsp) {
    if (!dsp)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    if (index < 0 || size_t(index) >= m_DSPs.size())
        return FMOD_ERR_INVALID_PARAM;
    *dsp = m_DSPs[size_t(index)];
    return FMOD_OK;
}

}  // namespace FMOD

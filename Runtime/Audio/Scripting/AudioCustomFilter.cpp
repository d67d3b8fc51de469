#include "Runtime/Audio/Scripting/AudioCustomFilter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingThreadTable.h"

namespace {

std::atomic<AudioCustomFilter::ReadRunner> s_Runner{nullptr};

// Attached for the callback's whole run, detached on every way out.
class ThreadAttachment {
public:
    explicit ThreadAttachment(ScriptingDomainPtr domain) {
        if (domain && !Thread::IsMainThread())
            m_Attached = AttachScriptingThread(domain) != nullptr;
    }
    ~ThreadAttachment() {
        if (m_Attached)
            DetachScriptingThread();
    }
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;

private:
    bool m_Attached = false;
};

}  // namespace

void AudioCustomFilter::SetReadRunner(ReadRunner runner) { s_Runner.store(runner); }

AudioCustomFilter::AudioCustomFilter(ScriptBehaviour* owner) : m_Owner(owner) {
    if (owner)
        m_OwnerEnabled = owner->GetEnabled();
    CreateDSP();
}

AudioCustomFilter::~AudioCustomFilter() { ReleaseDSP(); }

void AudioCustomFilter::CreateDSP() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!m_DSP && manager && manager->GetSystem()) {
        FMOD_DSP_DESCRIPTION description;
        description.read = &AudioCustomFilter::ReadCallback;
        description.userdata = this;
        FMOD_RESULT result = manager->GetSystem()->createDSP(&description, &m_DSP);
        if (result != FMOD_OK) {
            ErrorString(FMOD_ErrorString(result));
            m_DSP = nullptr;
        } else {
            m_DSP->setBypass(true);  // a new unit starts bypassed
        }
    }
    m_Domain = ScriptingGetDomain();
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP() {
    if (!m_DSP)
        CreateDSP();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP() {
    if (!m_DSP)
        return;
    if (m_PlayingSource)
        m_PlayingSource->Stop(true);
    FMOD_RESULT result = m_DSP->release();
    if (result != FMOD_OK)
        ErrorString(FMOD_ErrorString(result));
    m_DSP = nullptr;
}

FMOD_RESULT AudioCustomFilter::ReadCallback(FMOD_DSP_STATE* state, float* in, float* out, unsigned length,
                                            int inChannels, int outChannels) {
    void* user = nullptr;
    state->instance->getUserData(&user);
    auto* filter = static_cast<AudioCustomFilter*>(user);
    if (!filter || !filter->IsOwnerEnabled() || !filter->m_Owner)
        return FMOD_OK;
    ThreadAttachment attachment(filter->m_Domain);
    const size_t count = size_t(length) * size_t(inChannels);
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return FMOD_OK;
    std::vector<float> fresh;
    std::vector<float>* samples = manager->GetScriptBuffers().GetFilterBuffer(count, fresh);
    std::memcpy(samples->data(), in, count * sizeof(float));
    ReadRunner runner = s_Runner.load();
    if (!runner || !runner(*filter->m_Owner, samples->data(), int(count), inChannels, samples != &fresh))
        return FMOD_OK;  // no script ran, or it threw: the output stays as it was
    // Written with the channels both sides have.
    const int channels = std::min(inChannels, outChannels);
    if (channels == inChannels && channels == outChannels) {
        std::memcpy(out, samples->data(), count * sizeof(float));
    } else {
        for (unsigned f = 0; f < length; ++f)
            for (int c = 0; c < channels; ++c)
                out[size_t(f) * size_t(outChannels) + size_t(c)] = (*samples)[size_t(f) * size_t(inChannels) + size_t(c)];
    }
    return FMOD_OK;
}

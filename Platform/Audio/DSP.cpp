#include "Platform/Audio/DSP.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/System.h"

namespace FMOD {

using Guard = std::lock_guard<std::recursive_mutex>;

FMOD_RESULT DSP::release() {
    Kit_Trace("DSP::release " + std::to_string(m_Type));
    System* system = m_System;
    Guard guard(system->m_Lock);  // waits for the block being mixed
    auto& list = system->m_DSPs;
    auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end())
        return FMOD_ERR_INVALID_HANDLE;
    remove();
    for (Channel* voice : std::vector<Channel*>(system->m_Voices))
        if (voice && voice->m_DSP == this)
            system->endChannel(voice);
    list.erase(found);
    delete this;
    return FMOD_OK;
}

FMOD_RESULT DSP::remove() {
    Guard guard(m_System->m_Lock);
    if (m_Group) {
        auto& chain = m_Group->m_DSPs;
        chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
        m_Group = nullptr;
    }
    return FMOD_OK;
}

FMOD_RESULT DSP::setBypass(bool bypass) {
    Kit_Trace("DSP::setBypass " + std::to_string(m_Type) + " " + (bypass ? "1" : "0"));
    m_Bypass.store(bypass, std::memory_order_release);
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass) {
    if (!bypass)
        return FMOD_ERR_INVALID_PARAM;
    *bypass = m_Bypass.load(std::memory_order_acquire);
    return FMOD_OK;
}

FMOD_RESULT DSP::setActive(bool active) {
    Guard guard(m_System->m_Lock);
    m_Active = active;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active) {
    if (!active)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_System->m_Lock);
    *active = m_Active;
    return FMOD_OK;
}

FMOD_RESULT DSP::setParameter(int index, float value) {
    Guard guard(m_System->m_Lock);
    if (index < 0 || size_t(index) >= m_Params.size() || !std::isfinite(value))
        return FMOD_ERR_INVALID_PARAM;
    m_Params[size_t(index)] = value;
    return FMOD_OK;
}

FMOD_RESULT DSP::getParameter(int index, float* value, char* valueText, int valueTextLength) {
    Guard guard(m_System->m_Lock);
    if (index < 0 || size_t(index) >= m_Params.size())
        return FMOD_ERR_INVALID_PARAM;
    if (value)
        *value = m_Params[size_t(index)];
    if (valueText && valueTextLength > 0)
        std::snprintf(valueText, size_t(valueTextLength), "%g", double(m_Params[size_t(index)]));
    return FMOD_OK;
}

FMOD_RESULT DSP::getNumParameters(int* count) {
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    *count = int(m_Params.size());
    return FMOD_OK;
}

FMOD_RESULT DSP::getType(FMOD_DSP_TYPE* type) {
    if (!type)
        return FMOD_ERR_INVALID_PARAM;
    *type = m_Type;
    return FMOD_OK;
}

FMOD_RESULT DSP::setUserData(void* data) {
    m_UserData = data;
    return FMOD_OK;
}

FMOD_RESULT DSP::getUserData(void** data) {
    if (!data)
        return FMOD_ERR_INVALID_PARAM;
    *data = m_UserData;
    return FMOD_OK;
}

namespace {

constexpr float kPi = 3.14159265358979f;

// One biquad section per channel over the stereo block; z holds its state.
void Biquad(float* block, unsigned frames, float (&z)[2][4], float b0, float b1, float b2, float a1, float a2) {
    for (int c = 0; c < 2; ++c) {
        float x1 = z[c][0], x2 = z[c][1], y1 = z[c][2], y2 = z[c][3];
        for (unsigned f = 0; f < frames; ++f) {
            float x = block[f * 2 + unsigned(c)];
            float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1; x1 = x; y2 = y1; y1 = y;
            block[f * 2 + unsigned(c)] = y;
        }
        z[c][0] = x1; z[c][1] = x2; z[c][2] = y1; z[c][3] = y2;
    }
}

void Pass(float* block, unsigned frames, float rate, float (&z)[2][4], float cutoff, float q, bool high) {
    cutoff = std::clamp(cutoff, 10.0f, rate * 0.49f);
    q = std::max(q, 0.1f);
    float w = 2 * kPi * cutoff / rate;
    float alpha = std::sin(w) / (2 * q);
    float cw = std::cos(w);
    float a0 = 1 + alpha;
    float b0 = high ? (1 + cw) / 2 : (1 - cw) / 2;
    float b1 = high ? -(1 + cw) : 1 - cw;
    Biquad(block, frames, z, b0 / a0, b1 / a0, b0 / a0, -2 * cw / a0, (1 - alpha) / a0);
}

}  // namespace

void DSP::resetState() {
    std::memset(m_Z, 0, sizeof m_Z);
    m_Delay.clear();
    m_DelayPos = 0;
    m_Phase = 0;
}

void DSP::process(float* block, unsigned frames, float rate) {
    const std::vector<float>& p = m_Params;
    switch (m_Type) {
    case FMOD_DSP_TYPE_CUSTOM: {
        if (!m_Description.read)
            return;
        m_Scratch.assign(block, block + size_t(frames) * 2);
        FMOD_DSP_STATE state{this, m_UserData};
        m_Description.read(&state, m_Scratch.data(), block, frames, 2, 2);
        return;
    }
    case FMOD_DSP_TYPE_LOWPASS: Pass(block, frames, rate, m_Z, p[0], p[1], false); return;
    case FMOD_DSP_TYPE_HIGHPASS: Pass(block, frames, rate, m_Z, p[0], p[1], true); return;
    case FMOD_DSP_TYPE_DISTORTION: {
        float k = std::clamp(p[0], 0.0f, 0.999f);
        float amount = 2 * k / (1 - k);
        for (unsigned i = 0; i < frames * 2; ++i) {
            float x = block[i];
            block[i] = (1 + amount) * x / (1 + amount * std::fabs(x));
        }
        return;
    }
    case FMOD_DSP_TYPE_ECHO: {
        unsigned delay = std::max(1u, unsigned(std::clamp(p[0], 10.0f, 5000.0f) * rate / 1000.0f));
        if (m_Delay.size() != size_t(delay) * 2) {
            m_Delay.assign(size_t(delay) * 2, 0.0f);
            m_DelayPos = 0;
        }
        float decay = p[1], dry = p[3], wet = p[4];
        for (unsigned f = 0; f < frames; ++f) {
            for (unsigned c = 0; c < 2; ++c) {
                float& tap = m_Delay[m_DelayPos * 2 + c];
                float x = block[f * 2 + c];
                float echo = tap;
                tap = x + echo * decay;
                block[f * 2 + c] = x * dry + echo * wet;
            }
            m_DelayPos = (m_DelayPos + 1) % delay;
        }
        return;
    }
    case FMOD_DSP_TYPE_CHORUS: {
        unsigned length = unsigned(rate * 0.25f);
        if (m_Delay.size() != size_t(length) * 2) {
            m_Delay.assign(size_t(length) * 2, 0.0f);
            m_DelayPos = 0;
        }
        float dry = p[0], wet[3] = {p[1], p[2], p[3]};
        float base = std::clamp(p[4], 0.1f, 100.0f) * rate / 1000.0f;
        float step = 2 * kPi * p[5] / rate, depth = p[6];
        for (unsigned f = 0; f < frames; ++f) {
            for (unsigned c = 0; c < 2; ++c)
                m_Delay[m_DelayPos * 2 + c] = block[f * 2 + c];
            for (unsigned c = 0; c < 2; ++c) {
                float out = block[f * 2 + c] * dry;
                for (int t = 0; t < 3; ++t) {
                    float offset = base * (1 + depth * std::sin(m_Phase + float(t) * 2.0944f));
                    unsigned back = std::min(length - 1, unsigned(offset));
                    out += m_Delay[((m_DelayPos + length - back) % length) * 2 + c] * wet[t];
                }
                block[f * 2 + c] = out;
            }
            m_DelayPos = (m_DelayPos + 1) % length;
            m_Phase = std::fmod(m_Phase + step, 2 * kPi);
        }
        return;
    }
    case FMOD_DSP_TYPE_SFXREVERB: {
        // A single feedback comb with the decay time, levels in millibels.
        float dryGain = std::pow(10.0f, p[0] / 2000.0f);
        float wetGain = std::pow(10.0f, (p[1] + p[7]) / 2000.0f);
        unsigned delay = std::max(1u, unsigned((0.03f + std::clamp(p[8], 0.0f, 0.1f)) * rate));
        if (m_Delay.size() != size_t(delay) * 2) {
            m_Delay.assign(size_t(delay) * 2, 0.0f);
            m_DelayPos = 0;
        }
        float decay = std::clamp(p[3], 0.1f, 20.0f);
        float feedback = std::pow(0.001f, float(delay) / (decay * rate));
        for (unsigned f = 0; f < frames; ++f) {
            for (unsigned c = 0; c < 2; ++c) {
                float& tap = m_Delay[m_DelayPos * 2 + c];
                float x = block[f * 2 + c];
                float wet = tap;
                tap = x + wet * feedback;
                block[f * 2 + c] = x * dryGain + wet * wetGain;
            }
            m_DelayPos = (m_DelayPos + 1) % delay;
        }
        return;
    }
    default: return;
    }
}

}  // namespace FMOD

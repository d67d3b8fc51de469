#include "Platform/Audio/System.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/WavOutput.h"

namespace FMOD {

using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

// A channel handle: the system's number (bits 52-63), the voice slot (bits
// 40-51) and the start's serial (bits 4-39). The low bits stay clear so the
// value is aligned as a Channel is; serials are counted across every system,
// so a handle names one start only, whatever system or slot comes after it.
constexpr unsigned kSerialShift = 4, kSlotShift = 40, kIdShift = 52;
constexpr uint64_t kSerialMask = (uint64_t(1) << (kSlotShift - kSerialShift)) - 1;
constexpr uint64_t kSlotMask = (uint64_t(1) << (kIdShift - kSlotShift)) - 1;
constexpr unsigned kMaxSystems = (1u << (64 - kIdShift)) - 1;
static_assert(alignof(Channel) <= (1u << kSerialShift));

std::atomic<uint64_t> g_Serial{0};
// The live systems by number (index 0 unused); a number is free again once
// its system is released.
std::atomic<System*> g_Systems[kMaxSystems + 1];
std::mutex g_SystemsLock;

Channel* MakeHandle(unsigned id, int slot, uint64_t serial) {
    const uint64_t bits = (uint64_t(id) << kIdShift) | (uint64_t(slot) << kSlotShift) |
                          ((serial & kSerialMask) << kSerialShift);
    return reinterpret_cast<Channel*>(uintptr_t(bits));
}

// out[i] += in[i] * gain over two blocks that do not overlap, four
// elements a step where the target has the vector operations: each element
// still gets its one multiply and its one add, rounded as the scalar ones.
void AddScaled(float* out, const float* in, size_t count, float gain) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps(gain);
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(out + i), _mm_mul_ps(_mm_loadu_ps(in + i), g)));
#endif
    for (; i < count; ++i)
        out[i] += in[i] * gain;
}

// AddScaled onto a block of zeros without reading it: out[i] = 0 + in[i] *
// gain, the add kept (it turns a -0 product into +0, as adding to a
// cleared block does).
void StoreScaled(float* out, const float* in, size_t count, float gain) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps(gain);
    const __m128 zero = _mm_setzero_ps();
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps(out + i, _mm_add_ps(zero, _mm_mul_ps(_mm_loadu_ps(in + i), g)));
#endif
    for (; i < count; ++i)
        out[i] = 0.0f + in[i] * gain;
}

}  // namespace

System::System() {
    std::lock_guard<std::mutex> guard(g_SystemsLock);
    for (unsigned id = 1; id <= kMaxSystems; ++id) {
        if (!g_Systems[id].load()) {
            g_Systems[id].store(this);
            m_Id = id;
            break;
        }
    }
}

System::~System() {
    if (m_Id) {
        std::lock_guard<std::mutex> guard(g_SystemsLock);
        g_Systems[m_Id].store(nullptr);
    }
}

FMOD_RESULT System::release() {
    Kit_Trace("System::release");
    close();
    delete this;
    return FMOD_OK;
}

Channel* System::resolve(const Channel* handle, std::unique_lock<std::recursive_mutex>& guard) {
    const auto bits = uint64_t(reinterpret_cast<uintptr_t>(handle));
    const auto id = unsigned(bits >> kIdShift);
    if (!handle || id == 0 || (bits & ((uint64_t(1) << kSerialShift) - 1)))
        return nullptr;
    System* system = g_Systems[id].load();
    if (!system)
        return nullptr;
    std::unique_lock<std::recursive_mutex> lock(system->m_Lock);
    const auto slot = size_t((bits >> kSlotShift) & kSlotMask);
    if (slot >= system->m_Records.size())
        return nullptr;
    Channel* record = system->m_Records[slot].get();
    if (!record || !record->m_Alive || record->m_Handle != handle)
        return nullptr;
    guard = std::move(lock);
    return record;
}

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output) {
    Kit_Trace("System::setOutput " + std::to_string(output));
    Guard guard(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (output != FMOD_OUTPUTTYPE_AUTODETECT && output != FMOD_OUTPUTTYPE_NOSOUND && output != FMOD_OUTPUTTYPE_WAVWRITER)
        return FMOD_ERR_OUTPUT_INIT;
    m_Output = output;
    return FMOD_OK;
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output) {
    if (!output)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    *output = m_Output;
    return FMOD_OK;
}

FMOD_RESULT System::getNumDrivers(int* count) {
    Kit_Trace("System::getNumDrivers");
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    int forced = Kit_TestSettings().numDrivers;
    *count = forced >= 0 ? forced : (Kit_GetOutputFile().empty() ? 0 : 1);
    return FMOD_OK;
}

FMOD_RESULT System::getDriver(int* driver) {
    Kit_Trace("System::getDriver");
    if (!driver)
        return FMOD_ERR_INVALID_PARAM;
    *driver = m_Driver;
    return FMOD_OK;
}

FMOD_RESULT System::setDriver(int driver) {
    Kit_Trace("System::setDriver " + std::to_string(driver));
    int count = 0;
    getNumDrivers(&count);
    if (driver < 0 || (count > 0 && driver >= count))
        return FMOD_ERR_INVALID_PARAM;
    m_Driver = driver;
    return FMOD_OK;
}

FMOD_RESULT System::getDriverCaps(int driver, FMOD_CAPS* caps, int* minFrequency, int* maxFrequency,
                                  FMOD_SPEAKERMODE* controlPanelMode) {
    Kit_Trace("System::getDriverCaps " + std::to_string(driver));
    if (driver < 0)
        return FMOD_ERR_INVALID_PARAM;
    if (caps) *caps = 0;
    if (minFrequency) *minFrequency = kRate;
    if (maxFrequency) *maxFrequency = kRate;
    if (controlPanelMode) *controlPanelMode = FMOD_SPEAKERMODE(Kit_TestSettings().controlPanelSpeakerMode);
    return FMOD_OK;
}

FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE mode) {
    Kit_Trace("System::setSpeakerMode " + std::to_string(mode));
    Guard guard(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (mode < 0 || mode >= FMOD_SPEAKERMODE_MAX || (Kit_TestSettings().refusedSpeakerModes & (1u << mode)))
        return FMOD_ERR_INVALID_SPEAKER;
    m_SpeakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* mode) {
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    *mode = m_SpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::setDSPBufferSize(unsigned int length, int count) {
    Kit_Trace("System::setDSPBufferSize " + std::to_string(length) + " " + std::to_string(count));
    Guard guard(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (length < 64 || length > 65536 || count < 2)
        return FMOD_ERR_INVALID_PARAM;
    m_BlockLength = length;
    m_BlockCount = count;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPBufferSize(unsigned int* length, int* count) {
    if (length) *length = m_BlockLength;
    if (count) *count = m_BlockCount;
    return FMOD_OK;
}

FMOD_RESULT System::setStreamBufferSize(unsigned int size, FMOD_TIMEUNIT unit) {
    Kit_Trace("System::setStreamBufferSize " + std::to_string(size) + " " + std::to_string(unit));
    if (size == 0 || (unit != FMOD_TIMEUNIT_MS && unit != FMOD_TIMEUNIT_PCM && unit != FMOD_TIMEUNIT_PCMBYTES &&
                      unit != FMOD_TIMEUNIT_RAWBYTES))
        return FMOD_ERR_INVALID_PARAM;
    m_StreamBufferSize = size;
    m_StreamBufferUnit = unit;
    return FMOD_OK;
}

FMOD_RESULT System::getStreamBufferSize(unsigned int* size, FMOD_TIMEUNIT* unit) {
    if (size) *size = m_StreamBufferSize;
    if (unit) *unit = m_StreamBufferUnit;
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData) {
    Kit_Trace("System::init " + std::to_string(maxChannels) + " " + Hex(flags) +
              (extraDriverData ? " data" : " null"));
    Guard guard(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (maxChannels < 0 || maxChannels > 4093)
        return FMOD_ERR_INVALID_PARAM;
    if (m_Output == FMOD_OUTPUTTYPE_AUTODETECT)
        m_Output = Kit_GetOutputFile().empty() ? FMOD_OUTPUTTYPE_NOSOUND : FMOD_OUTPUTTYPE_WAVWRITER;
    if (m_Output == FMOD_OUTPUTTYPE_WAVWRITER) {
        if (Kit_GetOutputFile().empty())
            return FMOD_ERR_OUTPUT_INIT;
        m_Wav = std::make_unique<WavOutput>();
        if (!m_Wav->open(Kit_GetOutputFile())) {
            m_Wav.reset();
            return FMOD_ERR_OUTPUT_INIT;
        }
    }
    m_MaxChannels = maxChannels;
    m_Voices.assign(size_t(maxChannels), nullptr);
    m_Records.clear();
    m_Records.resize(size_t(maxChannels));
    m_Master = new ChannelGroup();
    m_Master->m_System = this;
    m_Master->m_Name = "FMOD master group";
    m_Groups.push_back(m_Master);
    m_Block.assign(size_t(m_BlockLength) * kOutputChannels, 0.0f);
    m_Clock = 0;
    m_Due = 0;
    m_ExtraFrames = 0;
    m_StartTime = KitNow();
    m_Initialized = true;
    if (Kit_TestSettings().mixerThread)
        startMixer();
    return FMOD_OK;
}

FMOD_RESULT System::close() {
    Kit_Trace("System::close");
    stopMixer();
    Guard guard(m_Lock);  // waits for the block being mixed
    for (Channel* channel : m_Voices)
        if (channel)
            channel->m_Alive = false;
    m_Voices.clear();
    m_ChannelScratch.clear();
    m_Records.clear();  // every handle of this system now reaches nothing
    for (Sound* sound : m_Sounds)
        delete sound;
    m_Sounds.clear();
    for (DSP* dsp : m_DSPs)
        delete dsp;
    m_DSPs.clear();
    for (Reverb* reverb : m_Reverbs)
        delete reverb;
    m_Reverbs.clear();
    for (ChannelGroup* group : m_Groups)
        delete group;
    m_Groups.clear();
    m_Master = nullptr;
    if (m_Wav)
        m_Wav->close();
    m_Wav.reset();
    m_Initialized = false;
    m_Output = FMOD_OUTPUTTYPE_AUTODETECT;
    return FMOD_OK;
}

void System::stepClock() {
    uint64_t now = KitNow();
    uint64_t elapsed = now > m_StartTime ? now - m_StartTime : 0;
    uint64_t target = uint64_t((unsigned __int128)elapsed * kRate / 1000000000u) + m_ExtraFrames;
    m_Due = std::max(m_Due, target);
    while (m_Clock + m_BlockLength <= m_Due)
        mixBlock();
}

FMOD_RESULT System::update() {
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    if (!m_MixerRun.load())
        stepClock();
    return FMOD_OK;
}

void System::testMixBlocks(unsigned count) {
    Guard guard(m_Lock);
    if (!m_Initialized)
        return;
    for (unsigned i = 0; i < count; ++i) {
        mixBlock();
        m_ExtraFrames += m_BlockLength;
    }
    m_Due = std::max(m_Due, m_Clock);
}

void System::startMixer() {
    m_MixerRun = true;
    m_Mixer = std::thread([this] {
        while (m_MixerRun.load()) {
            {
                Guard guard(m_Lock);
                if (m_Initialized)
                    stepClock();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

void System::stopMixer() {
    if (m_Mixer.joinable()) {
        m_MixerRun = false;
        m_Mixer.join();
    }
}

FMOD_RESULT System::setCallback(FMOD_SYSTEM_CALLBACK callback) {
    Kit_Trace(std::string("System::setCallback ") + (callback ? "set" : "null"));
    m_Callback = callback;
    return FMOD_OK;
}

FMOD_RESULT System::testDeviceListChanged() {
    if (!m_Callback)
        return FMOD_OK;
    return m_Callback(this, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
}

FMOD_RESULT System::set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback) {
    Kit_Trace(std::string("System::set3DRolloffCallback ") + (callback ? "set" : "null"));
    m_Rolloff = callback;
    return FMOD_OK;
}

FMOD_RESULT System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) {
    Kit_Trace("System::set3DSettings " + Num(dopplerScale) + " " + Num(distanceFactor) + " " + Num(rolloffScale));
    if (dopplerScale < 0 || distanceFactor <= 0 || rolloffScale < 0)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    m_Doppler = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return FMOD_OK;
}

FMOD_RESULT System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) {
    Guard guard(m_Lock);
    if (dopplerScale) *dopplerScale = m_Doppler;
    if (distanceFactor) *distanceFactor = m_DistanceFactor;
    if (rolloffScale) *rolloffScale = m_RolloffScale;
    return FMOD_OK;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up) {
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    if (position) m_ListenerPos = *position;
    if (velocity) m_ListenerVel = *velocity;
    if (forward) m_ListenerForward = *forward;
    if (up) m_ListenerUp = *up;
    return FMOD_OK;
}

FMOD_RESULT System::get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                            FMOD_VECTOR* forward, FMOD_VECTOR* up) {
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    if (position) *position = m_ListenerPos;
    if (velocity) *velocity = m_ListenerVel;
    if (forward) *forward = m_ListenerForward;
    if (up) *up = m_ListenerUp;
    return FMOD_OK;
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group) {
    Kit_Trace("System::getMasterChannelGroup");
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    *group = m_Master;
    return m_Master ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** group) {
    Kit_Trace(std::string("System::createChannelGroup ") + (name ? name : ""));
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    *group = nullptr;
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    ChannelGroup* made = new ChannelGroup();
    made->m_System = this;
    made->m_Name = name ? name : "";
    made->m_Parent = m_Master;
    m_Master->m_Groups.push_back(made);
    m_Groups.push_back(made);
    *group = made;
    return FMOD_OK;
}

void System::dropGroup(ChannelGroup* group) {
    m_Groups.erase(std::remove(m_Groups.begin(), m_Groups.end(), group), m_Groups.end());
}

FMOD_RESULT System::createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound) {
    return createSound(name, mode | FMOD_CREATESTREAM, exinfo, sound);
}

FMOD_RESULT System::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound) {
    if (TraceOn())
        Kit_Trace("System::createSound " + Hex(mode) + " type " +
                  std::to_string(exinfo ? exinfo->suggestedsoundtype : 0) + " policy " +
                  std::to_string(exinfo ? exinfo->audioqueuepolicy : 0));
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!name)
        return FMOD_ERR_INVALID_PARAM;
    {
        Guard guard(m_Lock);
        if (!m_Initialized)
            return FMOD_ERR_UNINITIALIZED;
    }
    // Decoding runs outside the lock, so a load on another thread does not
    // hold the mix.
    Sound* made = new Sound();
    made->m_System = this;
    FMOD_RESULT result = decode(name, mode, exinfo, made);
    if (result != FMOD_OK) {
        delete made;
        return result;
    }
    Guard guard(m_Lock);
    if (!m_Initialized) {
        delete made;
        return FMOD_ERR_UNINITIALIZED;
    }
    m_Sounds.push_back(made);
    *sound = made;
    return FMOD_OK;
}

namespace {

std::string PathFromUTF16(const char* name) {
    std::string path;
    const auto* units = reinterpret_cast<const unsigned char*>(name);
    for (size_t i = 0;; i += 2) {
        unsigned code = units[i] | (unsigned(units[i + 1]) << 8);
        if (code == 0)
            break;
        if (code >= 0xD800 && code < 0xDC00) {
            unsigned low = units[i + 2] | (unsigned(units[i + 3]) << 8);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (code < 0x80) {
            path += char(code);
        } else if (code < 0x800) {
            path += char(0xC0 | (code >> 6));
            path += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            path += char(0xE0 | (code >> 12));
            path += char(0x80 | ((code >> 6) & 0x3F));
            path += char(0x80 | (code & 0x3F));
        } else {
            path += char(0xF0 | (code >> 18));
            path += char(0x80 | ((code >> 12) & 0x3F));
            path += char(0x80 | ((code >> 6) & 0x3F));
            path += char(0x80 | (code & 0x3F));
        }
    }
    return path;
}

bool ReadFileBytes(const std::string& path, unsigned offset, unsigned length, std::vector<unsigned char>& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    if (std::fseek(file, long(offset), SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    unsigned char chunk[65536];
    while (length == 0 || out.size() < length) {
        size_t want = sizeof chunk;
        if (length)
            want = std::min<size_t>(want, length - out.size());
        size_t n = std::fread(chunk, 1, want, file);
        if (n == 0)
            break;
        out.insert(out.end(), chunk, chunk + n);
    }
    std::fclose(file);
    return true;
}

}  // namespace

FMOD_RESULT System::decode(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound* sound) {
    FMOD_CREATESOUNDEXINFO none;
    const FMOD_CREATESOUNDEXINFO& info = exinfo ? *exinfo : none;
    std::vector<unsigned char> owned;
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    if (mode & (FMOD_OPENMEMORY | FMOD_OPENMEMORY_POINT)) {
        if (info.length == 0)
            return FMOD_ERR_INVALID_PARAM;
        bytes = reinterpret_cast<const unsigned char*>(name) + info.fileoffset;
        size = info.length;
    } else if (info.useropen) {
        unsigned fileSize = 0;
        void* handle = nullptr;
        void* userData = nullptr;
        FMOD_RESULT opened = info.useropen(name, (mode & FMOD_UNICODE) ? 1 : 0, &fileSize, &handle, &userData);
        if (opened != FMOD_OK)
            return opened;
        unsigned char chunk[16384];
        for (;;) {
            unsigned got = 0;
            FMOD_RESULT read = info.userread ? info.userread(handle, chunk, sizeof chunk, &got, userData) : FMOD_ERR_FILE_EOF;
            owned.insert(owned.end(), chunk, chunk + got);
            if (read != FMOD_OK || got == 0)
                break;
        }
        if (info.userclose)
            info.userclose(handle, userData);
        bytes = owned.data();
        size = owned.size();
    } else {
        std::string path = (mode & FMOD_UNICODE) ? PathFromUTF16(name) : std::string(name);
        if (!ReadFileBytes(path, info.fileoffset, info.length, owned))
            return FMOD_ERR_FILE_NOTFOUND;
        bytes = owned.data();
        size = owned.size();
    }
    FMOD_SOUND_TYPE type = info.suggestedsoundtype;
    if (mode & FMOD_OPENRAW)
        type = FMOD_SOUND_TYPE_RAW;
    DecodedAudio decoded;
    FMOD_RESULT result = DecodeAudio(bytes, size, type, info.numchannels, info.defaultfrequency, info.format, decoded);
    if (result != FMOD_OK)
        return result;
    sound->m_Type = decoded.type;
    sound->m_Format = decoded.format;
    sound->m_Channels = decoded.channels;
    sound->m_Bits = decoded.bits;
    sound->m_Frequency = float(decoded.rate);
    sound->m_Frames = decoded.channels ? unsigned(decoded.samples.size() / size_t(decoded.channels)) : 0;
    sound->m_Samples = std::move(decoded.samples);
    FMOD_MODE kept = mode & ~FMOD_MODE(FMOD_OPENMEMORY | FMOD_OPENMEMORY_POINT | FMOD_UNICODE | FMOD_OPENUSER);
    if (!(kept & (FMOD_2D | FMOD_3D)))
        kept |= FMOD_2D;
    if (!(kept & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)))
        kept |= FMOD_LOOP_OFF;
    sound->m_Mode = kept;
    return FMOD_OK;
}

FMOD_RESULT System::playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel) {
    if (channel)
        *channel = nullptr;
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    if (!sound || std::find(m_Sounds.begin(), m_Sounds.end(), sound) == m_Sounds.end())
        return FMOD_ERR_INVALID_HANDLE;
    if (index != FMOD_CHANNEL_FREE)
        return FMOD_ERR_INVALID_PARAM;
    // A free voice, else the least important (and then the oldest) one.
    int slot = freeVoiceSlot();
    if (slot < 0) {
        for (int i = 0; i < m_MaxChannels; ++i) {
            Channel* voice = m_Voices[size_t(i)];
            if (voice->m_Priority < sound->m_Priority)
                continue;
            if (slot < 0) {
                slot = i;
                continue;
            }
            Channel* best = m_Voices[size_t(slot)];
            if (voice->m_Priority > best->m_Priority ||
                (voice->m_Priority == best->m_Priority && voice->m_Serial < best->m_Serial))
                slot = i;
        }
        if (slot < 0)
            return FMOD_ERR_CHANNEL_ALLOC;
        endChannel(m_Voices[size_t(slot)]);
    }
    Channel* voice = startVoice(slot, paused);
    voice->m_Sound = sound;
    voice->m_Frequency = sound->m_Frequency;
    voice->m_Volume = sound->m_Volume;
    voice->m_Pan = sound->m_Pan;
    voice->m_Priority = sound->m_Priority;
    voice->m_Mode = sound->m_Mode;
    if (channel)
        *channel = voice->m_Handle;
    return FMOD_OK;
}

FMOD_RESULT System::playDSP(FMOD_CHANNELINDEX index, DSP* dsp, bool paused, Channel** channel) {
    if (channel)
        *channel = nullptr;
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    if (!dsp || std::find(m_DSPs.begin(), m_DSPs.end(), dsp) == m_DSPs.end())
        return FMOD_ERR_INVALID_HANDLE;
    if (index != FMOD_CHANNEL_FREE)
        return FMOD_ERR_INVALID_PARAM;
    const int slot = freeVoiceSlot();
    if (slot < 0)
        return FMOD_ERR_CHANNEL_ALLOC;
    Channel* voice = startVoice(slot, paused);
    voice->m_DSP = dsp;
    voice->m_Mode = FMOD_2D | FMOD_LOOP_NORMAL;
    if (channel)
        *channel = voice->m_Handle;
    return FMOD_OK;
}

int System::freeVoiceSlot() const {
    for (int i = 0; i < m_MaxChannels; ++i)
        if (!m_Voices[size_t(i)])
            return i;
    return -1;
}

Channel* System::startVoice(int slot, bool paused) {
    std::unique_ptr<Channel>& record = m_Records[size_t(slot)];
    if (!record)
        record.reset(new Channel());
    else
        *record = Channel();
    Channel* voice = record.get();
    voice->m_System = this;
    voice->m_Alive = true;
    voice->m_Paused = paused;
    voice->m_Serial = ++g_Serial;
    voice->m_Handle = MakeHandle(m_Id, slot, voice->m_Serial);
    voice->m_Group = m_Master;
    m_Master->m_Channels.push_back(voice);
    m_Voices[size_t(slot)] = voice;
    return voice;
}

void System::endChannel(Channel* channel) {
    if (!channel->m_Alive)
        return;
    channel->m_Alive = false;
    channel->m_Handle = nullptr;
    if (ChannelGroup* group = channel->m_Group) {
        auto& list = group->m_Channels;
        list.erase(std::remove(list.begin(), list.end(), channel), list.end());
    }
    channel->m_Group = nullptr;
    for (Channel*& voice : m_Voices)
        if (voice == channel)
            voice = nullptr;
}

FMOD_RESULT System::createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp) {
    Kit_Trace("System::createDSP");
    if (!dsp || !description)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    DSP* made = new DSP();
    made->m_System = this;
    made->m_Type = FMOD_DSP_TYPE_CUSTOM;
    made->m_Description = *description;
    made->m_UserData = description->userdata;
    m_DSPs.push_back(made);
    *dsp = made;
    return FMOD_OK;
}

FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp) {
    Kit_Trace("System::createDSPByType " + std::to_string(type));
    if (!dsp)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    // Parameter defaults of our built-in units.
    std::vector<float> params;
    switch (type) {
    case FMOD_DSP_TYPE_LOWPASS: params = {5000, 1}; break;
    case FMOD_DSP_TYPE_HIGHPASS: params = {5000, 1}; break;
    case FMOD_DSP_TYPE_ECHO: params = {500, 0.5f, 0, 1, 1}; break;
    case FMOD_DSP_TYPE_DISTORTION: params = {0.5f}; break;
    case FMOD_DSP_TYPE_CHORUS: params = {0.5f, 0.5f, 0.5f, 0.5f, 40, 0.8f, 0.03f, 0}; break;
    case FMOD_DSP_TYPE_SFXREVERB:
        params = {0, -10000, 0, 1, 0.5f, -10000, 0.02f, 0, 0.04f, 100, 100, 5000, 0, 250};
        break;
    default: return FMOD_ERR_UNSUPPORTED;
    }
    DSP* made = new DSP();
    made->m_System = this;
    made->m_Type = type;
    made->m_Params = std::move(params);
    m_DSPs.push_back(made);
    *dsp = made;
    return FMOD_OK;
}

FMOD_RESULT System::createReverb(Reverb** reverb) {
    Kit_Trace("System::createReverb");
    if (!reverb)
        return FMOD_ERR_INVALID_PARAM;
    *reverb = nullptr;
    Guard guard(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    Reverb* made = new Reverb();
    made->m_System = this;
    m_Reverbs.push_back(made);
    *reverb = made;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPClock(unsigned int* high, unsigned int* low) {
    if (!high || !low)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    // The output position as of the last step: whole blocks are mixed, the
    // clock counts every sample the time moved.
    *high = unsigned(m_Due >> 32);
    *low = unsigned(m_Due & 0xFFFFFFFFu);
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareFormat(int* rate, FMOD_SOUND_FORMAT* format, int* outputChannels, int* maxInputChannels,
                                      int* resampleMethod, int* bits) {
    if (rate) *rate = kRate;
    if (format) *format = FMOD_SOUND_FORMAT_PCMFLOAT;
    if (outputChannels) *outputChannels = kOutputChannels;
    if (maxInputChannels) *maxInputChannels = kMaxInputChannels;
    if (resampleMethod) *resampleMethod = 1;
    if (bits) *bits = 32;
    return FMOD_OK;
}

FMOD_RESULT System::getChannelsPlaying(int* count) {
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    *count = int(std::count_if(m_Voices.begin(), m_Voices.end(), [](Channel* c) { return c != nullptr; }));
    return FMOD_OK;
}

FMOD_RESULT System::getChannel(int index, Channel** channel) {
    if (!channel || index < 0)
        return FMOD_ERR_INVALID_PARAM;
    Guard guard(m_Lock);
    if (index >= m_MaxChannels)
        return FMOD_ERR_INVALID_PARAM;
    Channel* voice = m_Voices[size_t(index)];
    *channel = voice ? voice->m_Handle : nullptr;
    return FMOD_OK;
}

// The mix.

void System::mixBlock() {
    const unsigned frames = m_BlockLength;
    // The block is cleared by the first write into it, or here when nothing
    // sounded.
    bool cleared = false;
    if (m_Master)
        mixGroup(m_Master, m_Block.data(), frames, cleared);
    if (!cleared)
        std::fill(m_Block.begin(), m_Block.end(), 0.0f);
    // The 3D reverbs: a short feedback-free tail weighted by where the
    // listener stands, added after the dry mix.
    float weight = 0;
    float level = 0;
    for (Reverb* reverb : m_Reverbs) {
        float w = reverb->weightAt(m_ListenerPos);
        if (w > weight) {
            weight = w;
            level = std::pow(10.0f, float(reverb->m_Properties.Room + reverb->m_Properties.Reverb) / 2000.0f);
        }
    }
    if (weight > 0 && level > 0.0001f) {
        const unsigned delay = 1103;  // 25 ms
        if (m_Scratch.size() != size_t(delay) * 2)
            m_Scratch.assign(size_t(delay) * 2, 0.0f);
        for (unsigned f = 0; f < frames; ++f) {
            for (int c = 0; c < 2; ++c) {
                float& tap = m_Scratch[(m_Clock + f) % delay * 2 + size_t(c)];
                float dry = m_Block[size_t(f) * 2 + size_t(c)];
                float wet = tap;
                tap = dry;
                m_Block[size_t(f) * 2 + size_t(c)] = dry + wet * level * weight * 0.5f;
            }
        }
    }
    if (m_Wav)
        m_Wav->write(m_Block.data(), frames);
    m_Clock += frames;
}

bool System::mixGroup(ChannelGroup* group, float* out, unsigned frames, bool& outCleared) {
    // Nothing below the group can sound (no channel, no effect that might
    // ring on, in it or any group under it): mixing it would add zeros.
    const auto silent = [](const ChannelGroup* g, const auto& self) -> bool {
        if (!g->m_Channels.empty() || !g->m_DSPs.empty())
            return false;
        for (const ChannelGroup* child : g->m_Groups)
            if (!self(child, self))
                return false;
        return true;
    };
    if (group->m_Paused || silent(group, silent))
        return false;
    // One scratch block per depth of the tree, kept between blocks.
    if (m_Depth >= m_GroupScratch.size())
        m_GroupScratch.emplace_back();
    std::vector<float>& sum = m_GroupScratch[m_Depth];
    // The sum starts as zeros: cleared by the first subgroup that writes
    // into it (storing its scaled block), or before the first channel or
    // effect, which add into it.
    sum.resize(size_t(frames) * 2);
    bool cleared = false;
    const auto clear = [&] {
        if (!cleared)
            std::fill(sum.begin(), sum.end(), 0.0f);
        cleared = true;
    };
    ++m_Depth;
    bool wrote = false;
    for (ChannelGroup* child : group->m_Groups)
        wrote |= mixGroup(child, sum.data(), frames, cleared);
    // Channels may end while mixed: walk a copy.
    while (m_Depth > m_ChannelScratch.size())
        m_ChannelScratch.emplace_back();
    std::vector<Channel*>& channels = m_ChannelScratch[m_Depth - 1];
    channels.assign(group->m_Channels.begin(), group->m_Channels.end());
    if (!channels.empty())
        clear();
    for (Channel* channel : channels)
        wrote |= mixChannel(channel, sum.data(), frames);
    for (DSP* dsp : group->m_DSPs)
        if (dsp->passes()) {
            clear();
            dsp->process(sum.data(), frames, float(kRate));
            wrote = true;
        }
    float gain = group->m_Mute ? 0.0f : group->m_Volume;
    --m_Depth;
    // Nothing was written below: the block holds zeros, and zeros times a
    // finite gain add nothing (a sum built from +0 by additions is never -0,
    // so x + 0 is x for every x it can hold).
    if (!wrote && std::isfinite(gain))
        return false;
    clear();
    if (outCleared) {
        AddScaled(out, sum.data(), sum.size(), gain);
    } else {
        StoreScaled(out, sum.data(), sum.size(), gain);
        outCleared = true;
    }
    return true;
}

namespace {

float Length(const FMOD_VECTOR& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

FMOD_VECTOR Cross(const FMOD_VECTOR& a, const FMOD_VECTOR& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Interpolated frames from f on while 0 <= position < interiorEnd (the
// sound's length - 1): no wrap, no clamp, and the next sample is the one
// after, with the arithmetic of the general loop. The frame it stopped at.
unsigned MixInterior(const float* samples, int channels, double interiorEnd, double step, double& position,
                     float* out, unsigned f, unsigned frames, float left, float right) {
    if (!(position >= 0 && position < interiorEnd))
        return f;
#if defined(__SSE2__)
    // Four frames a step while all four lie inside: the positions taken one
    // add at a time as below, the rest of each frame's arithmetic lane by
    // lane (the same operations on the same values, rounded the same). The
    // sample index is the position truncated, in 32 bits below 2^31.
    if (interiorEnd < 2147483648.0) {
        const __m128 gains = _mm_setr_ps(left, right, left, right);
        while (f + 4 <= frames) {
            const double p0 = position, p1 = p0 + step, p2 = p1 + step, p3 = p2 + step;
            if (!(p0 >= 0 && p0 < interiorEnd && p1 >= 0 && p1 < interiorEnd && p2 >= 0 && p2 < interiorEnd &&
                  p3 >= 0 && p3 < interiorEnd))
                break;
            const __m128d p01 = _mm_setr_pd(p0, p1), p23 = _mm_setr_pd(p2, p3);
            const __m128i i01 = _mm_cvttpd_epi32(p01), i23 = _mm_cvttpd_epi32(p23);
            const __m128 t = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(p01, _mm_cvtepi32_pd(i01))),
                                           _mm_cvtpd_ps(_mm_sub_pd(p23, _mm_cvtepi32_pd(i23))));
            const unsigned k0 = unsigned(_mm_cvtsi128_si32(i01)),
                           k1 = unsigned(_mm_cvtsi128_si32(_mm_shuffle_epi32(i01, 1))),
                           k2 = unsigned(_mm_cvtsi128_si32(i23)),
                           k3 = unsigned(_mm_cvtsi128_si32(_mm_shuffle_epi32(i23, 1)));
            float* o = out + size_t(f) * 2;
            if (channels == 1) {
                const __m128 a = _mm_setr_ps(samples[k0], samples[k1], samples[k2], samples[k3]);
                const __m128 b = _mm_setr_ps(samples[k0 + 1], samples[k1 + 1], samples[k2 + 1], samples[k3 + 1]);
                const __m128 l = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t));
                _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), _mm_mul_ps(_mm_unpacklo_ps(l, l), gains)));
                _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), _mm_mul_ps(_mm_unpackhi_ps(l, l), gains)));
            } else {
                const float *s0 = samples + size_t(k0) * 2, *s1 = samples + size_t(k1) * 2,
                            *s2 = samples + size_t(k2) * 2, *s3 = samples + size_t(k3) * 2;
                const __m128 a = _mm_setr_ps(s0[0], s1[0], s2[0], s3[0]);
                const __m128 b = _mm_setr_ps(s0[2], s1[2], s2[2], s3[2]);
                const __m128 c = _mm_setr_ps(s0[1], s1[1], s2[1], s3[1]);
                const __m128 d = _mm_setr_ps(s0[3], s1[3], s2[3], s3[3]);
                const __m128 l = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t));
                const __m128 r = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(d, c), t));
                _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), _mm_mul_ps(_mm_unpacklo_ps(l, r), gains)));
                _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), _mm_mul_ps(_mm_unpackhi_ps(l, r), gains)));
            }
            position = p3 + step;
            f += 4;
        }
        if (f == frames || !(position >= 0 && position < interiorEnd))
            return f;
    }
#endif
    if (channels == 1) {
        do {
            const unsigned i0 = unsigned(position);
            const float t = float(position - i0);
            const float l = samples[i0] + (samples[i0 + 1] - samples[i0]) * t;
            out[f * 2] += l * left;
            out[f * 2 + 1] += l * right;
            position += step;
        } while (++f < frames && position >= 0 && position < interiorEnd);
        return f;
    }
    do {
        const unsigned i0 = unsigned(position);
        const float t = float(position - i0);
        const float l = samples[i0 * 2] + (samples[i0 * 2 + 2] - samples[i0 * 2]) * t;
        const float r = samples[i0 * 2 + 1] + (samples[i0 * 2 + 3] - samples[i0 * 2 + 1]) * t;
        out[f * 2] += l * left;
        out[f * 2 + 1] += r * right;
        position += step;
    } while (++f < frames && position >= 0 && position < interiorEnd);
    return f;
}

}  // namespace

bool System::mixChannel(Channel* channel, float* out, unsigned frames) {
    if (!channel->m_Alive || channel->m_Paused)
        return false;
    unsigned start = 0;
    if (channel->m_StartClock > m_Clock) {
        if (channel->m_StartClock >= m_Clock + frames)
            return false;
        start = unsigned(channel->m_StartClock - m_Clock);
    }
    float attenuation = 1;
    float pan = channel->m_Pan;
    if (channel->m_Mode & FMOD_3D) {
        FMOD_VECTOR d{channel->m_Pos3D.x - m_ListenerPos.x, channel->m_Pos3D.y - m_ListenerPos.y,
                      channel->m_Pos3D.z - m_ListenerPos.z};
        float distance = Length(d) / m_DistanceFactor;
        FMOD_3D_ROLLOFFCALLBACK rolloff = m_Rolloff.load();
        FMOD_MODE soundMode = channel->m_Sound ? channel->m_Sound->m_Mode : 0;
        if ((soundMode & FMOD_3D_CUSTOMROLLOFF) && rolloff) {
            attenuation = rolloff(channel->m_Handle, distance);
        } else {
            float scaled = std::max(distance, channel->m_Min);
            scaled = channel->m_Min + (scaled - channel->m_Min) * m_RolloffScale;
            attenuation = scaled > 0 ? std::min(1.0f, channel->m_Min / scaled) : 1.0f;
            if (distance > channel->m_Max)
                attenuation = std::min(1.0f, channel->m_Min / std::max(channel->m_Max, 0.000001f));
        }
        attenuation = std::clamp(attenuation, 0.0f, 1.0f);
        float length = Length(d);
        float pan3D = 0;
        if (length > 0.00001f) {
            FMOD_VECTOR right = Cross(m_ListenerUp, m_ListenerForward);
            float rightLength = Length(right);
            if (rightLength > 0.00001f)
                pan3D = (d.x * right.x + d.y * right.y + d.z * right.z) / (length * rightLength);
        }
        pan3D *= 1.0f - std::clamp(channel->m_Spread, 0.0f, 360.0f) / 360.0f;
        pan = pan * (1 - channel->m_PanLevel) + pan3D * channel->m_PanLevel;
    }
    float gain = channel->m_Mute ? 0.0f : channel->m_Volume * attenuation;
    channel->m_Audibility = channel->m_Volume * attenuation;
    pan = std::clamp(pan, -1.0f, 1.0f);
    const float left = gain * (pan <= 0 ? 1.0f : 1.0f - pan);
    const float right = gain * (pan >= 0 ? 1.0f : 1.0f + pan);

    if (DSP* dsp = channel->m_DSP) {
        std::vector<float> made(size_t(frames) * 2, 0.0f);
        if (dsp->passes())
            dsp->process(made.data(), frames, float(kRate));
        for (unsigned f = start; f < frames; ++f) {
            out[f * 2] += made[f * 2] * left;
            out[f * 2 + 1] += made[f * 2 + 1] * right;
        }
        return true;
    }
    Sound* sound = channel->m_Sound;
    if (!sound || sound->m_Frames == 0) {
        endChannel(channel);
        return false;
    }
    const float* samples = sound->m_Samples.data();
    const unsigned length = sound->m_Frames;
    const int channels = sound->m_Channels;
    const bool loop = (channel->m_Mode & (FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)) != 0;
    const double step = double(channel->m_Frequency) / kRate;
    double position = channel->m_Position;
    if (step == 1.0 && position == std::floor(position)) {
        // At the output rate from a whole frame: no interpolation.
        unsigned f = start;
        auto at = uint64_t(position);
        while (f < frames) {
            if (at >= length) {
                if (!loop) {
                    channel->m_Position = double(at);
                    endChannel(channel);
                    return true;
                }
                at %= length;
            }
            const unsigned run = unsigned(std::min<uint64_t>(frames - f, length - at));
            float* o = out + size_t(f) * 2;
            if (channels == 1) {
                const float* in = samples + at;
                for (unsigned i = 0; i < run; ++i) {
                    o[i * 2] += in[i] * left;
                    o[i * 2 + 1] += in[i] * right;
                }
            } else {
                const float* in = samples + at * 2;
                for (unsigned i = 0; i < run; ++i) {
                    o[i * 2] += in[i * 2] * left;
                    o[i * 2 + 1] += in[i * 2 + 1] * right;
                }
            }
            f += run;
            at += run;
        }
        channel->m_Position = double(at);
        return true;
    }
    // Inside the sound (0 <= position < length - 1) a frame needs neither the
    // wrap nor the clamp below: runs of such frames take the short loop.
    const double interiorEnd = double(length - 1);
    for (unsigned f = start; f < frames; ++f) {
        f = MixInterior(samples, channels, interiorEnd, step, position, out, f, frames, left, right);
        if (f == frames)
            break;
        if (position >= length) {
            if (!loop) {
                channel->m_Position = position;
                endChannel(channel);
                return true;
            }
            position = std::fmod(position, double(length));
        }
        if (position < 0)
            position = 0;
        unsigned i0 = unsigned(position);
        unsigned i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : i0);
        float t = float(position - i0);
        float l, r;
        if (channels == 1) {
            l = r = samples[i0] + (samples[i1] - samples[i0]) * t;
        } else {
            l = samples[i0 * 2] + (samples[i1 * 2] - samples[i0 * 2]) * t;
            r = samples[i0 * 2 + 1] + (samples[i1 * 2 + 1] - samples[i0 * 2 + 1]) * t;
        }
        out[f * 2] += l * left;
        out[f * 2 + 1] += r * right;
        position += step;
    }
    channel->m_Position = position;
    return true;
}

}  // namespace FMOD

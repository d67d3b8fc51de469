#include "Runtime/Audio/AudioManager.h"

#include <type_traits>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/PlayerSettings.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

MemoryLabel LabelOfKitMemory(FMOD_MEMORY_TYPE type) {
    switch (type & 0xFFFF) {
    case 1: case 2: return kMemFMODStream;
    case 4: return kMemFMODSample;
    case 8: return kMemFMODExtraDSP;
    default: return kMemFMOD;
    }
}

void* KitAlloc(unsigned size, FMOD_MEMORY_TYPE type) {
    return MallocWithLabel(size, 16, LabelOfKitMemory(type), 0, __FILE__, __LINE__);
}

void* KitRealloc(void* pointer, unsigned size, FMOD_MEMORY_TYPE type) {
    return ReallocWithLabel(pointer, size, 16, LabelOfKitMemory(type), 0, __FILE__, __LINE__);
}

void KitFree(void* pointer, FMOD_MEMORY_TYPE type) { FreeWithLabel(pointer, LabelOfKitMemory(type)); }

template <class T>
void Unlink(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
std::vector<T*> AllObjects(int classID) {
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(classID, &objects, false);
    std::vector<T*> out;
    out.reserve(objects.size());
    for (Object* object : objects)
        out.push_back(static_cast<T*>(object));
    return out;
}

}  // namespace

std::vector<float>* AudioScriptBuffers::GetFilterBuffer(size_t n, std::vector<float>& fresh) {
    if (n == m_Filter.size())
        return &m_Filter;
    fresh.assign(n, 0.0f);
    std::copy_n(m_Filter.begin(), std::min(n, m_Filter.size()), fresh.begin());
    return &fresh;
}

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager() {
    CloseAudioSystem();
    if (m_System)
        m_System->release();
    m_System = nullptr;
    m_Listeners.clear();
    m_Playing.clear();
    m_Paused.clear();
    m_Scheduled.clear();
    m_ReverbZones.clear();
}

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kMetaFlagPlainField);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    bool speakerSettings = true;
    if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>) {
        // Data written for targets 18 and 20 carries no speaker settings.
        speakerSettings = transfer.GetTargetPlatform() != 18 && transfer.GetTargetPlatform() != 20;
    }
    if (speakerSettings) {
        transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
        transfer.Transfer(m_DopplerFactor, "Doppler Factor");
        transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    }
    transfer.Transfer(m_DisableAudio, "m_DisableAudio", kMetaFlagBoolean);
}

ORVAN_DEFINE_TRANSFER(AudioManager)
ORVAN_DEFINE_OBJECT_PRODUCE(AudioManager)

void AudioManager::RecordError(FMOD_RESULT result) {
    m_LastError = result;
    m_LastErrorString = FMOD_ErrorString(result);
}

bool AudioManager::CheckResult(FMOD_RESULT result, const char* message) {
    if (result == FMOD_OK)
        return true;
    RecordError(result);
    ErrorString(std::string(message) + m_LastErrorString);
    return false;
}

void AudioManager::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (!m_System) {
        InitAudioSystem();
        m_IsPaused = false;
        if (!m_System)
            return;
    }
    if (m_ActiveSpeakerMode != m_DefaultSpeakerMode) {
        ReloadAudioSystem();
        if (!m_System)
            return;
    }
    m_ListenerVolume = m_Volume;
    if (m_FXUseVolume)
        m_FXUseVolume->setVolume(m_ListenerVolume);
    if (m_NoFXUseVolume)
        m_NoFXUseVolume->setVolume(m_ListenerVolume);
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

bool AudioManager::InitAudioSystem() {
    FMOD::Debug_SetLevel(std::atoi(GetFirstCommandLineValue("fmoddebuglevel").c_str()));
    if (!m_System) {
        FMOD::Memory_Initialize(nullptr, 0, &KitAlloc, &KitRealloc, &KitFree, 0xFFFFFFFFu);
        FMOD::System* system = nullptr;
        FMOD_RESULT created = FMOD::System_Create(&system);
        if (!CheckResult(created, "FMOD failed to initialize ... "))
            return false;
        m_System = system;
    }
    int drivers = 0;
    if (!CheckResult(m_System->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    if (drivers == 0 || m_DisableAudio) {
        if (!CheckResult(m_System->setOutput(FMOD_OUTPUTTYPE_NOSOUND), "FMOD failed to initialize nosound device ... "))
            return false;
    }
    int driver = 0;
    m_System->getDriver(&driver);
    FMOD_CAPS caps = 0;
    FMOD_SPEAKERMODE controlPanel = FMOD_SPEAKERMODE_STEREO;
    if (!CheckResult(m_System->getDriverCaps(driver, &caps, nullptr, nullptr, &controlPanel),
                     "FMOD failed to get driver capabilities ... "))
        return false;
    m_ActiveSpeakerMode = (controlPanel >= m_DefaultSpeakerMode || m_DefaultSpeakerMode == FMOD_SPEAKERMODE_SRS5_1_MATRIX)
                              ? m_DefaultSpeakerMode
                              : int(controlPanel);
    FMOD_RESULT result = m_System->setSpeakerMode(FMOD_SPEAKERMODE(m_ActiveSpeakerMode));
    if (result != FMOD_OK) {
        ErrorString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        result = m_System->setSpeakerMode(FMOD_SPEAKERMODE_STEREO);
    }
    if (!CheckResult(result, "FMOD failed to set speaker mode ... "))
        return false;
    FMOD_INITFLAGS flags = HasCommandLineOption("fmodprofiler") ? FMOD_INIT_ENABLE_PROFILE : FMOD_INIT_NORMAL;
    const PlayerSettings* settings = static_cast<PlayerSettings*>(GetManagerByIndex(kManagerPlayerSettings));
    bool prepareForRecording = settings && settings->prepareIOSForRecording;
    bool overrideMusic = settings && settings->overrideIPodMusic;
    m_DriverData.sessionCategory = prepareForRecording ? 4 : overrideMusic ? 2 : 1;
    m_DriverData.forceSpeakerOutput = false;
    m_DriverData.forceMixWithOthers = !overrideMusic;
    if (m_DSPBufferSize != 0 &&
        !CheckResult(m_System->setDSPBufferSize(unsigned(m_DSPBufferSize), 4), "FMOD failed to set DSP Buffer size ... "))
        return false;
    if (!CheckResult(m_System->init(100, flags, &m_DriverData), "FMOD failed to initialize ... "))
        return false;
    if (!CheckResult(m_System->setStreamBufferSize(64000, FMOD_TIMEUNIT_RAWBYTES), "FMOD failed to initialize ... "))
        return false;
    if (!CheckResult(m_System->setCallback(&AudioManager::OnDefaultDeviceChanged),
                     "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckResult(m_System->set3DRolloffCallback(&AudioSource::RolloffCallback),
                     "FMOD failed to setup channel callbacks ... "))
        return false;
    const char* groups = "FMOD failed to setup channel groups ... ";
    if (!CheckResult(m_System->getMasterChannelGroup(&m_Master), groups) ||
        !CheckResult(m_System->createChannelGroup("FX_IgnoreVol", &m_FXIgnoreVolume), groups) ||
        !CheckResult(m_System->createChannelGroup("FX_UseVol", &m_FXUseVolume), groups) ||
        !CheckResult(m_System->createChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVolume), groups) ||
        !CheckResult(m_System->createChannelGroup("NoFX_UseVol", &m_NoFXUseVolume), groups) ||
        !CheckResult(m_Master->addGroup(m_FXIgnoreVolume), groups) ||
        !CheckResult(m_FXIgnoreVolume->addGroup(m_FXUseVolume), groups) ||
        !CheckResult(m_Master->addGroup(m_NoFXIgnoreVolume), groups) ||
        !CheckResult(m_NoFXIgnoreVolume->addGroup(m_NoFXUseVolume), groups))
        return false;
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

void AudioManager::CloseAudioSystem() {
    if (m_System) {
        for (AudioSource* source : AllObjects<AudioSource>(kClassAudioSource))
            source->Cleanup();
        for (AudioListener* listener : AllObjects<AudioListener>(kClassAudioListener))
            listener->Cleanup();
        for (AudioReverbZone* zone : AllObjects<AudioReverbZone>(kClassAudioReverbZone))
            zone->ReleaseReverb();
        for (FMOD::ChannelGroup** group : {&m_FXIgnoreVolume, &m_NoFXIgnoreVolume, &m_FXUseVolume, &m_NoFXUseVolume}) {
            if (*group)
                (*group)->release();
            *group = nullptr;
        }
        m_Master = nullptr;
        for (AudioClip* clip : AllObjects<AudioClip>(kClassAudioClip))
            clip->ReleaseSounds();
        m_System->close();
    }
    delete m_ScriptBuffers;
    m_ScriptBuffers = nullptr;
}

void AudioManager::ReloadAudioSystem() {
    CloseAudioSystem();
    InitAudioSystem();
    for (AudioClip* clip : AllObjects<AudioClip>(kClassAudioClip))
        clip->ReloadAfterDeviceChange();
    if (HasIAudio()) {
        for (ScriptBehaviour* behaviour : AllObjects<ScriptBehaviour>(kClassScriptBehaviour))
            if (FMOD::DSP* dsp = reinterpret_cast<FMOD::DSP*>(GetScriptFilterDSP(*behaviour, true)))
                GetIAudio().SetBypassOnDSP(reinterpret_cast<AudioDSP*>(dsp), !behaviour->GetEnabled());
    }
    for (AudioSource* source : AllObjects<AudioSource>(kClassAudioSource))
        source->OnAfterLoad(0);
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->ApplyFilters();
    for (AudioReverbZone* zone : std::vector<AudioReverbZone*>(m_ReverbZones))
        zone->ActivateReverb();
}

uint64_t AudioManager::GetDSPClock() const {
    unsigned high = 0, low = 0;
    if (m_System)
        m_System->getDSPClock(&high, &low);
    return (uint64_t(high) << 32) | low;
}

void AudioManager::ProcessScheduledSources() {
    const uint64_t now = GetDSPClock();
    std::vector<AudioSource*> scheduled;
    scheduled.swap(m_Scheduled);
    for (AudioSource* source : scheduled) {
        source->m_InScheduledList = false;
        FMOD::Channel* channel = source->GetChannel();
        const double t = source->GetScheduledStartTime();
        if (t != 0 && channel) {
            int rate = 0;
            m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
            uint64_t clock = t > 0 ? uint64_t(t * rate) + m_AccPausedTicks : uint64_t(-t * rate) + now;
            channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(clock >> 32), unsigned(clock & 0xFFFFFFFFu));
            source->m_HasScheduledStartDelay = true;
        }
        bool paused = source->IsPausedFlag() || m_IsPaused;
        if (channel)
            channel->setPaused(paused);
        MoveToPlayingOrPaused(source, paused);
    }
}

void AudioManager::Update() {
    if (!m_System)
        return;
    ProcessScheduledSources();
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->Update();
    for (AudioSource* source : std::vector<AudioSource*>(m_Playing))
        source->Update();
    for (AudioReverbZone* zone : std::vector<AudioReverbZone*>(m_ReverbZones))
        zone->Update();
    m_System->update();
}

void AudioManager::FixedUpdate() {
    if (!m_System)
        return;
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->FixedUpdate();
    for (AudioSource* source : std::vector<AudioSource*>(m_Playing))
        source->FixedUpdate();
}

void AudioManager::SetPause(bool pause) {
    if (pause == m_IsPaused)
        return;
    m_IsPaused = pause;
    const uint64_t now = GetDSPClock();
    if (pause) {
        m_PauseStartTicks = now;
        for (AudioSource* source : std::vector<AudioSource*>(m_Playing)) {
            if (source->IsPlaying()) {
                source->Pause();
                MoveToPlayingOrPaused(source, true);
            }
            source->SetOneShotsPaused(true);
        }
    } else {
        const uint64_t paused = now - m_PauseStartTicks;
        m_AccPausedTicks += paused;
        for (AudioSource* source : std::vector<AudioSource*>(m_Paused)) {
            source->Play(0);
            if (source->m_HasScheduledStartDelay)
                source->ShiftScheduledTimes(paused);
        }
        for (AudioSource* source : std::vector<AudioSource*>(m_Playing))
            source->SetOneShotsPaused(m_IsPaused);
    }
}

void AudioManager::SetVolume(float volume) {
    if (!m_System)
        return;
    if (m_FXUseVolume)
        m_FXUseVolume->setVolume(volume);
    if (m_NoFXUseVolume)
        m_NoFXUseVolume->setVolume(volume);
    m_ListenerVolume = volume;
}

void AudioManager::SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& forward,
                                         const Vector3f& up) {
    if (!m_System)
        return;
    FMOD_VECTOR p{position.x, position.y, position.z}, v{velocity.x, velocity.y, velocity.z};
    FMOD_VECTOR f{forward.x, forward.y, forward.z}, u{up.x, up.y, up.z};
    m_System->set3DListenerAttributes(0, &p, &v, &f, &u);
}

void AudioManager::AddAudioListener(AudioListener* listener) {
    Unlink(m_Listeners, listener);
    m_Listeners.push_back(listener);
}

void AudioManager::RemoveAudioListener(AudioListener* listener) { Unlink(m_Listeners, listener); }

void AudioManager::MoveToPlayingOrPaused(AudioSource* source, bool paused) {
    Unlink(m_Playing, source);
    Unlink(m_Paused, source);
    (paused ? m_Paused : m_Playing).push_back(source);
}

void AudioManager::ScheduleSource(AudioSource* source, double startTime) {
    Unlink(m_Scheduled, source);
    source->m_ScheduledStartTime = startTime;
    source->m_InScheduledList = true;
    m_Scheduled.push_back(source);
}

void AudioManager::RemoveAudioSource(AudioSource* source) {
    Unlink(m_Playing, source);
    Unlink(m_Paused, source);
    Unlink(m_Scheduled, source);
    source->m_InScheduledList = false;
}

void AudioManager::AddReverbZone(AudioReverbZone* zone) {
    Unlink(m_ReverbZones, zone);
    m_ReverbZones.push_back(zone);
}

void AudioManager::RemoveReverbZone(AudioReverbZone* zone) { Unlink(m_ReverbZones, zone); }

FMOD::Sound* AudioManager::CreateSound(const char* nameOrData, FMOD_CREATESOUNDEXINFO& info, FMOD_MODE mode,
                                       bool useHardware) {
    if (!m_System)
        return nullptr;
    std::u16string wide;
    const char* name = nameOrData;
    if (!(mode & (FMOD_OPENMEMORY | FMOD_OPENUSER | FMOD_OPENMEMORY_POINT | FMOD_UNICODE))) {
        // A UTF-8 path goes to the kit as UTF-16.
        const auto* s = reinterpret_cast<const unsigned char*>(nameOrData);
        while (*s) {
            uint32_t code = *s++;
            int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
            if (extra)
                code &= (0x3F >> extra);
            for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i)
                code = (code << 6) | (*s++ & 0x3F);
            if (code >= 0x10000) {
                code -= 0x10000;
                wide += char16_t(0xD800 + (code >> 10));
                wide += char16_t(0xDC00 + (code & 0x3FF));
            } else {
                wide += char16_t(code);
            }
        }
        wide += char16_t(0);
        wide += char16_t(0);
        name = reinterpret_cast<const char*>(wide.c_str());
        mode |= FMOD_UNICODE;
    }
    if (mode & FMOD_CREATESTREAM) {
        if (info.suggestedsoundtype == FMOD_SOUND_TYPE_MPEG)
            info.suggestedsoundtype = FMOD_SOUND_TYPE_AUDIOQUEUE;
        info.audioqueuepolicy = useHardware ? 0 : 1;
    }
    FMOD::Sound* sound = nullptr;
    FMOD_RESULT result = m_System->createSound(name, mode, &info, &sound);
    if (result == FMOD_ERR_FORMAT) {
        info.suggestedsoundtype = FMOD_SOUND_TYPE_MPEG;
        result = m_System->createSound(name, mode, &info, &sound);
    }
    if (result != FMOD_OK) {
        RecordError(result);
        return nullptr;
    }
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

FMOD::Channel* AudioManager::PlaySound(FMOD::Sound* sound, bool paused) {
    if (!m_System)
        return nullptr;
    FMOD::Channel* channel = nullptr;
    FMOD_RESULT result = m_System->playSound(FMOD_CHANNEL_FREE, sound, paused || m_IsPaused, &channel);
    if (result != FMOD_OK) {
        RecordError(result);
        return nullptr;
    }
    return channel;
}

AudioScriptBuffers& AudioManager::GetScriptBuffers() {
    if (!m_ScriptBuffers) {
        unsigned length = 1024;
        int outputs = 2, inputs = 2;
        if (m_System) {
            m_System->getDSPBufferSize(&length, nullptr);
            m_System->getSoftwareFormat(nullptr, nullptr, &outputs, &inputs, nullptr, nullptr);
        }
        m_ScriptBuffers = new AudioScriptBuffers(size_t(length) * size_t(std::max(outputs, inputs)), 4096);
    }
    return *m_ScriptBuffers;
}

int AudioManager::GetVelocityUpdateMode(GameObject& gameObject) {
    for (Transform* t = gameObject.QueryTransform(); t; t = t->GetParent()) {
        GameObject* owner = t->GetGameObjectPtr();
        if (owner && owner->FindComponentDerivedFrom(kClassRigidbody))
            return 1;
    }
    return 2;
}

FMOD_RESULT AudioManager::OnDefaultDeviceChanged(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*) {
    if (type != FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        return FMOD_OK;
    int drivers = 0;
    FMOD_RESULT result = system->getNumDrivers(&drivers);
    if (result != FMOD_OK)
        return result;
    if (drivers == 0)
        return FMOD_OK;
    result = system->setDriver(0);
    if (result != FMOD_OK) {
        char text[1024];
        std::snprintf(text, sizeof text,
                      "Default audio device was changed, but the audio system failed to initialize it (%s). This may "
                      "be because the audio device that Orvan was started on and the device switched to have "
                      "different sampling rates or speaker configurations. To get sound back you can either adjust "
                      "the sampling rate on the new device (on Windows using the control panel, on Mac via the Audio "
                      "MIDI Setup application), switch back to the old device or restart Orvan.",
                      FMOD_ErrorString(result));
        ErrorString(text);
    }
    return result;
}

int AudioManager::DetermineSoundTypeFromExtension(const std::string& extension) {
    std::string e = extension;
    for (char& c : e)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (e == "ogg") return FMOD_SOUND_TYPE_OGGVORBIS;
    if (e == "mp2" || e == "mp3") return FMOD_SOUND_TYPE_MPEG;
    if (e == "wav") return FMOD_SOUND_TYPE_WAV;
    if (e == "it") return FMOD_SOUND_TYPE_IT;
    if (e == "xm") return FMOD_SOUND_TYPE_XM;
    if (e == "s3m") return FMOD_SOUND_TYPE_S3M;
    if (e == "mod") return FMOD_SOUND_TYPE_MOD;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

AudioManager* GetAudioManagerPtr() {
    Object* manager = GetManagerByIndex(kManagerAudio);
    return manager && manager->GetClassID() == kClassAudioManager ? static_cast<AudioManager*>(manager) : nullptr;
}

AudioManager& GetAudioManager() { return *GetAudioManagerPtr(); }

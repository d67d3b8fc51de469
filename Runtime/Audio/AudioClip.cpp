#include "Runtime/Audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Web/WWW.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

struct DownloadHandle {
    WWW* download;
    uint32_t position;
    uint32_t fileSize;
};

bool IsCompressedSampleType(int type) {
    switch (type) {
    case 2: case 10: case 12: case 13: case 17: case 20: case 21: case 22: return true;
    default: return false;
    }
}

bool IsAccurateTimeType(int type) { return type == 10 || type == 12 || type == 13 || type == 17 || type == 21; }

}  // namespace

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip() {
    ReleaseSounds();
    if (m_Download)
        m_Download->Release();
    m_Download = nullptr;
}

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_Format, "m_Format", kMetaFlagReadOnly);
    transfer.Transfer(m_Type, "m_Type", kMetaFlagReadOnly);
    transfer.Transfer(m_3D, "m_3D", kMetaFlagReadOnly | kMetaFlagBoolean);
    transfer.Transfer(m_UseHardware, "m_UseHardware", kMetaFlagReadOnly | kMetaFlagBoolean);
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", kMetaFlagReadOnly);
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>) {
        // A clip streamed from its file keeps only where its bytes lie in the
        // file's streamed resource image: size, then offset, and no padding.
        ResourceImage* image = transfer.GetCachedReader().GetResourceImage(kResourceImageStreamed);
        if (m_Stream == 2 && image) {
            uint32_t size = 0;
            uint32_t offset = 0;
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
            m_AudioData.clear();
            SetResourcePath(image->GetPath().c_str(), offset, size);
            return;
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(AudioClip)
ORVAN_DEFINE_OBJECT_PRODUCE(AudioClip)

void AudioClip::OnAfterLoadThreaded() { LoadSound(); }

void AudioClip::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (mode & 0x2)
        return;
    LoadSound();
}

FMOD_MODE AudioClip::GetMode() const {
    FMOD_MODE mode = FMOD_LOOP_NORMAL | FMOD_SOFTWARE | FMOD_MPEGSEARCH | FMOD_3D_CUSTOMROLLOFF | (m_3D ? FMOD_3D : FMOD_2D);
    if (m_MadeFromDownload || !m_ResourcePath.empty()) {
        mode |= FMOD_CREATESTREAM;
    } else if (m_Stream != 1 && m_Stream != 2) {
        mode |= FMOD_OPENMEMORY;
    } else {
        mode |= FMOD_OPENMEMORY;
        mode |= IsCompressedSampleType(m_Type) ? FMOD_CREATECOMPRESSEDSAMPLE : FMOD_CREATESTREAM;
    }
    if (IsAccurateTimeType(m_Type))
        mode |= FMOD_ACCURATETIME;
    return mode;
}

FMOD_CREATESOUNDEXINFO AudioClip::BuildCreateSoundInfo() const {
    FMOD_CREATESOUNDEXINFO info;
    info.length = m_ResourcePath.empty() ? unsigned(m_AudioData.size()) : m_ResourceSize;
    info.fileoffset = m_ResourcePath.empty() ? 0 : m_ResourceOffset;
    info.numchannels = m_Channels;
    info.defaultfrequency = m_Frequency;
    info.format = FMOD_SOUND_FORMAT(m_Format);
    info.suggestedsoundtype = FMOD_SOUND_TYPE(m_Type);
    info.userdata = const_cast<AudioClip*>(this);
    return info;
}

FMOD::Sound* AudioClip::CreateSound() {
    AudioManager* manager = GetAudioManagerPtr();
    FMOD::Sound* sound = nullptr;
    if (m_MadeFromDownload) {
        if (!m_Download || (!m_DownloadStreamed && !m_Download->IsDownloadDone()))
            return nullptr;
        if (manager)
            sound = manager->CreateSoundFromDownload(*m_Download, m_3D != 0, m_Type, m_Format, m_Frequency, m_Channels,
                                                     m_DownloadStreamed, m_DownloadCompressed);
    } else {
        FMOD_CREATESOUNDEXINFO info = BuildCreateSoundInfo();
        FMOD_MODE mode = GetMode();
        if (!m_ResourcePath.empty()) {
            if (manager)
                sound = manager->CreateSound(m_ResourcePath.c_str(), info, mode, m_UseHardware != 0);
        } else {
            if (m_AudioData.empty())
                return nullptr;
            if (manager)
                sound = manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode,
                                             m_UseHardware != 0);
            // The kit keeps its own copy of a sample; streams read the bytes.
            // Freed only once a sound exists, so a failed creation can retry.
            if (sound && !(mode & FMOD_CREATESTREAM))
                std::vector<uint8_t>().swap(m_AudioData);
        }
    }
    m_Sound = sound;
    return sound;
}

bool AudioClip::LoadSound() {
    ReleaseSounds();
    FMOD::Sound* sound = CreateSound();
    if (!sound)
        return false;
    m_LoadState = 0;
    FMOD_MODE mode = GetMode();
    bool streamedDownload = m_MadeFromDownload && m_DownloadStreamed;
    if ((mode & FMOD_CREATESTREAM) && !m_UseHardware && !streamedDownload)
        m_StreamInstances.emplace_back(sound, nullptr);
    ReadSoundInfo();
    if (m_UseHardware && (mode & FMOD_CREATESTREAM)) {
        sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReadSoundInfo() {
    if (!m_Sound)
        return;
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int channels = 0, bits = 0;
    m_Sound->getFormat(&type, &format, &channels, &bits);
    m_Channels = channels;
    m_BitsPerSample = bits;
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    FMOD_MODE mode = 0;
    m_Sound->getMode(&mode);
    m_3D = (mode & FMOD_3D) ? 1 : 0;
}

void AudioClip::ReleaseSounds() {
    if (!m_StreamInstances.empty()) {
        for (auto& [sound, channel] : m_StreamInstances) {
            if (channel)
                channel->stop();
            if (sound)
                sound->release();
        }
        m_StreamInstances.clear();
    } else if (m_Sound) {
        m_Sound->release();
    }
    m_Sound = nullptr;
}

bool AudioClip::EnsureSoundLoaded() {
    if (!m_MadeFromDownload || m_LoadState == 0)
        return true;
    if (LoadSound())
        return true;
    m_LoadState = 3;
    return false;
}

FMOD::Channel* AudioClip::CreateChannel(AudioSource*) {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    FMOD_MODE mode = GetMode();
    FMOD::Channel* channel = nullptr;
    if (!(mode & FMOD_CREATESTREAM)) {
        channel = manager->PlaySound(m_Sound, true);
    } else if (m_MadeFromDownload && m_DownloadStreamed) {
        if (m_Sound)
            m_Sound->release();
        m_Sound = nullptr;
        if (FMOD::Sound* sound = CreateSound())
            channel = manager->PlaySound(sound, true);
    } else {
        channel = CreateStreamChannel();
    }
    if (channel)
        channel->setMode(m_3D ? FMOD_3D : FMOD_2D);
    return channel;
}

FMOD::Channel* AudioClip::CreateStreamChannel() {
    if (!m_UseHardware)
        return GetFreeStreamChannel();
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    if (m_Sound)
        m_Sound->release();
    m_Sound = nullptr;
    FMOD_CREATESOUNDEXINFO info = BuildCreateSoundInfo();
    const char* name = m_ResourcePath.empty() ? reinterpret_cast<const char*>(m_AudioData.data()) : m_ResourcePath.c_str();
    if (m_ResourcePath.empty() && m_AudioData.empty())
        return nullptr;
    m_Sound = manager->CreateSound(name, info, GetMode(), true);
    return m_Sound ? manager->PlaySound(m_Sound, true) : nullptr;
}

FMOD::Channel* AudioClip::GetFreeStreamChannel() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem())
        return nullptr;
    for (auto& instance : m_StreamInstances) {
        m_Sound = instance.first;
        bool playing = false, paused = false;
        if (instance.second) {
            instance.second->isPlaying(&playing);
            instance.second->getPaused(&paused);
        }
        if (playing || paused)
            continue;
        if (instance.second) {
            if (AudioSource* owner = AudioSource::GetFromChannel(instance.second))
                owner->ReleaseChannel(instance.second);
        }
        FMOD::Channel* channel = nullptr;
        manager->GetSystem()->playSound(FMOD_CHANNEL_FREE, instance.first, true, &channel);
        instance.second = channel;
        if (channel)
            return channel;
    }
    FMOD::Sound* sound = CreateSound();
    if (!sound)
        return nullptr;
    FMOD::Channel* channel = manager->PlaySound(sound, true);
    if (!channel)
        return nullptr;
    m_StreamInstances.emplace_back(sound, channel);
    return channel;
}

void AudioClip::Set3D(bool threeD) {
    m_3D = threeD ? 1 : 0;
    if (m_Sound)
        m_Sound->setMode(threeD ? FMOD_3D : FMOD_2D);
    for (auto& instance : m_StreamInstances)
        if (instance.second)
            instance.second->setMode(threeD ? FMOD_3D : FMOD_2D);
}

float AudioClip::GetLength() const {
    if (!m_Sound)
        return 0;
    unsigned ms = 0;
    m_Sound->getLength(&ms, FMOD_TIMEUNIT_MS);
    return float(ms) / 1000.0f;
}

void AudioClip::ReloadAfterDeviceChange() {
    if (!m_AudioData.empty())
        LoadSound();
    // Otherwise the bytes went to the kit; the clip's file is read again by
    // the persistent manager when it is next loaded.
}

std::string AudioClip::ExtensionOfURL(const std::string& url) {
    std::string extension;
    for (size_t i = url.size(); i-- > 0;) {
        if (url[i] == '/')
            return "";
        if (url[i] == '.') {
            extension = url.substr(i + 1);
            break;
        }
    }
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension;
}

bool AudioClip::InitFromDownload(WWW& download, bool streamed, bool compressed, int type) {
    const char* url = download.GetUrl() ? download.GetUrl() : "";
    std::string extension = ExtensionOfURL(url);
    if (type == 0)
        type = AudioManager::DetermineSoundTypeFromExtension(extension);
    m_Type = type;
    char text[1024];
    if (type == 0) {
        std::snprintf(text, sizeof text, "Unable to determine the audio type from the URL (%s) . Please specify the type.",
                      url);
        ErrorStringObject(text, GetInstanceID());
        return false;
    }
    if (streamed && type <= 21 && (type == 10 || type == 12 || type == 17 || type == 21)) {
        ErrorStringObject("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded "
                          "before they can play.",
                          GetInstanceID());
        return false;
    }
    if (type == 14) {
        std::snprintf(text, sizeof text, "Streaming of '%s' on this platform is not supported", extension.c_str());
        ErrorStringObject(text, GetInstanceID());
        return false;
    }
    m_Download = &download;
    download.Retain();
    m_MadeFromDownload = true;
    m_DownloadStreamed = streamed;
    m_DownloadCompressed = compressed;
    LoadSound();
    return true;
}

bool AudioClip::InitFromMemory(const uint8_t* bytes, size_t size, bool threeD, bool useHardware, int streamMode,
                               bool madeFromDownload, int type, int format) {
    m_MadeFromDownload = madeFromDownload;
    m_Stream = streamMode;
    m_3D = threeD ? 1 : 0;
    m_UseHardware = useHardware ? 1 : 0;
    m_Type = type;
    m_Format = format;
    m_AudioData.assign(bytes, bytes + size);
    return LoadSound();
}

uint32_t AudioClip::EstimateFileSize(size_t count, float progress) {
    double size = (1.0 / double(progress)) * double(count);
    if (!std::isfinite(size) || size >= 4294967295.0)
        return 0xFFFFFFFFu;
    if (size <= 0)
        return 0;
    return uint32_t(size);
}

FMOD_RESULT AudioClip::DownloadFileOpen(const char* name, int, unsigned* fileSize, void** handle, void** userData) {
    if (!name)
        return FMOD_ERR_INVALID_PARAM;
    WWW* download = const_cast<WWW*>(reinterpret_cast<const WWW*>(name));
    download->LockReceivedData();
    size_t count = download->GetReceivedSize();
    if (count == 0) {
        download->UnlockReceivedData();
        return FMOD_ERR_NOTREADY;
    }
    uint32_t size = EstimateFileSize(count, download->GetProgress());
    auto* record = new DownloadHandle{download, 0, size};
    if (fileSize)
        *fileSize = size;
    *handle = download;
    *userData = record;
    download->UnlockReceivedData();
    return FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadFileClose(void* handle, void* userData) {
    if (!handle)
        return FMOD_ERR_INVALID_PARAM;
    delete static_cast<DownloadHandle*>(userData);
    return FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadFileRead(void* handle, void* buffer, unsigned count, unsigned* read, void* userData) {
    if (!handle)
        return FMOD_ERR_INVALID_PARAM;
    auto* record = static_cast<DownloadHandle*>(userData);
    WWW* download = record->download;
    download->LockReceivedData();
    size_t received = download->GetReceivedSize();
    if (received < record->position) {
        download->UnlockReceivedData();
        return FMOD_ERR_NOTREADY;
    }
    size_t n = std::min<size_t>(received - record->position, count);
    std::memcpy(buffer, download->GetReceivedData() + record->position, n);
    record->position += uint32_t(n);
    if (read)
        *read = unsigned(n);
    download->UnlockReceivedData();
    return n < count ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadFileSeek(void* handle, unsigned position, void* userData) {
    if (!handle)
        return FMOD_ERR_INVALID_PARAM;
    auto* record = static_cast<DownloadHandle*>(userData);
    WWW* download = record->download;
    download->LockReceivedData();
    size_t received = download->GetReceivedSize();
    FMOD_RESULT result = FMOD_OK;
    if (position > received || position > record->fileSize)
        result = FMOD_ERR_FILE_COULDNOTSEEK;
    else
        record->position = position;
    download->UnlockReceivedData();
    return result;
}

FMOD::Sound* AudioManager::CreateSoundFromDownload(WWW& download, bool threeD, int type, int format, int frequency,
                                                   int channels, bool streamed, bool compressed) {
    if (!m_System)
        return nullptr;
    FMOD_CREATESOUNDEXINFO info;
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = FMOD_SOUND_TYPE(type);
    info.defaultfrequency = frequency;
    info.format = FMOD_SOUND_FORMAT(format);
    info.numchannels = channels;
    info.useropen = &AudioClip::DownloadFileOpen;
    info.userclose = &AudioClip::DownloadFileClose;
    info.userread = &AudioClip::DownloadFileRead;
    info.userseek = &AudioClip::DownloadFileSeek;
    info.userdata = &download;
    FMOD_MODE mode = FMOD_LOOP_NORMAL | FMOD_3D_CUSTOMROLLOFF | FMOD_SOFTWARE | (threeD ? FMOD_3D : FMOD_2D);
    mode |= type == 13 ? FMOD_MPEGSEARCH : FMOD_IGNORETAGS;
    if (type == 16)
        mode |= FMOD_OPENRAW;
    if (streamed) {
        mode |= FMOD_CREATESTREAM;
    } else {
        mode |= compressed ? FMOD_CREATECOMPRESSEDSAMPLE : FMOD_CREATESAMPLE;
        if (type == 13)
            mode |= FMOD_ACCURATETIME;
    }
    FMOD::Sound* sound = nullptr;
    FMOD_RESULT result = m_System->createSound(reinterpret_cast<const char*>(&download), mode, &info, &sound);
    if (result == FMOD_ERR_FORMAT) {
        info.suggestedsoundtype = FMOD_SOUND_TYPE_MPEG;
        result = m_System->createSound(reinterpret_cast<const char*>(&download), mode, &info, &sound);
    }
    if (result != FMOD_OK) {
        RecordError(result);
        return nullptr;
    }
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

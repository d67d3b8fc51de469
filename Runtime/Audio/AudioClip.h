#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Audio/System.h"
#include "Runtime/Core/Objects/NamedObject.h"

class AudioSource;
class WWW;

// The audio asset (class 83): the encoded bytes of a sound file, how the kit
// opens them, and the kit sounds made from them. Sources ask it for paused
// channels. Sounds may be made on the loading thread.
class AudioClip : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(AudioClip, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    AudioClip(MemoryLabel label, ObjectCreationMode mode);
    ~AudioClip() override;

    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;

    bool EnsureSoundLoaded();
    FMOD::Channel* CreateChannel(AudioSource* source);
    float GetLength() const;
    void Set3D(bool threeD);
    bool Is3D() const { return m_3D != 0; }
    bool InitFromDownload(WWW& download, bool streamed, bool compressed, int type);
    bool InitFromMemory(const uint8_t* bytes, size_t size, bool threeD, bool useHardware, int streamMode,
                        bool madeFromDownload, int type, int format);
    void ReloadAfterDeviceChange();

    bool LoadSound();
    FMOD::Sound* CreateSound();
    void ReleaseSounds();
    void ReadSoundInfo();
    FMOD_MODE GetMode() const;
    FMOD_CREATESOUNDEXINFO BuildCreateSoundInfo() const;
    FMOD::Channel* CreateStreamChannel();
    FMOD::Channel* GetFreeStreamChannel();

    // Download file callbacks handed to the kit.
    static FMOD_RESULT DownloadFileOpen(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
    static FMOD_RESULT DownloadFileClose(void* handle, void* userData);
    static FMOD_RESULT DownloadFileRead(void* handle, void* buffer, unsigned count, unsigned* read, void* userData);
    static FMOD_RESULT DownloadFileSeek(void* handle, unsigned position, void* userData);
    // The estimated size of a file of which count bytes are progress done:
    // (1 / progress) × count, saturated to the largest 32-bit value.
    static uint32_t EstimateFileSize(size_t count, float progress);
    // The characters after the last '.' of a URL that no '/' follows, lower-cased.
    static std::string ExtensionOfURL(const std::string& url);

    FMOD::Sound* GetSound() const { return m_Sound; }
    int GetLoadState() const { return m_LoadState; }
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    std::vector<uint8_t>& GetAudioData() { return m_AudioData; }
    void SetResourcePath(const std::string& path, uint32_t offset, uint32_t size) {
        m_ResourcePath = path;
        m_ResourceOffset = offset;
        m_ResourceSize = size;
    }

    int m_Format = 0;
    int m_Type = 0;
    uint8_t m_3D = 1;
    uint8_t m_UseHardware = 0;
    int m_Stream = 0;

private:
    std::vector<uint8_t> m_AudioData;
    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    FMOD::Sound* m_Sound = nullptr;
    int m_LoadState = 3;
    std::string m_ResourcePath;
    uint32_t m_ResourceOffset = 0;
    uint32_t m_ResourceSize = 0;
    WWW* m_Download = nullptr;
    bool m_DownloadStreamed = false;
    bool m_DownloadCompressed = false;
    bool m_MadeFromDownload = false;
    std::vector<std::pair<FMOD::Sound*, FMOD::Channel*>> m_StreamInstances;
};

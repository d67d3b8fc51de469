#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/ResourceImage.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Core/Serialize/SerializeTestSupport.h"

using namespace audiotest;

namespace {

struct ModeCase {
    bool threeD;
    int stream;
    int type;
    bool resource;
    unsigned mode;
};

TEST(AudioClipMode, ModeBitsFollowStreamTypeAndPlace) {
    const ModeCase cases[] = {
        {true, 0, 20, false, 0x4008852},   // 3D WAV decoded at creation
        {true, 0, 13, false, 0x400C852},   // 3D MP3 decoded
        {true, 1, 13, false, 0x400CA52},   // 3D MP3 kept compressed
        {true, 1, 14, false, 0x40088D2},   // 3D Ogg streamed from memory
        {false, 2, 0, true, 0x40080CA},    // 2D from the resource file
        {false, 7, 20, false, 0x400884A},  // another value acts as 0
    };
    for (const ModeCase& c : cases) {
        auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
        clip->m_3D = c.threeD;
        clip->m_Stream = c.stream;
        clip->m_Type = c.type;
        if (c.resource)
            clip->SetResourcePath("sharedassets0.resource", 0, 10);
        EXPECT_EQ(clip->GetMode(), c.mode) << c.stream << " " << c.type;
        DestroySingleObject(clip);
    }
}

TEST(AudioClipMode, ExtensionsAndTheirTypes) {
    const std::pair<const char*, const char*> urls[] = {
        {"http://host/song.MP3", "mp3"}, {"http://host/song.mp3?x=1", "mp3?x=1"}, {"http://h/dir.old/file", ""},
        {"file", ""}, {"a.b.wav", "wav"}};
    for (auto [url, extension] : urls)
        EXPECT_EQ(AudioClip::ExtensionOfURL(url), extension) << url;
    EXPECT_EQ(AudioManager::DetermineSoundTypeFromExtension("mp3"), 13);
    EXPECT_EQ(AudioManager::DetermineSoundTypeFromExtension("mp3?x=1"), 0);
    EXPECT_EQ(AudioManager::DetermineSoundTypeFromExtension("S3M"), 17);
}

TEST(AudioClipDownload, FileSizeEstimateSaturatesExplicitly) {
    EXPECT_EQ(AudioClip::EstimateFileSize(100, 0.25f), 400u);
    EXPECT_EQ(AudioClip::EstimateFileSize(100, 0.0f), 0xFFFFFFFFu);    // infinite
    EXPECT_EQ(AudioClip::EstimateFileSize(1u << 31, 0.25f), 0xFFFFFFFFu);  // beyond 32 bits
    EXPECT_EQ(AudioClip::EstimateFileSize(100, std::nanf("")), 0xFFFFFFFFu);
}

// A download whose received bytes the test sets.
class FakeDownload final : public WWW {
public:
    FakeDownload() : WWW(false, 0, 0) {}
    std::vector<uint8_t> bytes;
    float progress = 0;
    const uint8_t* GetData() override { return bytes.data(); }
    const uint8_t* GetReceivedData() override { return bytes.data(); }
    size_t GetSize() override { return bytes.size(); }
    size_t GetReceivedSize() override { return bytes.size(); }
    double GetTimeLeft() override { return 0; }
    void LockReceivedData() override { ++locks; }
    void UnlockReceivedData() override { --locks; }
    void Cancel() override {}
    float GetProgress() override { return progress; }
    float GetUploadProgress() override { return 0; }
    const char* GetUrl() override { return url.c_str(); }
    bool CanReadData() override { return true; }
    void WaitUntilDone() override {}
    int GetDownloadKind() override { return 0; }
    bool IsDownloadDone() override { return progress >= 1; }
    std::string url = "http://127.0.0.1/sound.wav";
    int locks = 0;
};

TEST(AudioClipDownload, FileCallbacksAnswerNotReadyEndOfFileAndCouldNotSeek) {
    FakeDownload download;
    unsigned size = 0;
    void* handle = nullptr;
    void* user = nullptr;
    const char* name = reinterpret_cast<const char*>(&download);
    EXPECT_EQ(AudioClip::DownloadFileOpen(nullptr, 0, &size, &handle, &user), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(AudioClip::DownloadFileOpen(name, 0, &size, &handle, &user), FMOD_ERR_NOTREADY);
    download.bytes.assign(100, 7);
    download.progress = 0.25f;
    ASSERT_EQ(AudioClip::DownloadFileOpen(name, 0, &size, &handle, &user), FMOD_OK);
    EXPECT_EQ(size, 400u);
    uint8_t buffer[64];
    unsigned read = 0;
    EXPECT_EQ(AudioClip::DownloadFileRead(handle, buffer, 64, &read, user), FMOD_OK);
    EXPECT_EQ(AudioClip::DownloadFileRead(handle, buffer, 64, &read, user), FMOD_ERR_FILE_EOF);
    EXPECT_EQ(read, 36u);
    EXPECT_EQ(AudioClip::DownloadFileSeek(handle, 101, user), FMOD_ERR_FILE_COULDNOTSEEK);
    EXPECT_EQ(AudioClip::DownloadFileSeek(handle, 10, user), FMOD_OK);
    EXPECT_EQ(AudioClip::DownloadFileClose(handle, user), FMOD_OK);
    EXPECT_EQ(download.locks, 0);
}

TEST(AudioClipDownload, InitFromDownloadRefusesUnknownTrackerStreamsAndOgg) {
    ManagerScope scope;
    logtest::LogCapture log;
    struct Case {
        const char* url;
        bool streamed;
        bool accepted;
    } cases[] = {{"http://h/a", false, false}, {"http://h/a.xm", true, false}, {"http://h/a.ogg", false, false},
                 {"http://h/a.wav", false, true}};
    for (const Case& c : cases) {
        // Made as the engine makes its downloads: the last Release frees it
        // through the engine's allocator.
        auto* download = ORVAN_NEW(FakeDownload, kMemNewDelete);
        download->url = c.url;
        auto* clip = GetIAudio().CreateAudioClipFromWWW(*download, false, c.streamed, false, 0);
        EXPECT_EQ(clip != nullptr, c.accepted) << c.url;
        EXPECT_EQ(log.Messages().size(), c.accepted ? 0u : 1u) << c.url;
        log.Clear();
        if (clip)
            DestroySingleObject(clip);
        download->Release();
    }
}

TEST(AudioClipSound, LengthTypeAndBytesAfterCreation) {
    ManagerScope scope;
    AudioClip* clip = NewClip(ToneWav(440, 2.5, 2, 22050), true, 0);
    ASSERT_NE(clip->GetSound(), nullptr);
    EXPECT_FLOAT_EQ(clip->GetLength(), 2.5f);
    EXPECT_EQ(clip->m_Type, 20);
    EXPECT_EQ(clip->m_Format, 2);
    EXPECT_EQ(clip->GetFrequency(), 22050);
    EXPECT_EQ(clip->GetChannelCount(), 2);
    EXPECT_TRUE(clip->GetAudioData().empty());  // the kit holds the sample
    DestroySingleObject(clip);

    auto* empty = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    EXPECT_FALSE(empty->LoadSound());
    EXPECT_EQ(empty->GetLength(), 0.0f);
    EXPECT_EQ(empty->GetLoadState(), 3);
    DestroySingleObject(empty);
}

TEST(AudioClipSound, BytesThatMakeNoSoundAreKept) {
    ManagerScope scope;
    std::vector<uint8_t> junk(256, 3);
    AudioClip* clip = NewClip(junk, false, 0);
    EXPECT_EQ(clip->GetSound(), nullptr);
    EXPECT_EQ(clip->GetAudioData().size(), 256u);
    EXPECT_EQ(scope.manager->GetLastErrorCode(), FMOD_ERR_FORMAT);
    DestroySingleObject(clip);
}

TEST(AudioClipSound, AStreamedMP3GoesAsTheQueueCodecFirstThenAsMPEG) {
    std::vector<uint8_t> mp3 = ToneFile(440, 0.5, 44100, 1, 0.5f, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    if (mp3.empty())
        GTEST_SKIP() << "the codec library writes no MPEG here";
    ManagerScope scope;
    // An MP3 kept compressed is a compressed sample; one streamed from the
    // resource file is a stream.
    std::string path = (std::filesystem::temp_directory_path() / "orvan-stream.mp3").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(mp3.data(), 1, mp3.size(), file);
    std::fclose(file);
    for (bool hardware : {false, true}) {
        auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
        clip->m_Type = 13;
        clip->m_UseHardware = hardware;
        clip->SetResourcePath(path, 0, unsigned(mp3.size()));
        FMOD::Kit_TakeTrace();
        EXPECT_TRUE(clip->LoadSound());
        std::vector<std::string> creates;
        for (const std::string& line : FMOD::Kit_TakeTrace())
            if (line.rfind("System::createSound", 0) == 0)
                creates.push_back(line);
        const std::string policy = hardware ? "0" : "1";
        ASSERT_EQ(creates.size(), 2u);
        EXPECT_EQ(creates[0], "System::createSound 0x500C0D2 type 24 policy " + policy);
        EXPECT_EQ(creates[1], "System::createSound 0x500C0D2 type 13 policy " + policy);
        DestroySingleObject(clip);
    }
    std::filesystem::remove(path);
}

TEST(AudioClipSound, AHardwareStreamPlayedOnASecondSourceStopsTheFirst) {
    ManagerScope scope;
    std::vector<uint8_t> ogg = ToneFile(440, 1, 44100, 1, 0.5f, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    clip->InitFromMemory(ogg.data(), ogg.size(), false, true, 1, false, 14, 0);  // a memory stream
    EXPECT_EQ(clip->GetLength(), 0.0f);  // known once a source plays it
    Orvan::GameObject* a = NewObject("A");
    Orvan::GameObject* b = NewObject("B");
    AudioSource* first = AddSource(a, clip);
    AudioSource* second = AddSource(b, clip);
    first->Play();
    FMOD::Channel* firstChannel = first->GetChannel();
    ASSERT_NE(firstChannel, nullptr);
    second->Play();
    bool playing = false;
    EXPECT_EQ(firstChannel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_NE(second->GetChannel(), nullptr);
    DestroyObject(a);
    DestroyObject(b);
    DestroySingleObject(clip);
}

TEST(AudioClipSound, SoftwareStreamsKeepAnInstancePerSimultaneousChannel) {
    ManagerScope scope;
    std::vector<uint8_t> ogg = ToneFile(440, 1, 44100, 1, 0.5f, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    clip->InitFromMemory(ogg.data(), ogg.size(), false, false, 1, false, 14, 0);
    std::vector<Orvan::GameObject*> objects;
    std::vector<AudioSource*> sources;
    for (const char* name : {"A", "B", "C"}) {
        objects.push_back(NewObject(name));
        sources.push_back(AddSource(objects.back(), clip));
        sources.back()->Play();
    }
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    sources[1]->GetChannel()->stop();  // finished
    sources[0]->Stop(true);
    sources[0]->Play();
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    for (Orvan::GameObject* go : objects)
        DestroyObject(go);
    DestroySingleObject(clip);
}

}  // namespace

namespace {

std::vector<uint8_t> WriteClip(AudioClip& clip) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(sink);
    clip.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// Reads the bytes into the clip; with a streamed resource image when given.
size_t ReadClip(AudioClip& clip, const std::vector<uint8_t>& bytes, ResourceImage* streamed) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(0);
    CachedReader& reader = transfer.GetCachedReader();
    reader.InitRead(source, 0, bytes.size());
    ResourceImageGroup group;
    group.images[kResourceImageStreamed] = streamed;
    reader.SetResourceImages(group);
    clip.TransferRead(transfer);
    return reader.End();
}

}  // namespace

TEST(AudioClipStream, AClipStreamedFromItsFileReadsWhereItsBytesLieAndPlaysFromThere) {
    using SerializeTest::Concat;
    using SerializeTest::Int32LE;
    using SerializeTest::TempFile;
    const std::vector<uint8_t> wav = ToneWav(440, 0.5);
    // The resource image holds other bytes before the clip's.
    std::vector<uint8_t> image(48, 0xAB);
    image.insert(image.end(), wav.begin(), wav.end());
    TempFile imageFile(image);
    ResourceImage streamed(imageFile.Path().c_str(), true);

    auto* written = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    written->m_3D = false;
    written->m_Stream = 2;
    written->m_Type = 20;
    // An empty array is its count alone; the file form puts size and offset there.
    std::vector<uint8_t> bytes = WriteClip(*written);
    DestroySingleObject(written);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), Int32LE(0));
    bytes.resize(bytes.size() - 4);
    const size_t fieldsEnd = bytes.size();
    bytes = Concat({bytes, Int32LE(int32_t(wav.size())), Int32LE(48)});

    ManagerScope scope;
    auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    EXPECT_EQ(ReadClip(*clip, bytes, &streamed), fieldsEnd + 8);  // no array, no padding
    EXPECT_TRUE(clip->GetAudioData().empty());
    EXPECT_EQ(clip->GetMode(), 0x40080CAu);
    ASSERT_TRUE(clip->LoadSound());
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.5f);
    DestroySingleObject(clip);

    // Without a resource image the array is read inline as usual: count 0.
    auto* inlineClip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    std::vector<uint8_t> inlineBytes(bytes.begin(), bytes.begin() + fieldsEnd);
    inlineBytes = Concat({inlineBytes, Int32LE(0)});
    ReadClip(*inlineClip, inlineBytes, nullptr);
    EXPECT_EQ(inlineClip->m_Stream, 2);
    EXPECT_FALSE(inlineClip->LoadSound());
    DestroySingleObject(inlineClip);
}

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "Platform/Audio/System.h"

namespace {

uint64_t g_KitNow = 0;
uint64_t HandClock() { return g_KitNow; }

// Encodes a sine tone with libsndfile into memory-held WAV bytes.
std::vector<unsigned char> ToneWav(double hz, double seconds, int rate, int channels, float amplitude) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "orvan-kit-tone.wav";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    int frames = int(seconds * rate);
    std::vector<float> samples(size_t(frames) * size_t(channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[size_t(f * channels + c)] = amplitude * float(std::sin(2 * M_PI * hz * f / rate));
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    std::vector<unsigned char> bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    int c;
    while ((c = std::fgetc(in)) != EOF)
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(in);
    std::filesystem::remove(path);
    return bytes;
}

class AudioKit : public ::testing::Test {
protected:
    void SetUp() override {
        g_KitNow = 1000000000ull;
        FMOD::Kit_SetClock(&HandClock);
        FMOD::Kit_TestSettings() = {};
        ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
    }
    void TearDown() override {
        if (system)
            system->release();
        FMOD::Kit_SetClock(nullptr);
        FMOD::Kit_SetOutputFile("");
        FMOD::Kit_TestSettings() = {};
    }
    void Init(int channels = 100) { ASSERT_EQ(system->init(channels, FMOD_INIT_NORMAL, nullptr), FMOD_OK); }
    FMOD::Sound* MakeSound(const std::vector<unsigned char>& bytes, FMOD_MODE mode = FMOD_2D | FMOD_LOOP_NORMAL) {
        FMOD_CREATESOUNDEXINFO info;
        info.length = unsigned(bytes.size());
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.data()), mode | FMOD_OPENMEMORY, &info, &sound),
                  FMOD_OK);
        return sound;
    }
    uint64_t Clock() {
        unsigned high = 0, low = 0;
        system->getDSPClock(&high, &low);
        return (uint64_t(high) << 32) | low;
    }
    void Advance(double seconds) { g_KitNow += uint64_t(seconds * 1e9); }
    template <class Seen>
    FMOD::DSP* CountingUnit(Seen& seen);

    FMOD::System* system = nullptr;
};

TEST(AudioKitErrors, EveryCodeHasItsOwnTextAndLargerCodesAreUnknown) {
    std::set<std::string> texts;
    for (int code = 0; code < FMOD_RESULT_COUNT; ++code) {
        std::string text = FMOD_ErrorString(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_NE(text, "Unknown error.") << code;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), size_t(FMOD_RESULT_COUNT));
    EXPECT_STREQ(FMOD_ErrorString(96), "Unknown error.");
    EXPECT_STREQ(FMOD_ErrorString(-1), "Unknown error.");
}

struct BlockSeen {
    int calls = 0;
    unsigned length = 0;
    int in = 0, out = 0;
};

FMOD_RESULT RecordBlock(FMOD_DSP_STATE* state, float* in, float* out, unsigned length, int inChannels, int outChannels) {
    void* user = nullptr;
    state->instance->getUserData(&user);
    auto* seen = static_cast<BlockSeen*>(user);
    ++seen->calls;
    seen->length = length;
    seen->in = inChannels;
    seen->out = outChannels;
    for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * 0.5f;
    return FMOD_OK;
}

template <class Seen>
FMOD::DSP* AudioKit::CountingUnit(Seen& seen) {
    FMOD_DSP_DESCRIPTION description;
    description.read = &RecordBlock;
    description.userdata = &seen;
    FMOD::DSP* unit = nullptr;
    system->createDSP(&description, &unit);
    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    master->addDSP(unit);
    return unit;
}

TEST_F(AudioKit, MixesWholeBlocksForTheTimeTheClockMoved) {
    Init();
    BlockSeen seen;
    FMOD::DSP* probe = CountingUnit(seen);
    Advance(0.5);  // 22,050 frames: 21 blocks of 1,024, the rest carried
    system->update();
    EXPECT_EQ(Clock(), 22050u);
    EXPECT_EQ(seen.calls, 21);
    Advance(0.5);
    system->update();
    EXPECT_EQ(Clock(), 44100u);
    EXPECT_EQ(seen.calls, 43);  // 44,100 frames due: 43 whole blocks
    system->update();
    EXPECT_EQ(seen.calls, 43);
    probe->release();
}

TEST_F(AudioKit, StoppedAndFinishedChannelsAnswerInvalidHandleAndAreNeverReused) {
    Init();
    FMOD::Sound* sound = MakeSound(ToneWav(440, 0.01, 44100, 1, 0.5f), FMOD_2D | FMOD_LOOP_OFF);
    ASSERT_NE(sound, nullptr);
    FMOD::Channel* first = nullptr;
    FMOD::Channel* second = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &first), FMOD_OK);
    ASSERT_EQ(first->stop(), FMOD_OK);
    bool paused = false;
    EXPECT_EQ(first->getPaused(&paused), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(first->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(first->stop(), FMOD_ERR_INVALID_HANDLE);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &second), FMOD_OK);
    EXPECT_NE(second, first);
    bool playing = false;
    EXPECT_EQ(second->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
    system->testMixBlocks(1);  // 441 frames of sound: over within a block
    EXPECT_EQ(second->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_FALSE(playing);
}

// A finished voice frees its slot for the next start; a handle of the old
// start reaches nothing there, whatever the new one does, and a handle of a
// system that is gone answers as a stopped one.
TEST_F(AudioKit, AFinishedChannelsSlotIsReusedAndItsOldHandleNeverReachesTheNewChannel) {
    Init(1);
    FMOD::Sound* blip = MakeSound(ToneWav(440, 0.01, 44100, 1, 0.5f), FMOD_2D | FMOD_LOOP_OFF);
    FMOD::Sound* loop = MakeSound(ToneWav(220, 0.1, 44100, 1, 0.5f), FMOD_2D | FMOD_LOOP_NORMAL);
    ASSERT_NE(blip, nullptr);
    ASSERT_NE(loop, nullptr);
    FMOD::Channel* old = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, blip, false, &old), FMOD_OK);
    int marker = 0;
    ASSERT_EQ(old->setUserData(&marker), FMOD_OK);
    system->testMixBlocks(1);  // the blip ends within the block
    bool playing = true;
    EXPECT_EQ(old->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    FMOD::Channel* next = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, loop, false, &next), FMOD_OK);
    FMOD::Channel* inSlot = nullptr;
    ASSERT_EQ(system->getChannel(0, &inSlot), FMOD_OK);
    EXPECT_EQ(inSlot, next);  // the one slot, taken again
    EXPECT_NE(next, old);
    ASSERT_EQ(next->setVolume(0.25f), FMOD_OK);
    // Every call through the old handle is refused and leaves the new one be.
    EXPECT_EQ(old->setVolume(1.0f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(old->setPaused(true), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(old->setMute(true), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(old->stop(), FMOD_ERR_INVALID_HANDLE);
    void* data = &marker;
    EXPECT_EQ(old->getUserData(&data), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(data, nullptr);
    FMOD::Sound* current = nullptr;
    EXPECT_EQ(old->getCurrentSound(&current), FMOD_ERR_INVALID_HANDLE);
    float volume = 0;
    bool paused = true, mute = true;
    ASSERT_EQ(next->getVolume(&volume), FMOD_OK);
    ASSERT_EQ(next->getPaused(&paused), FMOD_OK);
    ASSERT_EQ(next->getMute(&mute), FMOD_OK);
    EXPECT_EQ(volume, 0.25f);
    EXPECT_FALSE(paused);
    EXPECT_FALSE(mute);
    ASSERT_EQ(next->getUserData(&data), FMOD_OK);
    EXPECT_EQ(data, nullptr);  // a new start keeps nothing of the old one
    system->testMixBlocks(3);
    EXPECT_EQ(next->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
    // Many starts through the one slot: each handle its own, the last live.
    for (int i = 0; i < 50; ++i) {
        FMOD::Channel* again = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, blip, false, &again), FMOD_OK);
        EXPECT_NE(again, old);
        EXPECT_NE(again, next);
        EXPECT_EQ(next->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);  // stolen
        next = again;
    }
    // Once its system is gone a handle is refused as well.
    system->release();
    system = nullptr;
    EXPECT_EQ(next->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(next->setVolume(1.0f), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(AudioKit, AFullVoiceTableStealsTheLeastImportantOldestChannel) {
    Init(3);
    FMOD::Sound* sound = MakeSound(ToneWav(440, 0.1, 44100, 1, 0.5f));
    FMOD::Channel* voices[3] = {};
    for (auto& voice : voices)
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &voice), FMOD_OK);
    voices[0]->setPriority(0);  // most important
    voices[2]->setPriority(200);
    FMOD::Channel* next = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &next), FMOD_OK);
    bool playing = false;
    EXPECT_EQ(voices[2]->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(voices[1]->isPlaying(&playing), FMOD_OK);
    // Equal priorities: the oldest goes.
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &next), FMOD_OK);
    EXPECT_EQ(voices[1]->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    // Only more important voices left: nothing to take.
    for (int i = 0; i < 3; ++i) {
        FMOD::Channel* voice = nullptr;
        system->getChannel(i, &voice);
        voice->setPriority(0);
    }
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &next), FMOD_ERR_CHANNEL_ALLOC);
}

TEST_F(AudioKit, DecodesMemoryBytesAndRefusesWhatItCannotDecode) {
    Init();
    FMOD::Sound* sound = MakeSound(ToneWav(440, 2.5, 22050, 2, 0.5f));
    ASSERT_NE(sound, nullptr);
    FMOD_SOUND_TYPE type;
    FMOD_SOUND_FORMAT format;
    int channels = 0, bits = 0;
    sound->getFormat(&type, &format, &channels, &bits);
    EXPECT_EQ(type, FMOD_SOUND_TYPE_WAV);
    EXPECT_EQ(format, FMOD_SOUND_FORMAT_PCM16);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    float frequency = 0;
    sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    EXPECT_EQ(frequency, 22050);
    unsigned ms = 0;
    sound->getLength(&ms, FMOD_TIMEUNIT_MS);
    EXPECT_EQ(ms, 2500u);

    std::vector<unsigned char> wav = ToneWav(440, 0.1, 44100, 1, 0.5f);
    FMOD_CREATESOUNDEXINFO info;
    info.length = unsigned(wav.size());
    FMOD::Sound* none = nullptr;
    const char* bytes = reinterpret_cast<const char*>(wav.data());
    info.suggestedsoundtype = FMOD_SOUND_TYPE_AUDIOQUEUE;  // no platform decoder here
    EXPECT_EQ(system->createSound(bytes, FMOD_OPENMEMORY | FMOD_CREATESTREAM, &info, &none), FMOD_ERR_FORMAT);
    info.suggestedsoundtype = FMOD_SOUND_TYPE_MPEG;
    EXPECT_EQ(system->createSound(bytes, FMOD_OPENMEMORY, &info, &none), FMOD_ERR_FORMAT);
    std::vector<unsigned char> junk(64, 7);
    info.suggestedsoundtype = FMOD_SOUND_TYPE_UNKNOWN;
    info.length = unsigned(junk.size());
    EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(junk.data()), FMOD_OPENMEMORY, &info, &none),
              FMOD_ERR_FORMAT);
    EXPECT_EQ(none, nullptr);
}

TEST_F(AudioKit, AStartDelayHoldsTheVoiceUntilItsClock) {
    Init();
    FMOD::DSP* probe = nullptr;
    ASSERT_EQ(system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &probe), FMOD_OK);
    FMOD::Sound* sound = MakeSound(ToneWav(440, 1, 44100, 1, 0.5f));
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
    ASSERT_EQ(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 0, 1536), FMOD_OK);
    channel->setPaused(false);
    system->testMixBlocks(1);
    unsigned position = 0;
    channel->getPosition(&position, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(position, 0u);
    system->testMixBlocks(1);  // starts half-way through the second block
    channel->getPosition(&position, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(position, 512u);
    unsigned high = 1, low = 0;
    channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 1536u);
}

TEST_F(AudioKit, GroupsSumTheirChannelsThroughTheirChainAndVolume) {
    FMOD::Kit_SetOutputFile((std::filesystem::temp_directory_path() / "orvan-kit-mix.wav").string());
    Init();
    FMOD::ChannelGroup* master = nullptr;
    FMOD::ChannelGroup* group = nullptr;
    system->getMasterChannelGroup(&master);
    ASSERT_EQ(system->createChannelGroup("Quiet", &group), FMOD_OK);
    group->setVolume(0.5f);
    BlockSeen seen;
    FMOD_DSP_DESCRIPTION description;
    description.read = &RecordBlock;
    description.userdata = &seen;
    FMOD::DSP* custom = nullptr;
    ASSERT_EQ(system->createDSP(&description, &custom), FMOD_OK);
    ASSERT_EQ(group->addDSP(custom), FMOD_OK);
    EXPECT_EQ(group->addDSP(custom), FMOD_ERR_DSP_CONNECTION);  // one chain at a time
    FMOD::Sound* sound = MakeSound(ToneWav(441, 1, 44100, 1, 0.8f));
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
    channel->setChannelGroup(group);
    Advance(1.0);
    system->update();
    EXPECT_EQ(seen.calls, 43);
    EXPECT_EQ(seen.length, 1024u);
    EXPECT_EQ(seen.in, 2);
    EXPECT_EQ(seen.out, 2);
    custom->setBypass(true);
    Advance(1.0);
    system->update();
    EXPECT_EQ(seen.calls, 43);
    system->close();
    system->release();
    system = nullptr;

    SF_INFO info{};
    SNDFILE* file = sf_open(FMOD::Kit_GetOutputFile().c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, 86 * 1024);
    std::vector<float> samples(size_t(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    float firstPeak = 0, secondPeak = 0;
    for (size_t f = 0; f < 43 * 1024; ++f)
        firstPeak = std::max(firstPeak, std::fabs(samples[f * 2]));
    for (size_t f = 44100; f < 86 * 1024; ++f)
        secondPeak = std::max(secondPeak, std::fabs(samples[f * 2]));
    EXPECT_NEAR(firstPeak, 0.8f * 0.5f * 0.5f, 0.01f);   // unit and group halve it
    EXPECT_NEAR(secondPeak, 0.8f * 0.5f, 0.01f);         // a bypassed unit passes it through
    std::filesystem::remove(FMOD::Kit_GetOutputFile());
}

namespace {
// Keeps every block a unit on the master group is given.
struct BlocksKept {
    std::vector<float> samples;
};

FMOD_RESULT KeepBlock(FMOD_DSP_STATE* state, float* in, float* out, unsigned length, int inChannels, int) {
    void* user = nullptr;
    state->instance->getUserData(&user);
    auto& kept = static_cast<BlocksKept*>(user)->samples;
    kept.insert(kept.end(), in, in + size_t(length) * size_t(inChannels));
    std::copy(in, in + size_t(length) * size_t(inChannels), out);
    return FMOD_OK;
}

// Puts a unit on the master group that keeps every block it passes on.
void KeepMasterBlocks(FMOD::System* system, BlocksKept& kept) {
    FMOD_DSP_DESCRIPTION description;
    description.read = &KeepBlock;
    description.userdata = &kept;
    FMOD::DSP* unit = nullptr;
    ASSERT_EQ(system->createDSP(&description, &unit), FMOD_OK);
    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    master->addDSP(unit);
}
}  // namespace

// A channel played at another rate than the output's: each output frame is
// the linear interpolation between the two samples around its position,
// wrapping to the start for a looping sound and holding the last sample at
// the end of one that stops, to the bit, across block ends and the
// sound's end; after a stopping sound's end the channel adds nothing.
TEST_F(AudioKit, AResampledChannelInterpolatesBetweenItsSamplesToTheSoundsEnd) {
    struct Case {
        int channels;
        bool loop;
        float frequency;
        float pan;
    };
    for (const Case c : {Case{1, false, 30000.0f, 0.0f}, Case{2, false, 30000.0f, 0.0f}, Case{1, true, 52000.0f, 0.0f},
                         Case{2, true, 17000.0f, 0.0f}, Case{1, true, 44101.0f, -0.3f}, Case{2, true, 61000.0f, 0.6f},
                         Case{1, false, 43000.0f, 0.25f}, Case{2, false, 45500.0f, -0.8f},
                         Case{1, true, 8000.0f, 0.5f}, Case{2, true, 88100.0f, -0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, loop " << c.loop << ", " << c.frequency
                                        << ", pan " << c.pan);
        Init();
        BlocksKept kept;
        KeepMasterBlocks(system, kept);
        FMOD::Sound* sound =
            MakeSound(ToneWav(700, 0.034, 44100, c.channels, 0.7f), FMOD_2D | (c.loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF));
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
        ASSERT_EQ(channel->setFrequency(c.frequency), FMOD_OK);
        ASSERT_EQ(channel->setPan(c.pan), FMOD_OK);
        channel->setPaused(false);
        system->testMixBlocks(4);
        ASSERT_EQ(kept.samples.size(), 4u * 1024 * 2);

        const float* s = sound->samples();
        const unsigned length = sound->frames();
        ASSERT_EQ(length, 1499u);
        const double step = double(c.frequency) / 44100;
        double position = 0;
        bool ended = false;
        int mismatches = 0;
        for (unsigned f = 0; f < 4 * 1024; ++f) {
            float l = 0, r = 0;
            if (!ended && position >= length) {
                if (c.loop)
                    position = std::fmod(position, double(length));
                else
                    ended = true;
            }
            if (!ended) {
                const unsigned i0 = unsigned(position);
                const unsigned i1 = i0 + 1 < length ? i0 + 1 : (c.loop ? 0 : i0);
                const float t = float(position - i0);
                const int n = c.channels;
                l = s[i0 * n] + (s[i1 * n] - s[i0 * n]) * t;
                r = n == 1 ? l : s[i0 * n + 1] + (s[i1 * n + 1] - s[i0 * n + 1]) * t;
                position += step;
            }
            const float left = c.pan <= 0 ? 1.0f : 1.0f - c.pan, right = c.pan >= 0 ? 1.0f : 1.0f + c.pan;
            if (kept.samples[f * 2] != 0.0f + l * left || kept.samples[f * 2 + 1] != 0.0f + r * right)
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(ended, !c.loop);  // the case reaches the sound's end (and a looping one wraps)
        system->close();
    }
}

// Each group's block starts as zeros that its channels and subgroups add
// into: a subgroup written first, one after another, a channel after a
// subgroup and a silent (paused) subgroup give, to the bit, the sums taken
// in that order from zeros; products of -0 (volume 0 over negative
// samples) written first become +0, as added to zeros.
TEST_F(AudioKit, NestedGroupsSumFromZerosToTheBit) {
    Init();
    BlocksKept kept;
    KeepMasterBlocks(system, kept);
    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    // master <- {zero (0), outer (0.25) <- {paused, inner (0.5)}}; outer
    // also holds a channel of its own, added after its subgroups.
    FMOD::ChannelGroup *zero = nullptr, *outer = nullptr, *paused = nullptr, *inner = nullptr;
    ASSERT_EQ(system->createChannelGroup("Zero", &zero), FMOD_OK);
    ASSERT_EQ(system->createChannelGroup("Outer", &outer), FMOD_OK);
    ASSERT_EQ(system->createChannelGroup("Paused", &paused), FMOD_OK);
    ASSERT_EQ(system->createChannelGroup("Inner", &inner), FMOD_OK);
    master->addGroup(zero);
    master->addGroup(outer);
    outer->addGroup(paused);
    outer->addGroup(inner);
    zero->setVolume(0.0f);
    outer->setVolume(0.25f);
    inner->setVolume(0.5f);
    paused->setPaused(true);
    FMOD::Sound* a = MakeSound(ToneWav(700, 0.1, 44100, 1, 0.7f));
    FMOD::Sound* b = MakeSound(ToneWav(300, 0.1, 44100, 2, 0.3f));
    const auto play = [&](FMOD::Sound* sound, FMOD::ChannelGroup* group, float volume) {
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel), FMOD_OK);
        channel->setChannelGroup(group);
        channel->setVolume(volume);
        channel->setPaused(false);
    };
    play(a, paused, 1.0f);
    play(a, inner, 0.75f);
    play(b, zero, 1.0f);
    play(b, outer, 0.5f);
    system->testMixBlocks(2);
    // Then the zero group alone.
    outer->setPaused(true);
    system->testMixBlocks(1);
    ASSERT_EQ(kept.samples.size(), 3u * 1024 * 2);

    const float* sa = a->samples();
    const float* sb = b->samples();
    int mismatches = 0, negativeZeros = 0, negativeSamples = 0;
    for (unsigned f = 0; f < 3 * 1024; ++f)
        for (unsigned c = 0; c < 2; ++c) {
            const float x = sa[f], y = sb[f * 2 + c];
            float expected = 0.0f + (0.0f + y * 1.0f) * 0.0f;
            if (f < 2 * 1024) {
                float outerSum = 0.0f + (0.0f + x * 0.75f) * 0.5f;
                outerSum += y * 0.5f;
                expected += outerSum * 0.25f;
            } else {
                negativeSamples += y < 0.0f;
            }
            const float got = kept.samples[f * 2 + c];
            if (std::memcmp(&got, &expected, sizeof got) != 0)
                ++mismatches;
            if (got == 0.0f && std::signbit(got))
                ++negativeZeros;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(negativeZeros, 0);
    EXPECT_GT(negativeSamples, 0);  // the zero group's products include -0
    system->close();
}

TEST_F(AudioKit, TheWorkerThreadMixerFollowsTheClockAndCloseWaitsForIt) {
    FMOD::Kit_TestSettings().mixerThread = true;
    Init();
    Advance(1.0);
    for (int i = 0; i < 2000 && Clock() < 44100u; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Clock(), 44100u);
    EXPECT_EQ(system->close(), FMOD_OK);
}

TEST_F(AudioKit, RefusedSpeakerModesAndDriversFollowTheTestSettings) {
    FMOD::Kit_TestSettings().refusedSpeakerModes = 1u << FMOD_SPEAKERMODE_5POINT1;
    EXPECT_EQ(system->setSpeakerMode(FMOD_SPEAKERMODE_5POINT1), FMOD_ERR_INVALID_SPEAKER);
    EXPECT_EQ(system->setSpeakerMode(FMOD_SPEAKERMODE_STEREO), FMOD_OK);
    int drivers = -1;
    system->getNumDrivers(&drivers);
    EXPECT_EQ(drivers, 0);
    FMOD::Kit_SetOutputFile("/nonexistent-folder/out.wav");
    system->getNumDrivers(&drivers);
    EXPECT_EQ(drivers, 1);
    EXPECT_EQ(system->init(100, 0, nullptr), FMOD_ERR_OUTPUT_INIT);
    EXPECT_EQ(system->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    EXPECT_EQ(system->init(100, 0, nullptr), FMOD_OK);
}

}  // namespace

#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioKit.h"
#include "Platform/Audio/Channel.h"
#include "Platform/Audio/ChannelGroup.h"
#include "Platform/Audio/DSP.h"
#include "Platform/Audio/Reverb.h"
#include "Platform/Audio/Sound.h"

namespace FMOD {

class WavOutput;

// The kit: one output, a tree of groups under the master, up to the init
// count of channels (the lowest priority, then the oldest, is stolen when
// all are busy). Calls are safe from any thread: the system lock also holds
// the block being mixed, so release and close wait for it.
class System {
public:
    static constexpr int kRate = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kMaxInputChannels = 2;
    static constexpr unsigned kDefaultBlock = 1024;

    FMOD_RESULT release();
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output);
    FMOD_RESULT getNumDrivers(int* count);
    FMOD_RESULT getDriver(int* driver);
    FMOD_RESULT setDriver(int driver);
    FMOD_RESULT getDriverCaps(int driver, FMOD_CAPS* caps, int* minFrequency, int* maxFrequency, FMOD_SPEAKERMODE* controlPanelMode);
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE mode);
    FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* mode);
    FMOD_RESULT setDSPBufferSize(unsigned int length, int count);
    FMOD_RESULT getDSPBufferSize(unsigned int* length, int* count);
    FMOD_RESULT setStreamBufferSize(unsigned int size, FMOD_TIMEUNIT unit);
    FMOD_RESULT getStreamBufferSize(unsigned int* size, FMOD_TIMEUNIT* unit);
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    FMOD_RESULT close();
    FMOD_RESULT update();
    FMOD_RESULT setCallback(FMOD_SYSTEM_CALLBACK callback);
    FMOD_RESULT set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback);
    FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    FMOD_RESULT get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                        FMOD_VECTOR* forward, FMOD_VECTOR* up);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group);
    // name: a path (UTF-16 with FMOD_UNICODE), the bytes (FMOD_OPENMEMORY), or
    // what the user open callback of exinfo takes.
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel);
    FMOD_RESULT playDSP(FMOD_CHANNELINDEX index, DSP* dsp, bool paused, Channel** channel);
    FMOD_RESULT createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp);
    FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, DSP** dsp);
    FMOD_RESULT createReverb(Reverb** reverb);
    FMOD_RESULT getDSPClock(unsigned int* high, unsigned int* low);
    FMOD_RESULT getSoftwareFormat(int* rate, FMOD_SOUND_FORMAT* format, int* outputChannels, int* maxInputChannels,
                                  int* resampleMethod, int* bits);
    FMOD_RESULT getChannelsPlaying(int* count);
    FMOD_RESULT getChannel(int index, Channel** channel);  // the channel in voice slot index (null: none)

    // Test hooks: fire the device-list callback; mix n blocks now.
    FMOD_RESULT testDeviceListChanged();
    void testMixBlocks(unsigned count);

    std::recursive_mutex& lock() { return m_Lock; }
    bool initialized() const { return m_Initialized; }

private:
    friend FMOD_RESULT System_Create(System**);
    friend class Channel;
    friend class ChannelGroup;
    friend class DSP;
    friend class Sound;
    friend class Reverb;
    System();
    ~System();

    // The live voice a channel handle names, with this system's lock taken
    // in `guard`; null (and no lock) when that start has ended, its system
    // is gone, or the value is no handle of ours.
    static Channel* resolve(const Channel* handle, std::unique_lock<std::recursive_mutex>& guard);

    void mixBlock();
    // Each adds into out and answers whether it wrote anything there: false
    // when nothing sounded (out is as it was). mixGroup's out may be
    // uncleared (outCleared false; it then stands for zeros): its first
    // write stores instead of adding and sets outCleared.
    bool mixGroup(ChannelGroup* group, float* out, unsigned frames, bool& outCleared);
    bool mixChannel(Channel* channel, float* out, unsigned frames);
    void endChannel(Channel* channel);
    // The first free voice slot, or -1.
    int freeVoiceSlot() const;
    // A new channel in voice slot `slot`, in the master group: the slot's
    // record, reset, under a new handle.
    Channel* startVoice(int slot, bool paused);
    void dropGroup(ChannelGroup* group);
    void stepClock();
    void startMixer();
    void stopMixer();
    FMOD_RESULT decode(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound* sound);

    std::recursive_mutex m_Lock;
    bool m_Initialized = false;
    FMOD_OUTPUTTYPE m_Output = FMOD_OUTPUTTYPE_AUTODETECT;
    int m_Driver = 0;
    FMOD_SPEAKERMODE m_SpeakerMode = FMOD_SPEAKERMODE_STEREO;
    unsigned m_BlockLength = kDefaultBlock;
    int m_BlockCount = 4;
    unsigned m_StreamBufferSize = 16384;
    FMOD_TIMEUNIT m_StreamBufferUnit = FMOD_TIMEUNIT_RAWBYTES;
    int m_MaxChannels = 0;
    FMOD_SYSTEM_CALLBACK m_Callback = nullptr;
    std::atomic<FMOD_3D_ROLLOFFCALLBACK> m_Rolloff{nullptr};
    float m_Doppler = 1, m_DistanceFactor = 1, m_RolloffScale = 1;
    FMOD_VECTOR m_ListenerPos, m_ListenerVel, m_ListenerForward{0, 0, 1}, m_ListenerUp{0, 1, 0};
    ChannelGroup* m_Master = nullptr;
    std::vector<ChannelGroup*> m_Groups;   // every group made, the master first
    unsigned m_Id = 0;                     // this system's number in its handles (0: none)
    std::vector<Channel*> m_Voices;        // live channels by slot (null: free)
    std::vector<std::unique_ptr<Channel>> m_Records;  // each slot's voice record, made at its first start
    std::vector<Sound*> m_Sounds;
    std::vector<DSP*> m_DSPs;
    std::vector<Reverb*> m_Reverbs;
    uint64_t m_Clock = 0;        // output frames mixed (whole blocks)
    uint64_t m_Due = 0;          // output frames the clock has moved over
    uint64_t m_StartTime = 0;    // kit clock at init (ns)
    uint64_t m_ExtraFrames = 0;  // frames mixed by hand (tests)
    std::vector<float> m_Block, m_Scratch;
    // Per depth of the group tree; a deque keeps references as it grows.
    std::deque<std::vector<float>> m_GroupScratch;
    std::deque<std::vector<Channel*>> m_ChannelScratch;
    size_t m_Depth = 0;
    std::unique_ptr<WavOutput> m_Wav;
    std::thread m_Mixer;
    std::atomic<bool> m_MixerRun{false};
};

}  // namespace FMOD

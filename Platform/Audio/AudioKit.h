#pragma once
// Our audio kit: a software mixer of 44,100 Hz stereo with channels, channel
// groups, sounds, DSP units and 3D reverbs. Every call answers a result code
// (0 for success). The mix runs in System::update, whole blocks at a time, for
// the time the kit clock moved since the last update.
#include <cstdint>
#include <string>
#include <vector>

namespace FMOD {

class System;
class Channel;
class ChannelGroup;
class Sound;
class DSP;
class Reverb;

}  // namespace FMOD

// Result codes. The kit's table has 96 codes (0 to 95); the values the engine
// relies on are fixed, the rest are ours.
enum FMOD_RESULT : int {
    FMOD_OK = 0,
    FMOD_ERR_ALREADYLOCKED = 1,
    FMOD_ERR_BADCOMMAND = 2,
    FMOD_ERR_CHANNEL_ALLOC = 8,
    FMOD_ERR_CHANNEL_STOLEN = 9,
    FMOD_ERR_DSP_CONNECTION = 11,
    FMOD_ERR_DSP_FORMAT = 12,
    FMOD_ERR_DSP_NOTFOUND = 13,
    FMOD_ERR_DSP_RUNNING = 14,
    FMOD_ERR_FILE_BAD = 17,
    FMOD_ERR_FILE_COULDNOTSEEK = 20,
    FMOD_ERR_FILE_EOF = 22,
    FMOD_ERR_FILE_NOTFOUND = 23,
    FMOD_ERR_FORMAT = 25,
    FMOD_ERR_INITIALIZATION = 33,
    FMOD_ERR_INITIALIZED = 34,
    FMOD_ERR_INTERNAL = 35,
    FMOD_ERR_INVALID_HANDLE = 36,
    FMOD_ERR_INVALID_PARAM = 37,
    FMOD_ERR_INVALID_SPEAKER = 39,
    FMOD_ERR_MEMORY = 43,
    FMOD_ERR_NEEDS3D = 46,
    FMOD_ERR_NOTREADY = 54,
    FMOD_ERR_OUTPUT_CREATEBUFFER = 59,
    FMOD_ERR_OUTPUT_INIT = 63,
    FMOD_ERR_OUTPUT_NOSOFTWARE = 64,
    FMOD_ERR_SUBSOUNDS = 81,
    FMOD_ERR_UNINITIALIZED = 85,
    FMOD_ERR_UNSUPPORTED = 87,
    FMOD_ERR_UPDATE = 88,
    FMOD_ERR_VERSION = 89,
    FMOD_RESULT_COUNT = 96,
};

// The text of a result code: one of our 96 texts, "Unknown error." above 95.
const char* FMOD_ErrorString(int result);

// Sound mode bits.
using FMOD_MODE = unsigned int;
constexpr FMOD_MODE FMOD_DEFAULT = 0x0;
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x1;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x2;
constexpr FMOD_MODE FMOD_LOOP_BIDI = 0x4;
constexpr FMOD_MODE FMOD_2D = 0x8;
constexpr FMOD_MODE FMOD_3D = 0x10;
constexpr FMOD_MODE FMOD_HARDWARE = 0x20;
constexpr FMOD_MODE FMOD_SOFTWARE = 0x40;
constexpr FMOD_MODE FMOD_CREATESTREAM = 0x80;
constexpr FMOD_MODE FMOD_CREATESAMPLE = 0x100;
constexpr FMOD_MODE FMOD_CREATECOMPRESSEDSAMPLE = 0x200;
constexpr FMOD_MODE FMOD_OPENUSER = 0x400;
constexpr FMOD_MODE FMOD_OPENMEMORY = 0x800;
constexpr FMOD_MODE FMOD_OPENRAW = 0x1000;
constexpr FMOD_MODE FMOD_ACCURATETIME = 0x4000;
constexpr FMOD_MODE FMOD_MPEGSEARCH = 0x8000;
constexpr FMOD_MODE FMOD_UNICODE = 0x1000000;
constexpr FMOD_MODE FMOD_IGNORETAGS = 0x2000000;
constexpr FMOD_MODE FMOD_3D_CUSTOMROLLOFF = 0x4000000;
constexpr FMOD_MODE FMOD_OPENMEMORY_POINT = 0x10000000;

// Sound types.
enum FMOD_SOUND_TYPE : int {
    FMOD_SOUND_TYPE_UNKNOWN = 0,
    FMOD_SOUND_TYPE_AIFF = 2,
    FMOD_SOUND_TYPE_IT = 10,
    FMOD_SOUND_TYPE_MOD = 12,
    FMOD_SOUND_TYPE_MPEG = 13,
    FMOD_SOUND_TYPE_OGGVORBIS = 14,
    FMOD_SOUND_TYPE_RAW = 16,
    FMOD_SOUND_TYPE_S3M = 17,
    FMOD_SOUND_TYPE_WAV = 20,
    FMOD_SOUND_TYPE_XM = 21,
    FMOD_SOUND_TYPE_XMA = 22,
    FMOD_SOUND_TYPE_AUDIOQUEUE = 24,
};

enum FMOD_SOUND_FORMAT : int {
    FMOD_SOUND_FORMAT_NONE = 0,
    FMOD_SOUND_FORMAT_PCM8 = 1,
    FMOD_SOUND_FORMAT_PCM16 = 2,
    FMOD_SOUND_FORMAT_PCM24 = 3,
    FMOD_SOUND_FORMAT_PCM32 = 4,
    FMOD_SOUND_FORMAT_PCMFLOAT = 5,
};

enum FMOD_TIMEUNIT : unsigned int {
    FMOD_TIMEUNIT_MS = 1,
    FMOD_TIMEUNIT_PCM = 2,
    FMOD_TIMEUNIT_PCMBYTES = 4,
    FMOD_TIMEUNIT_RAWBYTES = 8,
};

enum FMOD_OUTPUTTYPE : int {
    FMOD_OUTPUTTYPE_AUTODETECT = 0,
    FMOD_OUTPUTTYPE_UNKNOWN = 1,
    FMOD_OUTPUTTYPE_NOSOUND = 2,
    FMOD_OUTPUTTYPE_WAVWRITER = 3,
};

enum FMOD_SPEAKERMODE : int {
    FMOD_SPEAKERMODE_RAW = 0,
    FMOD_SPEAKERMODE_MONO = 1,
    FMOD_SPEAKERMODE_STEREO = 2,
    FMOD_SPEAKERMODE_QUAD = 3,
    FMOD_SPEAKERMODE_SURROUND = 4,
    FMOD_SPEAKERMODE_5POINT1 = 5,
    FMOD_SPEAKERMODE_7POINT1 = 6,
    FMOD_SPEAKERMODE_SRS5_1_MATRIX = 7,
    FMOD_SPEAKERMODE_MAX = 8,
};

using FMOD_INITFLAGS = unsigned int;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0x0;
constexpr FMOD_INITFLAGS FMOD_INIT_ENABLE_PROFILE = 0x20;

using FMOD_CAPS = unsigned int;
using FMOD_MEMORY_TYPE = unsigned int;

enum FMOD_CHANNELINDEX : int { FMOD_CHANNEL_FREE = -1, FMOD_CHANNEL_REUSE = -2 };

enum FMOD_DELAYTYPE : int {
    FMOD_DELAYTYPE_END_MS = 0,
    FMOD_DELAYTYPE_DSPCLOCK_START = 1,
    FMOD_DELAYTYPE_DSPCLOCK_END = 2,
};

enum FMOD_SYSTEM_CALLBACKTYPE : int {
    FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0,
    FMOD_SYSTEM_CALLBACKTYPE_MEMORYALLOCATIONFAILED = 1,
};

enum FMOD_DSP_TYPE : int {
    FMOD_DSP_TYPE_UNKNOWN = 0,
    FMOD_DSP_TYPE_MIXER = 1,
    FMOD_DSP_TYPE_OSCILLATOR = 2,
    FMOD_DSP_TYPE_LOWPASS = 3,
    FMOD_DSP_TYPE_ITLOWPASS = 4,
    FMOD_DSP_TYPE_HIGHPASS = 5,
    FMOD_DSP_TYPE_ECHO = 6,
    FMOD_DSP_TYPE_FLANGE = 7,
    FMOD_DSP_TYPE_DISTORTION = 8,
    FMOD_DSP_TYPE_NORMALIZE = 9,
    FMOD_DSP_TYPE_PARAMEQ = 10,
    FMOD_DSP_TYPE_PITCHSHIFT = 11,
    FMOD_DSP_TYPE_CHORUS = 12,
    FMOD_DSP_TYPE_SFXREVERB = 17,
    FMOD_DSP_TYPE_CUSTOM = 1000,
    FMOD_DSP_TYPE_NONE = 65536,  // no unit is made for it
};

struct FMOD_VECTOR {
    float x = 0, y = 0, z = 0;
};

struct FMOD_GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0, data3 = 0;
    uint8_t data4[8] = {};
};

using FMOD_MEMORY_ALLOCCALLBACK = void* (*)(unsigned int size, FMOD_MEMORY_TYPE type);
using FMOD_MEMORY_REALLOCCALLBACK = void* (*)(void* ptr, unsigned int size, FMOD_MEMORY_TYPE type);
using FMOD_MEMORY_FREECALLBACK = void (*)(void* ptr, FMOD_MEMORY_TYPE type);
using FMOD_SYSTEM_CALLBACK = FMOD_RESULT (*)(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void* data1, void* data2);
using FMOD_3D_ROLLOFFCALLBACK = float (*)(FMOD::Channel* channel, float distance);

// User file callbacks; "handle" and "userdata" are the caller's own.
using FMOD_FILE_OPENCALLBACK = FMOD_RESULT (*)(const char* name, int unicode, unsigned int* filesize, void** handle, void** userdata);
using FMOD_FILE_CLOSECALLBACK = FMOD_RESULT (*)(void* handle, void* userdata);
using FMOD_FILE_READCALLBACK = FMOD_RESULT (*)(void* handle, void* buffer, unsigned int sizebytes, unsigned int* bytesread, void* userdata);
using FMOD_FILE_SEEKCALLBACK = FMOD_RESULT (*)(void* handle, unsigned int pos, void* userdata);

// How a sound is created beyond its mode; all zero means "find out".
struct FMOD_CREATESOUNDEXINFO {
    int cbsize = sizeof(FMOD_CREATESOUNDEXINFO);
    unsigned int length = 0;       // bytes of an in-memory sound
    unsigned int fileoffset = 0;   // where the sound starts in its file
    int numchannels = 0;           // raw PCM
    int defaultfrequency = 0;      // raw PCM
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    unsigned int decodebuffersize = 0;
    FMOD_SOUND_TYPE suggestedsoundtype = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_FILE_OPENCALLBACK useropen = nullptr;
    FMOD_FILE_CLOSECALLBACK userclose = nullptr;
    FMOD_FILE_READCALLBACK userread = nullptr;
    FMOD_FILE_SEEKCALLBACK userseek = nullptr;
    void* userdata = nullptr;
    // 0: the platform decoder may take the stream, 1: software decoding only.
    unsigned int audioqueuepolicy = 0;
};

struct FMOD_REVERB_PROPERTIES {
    int Instance = 0;
    int Environment = -1;
    float EnvDiffusion = 1;
    int Room = -10000;
    int RoomHF = 0;
    int RoomLF = 0;
    float DecayTime = 1;
    float DecayHFRatio = 0.5f;
    float DecayLFRatio = 1;
    int Reflections = -10000;
    float ReflectionsDelay = 0.02f;
    int Reverb = 0;
    float ReverbDelay = 0.04f;
    float ModulationTime = 0.25f;
    float ModulationDepth = 0;
    float HFReference = 5000;
    float LFReference = 250;
    float Diffusion = 100;
    float Density = 100;
    unsigned int Flags = 0;
};

struct FMOD_REVERB_CHANNELPROPERTIES {
    int Direct = 0;
    int Room = 0;
    unsigned int Flags = 0;
    FMOD::DSP* ConnectionPoint = nullptr;
};

struct FMOD_DSP_STATE {
    FMOD::DSP* instance = nullptr;
    void* plugindata = nullptr;
};

// A custom unit's block: length frames of interleaved floats in and out.
using FMOD_DSP_READCALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state, float* inbuffer, float* outbuffer, unsigned int length, int inchannels, int outchannels);

struct FMOD_DSP_DESCRIPTION {
    char name[32] = {};
    unsigned int version = 0;
    int channels = 0;  // 0: any
    FMOD_DSP_READCALLBACK read = nullptr;
    void* userdata = nullptr;
};

// Platform data the output takes at init (the session settings of a phone).
struct FMOD_IPHONE_EXTRADRIVERDATA {
    int sessionCategory = 1;
    bool forceSpeakerOutput = false;
    bool forceMixWithOthers = true;
};

namespace FMOD {

FMOD_RESULT Memory_Initialize(void* pool, int poolLength, FMOD_MEMORY_ALLOCCALLBACK alloc,
                              FMOD_MEMORY_REALLOCCALLBACK realloc, FMOD_MEMORY_FREECALLBACK free,
                              FMOD_MEMORY_TYPE typeMask);
FMOD_RESULT Debug_SetLevel(int level);
FMOD_RESULT System_Create(System** system);

// The kit's own settings, handed by the host before start-up.
// The clock the mix follows, in nanoseconds; null: the monotonic clock.
void Kit_SetClock(uint64_t (*nanoseconds)());
// The file the WAV writer output writes; empty: no driver (no-sound only).
void Kit_SetOutputFile(const std::string& path);
const std::string& Kit_GetOutputFile();

// Test settings: what the device reports and refuses, and where the mix runs.
struct KitTestSettings {
    int controlPanelSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    unsigned refusedSpeakerModes = 0;  // bit n: setSpeakerMode(n) fails
    bool failSystemCreate = false;
    bool mixerThread = false;          // mix on a worker thread instead of in update
    int numDrivers = -1;               // -1: 1 with an output file, else 0
};
KitTestSettings& Kit_TestSettings();

// The test-only call trace: one line per kit call made by the engine
// ("System::init 100 0x20"). Off unless switched on.
void Kit_SetTrace(bool on);
std::vector<std::string> Kit_TakeTrace();
void Kit_Trace(const std::string& line);

}  // namespace FMOD

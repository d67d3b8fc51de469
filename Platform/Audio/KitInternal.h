#pragma once
// What the kit's own files share.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Audio/AudioKit.h"

namespace FMOD {

bool TraceOn();
uint64_t KitNow();
std::string Hex(uint64_t value);
std::string Num(double value);
void* KitAlloc(size_t size, FMOD_MEMORY_TYPE type);
void KitFree(void* pointer, FMOD_MEMORY_TYPE type);

// Memory types the kit hands its allocator.
constexpr FMOD_MEMORY_TYPE kMemoryStream = 1;
constexpr FMOD_MEMORY_TYPE kMemorySample = 4;
constexpr FMOD_MEMORY_TYPE kMemoryDSP = 8;

// A mode with the loop bits and the 2D/3D bits of `change` taken where it
// names any; the other bits stay.
inline FMOD_MODE MergeMode(FMOD_MODE current, FMOD_MODE change) {
    constexpr FMOD_MODE kLoop = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI;
    constexpr FMOD_MODE kSpace = FMOD_2D | FMOD_3D;
    if (change & kLoop) current = (current & ~kLoop) | (change & kLoop);
    if (change & kSpace) current = (current & ~kSpace) | (change & kSpace);
    return current;
}

// Decoded audio: interleaved floats, one or two channels.
struct DecodedAudio {
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int channels = 0;
    int bits = 0;
    int rate = 0;
    std::vector<float> samples;
};

// Decodes the bytes of a file of the given type (0: probe). Raw PCM takes
// its layout from rawChannels, rawRate and rawFormat.
FMOD_RESULT DecodeAudio(const unsigned char* bytes, size_t size, FMOD_SOUND_TYPE type, int rawChannels, int rawRate,
                        FMOD_SOUND_FORMAT rawFormat, DecodedAudio& out);

}  // namespace FMOD

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/DataBuilder/TextValue.h"

// The bytes of a sound file the builder makes itself: a sine tone (or a
// noise burst, a chirp or a melody, by "wave"; Data/README.md lists them),
// {"$tone": {"hz": 440, "seconds": 1, "rate": 44100, "channels": 1,
// "amplitude": 0.5, "format": "wav"}} ("wav" 16-bit PCM or "ogg" Vorbis),
// encoded with the codec library. A bad description is a BuildError.
std::vector<uint8_t> MakeToneBytes(const std::string& sourceFile, const TextValue& tone, const std::string& path);

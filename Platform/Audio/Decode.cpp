#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Audio/KitInternal.h"

namespace FMOD {
namespace {

struct MemoryFile {
    const unsigned char* bytes;
    sf_count_t size;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : file.size;
    sf_count_t to = base + offset;
    if (to < 0 || to > file.size)
        return -1;
    file.position = to;
    return to;
}

sf_count_t MemoryRead(void* pointer, sf_count_t count, void* user) {
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, file.size - file.position));
    std::memcpy(pointer, file.bytes + file.position, size_t(n));
    file.position += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

FMOD_SOUND_TYPE TypeOfMajor(int major) {
    switch (major) {
    case SF_FORMAT_WAV: case SF_FORMAT_WAVEX: case SF_FORMAT_RF64: return FMOD_SOUND_TYPE_WAV;
    case SF_FORMAT_AIFF: return FMOD_SOUND_TYPE_AIFF;
    case SF_FORMAT_OGG: return FMOD_SOUND_TYPE_OGGVORBIS;
    case SF_FORMAT_MPEG: return FMOD_SOUND_TYPE_MPEG;
    case SF_FORMAT_RAW: return FMOD_SOUND_TYPE_RAW;
    default: return FMOD_SOUND_TYPE_UNKNOWN;
    }
}

void FormatOfSub(int sub, FMOD_SOUND_FORMAT& format, int& bits) {
    switch (sub) {
    case SF_FORMAT_PCM_S8: case SF_FORMAT_PCM_U8: format = FMOD_SOUND_FORMAT_PCM8; bits = 8; break;
    case SF_FORMAT_PCM_24: format = FMOD_SOUND_FORMAT_PCM24; bits = 24; break;
    case SF_FORMAT_PCM_32: format = FMOD_SOUND_FORMAT_PCM32; bits = 32; break;
    case SF_FORMAT_FLOAT: case SF_FORMAT_DOUBLE: format = FMOD_SOUND_FORMAT_PCMFLOAT; bits = 32; break;
    default: format = FMOD_SOUND_FORMAT_PCM16; bits = 16; break;
    }
}

// Keeps at most two channels: the first two of a wider file.
void KeepTwo(const std::vector<float>& in, int channels, sf_count_t frames, DecodedAudio& out) {
    int kept = std::min(channels, 2);
    out.channels = kept;
    out.samples.resize(size_t(frames) * kept);
    for (sf_count_t f = 0; f < frames; ++f)
        for (int c = 0; c < kept; ++c)
            out.samples[size_t(f) * kept + c] = in[size_t(f) * channels + c];
}

FMOD_RESULT DecodeWithSndfile(const unsigned char* bytes, size_t size, FMOD_SOUND_TYPE type, int rawChannels,
                              int rawRate, FMOD_SOUND_FORMAT rawFormat, DecodedAudio& out) {
    MemoryFile file{bytes, sf_count_t(size)};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    if (type == FMOD_SOUND_TYPE_RAW) {
        if (rawChannels < 1 || rawChannels > 2 || rawRate <= 0)
            return FMOD_ERR_FORMAT;
        info.channels = rawChannels;
        info.samplerate = rawRate;
        int sub = rawFormat == FMOD_SOUND_FORMAT_PCM8 ? SF_FORMAT_PCM_S8
                  : rawFormat == FMOD_SOUND_FORMAT_PCM24 ? SF_FORMAT_PCM_24
                  : rawFormat == FMOD_SOUND_FORMAT_PCM32 ? SF_FORMAT_PCM_32
                  : rawFormat == FMOD_SOUND_FORMAT_PCMFLOAT ? SF_FORMAT_FLOAT
                                                            : SF_FORMAT_PCM_16;
        info.format = SF_FORMAT_RAW | sub;
    }
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf)
        return FMOD_ERR_FORMAT;
    FMOD_SOUND_TYPE found = TypeOfMajor(info.format & SF_FORMAT_TYPEMASK);
    if (type != FMOD_SOUND_TYPE_UNKNOWN && found != type) {
        sf_close(sf);
        return FMOD_ERR_FORMAT;
    }
    std::vector<float> all;
    std::vector<float> chunk(4096 * size_t(info.channels));
    sf_count_t frames = 0;
    for (;;) {
        sf_count_t n = sf_readf_float(sf, chunk.data(), 4096);
        if (n <= 0)
            break;
        all.insert(all.end(), chunk.begin(), chunk.begin() + n * info.channels);
        frames += n;
    }
    sf_close(sf);
    out.type = found;
    FormatOfSub(info.format & SF_FORMAT_SUBMASK, out.format, out.bits);
    if (found == FMOD_SOUND_TYPE_OGGVORBIS || found == FMOD_SOUND_TYPE_MPEG) {
        out.format = FMOD_SOUND_FORMAT_PCM16;
        out.bits = 16;
    }
    out.rate = info.samplerate;
    KeepTwo(all, info.channels, frames, out);
    return FMOD_OK;
}

FMOD_SOUND_TYPE TrackerType(const char* name) {
    if (!name)
        return FMOD_SOUND_TYPE_UNKNOWN;
    std::string type = name;
    if (type == "it") return FMOD_SOUND_TYPE_IT;
    if (type == "xm") return FMOD_SOUND_TYPE_XM;
    if (type == "s3m") return FMOD_SOUND_TYPE_S3M;
    if (type == "mod") return FMOD_SOUND_TYPE_MOD;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

FMOD_RESULT DecodeTracker(const unsigned char* bytes, size_t size, FMOD_SOUND_TYPE type, DecodedAudio& out) {
    openmpt_module* module = openmpt_module_create_from_memory2(bytes, size, &openmpt_log_func_silent, nullptr, nullptr, nullptr,
                                                                nullptr, nullptr, nullptr);
    if (!module)
        return FMOD_ERR_FORMAT;
    const char* typeName = openmpt_module_get_metadata(module, "type");
    FMOD_SOUND_TYPE found = TrackerType(typeName);
    openmpt_free_string(typeName);
    if (found == FMOD_SOUND_TYPE_UNKNOWN || (type != FMOD_SOUND_TYPE_UNKNOWN && type != found)) {
        openmpt_module_destroy(module);
        return FMOD_ERR_FORMAT;
    }
    constexpr int kRate = 44100;
    // A module plays once; ten minutes at most keeps a looping song finite.
    constexpr size_t kLimit = size_t(kRate) * 600;
    std::vector<float> chunk(2 * 4096);
    size_t frames = 0;
    while (frames < kLimit) {
        size_t n = openmpt_module_read_interleaved_float_stereo(module, kRate, 4096, chunk.data());
        if (n == 0)
            break;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + 2 * n);
        frames += n;
    }
    openmpt_module_destroy(module);
    out.type = found;
    out.format = FMOD_SOUND_FORMAT_PCM16;
    out.bits = 16;
    out.channels = 2;
    out.rate = kRate;
    return FMOD_OK;
}

bool IsTracker(FMOD_SOUND_TYPE type) {
    return type == FMOD_SOUND_TYPE_IT || type == FMOD_SOUND_TYPE_XM || type == FMOD_SOUND_TYPE_S3M ||
           type == FMOD_SOUND_TYPE_MOD;
}

}  // namespace

FMOD_RESULT DecodeAudio(const unsigned char* bytes, size_t size, FMOD_SOUND_TYPE type, int rawChannels, int rawRate,
                        FMOD_SOUND_FORMAT rawFormat, DecodedAudio& out) {
    if (!bytes || size == 0)
        return FMOD_ERR_FILE_BAD;
    // No platform decoder stands behind the audio-queue codec here.
    if (type == FMOD_SOUND_TYPE_AUDIOQUEUE || type == FMOD_SOUND_TYPE_XMA)
        return FMOD_ERR_FORMAT;
    if (IsTracker(type))
        return DecodeTracker(bytes, size, type, out);
    FMOD_RESULT result = DecodeWithSndfile(bytes, size, type, rawChannels, rawRate, rawFormat, out);
    if (result != FMOD_OK && type == FMOD_SOUND_TYPE_UNKNOWN)
        result = DecodeTracker(bytes, size, type, out);
    return result;
}

}  // namespace FMOD

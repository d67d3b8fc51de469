#include "Tools/DataBuilder/ToneSource.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>

#include "Tools/DataBuilder/BuildError.h"

namespace {

// Encoding into memory through the codec library's virtual file.
struct MemoryOut {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t OutLength(void* user) { return sf_count_t(static_cast<MemoryOut*>(user)->bytes.size()); }

sf_count_t OutSeek(sf_count_t offset, int whence, void* user) {
    auto& out = *static_cast<MemoryOut*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? out.position : sf_count_t(out.bytes.size());
    if (base + offset < 0)
        return -1;
    out.position = base + offset;
    return out.position;
}

sf_count_t OutRead(void* pointer, sf_count_t count, void* user) {
    auto& out = *static_cast<MemoryOut*>(user);
    sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, sf_count_t(out.bytes.size()) - out.position));
    std::memcpy(pointer, out.bytes.data() + out.position, size_t(n));
    out.position += n;
    return n;
}

sf_count_t OutWrite(const void* pointer, sf_count_t count, void* user) {
    auto& out = *static_cast<MemoryOut*>(user);
    if (size_t(out.position + count) > out.bytes.size())
        out.bytes.resize(size_t(out.position + count));
    std::memcpy(out.bytes.data() + out.position, pointer, size_t(count));
    out.position += count;
    return count;
}

sf_count_t OutTell(void* user) { return static_cast<MemoryOut*>(user)->position; }

double Number(const std::string& sourceFile, const TextValue& tone, const char* name, double byDefault, double low,
              double high, const std::string& path) {
    const TextValue* value = tone.Find(name);
    if (!value)
        return byDefault;
    double number = value->kind == TextValue::Kind::Integer    ? double(value->integer)
                    : value->kind == TextValue::Kind::Unsigned ? double(value->unsignedInteger)
                    : value->kind == TextValue::Kind::Real     ? value->real
                                                               : NAN;
    if (!(number >= low && number <= high))
        throw BuildError(sourceFile, value->line,
                         path + ": \"" + name + "\" takes a number from " + std::to_string(low) + " to " +
                             std::to_string(high));
    return number;
}

}  // namespace

std::vector<uint8_t> MakeToneBytes(const std::string& sourceFile, const TextValue& tone, const std::string& path) {
    if (tone.kind != TextValue::Kind::Object)
        throw BuildError(sourceFile, tone.line, path + ": \"$tone\" takes an object");
    for (const auto& [name, value] : tone.members)
        if (name != "hz" && name != "seconds" && name != "rate" && name != "channels" && name != "amplitude" &&
            name != "format")
            throw BuildError(sourceFile, value.line, path + ": \"$tone\" has no member \"" + name + "\"");
    const double hz = Number(sourceFile, tone, "hz", 440, 1, 20000, path);
    const double seconds = Number(sourceFile, tone, "seconds", 1, 0.001, 600, path);
    const int rate = int(Number(sourceFile, tone, "rate", 44100, 8000, 96000, path));
    const int channels = int(Number(sourceFile, tone, "channels", 1, 1, 2, path));
    const double amplitude = Number(sourceFile, tone, "amplitude", 0.5, 0, 1, path);
    std::string format = "wav";
    if (const TextValue* value = tone.Find("format")) {
        if (value->kind != TextValue::Kind::String || (value->text != "wav" && value->text != "ogg"))
            throw BuildError(sourceFile, value->line, path + ": \"format\" is \"wav\" or \"ogg\"");
        format = value->text;
    }

    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format == "wav" ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    MemoryOut out;
    SF_VIRTUAL_IO io{OutLength, OutSeek, OutRead, OutWrite, OutTell};
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!file)
        throw BuildError(sourceFile, tone.line, path + ": the codec library cannot write " + format + ": " +
                                                    sf_strerror(nullptr));
    const auto frames = sf_count_t(std::llround(seconds * rate));
    std::vector<float> block(size_t(4096) * size_t(channels));
    for (sf_count_t start = 0; start < frames; start += 4096) {
        sf_count_t n = std::min<sf_count_t>(4096, frames - start);
        for (sf_count_t f = 0; f < n; ++f) {
            float sample = float(amplitude * std::sin(2.0 * M_PI * hz * double(start + f) / rate));
            for (int c = 0; c < channels; ++c)
                block[size_t(f) * size_t(channels) + size_t(c)] = sample;
        }
        sf_writef_float(file, block.data(), n);
    }
    sf_close(file);
    return out.bytes;
}

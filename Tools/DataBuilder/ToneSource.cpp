#include "Tools/DataBuilder/ToneSource.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>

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

// One note of a melody: its pitch (0 for a rest) and its length in frames.
struct Note {
    double hz = 0.0;
    sf_count_t frames = 0;
};

// "C4", "F#5", "Bb3" (A4 is 440 Hz, equal temperament), or "R" for a rest.
double NoteFrequency(const std::string& sourceFile, const TextValue& name, const std::string& path) {
    const std::string& text = name.text;
    const auto refuse = [&]() -> double {
        throw BuildError(sourceFile, name.line,
                         path + ": a note is a letter A to G, an optional # or b and an octave 0 to 8 (\"C4\", \"F#5\"), or \"R\"");
    };
    if (name.kind != TextValue::Kind::String || text.empty()) return refuse();
    if (text == "R") return 0.0;
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (text[0] < 'A' || text[0] > 'G') return refuse();
    int semitone = kSemitones[text[0] - 'A'];
    size_t at = 1;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) semitone += text[at++] == '#' ? 1 : -1;
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return refuse();
    const int midi = 12 * (text[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, double(midi - 69) / 12.0);
}

std::vector<Note> ReadNotes(const std::string& sourceFile, const TextValue& list, int rate, const std::string& path) {
    const char* shape = ": \"notes\" is a list of [note, seconds] pairs";
    if (list.kind != TextValue::Kind::Array || list.elements.empty()) throw BuildError(sourceFile, list.line, path + shape);
    std::vector<Note> notes;
    sf_count_t total = 0;
    for (const TextValue& entry : list.elements) {
        if (entry.kind != TextValue::Kind::Array || entry.elements.size() != 2)
            throw BuildError(sourceFile, entry.line, path + shape);
        Note note;
        note.hz = NoteFrequency(sourceFile, entry.elements[0], path);
        const TextValue& length = entry.elements[1];
        const double seconds = length.kind == TextValue::Kind::Real      ? length.real
                               : length.kind == TextValue::Kind::Integer ? double(length.integer)
                               : length.kind == TextValue::Kind::Unsigned ? double(length.unsignedInteger)
                                                                           : NAN;
        if (!(seconds >= 0.001 && seconds <= 60))
            throw BuildError(sourceFile, length.line, path + ": a note lasts from 0.001 to 60 seconds");
        note.frames = std::max<sf_count_t>(1, sf_count_t(std::llround(seconds * rate)));
        total += note.frames;
        notes.push_back(note);
    }
    if (total > sf_count_t(600) * rate) throw BuildError(sourceFile, list.line, path + ": a melody lasts at most 600 seconds");
    return notes;
}

// The waveforms, each a pure function of the frame index, so the same source
// gives the same bytes on every build.
class Wave {
public:
    std::string kind = "sine";
    double hz = 440, toHz = 440, amplitude = 0.5, decay = 0;
    int rate = 44100;
    sf_count_t frames = 0;
    uint32_t noise = 1;
    std::vector<Note> notes;

    float Next(sf_count_t frame) {
        const double t = double(frame) / rate;
        double value = 0.0;
        if (kind == "sine") {
            value = std::sin(2.0 * M_PI * hz * double(frame) / rate);
        } else if (kind == "chirp") {
            // The frequency moves linearly from hz to toHz over the sound;
            // the phase is its integral.
            const double length = double(frames) / rate;
            value = std::sin(2.0 * M_PI * (hz * t + (toHz - hz) * t * t / (2.0 * length)));
        } else if (kind == "noise") {
            noise = noise * 1664525u + 1013904223u;
            value = double(noise >> 8) / double(1u << 23) - 1.0;
        } else {
            value = MelodySample(frame);
        }
        if (decay > 0.0) value *= std::exp(-t / decay);
        return float(amplitude * value);
    }

private:
    size_t m_Note = 0;
    sf_count_t m_NoteStart = 0;

    // Each note rises and falls over 5 ms at its ends, so notes join without clicks.
    double MelodySample(sf_count_t frame) {
        while (m_Note < notes.size() && frame >= m_NoteStart + notes[m_Note].frames) m_NoteStart += notes[m_Note++].frames;
        if (m_Note >= notes.size() || notes[m_Note].hz == 0.0) return 0.0;
        const Note& note = notes[m_Note];
        const sf_count_t into = frame - m_NoteStart;
        const double ramp = std::max(1.0, std::min(0.005 * rate, double(note.frames) / 2.0));
        const double envelope = std::min({1.0, double(into + 1) / ramp, double(note.frames - into) / ramp});
        return envelope * std::sin(2.0 * M_PI * note.hz * double(into) / rate);
    }
};

}  // namespace

std::vector<uint8_t> MakeToneBytes(const std::string& sourceFile, const TextValue& tone, const std::string& path) {
    if (tone.kind != TextValue::Kind::Object)
        throw BuildError(sourceFile, tone.line, path + ": \"$tone\" takes an object");
    static const char* const kMembers[] = {"hz", "seconds", "rate", "channels", "amplitude", "format",
                                           "wave", "toHz", "decay", "seed", "notes"};
    for (const auto& member : tone.members) {
        const std::string& name = member.first;  // clang 14 cannot capture a structured binding
        if (std::none_of(std::begin(kMembers), std::end(kMembers), [&](const char* known) { return name == known; }))
            throw BuildError(sourceFile, member.second.line, path + ": \"$tone\" has no member \"" + name + "\"");
    }
    Wave wave;
    if (const TextValue* kind = tone.Find("wave")) {
        if (kind->kind != TextValue::Kind::String ||
            (kind->text != "sine" && kind->text != "noise" && kind->text != "chirp" && kind->text != "melody"))
            throw BuildError(sourceFile, kind->line, path + ": \"wave\" is \"sine\", \"noise\", \"chirp\" or \"melody\"");
        wave.kind = kind->text;
    }
    // Each wave takes its own members only.
    const auto onlyFor = [&](const char* member, std::initializer_list<const char*> waves) {
        const TextValue* value = tone.Find(member);
        if (value && std::none_of(waves.begin(), waves.end(), [&](const char* w) { return wave.kind == w; }))
            throw BuildError(sourceFile, value->line, path + ": \"" + member + "\" is not for the " + wave.kind + " wave");
    };
    onlyFor("hz", {"sine", "chirp"});
    onlyFor("toHz", {"chirp"});
    onlyFor("seed", {"noise"});
    onlyFor("notes", {"melody"});
    onlyFor("seconds", {"sine", "chirp", "noise"});
    wave.hz = Number(sourceFile, tone, "hz", 440, 1, 20000, path);
    wave.toHz = Number(sourceFile, tone, "toHz", wave.hz, 1, 20000, path);
    const double seconds = Number(sourceFile, tone, "seconds", 1, 0.001, 600, path);
    wave.rate = int(Number(sourceFile, tone, "rate", 44100, 8000, 96000, path));
    const int channels = int(Number(sourceFile, tone, "channels", 1, 1, 2, path));
    wave.amplitude = Number(sourceFile, tone, "amplitude", 0.5, 0, 1, path);
    wave.decay = Number(sourceFile, tone, "decay", 0, 0, 600, path);
    wave.noise = uint32_t(Number(sourceFile, tone, "seed", 1, 0, 4294967295.0, path));
    std::string format = "wav";
    if (const TextValue* value = tone.Find("format")) {
        if (value->kind != TextValue::Kind::String || (value->text != "wav" && value->text != "ogg"))
            throw BuildError(sourceFile, value->line, path + ": \"format\" is \"wav\" or \"ogg\"");
        format = value->text;
    }
    if (wave.kind == "melody") {
        const TextValue* notes = tone.Find("notes");
        if (!notes) throw BuildError(sourceFile, tone.line, path + ": a melody gives \"notes\"");
        wave.notes = ReadNotes(sourceFile, *notes, wave.rate, path);
        for (const Note& note : wave.notes) wave.frames += note.frames;
    } else {
        wave.frames = std::max<sf_count_t>(1, sf_count_t(std::llround(seconds * wave.rate)));
    }

    SF_INFO info{};
    info.samplerate = wave.rate;
    info.channels = channels;
    info.format = format == "wav" ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    MemoryOut out;
    SF_VIRTUAL_IO io{OutLength, OutSeek, OutRead, OutWrite, OutTell};
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!file)
        throw BuildError(sourceFile, tone.line, path + ": the codec library cannot write " + format + ": " +
                                                    sf_strerror(nullptr));
    std::vector<float> block(size_t(4096) * size_t(channels));
    for (sf_count_t start = 0; start < wave.frames; start += 4096) {
        sf_count_t n = std::min<sf_count_t>(4096, wave.frames - start);
        for (sf_count_t f = 0; f < n; ++f) {
            const float sample = wave.Next(start + f);
            for (int c = 0; c < channels; ++c) block[size_t(f) * size_t(channels) + size_t(c)] = sample;
        }
        sf_writef_float(file, block.data(), n);
    }
    sf_close(file);
    return out.bytes;
}

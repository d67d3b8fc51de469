// The player on the built first level, writing its mix, and the builder's
// generated sounds.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/TextValue.h"
#include "Tools/DataBuilder/ToneSource.h"

namespace fs = std::filesystem;

namespace {

struct Decoded {
    SF_INFO info{};
    std::vector<float> samples;
};

bool Decode(const std::string& path, Decoded& out);

bool Decode(const std::vector<uint8_t>& bytes, Decoded& out) {
    fs::path path = fs::temp_directory_path() / "orvan-built-tone";
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bool ok = Decode(path.string(), out);
    fs::remove(path);
    return ok;
}

bool Decode(const std::string& path, Decoded& out) {
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &out.info);
    if (!file)
        return false;
    out.samples.resize(size_t(out.info.frames) * size_t(out.info.channels));
    sf_readf_float(file, out.samples.data(), out.info.frames);
    sf_close(file);
    return true;
}

// Rising zero crossings of one channel over the seconds they span.
double Frequency(const Decoded& d, int channel) {
    std::vector<size_t> rising;
    const int n = d.info.channels;
    for (size_t f = 1; f < size_t(d.info.frames); ++f)
        if (d.samples[(f - 1) * n + channel] < 0 && d.samples[f * n + channel] >= 0)
            rising.push_back(f);
    if (rising.size() < 2)
        return 0;
    return double(rising.size() - 1) / (double(rising.back() - rising.front()) / d.info.samplerate);
}

float Peak(const Decoded& d, int channel) {
    float peak = 0;
    for (size_t f = 0; f < size_t(d.info.frames); ++f)
        peak = std::max(peak, std::fabs(d.samples[f * d.info.channels + channel]));
    return peak;
}

TextValue Parse(const std::string& text) { return ParseTextDocument(text, "tone.json"); }

TEST(BuiltTone, WavAndOggFromTheDescription) {
    struct Case {
        const char* text;
        int format;
        sf_count_t frames;
    } cases[] = {
        {R"({"hz": 440, "seconds": 1, "rate": 44100, "channels": 1, "amplitude": 0.5, "format": "wav"})",
         SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100},
        {R"({"hz": 440, "seconds": 0.5, "rate": 22050, "channels": 2, "amplitude": 0.5, "format": "ogg"})",
         SF_FORMAT_OGG | SF_FORMAT_VORBIS, 11025},
    };
    for (const Case& c : cases) {
        Decoded d;
        ASSERT_TRUE(Decode(MakeToneBytes("tone.json", Parse(c.text), "m_AudioData"), d)) << c.text;
        EXPECT_EQ(d.info.format, c.format);
        EXPECT_EQ(d.info.frames, c.frames);
        EXPECT_NEAR(Frequency(d, 0), 440.0, 2.0);
        EXPECT_NEAR(Peak(d, 0), 0.5f, 0.02f);
    }
}

TEST(BuiltTone, BadDescriptionsNameTheirFault) {
    for (const char* text : {R"({"hz": -3})", R"({"format": "mp3"})", R"({"volume": 1})", R"({"channels": 3})"})
        EXPECT_THROW(MakeToneBytes("tone.json", Parse(text), "m_AudioData"), BuildError) << text;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

TEST(PlayerAudioOut, TheFirstLevelHumsIntoTheWavFile) {
    fs::path folder = fs::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP") : "/tmp") / "audio-out";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path out = folder / "OUT.wav";
    // 120 presented frames at 60 frames a second: two seconds of mix.
    const std::string command = Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                Quote((folder / "home").string()) + " --frames 120 --refresh 120 --audio-out " +
                                Quote(out.string()) + " > " + Quote((folder / "log.txt").string()) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Decoded d;
    ASSERT_TRUE(Decode(out.string(), d));
    EXPECT_EQ(d.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(d.info.channels, 2);
    EXPECT_EQ(d.info.samplerate, 44100);
    EXPECT_NEAR(double(d.info.frames), 88200.0, 2048.0);
    EXPECT_GE(Peak(d, 0), 0.25f);
    EXPECT_NEAR(Frequency(d, 0), 440.0, 3.0);

    fs::path none = folder / "none";
    fs::create_directories(none);
    const std::string silent = Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                               Quote((none / "home").string()) + " --frames 3 > /dev/null 2>&1";
    ASSERT_EQ(std::system(silent.c_str()), 0);
    for (const auto& entry : fs::recursive_directory_iterator(none))
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path();

    const std::string help = Quote(ORVAN_PLAYER_PATH) + " --help | grep -q -- '--audio-out FILE'";
    EXPECT_EQ(std::system(help.c_str()), 0);
}

}  // namespace

// A built level run by the player with a scripted tap: a sphere falls onto a
// box, its script logs the collision and the press on it, and the sound it
// starts at the collision is what makes the written mix non-silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace {

// The camera at (0, 1, -10) looks along +z at the sphere; the sphere (radius
// 0.5) starts at y = 3 and meets the box's top (y = 0.5) after a drop of 2,
// about 0.64 seconds in, then rests at the view's centre.
std::string ChimeLevel() {
    return R"(,
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"], [81, "Camera/AudioListener"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 1, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Camera/AudioListener", "class": "AudioListener", "fields": { "m_GameObject": "Camera", "m_Enabled": 1 } },
    { "name": "Box", "class": "GameObject",
      "fields": { "m_Name": "Box", "m_Component": [[4, "Box/Transform"], [65, "Box/BoxCollider"]], "m_IsActive": true } },
    { "name": "Box/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Box", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Box/BoxCollider", "class": "BoxCollider",
      "fields": { "m_GameObject": "Box", "m_Enabled": 1, "m_Size": [4, 1, 4], "m_Center": [0, 0, 0] } },
    { "name": "Chime/AudioClip", "class": "AudioClip",
      "fields": { "m_Name": "Chime", "m_Type": 20, "m_3D": 0,
                  "m_AudioData": { "$tone": { "hz": 440, "seconds": 1, "rate": 44100, "channels": 1,
                                              "amplitude": 0.5, "format": "wav" } } } },
    { "name": "CollisionChime/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "CollisionChime", "m_ClassName": "CollisionChime", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Ball", "class": "GameObject",
      "fields": { "m_Name": "Ball", "m_IsActive": true,
                  "m_Component": [[4, "Ball/Transform"], [135, "Ball/SphereCollider"], [54, "Ball/Rigidbody"],
                                  [82, "Ball/AudioSource"], [114, "Ball/CollisionChime"]] } },
    { "name": "Ball/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Ball", "m_LocalPosition": [0, 3, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Ball/SphereCollider", "class": "SphereCollider",
      "fields": { "m_GameObject": "Ball", "m_Enabled": 1, "m_Radius": 0.5, "m_Center": [0, 0, 0] } },
    { "name": "Ball/Rigidbody", "class": "Rigidbody",
      "fields": { "m_GameObject": "Ball", "m_Mass": 1, "m_UseGravity": true } },
    { "name": "Ball/AudioSource", "class": "AudioSource",
      "fields": { "m_GameObject": "Ball", "m_Enabled": 1, "m_audioClip": "Chime/AudioClip", "m_PlayOnAwake": 0, "Loop": 1 } },
    { "name": "Ball/CollisionChime", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Ball", "m_Enabled": 1, "m_Script": "CollisionChime/ScriptAsset" } })";
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The output lines that start with `start`: a logged message heads its
// entry, the script's stack lines below it name the method too.
size_t CountLines(const std::string& text, const std::string& start) {
    size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
    return count;
}

// The samples of a 16-bit PCM WAV file, channels interleaved; false when it
// is not one.
bool ReadWav(const fs::path& path, std::vector<int16_t>& samples, int& channels, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (at + 8 + size > bytes.size()) return false;
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            if (u16(at + 8) != 1 || u16(at + 22) != 16) return false;
            channels = u16(at + 10);
            rate = int(u32(at + 12));
            format = true;
        } else if (bytes.compare(at, 4, "data") == 0 && format) {
            samples.resize(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return channels > 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

TEST(CollisionChimeOnBuiltData, TheFallLogsItsCollisionAndTapAndStartsTheSound) {
    TempFolder folder("collision-chime-level");
    std::string managers = GlobalManagerEntries();
    const std::string plain = "{\"class\": \"BuildSettings\"}";
    const size_t at = managers.find(plain);
    ASSERT_NE(at, std::string::npos);
    managers.replace(at, plain.size(), "{\"class\": \"BuildSettings\", \"fields\": {\"usesOnMouseEvents\": true}}");
    WriteSources(folder,
                 {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + managers + ChimeLevel() + "\n]}\n"}});
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    // The sphere rests at the view's centre long before the tap, which finds
    // it by its collider (it has no renderer).
    folder.Write("input.txt", "frame 90 tap-object Ball\n");
    const fs::path wav = folder.Path() / "OUT.wav";
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x240@1 --frames 120 --input " +
                                     Quote((folder.Path() / "input.txt").string()) + " --audio-out " +
                                     Quote(wav.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // The console reaches the output more than once: a line logged once comes
    // as often as the engine's one start-up line.
    const size_t once = Count(run.output, "Initialize engine version");
    ASSERT_GT(once, 0u) << run.output;
    EXPECT_EQ(CountLines(run.output, "OnCollisionEnter Box"), once) << run.output;
    EXPECT_EQ(CountLines(run.output, "OnCollisionEnter"), once) << run.output;
    EXPECT_EQ(CountLines(run.output, "OnMouseDown"), once) << run.output;

    std::vector<int16_t> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ReadWav(wav, samples, channels, rate));
    ASSERT_GT(rate, 0);
    const size_t frames = samples.size() / size_t(channels);
    ASSERT_GT(frames, size_t(rate) * 3 / 2) << "shorter than the run";
    auto peak = [&](double from, double to) {
        int value = 0;
        for (size_t f = size_t(from * rate); f < size_t(to * rate) && f < frames; ++f)
            for (int c = 0; c < channels; ++c) value = std::max(value, std::abs(int(samples[f * channels + c])));
        return value;
    };
    // Silent until the fall ends; every 50 ms after it carries the tone.
    EXPECT_EQ(peak(0, 0.55), 0);
    const double end = double(frames) / rate;
    for (double t = 0.8; t + 0.05 <= end; t += 0.05) ASSERT_GT(peak(t, t + 0.05), 2000) << t << " s";
}

}  // namespace

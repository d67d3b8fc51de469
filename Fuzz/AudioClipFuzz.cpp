// A sound file held by an audio clip, decoded by the audio kit as the clip is
// loaded (decompressed on load, so every frame is decoded). The first byte
// picks the type the clip names: probed, WAV, Ogg Vorbis, MPEG or one of the
// four tracker formats.
#include <cstring>
#include <iterator>
#include <vector>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Tools/DataBuilder/TextValue.h"
#include "Tools/DataBuilder/ToneSource.h"

namespace {

// Sound types as the clip stores them.
constexpr int kTypes[] = {0, 20, 14, 13, 10, 12, 17, 21};

// The engine's audio manager, started once on the kit's silent output.
void EnsureAudio() {
    static const bool started = [] {
        if (GetAudioManagerPtr()) return true;
        auto* manager = static_cast<AudioManager*>(Object::CreateByClassID(kClassAudioManager));
        SetManagerByIndex(kManagerAudio, manager);
        manager->OnAfterLoad(0);
        return true;
    }();
    (void)started;
}

}  // namespace

int FuzzAudioClip(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    EnsureFuzzEngine();
    EnsureAudio();
    auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    if (!clip) return 0;
    clip->Reset();
    clip->InitFromMemory(data + 1, size - 1, false, false, 0, false, kTypes[data[0] % std::size(kTypes)], 0);
    DestroySingleObject(clip);
    return 0;
}

std::vector<FuzzBytes> AudioClipSeeds() {
    std::vector<FuzzBytes> seeds;
    // Tones the data builder writes, mono and stereo, behind "probed" and "WAV".
    const struct {
        uint8_t type;
        const char* tone;
    } tones[] = {{0, R"({"hz": 440, "seconds": 0.02, "rate": 8000})"},
                 {1, R"({"hz": 1000, "seconds": 0.01, "rate": 22050, "channels": 2, "amplitude": 0.9})"}};
    for (const auto& tone : tones) {
        const std::vector<uint8_t> bytes =
            MakeToneBytes("seed.json", ParseTextDocument(tone.tone, "seed.json"), "m_AudioData");
        FuzzBytes seed = {tone.type};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(std::move(seed));
    }
    // No writer of ours makes tracker modules: a four-channel module of one
    // pattern, one short looped sample played on the first row, its last row
    // jumping back to the first order (a song that loops), behind "MOD".
    FuzzBytes module(1084 + 1024 + 16, 0);
    std::memcpy(&module[0], "seed", 4);
    uint8_t* sample = &module[20];
    sample[23] = 8;   // length in words
    sample[25] = 64;  // volume
    sample[29] = 8;   // loop length in words
    module[950] = 1;  // orders
    module[951] = 127;
    std::memcpy(&module[1080], "M.K.", 4);
    uint8_t* pattern = &module[1084];
    pattern[0] = 0x10;  // sample 1
    pattern[1] = 0xD6;  // middle C
    pattern[63 * 16 + 2] = 0x0B;  // jump to order 0
    for (size_t i = 0; i < 16; ++i) module[1084 + 1024 + i] = uint8_t(i < 8 ? 0x40 : 0xC0);
    module.insert(module.begin(), 5);
    seeds.push_back(std::move(module));
    return seeds;
}

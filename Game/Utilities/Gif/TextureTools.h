#pragma once
// The game's GIF decoder: bytes of a GIF file to a parsed GifFile, its
// images' LZW data to palette indices, and those to one full-size texture
// per animation frame. Stateless; every operation is static.
//
// The decoder is tolerant of bad codes (a warning, the code skipped, pixels
// not reached stay 0). Reads past the input, a missing data list or colour
// table, and more pixel data than an image holds raise script errors that
// abandon the decoding. Files whose screen or images exceed
// kMaxGifSide pixels a side, or whose LZW minimum code size exceeds 11,
// are refused before anything is allocated for them.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Game/Utilities/Gif/GifFile.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Texture.h"

namespace OrvanEngine {
class ScriptBehaviour;
}

namespace Game {

// One animation frame: its texture (logical-screen size, ARGB32, applied)
// and how long it is shown.
struct GifFrame {
    SR_STRUCT(GifFrame);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Texture2D>, texture);
    SR_FIELD(float, delaySeconds) = 0.f;

public:
    GifFrame() = default;
    GifFrame(sr::Ref<OrvanEngine::Texture2D> t, float delay) : texture(std::move(t)), delaySeconds(delay) {}
    bool operator==(const GifFrame& other) const {
        return texture.get() == other.texture.get() && delaySeconds == other.delaySeconds;
    }
};

using GifFrameList = System::Collections::Generic::List<GifFrame>;
using GifBytes = sr::Ref<sr::Array<uint8_t>>;

struct TextureTools {
    // Our cap on the logical screen and on every image, pixels a side.
    static constexpr int64_t kMaxGifSide = 4096;
    // The largest LZW minimum code size taken (codes stay within 12 bits).
    static constexpr int32_t kMaxMinimumCodeSize = 11;

    using FramesCallback = std::function<void(sr::Ref<GifFrameList>, int32_t loopCount, int32_t width, int32_t height)>;
    using BuildCallback = std::function<void(sr::Ref<GifFrameList>)>;

    // Parsing.
    static bool ParseGif(const GifBytes& bytes, GifFile& gif, bool debugLog);
    static bool ParseHeader(const GifBytes& bytes, int32_t& position, GifFile& gif);
    static bool ParseBlocks(const GifBytes& bytes, int32_t& position, GifFile& gif);
    static void ParseImage(const GifBytes& bytes, int32_t& position, GifFile& gif);
    static void ParseGraphicControl(const GifBytes& bytes, int32_t& position, GifFile& gif);
    static void ParseComment(const GifBytes& bytes, int32_t& position, GifFile& gif);
    static void ParsePlainText(const GifBytes& bytes, int32_t& position, GifFile& gif);
    static void ParseApplicationExtension(const GifBytes& bytes, int32_t& position, GifFile& gif);

    // Image data.
    struct LzwDictionary {
        std::vector<std::vector<uint8_t>> entries;  // by code, consecutive from 0
        int32_t Size() const { return int32_t(entries.size()); }
    };
    static std::vector<uint8_t> DecodeImageData(const GifImage& image);
    static std::vector<uint8_t> LzwDecode(const std::vector<uint8_t>& data, int32_t minimumCodeSize, int64_t neededSize);
    static void ResetLzwDictionary(LzwDictionary& dictionary, int32_t minimumCodeSize, int32_t& codeSize,
                                   int32_t& clearCode, int32_t& endCode);
    static int32_t ReadCode(const std::vector<uint8_t>& data, int64_t startBit, int32_t bitCount);
    static int32_t BitsToInt(const std::vector<bool>* bits);
    static std::vector<uint8_t> Deinterlace(const std::vector<uint8_t>& indices, int32_t width);

    // Frames.
    static sr::Ref<GifFrameList> DecodeToFrames(const GifBytes& bytes, int32_t& loopCount, int32_t& width,
                                                 int32_t& height, OrvanEngine::FilterMode filterMode,
                                                 OrvanEngine::TextureWrapMode wrapMode, bool debugLog);
    static sr::Coro DecodeToFramesRoutine(sr::Ref<OrvanEngine::ScriptBehaviour> host, GifBytes bytes,
                                          FramesCallback callback, OrvanEngine::FilterMode filterMode,
                                          OrvanEngine::TextureWrapMode wrapMode, bool debugLog);
    static bool BuildFrames(const GifFile& gif, const sr::Ref<GifFrameList>& frames,
                            OrvanEngine::FilterMode filterMode, OrvanEngine::TextureWrapMode wrapMode);
    static sr::Coro BuildFramesRoutine(GifFile gif, BuildCallback callback, OrvanEngine::FilterMode filterMode,
                                       OrvanEngine::TextureWrapMode wrapMode);
    static std::optional<OrvanEngine::Color32> BackgroundColorOf(const GifFile& gif);
    static const GifColorTable* ColorTableFor(const GifFile& gif, const GifImage& image,
                                              std::optional<OrvanEngine::Color32>& background);
    static std::optional<GifGraphicControl> GraphicControlFor(const GifFile& gif, int32_t frameIndex);
    static int32_t TransparentIndexOf(const std::optional<GifGraphicControl>& control);
    static float DelaySecondsOf(const std::optional<GifGraphicControl>& control);
    static uint16_t DisposalMethodOf(const std::optional<GifGraphicControl>& control);
    static sr::Ref<OrvanEngine::Texture2D> CreateFrameTexture(const GifFile& gif, const sr::Ref<GifFrameList>& frames,
                                                              int32_t frameIndex, uint16_t previousDisposal,
                                                              OrvanEngine::FilterMode filterMode,
                                                              OrvanEngine::TextureWrapMode wrapMode, bool& filled);
    static void FillTextureRow(const sr::Ref<OrvanEngine::Texture2D>& texture, int32_t y, const GifImage& image,
                               const std::vector<uint8_t>& decoded, int64_t& position, const GifColorTable* table,
                               const std::optional<OrvanEngine::Color32>& background, int32_t transparentIndex,
                               bool filled);
};

}  // namespace Game

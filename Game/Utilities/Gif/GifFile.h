#pragma once
// The parsed form of a GIF file (versions 87a and 89a): its header, colour
// tables, images and extension blocks, each data sub-block held as raw
// bytes. TextureTools fills it; plain values, copied on assignment. A list
// stays absent until the parser meets its first element.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game {

using GifColor = std::array<uint8_t, 3>;  // red, green, blue
using GifColorTable = std::vector<GifColor>;

// One data sub-block: its size byte and exactly that many bytes.
struct GifSubBlock {
    uint8_t blockSize = 0;
    std::vector<uint8_t> data;
};
using GifImageSubBlock = GifSubBlock;
using GifCommentSubBlock = GifSubBlock;
using GifPlainTextSubBlock = GifSubBlock;
using GifApplicationSubBlock = GifSubBlock;

struct GifImage {
    uint8_t imageSeparator = 0;
    uint16_t leftPosition = 0;
    uint16_t topPosition = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    bool localColorTableFlag = false;
    bool interlaceFlag = false;
    bool sortFlag = false;
    int32_t localColorTableSize = 0;
    std::optional<GifColorTable> localColorTable;
    uint8_t lzwMinimumCodeSize = 0;
    std::optional<std::vector<GifImageSubBlock>> data;
};

struct GifGraphicControl {
    uint8_t extensionIntroducer = 0;
    uint8_t graphicControlLabel = 0;
    uint8_t blockSize = 0;
    uint16_t disposalMethod = 0;  // 0 to 3
    bool transparentColorFlag = false;
    uint16_t delayTime = 0;  // hundredths of a second
    uint8_t transparentColorIndex = 0;
    uint8_t blockTerminator = 0;
};

struct GifComment {
    uint8_t extensionIntroducer = 0;
    uint8_t commentLabel = 0;
    std::optional<std::vector<GifCommentSubBlock>> subBlocks;
};

// The twelve text-grid bytes are not kept.
struct GifPlainText {
    uint8_t extensionIntroducer = 0;
    uint8_t plainTextLabel = 0;
    uint8_t blockSize = 0;
    std::optional<std::vector<GifPlainTextSubBlock>> subBlocks;
};

// The header bytes of the last application extension met, and the
// sub-blocks of all of them in file order.
struct GifApplicationExtension {
    uint8_t extensionIntroducer = 0;
    uint8_t extensionLabel = 0;
    uint8_t blockSize = 0;
    std::array<uint8_t, 8> identifier{};
    std::array<uint8_t, 3> authenticationCode{};
    std::optional<std::vector<GifApplicationSubBlock>> subBlocks;

    std::string IdentifierText() const;
    std::string AuthenticationCodeText() const;
    // The repeat count of the first sub-block when it is a loop block (first
    // byte 1, at least 3 bytes); 0 otherwise, as for "for ever".
    int32_t LoopCount() const;
};

struct GifFile {
    std::array<uint8_t, 3> signature{};
    std::array<uint8_t, 3> version{};
    uint16_t logicalScreenWidth = 0;
    uint16_t logicalScreenHeight = 0;
    bool globalColorTableFlag = false;
    int32_t colorResolution = 0;
    bool sortFlag = false;
    int32_t globalColorTableSize = 0;
    uint8_t backgroundColorIndex = 0;
    uint8_t pixelAspectRatio = 0;
    std::optional<GifColorTable> globalColorTable;
    std::optional<std::vector<GifImage>> images;
    std::optional<std::vector<GifGraphicControl>> graphicControls;
    std::optional<std::vector<GifComment>> comments;
    std::optional<std::vector<GifPlainText>> plainTexts;
    GifApplicationExtension applicationExtension;
    uint8_t trailer = 0;

    std::string SignatureText() const;
    std::string VersionText() const;
    // Six information lines: signature and version, screen size, image
    // count, loop count, application identifier, authentication code.
    void LogSummary() const;
};

}  // namespace Game

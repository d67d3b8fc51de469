#pragma once
// GIF fixtures of the decoder's tests: LZW codes packed by hand, byte
// files assembled block by block, well-formed files encoded by the system's
// GIF library (which also decodes them, to cross-check our palette
// indices), and the showcase's three-colour animation.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"

namespace giftest {

using Bytes = std::vector<uint8_t>;

// Codes of the given sizes packed least significant bit first.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codesAndSizes);

// A header of that version and screen, a global table of tableEntries
// colours (grey ramp) when tableEntries > 0.
Bytes Header(const char* version, uint16_t width, uint16_t height, int tableEntries = 0, uint8_t background = 0);
// A graphic control block.
Bytes GraphicControl(int disposal, int delay, int transparentIndex = -1);
// An image descriptor with its data (already LZW codes) cut into sub-blocks.
Bytes ImageBlock(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t minimumCodeSize,
                 const Bytes& data, bool interlace = false);
// A NETSCAPE2.0 loop extension.
Bytes LoopExtension(uint16_t loops);
// The codes of a run of literal indices, each after a clear code (the
// dictionary never grows), for minimum code size 2; then the end code.
Bytes LiteralCodes(const std::vector<uint8_t>& indices);

Bytes Join(std::initializer_list<Bytes> parts);
sr::Ref<sr::Array<uint8_t>> ToArray(const Bytes& bytes);

// Well-formed files through the system library.
struct Colour {
    uint8_t r, g, b;
};
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    std::vector<uint8_t> pixels;  // width x height, rows from the top
    int delay = -1;               // no graphic control when negative
    int disposal = 0;
    int transparent = -1;
    std::vector<Colour> localTable;  // none when empty
};
struct Animation {
    int width = 0, height = 0;
    std::vector<Colour> table;  // a power of two entries, or empty
    int background = 0;
    int loops = -1;  // no loop extension when negative
    std::vector<Frame> frames;
};
Bytes EncodeWithLibrary(const Animation& animation);
// The palette indices of every image, as the library decodes them.
std::vector<std::vector<uint8_t>> DecodeWithLibrary(const Bytes& bytes, int* loops = nullptr);

// The showcase's picture: 8 x 8, three full frames of 0.5 s in red, green
// and blue, repeating for ever.
Bytes ThreeColoursGif();

}  // namespace giftest

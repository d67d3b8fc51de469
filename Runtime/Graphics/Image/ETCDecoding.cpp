#include "Runtime/Graphics/Image/ETCDecoding.h"

#include <algorithm>
#include <cstring>

namespace {

// Intensity modifiers of the individual and differential modes, by table
// codeword and texel index (most significant bit × 2 + least significant).
const int kModifiers[8][4] = {{2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
                              {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183}};
const int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
const int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

enum BlockKind { kRGB, kRGBA1, kRGBA8 };

inline uint8_t Clamp255(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }
inline uint64_t ReadBigEndian64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}
inline int Bits(uint64_t word, int low, int count) { return int((word >> low) & ((1u << count) - 1)); }
inline int Extend4(int v) { return (v << 4) | v; }
inline int Extend5(int v) { return (v << 3) | (v >> 2); }
inline int Extend6(int v) { return (v << 2) | (v >> 4); }
inline int Extend7(int v) { return (v << 1) | (v >> 6); }

struct RGB {
    int r, g, b;
};

inline void Put(uint8_t* texel, int r, int g, int b, int a) {
    texel[0] = Clamp255(r);
    texel[1] = Clamp255(g);
    texel[2] = Clamp255(b);
    texel[3] = uint8_t(a);
}

// Texel (x, y) of the block goes to texels[(y × 4 + x) × 4].
void DecodeColourBlock(uint64_t w, bool punchThrough, uint8_t texels[64]) {
    const bool opaque = !punchThrough || ((w >> 33) & 1);
    const bool differential = punchThrough || ((w >> 33) & 1);
    const uint32_t indices = uint32_t(w);
    auto indexAt = [indices](int x, int y) {
        const int i = x * 4 + y;
        return int(((indices >> (16 + i)) & 1) << 1 | ((indices >> i) & 1));
    };
    auto transparent = [&](int index) { return !opaque && index == 2; };

    RGB base[2];
    if (!differential) {
        base[0] = {Extend4(Bits(w, 60, 4)), Extend4(Bits(w, 52, 4)), Extend4(Bits(w, 44, 4))};
        base[1] = {Extend4(Bits(w, 56, 4)), Extend4(Bits(w, 48, 4)), Extend4(Bits(w, 40, 4))};
    } else {
        auto delta = [](int v) { return v >= 4 ? v - 8 : v; };
        const int r = Bits(w, 59, 5), g = Bits(w, 51, 5), b = Bits(w, 43, 5);
        const int r2 = r + delta(Bits(w, 56, 3)), g2 = g + delta(Bits(w, 48, 3)), b2 = b + delta(Bits(w, 40, 3));
        if (r2 < 0 || r2 > 31 || g2 < 0 || g2 > 31) {
            RGB paint[4];
            if (r2 < 0 || r2 > 31) {  // T mode
                const RGB c1 = {Extend4(Bits(w, 59, 2) << 2 | Bits(w, 56, 2)), Extend4(Bits(w, 52, 4)),
                                Extend4(Bits(w, 48, 4))};
                const RGB c2 = {Extend4(Bits(w, 44, 4)), Extend4(Bits(w, 40, 4)), Extend4(Bits(w, 36, 4))};
                const int d = kDistances[Bits(w, 34, 2) << 1 | Bits(w, 32, 1)];
                paint[0] = c1;
                paint[1] = {c2.r + d, c2.g + d, c2.b + d};
                paint[2] = c2;
                paint[3] = {c2.r - d, c2.g - d, c2.b - d};
            } else {  // H mode
                const RGB c1 = {Extend4(Bits(w, 59, 4)), Extend4(Bits(w, 56, 3) << 1 | Bits(w, 52, 1)),
                                Extend4(Bits(w, 51, 1) << 3 | Bits(w, 47, 3))};
                const RGB c2 = {Extend4(Bits(w, 43, 4)), Extend4(Bits(w, 39, 4)), Extend4(Bits(w, 35, 4))};
                const int v1 = (c1.r << 16) | (c1.g << 8) | c1.b, v2 = (c2.r << 16) | (c2.g << 8) | c2.b;
                const int d = kDistances[Bits(w, 34, 1) << 2 | Bits(w, 32, 1) << 1 | (v1 >= v2 ? 1 : 0)];
                paint[0] = {c1.r + d, c1.g + d, c1.b + d};
                paint[1] = {c1.r - d, c1.g - d, c1.b - d};
                paint[2] = {c2.r + d, c2.g + d, c2.b + d};
                paint[3] = {c2.r - d, c2.g - d, c2.b - d};
            }
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const int index = indexAt(x, y);
                    uint8_t* t = texels + (y * 4 + x) * 4;
                    if (transparent(index))
                        Put(t, 0, 0, 0, 0);
                    else
                        Put(t, paint[index].r, paint[index].g, paint[index].b, 255);
                }
            return;
        }
        if (b2 < 0 || b2 > 31) {  // planar mode: always opaque
            const RGB o = {Extend6(Bits(w, 57, 6)), Extend7(Bits(w, 56, 1) << 6 | Bits(w, 49, 6)),
                           Extend6(Bits(w, 48, 1) << 5 | Bits(w, 43, 2) << 3 | Bits(w, 39, 3))};
            const RGB h = {Extend6(Bits(w, 34, 5) << 1 | Bits(w, 32, 1)), Extend7(Bits(w, 25, 7)),
                           Extend6(Bits(w, 19, 6))};
            const RGB v = {Extend6(Bits(w, 13, 6)), Extend7(Bits(w, 6, 7)), Extend6(Bits(w, 0, 6))};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    Put(texels + (y * 4 + x) * 4, (x * (h.r - o.r) + y * (v.r - o.r) + 4 * o.r + 2) >> 2,
                        (x * (h.g - o.g) + y * (v.g - o.g) + 4 * o.g + 2) >> 2,
                        (x * (h.b - o.b) + y * (v.b - o.b) + 4 * o.b + 2) >> 2, 255);
            return;
        }
        base[0] = {Extend5(r), Extend5(g), Extend5(b)};
        base[1] = {Extend5(r2), Extend5(g2), Extend5(b2)};
    }

    const int tables[2] = {Bits(w, 37, 3), Bits(w, 34, 3)};
    const bool flip = (w >> 32) & 1;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int index = indexAt(x, y);
            uint8_t* t = texels + (y * 4 + x) * 4;
            if (transparent(index)) {
                Put(t, 0, 0, 0, 0);
                continue;
            }
            // Without the opaque bit the small positive modifier is 0.
            const int m = (!opaque && index == 0) ? 0 : kModifiers[tables[sub]][index];
            Put(t, base[sub].r + m, base[sub].g + m, base[sub].b + m, 255);
        }
}

void DecodeAlphaBlock(uint64_t w, uint8_t texels[64]) {
    const int base = Bits(w, 56, 8), multiplier = Bits(w, 52, 4);
    const int* modifiers = kAlphaModifiers[Bits(w, 48, 4)];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const int i = x * 4 + y;
            texels[(y * 4 + x) * 4 + 3] = Clamp255(base + modifiers[Bits(w, 45 - 3 * i, 3)] * multiplier);
        }
}

template <BlockKind Kind>
void DecodeImage(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                 int destinationHeight) {
    if (width <= 0 || height <= 0 || !destination || !source) return;
    const int blocksAcross = (width + 3) / 4, blocksDown = (height + 3) / 4;
    constexpr int kBlockBytes = Kind == kRGBA8 ? 16 : 8;
    uint8_t texels[64];
    for (int by = 0; by < blocksDown; ++by)
        for (int bx = 0; bx < blocksAcross; ++bx) {
            const uint8_t* block = source + (size_t(by) * size_t(blocksAcross) + size_t(bx)) * kBlockBytes;
            if constexpr (Kind == kRGBA8) {
                DecodeColourBlock(ReadBigEndian64(block + 8), false, texels);
                DecodeAlphaBlock(ReadBigEndian64(block), texels);
            } else {
                DecodeColourBlock(ReadBigEndian64(block), Kind == kRGBA1, texels);
            }
            const int columns = std::min(4, destinationWidth - bx * 4);
            const int rows = std::min(4, destinationHeight - by * 4);
            for (int j = 0; j < rows; ++j)
                if (columns > 0)
                    std::memcpy(destination + (size_t(by * 4 + j) * size_t(destinationWidth) + size_t(bx * 4)) * 4,
                                texels + j * 16, size_t(columns) * 4);
        }
}

int BlockBytes(TextureFormat format) {
    switch (format) {
        case kTexFormatDXT1: case kTexFormatETC1: case kTexFormatATCColor: case kTexFormatEACR11:
        case kTexFormatEACR11Signed: case kTexFormatETC2RGB8: case kTexFormatETC2RGB8A1:
            return 8;
        default: return 16;
    }
}

}  // namespace

void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                   int destinationHeight) {
    DecodeImage<kRGB>(destination, source, width, height, destinationWidth, destinationHeight);
}

void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                     int destinationHeight) {
    DecodeImage<kRGBA1>(destination, source, width, height, destinationWidth, destinationHeight);
}

void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                     int destinationHeight) {
    DecodeImage<kRGBA8>(destination, source, width, height, destinationWidth, destinationHeight);
}

bool DecodeETC2Image(int format, int width, int height, const uint8_t* source, int destinationWidth,
                     int destinationHeight, uint8_t* destination) {
    switch (format) {
        case kTexFormatETC2RGB8: DecodeETC2RGB(destination, source, width, height, destinationWidth, destinationHeight); return true;
        case kTexFormatETC2RGB8A1: DecodeETC2RGBA1(destination, source, width, height, destinationWidth, destinationHeight); return true;
        case kTexFormatETC2RGBA8: DecodeETC2RGBA8(destination, source, width, height, destinationWidth, destinationHeight); return true;
        default: return false;
    }
}

void CopyBlocksPadded(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                      uint8_t* destination, int destinationWidth, int destinationHeight, bool zeroFill) {
    if (!source || !destination) return;
    const size_t block = size_t(BlockBytes(format));
    const size_t sourceRow = block * size_t((std::max(sourceWidth, 0) + 3) / 4);
    const size_t destinationRow = block * size_t((std::max(destinationWidth, 0) + 3) / 4);
    const int sourceRows = (std::max(sourceHeight, 0) + 3) / 4;
    const int destinationRows = (std::max(destinationHeight, 0) + 3) / 4;
    // A destination smaller than the source receives what fits.
    const size_t copied = std::min(sourceRow, destinationRow);
    const int rows = std::min(sourceRows, destinationRows);
    for (int r = 0; r < rows; ++r) {
        uint8_t* row = destination + size_t(r) * destinationRow;
        std::memcpy(row, source + size_t(r) * sourceRow, copied);
        if (zeroFill) std::memset(row + copied, 0, destinationRow - copied);
    }
    if (zeroFill && destinationRows > rows)
        std::memset(destination + size_t(rows) * destinationRow, 0, size_t(destinationRows - rows) * destinationRow);
}

void WidenDXT1Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth) {
    if (!source || !destination) return;
    const int across = (std::max(width, 0) + 3) / 4, down = (std::max(height, 0) + 3) / 4;
    const size_t destinationRow = 16 * size_t((std::max(destinationWidth, 0) + 3) / 4);
    for (int r = 0; r < down; ++r)
        for (int b = 0; b < across; ++b) {
            uint8_t* out = destination + size_t(r) * destinationRow + size_t(b) * 16;
            std::memset(out, 0xFF, 8);
            std::memcpy(out + 8, source + (size_t(r) * size_t(across) + size_t(b)) * 8, 8);
        }
}

void PadImageEdges(TextureFormat format, int width, int height, int rowBytes, uint8_t* pixels, int usedWidth,
                   int usedHeight) {
    const int n = GetTextureFormatBytesPerPixel(format);
    if (!pixels || n == 0 || usedWidth < 1 || usedHeight < 1) return;
    usedWidth = std::min(usedWidth, width);
    usedHeight = std::min(usedHeight, height);
    for (int y = 0; y < usedHeight; ++y) {
        uint8_t* row = pixels + size_t(y) * size_t(rowBytes);
        const uint8_t* last = row + size_t(usedWidth - 1) * n;
        for (int x = usedWidth; x < width; ++x) std::memcpy(row + size_t(x) * n, last, n);
    }
    const uint8_t* lastRow = pixels + size_t(usedHeight - 1) * size_t(rowBytes);
    const uint8_t* lastPixel = lastRow + size_t(usedWidth - 1) * n;
    for (int y = usedHeight; y < height; ++y) {
        uint8_t* row = pixels + size_t(y) * size_t(rowBytes);
        std::memcpy(row, lastRow, size_t(usedWidth) * n);
        for (int x = usedWidth; x < width; ++x) std::memcpy(row + size_t(x) * n, lastPixel, n);
    }
}

int MipLevelCount(unsigned width, unsigned height, unsigned depth) {
    const unsigned largest = std::max({width, height, depth});
    return largest ? 32 - __builtin_clz(largest) : 0;
}

uint32_t GetDeviceImageSize(int width, int height, TextureFormat format) {
    if (format == kTexFormatRGB24 || format == kTexFormatBGR24) format = kTexFormatARGB32;
    return CalculateImageSize(width, height, format);
}

#include "Classes/Orvan/PVRTCDecoder.h"

#include <cstring>

namespace {

ETC2Decoder s_ETC2Decoder = nullptr;

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
bool IsPVRTC(int format) { return format >= 30 && format <= 33; }
bool Is2bpp(int format) { return format == 30 || format == 31; }

int Log2(int v) {
    int n = 0;
    while ((1 << n) < v) ++n;
    return n;
}

// Block index in the twiddled order: the low bits of both coordinates
// interleaved (y in the even bits), the larger dimension's high bits above.
uint32_t TwiddledIndex(int bx, int by, int blocksX, int blocksY) {
    const int minDim = blocksX < blocksY ? blocksX : blocksY;
    const int bits = Log2(minDim);
    uint32_t index = 0;
    for (int i = 0; i < bits; ++i)
        index |= uint32_t((by >> i) & 1) << (2 * i) | uint32_t((bx >> i) & 1) << (2 * i + 1);
    if (blocksX > blocksY)
        index |= uint32_t(bx >> bits) << (2 * bits);
    else if (blocksY > blocksX)
        index |= uint32_t(by >> bits) << (2 * bits);
    return index;
}

uint32_t ReadLE32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct Colour {
    int r, g, b, a;  // 5-bit colour, 4-bit alpha
};

int Expand4To5(int v) { return (v << 1) | (v >> 3); }
int Expand3To5(int v) { return (v << 2) | (v >> 1); }

Colour UnpackColourB(uint32_t bits) {
    if (bits & 0x8000u) return Colour{int((bits >> 10) & 31), int((bits >> 5) & 31), int(bits & 31), 15};
    return Colour{Expand4To5(int((bits >> 8) & 15)), Expand4To5(int((bits >> 4) & 15)), Expand4To5(int(bits & 15)),
                  int((bits >> 12) & 7) * 2};
}

Colour UnpackColourA(uint32_t bits) {
    if (bits & 0x8000u) {
        const int b4 = int((bits >> 1) & 15);
        return Colour{int((bits >> 10) & 31), int((bits >> 5) & 31), Expand4To5(b4), 15};
    }
    const int b3 = int((bits >> 1) & 7);
    return Colour{Expand4To5(int((bits >> 8) & 15)), Expand4To5(int((bits >> 4) & 15)), Expand3To5(b3),
                  int((bits >> 12) & 7) * 2};
}

// The four blocks around a pixel, unpacked into a window of 2 × 2 blocks.
struct Window {
    Colour a[4], b[4];          // blocks (0,0), (1,0), (0,1), (1,1)
    int values[16][8] = {};     // modulation values, x then y, in window pixels
    int modes[16][8] = {};      // 0 plain; 2 bpp interpolated: 1 both, 2 horizontal, 3 vertical; 4 bpp: 1 punch-through
    bool stored[16][8] = {};
};

void UnpackModulation(uint32_t modulation, bool modeFlag, bool twoBpp, int ox, int oy, Window& w) {
    const int bw = twoBpp ? 8 : 4;
    if (!twoBpp) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                w.values[ox + x][oy + y] = int(modulation & 3u);
                modulation >>= 2;
                w.modes[ox + x][oy + y] = modeFlag ? 1 : 0;
                w.stored[ox + x][oy + y] = true;
            }
        return;
    }
    if (!modeFlag) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < bw; ++x) {
                w.values[ox + x][oy + y] = (modulation & 1u) ? 3 : 0;
                modulation >>= 1;
                w.modes[ox + x][oy + y] = 0;
                w.stored[ox + x][oy + y] = true;
            }
        return;
    }
    // Interpolated: the first stored value's low bit chooses between the
    // two-direction mode and the one-direction ones; the centre pixel's low
    // bit then chooses vertical over horizontal, and both borrow their
    // missing low bit from the bit above.
    int mode = 1;
    if (modulation & 1u) {
        mode = (modulation & (1u << 20)) ? 3 : 2;
        if (modulation & (1u << 21))
            modulation |= 1u << 20;
        else
            modulation &= ~(1u << 20);
    }
    if (modulation & 2u)
        modulation |= 1u;
    else
        modulation &= ~1u;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < bw; ++x) {
            w.modes[ox + x][oy + y] = mode;
            const bool isStored = ((x ^ y) & 1) == 0;
            w.stored[ox + x][oy + y] = isStored;
            if (isStored) {
                w.values[ox + x][oy + y] = int(modulation & 3u);
                modulation >>= 2;
            }
        }
}

constexpr int kWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};

int Interpolate(int p, int q, int r, int s, int fx, int fy, int n) {
    const int top = p * n + fx * (q - p);
    const int bottom = r * n + fx * (s - r);
    return top * 4 + fy * (bottom - top);
}

bool DecodePVRTC(int format, int width, int height, const uint8_t* source, int destinationWidth, uint8_t* out) {
    const bool twoBpp = Is2bpp(format);
    const int bw = twoBpp ? 8 : 4;
    const int blocksX = width / bw < 2 ? 2 : width / bw;
    const int blocksY = height / 4 < 2 ? 2 : height / 4;
    const int gridW = blocksX * bw, gridH = blocksY * 4;

    Window w;
    int cached[4] = {-1, -1, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int bx0 = ((x - bw / 2) & (gridW - 1)) / bw;
            const int by0 = ((y - 2) & (gridH - 1)) / 4;
            const int bx1 = (bx0 + 1) & (blocksX - 1);
            const int by1 = (by0 + 1) & (blocksY - 1);
            const int fx = (x + bw / 2) % bw;
            const int fy = (y + 2) % 4;
            const int blocks[4][2] = {{bx0, by0}, {bx1, by0}, {bx0, by1}, {bx1, by1}};
            int indices[4];
            for (int i = 0; i < 4; ++i) indices[i] = int(TwiddledIndex(blocks[i][0], blocks[i][1], blocksX, blocksY));
            if (std::memcmp(indices, cached, sizeof indices) != 0) {
                for (int i = 0; i < 4; ++i) {
                    const uint8_t* block = source + size_t(indices[i]) * 8;
                    const uint32_t modulation = ReadLE32(block);
                    const uint32_t colours = ReadLE32(block + 4);
                    w.a[i] = UnpackColourA(colours & 0xFFFFu);
                    w.b[i] = UnpackColourB(colours >> 16);
                    UnpackModulation(modulation, (colours & 1u) != 0, twoBpp, (i & 1) * bw, (i >> 1) * 4, w);
                }
                std::memcpy(cached, indices, sizeof indices);
            }

            int ca[4], cb[4];
            const Colour* A = w.a;
            const Colour* B = w.b;
            const int chA[4][4] = {{A[0].r, A[1].r, A[2].r, A[3].r}, {A[0].g, A[1].g, A[2].g, A[3].g},
                                   {A[0].b, A[1].b, A[2].b, A[3].b}, {A[0].a, A[1].a, A[2].a, A[3].a}};
            const int chB[4][4] = {{B[0].r, B[1].r, B[2].r, B[3].r}, {B[0].g, B[1].g, B[2].g, B[3].g},
                                   {B[0].b, B[1].b, B[2].b, B[3].b}, {B[0].a, B[1].a, B[2].a, B[3].a}};
            for (int c = 0; c < 4; ++c) {
                int va = Interpolate(chA[c][0], chA[c][1], chA[c][2], chA[c][3], fx, fy, bw);
                int vb = Interpolate(chB[c][0], chB[c][1], chB[c][2], chB[c][3], fx, fy, bw);
                if (c < 3) {
                    va = twoBpp ? va / 4 : va / 2;
                    vb = twoBpp ? vb / 4 : vb / 2;
                    ca[c] = va + (va >> 5);
                    cb[c] = vb + (vb >> 5);
                } else {
                    if (twoBpp) {
                        va /= 2;
                        vb /= 2;
                    }
                    ca[c] = va + (va >> 4);
                    cb[c] = vb + (vb >> 4);
                }
            }

            const int wx = bw / 2 + fx, wy = 2 + fy;
            const int value = w.values[wx][wy];
            const int mode = w.modes[wx][wy];
            int weight;
            bool transparent = false;
            if (!twoBpp && mode == 1) {
                weight = kPunchThroughWeights[value];
                transparent = value == 2;
            } else if (twoBpp && mode != 0 && !w.stored[wx][wy]) {
                const int left = kWeights[w.values[wx - 1][wy]], right = kWeights[w.values[wx + 1][wy]];
                const int above = kWeights[w.values[wx][wy - 1]], below = kWeights[w.values[wx][wy + 1]];
                if (mode == 1)
                    weight = (left + right + above + below + 2) / 4;
                else if (mode == 2)
                    weight = (left + right + 1) / 2;
                else
                    weight = (above + below + 1) / 2;
            } else {
                weight = kWeights[value];
            }
            uint8_t* p = out + (size_t(y) * size_t(destinationWidth) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) p[c] = uint8_t((ca[c] * 8 + (cb[c] - ca[c]) * weight) >> 3);
            if (transparent) p[3] = 0;
        }
    }
    return true;
}

}  // namespace

size_t GetPVRTCSourceByteCount(int format, int width, int height) {
    if (!IsPVRTC(format) || !IsPowerOfTwo(width) || !IsPowerOfTwo(height)) return 0;
    const int bw = Is2bpp(format) ? 8 : 4;
    const size_t blocksX = size_t(width / bw < 2 ? 2 : width / bw);
    const size_t blocksY = size_t(height / 4 < 2 ? 2 : height / 4);
    return blocksX * blocksY * 8;
}

bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* source, int destinationWidth,
                                   int destinationHeight, uint8_t* destination) {
    if (format >= 45 && format <= 47)
        return s_ETC2Decoder &&
               s_ETC2Decoder(format, width, height, source, destinationWidth, destinationHeight, destination);
    if (!IsPVRTC(format)) return false;
    if (width <= 0 || height <= 0) return true;
    // The block walk wraps by masking: a size that is no power of two would
    // read outside the data.
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || !source || !destination) return false;
    return DecodePVRTC(format, width, height, source, destinationWidth, destination);
}

bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* const* source,
                                   int destinationWidth, int destinationHeight, uint8_t* destination) {
    return DecompressNativeTextureFormat(format, width, height, source ? *source : nullptr, destinationWidth,
                                         destinationHeight, destination);
}

bool DecompressNativeTextureFormatChecked(int format, int width, int height, const uint8_t* source,
                                          size_t sourceBytes, int destinationWidth, int destinationHeight,
                                          uint8_t* destination) {
    if (IsPVRTC(format) && width > 0 && height > 0 && sourceBytes < GetPVRTCSourceByteCount(format, width, height))
        return false;
    return DecompressNativeTextureFormat(format, width, height, source, destinationWidth, destinationHeight,
                                         destination);
}

void SetETC2Decoder(ETC2Decoder decoder) { s_ETC2Decoder = decoder; }

#pragma once
#include <cstdint>

#include "Runtime/Graphics/Image/TextureFormat.h"

// Software ETC2 decoding and the small block-image routines texture code
// shares.
//
// The decoders read ceil(width / 4) × ceil(height / 4) blocks in row order
// and write 8-bit RGBA pixels, destinationWidth × 4 bytes a row; texels at or
// beyond the destination's width or height are not written.

void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                   int destinationHeight);
// Punch-through alpha: transparent texels are (0, 0, 0, 0), the rest opaque.
void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                     int destinationHeight);
// 16-byte blocks: the EAC alpha block, then the colour block.
void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                     int destinationHeight);
// The three decoders behind one entry (the shape of the shell's ETC2
// decoder hook); false, writing nothing, for any other format.
bool DecodeETC2Image(int format, int width, int height, const uint8_t* source, int destinationWidth,
                     int destinationHeight, uint8_t* destination);

// Copies the block rows of a block-compressed image to the start of the
// rows of a larger one; with zeroFill the rest of each row and the block
// rows below are cleared.
void CopyBlocksPadded(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                      uint8_t* destination, int destinationWidth, int destinationHeight, bool zeroFill);
// DXT1 blocks to 16-byte blocks with an explicit opaque alpha block first.
void WidenDXT1Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth);
// Repeats the last used column and row over the unused part of the image.
void PadImageEdges(TextureFormat format, int width, int height, int rowBytes, uint8_t* pixels, int usedWidth,
                   int usedHeight);
// 1 + the highest set bit of the largest side; 0 when all are 0.
int MipLevelCount(unsigned width, unsigned height, unsigned depth);
// The image's size as the device keeps it (24-bit images as 32-bit).
uint32_t GetDeviceImageSize(int width, int height, TextureFormat format);

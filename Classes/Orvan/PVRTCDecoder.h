#pragma once
#include <cstddef>
#include <cstdint>

// The CPU decoder of compressed texture formats the device cannot sample:
// the four PVRTC formats (30 RGB 2 bpp, 31 RGBA 2 bpp, 32 RGB 4 bpp, 33
// RGBA 4 bpp) into 8-bit RGBA, and the three ETC2 formats (45, 46, 47)
// through their decoder. Rows of the destination are destinationWidth × 4
// bytes apart.

// False, writing nothing, for any other format, for a PVRTC size that is not
// a power of two, and for ETC2 without a decoder. A size of 0 or less writes
// nothing and succeeds.
bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* source, int destinationWidth,
                                   int destinationHeight, uint8_t* destination);
// The same with the source given by a pointer to the image's data pointer.
bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* const* source,
                                   int destinationWidth, int destinationHeight, uint8_t* destination);
// The same, refusing a source shorter than the format needs.
bool DecompressNativeTextureFormatChecked(int format, int width, int height, const uint8_t* source,
                                          size_t sourceBytes, int destinationWidth, int destinationHeight,
                                          uint8_t* destination);

// Bytes of PVRTC data for the size: blocks across × blocks down × 8 (at
// least two blocks each way); 0 for another format or a bad size.
size_t GetPVRTCSourceByteCount(int format, int width, int height);

// The ETC2 decoder the texture subsystem installs (null: none).
using ETC2Decoder = bool (*)(int format, int width, int height, const uint8_t* source, int destinationWidth,
                             int destinationHeight, uint8_t* destination);
void SetETC2Decoder(ETC2Decoder decoder);

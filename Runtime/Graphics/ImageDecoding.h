#pragma once
#include <cstddef>
#include <cstdint>

class Texture2D;

// PNG and JPEG bytes into textures. Files are top row first and textures
// bottom row first, so the first file row becomes the last image row. The
// texture is (re)initialised to the image's size when it differs, or when it
// has no pixel buffer; the pixels go into level 0 of image 0.
//
// Compression on load would need a device with DXT textures, which none here
// has: `compress` is accepted and ignored, and `outPixels` (when given) is
// set to null.

// Colour or grey JPEG into RGB24 (grey as equal channels). False on any
// library error.
bool DecodeJPGIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress, uint8_t** outPixels);
// Any PNG into ARGB32: 16-bit channels keep their high bytes, palettes and
// tRNS chunks expand to alpha, grey becomes RGB. False for data that does
// not start with the PNG signature and on any library error.
bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress, uint8_t** outPixels);
// JPEG, else PNG, else the 8 x 8 missing-image picture; then the texture
// is uploaded (and, with `makeUnreadable`, drops its CPU copy and keeps its
// device copy through unloads). True when the texture holds a picture.
bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress, bool makeUnreadable);

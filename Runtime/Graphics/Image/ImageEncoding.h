#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Image/ImageReference.h"

// PNG and JPEG encoding of images. Images are stored bottom row first and
// the files top row first, so the last image row becomes the first file row.

// RGB (colour type 2) for RGB24 and RGB16 images, RGBA (colour type 6) for
// every other format; compression level 1. Appends to `output`; true when it
// holds a file.
bool EncodePNG(const ImageReference& image, DynamicArray<uint8_t>& output);
// EncodePNG, then the bytes written to `path`; false when either fails.
bool EncodePNGToFile(const ImageReference& image, const char* path);
// Baseline-or-progressive JPEG at libjpeg's `quality`. False (and the
// output possibly partial) when the library reports an error.
bool EncodeJPG(const ImageReference& image, DynamicArray<uint8_t>& output, int quality);

// Appends bytes, growing the capacity by doubling.
void AppendBytes(DynamicArray<uint8_t>& output, const uint8_t* bytes, size_t length);

#include "Runtime/Graphics/Image/ImageEncoding.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Graphics/Image/Image.h"

void AppendBytes(DynamicArray<uint8_t>& output, const uint8_t* bytes, size_t length) {
    if (length == 0) return;
    const size_t at = output.size();
    if (at + length > output.capacity()) output.Reserve(std::max(at + length, output.capacity() * 2));
    output.ResizeUninitialized(at + length);
    std::memcpy(output.data() + at, bytes, length);
}

namespace {

// ---- PNG ----

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    AppendBytes(*static_cast<DynamicArray<uint8_t>*>(png_get_io_ptr(png)), data, length);
}
void PngFlush(png_structp) {}
void PngWarning(png_structp, png_const_charp) {}

// Every local here is trivially destructible: libpng reports errors by
// long-jumping back to the setjmp.
bool WritePNGRows(const ImageReference& image, int colorType, DynamicArray<uint8_t>* output) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, output, &PngWrite, &PngFlush);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image.GetWidth()), png_uint_32(image.GetHeight()), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = image.GetHeight() - 1; y >= 0; --y)
        png_write_row(png, image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- JPEG ----

constexpr size_t kJpegStagingSize = 65535;

struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    longjmp(error->jump, 1);
}
void JpegOutputMessage(j_common_ptr) {}

// Fills a staging buffer; each full buffer is appended whole.
struct JpegDestination {
    jpeg_destination_mgr manager;
    DynamicArray<uint8_t>* output;
    JOCTET* staging;
};

void JpegInitDestination(j_compress_ptr info) {
    auto* d = reinterpret_cast<JpegDestination*>(info->dest);
    d->manager.next_output_byte = d->staging;
    d->manager.free_in_buffer = kJpegStagingSize;
}
boolean JpegEmptyOutput(j_compress_ptr info) {
    auto* d = reinterpret_cast<JpegDestination*>(info->dest);
    AppendBytes(*d->output, d->staging, kJpegStagingSize);
    d->manager.next_output_byte = d->staging;
    d->manager.free_in_buffer = kJpegStagingSize;
    return TRUE;
}
void JpegTermDestination(j_compress_ptr info) {
    auto* d = reinterpret_cast<JpegDestination*>(info->dest);
    AppendBytes(*d->output, d->staging, kJpegStagingSize - d->manager.free_in_buffer);
}

// Trivially destructible locals only: errors long-jump back here.
bool CompressRows(const ImageReference& rgb, int quality, JpegDestination* destination, JpegError* error,
                  jpeg_compress_struct* info) {
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = &JpegErrorExit;
    error->manager.output_message = &JpegOutputMessage;
    if (setjmp(error->jump)) {
        jpeg_destroy_compress(info);
        return false;
    }
    jpeg_create_compress(info);
    destination->manager.init_destination = &JpegInitDestination;
    destination->manager.empty_output_buffer = &JpegEmptyOutput;
    destination->manager.term_destination = &JpegTermDestination;
    info->dest = &destination->manager;
    info->image_width = JDIMENSION(rgb.GetWidth());
    info->image_height = JDIMENSION(rgb.GetHeight());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, FALSE);
    jpeg_start_compress(info, TRUE);
    for (int y = rgb.GetHeight() - 1; y >= 0; --y) {
        JSAMPROW row = rgb.GetImageData() + size_t(y) * size_t(rgb.GetRowBytes());
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
    return true;
}

}  // namespace

bool EncodePNG(const ImageReference& image, DynamicArray<uint8_t>& output) {
    if (image.IsEmpty()) return false;
    const bool rgb = image.GetFormat() == kTexFormatRGB24 || image.GetFormat() == kTexFormatRGB16;
    const TextureFormat format = rgb ? kTexFormatRGB24 : kTexFormatRGBA32;
    output.Reserve(std::max<size_t>(output.capacity(), 4096));
    const size_t before = output.size();
    bool written;
    if (image.GetFormat() == format) {
        written = WritePNGRows(image, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, &output);
    } else {
        Image converted(image.GetWidth(), image.GetHeight(), format);
        if (converted.IsEmpty()) return false;
        converted.BlitImage(image);
        written = WritePNGRows(converted, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, &output);
    }
    return written && output.size() > before;
}

bool EncodePNGToFile(const ImageReference& image, const char* path) {
    DynamicArray<uint8_t> bytes(kMemDynamicArray);
    if (!EncodePNG(image, bytes)) return false;
    return WriteFileBytes(bytes.data(), int64_t(bytes.size()), path);
}

// The library's RGB is red first here, so RGB24 rows go in as they are.
bool EncodeJPG(const ImageReference& image, DynamicArray<uint8_t>& output, int quality) {
    if (image.IsEmpty()) return false;
    Image rgb(image.GetWidth(), image.GetHeight(), kTexFormatRGB24);
    if (rgb.IsEmpty()) return false;
    rgb.BlitImage(image);
    Image staging(int(kJpegStagingSize), 1, kTexFormatAlpha8);
    if (staging.IsEmpty()) return false;
    JpegDestination destination{};
    destination.output = &output;
    destination.staging = staging.GetImageData();
    JpegError error{};
    jpeg_compress_struct info{};
    return CompressRows(rgb, quality, &destination, &error, &info);
}

#include "Runtime/Core/Misc/PixelImage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Memory/MemoryManager.h"

bool PixelImage::Init(int width, int height, int format) {
    Free();
    if ((format != kTexFormatRGB24 && format != kTexFormatRGBA32) || width < 0 || height < 0) return false;
    const size_t bytes = size_t(width) * size_t(height) * size_t(format == kTexFormatRGB24 ? 3 : 4);
    if (bytes > 0) {
        m_Pixels = static_cast<uint8_t*>(
            MallocWithLabel(bytes, 16, m_Label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (!m_Pixels) return false;
        std::memset(m_Pixels, 0, bytes);
    }
    m_Width = width;
    m_Height = height;
    m_Format = format;
    return true;
}

bool PixelImage::Reformat(int width, int height, int format) {
    if (width == m_Width && height == m_Height && format == m_Format) return true;
    PixelImage converted(m_Label);
    if (!converted.Init(width, height, format)) return false;
    const int inBpp = GetBytesPerPixel();
    const int outBpp = converted.GetBytesPerPixel();
    const int rows = std::min(height, m_Height);
    const int columns = std::min(width, m_Width);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* in = m_Pixels + size_t(y) * GetRowBytes();
        uint8_t* out = converted.m_Pixels + size_t(y) * converted.GetRowBytes();
        for (int x = 0; x < columns; ++x) {
            std::memcpy(out + x * outBpp, in + x * inBpp, 3);
            if (outBpp == 4) out[x * 4 + 3] = inBpp == 4 ? in[x * 4 + 3] : 255;
        }
    }
    Free();
    m_Width = converted.m_Width;
    m_Height = converted.m_Height;
    m_Format = converted.m_Format;
    m_Pixels = converted.m_Pixels;
    converted.m_Pixels = nullptr;
    return true;
}

void PixelImage::Free() {
    if (m_Pixels) FreeWithLabel(m_Pixels, m_Label);
    m_Pixels = nullptr;
    m_Width = m_Height = m_Format = 0;
}

namespace {

struct PngWriteContext {
    void (*append)(void*, const uint8_t*, size_t);
    void* context;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* ctx = static_cast<PngWriteContext*>(png_get_io_ptr(png));
    ctx->append(ctx->context, data, length);
}
void PngFlush(png_structp) {}

void AppendToVector(void* context, const uint8_t* bytes, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + length);
}

}  // namespace

namespace {

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool EncodeRows(png_const_bytep* rows, int width, int height, int colorType, PngWriteContext* ctx) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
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
    png_set_write_fn(png, ctx, &PngWrite, &PngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows), png_uint_32(height));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool EncodePixelImageAsPNG(const PixelImage& image, void (*append)(void* context, const uint8_t*, size_t),
                           void* context) {
    if (!image.GetPixels() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
    // Read-back rows start at the bottom; a PNG starts at the top.
    std::vector<png_const_bytep> rows(size_t(image.GetHeight()));
    for (int y = 0; y < image.GetHeight(); ++y)
        rows[size_t(y)] = image.GetPixels() + size_t(image.GetHeight() - 1 - y) * image.GetRowBytes();
    PngWriteContext ctx{append, context};
    const int colorType = image.GetFormat() == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    return EncodeRows(rows.data(), image.GetWidth(), image.GetHeight(), colorType, &ctx);
}

bool WritePixelImageAsPNG(const PixelImage& image, std::string_view path) {
    std::vector<uint8_t> bytes;
    if (!EncodePixelImageAsPNG(image, &AppendToVector, &bytes)) return false;
    return WriteFileBytes(bytes.data(), int64_t(bytes.size()), path);
}

#include "Platform/Host/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/Host/ParseErrors.h"

namespace host {
namespace {

// The fast encoder: no filter (the default tries all five on every row),
// zlib's fastest level, whose matching still finds the long runs of a
// rendered frame, and large compressed chunks so that few writes reach the
// file. On a busy frame the file is about half as large again as the
// smallest.
void ChooseFastEncoding(png_structp png) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_buffer_size(png, 256 * 1024);
}

}  // namespace

bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, const PngWriteOptions& options,
              std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) return Fail(error, "no image to write");
    const size_t rowBytes = options.rowBytes ? options.rowBytes : static_cast<size_t>(width) * 4;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, "cannot create " + path + ": " + std::strerror(errno));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return Fail(error, "out of memory encoding " + path);
    }
    // The file's rows top to bottom, wherever they lie in memory.
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int source = options.bottomUp ? height - 1 - y : y;
        rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(source) * rowBytes;
    }

    // libpng reports errors by long jump; nothing with a destructor lives
    // between here and the jump target except `rows`, made before it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        return Fail(error, "cannot encode " + path);
    }
    png_init_io(png, file);
    if (options.fast) ChooseFastEncoding(png);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) return Fail(error, "cannot write " + path + ": " + std::strerror(errno));
    return true;
}

bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, size_t rowBytes,
              std::string* error) {
    PngWriteOptions options;
    options.rowBytes = rowBytes;
    return WritePNG(path, width, height, rgba, options, error);
}

}  // namespace host

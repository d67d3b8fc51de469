#include "Runtime/Graphics/ImageDecoding.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

// Makes the texture `width` x `height` in `format` unless it already is and
// has pixels; then the level-0 reference, which must match exactly.
bool PrepareTexture(Texture2D& texture, int width, int height, TextureFormat format, ImageReference* level) {
    if (texture.GetDataWidth() != width || texture.GetDataHeight() != height || texture.GetTextureFormat() != format ||
        !texture.GetRawImageData()) {
        const int flags = texture.HasMipMap() ? kTextureInitMipMaps : 0;
        if (!texture.InitTexture(width, height, format, flags, 1)) return false;
    }
    if (!texture.GetImageReference(level, 0, 0)) return false;
    return level->GetWidth() == width && level->GetHeight() == height && level->GetFormat() == format &&
           !level->IsEmpty();
}

// ---- JPEG ----

struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    ConsolePrintf("%s\n", message);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void JpegQuietMessage(j_common_ptr) {}

// What the decode keeps across a long jump: in memory, not in registers.
struct JpegDecodeState {
    jpeg_decompress_struct info;
    JpegError error;
    uint8_t* scanline;
    Texture2D* texture;
};

// Only trivially destructible locals: libjpeg errors long-jump back here.
bool DecodeJPG(JpegDecodeState* s, const uint8_t* data, size_t size) {
    s->info.err = jpeg_std_error(&s->error.manager);
    s->error.manager.error_exit = &JpegErrorExit;
    s->error.manager.output_message = &JpegQuietMessage;
    if (setjmp(s->error.jump)) {
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    jpeg_create_decompress(&s->info);
    jpeg_mem_src(&s->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s->info, TRUE);
    jpeg_start_decompress(&s->info);

    const uint64_t rowBytes = uint64_t(s->info.output_width) * uint64_t(s->info.output_components);
    const int components = s->info.output_components;
    const int width = int(s->info.output_width);
    const int height = int(s->info.output_height);
    ImageReference level;
    if (rowBytes > 0x7FFFFFFFull || (components != 1 && components != 3) || height <= 0 ||
        !PrepareTexture(*s->texture, width, height, kTexFormatRGB24, &level)) {
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    s->scanline = static_cast<uint8_t*>(std::malloc(size_t(rowBytes)));
    if (!s->scanline) {
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    for (int k = 0; k < height && s->info.output_scanline < s->info.output_height; ++k) {
        JSAMPROW row = s->scanline;
        jpeg_read_scanlines(&s->info, &row, 1);
        uint8_t* out = level.GetImageData() + size_t(height - 1 - k) * size_t(level.GetRowBytes());
        if (components == 3) {
            // The library's RGB is red first, as RGB24 is.
            std::memcpy(out, s->scanline, size_t(width) * 3);
        } else {
            for (int x = 0; x < width; ++x) out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = s->scanline[x];
        }
    }
    jpeg_finish_decompress(&s->info);
    jpeg_destroy_decompress(&s->info);
    return true;
}

// ---- PNG ----

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "read past the end of the data");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}
void PngWarning(png_structp, png_const_charp) {}
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct PngDecodeState {
    png_structp png;
    png_infop info;
    png_bytep* rows;
    PngSource source;
    Texture2D* texture;
};

// Only trivially destructible locals: libpng errors long-jump back here.
bool DecodePNG(PngDecodeState* s) {
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngError, &PngWarning);
    if (!s->png) return false;
    s->info = png_create_info_struct(s->png);
    if (!s->info) {
        png_destroy_read_struct(&s->png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(s->png))) {
        png_destroy_read_struct(&s->png, &s->info, nullptr);
        return false;
    }
    png_set_read_fn(s->png, &s->source, &PngRead);
    png_read_info(s->png, s->info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(s->png, s->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    png_set_strip_16(s->png);
    png_set_packing(s->png);
    const bool hasTRNS = png_get_valid(s->png, s->info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE || (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) || hasTRNS)
        png_set_expand(s->png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s->png);
    png_set_swap_alpha(s->png);
    png_set_filler(s->png, 255, PNG_FILLER_BEFORE);
    double fileGamma = 0;
    if (png_get_gAMA(s->png, s->info, &fileGamma)) png_set_gamma(s->png, 2.0, fileGamma);
    const int passes = png_set_interlace_handling(s->png);
    png_read_update_info(s->png, s->info);

    ImageReference level;
    if (width == 0 || height == 0 || png_get_rowbytes(s->png, s->info) != width * 4 ||
        !PrepareTexture(*s->texture, int(width), int(height), kTexFormatARGB32, &level)) {
        png_destroy_read_struct(&s->png, &s->info, nullptr);
        return false;
    }
    s->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!s->rows) {
        png_destroy_read_struct(&s->png, &s->info, nullptr);
        return false;
    }
    for (png_uint_32 i = 0; i < height; ++i)
        s->rows[i] = level.GetImageData() + size_t(height - 1 - i) * size_t(level.GetRowBytes());
    for (int pass = 0; pass < passes; ++pass) png_read_rows(s->png, s->rows, nullptr, height);
    png_read_end(s->png, nullptr);
    png_destroy_read_struct(&s->png, &s->info, nullptr);
    return true;
}

// An 8 x 8 red question mark on white, bottom row first.
constexpr const char* kMissingImageRows[8] = {
    "...RR...", "...RR...", "........", "...RR...", "....RR..", ".RR..RR.", ".RR..RR.", "..RRRR..",
};

void FillMissingImage(Texture2D& texture) {
    if (!texture.InitTexture(8, 8, kTexFormatRGB24, 0, 1)) return;
    ImageReference level;
    if (!texture.GetImageReference(&level, 0, 0)) return;
    for (int y = 0; y < 8; ++y) {
        uint8_t* row = level.GetImageData() + size_t(y) * size_t(level.GetRowBytes());
        for (int x = 0; x < 8; ++x) {
            const bool red = kMissingImageRows[y][x] == 'R';
            row[x * 3] = 255;
            row[x * 3 + 1] = row[x * 3 + 2] = red ? 0 : 255;
        }
    }
}

}  // namespace

bool DecodeJPGIntoTexture(Texture2D& texture, const void* data, size_t size, bool, uint8_t** outPixels) {
    if (outPixels) *outPixels = nullptr;
    if (!data || size == 0) return false;
    auto* state = static_cast<JpegDecodeState*>(std::calloc(1, sizeof(JpegDecodeState)));
    if (!state) return false;
    state->texture = &texture;
    const bool decoded = DecodeJPG(state, static_cast<const uint8_t*>(data), size);
    std::free(state->scanline);
    std::free(state);
    return decoded;
}

bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size, bool, uint8_t** outPixels) {
    if (outPixels) *outPixels = nullptr;
    if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) return false;
    PngDecodeState state{};
    state.source = {static_cast<const uint8_t*>(data), size, 0};
    state.texture = &texture;
    const bool decoded = DecodePNG(&state);
    std::free(state.rows);
    return decoded;
}

bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress, bool makeUnreadable) {
    if (!DecodeJPGIntoTexture(texture, data, size, compress, nullptr) &&
        !DecodePNGIntoTexture(texture, data, size, compress, nullptr))
        FillMissingImage(texture);
    if (makeUnreadable) {
        texture.SetIsReadable(false);
        texture.SetIsUnreloadable(true);
    }
    texture.ApplyWithMipMaps();
    return true;
}

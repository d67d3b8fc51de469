#include <gtest/gtest.h>
#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <filesystem>
#include <vector>

#include "Runtime/Core/Misc/TextureServices.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

// A PNG written by libpng itself, rows top first; the palette and tRNS
// chunks when given.
Bytes MakePng(int width, int height, int bitDepth, int colorType, const std::vector<Bytes>& rows,
              const std::vector<png_color>& palette = {}, const Bytes& alpha = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendToBytes, &NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
    png_write_info(png, info);
    for (const Bytes& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void JpegInit(j_compress_ptr) {}
boolean JpegEmpty(j_compress_ptr) { return FALSE; }
void JpegTerm(j_compress_ptr) {}

// A grey 8 x 8 JPEG whose file rows step from dark (top) to light.
Bytes MakeGreyJpeg() {
    std::vector<JOCTET> buffer(1 << 16);
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_destination_mgr dest{};
    dest.next_output_byte = buffer.data();
    dest.free_in_buffer = buffer.size();
    dest.init_destination = &JpegInit;
    dest.empty_output_buffer = &JpegEmpty;
    dest.term_destination = &JpegTerm;
    info.dest = &dest;
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < 8; ++y) {
        JSAMPLE row[8];
        for (JSAMPLE& v : row) v = JSAMPLE(y * 32);
        JSAMPROW p = row;
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    const size_t used = buffer.size() - dest.free_in_buffer;
    jpeg_destroy_compress(&info);
    return Bytes(buffer.begin(), buffer.begin() + long(used));
}

class ImageCodecTest : public texturetest::TextureTest {};

TEST_F(ImageCodecTest, EncodeToPNGStartsWithTheTopRow) {
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    const uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::memcpy(texture->GetRawImageData(), pixels, 16);
    DynamicArray<uint8_t> png;
    ASSERT_TRUE(texture->EncodeTo(png, 0));
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGBA);  // the IHDR colour type byte

    // Decoded back (as ARGB32), image row 0 is what it was.
    Texture2D* back = NewTexture();
    ASSERT_TRUE(DecodePNGIntoTexture(*back, png.data(), png.size(), false, nullptr));
    ASSERT_EQ(back->GetTextureFormat(), kTexFormatARGB32);
    const uint8_t* argb = back->GetRawImageData();
    EXPECT_EQ((Bytes(argb, argb + 8)), (Bytes{4, 1, 2, 3, 8, 5, 6, 7}));
    EXPECT_EQ((Bytes(argb + 8, argb + 16)), (Bytes{12, 9, 10, 11, 16, 13, 14, 15}));

    DynamicArray<uint8_t> jpg;
    EXPECT_TRUE(texture->EncodeTo(jpg, 1, 90));
    Texture2D* compressed = NewTexture();
    ASSERT_TRUE(compressed->InitTexture(4, 4, kTexFormatDXT1));
    DeviceLogCapture log;
    EXPECT_FALSE(compressed->EncodeTo(png, 0));
    EXPECT_EQ(log.Count("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"), 1);
}

TEST_F(ImageCodecTest, GreyJPEGLoadsAsEqualChannels) {
    const Bytes jpeg = MakeGreyJpeg();
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(LoadImageIntoTexture(*texture, jpeg.data(), jpeg.size(), false, false));
    ASSERT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    ASSERT_EQ(texture->GetDataWidth(), 8);
    const uint8_t* rgb = texture->GetRawImageData();
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(rgb[i * 3], rgb[i * 3 + 1]);
        EXPECT_EQ(rgb[i * 3], rgb[i * 3 + 2]);
    }
    // The top file row (dark) is the last image row.
    EXPECT_LT(rgb[7 * 24], 16);
    EXPECT_GT(rgb[0], 200);
    EXPECT_TRUE(texture->IsUploaded());
}

TEST_F(ImageCodecTest, PNGKindsExpandToARGB32) {
    struct Case {
        const char* name;
        Bytes png;
        Bytes firstPixel;  // ARGB of image row 0 (the last file row)
    };
    const std::vector<png_color> palette = {{10, 20, 30}, {40, 50, 60}};
    const Case cases[] = {
        {"palette with tRNS", MakePng(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{1, 0}}, palette, {128, 255}), {255, 40, 50, 60}},
        {"16-bit RGB", MakePng(1, 2, 16, PNG_COLOR_TYPE_RGB, {{1, 2, 3, 4, 5, 6}, {0xAB, 0, 0xCD, 0, 0xEF, 0}}),
         {255, 0xAB, 0xCD, 0xEF}},
        {"grey alpha", MakePng(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{77, 99}}), {99, 77, 77, 77}},
        {"1-bit grey", MakePng(8, 1, 1, PNG_COLOR_TYPE_GRAY, {{0x80}}), {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Texture2D* texture = NewTexture();
        ASSERT_TRUE(DecodePNGIntoTexture(*texture, c.png.data(), c.png.size(), false, nullptr)) << c.name;
        const uint8_t* p = texture->GetRawImageData();
        EXPECT_EQ(Bytes(p, p + 4), c.firstPixel) << c.name;
    }
    // The palette's second entry keeps the alpha of tRNS entry 0.
    Texture2D* texture = NewTexture();
    const Bytes& png = cases[0].png;
    ASSERT_TRUE(DecodePNGIntoTexture(*texture, png.data(), png.size(), false, nullptr));
    EXPECT_EQ(texture->GetRawImageData()[4], 128);
}

TEST_F(ImageCodecTest, UnreadableInputGivesTheMissingImagePicture) {
    const uint8_t five[5] = {1, 2, 3, 4, 5};
    const Bytes notPng = MakePng(2, 2, 8, PNG_COLOR_TYPE_RGB, {Bytes(6), Bytes(6)});
    Bytes truncated(notPng.begin(), notPng.begin() + long(notPng.size() / 2));
    for (const Bytes& data : {Bytes(five, five + 5), truncated}) {
        Texture2D* texture = NewTexture();
        EXPECT_TRUE(LoadImageIntoTexture(*texture, data.data(), data.size(), false, false));
        ASSERT_EQ(texture->GetDataWidth(), 8);
        ASSERT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        const uint8_t* p = texture->GetRawImageData();
        EXPECT_EQ((Bytes(p, p + 3)), (Bytes{255, 255, 255}));             // row 0, pixel 0: white
        EXPECT_EQ((Bytes(p + 9, p + 12)), (Bytes{255, 0, 0}));            // row 0, pixel 3: red
        EXPECT_EQ((Bytes(p + 7 * 24 + 6, p + 7 * 24 + 9)), (Bytes{255, 0, 0}));  // row 7, pixel 2
    }
    EXPECT_FALSE(DecodeJPGIntoTexture(*NewTexture(), five, 5, false, nullptr));
}

TEST_F(ImageCodecTest, DecodingUsesTheTexturesStateSafely) {
    const Bytes png = MakePng(2, 1, 8, PNG_COLOR_TYPE_RGB, {{1, 2, 3, 4, 5, 6}});

    // A non-readable texture of the image's size without pixels is filled again.
    Texture2D* dropped = NewTexture();
    ASSERT_TRUE(dropped->InitTexture(2, 1, kTexFormatARGB32));
    dropped->Apply(false, true);
    ASSERT_EQ(dropped->GetRawImageData(), nullptr);
    ASSERT_TRUE(DecodePNGIntoTexture(*dropped, png.data(), png.size(), false, nullptr));
    EXPECT_EQ(dropped->GetRawImageData()[1], 1);

    // A texture the image cannot fit into answers false and keeps its pixels.
    const Bytes wide = MakePng(10001, 1, 8, PNG_COLOR_TYPE_GRAY, {Bytes(10001)});
    Texture2D* small = NewTexture();
    ASSERT_TRUE(small->InitTexture(2, 2, kTexFormatARGB32));
    uint8_t* const before = small->GetRawImageData();
    DeviceLogCapture log;
    EXPECT_FALSE(DecodePNGIntoTexture(*small, wide.data(), wide.size(), false, nullptr));
    EXPECT_EQ(log.Count("Texture has out of range width / height"), 1);
    EXPECT_EQ(small->GetRawImageData(), before);
    EXPECT_EQ(small->GetDataWidth(), 2);

    // Made unreadable by the loader: uploaded, no CPU copy, kept through unloads.
    Texture2D* loaded = NewTexture();
    ASSERT_TRUE(LoadImageIntoTexture(*loaded, png.data(), png.size(), false, true));
    EXPECT_TRUE(loaded->IsUploaded());
    EXPECT_EQ(loaded->GetRawImageData(), nullptr);
    EXPECT_TRUE(loaded->IsUnreloadable());
}

TEST_F(ImageCodecTest, ScreenshotsWriteWithTheTexturesPNGWriter) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvan-texture-shot.png";
    const uint8_t rgb[2 * 1 * 3] = {255, 0, 0, 0, 0, 255};
    ASSERT_TRUE(GetTextureServices().EncodePNGToFile(2, 1, kTexFormatRGB24, 6, rgb, path.c_str()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::filesystem::remove(path);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(DecodePNGIntoTexture(*texture, bytes.data(), bytes.size(), false, nullptr));
    EXPECT_EQ((Bytes(texture->GetRawImageData(), texture->GetRawImageData() + 8)), (Bytes{255, 255, 0, 0, 255, 0, 0, 255}));
    EXPECT_FALSE(GetTextureServices().EncodePNGToFile(2, 1, kTexFormatRGB24, 6, rgb, "/no/such/folder/x.png"));
}

}  // namespace

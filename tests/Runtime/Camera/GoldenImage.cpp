#include "tests/Runtime/Camera/GoldenImage.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Platform/Host/PngWriter.h"

namespace golden {

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

bool UpdateRequested() {
    const char* update = std::getenv("UPDATE_GOLDENS");
    return update && std::strcmp(update, "1") == 0;
}

}  // namespace

bool ReadPNG(const std::string& path, Image& image, std::string* error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        if (error) *error = "libpng could not start";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error) *error = "corrupt PNG " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Whatever the file's layout, hand back 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y) rows[size_t(y)] = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool WritePNG(const std::string& path, const Image& image, std::string* error) {
    return host::WritePNG(path, image.width, image.height, image.rgba.data(), 0, error);
}

Comparison Compare(const Image& frame, const Image& expected, int tolerance) {
    Comparison result;
    result.diff = frame;
    if (frame.width != expected.width || frame.height != expected.height) {
        result.offPixels = frame.width * frame.height;
        result.maxDifference = 255;
        return result;
    }
    for (size_t p = 0; p + 3 < frame.rgba.size(); p += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(frame.rgba[p + c]) - int(expected.rgba[p + c])));
        result.maxDifference = std::max(result.maxDifference, worst);
        uint8_t* out = result.diff.rgba.data() + p;
        if (worst > tolerance) {
            ++result.offPixels;
            out[0] = 255;
            out[1] = out[2] = 0;
        } else {
            for (size_t c = 0; c < 3; ++c) out[c] = uint8_t(out[c] / 4);
        }
        out[3] = 255;
    }
    return result;
}

std::string GoldensFolder() { return std::string(ORVAN_SOURCE_DIR) + "/tests/Runtime/Camera/Goldens"; }

std::string Check(const std::string& name, const Image& frame, int tolerance, double maxOffShare) {
    const std::string goldenPath = GoldensFolder() + "/" + name + ".png";
    std::string error;
    if (UpdateRequested()) {
        std::filesystem::create_directories(GoldensFolder());
        return WritePNG(goldenPath, frame, &error) ? std::string() : "cannot rewrite the golden: " + error;
    }
    Image expected;
    if (!ReadPNG(goldenPath, expected, &error)) return error + " (run with UPDATE_GOLDENS=1 to make it)";
    const Comparison comparison = Compare(frame, expected, tolerance);
    const double allowed = maxOffShare * double(frame.width) * double(frame.height);
    if (double(comparison.offPixels) <= allowed) return {};

    const std::filesystem::path outFolder = std::filesystem::current_path() / "golden-failures";
    std::filesystem::create_directories(outFolder);
    const std::string framePath = (outFolder / (name + ".actual.png")).string();
    const std::string diffPath = (outFolder / (name + ".diff.png")).string();
    WritePNG(framePath, frame);
    WritePNG(diffPath, comparison.diff);
    return std::to_string(comparison.offPixels) + " pixels off (largest difference " +
           std::to_string(comparison.maxDifference) + "); frame " + framePath + ", diff " + diffPath;
}

}  // namespace golden

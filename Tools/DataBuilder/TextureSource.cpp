#include "Tools/DataBuilder/TextureSource.h"

#include <cmath>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/ParticleSources.h"

namespace {

// Large enough for any picture a level needs, small enough that a typo
// does not make a data file of gigabytes.
constexpr int kMaxImageSide = 4096;

struct Rgba {
    uint8_t c[4];
};

int Integer(const TextValue& value, int low, int high, const std::string& what, const std::string& file) {
    const bool integral = value.kind == TextValue::Kind::Integer || value.kind == TextValue::Kind::Unsigned;
    if (!integral || value.integer < low || value.integer > high)
        throw BuildError(file, value.line,
                         what + " is an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return int(value.integer);
}

const TextValue& Required(const TextValue& source, const char* name, const std::string& file) {
    const TextValue* value = source.Find(name);
    if (!value) throw BuildError(file, source.line, std::string("an image gives \"") + name + "\"");
    return *value;
}

std::vector<Rgba> Colors(const TextValue& value, const std::string& file) {
    if (value.kind != TextValue::Kind::Array || value.elements.size() != 2)
        throw BuildError(file, value.line, "\"colors\" is a list of two colours");
    std::vector<Rgba> out;
    for (const TextValue& color : value.elements) {
        if (color.kind != TextValue::Kind::Array || color.elements.size() != 4)
            throw BuildError(file, color.line, "a colour is a list of four bytes r, g, b, a");
        Rgba rgba{};
        for (size_t i = 0; i < 4; ++i)
            rgba.c[i] = uint8_t(Integer(color.elements[i], 0, 255, "a colour byte", file));
        out.push_back(rgba);
    }
    return out;
}

}  // namespace

void ApplyTextureSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    Texture2D& texture = static_cast<Texture2D&>(object);
    for (const auto& [name, value] : source.members)
        if (name != "pattern" && name != "width" && name != "height" && name != "colors" && name != "cell" &&
            name != "encoding" && name != "quality")
            throw BuildError(sourceFile, value.line, "an image has no member \"" + name + "\"");

    const TextValue& patternValue = Required(source, "pattern", sourceFile);
    const std::string pattern = patternValue.kind == TextValue::Kind::String ? patternValue.text : "";
    if (pattern != "checker" && pattern != "gradient" && pattern != "softround")
        throw BuildError(sourceFile, patternValue.line,
                         "\"pattern\" is \"checker\", \"gradient\" or \"softround\"");
    const TextValue& encodingValue = Required(source, "encoding", sourceFile);
    const std::string encoding = encodingValue.kind == TextValue::Kind::String ? encodingValue.text : "";
    if (encoding != "png" && encoding != "jpg")
        throw BuildError(sourceFile, encodingValue.line, "\"encoding\" is \"png\" or \"jpg\"");
    const int width = Integer(Required(source, "width", sourceFile), 1, kMaxImageSide, "\"width\"", sourceFile);
    const int height = Integer(Required(source, "height", sourceFile), 1, kMaxImageSide, "\"height\"", sourceFile);
    const std::vector<Rgba> colors = Colors(Required(source, "colors", sourceFile), sourceFile);

    int cell = 1;
    if (const TextValue* cellValue = source.Find("cell")) {
        if (pattern != "checker") throw BuildError(sourceFile, cellValue->line, "\"cell\" is for the checker only");
        cell = Integer(*cellValue, 1, kMaxImageSide, "\"cell\"", sourceFile);
    } else if (pattern == "checker") {
        throw BuildError(sourceFile, source.line, "an image gives \"cell\"");
    }
    int quality = 75;
    if (const TextValue* qualityValue = source.Find("quality")) {
        if (encoding != "jpg") throw BuildError(sourceFile, qualityValue->line, "\"quality\" is for JPEG only");
        quality = Integer(*qualityValue, 1, 100, "\"quality\"", sourceFile);
    }
    // The file would hold level 0 only; the lower levels are not made from
    // it yet, so they would keep the bytes of a fresh buffer.
    if (texture.HasMipMap())
        throw BuildError(sourceFile, source.line, "a texture with an image has no mip maps (\"m_MipMap\": false)");

    // Rows bottom first, as images are stored. The checker starts with the
    // first colour in the bottom-left cell; the gradient runs from the first
    // colour in the left column to the second in the right one.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            if (pattern == "checker") {
                const Rgba& c = colors[size_t((x / cell + y / cell) % 2)];
                for (int i = 0; i < 4; ++i) out[i] = c.c[i];
            } else if (pattern == "softround") {
                SoftRoundPixel(x, y, width, height, colors[0].c, colors[1].c, out);
            } else {
                const float t = width > 1 ? float(x) / float(width - 1) : 0.f;
                for (int i = 0; i < 4; ++i)
                    out[i] = uint8_t(std::lround(float(colors[0].c[i]) + (float(colors[1].c[i]) - float(colors[0].c[i])) * t));
            }
        }
    }
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, pixels.data());

    DynamicArray<uint8_t> file(kMemTempAlloc);
    const bool encoded = encoding == "png" ? EncodePNG(image, file) : EncodeJPG(image, file, quality);
    if (!encoded || file.empty())
        throw BuildError(sourceFile, source.line, "the image could not be encoded as " + encoding);
    // Loaded as the player loads such a file; readable, so that the pixels
    // stay with the texture and its transfer writes them.
    const bool decoded = encoding == "png" ? DecodePNGIntoTexture(texture, file.data(), file.size(), false, nullptr)
                                           : DecodeJPGIntoTexture(texture, file.data(), file.size(), false, nullptr);
    if (!decoded) throw BuildError(sourceFile, source.line, "the encoded image does not load back");
    LoadImageIntoTexture(texture, file.data(), file.size(), false, false);
}

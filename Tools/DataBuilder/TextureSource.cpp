#include "Tools/DataBuilder/TextureSource.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/LightingSources.h"
#include "Tools/DataBuilder/PatternSource.h"
#include "Tools/DataBuilder/ParticleSources.h"
#include "Tools/DataBuilder/TileSheetSource.h"

namespace {

// Large enough for any picture a level needs, small enough that a typo
// does not make a data file of gigabytes.
constexpr int kMaxImageSide = 4096;

// Rewrites a loaded texture's pixels in another uncompressed format, the
// texture otherwise as the load left it.
void StoreAs(Texture2D& texture, TextureFormat format, const std::string& sourceFile, int line) {
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    const int bpp = GetTextureFormatBytesPerPixel(format);
    const size_t bytes = size_t(width) * size_t(height) * size_t(bpp);
    std::vector<uint8_t> pixels(bytes);
    ImageReference converted(width, height, width * bpp, format, pixels.data());
    ImageReference loaded;
    if (!texture.GetImageReference(&loaded))
        throw BuildError(sourceFile, line, "the loaded image could not be stored in its format");
    converted.BlitImage(loaded);
    if (!texture.InitTexture(width, height, format) || !texture.GetRawImageData())
        throw BuildError(sourceFile, line, "the loaded image could not be stored in its format");
    std::memcpy(texture.GetRawImageData(), pixels.data(), bytes);
    texture.ApplyWithMipMaps();
}

}  // namespace

void ApplyTextureSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    Texture2D& texture = static_cast<Texture2D&>(object);
    for (const auto& [name, value] : source.members)
        if (name != "pattern" && name != "width" && name != "height" && name != "colors" && name != "cell" &&
            name != "encoding" && name != "quality" && name != "border" && name != "format")
            throw BuildError(sourceFile, value.line, "an image has no member \"" + name + "\"");

    const PatternPicture picture =
        ReadPattern(source, sourceFile, "an image gives", {"checker", "gradient", "softround", "softsheet", "tilesheet", "flareatlas", "frame"}, kMaxImageSide);
    // A frame is drawn for nine-slice scaling: a ring of `border` pixels in
    // the first colour around a fill of the second.
    int border = 0;
    if (const TextValue* borderValue = source.Find("border")) {
        if (picture.pattern != "frame") throw BuildError(sourceFile, borderValue->line, "\"border\" is for the frame only");
        border = SourceInteger(*borderValue, 0, kMaxImageSide, "\"border\"", sourceFile);
    } else if (picture.pattern == "frame") {
        throw BuildError(sourceFile, source.line, "an image gives \"border\"");
    }
    const int width = picture.width, height = picture.height;
    const TextValue& encodingValue = SourceMember(source, "encoding", sourceFile, "an image gives");
    const std::string encoding = encodingValue.kind == TextValue::Kind::String ? encodingValue.text : "";
    if (encoding != "png" && encoding != "jpg")
        throw BuildError(sourceFile, encodingValue.line, "\"encoding\" is \"png\" or \"jpg\"");

    int quality = 75;
    if (const TextValue* qualityValue = source.Find("quality")) {
        if (encoding != "jpg") throw BuildError(sourceFile, qualityValue->line, "\"quality\" is for JPEG only");
        quality = SourceInteger(*qualityValue, 1, 100, "\"quality\"", sourceFile);
    }
    // A PNG loads as ARGB32, which the ES devices convert at every upload:
    // the texture stores the same pixels as RGBA32 unless the source keeps
    // the loaded format.
    TextureFormat stored = encoding == "png" ? kTexFormatRGBA32 : kTexFormatRGB24;
    if (const TextValue* formatValue = source.Find("format")) {
        if (encoding != "png") throw BuildError(sourceFile, formatValue->line, "\"format\" is for PNG only");
        const std::string name = formatValue->kind == TextValue::Kind::String ? formatValue->text : "";
        if (name != "RGBA32" && name != "ARGB32")
            throw BuildError(sourceFile, formatValue->line, "\"format\" is \"RGBA32\" or \"ARGB32\"");
        stored = name == "RGBA32" ? kTexFormatRGBA32 : kTexFormatARGB32;
    }
    // The file would hold level 0 only; the lower levels are not made from
    // it yet, so they would keep the bytes of a fresh buffer.
    if (texture.HasMipMap())
        throw BuildError(sourceFile, source.line, "a texture with an image has no mip maps (\"m_MipMap\": false)");

    std::vector<uint8_t> pixels;
    DrawImagePicture(picture, border, pixels);
    LoadEncodedPicture(texture, pixels, width, height, encoding, quality, stored, sourceFile, source.line);
}

void DrawImagePicture(const PatternPicture& picture, int border, std::vector<uint8_t>& pixels) {
    const int width = picture.width, height = picture.height;
    // Rows bottom first, as images are stored. The checker starts with the
    // first colour in the bottom-left cell; the gradient runs from the first
    // colour in the left column to the second in the right one.
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            if (picture.pattern == "softround")
                SoftRoundPixel(x, y, width, height, picture.colors[0].c, picture.colors[1].c, out);
            else if (picture.pattern == "softsheet")
                SoftSheetPixel(x, y, width, height, picture.colors[0].c, picture.colors[1].c, out);
            else if (picture.pattern == "tilesheet")
                TileSheetPixel(x, y, width, height, picture.colors[0].c, picture.colors[1].c, out);
            else if (picture.pattern == "flareatlas")
                FlareAtlasPixel(x, y, width, height, picture.colors[0].c, picture.colors[1].c, out);
            else if (picture.pattern == "frame") {
                const bool ring = x < border || y < border || x >= width - border || y >= height - border;
                for (int i = 0; i < 4; ++i) out[i] = picture.colors[ring ? 0 : 1].c[i];
            }
            else
                DrawPatternPixel(picture, x, y, out);
        }
}

void LoadEncodedPicture(Texture2D& texture, const std::vector<uint8_t>& pixels, int width, int height,
                        const std::string& encoding, int quality, TextureFormat stored, const std::string& sourceFile,
                        int line) {
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(pixels.data()));

    DynamicArray<uint8_t> file(kMemTempAlloc);
    const bool encoded = encoding == "png" ? EncodePNG(image, file) : EncodeJPG(image, file, quality);
    if (!encoded || file.empty())
        throw BuildError(sourceFile, line, "the image could not be encoded as " + encoding);
    // Loaded as the player loads such a file; readable, so that the pixels
    // stay with the texture and its transfer writes them.
    const bool decoded = encoding == "png" ? DecodePNGIntoTexture(texture, file.data(), file.size(), false, nullptr)
                                           : DecodeJPGIntoTexture(texture, file.data(), file.size(), false, nullptr);
    if (!decoded) throw BuildError(sourceFile, line, "the encoded image does not load back");
    LoadImageIntoTexture(texture, file.data(), file.size(), false, false);
    if (texture.GetTextureFormat() != stored) StoreAs(texture, stored, sourceFile, line);
}

#include "Tools/DataBuilder/TexelSource.h"

#include <cmath>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/PatternSource.h"

namespace {

constexpr int kMaxSide = 4096;

constexpr const char* kOwner = "texels give";

const TextValue& Required(const TextValue& source, const char* name, const std::string& file) {
    return SourceMember(source, name, file, kOwner);
}

TextureFormat Format(const TextValue& source, const std::string& file) {
    const TextValue& value = Required(source, "format", file);
    const std::string name = value.kind == TextValue::Kind::String ? value.text : "";
    if (name == "RGBA32") return kTexFormatRGBA32;
    if (name == "RGB24") return kTexFormatRGB24;
    if (name == "RGB16") return kTexFormatRGB16;
    if (name == "Alpha8") return kTexFormatAlpha8;
    throw BuildError(file, value.line, "\"format\" is \"RGBA32\", \"RGB24\", \"RGB16\" or \"Alpha8\"");
}

bool MipMaps(const TextValue& source, const std::string& file) {
    const TextValue* value = source.Find("mipmaps");
    if (!value) return false;
    if (value->kind != TextValue::Kind::Bool) throw BuildError(file, value->line, "\"mipmaps\" is true or false");
    return value->boolean;
}

void RejectOthers(const TextValue& source, const std::vector<std::string>& allowed, const std::string& file) {
    for (const auto& [name, value] : source.members) {
        bool known = false;
        for (const std::string& a : allowed) known = known || a == name;
        if (!known) throw BuildError(file, value.line, "texels have no member \"" + name + "\"");
    }
}

// Converts RGBA32 rows into level 0 of an image of the texture.
void Store(Texture2D& texture, int imageIndex, const std::vector<uint8_t>& rgba, int width, int height) {
    const int bpp = GetTextureFormatBytesPerPixel(texture.GetTextureFormat());
    uint8_t* level = texture.GetRawImageData() + size_t(imageIndex) * size_t(texture.GetCompleteImageSize());
    ImageReference destination(width, height, width * bpp, texture.GetTextureFormat(), level);
    const ImageReference source(width, height, width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(rgba.data()));
    destination.BlitImage(source);
}

void Apply2D(Texture2D& texture, const TextValue& source, const std::string& file) {
    RejectOthers(source, {"pattern", "width", "height", "colors", "cell", "format", "mipmaps"}, file);
    const PatternPicture picture = ReadPattern(source, file, kOwner, {"checker", "gradient"}, kMaxSide);
    const int width = picture.width, height = picture.height;
    const TextureFormat format = Format(source, file);
    const bool mipMaps = MipMaps(source, file);

    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) DrawPatternPixel(picture, x, y, &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]);
    if (!texture.InitTexture(width, height, format, mipMaps ? kTextureInitMipMaps : 0, 1) || !texture.GetRawImageData())
        throw BuildError(file, source.line, "the texture refused its size and format");
    Store(texture, 0, rgba, width, height);
    texture.RebuildMipMap();
}

void ApplyCube(Cubemap& cube, const TextValue& source, const std::string& file) {
    RejectOthers(source, {"size", "colors", "format", "mipmaps"}, file);
    const TextValue& sizeValue = Required(source, "size", file);
    const int size = SourceInteger(sizeValue, 1, 2048, "\"size\"", file);
    if (size & (size - 1)) throw BuildError(file, sizeValue.line, "\"size\" is a power of two");
    const std::vector<PatternColor> colors = SourceColors(Required(source, "colors", file), 6, file);
    const TextureFormat format = Format(source, file);
    const bool mipMaps = MipMaps(source, file);
    if (!cube.InitTexture(size, size, format, mipMaps ? kTextureInitMipMaps : 0) || !cube.GetRawImageData())
        throw BuildError(file, source.line, "the cube map refused its size and format");
    for (int face = 0; face < Cubemap::kFaceCount; ++face) {
        std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
        for (int y = 0; y < size; ++y) {
            const float t = size > 1 ? float(y) / float(size - 1) : 0.f;
            for (int x = 0; x < size; ++x)
                for (int i = 0; i < 4; ++i) {
                    const float c = float(colors[size_t(face)].c[i]);
                    rgba[(size_t(y) * size_t(size) + size_t(x)) * 4 + size_t(i)] =
                        uint8_t(std::lround(c + (255.f - c) * t));
                }
        }
        Store(cube, face, rgba, size, size);
    }
    cube.RebuildMipMap();
}

}  // namespace

void ApplyTexelSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    if (object.GetClassID() == kClassCubemap)
        ApplyCube(static_cast<Cubemap&>(object), source, sourceFile);
    else
        Apply2D(static_cast<Texture2D&>(object), source, sourceFile);
}

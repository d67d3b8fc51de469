#include "Tools/DataBuilder/TexelSource.h"

#include <cmath>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

constexpr int kMaxSide = 4096;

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
    if (!value) throw BuildError(file, source.line, std::string("texels give \"") + name + "\"");
    return *value;
}

std::vector<Rgba> Colors(const TextValue& value, size_t count, const std::string& file) {
    if (value.kind != TextValue::Kind::Array || value.elements.size() != count)
        throw BuildError(file, value.line, "\"colors\" is a list of " + std::to_string(count) + " colours");
    std::vector<Rgba> out;
    for (const TextValue& color : value.elements) {
        if (color.kind != TextValue::Kind::Array || color.elements.size() != 4)
            throw BuildError(file, color.line, "a colour is a list of four bytes r, g, b, a");
        Rgba rgba{};
        for (size_t i = 0; i < 4; ++i) rgba.c[i] = uint8_t(Integer(color.elements[i], 0, 255, "a colour byte", file));
        out.push_back(rgba);
    }
    return out;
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
    const TextValue& patternValue = Required(source, "pattern", file);
    const std::string pattern = patternValue.kind == TextValue::Kind::String ? patternValue.text : "";
    if (pattern != "checker" && pattern != "gradient")
        throw BuildError(file, patternValue.line, "\"pattern\" is \"checker\" or \"gradient\"");
    const int width = Integer(Required(source, "width", file), 1, kMaxSide, "\"width\"", file);
    const int height = Integer(Required(source, "height", file), 1, kMaxSide, "\"height\"", file);
    const std::vector<Rgba> colors = Colors(Required(source, "colors", file), 2, file);
    int cell = 1;
    if (const TextValue* cellValue = source.Find("cell")) {
        if (pattern != "checker") throw BuildError(file, cellValue->line, "\"cell\" is for the checker only");
        cell = Integer(*cellValue, 1, kMaxSide, "\"cell\"", file);
    } else if (pattern == "checker") {
        throw BuildError(file, source.line, "texels give \"cell\"");
    }
    const TextureFormat format = Format(source, file);
    const bool mipMaps = MipMaps(source, file);

    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            const float t = width > 1 ? float(x) / float(width - 1) : 0.f;
            for (int i = 0; i < 4; ++i)
                out[i] = pattern == "checker"
                             ? colors[size_t((x / cell + y / cell) % 2)].c[i]
                             : uint8_t(std::lround(float(colors[0].c[i]) +
                                                   (float(colors[1].c[i]) - float(colors[0].c[i])) * t));
        }
    if (!texture.InitTexture(width, height, format, mipMaps ? kTextureInitMipMaps : 0, 1) || !texture.GetRawImageData())
        throw BuildError(file, source.line, "the texture refused its size and format");
    Store(texture, 0, rgba, width, height);
    texture.RebuildMipMap();
}

void ApplyCube(Cubemap& cube, const TextValue& source, const std::string& file) {
    RejectOthers(source, {"size", "colors", "format", "mipmaps"}, file);
    const TextValue& sizeValue = Required(source, "size", file);
    const int size = Integer(sizeValue, 1, 2048, "\"size\"", file);
    if (size & (size - 1)) throw BuildError(file, sizeValue.line, "\"size\" is a power of two");
    const std::vector<Rgba> colors = Colors(Required(source, "colors", file), 6, file);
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

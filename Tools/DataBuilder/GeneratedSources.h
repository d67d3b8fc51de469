#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"

class Object;
struct DataSources;

// Pictures the builder lays out from several parts, whose layout other
// objects name: a sprite sheet ("sheet" of a Texture2D: N frames in a
// grid), an atlas ("atlas" of a Texture2D: named pictures packed into one)
// and a bitmap font ("bitmapFont" of a Font: glyphs of a font file baked at
// one size). Each owner gets its pixels, and the objects that keep the
// layout are added to its source after it: one Sprite a frame or picture
// ("<owner>/<frame or picture name>"), and for a font its texture
// ("<owner>/Texture"), material ("<owner>/Material") and glyph table.

// The pixels made for a generated texture, applied after its fields.
struct GeneratedPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // RGBA32 rows, bottom first
    std::string encoding;       // "png": loaded back from a PNG file; empty: stored as `format`
    TextureFormat format = kTexFormatRGBA32;
    bool keepsMipMaps = false;  // a drawn picture: the texture may have mip maps, made as it loads
    bool mipMapped = false;     // stored with its mip chain, made from the pixels (a font's glyphs)
};

// An atlas picture or a texture's "image" may instead name a drawing of
// shapes ("art": its path in the data folder, VectorArt.h), painted at the
// picture's "width" and "height".
//
// Lays out every "sheet", "atlas" and "bitmapFont" of the sources and adds
// the objects that keep the layout. `fontFolder` is where a bitmap font's
// file is found. Raises BuildError on the first fault.
void ExpandGeneratedSources(DataSources& sources, const std::filesystem::path& fontFolder);

// Gives the texture (a Texture2D) the pixels made for it.
void ApplyGeneratedPixels(Object& object, const GeneratedPixels& pixels, const std::string& sourceFile, int line);

// The shelf packing the atlas and the font share: each size (with
// `padding` pixels around it) gets a place in the smallest power-of-two
// square-or-wider texture that holds them, tallest first. Places are the
// lower-left corners inside the padding, rows bottom first. False when
// nothing up to `maxSide` holds them.
struct PackedLayout {
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> places;
};
bool PackRectangles(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide, PackedLayout& layout);

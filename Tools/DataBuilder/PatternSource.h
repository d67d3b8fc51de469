#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/DataBuilder/TextValue.h"

// What the builder's generated pictures share: the members "pattern",
// "width", "height", "colors" and "cell" of an "image" or "texels" source,
// read with their checks, and the checker and gradient drawn from them.

struct PatternColor {
    uint8_t c[4];
};

struct PatternPicture {
    std::string pattern;  // "checker", "gradient" or another the caller allows
    int width = 0;
    int height = 0;
    int cell = 1;  // the checker's square side in pixels
    std::vector<PatternColor> colors;
};

// An integer member from low to high, else the build error naming `what`.
int SourceInteger(const TextValue& value, int low, int high, const std::string& what, const std::string& file);

// The member `name` of `source`; missing, the build error "<owner> \"name\""
// (owner: "an image gives", "texels give").
const TextValue& SourceMember(const TextValue& source, const char* name, const std::string& file,
                              const char* owner);

// A list of exactly `count` colours of four bytes r, g, b, a.
std::vector<PatternColor> SourceColors(const TextValue& value, size_t count, const std::string& file);

// Reads the pattern members: `patterns` names the patterns allowed, sides
// run from 1 to maxSide, two colours, and "cell" for the checker alone.
PatternPicture ReadPattern(const TextValue& source, const std::string& file, const char* owner,
                        const std::vector<std::string>& patterns, int maxSide);

// The checker's or the gradient's pixel (x, y), rows bottom first: the
// checker starts with the first colour in the bottom-left cell; the gradient
// runs from the first colour in the left column to the second in the right.
void DrawPatternPixel(const PatternPicture& picture, int x, int y, uint8_t out[4]);

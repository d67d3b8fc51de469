#include "Tools/DataBuilder/PatternSource.h"

#include <cmath>

#include "Tools/DataBuilder/BuildError.h"

int SourceInteger(const TextValue& value, int low, int high, const std::string& what, const std::string& file) {
    const bool integral = value.kind == TextValue::Kind::Integer || value.kind == TextValue::Kind::Unsigned;
    if (!integral || value.integer < low || value.integer > high)
        throw BuildError(file, value.line,
                         what + " is an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return int(value.integer);
}

const TextValue& SourceMember(const TextValue& source, const char* name, const std::string& file,
                              const char* owner) {
    const TextValue* value = source.Find(name);
    if (!value) throw BuildError(file, source.line, std::string(owner) + " \"" + name + "\"");
    return *value;
}

std::vector<PatternColor> SourceColors(const TextValue& value, size_t count, const std::string& file) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six"};
    if (value.kind != TextValue::Kind::Array || value.elements.size() != count)
        throw BuildError(file, value.line,
                         std::string("\"colors\" is a list of ") +
                             (count < std::size(kWords) ? kWords[count] : std::to_string(count).c_str()) + " colours");
    std::vector<PatternColor> out;
    for (const TextValue& color : value.elements) {
        if (color.kind != TextValue::Kind::Array || color.elements.size() != 4)
            throw BuildError(file, color.line, "a colour is a list of four bytes r, g, b, a");
        PatternColor rgba{};
        for (size_t i = 0; i < 4; ++i)
            rgba.c[i] = uint8_t(SourceInteger(color.elements[i], 0, 255, "a colour byte", file));
        out.push_back(rgba);
    }
    return out;
}

PatternPicture ReadPattern(const TextValue& source, const std::string& file, const char* owner,
                        const std::vector<std::string>& patterns, int maxSide) {
    PatternPicture picture;
    const TextValue& patternValue = SourceMember(source, "pattern", file, owner);
    picture.pattern = patternValue.kind == TextValue::Kind::String ? patternValue.text : "";
    bool known = false;
    std::string names;
    for (size_t i = 0; i < patterns.size(); ++i) {
        known = known || patterns[i] == picture.pattern;
        names += (i == 0 ? "" : i + 1 == patterns.size() ? " or " : ", ") + ("\"" + patterns[i] + "\"");
    }
    if (!known) throw BuildError(file, patternValue.line, "\"pattern\" is " + names);
    picture.width = SourceInteger(SourceMember(source, "width", file, owner), 1, maxSide, "\"width\"", file);
    picture.height = SourceInteger(SourceMember(source, "height", file, owner), 1, maxSide, "\"height\"", file);
    picture.colors = SourceColors(SourceMember(source, "colors", file, owner), 2, file);
    if (const TextValue* cellValue = source.Find("cell")) {
        if (picture.pattern != "checker") throw BuildError(file, cellValue->line, "\"cell\" is for the checker only");
        picture.cell = SourceInteger(*cellValue, 1, maxSide, "\"cell\"", file);
    } else if (picture.pattern == "checker") {
        throw BuildError(file, source.line, std::string(owner) + " \"cell\"");
    }
    return picture;
}

void DrawPatternPixel(const PatternPicture& picture, int x, int y, uint8_t out[4]) {
    if (picture.pattern == "checker") {
        const PatternColor& c = picture.colors[size_t((x / picture.cell + y / picture.cell) % 2)];
        for (int i = 0; i < 4; ++i) out[i] = c.c[i];
        return;
    }
    const float t = picture.width > 1 ? float(x) / float(picture.width - 1) : 0.f;
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(std::lround(float(picture.colors[0].c[i]) +
                                     (float(picture.colors[1].c[i]) - float(picture.colors[0].c[i])) * t));
}

#include "Tools/DataBuilder/ParticleSources.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/TextValue.h"

void SoftRoundPixel(int x, int y, int width, int height, const uint8_t outer[4], const uint8_t inner[4],
                    uint8_t out[4]) {
    // Distance from the centre in units of the radius, at the pixel's centre.
    const float dx = (float(x) + 0.5f - 0.5f * float(width)) / (0.5f * float(width));
    const float dy = (float(y) + 0.5f - 0.5f * float(height)) / (0.5f * float(height));
    const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
    // Smooth fall-off: 1 at the centre, 0 at the rim.
    const float s = 1.0f - r;
    const float t = s * s * (3.0f - 2.0f * s);
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(std::lround(float(outer[i]) + (float(inner[i]) - float(outer[i])) * t));
}

void SoftSheetPixel(int x, int y, int width, int height, const uint8_t outer[4], const uint8_t inner[4],
                    uint8_t out[4]) {
    const int cellWidth = std::max(1, width / 2), cellHeight = std::max(1, height / 2);
    const int column = std::min(1, x / cellWidth), rowFromBottom = std::min(1, y / cellHeight);
    const int cell = (1 - rowFromBottom) * 2 + column;  // rows are stored bottom first
    const float radius = 1.0f - 0.2f * float(cell);
    const float dx = (float(x - column * cellWidth) + 0.5f - 0.5f * float(cellWidth)) / (0.5f * float(cellWidth));
    const float dy =
        (float(y - rowFromBottom * cellHeight) + 0.5f - 0.5f * float(cellHeight)) / (0.5f * float(cellHeight));
    const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / radius);
    const float s = 1.0f - r;
    const float t = s * s * (3.0f - 2.0f * s);
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(std::lround(float(outer[i]) + (float(inner[i]) - float(outer[i])) * t));
}

namespace {

TextValue Number(double v, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Real;
    t.real = v;
    t.line = line;
    return t;
}

TextValue Int(int64_t v, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Integer;
    t.integer = v;
    t.line = line;
    return t;
}

TextValue Unsigned(uint64_t v, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Unsigned;
    t.unsignedInteger = v;
    t.line = line;
    return t;
}

TextValue ObjectOf(std::vector<std::pair<std::string, TextValue>> members, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Object;
    t.members = std::move(members);
    t.line = line;
    return t;
}

TextValue ArrayOf(std::vector<TextValue> elements, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Array;
    t.elements = std::move(elements);
    t.line = line;
    return t;
}

double NumberOf(const TextValue& v, const std::string& file, const char* what) {
    if (v.kind == TextValue::Kind::Integer) return double(v.integer);
    if (v.kind == TextValue::Kind::Unsigned) return double(v.unsignedInteger);
    if (v.kind == TextValue::Kind::Real) return v.real;
    throw BuildError(file, v.line, std::string(what) + " is a number");
}

// An "AnimationCurve" of keys [time, value, inSlope, outSlope], clamped at both ends.
TextValue CurveOf(const TextValue& keys, const std::string& file) {
    if (keys.kind != TextValue::Kind::Array || keys.elements.empty())
        throw BuildError(file, keys.line, "a curve is a list of keys [time, value, inSlope, outSlope]");
    std::vector<TextValue> list;
    for (const TextValue& key : keys.elements) {
        if (key.kind != TextValue::Kind::Array || key.elements.size() != 4)
            throw BuildError(file, key.line, "a key is [time, value, inSlope, outSlope]");
        std::vector<TextValue> k;
        for (const TextValue& e : key.elements) k.push_back(Number(NumberOf(e, file, "a key's member"), e.line));
        list.push_back(ArrayOf(std::move(k), key.line));
    }
    return ObjectOf({{"m_Curve", ArrayOf(std::move(list), keys.line)},
                     {"m_PreInfinity", Int(2, keys.line)},
                     {"m_PostInfinity", Int(2, keys.line)}},
                    keys.line);
}

TextValue FlatCurve(double value, int line) {
    TextValue keys = ArrayOf({ArrayOf({Number(0, line), Number(value, line), Number(0, line), Number(0, line)}, line),
                              ArrayOf({Number(1, line), Number(value, line), Number(0, line), Number(0, line)}, line)},
                             line);
    return CurveOf(keys, "");
}

uint32_t PackedColour(const TextValue& c, const std::string& file) {
    if (c.kind != TextValue::Kind::Array || c.elements.size() != 4)
        throw BuildError(file, c.line, "a colour is a list of four bytes r, g, b, a");
    uint32_t packed = 0;
    for (size_t i = 0; i < 4; ++i) {
        const double v = NumberOf(c.elements[i], file, "a colour byte");
        if (v < 0 || v > 255 || v != std::floor(v)) throw BuildError(file, c.elements[i].line, "a colour byte is 0 to 255");
        packed |= uint32_t(v) << (8 * i);
    }
    return packed;
}

TextValue ColourValue(uint32_t packed, int line) { return ObjectOf({{"rgba", Unsigned(packed, line)}}, line); }

uint64_t GradientTimeOf(const TextValue& v, const std::string& file) {
    const double t = NumberOf(v, file, "a key time");
    if (t < 0 || t > 1) throw BuildError(file, v.line, "a key time is 0 to 1");
    return uint64_t(std::lround(t * 65535.0));
}

// A "GradientNEW" from colour keys [time, r, g, b] and alpha keys [time, a], 2 to 8 of each.
TextValue GradientOf(const TextValue& g, const std::string& file) {
    const TextValue* colorKeys = g.Find("colorKeys");
    const TextValue* alphaKeys = g.Find("alphaKeys");
    if (!colorKeys || !alphaKeys || colorKeys->kind != TextValue::Kind::Array ||
        alphaKeys->kind != TextValue::Kind::Array)
        throw BuildError(file, g.line, "a gradient gives \"colorKeys\" and \"alphaKeys\"");
    const size_t nc = colorKeys->elements.size(), na = alphaKeys->elements.size();
    if (nc < 2 || nc > 8 || na < 2 || na > 8) throw BuildError(file, g.line, "a gradient has 2 to 8 keys of each kind");
    uint32_t rgba[8] = {};
    uint64_t ctime[8] = {}, atime[8] = {};
    for (size_t i = 0; i < nc; ++i) {
        const TextValue& k = colorKeys->elements[i];
        if (k.kind != TextValue::Kind::Array || k.elements.size() != 4)
            throw BuildError(file, k.line, "a colour key is [time, r, g, b]");
        ctime[i] = GradientTimeOf(k.elements[0], file);
        TextValue colour = ArrayOf({k.elements[1], k.elements[2], k.elements[3], Number(0, k.line)}, k.line);
        rgba[i] |= PackedColour(colour, file) & 0x00FFFFFFu;
    }
    for (size_t i = 0; i < na; ++i) {
        const TextValue& k = alphaKeys->elements[i];
        if (k.kind != TextValue::Kind::Array || k.elements.size() != 2)
            throw BuildError(file, k.line, "an alpha key is [time, a]");
        atime[i] = GradientTimeOf(k.elements[0], file);
        const double a = NumberOf(k.elements[1], file, "an alpha");
        if (a < 0 || a > 255) throw BuildError(file, k.elements[1].line, "an alpha is 0 to 255");
        rgba[i] |= uint32_t(a) << 24;
    }
    std::vector<std::pair<std::string, TextValue>> members;
    for (int i = 0; i < 8; ++i) members.emplace_back("key" + std::to_string(i), ColourValue(rgba[i], g.line));
    for (int i = 0; i < 8; ++i) members.emplace_back("ctime" + std::to_string(i), Unsigned(ctime[i], g.line));
    for (int i = 0; i < 8; ++i) members.emplace_back("atime" + std::to_string(i), Unsigned(atime[i], g.line));
    members.emplace_back("m_NumColorKeys", Unsigned(nc, g.line));
    members.emplace_back("m_NumAlphaKeys", Unsigned(na, g.line));
    return ObjectOf(std::move(members), g.line);
}

}  // namespace

bool ExpandParticleShortForm(const std::string& type, const TextValue& value, const std::string& file,
                             TextValue& out) {
    const int line = value.line;
    if (type == "MinMaxCurve") {
        if (value.IsNumber()) {
            out = ObjectOf({{"scalar", Number(NumberOf(value, file, "a constant"), line)},
                            {"minMaxState", Int(0, line)}},
                           line);
            return true;
        }
        if (value.kind == TextValue::Kind::Array) {
            if (value.elements.size() != 2) throw BuildError(file, line, "two constants are [low, high]");
            out = ObjectOf({{"scalar", Number(1, line)},
                            {"minCurve", FlatCurve(NumberOf(value.elements[0], file, "a constant"), line)},
                            {"maxCurve", FlatCurve(NumberOf(value.elements[1], file, "a constant"), line)},
                            {"minMaxState", Int(3, line)}},
                           line);
            return true;
        }
        if (value.kind != TextValue::Kind::Object) return false;
        const TextValue* scalar = value.Find("scalar");
        const double s = scalar ? NumberOf(*scalar, file, "\"scalar\"") : 1.0;
        if (const TextValue* curve = value.Find("curve")) {
            out = ObjectOf({{"scalar", Number(s, line)}, {"maxCurve", CurveOf(*curve, file)}, {"minMaxState", Int(1, line)}},
                           line);
            return true;
        }
        const TextValue* min = value.Find("min");
        const TextValue* max = value.Find("max");
        if (min && max) {
            out = ObjectOf({{"scalar", Number(s, line)},
                            {"maxCurve", CurveOf(*max, file)},
                            {"minCurve", CurveOf(*min, file)},
                            {"minMaxState", Int(2, line)}},
                           line);
            return true;
        }
        return false;
    }
    // The trail's five colours, newest to oldest, as a list of [r, g, b, a].
    if (type == "Gradient" && value.kind == TextValue::Kind::Array) {
        if (value.elements.size() != 5) throw BuildError(file, line, "a trail gradient is five colours");
        std::vector<std::pair<std::string, TextValue>> members;
        for (size_t i = 0; i < 5; ++i)
            members.emplace_back("m_Color[" + std::to_string(i) + "]",
                                 ColourValue(PackedColour(value.elements[i], file), value.elements[i].line));
        out = ObjectOf(std::move(members), line);
        return true;
    }
    if (type == "MinMaxGradient") {
        if (value.kind == TextValue::Kind::Array) {
            if (value.elements.size() == 4 && value.elements[0].IsNumber()) {
                out = ObjectOf({{"maxColor", ColourValue(PackedColour(value, file), line)}, {"minMaxState", Int(0, line)}},
                               line);
                return true;
            }
            if (value.elements.size() != 2) throw BuildError(file, line, "two colours are [colour, colour]");
            out = ObjectOf({{"minColor", ColourValue(PackedColour(value.elements[0], file), line)},
                            {"maxColor", ColourValue(PackedColour(value.elements[1], file), line)},
                            {"minMaxState", Int(2, line)}},
                           line);
            return true;
        }
        if (value.kind != TextValue::Kind::Object) return false;
        if (value.Find("colorKeys")) {
            out = ObjectOf({{"maxGradient", GradientOf(value, file)}, {"minMaxState", Int(1, line)}}, line);
            return true;
        }
        const TextValue* min = value.Find("min");
        const TextValue* max = value.Find("max");
        if (min && max) {
            out = ObjectOf({{"maxGradient", GradientOf(*max, file)},
                            {"minGradient", GradientOf(*min, file)},
                            {"minMaxState", Int(3, line)}},
                           line);
            return true;
        }
        return false;
    }
    return false;
}

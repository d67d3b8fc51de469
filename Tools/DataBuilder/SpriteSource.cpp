#include "Tools/DataBuilder/SpriteSource.h"

#include "Runtime/Graphics/Sprite.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

float Fraction(const TextValue& value, const std::string& file) {
    if (!value.IsNumber()) throw BuildError(file, value.line, "a pivot coordinate is a number from 0 to 1");
    const double number = value.kind == TextValue::Kind::Real      ? value.real
                          : value.kind == TextValue::Kind::Integer ? double(value.integer)
                                                                   : double(value.unsignedInteger);
    if (!(number >= 0.0 && number <= 1.0))
        throw BuildError(file, value.line, "a pivot coordinate is a number from 0 to 1");
    return float(number);
}

// The transparent margins trimmed off the rectangle: four whole pixels,
// left, bottom, right, top.
Vector4f Padding(const TextValue& value, const Rectf& rect, const std::string& file) {
    const char* const shape = "\"padding\" is a list of four whole pixels [left, bottom, right, top]";
    if (value.kind != TextValue::Kind::Array || value.elements.size() != 4) throw BuildError(file, value.line, shape);
    float edges[4];
    for (size_t i = 0; i < 4; ++i) {
        const TextValue& e = value.elements[i];
        if (e.kind == TextValue::Kind::Integer && e.integer >= 0 && e.integer <= 1 << 16)
            edges[i] = float(e.integer);
        else if (e.kind == TextValue::Kind::Unsigned && e.unsignedInteger <= 1u << 16)
            edges[i] = float(e.unsignedInteger);
        else
            throw BuildError(file, e.line, shape);
    }
    if (!(edges[0] + edges[2] < rect.width && edges[1] + edges[3] < rect.height))
        throw BuildError(file, value.line, "a sprite's \"padding\" leaves none of its rectangle");
    return Vector4f(edges[0], edges[1], edges[2], edges[3]);
}

}  // namespace

void ApplySpriteSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    Sprite& sprite = static_cast<Sprite&>(object);
    for (const auto& [name, value] : source.members)
        if (name != "pivot" && name != "padding") throw BuildError(sourceFile, value.line, "a sprite has no member \"" + name + "\"");
    float px = 0.5f, py = 0.5f;
    if (const TextValue* pivot = source.Find("pivot")) {
        if (pivot->kind != TextValue::Kind::Array || pivot->elements.size() != 2)
            throw BuildError(sourceFile, pivot->line, "\"pivot\" is a list of two numbers [x, y]");
        px = Fraction(pivot->elements[0], sourceFile);
        py = Fraction(pivot->elements[1], sourceFile);
    }
    const Rectf rect = sprite.GetRect();
    const float ppu = sprite.GetPixelsToUnits();
    if (!(rect.width > 0.f && rect.height > 0.f))
        throw BuildError(sourceFile, source.line, "a sprite's \"m_Rect\" needs a width and a height above 0");
    if (!(ppu > 0.f)) throw BuildError(sourceFile, source.line, "a sprite's \"m_PixelsToUnits\" must be above 0");

    Vector4f padding(0.f, 0.f, 0.f, 0.f);
    if (const TextValue* value = source.Find("padding")) padding = Padding(*value, rect, sourceFile);

    sprite.SetOffset(Vector2f((px - 0.5f) * rect.width, (py - 0.5f) * rect.height));
    SpriteRenderData& rd = sprite.GetRenderData();
    // The mesh covers what is left inside the padding, around the pivot of
    // the whole rectangle.
    const float left = (padding.x - px * rect.width) / ppu, right = ((1.f - px) * rect.width - padding.z) / ppu;
    const float bottom = (padding.y - py * rect.height) / ppu, top = ((1.f - py) * rect.height - padding.w) / ppu;
    const float corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    rd.vertices.Resize(4);
    for (size_t i = 0; i < 4; ++i) {
        rd.vertices[i].position[0] = corners[i][0];
        rd.vertices[i].position[1] = corners[i][1];
        rd.vertices[i].position[2] = 0.f;
    }
    // Clockwise as seen from -z, the side a sprite faces.
    rd.indices.Clear();
    for (uint16_t index : {0, 3, 2, 0, 2, 1}) rd.indices.push_back(index);
    rd.textureRect = Rectf(rect.x + padding.x, rect.y + padding.y, rect.width - padding.x - padding.z,
                           rect.height - padding.y - padding.w);
    rd.textureRectOffset = Vector2f(padding.x, padding.y);
    rd.settingsRaw |= kSpriteUVsFromPositions;
    rd.uvTransform = Vector4f(ppu, rect.x + px * rect.width, ppu, rect.y + py * rect.height);
}

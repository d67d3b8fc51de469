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

}  // namespace

void ApplySpriteSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    Sprite& sprite = static_cast<Sprite&>(object);
    for (const auto& [name, value] : source.members)
        if (name != "pivot") throw BuildError(sourceFile, value.line, "a sprite has no member \"" + name + "\"");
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

    sprite.SetOffset(Vector2f((px - 0.5f) * rect.width, (py - 0.5f) * rect.height));
    SpriteRenderData& rd = sprite.GetRenderData();
    const float left = -px * rect.width / ppu, right = (1.f - px) * rect.width / ppu;
    const float bottom = -py * rect.height / ppu, top = (1.f - py) * rect.height / ppu;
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
    rd.textureRect = rect;
    rd.textureRectOffset = Vector2f(0.f, 0.f);
    rd.settingsRaw |= kSpriteUVsFromPositions;
    rd.uvTransform = Vector4f(ppu, rect.x + px * rect.width, ppu, rect.y + py * rect.height);
}

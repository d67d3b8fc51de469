#pragma once
#include <cstdint>

#include "ScriptAPI/Rect.h"
#include "ScriptAPI/TextLayoutSettings.h"

namespace OrvanEngine {

// One glyph of a font as Font.GetCharacterInfo reports it: where it lies in
// the font's texture (uv) and how it sits on the line (vert), its advance and
// the size and style it was asked for.
struct CharacterInfo {
    SR_STRUCT_IN("OrvanEngine", CharacterInfo);

public:
    SR_FIELD(int32_t, index) = 0;
    SR_FIELD(Rect, uv);
    SR_FIELD(Rect, vert);
    SR_FIELD(float, width) = 0.0f;
    SR_FIELD(int32_t, size) = 0;
    SR_FIELD(FontStyle, style) = FontStyle::Normal;
    SR_FIELD(bool, flipped) = false;
};

}  // namespace OrvanEngine

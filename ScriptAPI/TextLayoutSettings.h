#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
SR_ENUM(FontStyle, "OrvanEngine", "FontStyle");

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
SR_ENUM(TextAnchor, "OrvanEngine", "TextAnchor");

// What the text generator lays a string out with. An unchanged request (by
// Equals) reuses the generator's cached layout.
struct TextLayoutSettings {
    SR_STRUCT_IN("OrvanEngine", TextLayoutSettings);

public:
    // The text generator's initial capacity in characters.
    static constexpr int32_t kDefaultGeneratorCapacity = 50;

    SR_FIELD(sr::Ref<Font>, font);
    SR_FIELD(Color, color);
    SR_FIELD(int32_t, fontSize) = 0;
    SR_FIELD(float, firstFloat) = 0.0f;
    SR_FIELD(bool, firstFlag) = false;
    SR_FIELD(float, secondFloat) = 0.0f;
    SR_FIELD(FontStyle, fontStyle) = FontStyle::Normal;
    SR_FIELD(TextAnchor, anchor) = TextAnchor::UpperLeft;
    SR_FIELD(bool, bestFit) = false;
    SR_FIELD(int32_t, firstInteger) = 0;
    SR_FIELD(int32_t, secondInteger) = 0;
    SR_FIELD(bool, secondFlag) = false;
    SR_FIELD(int32_t, thirdInteger) = 0;
    SR_FIELD(int32_t, fourthInteger) = 0;
    SR_FIELD(Vector2, extents);
    SR_FIELD(Vector2, pivot);
    SR_FIELD(bool, thirdFlag) = false;

public:
    // False at the first difference; colours compare as 8-bit channels,
    // floats and vectors approximately, fonts as engine objects (a destroyed
    // font equals null); the third flag is not compared.
    bool Equals(const TextLayoutSettings& other) const;

    // Both colours as Color32, compared packed.
    static bool SameColor32(Color a, Color b);
    static bool NearlySameVector2(Vector2 a, Vector2 b);
};

}  // namespace OrvanEngine

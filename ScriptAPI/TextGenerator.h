#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/UIVertex.h"
#include "ScriptAPI/Vector4.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };
SR_ENUM(VerticalWrapMode, "OrvanEngine", "VerticalWrapMode");
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
SR_ENUM(HorizontalWrapMode, "OrvanEngine", "HorizontalWrapMode");

// Where one laid-out character starts (y up) and how wide it is.
struct UICharInfo {
    SR_STRUCT_IN("OrvanEngine", UICharInfo);

public:
    SR_FIELD(Vector2, cursorPos);
    SR_FIELD(float, charWidth) = 0.0f;
};

// The first character of one laid-out line and the line's height.
struct UILineInfo {
    SR_STRUCT_IN("OrvanEngine", UILineInfo);

public:
    SR_FIELD(int32_t, startCharIdx) = 0;
    SR_FIELD(int32_t, height) = 0;
};

// Lays out one text per Populate into vertex, character and line lists (the
// engine's text generator behind it). The parameterless constructor makes
// the engine's record; Dispose frees it, after which only Dispose may be
// called again. Populate keeps the last text and settings: an unchanged
// request answers from the last layout without laying out again, until
// Invalidate.
class TextGenerator final : public System::Object {
    SR_CLASS_IN("OrvanEngine", TextGenerator, System::Object);

public:
    template<class T>
    using ListOf = sr::Ref<System::Collections::Generic::List<T>>;
    template<class T>
    using ArrayOf = sr::Ref<sr::Array<T>>;

    // The parameterless constructor: room for 50 characters.
    void Construct() override;
    // Makes the result lists, with room for the characters, and the
    // engine's record.
    void Construct(int32_t initialCapacity);
    // Script code's "new TextGenerator(initialCapacity)".
    static sr::Ref<TextGenerator> New(int32_t initialCapacity);
    ~TextGenerator() override;
    void Dispose();

    // A copy of settings that the font can honour: a static (or missing)
    // font gets size and style 0 and no best fit, with a warning for each.
    TextLayoutSettings ValidateSettings(const TextLayoutSettings& settings);
    // The next Populate lays out again even for an unchanged request.
    void Invalidate() noexcept { hasGenerated = false; }
    // Lays the text out unless text and settings equal the last ones; the
    // result of the layout that stands.
    bool Populate(const sr::Ref<System::String>& text, const TextLayoutSettings& settings);
    // Always lays the text out.
    bool Regenerate(const sr::Ref<System::String>& text, const TextLayoutSettings& settings);
    // The extents of the text without wrapping (width) or with the given
    // wrapping but unlimited height (height).
    float MeasureWidth(const sr::Ref<System::String>& text, const TextLayoutSettings& settings);
    float MeasureHeight(const sr::Ref<System::String>& text, const TextLayoutSettings& settings);

    // The last layout's results: the same list each time, filled from the
    // engine at the first read after a layout.
    ListOf<UIVertex> get_verts();
    ListOf<UICharInfo> get_characters();
    ListOf<UILineInfo> get_lines();
    // The characters of the last text that have a quad of their own.
    int32_t get_characterCountVisible();

    // True when the layout succeeded (false without a font).
    bool Populate_Internal(const sr::Ref<System::String>& text, const sr::Ref<Font>& font, Color color,
                           int32_t fontSize, float scaleFactor, float lineSpacing, FontStyle style, bool richText,
                           bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                           VerticalWrapMode verticalOverflow, HorizontalWrapMode horizontalOverflow,
                           bool updateBounds, TextAnchor anchor, Vector2 extents, Vector2 pivot,
                           bool generateOutOfBounds);

    Rect get_rectExtents();
    int32_t get_vertexCount();
    int32_t get_characterCount();
    int32_t get_lineCount();
    int32_t get_fontSizeUsedForBestFit();

    // Fill the caller's list (a null list raises ArgumentException).
    void GetVertices(const ListOf<UIVertex>& vertices);
    void GetCharacters(const ListOf<UICharInfo>& characters);
    void GetLines(const ListOf<UILineInfo>& lines);
    // New arrays (empty before a successful Populate).
    ArrayOf<UIVertex> GetVerticesArray();
    ArrayOf<UICharInfo> GetCharactersArray();
    ArrayOf<UILineInfo> GetLinesArray();

    void* GetNativeRecord() const noexcept { return m_Ptr; }

private:
    static constexpr int32_t kInitialLineCapacity = 20;

    // The engine's record (first field).
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    SR_PRIVATE_FIELD(sr::Ref<System::String>, lastText);
    SR_PRIVATE_FIELD(TextLayoutSettings, lastSettings);
    SR_PRIVATE_FIELD(bool, hasGenerated) = false;
    SR_PRIVATE_FIELD(bool, lastValid) = false;
    SR_PRIVATE_FIELD(ListOf<UIVertex>, vertexList);
    SR_PRIVATE_FIELD(ListOf<UICharInfo>, characterList);
    SR_PRIVATE_FIELD(ListOf<UILineInfo>, lineList);
    SR_PRIVATE_FIELD(bool, verticesCached) = false;
    SR_PRIVATE_FIELD(bool, charactersCached) = false;
    SR_PRIVATE_FIELD(bool, linesCached) = false;
};

// The text generator and its value types, for the engine's image.
void AddTextGeneratorClasses(sr::Image& engine);

}  // namespace OrvanEngine

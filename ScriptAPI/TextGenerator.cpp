#include "ScriptAPI/TextGenerator.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

using Self = TextGenerator;

constinit InternalCallCell<void(Self*)> s_Init{"OrvanEngine.TextGenerator::Init()"};
constinit InternalCallCell<void(Self*)> s_Dispose{"OrvanEngine.TextGenerator::Dispose_cpp()"};
constinit InternalCallCell<bool(Self*, System::String*, Font*, Color*, int32_t, float, float, FontStyle, bool, bool,
                                int32_t, int32_t, int32_t, int32_t, bool, TextAnchor, float, float, float, float, bool)>
    s_Populate{"OrvanEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp"};
constinit InternalCallCell<void(Self*, Rect*)> s_GetRectExtents{
    "OrvanEngine.TextGenerator::INTERNAL_get_rectExtents(OrvanEngine.Rect&)"};
constinit InternalCallCell<int32_t(Self*)> s_GetVertexCount{"OrvanEngine.TextGenerator::get_vertexCount()"};
constinit InternalCallCell<int32_t(Self*)> s_GetCharacterCount{"OrvanEngine.TextGenerator::get_characterCount()"};
constinit InternalCallCell<int32_t(Self*)> s_GetLineCount{"OrvanEngine.TextGenerator::get_lineCount()"};
constinit InternalCallCell<int32_t(Self*)> s_GetFontSizeUsedForBestFit{
    "OrvanEngine.TextGenerator::get_fontSizeUsedForBestFit()"};
constinit InternalCallCell<void(Self*, System::Object*)> s_GetVerticesInternal{
    "OrvanEngine.TextGenerator::GetVerticesInternal(System.Object)"};
constinit InternalCallCell<void(Self*, System::Object*)> s_GetCharactersInternal{
    "OrvanEngine.TextGenerator::GetCharactersInternal(System.Object)"};
constinit InternalCallCell<void(Self*, System::Object*)> s_GetLinesInternal{
    "OrvanEngine.TextGenerator::GetLinesInternal(System.Object)"};
constinit InternalCallCell<System::Array*(Self*)> s_GetVerticesArray{"OrvanEngine.TextGenerator::GetVerticesArray()"};
constinit InternalCallCell<System::Array*(Self*)> s_GetCharactersArray{
    "OrvanEngine.TextGenerator::GetCharactersArray()"};
constinit InternalCallCell<System::Array*(Self*)> s_GetLinesArray{"OrvanEngine.TextGenerator::GetLinesArray()"};

// The warnings of settings a static font cannot honour.
constexpr const char* kSizeAndStyleNeedDynamicFont =
    "Font size and style overrides are only supported for dynamic fonts; the font's own size and style are used.";
constexpr const char* kBestFitNeedsDynamicFont = "Best fit is only supported for dynamic fonts; it is turned off.";

template<class T>
sr::Ref<sr::Array<T>> Counted(System::Array* array) {
    return sr::Ref<sr::Array<T>>(static_cast<sr::Array<T>*>(array));
}

}  // namespace

void TextGenerator::Construct() { Construct(TextLayoutSettings::kDefaultGeneratorCapacity); }

void TextGenerator::Construct(int32_t initialCapacity) {
    // Four vertices a character, one character more than asked for.
    vertexList = System::Collections::Generic::List<UIVertex>::New();
    vertexList->EnsureCapacity((initialCapacity + 1) * 4);
    characterList = System::Collections::Generic::List<UICharInfo>::New();
    characterList->EnsureCapacity(initialCapacity + 1);
    lineList = System::Collections::Generic::List<UILineInfo>::New();
    lineList->EnsureCapacity(kInitialLineCapacity);
    s_Init(this);
}

sr::Ref<TextGenerator> TextGenerator::New(int32_t initialCapacity) {
    sr::Ref<TextGenerator> generator(static_cast<TextGenerator*>(sr::ObjectNew(StaticClass())));
    generator->Construct(initialCapacity);
    return generator;
}

TextLayoutSettings TextGenerator::ValidateSettings(const TextLayoutSettings& settings) {
    if (!OrvanEngine::Object::CompareBaseObjects(settings.font.get(), nullptr) && settings.font->get_dynamic()) return settings;
    TextLayoutSettings valid = settings;
    if (valid.fontSize != 0 || valid.fontStyle != FontStyle::Normal) {
        Debug::LogWarning(sr::Str(kSizeAndStyleNeedDynamicFont));
        valid.fontSize = 0;
        valid.fontStyle = FontStyle::Normal;
    }
    if (valid.bestFit) {
        Debug::LogWarning(sr::Str(kBestFitNeedsDynamicFont));
        valid.bestFit = false;
    }
    return valid;
}

bool TextGenerator::Populate(const sr::Ref<System::String>& text, const TextLayoutSettings& settings) {
    if (hasGenerated && text == lastText && settings.Equals(lastSettings)) return lastValid;
    return Regenerate(text, settings);
}

bool TextGenerator::Regenerate(const sr::Ref<System::String>& text, const TextLayoutSettings& settings) {
    lastText = text;
    hasGenerated = true;
    verticesCached = charactersCached = linesCached = false;
    lastSettings = settings;
    const TextLayoutSettings v = ValidateSettings(settings);
    Color color = v.color;
    lastValid = s_Populate(this, text.get(), v.font.get(), &color, v.fontSize, v.secondFloat, v.firstFloat, v.fontStyle,
                           v.firstFlag, v.bestFit, v.firstInteger, v.secondInteger, v.thirdInteger, v.fourthInteger,
                           v.secondFlag, v.anchor, v.extents.x, v.extents.y, v.pivot.x, v.pivot.y, v.thirdFlag);
    return lastValid;
}

float TextGenerator::MeasureWidth(const sr::Ref<System::String>& text, const TextLayoutSettings& settings) {
    TextLayoutSettings s = settings;
    s.fourthInteger = int32_t(HorizontalWrapMode::Overflow);
    s.thirdInteger = int32_t(VerticalWrapMode::Overflow);
    s.secondFlag = true;
    Populate(text, s);
    return get_rectExtents().width;
}

float TextGenerator::MeasureHeight(const sr::Ref<System::String>& text, const TextLayoutSettings& settings) {
    TextLayoutSettings s = settings;
    s.thirdInteger = int32_t(VerticalWrapMode::Overflow);
    s.secondFlag = true;
    Populate(text, s);
    return get_rectExtents().height;
}

TextGenerator::ListOf<UIVertex> TextGenerator::get_verts() {
    if (!verticesCached) {
        GetVertices(vertexList);
        verticesCached = true;
    }
    return vertexList;
}
TextGenerator::ListOf<UICharInfo> TextGenerator::get_characters() {
    if (!charactersCached) {
        GetCharacters(characterList);
        charactersCached = true;
    }
    return characterList;
}
TextGenerator::ListOf<UILineInfo> TextGenerator::get_lines() {
    if (!linesCached) {
        GetLines(lineList);
        linesCached = true;
    }
    return lineList;
}

int32_t TextGenerator::get_characterCountVisible() {
    if (!lastText.get() || lastText->Length() == 0) return 0;
    return std::min(lastText->Length(), std::max(0, (get_vertexCount() - 4) / 4));
}

TextGenerator::~TextGenerator() {
    // A finaliser lets no exception out.
    try {
        Dispose();
    } catch (...) {
    }
}

void TextGenerator::Dispose() {
    if (!m_Ptr) return;
    s_Dispose(this);
    m_Ptr = nullptr;
}

bool TextGenerator::Populate_Internal(const sr::Ref<System::String>& text, const sr::Ref<Font>& font, Color color,
                                      int32_t fontSize, float scaleFactor, float lineSpacing, FontStyle style,
                                      bool richText, bool resizeTextForBestFit, int32_t resizeTextMinSize,
                                      int32_t resizeTextMaxSize, VerticalWrapMode verticalOverflow,
                                      HorizontalWrapMode horizontalOverflow, bool updateBounds, TextAnchor anchor,
                                      Vector2 extents, Vector2 pivot, bool generateOutOfBounds) {
    return s_Populate(this, text.get(), font.get(), &color, fontSize, scaleFactor, lineSpacing, style, richText,
                      resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, int32_t(verticalOverflow),
                      int32_t(horizontalOverflow), updateBounds, anchor, extents.x, extents.y, pivot.x, pivot.y,
                      generateOutOfBounds);
}

Rect TextGenerator::get_rectExtents() {
    Rect value;
    s_GetRectExtents(this, &value);
    return value;
}
int32_t TextGenerator::get_vertexCount() { return s_GetVertexCount(this); }
int32_t TextGenerator::get_characterCount() { return s_GetCharacterCount(this); }
int32_t TextGenerator::get_lineCount() { return s_GetLineCount(this); }
int32_t TextGenerator::get_fontSizeUsedForBestFit() { return s_GetFontSizeUsedForBestFit(this); }

void TextGenerator::GetVertices(const ListOf<UIVertex>& vertices) { s_GetVerticesInternal(this, vertices.get()); }
void TextGenerator::GetCharacters(const ListOf<UICharInfo>& characters) {
    s_GetCharactersInternal(this, characters.get());
}
void TextGenerator::GetLines(const ListOf<UILineInfo>& lines) { s_GetLinesInternal(this, lines.get()); }

TextGenerator::ArrayOf<UIVertex> TextGenerator::GetVerticesArray() {
    return Counted<UIVertex>(s_GetVerticesArray(this));
}
TextGenerator::ArrayOf<UICharInfo> TextGenerator::GetCharactersArray() {
    return Counted<UICharInfo>(s_GetCharactersArray(this));
}
TextGenerator::ArrayOf<UILineInfo> TextGenerator::GetLinesArray() { return Counted<UILineInfo>(s_GetLinesArray(this)); }

void AddTextGeneratorClasses(sr::Image& engine) {
    engine.Add<VerticalWrapMode>();
    engine.Add<HorizontalWrapMode>();
    engine.Add<UIVertex>();
    engine.Add<UICharInfo>();
    engine.Add<UILineInfo>();
    engine.Add<TextGenerator>();
    sr::Array<UIVertex>::StaticClass();
    sr::Array<UICharInfo>::StaticClass();
    sr::Array<UILineInfo>::StaticClass();
    System::Collections::Generic::List<UIVertex>::StaticClass();
    System::Collections::Generic::List<UICharInfo>::StaticClass();
    System::Collections::Generic::List<UILineInfo>::StaticClass();
}

}  // namespace OrvanEngine

#include "Runtime/Text/Scripting/TextGeneratorBindings.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/Scripting/ScriptStringUtf16.h"
#include "Runtime/Text/TextGenerator.h"
#include "Runtime/Scripting/ScriptValueTypes.h"
#include "ScriptAPI/NativeBodies/ReferenceSlots.h"

namespace {

// The script side's value layouts, copied byte for byte.
static_assert(sizeof(TextVertex) == 60, "UIVertex is 60 bytes");
static_assert(sizeof(TextGenerator::Character) == 12, "UICharInfo is 12 bytes");
static_assert(sizeof(TextGenerator::Line) == 8, "UILineInfo is 8 bytes");

TextGenerator& Record(ScriptingObjectPtr self) { return *static_cast<TextGenerator*>(GetNativePointerOrRaise(self)); }

// The generator's first field, where its record's address is kept; null
// for a null generator.
ScriptingFieldPtr FirstField(ScriptingObjectPtr self) {
    if (!self) return nullptr;
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(ScriptingObjectGetClass(self), fields);
    for (ScriptingFieldPtr field : fields)
        if (!(ScriptingFieldGetFlags(field) & 0x10)) return field;
    return nullptr;
}

// --- Record

void TextGenerator_Init(ScriptingObjectPtr self) {
    if (!self) RaiseNullReferenceException("GetRef");
    SetNativePointer(self, new TextGenerator());
}

void TextGenerator_Dispose_cpp(ScriptingObjectPtr self) {
    // The pointer goes with the record, so a second dispose does nothing.
    ScriptingFieldPtr first = FirstField(self);
    if (!first) return;
    void*& slot = *reinterpret_cast<void**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(first));
    delete static_cast<TextGenerator*>(slot);
    slot = nullptr;
}

bool TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(ScriptingObjectPtr self, ScriptingStringPtr text,
                                                       ScriptingObjectPtr font, const ScriptColor* color, int fontSize,
                                                       float scale, float lineSpacing, int fontStyle, bool richText,
                                                       bool bestFit, int minSize, int maxSize, int verticalOverflow,
                                                       int horizontalOverflow, bool updateBounds, int anchor,
                                                       float extentsWidth, float extentsHeight, float pivotX,
                                                       float pivotY, bool overrun) {
    TextGenerator& record = Record(self);
    TextGenerator::Settings settings;
    settings.color = ColorRGBA32::FromColorRGBA(color->r, color->g, color->b, color->a);
    settings.fontSize = fontSize;
    settings.scale = scale;
    settings.lineSpacing = lineSpacing;
    settings.fontStyle = fontStyle;
    settings.richText = richText;
    settings.bestFit = bestFit;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.anchor = anchor;
    settings.extentsWidth = extentsWidth;
    settings.extentsHeight = extentsHeight;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.overrun = overrun;
    return record.Populate(ScriptingStringToUtf16(text), ScriptingObjectToNative<Font>(font), settings);
}

void TextGenerator_INTERNAL_get_rectExtents(ScriptingObjectPtr self, ScriptRect* out) {
    const Rectf extents = Record(self).GetRectExtents();
    *out = {extents.x, extents.y, extents.width, extents.height};
}

int TextGenerator_get_vertexCount(ScriptingObjectPtr self) { return Record(self).GetVertexCount(); }
int TextGenerator_get_characterCount(ScriptingObjectPtr self) { return Record(self).GetCharacterCount(); }
int TextGenerator_get_lineCount(ScriptingObjectPtr self) { return Record(self).GetLineCount(); }
int TextGenerator_get_fontSizeUsedForBestFit(ScriptingObjectPtr self) {
    return Record(self).GetFontSizeUsedForBestFit();
}

// --- Results

// Copies count elements of size bytes into the list: a backing array shorter
// than the source is replaced by one of exactly that length; the list's count
// is set and its version advanced. A list whose elements are not of that size
// is refused.
void FillList(ScriptingObjectPtr list, const void* source, int count, int size) {
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    ScriptingFieldPtr itemsField = GetGenericListItemsField(listClass);
    ScriptingClassPtr element =
        itemsField ? ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(itemsField)) : nullptr;
    if (!element || ScriptingClassArrayElementSize(element) != size)
        RaiseArgumentException("The results list has the wrong element type");
    char* base = reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(itemsField);
    auto* items = reinterpret_cast<ScriptingArrayPtr*>(base);
    auto* listCount = reinterpret_cast<int32_t*>(base + sizeof(void*));
    auto* version = listCount + 1;
    if (!*items || ScriptingArrayLength(*items) < count)
        OrvanEngine::NativeBodies::StoreReference(items, ScriptingArrayNew(element, size, count));
    if (count > 0) std::memcpy(ScriptingArrayElementPtr(*items, 0, size), source, size_t(count) * size_t(size));
    // Elements past the new count are cleared, as the list's own Clear does.
    const int length = ScriptingArrayLength(*items);
    if (length > count)
        std::memset(ScriptingArrayElementPtr(*items, count, size), 0, size_t(length - count) * size_t(size));
    *listCount = count;
    ++*version;
}

template <class T>
void FillListFrom(ScriptingObjectPtr self, ScriptingObjectPtr list, const std::vector<T>& (TextGenerator::*get)() const,
                  int (TextGenerator::*count)() const) {
    if (!list) RaiseArgumentException("The results list cannot be null");
    TextGenerator& record = Record(self);
    const std::vector<T>& source = (record.*get)();
    const int n = std::min<int>((record.*count)(), int(source.size()));
    FillList(list, source.data(), n, int(sizeof(T)));
}

void TextGenerator_GetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list) {
    FillListFrom(self, list, &TextGenerator::GetVertices, &TextGenerator::GetVertexCount);
}
void TextGenerator_GetCharactersInternal(ScriptingObjectPtr self, ScriptingObjectPtr list) {
    FillListFrom(self, list, &TextGenerator::GetCharacters, &TextGenerator::GetCharacterCount);
}
void TextGenerator_GetLinesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list) {
    FillListFrom(self, list, &TextGenerator::GetLines, &TextGenerator::GetLineCount);
}

ScriptingClassPtr CommonClass(ScriptingClassPtr CommonScriptingClasses::*member) {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? manager->GetCommonClasses().*member : nullptr;
}

template <class T>
ScriptingArrayPtr NewArrayFrom(ScriptingObjectPtr self, ScriptingClassPtr CommonScriptingClasses::*elementClass,
                               const std::vector<T>& (TextGenerator::*get)() const,
                               int (TextGenerator::*count)() const) {
    TextGenerator& record = Record(self);
    ScriptingClassPtr element = CommonClass(elementClass);
    if (!element) return nullptr;
    const std::vector<T>& source = (record.*get)();
    const int n = std::min<int>((record.*count)(), int(source.size()));
    ScriptingArrayPtr array = ScriptingArrayNew(element, int(sizeof(T)), n);
    if (array && n > 0) std::memcpy(ScriptingArrayElementPtr(array, 0, int(sizeof(T))), source.data(), n * sizeof(T));
    return array;
}

ScriptingArrayPtr TextGenerator_GetVerticesArray(ScriptingObjectPtr self) {
    return NewArrayFrom(self, &CommonScriptingClasses::uiVertex, &TextGenerator::GetVertices,
                        &TextGenerator::GetVertexCount);
}
ScriptingArrayPtr TextGenerator_GetCharactersArray(ScriptingObjectPtr self) {
    return NewArrayFrom(self, &CommonScriptingClasses::uiCharInfo, &TextGenerator::GetCharacters,
                        &TextGenerator::GetCharacterCount);
}
ScriptingArrayPtr TextGenerator_GetLinesArray(ScriptingObjectPtr self) {
    return NewArrayFrom(self, &CommonScriptingClasses::uiLineInfo, &TextGenerator::GetLines,
                        &TextGenerator::GetLineCount);
}

}  // namespace

void RegisterTextGeneratorInternalCalls() {
    AddInternalCall("OrvanEngine.TextGenerator::Init", &TextGenerator_Init);
    AddInternalCall("OrvanEngine.TextGenerator::Dispose_cpp", &TextGenerator_Dispose_cpp);
    AddInternalCall("OrvanEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",
                    &TextGenerator_INTERNAL_CALL_Populate_Internal_cpp);
    AddInternalCall("OrvanEngine.TextGenerator::INTERNAL_get_rectExtents", &TextGenerator_INTERNAL_get_rectExtents);
    AddInternalCall("OrvanEngine.TextGenerator::get_vertexCount", &TextGenerator_get_vertexCount);
    AddInternalCall("OrvanEngine.TextGenerator::GetVerticesInternal", &TextGenerator_GetVerticesInternal);
    AddInternalCall("OrvanEngine.TextGenerator::GetVerticesArray", &TextGenerator_GetVerticesArray);
    AddInternalCall("OrvanEngine.TextGenerator::get_characterCount", &TextGenerator_get_characterCount);
    AddInternalCall("OrvanEngine.TextGenerator::GetCharactersInternal", &TextGenerator_GetCharactersInternal);
    AddInternalCall("OrvanEngine.TextGenerator::GetCharactersArray", &TextGenerator_GetCharactersArray);
    AddInternalCall("OrvanEngine.TextGenerator::get_lineCount", &TextGenerator_get_lineCount);
    AddInternalCall("OrvanEngine.TextGenerator::GetLinesInternal", &TextGenerator_GetLinesInternal);
    AddInternalCall("OrvanEngine.TextGenerator::GetLinesArray", &TextGenerator_GetLinesArray);
    AddInternalCall("OrvanEngine.TextGenerator::get_fontSizeUsedForBestFit",
                    &TextGenerator_get_fontSizeUsedForBestFit);
}

#include "ScriptAPI/IMGUI/TextEditor.h"

#include <algorithm>
#include <string>

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/TouchScreenKeyboard.h"

namespace OrvanEngine {

namespace {

std::u16string TextOf(const sr::Ref<System::String>& text) {
    return text ? std::u16string(text->View()) : std::u16string();
}

}  // namespace

void TextEditor::Construct() {
    content = GUIContent::Create(sr::Str(""));
    style = GUIStyle::get_none();
    textScroll = Vector2(0.f, 0.f);
    altCursorIndex = -1;
}

TextEditor::StringRef TextEditor::GetText() const {
    StringRef text = content->get_text();
    return text ? text : sr::Str("");
}

void TextEditor::SetText(const StringRef& text) { content->set_text(text); }

void TextEditor::ForgetColumn() {
    hasRememberedColumn = false;
    altCursorIndex = -1;
}

void TextEditor::OnFocus() {
    if (multiline) {
        cursorIndex = selectIndex = 0;
    } else {
        SelectAll();
    }
    focused = true;
}

void TextEditor::OnLostFocus() {
    focused = false;
    textScroll = Vector2(0.f, 0.f);
}

void TextEditor::SelectAll() {
    cursorIndex = 0;
    selectIndex = GetText()->Length();
    ForgetColumn();
}

bool TextEditor::DeleteSelection() {
    const std::u16string text = TextOf(GetText());
    const int32_t n = static_cast<int32_t>(text.size());
    cursorIndex = std::min(cursorIndex, n);
    selectIndex = std::min(selectIndex, n);
    if (cursorIndex == selectIndex) return false;
    if (cursorIndex < selectIndex) {
        SetText(System::String::New(text.substr(0, size_t(cursorIndex)) + text.substr(size_t(selectIndex))));
        selectIndex = cursorIndex;
    } else {
        SetText(System::String::New(text.substr(0, size_t(selectIndex)) + text.substr(size_t(cursorIndex))));
        cursorIndex = selectIndex;
    }
    ForgetColumn();
    return true;
}

void TextEditor::ReplaceSelection(const StringRef& replace) {
    DeleteSelection();
    std::u16string text = TextOf(GetText());
    const std::u16string inserted = TextOf(replace);
    text.insert(size_t(std::clamp(cursorIndex, 0, int32_t(text.size()))), inserted);
    SetText(System::String::New(text));
    cursorIndex = selectIndex = cursorIndex + static_cast<int32_t>(inserted.size());
    ForgetColumn();
    UpdateScroll();
    scrollStale = true;
}

void TextEditor::UpdateScroll() {
    GUIStyle& s = *style;
    cursorPixel = s.GetCursorPixelPosition(Rect(0.f, 0.f, position.width, position.height), content, cursorIndex);
    sr::Ref<RectOffset> padding = s.get_padding();
    const float left = float(padding->get_left()), top = float(padding->get_top());
    const float bottom = float(padding->get_bottom());
    const Rect inner = padding->Remove(position);
    const Vector2 size(s.CalcSize(content).x, s.CalcHeight(content, position.width));

    if (size.x < position.width) {
        textScroll.x = 0.f;
    } else {
        if (cursorPixel.x + 1.f > textScroll.x + inner.width) textScroll.x = cursorPixel.x - inner.width;
        if (cursorPixel.x < textScroll.x + left) textScroll.x = cursorPixel.x - left;
    }
    if (size.y < inner.height) {
        textScroll.y = 0.f;
    } else {
        const float lineHeight = s.get_lineHeight();
        if (cursorPixel.y + lineHeight > textScroll.y + inner.height + top)
            textScroll.y = cursorPixel.y - inner.height - top + lineHeight;
        if (cursorPixel.y < textScroll.y + top) textScroll.y = cursorPixel.y - top;
        if (textScroll.y > 0.f && size.y - textScroll.y < inner.height)
            textScroll.y = size.y - inner.height - top - bottom;
    }
    if (textScroll.y < 0.f) textScroll.y = 0.f;
}

void TextEditor::UpdateScrollIfStale() {
    if (!scrollStale) return;
    UpdateScroll();
    scrollStale = false;
}

void TextEditor::SaveBackup() {
    backupText = GetText();
    backupCursor = cursorIndex;
    backupSelect = selectIndex;
}

void TextEditor::Copy() {
    if (cursorIndex == selectIndex || passwordField) return;
    const std::u16string text = TextOf(GetText());
    const int32_t from = std::clamp(std::min(cursorIndex, selectIndex), 0, int32_t(text.size()));
    const int32_t to = std::clamp(std::max(cursorIndex, selectIndex), 0, int32_t(text.size()));
    GUIUtility::set_systemCopyBuffer(System::String::New(text.substr(size_t(from), size_t(to - from))));
}

bool TextEditor::Paste() {
    StringRef pasted = GUIUtility::get_systemCopyBuffer();
    if (!pasted || pasted->Length() == 0) return false;
    ReplaceSelection(pasted);
    return true;
}

void TextEditor::SyncFocus() {
    const int32_t keyboard = GUIUtility::get_keyboardControl();
    if (focused && controlID != keyboard) OnLostFocus();
    if (!focused && controlID == keyboard) OnFocus();
    const int32_t length = GetText()->Length();
    cursorIndex = std::clamp(cursorIndex, 0, length);
    selectIndex = std::clamp(selectIndex, 0, length);
    altCursorIndex = std::min(altCursorIndex, length);
}

void AddTextEditorClasses(sr::Image& engine) { engine.Add<TextEditor>(); }

}  // namespace OrvanEngine

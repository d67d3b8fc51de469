#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector2.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class GUIContent;
class GUIStyle;
class TouchScreenKeyboard;

// The editing state of one text field, kept per control ID in the GUI's
// state-object cache: the text (in its content), cursor and selection, focus
// and the scroll that keeps the cursor in view. On this platform the field
// edits through the on-screen keyboard, which the editor holds while open.
// The editor itself draws nothing.
class TextEditor final : public System::Object {
    SR_CLASS_IN("OrvanEngine", TextEditor, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // An empty content, the shared empty style, no alternative cursor.
    void Construct() override;

    void ForgetColumn();
    // A single-line field selects all; a multi-line one puts the cursor at 0.
    void OnFocus();
    void OnLostFocus();
    void SelectAll();
    // False (text unchanged) without a selection; indices past the end are
    // brought back to it first.
    bool DeleteSelection();
    void ReplaceSelection(const StringRef& replace);
    // Keeps the cursor inside the field's padded rectangle.
    void UpdateScroll();
    void UpdateScrollIfStale();
    void SaveBackup();
    // The selection to the copy buffer; nothing for a password field.
    void Copy();
    // False, changing nothing, when the copy buffer is empty.
    bool Paste();
    // Follows the keyboard focus, then keeps the indices inside the text.
    void SyncFocus();

    // The content's text, "" for none.
    StringRef GetText() const;
    void SetText(const StringRef& text);

    SR_FIELD(sr::Ref<TouchScreenKeyboard>, keyboardOnScreen);
    SR_FIELD(int32_t, cursorIndex) = 0;
    SR_FIELD(int32_t, selectIndex) = 0;
    SR_FIELD(int32_t, controlID) = 0;
    SR_FIELD(sr::Ref<GUIContent>, content);
    SR_FIELD(sr::Ref<GUIStyle>, style);
    SR_FIELD(Rect, position);
    SR_FIELD(bool, multiline) = false;
    SR_FIELD(bool, hasRememberedColumn) = false;
    SR_FIELD(bool, passwordField) = false;
    SR_FIELD(bool, focused) = false;
    SR_FIELD(Vector2, textScroll);
    SR_FIELD(bool, scrollStale) = false;
    SR_FIELD(Vector2, cursorPixel);
    SR_FIELD(int32_t, altCursorIndex) = -1;

private:
    SR_PRIVATE_FIELD(StringRef, backupText);
    SR_PRIVATE_FIELD(int32_t, backupCursor) = 0;
    SR_PRIVATE_FIELD(int32_t, backupSelect) = 0;
};

void AddTextEditorClasses(sr::Image& engine);

}  // namespace OrvanEngine

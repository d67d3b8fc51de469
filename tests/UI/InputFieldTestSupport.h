#pragma once
// Input fields on a canvas: a field with a text in a fixed-size font (glyph
// advance 10, space 5, lines 12 apart, one generator pixel per unit), the
// platform code the tests choose, an on-screen keyboard that records how it
// was opened and that the tests type into, and key events queued as the
// GUI queues them.
#include <string>
#include <vector>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/InputManager.h"
#include "UI/Controls/InputField.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/UILibraryTestSupport.h"

namespace uilib {

// The one on-screen keyboard behind the script keyboard objects.
struct FakeKeyboard {
    int opened = 0;
    std::u16string openedWith;
    int keyboardType = -1;
    bool autocorrection = false, multiline = false, secure = false;
    bool hideInput = false;
    bool active = false, done = false, canceled = false;
    std::u16string text;

    // The user types the whole text, presses Done or Cancel.
    void Type(std::u16string_view typed) { text = typed; }
    void PressDone() {
        done = true;
        active = false;
    }
    void PressCancel() {
        canceled = true;
        PressDone();
    }
};
FakeKeyboard& Keyboard();

// The code Application.platform reports (8, a touch platform, by default).
void SetPlatform(int platform);
// Has the platform code and the keyboard calls answered by the above, over
// the engine's own bodies (after the modules registered theirs).
void InstallInputFieldFakes();

// An input manager in its slot while it lives (the IME composition state is
// recorded there).
struct ScopedInputManager {
    ScopedInputManager();
    ~ScopedInputManager();
    ::InputManager* input = nullptr;
    ::Object* saved = nullptr;
};

class InputFieldTest : public UILibraryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fixed-size font of the given size (see above).
    sr::Ref<OrvanEngine::Font> FixedFont(int size);
    // Runs the field's OnDisable and OnEnable again (after a change of its
    // text component).
    void Reenable();

    // One key-down event queued for the GUI.
    static void Press(int keyCode, char16_t character = 0, int modifiers = 0);
    // A key-down event per character.
    static void Type(std::u16string_view characters);
    // The frame's selected-object update, which takes the queued events.
    void Process();
    // Activates the field and runs the "LateUpdate" that makes it focused.
    void Focus();
    // The field's text, in UTF-8.
    std::string TextOf() const;
    std::string Shown() const;
    // The value-changed and end-edit events, as "changed X" and "ended X".
    void ListenToEvents();

    sr::Ref<OrvanEngine::GameObject> canvas, fieldObject, textObject;
    sr::Ref<OrvanEngine::UI::EventSystem> system;
    sr::Ref<OrvanEngine::UI::Text> text;
    sr::Ref<OrvanEngine::UI::InputField> field;
    std::vector<::Object*> natives;
};

}  // namespace uilib

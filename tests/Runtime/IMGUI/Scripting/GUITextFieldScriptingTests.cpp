// Text fields edit through the shell's on-screen keyboard: a press opens
// it, the typed text shows at Repaint, and the keyboard's Done is the edit.
#include <string>
#include <vector>

#include "Classes/UI/Keyboard.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/TextInput.h"
#include "Runtime/IMGUI/GUIState.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/TextEditor.h"
#include "ScriptAPI/IMGUI/TouchScreenKeyboard.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using guiscripttest::MakeEvent;
using OrvanEngine::EventType;
using OrvanEngine::GUI;
using OrvanEngine::GUIUtility;
using OrvanEngine::Rect;
using OrvanEngine::TextEditor;
using ScriptEvent = OrvanEngine::Event;

std::string Utf8(const sr::Ref<System::String>& text) { return text ? text->ToUtf8() : std::string("<null>"); }

class GUITextFieldScripting : public guiscripttest::GUIScriptFixture {
protected:
    void SetUp() override {
        KeyboardDelegate::Destroy();
        GUIScriptFixture::SetUp();
        ASSERT_NE(AddProbe(), nullptr);
    }
    void TearDown() override {
        GUIScriptFixture::TearDown();
        KeyboardDelegate::Destroy();
    }
    void Send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) GetInputEventQueue().Push(event);
        GetGUIManager().ProcessInputEvents();
        Settle();
    }
    // The editor comes up at the main queue's next turn.
    static void Settle() {
        host::RunLoop& loop = host::RunLoop::main();
        for (int turn = 0; turn < 4 && loop.pendingTaskCount() > 0; ++turn) loop.runTurn();
    }
};

TEST_F(GUITextFieldScripting, TheKeyboardsTextShowsAtRepaintAndItsDoneIsOneChange) {
    const Rect field(10, 10, 200, 30);
    std::string text = "name";
    std::vector<std::string> repaints;
    int changes = 0;
    guiscripttest::OnGUIBody() = [&] {
        const EventType type = ScriptEvent::get_current()->get_type();
        sr::Ref<System::String> result = GUI::TextField(field, sr::Str(text));
        if (type == EventType::Repaint) {
            repaints.push_back(Utf8(result));
            changes += GUI::get_changed();
            text = Utf8(result);
        }
    };
    // A press outside opens nothing.
    Send({MakeEvent(InputEvent::kMouseDown, 300, 15)});
    EXPECT_FALSE(IsKeyboardActive());
    Send({MakeEvent(InputEvent::kMouseDown, 50, 20)});
    ASSERT_TRUE(IsKeyboardActive());
    EXPECT_EQ(GetKeyboardText(), "name");
    EXPECT_EQ(KeyboardDelegate::Instance().textField().autocorrectionType(), 0);
    EXPECT_NE(GetGUISharedState().hotControl, 0);
    const int fieldID = GetGUIState().keyboardControl;
    EXPECT_EQ(GUI::GetHotTextField(), fieldID);

    // What the input script's "keyboard text" and "keyboard done" do.
    ASSERT_TRUE(host::TypeIntoFirstResponder(" one"));
    GetGUIManager().Repaint();
    ASSERT_TRUE(host::PressKeyboardButton(0));
    GetGUIManager().Repaint();
    GetGUIManager().Repaint();
    EXPECT_EQ(repaints, (std::vector<std::string>{"name one", "name one", "name one"}));
    EXPECT_EQ(changes, 1);
    // After the edit the field shows what the script passes.
    text = "other";
    GetGUIManager().Repaint();
    EXPECT_EQ(repaints.back(), "other");
}

TEST_F(GUITextFieldScripting, APressInASecondFieldMovesTheKeyboardToIt) {
    const Rect first(0, 0, 100, 30), second(0, 50, 100, 30);
    guiscripttest::OnGUIBody() = [&] {
        GUI::TextField(first, sr::Str("a"));
        GUI::TextField(second, sr::Str("b"));
    };
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10)});
    const int firstID = GetGUIState().keyboardControl;
    sr::Ref<TextEditor> firstEditor = GUIUtility::GetStateObject<TextEditor>(firstID);
    ASSERT_TRUE(firstEditor->keyboardOnScreen);
    EXPECT_EQ(GetKeyboardText(), "a");

    Send({MakeEvent(InputEvent::kMouseDown, 10, 60)});
    const int secondID = GetGUIState().keyboardControl;
    EXPECT_NE(secondID, firstID);
    EXPECT_EQ(GUI::GetHotTextField(), secondID);
    EXPECT_FALSE(firstEditor->keyboardOnScreen);
    EXPECT_TRUE(GUIUtility::GetStateObject<TextEditor>(secondID)->keyboardOnScreen);
    EXPECT_EQ(GetKeyboardText(), "b");
    // The fields follow the focus at their next event: the first lets go
    // of it, the second selects all.
    GetGUIManager().Repaint();
    EXPECT_FALSE(firstEditor->focused);
    sr::Ref<TextEditor> secondEditor = GUIUtility::GetStateObject<TextEditor>(secondID);
    EXPECT_TRUE(secondEditor->focused);
    EXPECT_EQ(secondEditor->selectIndex, 1);
}

TEST_F(GUITextFieldScripting, AMaximumLengthCutsTheTextAndASecureFieldShowsItsMask) {
    const Rect field(0, 0, 100, 30);
    sr::Ref<OrvanEngine::GUIContent> content = OrvanEngine::GUIContent::Create(sr::Str("abcdef"));
    std::vector<std::string> masked;
    guiscripttest::OnGUIBody() = [&] {
        const int id = GUIUtility::GetControlID(0, OrvanEngine::FocusType::Keyboard, field);
        GUI::DoTextField(field, id, content, false, 4, GUI::get_skin()->get_textField(), sr::Str("pass"), u'*');
        masked.push_back(Utf8(GUI::PasswordMaskedText(sr::Str("pass"), u'*')));
    };
    GetGUIManager().Repaint();
    EXPECT_EQ(Utf8(content->get_text()), "abcd");
    // Layout answers the password, Repaint the mask.
    EXPECT_EQ(masked, (std::vector<std::string>{"pass", "****"}));
    Send({MakeEvent(InputEvent::kMouseDown, 5, 5)});
    EXPECT_EQ(GetKeyboardText(), "pass");  // the keyboard edits the secret
    EXPECT_TRUE(KeyboardDelegate::Instance().textField().isSecureTextEntry());
    // Outside OnGUI a text field raises.
    EXPECT_EQ(scriptingtest::Thrown([&] { GUI::TextField(field, sr::Str("x")); }),
              "System.ArgumentException: You can only call GUI functions from "
              "inside OnGUI.");
}

TEST_F(GUITextFieldScripting, TheEditorsSelectionCopyAndPaste) {
    sr::Ref<TextEditor> editor = sr::New<TextEditor>();
    editor->SetText(sr::Str("hello"));
    // Past the end is brought back first; without a selection nothing goes.
    editor->cursorIndex = 9;
    editor->selectIndex = 9;
    EXPECT_FALSE(editor->DeleteSelection());
    EXPECT_EQ(editor->cursorIndex, 5);
    editor->selectIndex = 1;
    editor->Copy();
    EXPECT_EQ(Utf8(GUIUtility::get_systemCopyBuffer()), "ello");
    EXPECT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(Utf8(editor->GetText()), "h");
    EXPECT_TRUE(editor->Paste());
    EXPECT_EQ(Utf8(editor->GetText()), "hello");
    EXPECT_EQ(editor->cursorIndex, 5);
    // A password field copies nothing; an empty buffer pastes nothing.
    editor->passwordField = true;
    editor->selectIndex = 0;
    GUIUtility::set_systemCopyBuffer(nullptr);
    editor->Copy();
    EXPECT_EQ(Utf8(GUIUtility::get_systemCopyBuffer()), "");
    EXPECT_FALSE(editor->Paste());
    EXPECT_EQ(Utf8(editor->GetText()), "hello");
    // Focus: a single-line field selects all, a multi-line one goes to 0.
    editor->multiline = true;
    editor->OnFocus();
    EXPECT_EQ(editor->selectIndex, 0);
    editor->multiline = false;
    editor->OnFocus();
    EXPECT_EQ(editor->selectIndex, 5);
    EXPECT_EQ(editor->cursorIndex, 0);
}

TEST_F(GUITextFieldScripting, TheStateObjectCacheKeepsOneObjectPerIDAndClass) {
    sr::Ref<System::Object> first = GUIUtility::GetStateObject(TextEditor::StaticClass(), 9001);
    EXPECT_EQ(GUIUtility::GetStateObject(TextEditor::StaticClass(), 9001).get(), first.get());
    EXPECT_EQ(GUIUtility::QueryStateObject(TextEditor::StaticClass(), 9001).get(), first.get());
    // Another class under the same ID replaces it.
    sr::Ref<System::Object> other = GUIUtility::GetStateObject(OrvanEngine::ScrollViewState::StaticClass(), 9001);
    EXPECT_NE(other.get(), first.get());
    EXPECT_EQ(GUIUtility::QueryStateObject(TextEditor::StaticClass(), 9001).get(), nullptr);
    EXPECT_EQ(GUIUtility::QueryStateObject(TextEditor::StaticClass(), 9002).get(), nullptr);
    // A new editor is made by its parameterless constructor.
    sr::Ref<TextEditor> made = GUIUtility::GetStateObject<TextEditor>(9003);
    EXPECT_EQ(made->altCursorIndex, -1);
    EXPECT_EQ(Utf8(made->GetText()), "");
}

}  // namespace

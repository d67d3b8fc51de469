// The on-screen keyboard on the host's text inputs and keyboard
// notifications.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/Keyboard.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/TextInput.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { KeyboardDelegate::Destroy(); }
    void TearDown() override {
        SetKeyboardInputHidden(false);
        KeyboardDelegate::Destroy();
    }
    // The editor comes up at the main queue's next turn.
    static void Settle() {
        host::RunLoop& loop = host::RunLoop::main();
        for (int turn = 0; turn < 4 && loop.pendingTaskCount() > 0; ++turn) loop.runTurn();
    }
};

TEST_F(KeyboardTest, CancelAfterTypingHandsBackTheInitialText) {
    ShowKeyboard(0, true, false, false, false, "start", "name");
    Settle();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    EXPECT_TRUE(keyboard.textField().isFirstResponder());
    EXPECT_TRUE(IsKeyboardActive());
    // The keyboard's frame places the field's toolbar just above it.
    const host::Rect frame = host::KeyboardFrame();
    EXPECT_EQ(keyboard.fieldToolbar().frame().origin.y, frame.origin.y - 48);
    EXPECT_EQ(keyboard.queryArea().origin.y, frame.origin.y - 48);

    keyboard.textField().typeText(" more");
    EXPECT_EQ(GetKeyboardText(), "start more");
    EXPECT_TRUE(keyboard.fieldToolbar().pressSystemItem(1));  // Cancel
    EXPECT_TRUE(WasKeyboardCanceled());
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_EQ(GetKeyboardText(), "start");
    EXPECT_FALSE(keyboard.textField().isFirstResponder());
}

TEST_F(KeyboardTest, ShowingWhileActiveHidesTheOldKeyboardFirst) {
    ShowKeyboard(0, true, true, false, false, nullptr, "");
    Settle();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    ASSERT_TRUE(keyboard.textView().isFirstResponder());
    ShowKeyboard(0, false, false, true, true, "next", "");
    EXPECT_FALSE(keyboard.textView().isFirstResponder());  // hidden first
    EXPECT_FALSE(IsKeyboardDone());                         // the new one is open
    EXPECT_EQ(keyboard.textField().autocorrectionType(), 1);
    EXPECT_EQ(keyboard.textField().keyboardAppearance(), 1);
    EXPECT_TRUE(keyboard.textField().isSecureTextEntry());
    Settle();
    EXPECT_TRUE(keyboard.textField().isFirstResponder());
    keyboard.textField().pressReturn();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_FALSE(WasKeyboardCanceled());
    EXPECT_EQ(GetKeyboardText(), "next");
}

TEST_F(KeyboardTest, HidingTheInputDependsOnTheKeyboardType) {
    // Requested before any keyboard: the next show hides the edit view.
    SetKeyboardInputHidden(true);
    ShowKeyboard(0, true, false, false, false, nullptr, "");
    Settle();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    EXPECT_TRUE(keyboard.inputHidden());
    EXPECT_TRUE(keyboard.fieldToolbar().isHidden());
    EXPECT_EQ(keyboard.textField().returnKeyType(), 9);

    ShowKeyboard(4, true, false, false, false, nullptr, "");
    Settle();
    EXPECT_FALSE(keyboard.inputHidden());
    EXPECT_FALSE(keyboard.fieldToolbar().isHidden());
    EXPECT_EQ(keyboard.textField().returnKeyType(), 0);
}

TEST_F(KeyboardTest, ARotationTakesTheEditorDownAndBringsItBack) {
    ShowKeyboard(0, true, false, false, false, nullptr, "");
    Settle();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    KeyboardDelegate::StartReorientation();
    EXPECT_FALSE(keyboard.textField().isFirstResponder());
    KeyboardDelegate::FinishReorientation();
    EXPECT_TRUE(keyboard.textField().isFirstResponder());
    HideKeyboard();
    EXPECT_TRUE(IsKeyboardDone());
}

}  // namespace

// The script keyboard object over the one platform keyboard.
#include "Classes/UI/NativeTouchScreenKeyboard.h"
#include "Classes/UI/TouchScreenKeyboardBindings.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Player/LevelLoadingServices.h"
#include "Runtime/Scripting/InternalCallRegistration.h"

namespace {

class ScriptKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { KeyboardDelegate::Destroy(); }
    void TearDown() override {
        TouchScreenKeyboard_Destroy(&first);
        TouchScreenKeyboard_Destroy(&second);
        KeyboardDelegate::Destroy();
    }
    static void Settle() {
        host::RunLoop& loop = host::RunLoop::main();
        for (int turn = 0; turn < 4 && loop.pendingTaskCount() > 0; ++turn) loop.runTurn();
    }
    static TouchScreenKeyboard_InternalConstructorHelperArguments Args(int type, bool multiline) {
        TouchScreenKeyboard_InternalConstructorHelperArguments a;
        a.keyboardType = type;
        a.autocorrection = 1;
        a.multiline = multiline ? 1 : 0;
        return a;
    }
    TouchScreenKeyboardObject first, second;
};

TEST_F(ScriptKeyboardTest, CancelAfterTypingHandsBackTheInitialText) {
    TouchScreenKeyboard_InternalConstructorHelper(&first, Args(3, false), "start", "name");
    Settle();
    ASSERT_TRUE(TouchScreenKeyboard_get_active(&first));
    EXPECT_EQ(KeyboardDelegate::Instance().textField().keyboardType(), 3);
    EXPECT_EQ(KeyboardDelegate::Instance().textField().placeholder(), "name");
    // What the input script's keyboard lines do.
    ASSERT_TRUE(host::TypeIntoFirstResponder(" more"));
    EXPECT_EQ(TouchScreenKeyboard_get_text(&first), "start more");
    ASSERT_TRUE(host::PressKeyboardButton(1));
    EXPECT_TRUE(TouchScreenKeyboard_get_wasCanceled(&first));
    EXPECT_TRUE(TouchScreenKeyboard_get_done(&first));
    EXPECT_EQ(TouchScreenKeyboard_get_text(&first), "start");

    // Done on a multi-line one keeps what was typed.
    TouchScreenKeyboard_InternalConstructorHelper(&second, Args(0, true), "", "");
    Settle();
    ASSERT_TRUE(host::TypeIntoFirstResponder("x"));
    ASSERT_TRUE(host::PressKeyboardButton(0));
    EXPECT_TRUE(TouchScreenKeyboard_get_done(&second));
    EXPECT_FALSE(TouchScreenKeyboard_get_wasCanceled(&second));
    EXPECT_EQ(TouchScreenKeyboard_get_text(&second), "x");
}

TEST_F(ScriptKeyboardTest, DestroyLeavesThePlatformKeyboardUp) {
    TouchScreenKeyboard_InternalConstructorHelper(&first, Args(0, false), "a", "");
    Settle();
    second.native = nullptr;
    TouchScreenKeyboard_InternalConstructorHelper(&second, Args(0, false), "b", "");
    Settle();
    TouchScreenKeyboard_Destroy(&second);
    EXPECT_EQ(second.native, nullptr);
    EXPECT_TRUE(KeyboardDelegate::Instance().textField().isFirstResponder());
    EXPECT_TRUE(TouchScreenKeyboard_get_active(&first));  // the one platform keyboard
    EXPECT_EQ(TouchScreenKeyboard_get_text(&first), "b");
    // A destroyed object answers nothing and ignores writes.
    EXPECT_EQ(TouchScreenKeyboard_get_text(&second), "");
    EXPECT_FALSE(TouchScreenKeyboard_get_active(&second));
    EXPECT_FALSE(TouchScreenKeyboard_get_done(&second));
    TouchScreenKeyboard_set_text(&second, "ignored");
    TouchScreenKeyboard_set_active(&second, false);
    EXPECT_EQ(GetKeyboardText(), "b");
    EXPECT_TRUE(IsKeyboardActive());
    EXPECT_EQ(TouchScreenKeyboard_get_text(nullptr), "");
}

TEST_F(ScriptKeyboardTest, ReactivatingReopensWithTheFirstSettingsAndAnEmptyEditor) {
    TouchScreenKeyboard_InternalConstructorHelper(&first, Args(5, false), "typed", "hint");
    Settle();
    TouchScreenKeyboard_set_active(&first, false);
    EXPECT_FALSE(TouchScreenKeyboard_get_active(&first));
    // Another object opened in between changes nothing of the first's.
    TouchScreenKeyboard_InternalConstructorHelper(&second, Args(1, true), "other", "");
    Settle();
    TouchScreenKeyboard_set_active(&first, true);
    Settle();
    const host::TextField& field = KeyboardDelegate::Instance().textField();
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_EQ(field.keyboardType(), 5);
    EXPECT_EQ(field.placeholder(), "hint");
    EXPECT_EQ(TouchScreenKeyboard_get_text(&first), "");
    TouchScreenKeyboard_set_text(&first, "set");
    EXPECT_EQ(GetKeyboardText(), "set");
    TouchScreenKeyboard_set_hideInput(true);  // no object needed
    NativeTouchScreenKeyboard::Hide();
    EXPECT_FALSE(IsKeyboardActive());
    TouchScreenKeyboard_set_hideInput(false);
}

TEST_F(ScriptKeyboardTest, StartUpRegistersTheBodiesAndALevelLoadHidesTheKeyboard) {
    InstallTouchScreenKeyboardServices();
    RegisterInternalCalls();
    for (const char* name : {"TouchScreenKeyboard_InternalConstructorHelper", "Destroy", "get_text", "set_text",
                             "set_hideInput", "get_active", "set_active", "get_done", "get_wasCanceled"}) {
        const std::string full = std::string("OrvanEngine.TouchScreenKeyboard::") + name;
        EXPECT_NE(sr::ResolveInternalCall(full + "()"), nullptr) << full;
    }

    // The bodies keep the native object in the script object's first field.
    alignas(8) char object[sr::kObjectHeaderSize + sizeof(void*)] = {};
    auto* self = reinterpret_cast<ScriptingObjectPtr>(object);
    using Construct = void (*)(ScriptingObjectPtr, const TouchScreenKeyboard_InternalConstructorHelperArguments&,
                               ScriptingStringPtr, ScriptingStringPtr);
    using Query = bool (*)(ScriptingObjectPtr);
    using Release = void (*)(ScriptingObjectPtr);
    auto construct = reinterpret_cast<Construct>(
        sr::ResolveInternalCall("OrvanEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper"));
    auto active = reinterpret_cast<Query>(sr::ResolveInternalCall("OrvanEngine.TouchScreenKeyboard::get_active"));
    auto destroy = reinterpret_cast<Release>(sr::ResolveInternalCall("OrvanEngine.TouchScreenKeyboard::Destroy"));
    construct(self, Args(0, false), nullptr, nullptr);
    Settle();
    EXPECT_NE(GetNativePointerOrRaise(self), nullptr);
    ASSERT_TRUE(active(self));

    LevelLoadingServices defaults;
    defaults.HideKeyboard();
    EXPECT_FALSE(active(self));
    destroy(self);
    EXPECT_FALSE(active(self));
}

}  // namespace

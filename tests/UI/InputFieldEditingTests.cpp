// Editing an input field: character validation, the keys of the desktop
// path, content types, the copy buffer, activation on the next
// "LateUpdate", and the on-screen keyboard path of this platform.
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Scripting/ScriptFieldRenames.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "tests/UI/InputFieldTestSupport.h"
#include "tests/UI/UILibraryTestClasses.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Strings = std::vector<std::string>;
using Validation = InputField::CharacterValidation;

namespace uilib {
namespace {

constexpr int kDesktop = 2;  // a platform without an on-screen keyboard, control as the action modifier
constexpr int kShift = 1, kControl = 2, kCommand = 8;
constexpr int kBackspace = 8, kTab = 9, kReturn = 13, kEscape = 27, kKeyA = 97, kKeyC = 99, kKeyV = 118,
              kKeyX = 120, kLeft = 276, kKeypadEnter = 271;

class InputFieldEditing : public InputFieldTest {
protected:
    void SetUp() override {
        InputFieldTest::SetUp();
        SetPlatform(kDesktop);
    }
    // Focused on text with the caret at the given position.
    void Edit(const char16_t* initial, int caret) {
        field->set_text(System::String::New(initial));
        Focus();
        field->set_caretPosition(caret);
    }
};

TEST_F(InputFieldEditing, TypedCharactersPassTheValidation) {
    struct Case {
        Validation validation;
        const char16_t* initial;
        int caret;  // -1: at the end
        const char16_t* typed;
        const char* expected;
    } cases[] = {
        {Validation::Integer, u"", 0, u"-5", "-5"},
        {Validation::Integer, u"-5", 0, u"3", "-5"},  // nothing before the sign
        {Validation::Integer, u"-5", -1, u"-", "-5"},
        {Validation::Integer, u"1", -1, u".x", "1"},
        {Validation::Decimal, u"", 0, u"1.5.", "1.5"},
        {Validation::Name, u"", 0, u"john o'neil", "John O'neil"},
        {Validation::Name, u"John ", -1, u" ", "John "},
        {Validation::Name, u"O'ne", -1, u"'", "O'ne"},
        {Validation::EmailAddress, u"", 0, u"a@b@c", "a@bc"},
        {Validation::EmailAddress, u"a.", -1, u".b", "a.b"},
        {Validation::EmailAddress, u"", 0, u"x!#$%&'*+/=?^_`{|}~-", "x!#$%&'*+/=?^_`{|}~-"},
        {Validation::EmailAddress, u"", 0, u"a b,", "ab"},
        {Validation::Alphanumeric, u"", 0, u"a-B_1", "aB1"},
        {Validation::None, u"", 0, u"a-B_1", "a-B_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sr::ToUtf8(System::String::New(c.typed).get()));
        field->DeactivateInputField();
        field->set_characterValidation(c.validation);
        Edit(c.initial, c.caret < 0 ? int(std::u16string_view(c.initial).size()) : c.caret);
        Type(c.typed);
        Process();
        EXPECT_EQ(TextOf(), c.expected);
    }
}

TEST_F(InputFieldEditing, NameValidationMapsCaseByTheCurrentCulture) {
    using System::Globalization::CultureInfo;
    field->set_characterValidation(Validation::Name);
    CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("tr-TR").get());
    Edit(u"", 0);
    Type(u"ali iSIK");
    Process();
    CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("en-US").get());
    EXPECT_EQ(TextOf(), "Ali İsık");
    field->DeactivateInputField();
    Edit(u"", 0);
    Type(u"ali iSIK");
    Process();
    EXPECT_EQ(TextOf(), "Ali Isik");
}

TEST_F(InputFieldEditing, TheCharacterLimitDropsTypedAndPastedCharactersPastIt) {
    field->set_characterLimit(3);
    Edit(u"", 0);
    Type(u"abcd");
    Process();
    EXPECT_EQ(TextOf(), "abc");

    field->set_text(System::String::Empty());
    InputField::set_clipboard(sr::Str("uvwxyz"));
    Press(kKeyV, u'v', kControl);
    Process();
    EXPECT_EQ(TextOf(), "uvw");
}

TEST_F(InputFieldEditing, AFilterReplacesTheValidation) {
    field->set_characterValidation(Validation::Integer);
    using Filter = InputField::CharacterFilter;
    field->set_characterFilter(Filter::FromFunction(+[](sr::Ref<System::String>, int32_t, char16_t ch) -> char16_t {
        return ch == u'x' ? 0 : char16_t(ch == u'a' ? u'A' : ch);
    }));
    Edit(u"", 0);
    Type(u"axb");
    Process();
    EXPECT_EQ(TextOf(), "Ab");
}

TEST_F(InputFieldEditing, EscapeRestoresTheTextAndStillEndsTheEditWithIt) {
    field->set_text(sr::Str("kept"));
    ListenToEvents();
    Focus();
    Type(u"gone");
    Press(kEscape);
    Press(0, u'z');  // after the end of editing: left in the queue
    Process();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_TRUE(field->get_wasCancelled());
    EXPECT_EQ(TextOf(), "kept");
    EXPECT_EQ(Journal(), (Strings{"changed g", "changed go", "changed gon", "changed gone", "changed kept",
                                  "ended kept"}));
    EXPECT_EQ(GetInputEventQueue().Count(), 1);
}

TEST_F(InputFieldEditing, ReturnEndsEditingExceptWhereItMakesANewLine) {
    struct Case {
        InputField::LineType lineType;
        int key;
        bool ends;
    } cases[] = {
        {InputField::LineType::SingleLine, kReturn, true},
        {InputField::LineType::MultiLineSubmit, kKeypadEnter, true},
        {InputField::LineType::MultiLineNewline, kReturn, false},
        {InputField::LineType::MultiLineNewline, kKeypadEnter, false},
    };
    ListenToEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.lineType));
        field->set_lineType(c.lineType);
        Edit(u"ab", 2);
        Journal().clear();
        Press(c.key, u'\r');
        Process();
        EXPECT_EQ(field->get_isFocused(), !c.ends);
        EXPECT_EQ(TextOf(), c.ends ? "ab" : "ab\n");
        EXPECT_EQ(Journal(), c.ends ? Strings{"ended ab"} : Strings{"changed ab\n"});
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldEditing, ATabGoesOnlyIntoAMultiLineField) {
    Edit(u"a", 1);
    Press(kTab, u'\t');
    Process();
    EXPECT_EQ(TextOf(), "a");
    field->set_lineType(InputField::LineType::MultiLineNewline);
    Press(kTab, u'\t');
    Process();
    EXPECT_EQ(TextOf(), "a\t");
}

TEST_F(InputFieldEditing, BackspaceAtTheStartChangesNothing) {
    Edit(u"ab", 0);
    ListenToEvents();
    Press(kBackspace);
    Process();
    EXPECT_EQ(TextOf(), "ab");
    EXPECT_TRUE(Journal().empty());
    field->set_caretPosition(2);
    Press(kBackspace);
    Process();
    EXPECT_EQ(TextOf(), "a");
    EXPECT_EQ(field->get_caretPosition(), 1);
    EXPECT_EQ(Journal(), Strings{"changed a"});
}

TEST_F(InputFieldEditing, TheLeftArrowCollapsesASelectionAndWithShiftMovesOnlyTheFocus) {
    Edit(u"abcdef", 0);
    field->set_selectionAnchorPosition(2);
    field->set_selectionFocusPosition(5);
    Press(kLeft);
    Process();
    EXPECT_EQ(field->get_selectionAnchorPosition(), 2);
    EXPECT_EQ(field->get_selectionFocusPosition(), 2);
    Press(kLeft, 0, kShift);
    Process();
    EXPECT_EQ(field->get_selectionAnchorPosition(), 2);
    EXPECT_EQ(field->get_selectionFocusPosition(), 1);
}

TEST_F(InputFieldEditing, SelectAllTakesThePlatformsActionModifier) {
    struct Case {
        int platform;
        int modifier;
        bool selects;
    } cases[] = {{kDesktop, kControl, true}, {kDesktop, kCommand, false}, {1, kCommand, true}, {1, kControl, false},
                 {0, kCommand, true}, {3, kCommand, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform * 100 + c.modifier);
        SetPlatform(c.platform);
        field->DeactivateInputField();
        Edit(u"abc", 3);
        Press(kKeyA, u'a', c.modifier);
        Process();
        if (c.selects) {
            EXPECT_EQ(TextOf(), "abc");
            EXPECT_EQ(field->get_selectionAnchorPosition(), 3);
            EXPECT_EQ(field->get_selectionFocusPosition(), 0);
        } else {
            EXPECT_EQ(TextOf(), "abca");  // the typing path with the event's character
        }
    }
}

TEST_F(InputFieldEditing, CopyAndCutReachTheCopyBufferExceptFromAPassword) {
    Edit(u"secret", 0);
    field->set_selectionAnchorPosition(1);
    field->set_selectionFocusPosition(4);
    InputField::set_clipboard(sr::Str("before"));
    Press(kKeyC, u'c', kControl);
    Process();
    EXPECT_EQ(sr::ToUtf8(InputField::get_clipboard().get()), "ecr");
    Press(kKeyX, u'x', kControl);
    Process();
    EXPECT_EQ(TextOf(), "set");
    EXPECT_EQ(field->get_caretPosition(), 1);

    field->set_contentType(InputField::ContentType::Password);
    field->set_text(sr::Str("secret"));
    field->set_selectionAnchorPosition(0);
    field->set_selectionFocusPosition(6);
    InputField::set_clipboard(sr::Str("before"));
    Press(kKeyC, u'c', kControl);
    Press(kKeyX, u'x', kControl);
    Process();
    EXPECT_EQ(sr::ToUtf8(InputField::get_clipboard().get()), "before");
    EXPECT_EQ(TextOf(), "secret");
    // Pasting still replaces the selection.
    Press(kKeyV, u'v', kControl);
    Process();
    EXPECT_EQ(TextOf(), "before");
}

TEST_F(InputFieldEditing, ContentTypesSetTheOtherSettingsAndAnyOtherChangeMakesTheTypeCustom) {
    using C = InputField::ContentType;
    using L = InputField::LineType;
    using I = InputField::InputType;
    using K = TouchScreenKeyboardType;
    struct Case {
        C type;
        L line;
        I input;
        K keyboard;
        Validation validation;
    } cases[] = {
        {C::Standard, L::MultiLineSubmit, I::Standard, K::Default, Validation::None},
        {C::Autocorrected, L::MultiLineSubmit, I::AutoCorrect, K::Default, Validation::None},
        {C::IntegerNumber, L::SingleLine, I::Standard, K::NumberPad, Validation::Integer},
        {C::DecimalNumber, L::SingleLine, I::Standard, K::NumbersAndPunctuation, Validation::Decimal},
        {C::Alphanumeric, L::SingleLine, I::Standard, K::ASCIICapable, Validation::Alphanumeric},
        {C::Name, L::SingleLine, I::Standard, K::Default, Validation::Name},
        {C::EmailAddress, L::SingleLine, I::Standard, K::EmailAddress, Validation::EmailAddress},
        {C::Password, L::SingleLine, I::Password, K::Default, Validation::None},
        {C::Pin, L::SingleLine, I::Password, K::NumberPad, Validation::Integer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        field->set_contentType(C::Custom);
        field->set_lineType(L::MultiLineSubmit);
        field->set_contentType(c.type);
        EXPECT_EQ(field->get_lineType(), c.line);
        EXPECT_EQ(field->get_inputType(), c.input);
        EXPECT_EQ(field->get_keyboardType(), c.keyboard);
        EXPECT_EQ(field->get_characterValidation(), c.validation);
    }
    field->set_contentType(C::Pin);
    field->set_lineType(L::MultiLineNewline);
    EXPECT_EQ(field->get_contentType(), C::Custom);
    EXPECT_EQ(field->get_inputType(), I::Password);
    // A line type leaves the free content types as they are.
    field->set_contentType(C::Autocorrected);
    field->set_lineType(L::SingleLine);
    EXPECT_EQ(field->get_contentType(), C::Autocorrected);
    field->set_characterValidation(Validation::Name);
    EXPECT_EQ(field->get_contentType(), C::Custom);
}

TEST_F(InputFieldEditing, ActivationWaitsForTheNextLateUpdateAndTurnsTheCompositionOn) {
    // The composition mode is recorded by the input manager.
    ScopedInputManager manager;
    InputManager* input = manager.input;
    field->set_text(sr::Str("abc"));
    field->ActivateInputField();
    EXPECT_FALSE(field->get_isFocused());
    field->LateUpdate();
    EXPECT_TRUE(field->get_isFocused());
    EXPECT_EQ(system->currentSelectedGameObject(), fieldObject);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 3);  // everything selected, focus at the start
    EXPECT_EQ(field->get_selectionFocusPosition(), 0);
    EXPECT_EQ(input->m_CompositionMode, 1);
    // A request while focused is dropped at the next LateUpdate.
    field->set_caretPosition(1);
    field->ActivateInputField();
    field->LateUpdate();
    EXPECT_EQ(field->get_caretPosition(), 1);
    field->DeactivateInputField();
    EXPECT_EQ(input->m_CompositionMode, 0);
    EXPECT_EQ(field->get_caretPosition(), 0);

    // Without a font or while not interactable nothing is asked for.
    field->set_interactable(false);
    field->ActivateInputField();
    field->LateUpdate();
    EXPECT_FALSE(field->get_isFocused());
}

TEST_F(InputFieldEditing, KeysAreTakenOnlyWhileFocused) {
    field->set_text(sr::Str("ab"));
    Type(u"x");
    Process();
    EXPECT_EQ(TextOf(), "ab");
    EXPECT_EQ(GetInputEventQueue().Count(), 1);
}

// --- the on-screen keyboard (this platform)

class InputFieldKeyboard : public InputFieldTest {
protected:
    // A pointer press and click on the field, as the touch module sends them.
    void Tap() {
        sr::Ref<UIPointerEventData> pointer = UIPointerEventData::New(system);
        pointer->button = PointerButton::Left;
        field->OnPointerDown(pointer);
        field->OnPointerUp(pointer);
        field->OnPointerClick(pointer);
    }
};

TEST_F(InputFieldKeyboard, ATapOpensTheKeyboardAtTheNextLateUpdateAndDoneEndsTheEdit) {
    field->set_text(sr::Str("ab"));
    ListenToEvents();
    Tap();
    EXPECT_EQ(Keyboard().opened, 0);
    field->LateUpdate();
    ASSERT_EQ(Keyboard().opened, 1);
    EXPECT_EQ(Keyboard().openedWith, u"ab");
    EXPECT_TRUE(field->get_isFocused());
    EXPECT_FALSE(Keyboard().hideInput);  // the keyboard shows the text: the field hides its caret

    Keyboard().Type(u"Orvan");
    EXPECT_EQ(TextOf(), "Orvan");  // the keyboard's copy while it is open
    field->LateUpdate();
    EXPECT_EQ(Shown(), "Orvan");
    Keyboard().PressDone();
    field->LateUpdate();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_FALSE(field->get_wasCancelled());
    EXPECT_EQ(TextOf(), "Orvan");
    EXPECT_EQ(Shown(), "Orvan");
    EXPECT_EQ(Journal(), (Strings{"changed Orvan", "ended Orvan"}));
    // Typed keys do nothing on this path.
    Focus();
    Type(u"z");
    Process();
    EXPECT_EQ(TextOf(), "Orvan");
}

TEST_F(InputFieldKeyboard, TheKeyboardOpensWithTheFieldsSettings) {
    struct Case {
        InputField::ContentType type;
        InputField::LineType line;
        int keyboardType;
        bool autocorrection, multiline, secure;
    } cases[] = {
        {InputField::ContentType::Standard, InputField::LineType::MultiLineNewline, 0, false, true, false},
        {InputField::ContentType::Autocorrected, InputField::LineType::SingleLine, 0, true, false, false},
        {InputField::ContentType::Pin, InputField::LineType::SingleLine, 4, false, false, true},
        {InputField::ContentType::EmailAddress, InputField::LineType::SingleLine, 7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        field->set_contentType(c.type);
        field->set_lineType(c.line);
        field->ActivateInputField();
        field->LateUpdate();
        EXPECT_EQ(Keyboard().keyboardType, c.keyboardType);
        EXPECT_EQ(Keyboard().autocorrection, c.autocorrection);
        EXPECT_EQ(Keyboard().multiline, c.multiline);
        EXPECT_EQ(Keyboard().secure, c.secure);
        field->DeactivateInputField();
        EXPECT_FALSE(Keyboard().active);
    }
}

TEST_F(InputFieldKeyboard, TheKeyboardsTextIsValidatedAndCutToTheLimit) {
    field->set_characterValidation(Validation::Integer);
    field->set_characterLimit(3);
    ListenToEvents();
    Focus();
    Keyboard().Type(u"1a2345");
    field->LateUpdate();
    EXPECT_EQ(sr::ToUtf8(System::String::New(Keyboard().text).get()), "123");
    EXPECT_EQ(TextOf(), "123");
    EXPECT_EQ(field->get_caretPosition(), 3);
    EXPECT_EQ(Journal(), Strings{"changed 123"});
}

TEST_F(InputFieldKeyboard, NamesCapitaliseLettersOfAnyScript) {
    field->set_contentType(InputField::ContentType::Name);
    Focus();
    Keyboard().Type(u"\u00e9lan \u00f1u\u00d1");
    field->LateUpdate();
    EXPECT_EQ(field->get_text()->View(), u"\u00c9lan \u00d1u\u00f1");
}

TEST_F(InputFieldKeyboard, ALineBreakEndsAMultiLineSubmitEditAndCancelRestoresTheText) {
    field->set_lineType(InputField::LineType::MultiLineSubmit);
    field->set_text(sr::Str("old"));
    Focus();
    Keyboard().Type(u"ab\rcd");
    field->LateUpdate();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(TextOf(), "ab");

    ListenToEvents();
    Focus();
    Keyboard().Type(u"typed");
    field->LateUpdate();
    Keyboard().PressCancel();
    field->LateUpdate();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_TRUE(field->get_wasCancelled());
    EXPECT_EQ(TextOf(), "ab");
    EXPECT_EQ(Journal(), (Strings{"changed typed", "changed ab", "ended ab"}));
}

TEST_F(InputFieldKeyboard, OnlyTheKeyboardPlatformsMayShowTheirOwnTextBox) {
    field->set_hideMobileInput(false);
    for (int platform : {8, 11, 22}) {
        SetPlatform(platform);
        EXPECT_FALSE(field->get_shouldHideMobileInput()) << platform;
    }
    for (int platform : {0, 2, 21, 23}) {
        SetPlatform(platform);
        EXPECT_TRUE(field->get_shouldHideMobileInput()) << platform;
    }
    SetPlatform(8);
    field->set_hideMobileInput(true);
    EXPECT_TRUE(field->get_shouldHideMobileInput());
}

TEST_F(InputFieldKeyboard, TheFieldsNameTheirFormerFields) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* field;
        Names former;
    } cases[] = {
        {"m_TextComponent", {"text"}},
        {"m_Placeholder", {}},
        {"m_InputType", {"inputType"}},
        {"m_AsteriskChar", {"asteriskChar"}},
        {"m_KeyboardType", {"keyboardType"}},
        {"m_HideMobileInput", {"hideMobileInput"}},
        {"m_CharacterValidation", {"validation"}},
        {"m_CharacterLimit", {"characterLimit"}},
        {"m_OnEndEdit", {"m_OnSubmit", "onSubmit"}},
        {"m_OnValueChanged", {"onValueChange"}},
        {"m_CharacterFilter", {"onValidateInput"}},
        {"m_SelectionColor", {"selectionColor"}},
        {"m_Text", {"mValue"}},
        {"m_Interactable", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFormerScriptFieldNames(InputField::StaticClass(), c.field), c.former) << c.field;
}

}  // namespace
}  // namespace uilib

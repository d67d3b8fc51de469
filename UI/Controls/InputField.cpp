// The input field's editing: properties and content types, caret and
// selection, validation, key handling, the on-screen keyboard, focus and the
// pointer handlers. What it shows is in InputFieldDisplay.cpp.
#include "UI/Controls/InputField.h"

#include <algorithm>
#include <locale>
#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/TextEditor.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "UI/Core/PropertyUpdate.h"
#include "UI/EventSystem/EventSystem.h"

namespace OrvanEngine::UI {

namespace {

bool Alive(const OrvanEngine::Object* object) { return !OrvanEngine::Object::CompareBaseObjects(object, nullptr); }

std::u16string_view View(const sr::Ref<System::String>& s) { return s ? s->View() : std::u16string_view(); }
sr::Ref<System::String> Str(std::u16string_view s) { return System::String::New(s); }

// The engine's key codes, by the names of its key-name table.
enum Key : int32_t {
    kBackspace = 8,
    kReturn = 13,
    kEscape = 27,
    kKeyA = 97,
    kKeyC = 99,
    kKeyV = 118,
    kKeyX = 120,
    kDelete = 127,
    kKeypadEnter = 271,
    kUp = 273,
    kDown = 274,
    kRight = 275,
    kLeft = 276,
    kHome = 278,
    kEnd = 279,
};
// Modifier bits of a GUI event.
constexpr int32_t kShift = 1, kControl = 2, kAlt = 4, kCommand = 8;

constexpr char16_t kWordSeparators[] = {u' ', u'.', u','};

bool IsAsciiLetterOrDigit(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9');
}

// Letters of every script, by the Unicode tables of the C library's UTF-8
// locale (ASCII alone when the system has none).
const std::ctype<wchar_t>& UnicodeCType() {
    static const std::locale* locale = [] {
        try {
            return new std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return new std::locale(std::locale::classic());
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(*locale);
}
bool IsLetter(char16_t ch) {
    if (ch < 128) return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
    return UnicodeCType().is(std::ctype_base::alpha, wchar_t(ch));
}
bool IsLower(char16_t ch) {
    if (ch < 128) return ch >= u'a' && ch <= u'z';
    return UnicodeCType().is(std::ctype_base::lower, wchar_t(ch));
}
bool IsUpper(char16_t ch) {
    if (ch < 128) return ch >= u'A' && ch <= u'Z';
    return UnicodeCType().is(std::ctype_base::upper, wchar_t(ch));
}
// A character's case under the current culture.
char16_t ToUpper(char16_t ch) {
    const std::u16string up = sr::ToUpper(std::u16string_view(&ch, 1));
    return up.size() == 1 ? up[0] : ch;
}
char16_t ToLower(char16_t ch) {
    const std::u16string low = sr::ToLower(std::u16string_view(&ch, 1));
    return low.size() == 1 ? low[0] : ch;
}

bool Contains(std::u16string_view text, char16_t ch) { return text.find(ch) != std::u16string_view::npos; }


}  // namespace

// --- construction and properties

void InputField::Construct() {
    m_OnEndEdit = sr::New<EndEditEvent>();
    m_OnValueChanged = sr::New<ValueChangedEvent>();
    m_SelectionColor = Color(168 / 255.0f, 206 / 255.0f, 1.0f, 192 / 255.0f);
    m_Text = System::String::Empty();
    m_TextBeforeEdit = System::String::Empty();
    m_CaretVertexList = UIVertexList::New();
    m_KeyEvent = sr::New<Event>();
    Selectable::Construct();
}

void InputField::ResetShared() { s_Keyboard = nullptr; }

bool InputField::IsSelectedObject() {
    const sr::Ref<EventSystem> system = EventSystem::get_current();
    return system != nullptr && system->currentSelectedGameObject() == get_gameObject();
}

sr::Ref<System::String> InputField::get_text() {
    if (s_Keyboard != nullptr && s_Keyboard->get_active() && TouchScreenKeyboard::get_isSupported() &&
        IsSelectedObject())
        return s_Keyboard->get_text();
    return m_Text;
}

void InputField::set_text(const sr::Ref<System::String>& value) {
    const sr::Ref<System::String> text = value != nullptr ? value : System::String::Empty();
    if (View(get_text()) == text->View()) return;
    m_Text = text;
    if (s_Keyboard != nullptr) s_Keyboard->set_text(m_Text);
    const int32_t length = m_Text->Length();
    if (m_CaretAnchor > length) m_CaretAnchor = m_CaretFocus = length;
    SendValueChanged();
    UpdateLabel();
}

void InputField::set_caretBlinkRate(float value) {
    if (PropertyUpdate::SetValue(m_CaretBlinkRate, value) && m_HasFocus) SetCaretActive();
}
void InputField::set_textComponent(const sr::Ref<Text>& value) { PropertyUpdate::SetReference(m_TextComponent, value); }
void InputField::set_placeholder(const sr::Ref<Graphic>& value) { PropertyUpdate::SetReference(m_Placeholder, value); }
void InputField::set_selectionColor(Color value) { PropertyUpdate::SetColor(m_SelectionColor, value); }
void InputField::set_onEndEdit(const sr::Ref<EndEditEvent>& value) { PropertyUpdate::SetReference(m_OnEndEdit, value); }
void InputField::set_onValueChanged(const sr::Ref<ValueChangedEvent>& value) {
    PropertyUpdate::SetReference(m_OnValueChanged, value);
}
void InputField::set_characterFilter(const sr::Ref<CharacterFilter>& value) {
    PropertyUpdate::SetReference(m_CharacterFilter, value);
}
void InputField::set_characterLimit(int32_t value) { PropertyUpdate::SetValue(m_CharacterLimit, value); }
void InputField::set_asteriskChar(char16_t value) { PropertyUpdate::SetValue(m_AsteriskChar, value); }
void InputField::set_hideMobileInput(bool value) { PropertyUpdate::SetValue(m_HideMobileInput, value); }

void InputField::set_contentType(ContentType value) {
    if (PropertyUpdate::SetValue(m_ContentType, value)) EnforceContentType();
}
void InputField::set_lineType(LineType value) {
    if (PropertyUpdate::SetValue(m_LineType, value))
        SetToCustomUnless({ContentType::Standard, ContentType::Autocorrected});
}
void InputField::set_inputType(InputType value) {
    if (PropertyUpdate::SetValue(m_InputType, value)) SetToCustom();
}
void InputField::set_keyboardType(TouchScreenKeyboardType value) {
    if (PropertyUpdate::SetValue(m_KeyboardType, value)) SetToCustom();
}
void InputField::set_characterValidation(CharacterValidation value) {
    if (PropertyUpdate::SetValue(m_CharacterValidation, value)) SetToCustom();
}

bool InputField::get_shouldHideMobileInput() {
    switch (Application::get_platform()) {
        case 8:
        case 11:
        case 22: return m_HideMobileInput;
        default: return true;
    }
}

void InputField::EnforceContentType() {
    using K = TouchScreenKeyboardType;
    const auto set = [this](InputType input, K keyboard, CharacterValidation validation) {
        m_InputType = input;
        m_KeyboardType = keyboard;
        m_CharacterValidation = validation;
    };
    switch (m_ContentType) {
        case ContentType::Standard: set(InputType::Standard, K::Default, CharacterValidation::None); break;
        case ContentType::Autocorrected: set(InputType::AutoCorrect, K::Default, CharacterValidation::None); break;
        case ContentType::IntegerNumber:
            m_LineType = LineType::SingleLine;
            set(InputType::Standard, K::NumberPad, CharacterValidation::Integer);
            break;
        case ContentType::DecimalNumber:
            m_LineType = LineType::SingleLine;
            set(InputType::Standard, K::NumbersAndPunctuation, CharacterValidation::Decimal);
            break;
        case ContentType::Alphanumeric:
            m_LineType = LineType::SingleLine;
            set(InputType::Standard, K::ASCIICapable, CharacterValidation::Alphanumeric);
            break;
        case ContentType::Name:
            m_LineType = LineType::SingleLine;
            set(InputType::Standard, K::Default, CharacterValidation::Name);
            break;
        case ContentType::EmailAddress:
            m_LineType = LineType::SingleLine;
            set(InputType::Standard, K::EmailAddress, CharacterValidation::EmailAddress);
            break;
        case ContentType::Password:
            m_LineType = LineType::SingleLine;
            set(InputType::Password, K::Default, CharacterValidation::None);
            break;
        case ContentType::Pin:
            m_LineType = LineType::SingleLine;
            set(InputType::Password, K::NumberPad, CharacterValidation::Integer);
            break;
        default: break;
    }
}

void InputField::SetToCustom() {
    if (m_ContentType != ContentType::Custom) set_contentType(ContentType::Custom);
}

void InputField::SetToCustomUnless(std::initializer_list<ContentType> allowed) {
    if (m_ContentType == ContentType::Custom) return;
    for (ContentType type : allowed)
        if (m_ContentType == type) return;
    SetToCustom();
}

// --- caret and selection

sr::Ref<System::String> InputField::CompositionString() {
    const sr::Ref<System::String> composition = Input::get_compositionString();
    return composition != nullptr ? composition : System::String::Empty();
}
int32_t InputField::CompositionLength() { return CompositionString()->Length(); }

int32_t InputField::TextLength() {
    const sr::Ref<System::String> text = get_text();
    return text != nullptr ? text->Length() : 0;
}

int32_t InputField::ClampPosition(int32_t pos) { return std::clamp(pos, 0, TextLength()); }

int32_t InputField::anchorWithComposition() { return m_CaretAnchor + CompositionLength(); }
void InputField::set_anchorWithComposition(int32_t value) {
    m_CaretAnchor = value;
    m_CaretAnchor = ClampPosition(m_CaretAnchor);
}
int32_t InputField::focusWithComposition() { return m_CaretFocus + CompositionLength(); }
void InputField::set_focusWithComposition(int32_t value) {
    m_CaretFocus = value;
    m_CaretFocus = ClampPosition(m_CaretFocus);
}

int32_t InputField::get_caretPosition() { return focusWithComposition(); }
void InputField::set_caretPosition(int32_t value) {
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}
int32_t InputField::get_selectionAnchorPosition() { return anchorWithComposition(); }
void InputField::set_selectionAnchorPosition(int32_t value) {
    if (CompositionLength() != 0) return;
    set_anchorWithComposition(value);
}
int32_t InputField::get_selectionFocusPosition() { return focusWithComposition(); }
void InputField::set_selectionFocusPosition(int32_t value) {
    if (CompositionLength() != 0) return;
    set_focusWithComposition(value);
}

// --- events

void InputField::SendValueChanged() {
    if (m_OnValueChanged != nullptr) m_OnValueChanged->Invoke(get_text());
}

void InputField::SendEndEdit() {
    if (m_OnEndEdit != nullptr) m_OnEndEdit->Invoke(m_Text);
}

void InputField::SendValueChangedAndUpdateLabel() {
    SendValueChanged();
    UpdateLabel();
}

// --- activation

void InputField::ActivateInputField() {
    if (!Alive(m_TextComponent.get()) || !Alive(m_TextComponent->get_font().get()) || !IsActive() ||
        !IsInteractable())
        return;
    if (m_HasFocus && s_Keyboard != nullptr && !s_Keyboard->get_active()) {
        s_Keyboard->set_active(true);
        s_Keyboard->set_text(m_Text);
    }
    m_ActivatePending = true;
}

void InputField::ActivateNow() {
    const sr::Ref<EventSystem> system = EventSystem::get_current();
    if (system != nullptr && !(system->currentSelectedGameObject() == get_gameObject()))
        system->SelectObject(get_gameObject());
    if (TouchScreenKeyboard::get_isSupported()) {
        if (Input::get_touchSupported()) TouchScreenKeyboard::set_hideInput(get_shouldHideMobileInput());
        s_Keyboard = m_InputType == InputType::Password
                         ? TouchScreenKeyboard::Open(m_Text, m_KeyboardType, false, get_multiLine(), true)
                         : TouchScreenKeyboard::Open(m_Text, m_KeyboardType, m_InputType == InputType::AutoCorrect,
                                                     get_multiLine());
    } else {
        Input::set_imeCompositionMode(IMECompositionMode::On);
        SelectAll();
    }
    m_HasFocus = true;
    m_TextBeforeEdit = get_text();
    m_Cancelled = false;
    RestartCaretBlink();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_HasFocus) return;
    m_FocusTransitionShown = false;
    m_HasFocus = false;
    if (Alive(m_TextComponent.get()) && IsInteractable()) {
        if (m_Cancelled) set_text(m_TextBeforeEdit);
        if (s_Keyboard != nullptr) {
            s_Keyboard->set_active(false);
            s_Keyboard = nullptr;
        }
        m_CaretAnchor = m_CaretFocus = 0;
        SendEndEdit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    MarkGeometryDirty();
}

void InputField::LateUpdate() {
    if (m_ActivatePending) {
        if (!m_HasFocus) {
            ActivateNow();
            m_ActivatePending = false;
            return;
        }
        m_ActivatePending = false;
    }
    if (!TouchScreenKeyboard::get_isSupported() || !m_HasFocus) return;
    SyncCaretTransform();
    if (s_Keyboard == nullptr || !s_Keyboard->get_active()) {
        if (s_Keyboard != nullptr && s_Keyboard->get_wasCanceled()) m_Cancelled = true;
        OnDeselect(nullptr);
        return;
    }

    const sr::Ref<System::String> typed = s_Keyboard->get_text();
    if (View(m_Text) != View(typed)) {
        std::u16string kept;
        for (char16_t ch : View(typed)) {
            if (ch == u'\r' || ch == 3) ch = u'\n';
            if (m_CharacterFilter != nullptr)
                ch = m_CharacterFilter->Invoke(Str(kept), int32_t(kept.size()), ch);
            else if (m_CharacterValidation != CharacterValidation::None)
                ch = Validate(Str(kept), int32_t(kept.size()), ch);
            if (m_LineType == LineType::MultiLineSubmit && ch == u'\n') {
                m_Text = Str(kept);
                s_Keyboard->set_text(m_Text);
                OnDeselect(nullptr);
                return;
            }
            if (ch != 0) kept.push_back(ch);
        }
        // Characters past the limit are cut off here.
        if (m_CharacterLimit > 0 && int32_t(kept.size()) > m_CharacterLimit) kept.resize(size_t(m_CharacterLimit));
        m_Text = Str(kept);
        set_focusWithComposition(int32_t(kept.size()));
        set_anchorWithComposition(int32_t(kept.size()));
        if (View(m_Text) != View(typed)) s_Keyboard->set_text(m_Text);
        SendValueChangedAndUpdateLabel();
    }
    if (s_Keyboard->get_done()) {
        if (s_Keyboard->get_wasCanceled()) m_Cancelled = true;
        OnDeselect(nullptr);
    }
}

// --- key handling

void InputField::OnSelectedUpdate(const sr::Ref<UIEventData>& eventData) {
    if (!m_HasFocus) return;
    bool handled = false;
    while (Event::PopEvent(m_KeyEvent)) {
        if (m_KeyEvent->get_rawType() != EventType::KeyDown) continue;
        handled = true;
        if (HandleKey(m_KeyEvent) == EditState::Finish) {
            DeactivateInputField();
            break;
        }
    }
    if (handled) UpdateLabel();
    if (eventData != nullptr) eventData->Consume();
}

InputField::EditState InputField::ProcessKeyEvent(const sr::Ref<Event>& event) { return HandleKey(event); }

InputField::EditState InputField::HandleKey(const sr::Ref<Event>& event) {
    const int32_t modifiers = event->get_modifiers();
    const int32_t platform = Application::get_platform();
    const int32_t action = platform == 0 || platform == 1 || platform == 3 ? kCommand : kControl;
    const bool ctrl = (modifiers & action) != 0;
    const bool shift = (modifiers & kShift) != 0;
    const bool alt = (modifiers & kAlt) != 0;
    const bool ctrlOnly = ctrl && !alt && !shift;

    switch (event->get_keyCode()) {
        case kBackspace: Backspace(); return EditState::Continue;
        case kDelete: DeleteForward(); return EditState::Continue;
        case kHome: MoveTextStart(shift); return EditState::Continue;
        case kEnd: MoveTextEnd(shift); return EditState::Continue;
        case kKeyA:
            if (ctrlOnly) {
                SelectAll();
                return EditState::Continue;
            }
            break;
        case kKeyC:
            if (ctrlOnly) {
                // The masked text of a password never reaches the copy buffer.
                if (m_InputType != InputType::Password) set_clipboard(GetSelectedText());
                return EditState::Continue;
            }
            break;
        case kKeyV:
            if (ctrlOnly) {
                Append(get_clipboard());
                return EditState::Continue;
            }
            break;
        case kKeyX:
            if (ctrlOnly) {
                if (m_InputType != InputType::Password) {
                    set_clipboard(GetSelectedText());
                    DeleteSelection();
                    SendValueChanged();
                    UpdateLabel();
                }
                return EditState::Continue;
            }
            break;
        case kLeft: MoveLeft(shift, ctrl); return EditState::Continue;
        case kRight: MoveRight(shift, ctrl); return EditState::Continue;
        case kUp: MoveUp(shift, true); return EditState::Continue;
        case kDown: MoveDown(shift, true); return EditState::Continue;
        case kReturn:
        case kKeypadEnter:
            if (m_LineType != LineType::MultiLineNewline) return EditState::Finish;
            break;
        case kEscape: m_Cancelled = true; return EditState::Finish;
        default: break;
    }

    char16_t ch = event->get_character();
    if (!get_multiLine() && ch == u'\t') return EditState::Continue;
    if (ch == u'\r' || ch == 3) ch = u'\n';
    if (IsDisplayableChar(ch)) Append(ch);
    if (ch == 0 && CompositionLength() > 0) UpdateLabel();
    return EditState::Continue;
}

bool InputField::IsDisplayableChar(char16_t ch) {
    if (ch == 127) return false;
    if (ch == u'\t' || ch == u'\n') return true;
    if (!Alive(m_TextComponent.get())) return false;
    const sr::Ref<Font> font = m_TextComponent->get_font();
    return Alive(font.get()) && font->HasCharacter(ch);
}

void InputField::Append(const sr::Ref<System::String>& input) {
    if (TouchScreenKeyboard::get_isSupported()) return;
    const std::u16string chars(View(input));
    for (char16_t ch : chars)
        if (ch >= u' ') Append(ch);
}

void InputField::Append(char16_t input) {
    if (TouchScreenKeyboard::get_isSupported()) return;
    if (m_CharacterFilter != nullptr)
        input = m_CharacterFilter->Invoke(get_text(), anchorWithComposition(), input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(get_text(), anchorWithComposition(), input);
    if (input == 0) return;
    Insert(input);
}

void InputField::Insert(char16_t ch) {
    DeleteSelection();
    // Characters past the limit are dropped.
    if (m_CharacterLimit > 0 && TextLength() >= m_CharacterLimit) return;
    std::u16string text(View(get_text()));
    text.insert(size_t(std::clamp(m_CaretAnchor, 0, int32_t(text.size()))), 1, ch);
    m_Text = Str(text);
    const int32_t next = anchorWithComposition() + 1;
    set_focusWithComposition(next);
    set_anchorWithComposition(next);
    SendValueChanged();
}

void InputField::DeleteSelection() {
    if (!hasTextSelection()) return;
    const int32_t a = anchorWithComposition(), f = focusWithComposition();
    const std::u16string_view text = View(get_text());
    const auto cut = [&](int32_t from, int32_t to) {
        from = std::clamp(from, 0, int32_t(text.size()));
        to = std::clamp(to, from, int32_t(text.size()));
        return Str(std::u16string(text.substr(0, size_t(from))) + std::u16string(text.substr(size_t(to))));
    };
    if (a < f) {
        m_Text = cut(a, f);
        set_focusWithComposition(anchorWithComposition());
    } else {
        m_Text = cut(f, a);
        set_anchorWithComposition(focusWithComposition());
    }
}

void InputField::Backspace() {
    if (hasTextSelection()) {
        DeleteSelection();
    } else {
        const int32_t at = anchorWithComposition();
        if (at <= 0) return;
        std::u16string text(View(get_text()));
        if (at - 1 < int32_t(text.size())) text.erase(size_t(at - 1), 1);
        m_Text = Str(text);
        set_focusWithComposition(at - 1);
        set_anchorWithComposition(at - 1);
    }
    SendValueChangedAndUpdateLabel();
}

void InputField::DeleteForward() {
    if (hasTextSelection()) {
        DeleteSelection();
    } else {
        const int32_t at = anchorWithComposition();
        std::u16string text(View(get_text()));
        if (at < 0 || at >= int32_t(text.size())) return;
        text.erase(size_t(at), 1);
        m_Text = Str(text);
    }
    SendValueChangedAndUpdateLabel();
}

sr::Ref<System::String> InputField::GetSelectedText() {
    if (!hasTextSelection()) return System::String::Empty();
    const std::u16string_view text = View(get_text());
    const int32_t a = anchorWithComposition(), f = focusWithComposition();
    const int32_t from = std::clamp(std::min(a, f), 0, int32_t(text.size()));
    const int32_t to = std::clamp(std::max(a, f), from, int32_t(text.size()));
    std::u16string selected;
    for (int32_t i = from; i < to; ++i) selected.push_back(text[size_t(i)]);
    return Str(selected);
}

void InputField::MoveLeft(bool shift, bool ctrl) {
    const int32_t a = anchorWithComposition(), f = focusWithComposition();
    if (hasTextSelection() && !shift) {
        const int32_t p = std::min(a, f);
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
        return;
    }
    const int32_t p = ctrl ? FindPrevWordStart() : f - 1;
    if (shift) {
        set_focusWithComposition(p);
    } else {
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
    }
}

void InputField::MoveRight(bool shift, bool ctrl) {
    const int32_t a = anchorWithComposition(), f = focusWithComposition();
    if (hasTextSelection() && !shift) {
        const int32_t p = std::max(a, f);
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
        return;
    }
    const int32_t p = ctrl ? FindNextWordStart() : f + 1;
    if (shift) {
        set_focusWithComposition(p);
    } else {
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
    }
}

void InputField::MoveUp(bool shift) { MoveUp(shift, true); }
void InputField::MoveDown(bool shift) { MoveDown(shift, true); }

void InputField::MoveUp(bool shift, bool goToFirst) {
    if (hasTextSelection() && !shift) {
        const int32_t p = std::min(anchorWithComposition(), focusWithComposition());
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
    }
    const int32_t p = get_multiLine() ? CharacterAbove(focusWithComposition(), goToFirst) : 0;
    if (shift) {
        set_focusWithComposition(p);
    } else {
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
    }
}

void InputField::MoveDown(bool shift, bool goToLast) {
    if (hasTextSelection() && !shift) {
        const int32_t p = std::max(anchorWithComposition(), focusWithComposition());
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
    }
    const int32_t p = get_multiLine() ? CharacterBelow(focusWithComposition(), goToLast) : TextLength();
    if (shift) {
        set_focusWithComposition(p);
    } else {
        set_anchorWithComposition(p);
        set_focusWithComposition(p);
    }
}

void InputField::MoveTextStart(bool shift) {
    if (shift) {
        set_focusWithComposition(0);
    } else {
        set_anchorWithComposition(0);
        set_focusWithComposition(anchorWithComposition());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift) {
    const int32_t length = TextLength();
    if (shift) {
        set_focusWithComposition(length);
    } else {
        set_anchorWithComposition(length);
        set_focusWithComposition(anchorWithComposition());
    }
    UpdateLabel();
}

void InputField::SelectAll() {
    set_anchorWithComposition(TextLength());
    set_focusWithComposition(0);
}

int32_t InputField::FindNextWordStart() {
    const std::u16string_view text = View(get_text());
    const int32_t length = int32_t(text.size());
    const int32_t from = focusWithComposition() + 1;
    if (from >= length) return length;
    const size_t found = text.find_first_of(std::u16string_view(kWordSeparators, 3), size_t(from));
    return found == std::u16string_view::npos ? length : int32_t(found) + 1;
}

int32_t InputField::FindPrevWordStart() {
    const std::u16string_view text = View(get_text());
    const int32_t from = focusWithComposition() - 2;
    if (from < 0) return 0;
    const size_t found = text.find_last_of(std::u16string_view(kWordSeparators, 3),
                                           size_t(std::min(from, int32_t(text.size()) - 1)));
    return found == std::u16string_view::npos ? 0 : int32_t(found) + 1;
}

// --- validation

char16_t InputField::Validate(const sr::Ref<System::String>& textRef, int32_t pos, char16_t ch) {
    if (m_CharacterValidation == CharacterValidation::None || !get_enabled()) return ch;
    const std::u16string_view text = View(textRef);
    const int32_t length = int32_t(text.size());
    // The characters of the text around pos (clamped into it).
    const auto at = [&](int32_t i, char16_t empty) {
        return length > 0 ? text[size_t(std::clamp(i, 0, length - 1))] : empty;
    };
    switch (m_CharacterValidation) {
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal:
            // Nothing goes in front of the sign.
            if (pos == 0 && length > 0 && text[0] == u'-') return 0;
            if (ch >= u'0' && ch <= u'9') return ch;
            if (ch == u'-' && pos == 0) return ch;
            if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && !Contains(text, u'.'))
                return ch;
            return 0;
        case CharacterValidation::Alphanumeric: return IsAsciiLetterOrDigit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            const char16_t prev = at(pos, u' ');
            const char16_t next = at(pos + 1, u'\n');
            if (IsLetter(ch)) {
                if (IsLower(ch) && prev == u' ') return ToUpper(ch);
                if (IsUpper(ch) && prev != u' ' && prev != u'\'') return ToLower(ch);
                return ch;
            }
            if (ch == u'\'') {
                if (prev != u' ' && prev != u'\'' && next != u'\'' && !Contains(text, u'\'')) return ch;
            } else if (ch == u' ') {
                if (prev != u' ' && prev != u'\'' && next != u' ' && next != u'\'') return ch;
            }
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetterOrDigit(ch)) return ch;
            if (ch == u'@' && !Contains(text, u'@')) return ch;
            if (Contains(std::u16string_view(kEmailSpecials), ch)) return ch;
            if (ch == u'.') {
                const char16_t prev = at(pos, u' ');
                const char16_t next = at(pos + 1, u'\n');
                if (prev != u'.' && next != u'.') return ch;
            }
            return 0;
        }
        default: return 0;
    }
}

// --- copy buffer

sr::Ref<System::String> InputField::get_clipboard() {
    const sr::Ref<TextEditor> editor = sr::New<TextEditor>();
    editor->Paste();
    return editor->GetText();
}

void InputField::set_clipboard(const sr::Ref<System::String>& value) {
    const sr::Ref<TextEditor> editor = sr::New<TextEditor>();
    editor->SetText(value);
    editor->OnFocus();
    editor->Copy();
}

// --- pointer and selection

bool InputField::MayDrag(const sr::Ref<UIPointerEventData>& eventData) {
    return IsActive() && IsInteractable() && eventData->button == PointerButton::Left &&
           Alive(m_TextComponent.get()) && s_Keyboard == nullptr;
}

void InputField::OnBeginDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (MayDrag(eventData)) m_DragActive = true;
}

void InputField::OnEndDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (MayDrag(eventData)) m_DragActive = false;
}

void InputField::OnDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (!MayDrag(eventData)) return;
    const sr::Ref<RectTransform> textRect = m_TextComponent->get_rectTransform();
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalInRect(textRect, eventData->position, eventData->pressCamera(), local);
    set_focusWithComposition(m_VisibleStart + GetCharacterIndexFromPosition(local));
    MarkGeometryDirty();
    m_DragOutside =
        !RectTransformUtility::RectangleContainsScreenPoint(textRect, eventData->position, eventData->pressCamera());
    if (m_DragOutside && m_DragRoutine == nullptr) m_DragRoutine = StartCoroutine(DragOutsideRoutine(eventData));
    eventData->Consume();
}

void InputField::OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) {
    if (!MayDrag(eventData)) return;
    if (const sr::Ref<EventSystem> system = EventSystem::get_current())
        system->SelectObject(get_gameObject(), eventData);
    const bool hadFocus = m_HasFocus;
    Selectable::OnPointerDown(eventData);
    if (TouchScreenKeyboard::get_isSupported() && (s_Keyboard == nullptr || !s_Keyboard->get_active())) {
        OnSelect(eventData);
        return;
    }
    if (hadFocus) {
        const int32_t index = m_VisibleStart + GetCharacterIndexFromPosition(ScreenToLocal(eventData->position));
        set_anchorWithComposition(index);
        set_focusWithComposition(index);
    }
    UpdateLabel();
    eventData->Consume();
}

void InputField::OnPointerClick(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(const sr::Ref<UIEventData>&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!m_HasFocus) m_ActivatePending = true;
}

void InputField::OnSelect(const sr::Ref<UIEventData>& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(const sr::Ref<UIEventData>& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::DoStateTransition(SelectionState state, bool instant) {
    if (m_FocusTransitionShown) state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed) m_FocusTransitionShown = true;
    Selectable::DoStateTransition(state, instant);
}

// --- life cycle

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (m_Text == nullptr) m_Text = System::String::Empty();
    m_VisibleStart = 0;
    m_VisibleEnd = m_Text->Length();
    if (Alive(m_TextComponent.get())) {
        const sr::Ref<InputField> self(this);
        if (m_MarkGeometryDirtyCallback == nullptr)
            m_MarkGeometryDirtyCallback = Graphic::DirtyCallback::FromMethod(self, &InputField::MarkGeometryDirty);
        if (m_UpdateLabelCallback == nullptr)
            m_UpdateLabelCallback = Graphic::DirtyCallback::FromMethod(self, &InputField::UpdateLabel);
        m_TextComponent->RegisterDirtyVerticesCallback(m_MarkGeometryDirtyCallback);
        m_TextComponent->RegisterDirtyVerticesCallback(m_UpdateLabelCallback);
        UpdateLabel();
    }
}

void InputField::OnDisable() {
    m_BlinkRoutine = nullptr;
    DeactivateInputField();
    if (Alive(m_TextComponent.get())) {
        if (m_MarkGeometryDirtyCallback != nullptr)
            m_TextComponent->UnregisterDirtyVerticesCallback(m_MarkGeometryDirtyCallback);
        if (m_UpdateLabelCallback != nullptr) m_TextComponent->UnregisterDirtyVerticesCallback(m_UpdateLabelCallback);
    }
    CanvasRebuildRegistry::UnregisterCanvasElementForRebuild(this);
    if (Alive(m_CaretRenderer.get())) m_CaretRenderer->SetVertices(nullptr, 0);
    Selectable::OnDisable();
}

}  // namespace OrvanEngine::UI

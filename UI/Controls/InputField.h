#pragma once
#include <cstdint>

#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/IMGUI/TouchScreenKeyboard.h"
#include "ScriptAPI/TextGenerator.h"
#include "UI/Controls/Selectable.h"
#include "UI/Controls/Text.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/UIEvents.h"

namespace OrvanEngine::UI {

// A control for entering text on one line or several. It draws no text
// itself: it hands the part of its content that fits to a Text, and draws
// only the caret and the selection behind it. On a platform with an
// on-screen keyboard the keyboard edits a copy of the text that the field
// mirrors every frame; elsewhere the field pops the queued key events while
// it is selected and edits the text itself.
class InputField : public Selectable,
                   public ISelectedUpdateReceiver,
                   public IPointerClickReceiver,
                   public ISubmitReceiver,
                   public IBeginDragReceiver,
                   public IDragReceiver,
                   public IEndDragReceiver,
                   public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", InputField, Selectable);
    SR_IMPLEMENTS(ISelectedUpdateReceiver);
    SR_IMPLEMENTS(IPointerClickReceiver);
    SR_IMPLEMENTS(ISubmitReceiver);
    SR_IMPLEMENTS(IBeginDragReceiver);
    SR_IMPLEMENTS(IDragReceiver);
    SR_IMPLEMENTS(IEndDragReceiver);
    SR_IMPLEMENTS(IRebuildElement);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Input Field"), 31));

public:
    // Editing ended; the argument is the final text.
    class EndEditEvent final : public ScriptEvent<sr::Ref<System::String>> {
        SR_CLASS_IN("OrvanEngine.UI", EndEditEvent, ScriptEvent<sr::Ref<System::String>>);
        SR_SERIALIZABLE();
    };
    // The text changed; the argument is the new text.
    class ValueChangedEvent final : public ScriptEvent<sr::Ref<System::String>> {
        SR_CLASS_IN("OrvanEngine.UI", ValueChangedEvent, ScriptEvent<sr::Ref<System::String>>);
        SR_SERIALIZABLE();
    };
    // (text, insertion index, character) -> the character to insert, 0 to
    // refuse it. Of chained targets the last one's answer counts.
    using CharacterFilter = sr::Delegate<char16_t(sr::Ref<System::String>, int32_t, char16_t)>;

    enum class ContentType : int32_t {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType : int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
    // MultiLineSubmit shows several lines and ends editing on Return;
    // MultiLineNewline inserts a line break.
    enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class CharacterValidation : int32_t {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
    };
    enum class EditState : int32_t { Continue = 0, Finish = 1 };

    // The specials an e-mail address may hold besides letters, digits, '@'
    // and '.'.
    static constexpr char16_t kEmailSpecials[] = u"!#$%&'*+/=?^_`{|}~-";

    void Construct() override;

    // --- properties
    // The on-screen keyboard's copy while it is open for this field.
    sr::Ref<System::String> get_text();
    void set_text(const sr::Ref<System::String>& value);
    float get_caretBlinkRate() const { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    sr::Ref<Text> get_textComponent() const { return m_TextComponent; }
    void set_textComponent(const sr::Ref<Text>& value);
    sr::Ref<Graphic> get_placeholder() const { return m_Placeholder; }
    void set_placeholder(const sr::Ref<Graphic>& value);
    Color get_selectionColor() const { return m_SelectionColor; }
    void set_selectionColor(Color value);
    sr::Ref<EndEditEvent> get_onEndEdit() const { return m_OnEndEdit; }
    void set_onEndEdit(const sr::Ref<EndEditEvent>& value);
    sr::Ref<ValueChangedEvent> get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(const sr::Ref<ValueChangedEvent>& value);
    sr::Ref<CharacterFilter> get_characterFilter() const { return m_CharacterFilter; }
    void set_characterFilter(const sr::Ref<CharacterFilter>& value);
    int32_t get_characterLimit() const { return m_CharacterLimit; }
    void set_characterLimit(int32_t value);
    char16_t get_asteriskChar() const { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value);
    void set_hideMobileInput(bool value);
    ContentType get_contentType() const { return m_ContentType; }
    void set_contentType(ContentType value);
    LineType get_lineType() const { return m_LineType; }
    void set_lineType(LineType value);
    InputType get_inputType() const { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType get_keyboardType() const { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    CharacterValidation get_characterValidation() const { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);

    bool get_multiLine() const { return m_LineType != LineType::SingleLine; }
    bool get_isFocused() const { return m_HasFocus; }
    bool get_wasCancelled() const { return m_Cancelled; }
    // Whether the field draws its own caret: on the platforms whose keyboard
    // can show the text itself only when told to hide it.
    bool get_shouldHideMobileInput();

    // --- caret and selection (indices into the text)
    int32_t get_caretPosition();
    void set_caretPosition(int32_t value);
    int32_t get_selectionAnchorPosition();
    void set_selectionAnchorPosition(int32_t value);
    int32_t get_selectionFocusPosition();
    void set_selectionFocusPosition(int32_t value);

    // --- operations
    // Asks to be edited from the next "LateUpdate" on.
    void ActivateInputField();
    void DeactivateInputField();
    void SelectAll();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void MoveUp(bool shift);
    void MoveDown(bool shift);
    EditState ProcessKeyEvent(const sr::Ref<Event>& event);
    void SendValueChangedAndUpdateLabel();
    // The engine's copy buffer, through a text editor of the immediate-mode
    // GUI.
    static sr::Ref<System::String> get_clipboard();
    static void set_clipboard(const sr::Ref<System::String>& value);

    virtual void Append(const sr::Ref<System::String>& input);
    virtual void Append(char16_t input);

    // --- receivers
    void OnSelectedUpdate(const sr::Ref<UIEventData>& eventData) override;
    void OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnPointerClick(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnSubmit(const sr::Ref<UIEventData>& eventData) override;
    void OnSelect(const sr::Ref<UIEventData>& eventData) override;
    void OnDeselect(const sr::Ref<UIEventData>& eventData) override;
    void OnBeginDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnEndDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void DoStateTransition(SelectionState state, bool instant) override;

    // Activation, and on the keyboard path the mirroring of the keyboard.
    void LateUpdate();
    SR_METHOD(LateUpdate);

    // --- display
    // Only in the LateBeforeRender phase: the caret or selection mesh.
    void Rebuild(RebuildPhase phase) override;
    sr::Ref<Transform> get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIComponentBase::IsDestroyed(); }
    // Queues the caret mesh for the next graphic rebuild.
    void MarkGeometryDirty();
    // Composes the string to show (composition inserted, password masked),
    // picks the window of it that fits around the caret and hands that to
    // the text component.
    void UpdateLabel();
    // The window of the composed text the text component shows.
    int32_t visibleStart() const { return m_VisibleStart; }
    int32_t visibleEnd() const { return m_VisibleEnd; }
    bool caretVisible() const { return m_CaretVisible; }
    bool blinkRoutineRunning() const { return m_BlinkRoutine != nullptr; }
    sr::Ref<CanvasRenderer> caretRenderer() const { return m_CaretRenderer; }

    // Forgets the shared keyboard, for a fresh run.
    static void ResetShared();

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);

    // The character to insert for ch at pos of text under the field's
    // validation; 0 refuses it.
    char16_t Validate(const sr::Ref<System::String>& text, int32_t pos, char16_t ch);

private:
    using UIVertexList = System::Collections::Generic::List<UIVertex>;

    // The IME composition string ("" for none) and its length.
    static sr::Ref<System::String> CompositionString();
    static int32_t CompositionLength();
    // Positions with the IME composition string's length added.
    int32_t anchorWithComposition();
    void set_anchorWithComposition(int32_t value);
    int32_t focusWithComposition();
    void set_focusWithComposition(int32_t value);
    bool hasTextSelection() { return anchorWithComposition() != focusWithComposition(); }
    int32_t ClampPosition(int32_t pos);
    int32_t TextLength();

    void EnforceContentType();
    void SetToCustom();
    void SetToCustomUnless(std::initializer_list<ContentType> allowed);
    void SendValueChanged();
    void SendEndEdit();
    void ActivateNow();
    bool MayDrag(const sr::Ref<UIPointerEventData>& eventData);
    bool IsSelectedObject();

    EditState HandleKey(const sr::Ref<Event>& event);
    bool IsDisplayableChar(char16_t ch);
    void Insert(char16_t ch);
    void DeleteSelection();
    void Backspace();
    void DeleteForward();
    sr::Ref<System::String> GetSelectedText();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift, bool goToFirst);
    void MoveDown(bool shift, bool goToLast);
    int32_t FindNextWordStart();
    int32_t FindPrevWordStart();

    // Display helpers.
    void SetVisibleRangeAroundCaret(const sr::Ref<TextGenerator>& generator, int32_t caret, int32_t& start,
                                    int32_t& end);
    void SetCaretActive();
    void RestartCaretBlink();
    void SyncCaretTransform();
    void UpdateCaretGeometry();
    void FillCaretVertices(const sr::Ref<UIVertexList>& vertices);
    void CreateCaretVerts();
    void BuildCaret(const sr::Ref<UIVertexList>& vertices, Vector2 offset);
    void BuildSelectionHighlight(const sr::Ref<UIVertexList>& vertices, Vector2 offset);
    sr::Coro CaretBlinkRoutine();
    sr::Coro DragOutsideRoutine(sr::Ref<UIPointerEventData> eventData);
    Vector2 ScreenToLocal(Vector2 screen);
    int32_t GetLineFromPosition(Vector2 pos, const sr::Ref<TextGenerator>& generator);
    int32_t GetCharacterIndexFromPosition(Vector2 pos);
    int32_t GetLineOfCharacter(int32_t index, const sr::Ref<TextGenerator>& generator);
    static int32_t GetLineStartPosition(const sr::Ref<TextGenerator>& generator, int32_t line);
    static int32_t GetLineEndPosition(const sr::Ref<TextGenerator>& generator, int32_t line);
    int32_t CharacterAbove(int32_t position, bool goToFirst);
    int32_t CharacterBelow(int32_t position, bool goToLast);
    bool IsSelectionVisible();
    static float SumLineHeights(int32_t count, const sr::Ref<TextGenerator>& generator);

    SR_SERIALIZE_FIELD(sr::Ref<Text>, m_TextComponent,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("text")));
    SR_SERIALIZE_FIELD(sr::Ref<Graphic>, m_Placeholder);
    SR_SERIALIZE_FIELD(ContentType, m_ContentType) = ContentType::Standard;
    SR_SERIALIZE_FIELD(InputType, m_InputType,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("inputType"))) =
        InputType::Standard;
    // Character fields are not stored: the masking character is always the
    // one the constructor or code gives.
    SR_SERIALIZE_FIELD(char16_t, m_AsteriskChar,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("asteriskChar"))) = u'*';
    SR_SERIALIZE_FIELD(TouchScreenKeyboardType, m_KeyboardType,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("keyboardType"))) =
        TouchScreenKeyboardType::Default;
    SR_SERIALIZE_FIELD(LineType, m_LineType) = LineType::SingleLine;
    SR_SERIALIZE_FIELD(bool, m_HideMobileInput,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("hideMobileInput"))) = false;
    SR_SERIALIZE_FIELD(CharacterValidation, m_CharacterValidation,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("validation"))) =
        CharacterValidation::None;
    SR_SERIALIZE_FIELD(int32_t, m_CharacterLimit,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("characterLimit"))) = 0;
    SR_SERIALIZE_FIELD(sr::Ref<EndEditEvent>, m_OnEndEdit,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_OnSubmit")),
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("onSubmit")));
    SR_SERIALIZE_FIELD(sr::Ref<ValueChangedEvent>, m_OnValueChanged,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("onValueChange")));
    // A delegate: never stored, set by code.
    SR_SERIALIZE_FIELD(sr::Ref<CharacterFilter>, m_CharacterFilter,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("onValidateInput")));
    SR_SERIALIZE_FIELD(Color, m_SelectionColor,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("selectionColor")));
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_Text,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("mValue")));
    SR_SERIALIZE_FIELD(float, m_CaretBlinkRate, sr::Attr<FloatRangeAttribute>(0.0f, 8.0f)) = 1.7f;

    SR_PRIVATE_FIELD(int32_t, m_CaretAnchor) = 0;
    SR_PRIVATE_FIELD(int32_t, m_CaretFocus) = 0;
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_CaretRect);
    SR_PRIVATE_FIELD(sr::Ref<CanvasRenderer>, m_CaretRenderer);
    SR_PRIVATE_FIELD(sr::Ref<sr::Array<UIVertex>>, m_CaretVerts);
    SR_PRIVATE_FIELD(sr::Ref<TextGenerator>, m_LabelGenerator);
    SR_PRIVATE_FIELD(bool, m_SuppressLabelUpdate) = false;
    SR_PRIVATE_FIELD(sr::Ref<UIVertexList>, m_CaretVertexList);
    SR_PRIVATE_FIELD(bool, m_HasFocus) = false;
    SR_PRIVATE_FIELD(bool, m_ActivatePending) = false;
    SR_PRIVATE_FIELD(bool, m_DragActive) = false;
    SR_PRIVATE_FIELD(bool, m_DragOutside) = false;
    SR_PRIVATE_FIELD(bool, m_CaretVisible) = false;
    SR_PRIVATE_FIELD(sr::Ref<Coroutine>, m_BlinkRoutine);
    SR_PRIVATE_FIELD(sr::Ref<Coroutine>, m_DragRoutine);
    SR_PRIVATE_FIELD(float, m_BlinkStart) = 0.0f;
    SR_PRIVATE_FIELD(int32_t, m_VisibleStart) = 0;
    SR_PRIVATE_FIELD(int32_t, m_VisibleEnd) = 0;
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_TextBeforeEdit);
    SR_PRIVATE_FIELD(bool, m_Cancelled) = false;
    SR_PRIVATE_FIELD(bool, m_FocusTransitionShown) = false;
    SR_PRIVATE_FIELD(sr::Ref<Event>, m_KeyEvent);
    // The two callbacks this field leaves on its text component.
    SR_PRIVATE_FIELD(sr::Ref<Graphic::DirtyCallback>, m_MarkGeometryDirtyCallback);
    SR_PRIVATE_FIELD(sr::Ref<Graphic::DirtyCallback>, m_UpdateLabelCallback);

    SR_STATIC_FIELD(sr::Ref<TouchScreenKeyboard>, s_Keyboard);
};
SR_ENUM(InputField::ContentType, "OrvanEngine.UI", "InputField/ContentType");
SR_ENUM(InputField::InputType, "OrvanEngine.UI", "InputField/InputType");
SR_ENUM(InputField::LineType, "OrvanEngine.UI", "InputField/LineType");
SR_ENUM(InputField::CharacterValidation, "OrvanEngine.UI", "InputField/CharacterValidation");
SR_ENUM(InputField::EditState, "OrvanEngine.UI", "InputField/EditState");

}  // namespace OrvanEngine::UI

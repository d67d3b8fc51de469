#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/OrdinalIgnoreCase.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/ScriptableObject.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// Text-editing settings stored with a skin; nothing in the player reads them.
class GUISettings final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUISettings, System::Object);
    SR_SERIALIZABLE();

public:
    SR_SERIALIZE_FIELD(bool, m_DoubleClickSelectsWord) = true;
    SR_SERIALIZE_FIELD(bool, m_TripleClickSelectsLine) = true;
    SR_SERIALIZE_FIELD(Color, m_CursorColor) = Color(1.f, 1.f, 1.f, 1.f);
    SR_SERIALIZE_FIELD(float, m_CursorFlashSpeed) = -1.f;
    SR_SERIALIZE_FIELD(Color, m_SelectionColor) = Color(0.5f, 0.5f, 1.f, 1.f);

public:
    bool get_doubleClickSelectsWord() const { return m_DoubleClickSelectsWord; }
    bool get_tripleClickSelectsLine() const { return m_TripleClickSelectsLine; }
    Color get_cursorColor() const { return m_CursorColor; }
    float get_cursorFlashSpeed() const { return m_CursorFlashSpeed; }
    Color get_selectionColor() const { return m_SelectionColor; }
};

// The styles of the standard controls, any number of named extra styles, a
// font and the settings: a script-object asset. Styles are found by name,
// ignoring case.
class GUISkin : public ScriptableObject {
    SR_CLASS_IN("OrvanEngine", GUISkin, ScriptableObject);

public:
    using StyleRef = sr::Ref<GUIStyle>;
    using StyleArray = sr::Array<StyleRef>;
    using SkinChangedDelegate = sr::Delegate<void()>;

    // The twenty slots' names, in the table's build order. The scrollbar
    // parts are the scrollbar's name with a fixed suffix.
    static constexpr int kSlotCount = 20;
    static const char* const kSlotNames[kSlotCount];
    static constexpr const char* kThumbSuffix = "thumb";
    static constexpr const char* kLeftButtonSuffix = "leftbutton";
    static constexpr const char* kRightButtonSuffix = "rightbutton";
    static constexpr const char* kUpButtonSuffix = "upbutton";
    static constexpr const char* kDownButtonSuffix = "downbutton";

    // New settings, then one null custom style.
    void Construct() override;
    // Builds the table and refreshes every style's fonts and backgrounds.
    void OnEnable();
    SR_METHOD(OnEnable);

    sr::Ref<Font> get_font() const { return m_Font; }
    void set_font(const sr::Ref<Font>& value);
    StyleRef get_box() const { return m_box; }
    void set_box(const StyleRef& value) { SetSlot(m_box, value); }
    StyleRef get_label() const { return m_label; }
    void set_label(const StyleRef& value) { SetSlot(m_label, value); }
    StyleRef get_textField() const { return m_textField; }
    void set_textField(const StyleRef& value) { SetSlot(m_textField, value); }
    StyleRef get_textArea() const { return m_textArea; }
    void set_textArea(const StyleRef& value) { SetSlot(m_textArea, value); }
    StyleRef get_button() const { return m_button; }
    void set_button(const StyleRef& value) { SetSlot(m_button, value); }
    StyleRef get_toggle() const { return m_toggle; }
    void set_toggle(const StyleRef& value) { SetSlot(m_toggle, value); }
    StyleRef get_window() const { return m_window; }
    void set_window(const StyleRef& value) { SetSlot(m_window, value); }
    StyleRef get_horizontalSlider() const { return m_horizontalSlider; }
    void set_horizontalSlider(const StyleRef& value) { SetSlot(m_horizontalSlider, value); }
    StyleRef get_horizontalSliderThumb() const { return m_horizontalSliderThumb; }
    void set_horizontalSliderThumb(const StyleRef& value) { SetSlot(m_horizontalSliderThumb, value); }
    StyleRef get_verticalSlider() const { return m_verticalSlider; }
    void set_verticalSlider(const StyleRef& value) { SetSlot(m_verticalSlider, value); }
    StyleRef get_verticalSliderThumb() const { return m_verticalSliderThumb; }
    void set_verticalSliderThumb(const StyleRef& value) { SetSlot(m_verticalSliderThumb, value); }
    StyleRef get_horizontalScrollbar() const { return m_horizontalScrollbar; }
    void set_horizontalScrollbar(const StyleRef& value) { SetSlot(m_horizontalScrollbar, value); }
    StyleRef get_horizontalScrollbarThumb() const { return m_horizontalScrollbarThumb; }
    void set_horizontalScrollbarThumb(const StyleRef& value) { SetSlot(m_horizontalScrollbarThumb, value); }
    StyleRef get_horizontalScrollbarLeftButton() const { return m_horizontalScrollbarLeftButton; }
    void set_horizontalScrollbarLeftButton(const StyleRef& value) { SetSlot(m_horizontalScrollbarLeftButton, value); }
    StyleRef get_horizontalScrollbarRightButton() const { return m_horizontalScrollbarRightButton; }
    void set_horizontalScrollbarRightButton(const StyleRef& value) {
        SetSlot(m_horizontalScrollbarRightButton, value);
    }
    StyleRef get_verticalScrollbar() const { return m_verticalScrollbar; }
    void set_verticalScrollbar(const StyleRef& value) { SetSlot(m_verticalScrollbar, value); }
    StyleRef get_verticalScrollbarThumb() const { return m_verticalScrollbarThumb; }
    void set_verticalScrollbarThumb(const StyleRef& value) { SetSlot(m_verticalScrollbarThumb, value); }
    StyleRef get_verticalScrollbarUpButton() const { return m_verticalScrollbarUpButton; }
    void set_verticalScrollbarUpButton(const StyleRef& value) { SetSlot(m_verticalScrollbarUpButton, value); }
    StyleRef get_verticalScrollbarDownButton() const { return m_verticalScrollbarDownButton; }
    void set_verticalScrollbarDownButton(const StyleRef& value) { SetSlot(m_verticalScrollbarDownButton, value); }
    StyleRef get_scrollView() const { return m_ScrollView; }
    void set_scrollView(const StyleRef& value) { SetSlot(m_ScrollView, value); }
    sr::Ref<StyleArray> get_customStyles() const { return m_CustomStyles; }
    void set_customStyles(const sr::Ref<StyleArray>& value);
    sr::Ref<GUISettings> get_settings() const { return m_Settings; }

    // Builds the style table anew (logging once when the custom styles are
    // null).
    void Apply();
    void BuildStyleTable();
    // The style of that name (any case), or null; a destroyed skin logs an
    // error and answers null.
    StyleRef FindStyle(const sr::Ref<System::String>& name);
    // As FindStyle; a missing style logs a warning naming the style, the
    // skin and the current event's type, and answers the error style.
    StyleRef GetStyle(const sr::Ref<System::String>& name);
    // Every style of the table, in the order the names were first stored.
    std::vector<StyleRef> GetStyles();
    // Walks those styles (the table is built first when there is none).
    sr::Ref<System::Object> GetEnumerator();

    // The shared error style (red text, stretching height).
    static StyleRef get_error();
    // The current skin (null before the GUI made one current).
    static sr::Ref<GUISkin> GetCurrent();
    // Makes this the current skin: its font becomes the default style font,
    // then the skin-changed callback runs.
    void MakeCurrent();
    static void SetSkinChangedCallback(const sr::Ref<SkinChangedDelegate>& callback);

private:
    void SetSlot(StyleRef& slot, const StyleRef& value) {
        slot = value;
        Apply();
    }
    StyleRef* Slots(int index);

    SR_SERIALIZE_FIELD(sr::Ref<Font>, m_Font);
    SR_SERIALIZE_FIELD(StyleRef, m_box);
    SR_SERIALIZE_FIELD(StyleRef, m_button);
    SR_SERIALIZE_FIELD(StyleRef, m_toggle);
    SR_SERIALIZE_FIELD(StyleRef, m_label);
    SR_SERIALIZE_FIELD(StyleRef, m_textField);
    SR_SERIALIZE_FIELD(StyleRef, m_textArea);
    SR_SERIALIZE_FIELD(StyleRef, m_window);
    SR_SERIALIZE_FIELD(StyleRef, m_horizontalSlider);
    SR_SERIALIZE_FIELD(StyleRef, m_horizontalSliderThumb);
    SR_SERIALIZE_FIELD(StyleRef, m_verticalSlider);
    SR_SERIALIZE_FIELD(StyleRef, m_verticalSliderThumb);
    SR_SERIALIZE_FIELD(StyleRef, m_horizontalScrollbar);
    SR_SERIALIZE_FIELD(StyleRef, m_horizontalScrollbarThumb);
    SR_SERIALIZE_FIELD(StyleRef, m_horizontalScrollbarLeftButton);
    SR_SERIALIZE_FIELD(StyleRef, m_horizontalScrollbarRightButton);
    SR_SERIALIZE_FIELD(StyleRef, m_verticalScrollbar);
    SR_SERIALIZE_FIELD(StyleRef, m_verticalScrollbarThumb);
    SR_SERIALIZE_FIELD(StyleRef, m_verticalScrollbarUpButton);
    SR_SERIALIZE_FIELD(StyleRef, m_verticalScrollbarDownButton);
    SR_SERIALIZE_FIELD(StyleRef, m_ScrollView);
    SR_SERIALIZE_FIELD(sr::Ref<StyleArray>, m_CustomStyles,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("customStyles")));
    SR_SERIALIZE_FIELD(sr::Ref<GUISettings>, m_Settings);

    // Not stored; rebuilt from the slots and the custom styles.
    std::unique_ptr<sr::OrdinalIgnoreCaseDictionary<StyleRef>> m_Styles;
};

// GUISkin's enumerator: walks the styles its table held when it was made.
class GUISkinStyleEnumerator final : public System::Object, public System::Collections::IEnumerator {
    SR_CLASS_IN("OrvanEngine", GUISkinStyleEnumerator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);

public:
    GUISkinStyleEnumerator() = default;
    explicit GUISkinStyleEnumerator(sr::Ref<GUISkin::StyleArray> styles) : m_Styles(std::move(styles)) {}

    bool MoveNext() override;
    sr::Ref<System::Object> get_Current() override;
    void Reset() override { m_Index = -1; }
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);

private:
    SR_PRIVATE_FIELD(sr::Ref<GUISkin::StyleArray>, m_Styles);
    SR_PRIVATE_FIELD(int32_t, m_Index) = -1;
};

void AddGUISkinClasses(sr::Image& engine);

}  // namespace OrvanEngine

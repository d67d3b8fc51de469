#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Texture.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// What a control shows: a text, an image and a tooltip (the engine reads
// these three fields in this order). The class keeps an empty content and
// scratch contents that the string and image forms of the controls refill
// on every call; a scratch content is good until the next Temp of its kind.
class GUIContent final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUIContent, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // Empty text and tooltip, no image.
    void Construct() override;
    // As Construct, then the given text (null allowed), image and tooltip
    // (null keeps the empty tooltip).
    static sr::Ref<GUIContent> Create(const StringRef& text, const sr::Ref<Texture>& image = nullptr,
                                      const StringRef& tooltip = nullptr);
    // A copy of the source's three fields (NullReferenceException without
    // a source).
    static sr::Ref<GUIContent> Copy(const sr::Ref<GUIContent>& source);

    StringRef get_text() const { return m_Text; }
    void set_text(const StringRef& value) { m_Text = value; }
    sr::Ref<Texture> get_image() const { return m_Image; }
    void set_image(const sr::Ref<Texture>& value) { m_Image = value; }
    StringRef get_tooltip() const { return m_Tooltip; }
    void set_tooltip(const StringRef& value) { m_Tooltip = value; }

    // The empty content (text ""), the same object for the whole run.
    static sr::Ref<GUIContent> get_none();
    // The scratch text content holding the text (image and tooltip left as
    // they are).
    static sr::Ref<GUIContent> Temp(const StringRef& text);
    // The scratch image content holding the image.
    static sr::Ref<GUIContent> Temp(const sr::Ref<Texture>& image);
    // Nulls the scratch contents' texts and images; none keeps its "".
    static void ClearStaticCache();

private:
    SR_PRIVATE_FIELD(StringRef, m_Text);
    SR_PRIVATE_FIELD(sr::Ref<Texture>, m_Image);
    SR_PRIVATE_FIELD(StringRef, m_Tooltip);
};

// The immediate-mode controls of the engine's GUI, for the event being
// processed. Styles are passed as the address of their engine style; a null
// address raises NullReferenceException. Outside an on-GUI pass nothing is
// drawn and the controls answer false (the toggle its value).
class GUI final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUI, System::Object);

public:
    // Runs inside a window, given the window's ID.
    using WindowFunction = sr::Delegate<void(int32_t)>;
    using ContentRef = sr::Ref<GUIContent>;

    // Draws at repaints; a content with a tooltip makes it the current one
    // while the mouse is over it.
    static void DoLabel(Rect position, const ContentRef& content, void* style);
    // True when pressed and released inside.
    static bool DoButton(Rect position, const ContentRef& content, void* style);
    // The value, flipped by a click inside or a space while focused.
    static bool DoToggle(Rect position, int32_t id, bool value, const ContentRef& content, void* style);
    // Declares the window for this event; its rectangle after the event
    // (moved by the engine, for instance by a drag). The style object keeps
    // its engine style in its first field.
    static Rect DoWindow(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const ContentRef& title,
                         const sr::Ref<System::Object>& style, const sr::Ref<System::Object>& skin,
                         bool forceRectOnLayout);

    // Called by the engine to run a window's function.
    static void CallWindowDelegate(sr::Ref<WindowFunction> func, int32_t id, sr::Ref<System::Object> skin,
                                   int32_t forceRect, float width, float height, sr::Ref<System::Object> style);
    SR_STATIC_METHOD(CallWindowDelegate);
};

void AddGUIClasses(sr::Image& engine);

}  // namespace OrvanEngine

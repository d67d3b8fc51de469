#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// A window laid out by its contents (one record per GUILayout.Window call):
// the script's function runs inside the layout of the window's root group.
class GUILayoutWindow final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUILayoutWindow, System::Object);

public:
    void DoWindow(int32_t windowID);

    SR_FIELD(sr::Ref<GUI::WindowFunction>, func);
    SR_FIELD(Rect, screenRect);
    SR_FIELD(GUILayoutOptionsRef, options);
    SR_FIELD(sr::Ref<GUIStyle>, style);
};

// The controls and blocks of automatic layout: each asks the layout for its
// rectangle and hands it to the matching GUI control.
class GUILayout final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUILayout, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using StyleRef = sr::Ref<GUIStyle>;
    using ContentRef = sr::Ref<GUIContent>;
    using Options = GUILayoutOptionsRef;

    static sr::Ref<GUILayoutOption> Width(float width);
    static sr::Ref<GUILayoutOption> Height(float height);
    static sr::Ref<GUILayoutOption> ExpandWidth(bool expand);
    static sr::Ref<GUILayoutOption> ExpandHeight(bool expand);

    static void Label(const sr::Ref<Texture>& image, const Options& options = nullptr);
    static void Label(const StringRef& text, const Options& options = nullptr);
    static void Label(const StringRef& text, const StyleRef& style, const Options& options);
    static void Box(const StringRef& text, const Options& options = nullptr);
    static void Box(const ContentRef& content, const StyleRef& style, const Options& options);
    static bool Button(const StringRef& text, const Options& options = nullptr);
    // Measured with the text being composed while it has keyboard focus.
    static StringRef TextField(const StringRef& text, const Options& options = nullptr);

    // A fixed gap along the enclosing block's axis.
    static void Space(float pixels);
    // A gap taking (almost) all the spare room along the block's axis.
    static void FlexibleSpace();

    static void BeginHorizontal(const Options& options = nullptr);
    static void BeginHorizontal(const StyleRef& style, const Options& options);
    static void BeginHorizontal(const ContentRef& content, const StyleRef& style, const Options& options);
    static void EndHorizontal();
    static void BeginVertical(const Options& options = nullptr);
    static void BeginVertical(const ContentRef& content, const StyleRef& style, const Options& options);
    static void EndVertical();

    // A fixed screen area with its own layout and origin.
    static void BeginArea(Rect screenRect);
    static void BeginArea(Rect screenRect, const ContentRef& content, const StyleRef& style);
    static void EndArea();

    // A scroll view filling its place in the layout over content laid out
    // inside it; answers the scroll position to keep.
    static Vector2 BeginScrollView(Vector2 scrollPosition, const Options& options = nullptr);
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const StyleRef& horizontalScrollbar, const StyleRef& verticalScrollbar,
                                   const StyleRef& background, const Options& options = nullptr);
    static void EndScrollView();
    static void EndScrollView(bool handleScrollWheel);

    // A window sized by its contents within its options; answers its
    // rectangle to keep.
    static Rect Window(int32_t id, Rect screenRect, const sr::Ref<GUI::WindowFunction>& func, const StringRef& text,
                       const Options& options = nullptr);
};

void AddGUILayoutClasses(sr::Image& engine);

}  // namespace OrvanEngine

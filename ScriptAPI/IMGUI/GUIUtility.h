#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Rect.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class GUISkin;

enum class FocusType : int32_t { Native = 0, Keyboard = 1, Passive = 2 };
SR_ENUM(FocusType, "OrvanEngine", "FocusType");

// Ends a GUI call quietly: the frame does not report it.
class ExitGUIException final : public System::Exception {
    SR_CLASS_IN("OrvanEngine", ExitGUIException, System::Exception);
};

// The frame around every on-GUI call, and the script's way to the GUI
// state: control IDs, the hot control, the keyboard focus, the copy buffer
// and the default skin.
class GUIUtility final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUIUtility, System::Object);

public:
    // Called by the engine around a behaviour's OnGUI (found by name):
    // begin makes the default skin current, starts the behaviour's layout
    // (layout kind not 0) and clears the changed flag; end lays out the
    // tree in the Layout event (kind 1 within the screen, 2 at full screen),
    // makes the behaviour's layout current again and clears the scratch
    // contents.
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    SR_STATIC_METHOD(BeginGUI);
    static void EndGUI(int32_t layoutType);
    SR_STATIC_METHOD(EndGUI);
    // True for an ExitGUIException, or one wrapped once: the engine then
    // does not report it.
    static bool EndGUIFromException(sr::Ref<System::Exception> exception);
    SR_STATIC_METHOD(EndGUIFromException);

    // ArgumentException outside OnGUI.
    static void CheckOnGUI();
    static int32_t Internal_GetGUIDepth();

    static int32_t GetControlID(FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(FocusType focus, Rect position);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);

    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t value);
    // The process-wide copy buffer; null stores "".
    static sr::Ref<System::String> get_systemCopyBuffer();
    static void set_systemCopyBuffer(const sr::Ref<System::String>& value);
    static void set_mouseUsed(bool value);
    // The built-in skin, whatever the stored skin mode.
    static sr::Ref<GUISkin> GetDefaultSkin();
    static void Internal_ExitGUI();

    // The object kept for the control (one per control ID for the whole
    // run): the stored one when its class is exactly the given class,
    // otherwise a new instance made by its parameterless constructor, which
    // takes the ID's entry.
    static sr::Ref<System::Object> GetStateObject(const sr::Class* type, int32_t controlID);
    // The stored object when it is of the class (or derives from it); null
    // otherwise. Makes nothing.
    static sr::Ref<System::Object> QueryStateObject(const sr::Class* type, int32_t controlID);
    template<class T>
    static sr::Ref<T> GetStateObject(int32_t controlID) {
        return sr::Ref<T>(static_cast<T*>(GetStateObject(T::StaticClass(), controlID).get()));
    }

private:
    SR_STATIC_FIELD(int32_t, s_SkinMode) = 0;
    SR_STATIC_FIELD(int32_t, s_OriginalID) = 0;
};

void AddGUIUtilityClasses(sr::Image& engine);

}  // namespace OrvanEngine

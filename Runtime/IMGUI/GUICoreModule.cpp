#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/GUIWindow.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

// The player's GUI steps: the manager is made with the engine's objects
// (after the screen manager), runs the queued input after the input hooks
// and repaints after the cameras; the text meshes' steps go to the text
// module's services.
class GUICoreServices final : public IGUIServices {
public:
    void CreateGUIManager() override { ::CreateGUIManager(); }
    void DestroyGUIManager() override { ::DestroyGUIManager(); }
    bool IsGUIManagerCreated() override { return GetGUIManagerPtr() != nullptr; }
    void Repaint() override {
        if (GUIManager* manager = GetGUIManagerPtr()) manager->Repaint();
    }
    void ProcessInputEvents() override {
        if (GUIManager* manager = GetGUIManagerPtr()) manager->ProcessInputEvents();
    }
    bool GetMouseUsed() override {
        GUIManager* manager = GetGUIManagerPtr();
        return manager && manager->GetMouseUsed();
    }
    // Graphics start-up: the built-in font becomes the GUI default font.
    void SetDefaultGUIFont() override {
        GUIStyle::SetDefaultFont(nullptr);
        Font* font = GetBuiltinTextFont();
        m_DefaultFontInstanceID = font ? font->GetInstanceID() : 0;
    }
    // What the style falls back on while no default font was set.
    int GetDefaultGUIFontInstanceID() override { return m_DefaultFontInstanceID; }
    // The player loop empties the queue itself at the end of the frame.
    void DrainInputEventQueue() override {}

private:
    int m_DefaultFontInstanceID = 0;
};

GUICoreServices s_Services;

void DrawWindowFrame(GUIState& state, GUIWindowRecord& window, bool hover, bool on) {
    const auto* style = static_cast<const GUIStyle*>(window.style.native);
    style->Draw(state, window.rect, window.title, hover, false, on, false);
}

}  // namespace

void RegisterGUICore(ModuleRegistry&) {
    SetGUIServices(&s_Services);
    SetGUIClipRectSetter(&SetGUIClipRect);
    SetGUIWindowFrameDrawer(&DrawWindowFrame);
}

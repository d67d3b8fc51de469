// The GUI stand-in: a GUI manager that exists and draws nothing.
#include "Runtime/Player/Services/GUIServices.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Resources/BuiltinResourceManager.h"

namespace {
bool s_GUIManager = false;
int s_DefaultFontInstanceID = 0;
}

namespace gui_services {
void CreateGUIManager() { s_GUIManager = true; }
void DestroyGUIManager() { s_GUIManager = false; }
bool IsGUIManagerCreated() { return s_GUIManager; }
void Repaint() {}
void ProcessInputEvents() {}
bool GetMouseUsed() { return false; }
void CollectUnusedTextMeshes(int, int) {}
void DestroyAllTextMeshes() {}
void SetDefaultGUIFont() {
    Object* font = GetBuiltinResourceManager().GetResource(kClassFont, "Arial.ttf");
    s_DefaultFontInstanceID = font ? font->GetInstanceID() : 0;
}
int GetDefaultGUIFontInstanceID() { return s_DefaultFontInstanceID; }
void DrainInputEventQueue() {}
}  // namespace gui_services

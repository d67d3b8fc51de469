// The GUI stand-in: a GUI manager that exists and draws nothing.
#include "Runtime/Player/Services/GUIServices.h"

namespace {
bool s_GUIManager = false;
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
void SetDefaultGUIFont() {}
void DrainInputEventQueue() {}
}  // namespace gui_services

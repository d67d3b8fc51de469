#pragma once

// What the player asks of the immediate-mode GUI. OrvanPlayerNullGUI keeps
// only the GUI manager's existence and the default font; the GUI library
// takes its place when it lands.
namespace gui_services {

void CreateGUIManager();
void DestroyGUIManager();
bool IsGUIManagerCreated();
void Repaint();
// Processes the queued input events; sets the mouse-used flag.
void ProcessInputEvents();
bool GetMouseUsed();
// Text meshes last used more than that many frames ago (by the render frame
// counter given).
void CollectUnusedTextMeshes(int frames, int renderFrameCounter);
void DestroyAllTextMeshes();
// The built-in "Arial.ttf" of class Font becomes the default font: it is
// looked up in the built-in resources and its instance ID kept (0 when the
// resource is missing).
void SetDefaultGUIFont();
int GetDefaultGUIFontInstanceID();
// The per-frame drain of the platform input-event queue.
void DrainInputEventQueue();

}  // namespace gui_services

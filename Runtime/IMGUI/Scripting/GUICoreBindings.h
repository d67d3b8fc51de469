#pragma once
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class ModuleRegistry;

// A script GUIContent (text, image, tooltip) as a native content. A null
// content warns "GUIContent is null. Use GUIContent.none." and reads as the
// empty content; an image that is not a live texture reads as none.
void GUIContentFromScript(ScriptingObjectPtr scriptContent, GUIContent& out);
// The process-wide temporary content, filled from the script content.
GUIContent& GUIContentTempFromScript(ScriptingObjectPtr scriptContent);
// The internal calls that reach the GUI state, clip stack and control IDs.
void RegisterGUICoreInternalCalls();
// The bodies of OrvanEngine.GUIStyle, GUIStyleState and RectOffset that read
// and write the style's data.
void RegisterGUIStyleBindings();

// The script side of the immediate-mode core: the script components with an
// on-GUI method (and the authorisation dialog) become the GUI manager's
// behaviours, and window functions are called through the script GUI class.
// Registers the GUI module first.
void RegisterGUICoreScripting(ModuleRegistry& registry);

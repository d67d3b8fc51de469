#pragma once

// The internal calls of the script GUIStyle that draw and measure.
void RegisterGUIStyleDrawingInternalCalls();

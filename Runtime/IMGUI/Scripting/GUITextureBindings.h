#pragma once

// The script calls that draw textures in GUI space and hand out the GUI's
// texture materials.
void RegisterGUITextureInternalCalls();

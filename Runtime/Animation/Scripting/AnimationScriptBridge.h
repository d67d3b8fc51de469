#pragma once

// The script runtime's answers to the animation module: event handlers
// called by name (IAnimationScriptBridge) and the reflection of script
// fields for generic bindings (AnimationScriptReflection).
// RegisterAnimationScriptingModule installs both.
void InstallAnimationScriptBridge();
// Removes them when they are the installed ones.
void RemoveAnimationScriptBridge();

#pragma once

class ModuleRegistry;

// The internal calls of the script classes GUIElement, GUITexture, GUIText
// and GUILayer. Registers the GUI module first.
void RegisterGUIElementsScripting(ModuleRegistry& registry);
// Registers the calls alone (the internal-calls hook).
void RegisterGUIElementsInternalCalls();

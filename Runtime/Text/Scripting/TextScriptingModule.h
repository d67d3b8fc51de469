#pragma once

class Font;
class ModuleRegistry;

// Fonts with their script side: registers the text module, then, between
// engine start-up and shut-down, tells script code of every rebuilt dynamic
// font texture. Adds the internal calls of fonts, text meshes and the text
// generator.
void RegisterTextScriptingModule(ModuleRegistry& registry);

// Calls the static script method Font.InvokeTextureRebuilt_Internal with the
// font's script object; nothing without a script manager, the method or a
// script object for the font.
void InvokeScriptFontTextureRebuilt(Font& font);

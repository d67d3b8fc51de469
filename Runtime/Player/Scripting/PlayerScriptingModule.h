#pragma once

class ModuleRegistry;

// The script side of the player: registers the player module, then the
// bodies of OrvanEngine.Application, Input, PlayerPrefs and Display.
void RegisterPlayerScriptingModule(ModuleRegistry& registry);
void RegisterInputBindings();
void RegisterApplicationBindings();
void RegisterPlayerPrefsBindings();
void RegisterDisplayBindings();

#pragma once

class ModuleRegistry;

// The audio module with its script internal calls: registers the module,
// then the 17 bodies of OrvanEngine.AudioSource, AudioListener and AudioClip.
void RegisterAudioScriptingModule(ModuleRegistry& registry);
// Adds the 17 bodies to the internal-call list (the module's registration
// has the bridge run it).
void RegisterAudioInternalCalls();
// The bodies' names, in registration order.
extern const char* const kAudioInternalCallNames[17];

#pragma once

class ModuleRegistry;

// The Game Center module: the 22 internal calls of GameCenterPlatform and
// GcLeaderboard, and the script side the wrappers answer through.
void RegisterGameCenterModule(ModuleRegistry& registry);
// The internal calls alone (what the module's registration adds).
void RegisterGameCenterInternalCalls();

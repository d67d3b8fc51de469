#pragma once

#include <cstdint>
#include <functional>

class IPluginServices;
class ModuleRegistry;

// The native plug-ins as the shell's module list registers them: the telemetry's
// deployment read from the environment, and a clean-up that ends the
// foreground period at the exit (the parameter sets logged, the period's
// envelope cached and sent) and waits, at most five real seconds, for the
// telemetry requests still out.
void RegisterPluginsModule(ModuleRegistry& registry);

// The controller's hooks into the plug-ins (the shell installs them with
// SetPluginServices).
IPluginServices& NativePluginServices();

// The exit's end of the foreground period (the clean-up above).
void PluginsEndForegroundAtExit();

// Where the plug-ins draw their random picks (the social network's top-up of
// friends who do not play): a number in [0, count). The shell installs the
// script runtime's seeded generator, so a run's --seed fixes the picks.
void SetPluginsRandomPick(std::function<int32_t(int32_t count)> pick);

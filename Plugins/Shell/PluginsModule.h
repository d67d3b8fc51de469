#pragma once

class IPluginServices;
class ModuleRegistry;

// The native plug-ins as the player program installs them: the telemetry's
// deployment read from the environment, and a clean-up that ends the
// foreground period at the exit (the parameter sets logged, the period's
// envelope cached and sent) and waits, at most five real seconds, for the
// telemetry requests still out.
void RegisterPluginsModule(ModuleRegistry& registry);

// The controller's hooks into the plug-ins (installed with SetPluginServices).
IPluginServices& NativePluginServices();

// The exit's end of the foreground period (the clean-up above).
void PluginsEndForegroundAtExit();

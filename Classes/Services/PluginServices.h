#pragma once

namespace host {
class Value;
}
class OrvanAppController;

// What the application controller tells the native plugins.
// OrvanClassesNullPlugins has no plugin; the plugins' library takes its place
// when it lands.
namespace plugin_services {

void pluginsDidFinishLaunching(const host::Value& launchOptions, OrvanAppController* controller);
void pluginsDidEnterBackground();
void pluginsWillEnterForeground();

}  // namespace plugin_services

// The plugins stand-in: no native plugin is linked.
#include "Classes/Services/PluginServices.h"

namespace plugin_services {
void pluginsDidFinishLaunching(const host::Value&, OrvanAppController*) {}
void pluginsDidEnterBackground() {}
void pluginsWillEnterForeground() {}
void facebookHandleOpenUrl(const char*, const char*) {}
void storeLaunchUrl(const char*) {}
}  // namespace plugin_services

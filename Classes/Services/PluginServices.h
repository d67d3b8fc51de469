#pragma once

namespace host {
class Value;
}
class OrvanAppController;

// What the application controller tells the native plugins.
// OrvanClassesNullPlugins links no plugin: each call does nothing.
namespace plugin_services {

void pluginsDidFinishLaunching(const host::Value& launchOptions, OrvanAppController* controller);
void pluginsDidEnterBackground();
void pluginsWillEnterForeground();
// An opened URL: the social-network plugin's handler gets the URL and the
// source application, the store plugin the URL text with "%20" as blanks.
void facebookHandleOpenUrl(const char* url, const char* sourceApplication);
void storeLaunchUrl(const char* url);

}  // namespace plugin_services

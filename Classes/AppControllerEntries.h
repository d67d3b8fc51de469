#pragma once
#include <string>

namespace host {
class View;
class ViewController;
}

// The application layer's C entry points other shell code reaches the
// controller by; each asks the shared application's delegate (null or 0
// without one).
host::ViewController* AppGetRootViewController();
host::View* AppGetOrvanView();
host::View* AppGetRootView();
int AppGetContentOrientation();
// When the render delegate answers the selector: its result; else null and
// nothing is performed.
void* AppRenderDelegatePerform(const char* selector);
void AppRenderDelegatePerformWithArg(const char* selector, void* argument);
// Posted on the default centre with the root view controller as object.
void AppPostViewNotification(const char* name);
const char* const* AppGetSystemFontFolders();
const char* const* AppGetFallbackFontNames();

// The system opens the address (the headless host records it); an address
// it cannot open is ignored.
void OpenURLInSystem(const std::string& address);
// The store page of the item: in the application when the system has the
// store view, else the store's web page "/app/id<identifier>".
void OpenAppStore(const char* itemIdentifier);
// The host of the store's web pages on systems without the store view.
void SetStoreWebHost(const std::string& host);
const std::string& GetStoreWebHost();

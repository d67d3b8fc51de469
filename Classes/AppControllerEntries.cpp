#include "Classes/AppControllerEntries.h"

#include "Classes/OrvanAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/SystemFonts.h"
#include "Platform/Host/WebViews.h"

namespace {
std::string s_StoreWebHost = "https://store.invalid";
}

host::ViewController* AppGetRootViewController() {
    OrvanAppController* controller = OrvanAppController::Shared();
    return controller ? controller->rootViewController() : nullptr;
}

host::View* AppGetOrvanView() {
    OrvanAppController* controller = OrvanAppController::Shared();
    return controller ? controller->engineView() : nullptr;
}

host::View* AppGetRootView() {
    OrvanAppController* controller = OrvanAppController::Shared();
    return controller ? controller->rootView() : nullptr;
}

int AppGetContentOrientation() {
    OrvanAppController* controller = OrvanAppController::Shared();
    return controller && controller->engineView() ? controller->engineView()->contentOrientation() : 0;
}

void* AppRenderDelegatePerform(const char* selector) {
    RenderPluginDelegate* delegate = GetRenderDelegate();
    if (!delegate || !delegate->respondsToSelector(selector)) return nullptr;
    return delegate->performSelector(selector, nullptr);
}

void AppRenderDelegatePerformWithArg(const char* selector, void* argument) {
    RenderPluginDelegate* delegate = GetRenderDelegate();
    if (delegate && delegate->respondsToSelector(selector)) delegate->performSelector(selector, argument);
}

void AppPostViewNotification(const char* name) {
    host::NotificationCenter::defaultCenter().post(name ? name : "", AppGetRootViewController());
}

const char* const* AppGetSystemFontFolders() { return ::GetFontFolders(); }
const char* const* AppGetFallbackFontNames() { return ::GetPlatformFallbackFontNames(); }

void OpenURLInSystem(const std::string& address) {
    if (address.empty()) return;
    if (host::Application* app = host::Application::shared()) app->openURL(address);
}

void OpenAppStore(const char* itemIdentifier) {
    const std::string item = itemIdentifier ? itemIdentifier : "";
    if (!host::StoreProductViewController::IsAvailable()) {
        OpenURLInSystem(s_StoreWebHost + "/app/id" + item);
        return;
    }
    OrvanAppController* controller = OrvanAppController::Shared();
    if (controller) controller->openAppStore(item);
}

void SetStoreWebHost(const std::string& host) { s_StoreWebHost = host; }
const std::string& GetStoreWebHost() { return s_StoreWebHost; }

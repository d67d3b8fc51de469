// The saved-photos album's entry points over the host's photo library.
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PhotoLibrary.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Device/SystemAlerts.h"
#include "Plugins/Include/NativeEntryPoints.h"

extern "C" {

int32_t photoLibraryAuthorizationStatus(int32_t request) {
    host::PhotoLibrary& library = host::PhotoLibrary::shared();
    const int status = library.authorizationStatus();
    if (status == host::PhotoLibrary::kNotDetermined && (request & 1) != 0) library.requestAccess();
    return status;
}

int32_t photoLibrarySaveImage(const uint8_t* bytes, int32_t length, const char* name, int32_t showAlert,
                              const char* title, const char* message, const char* button) {
    host::PhotoLibrary& library = host::PhotoLibrary::shared();
    if (library.authorizationStatus() != host::PhotoLibrary::kAuthorized) {
        if (showAlert != 0)
            SystemAlerts::shared().show(
                {plugins::PluginText(title), plugins::PluginText(message), {plugins::PluginText(button)}});
        return 0;
    }
    std::string path;
    if (bytes == nullptr || length <= 0 || !library.saveImage(bytes, size_t(length), plugins::PluginText(name), &path)) {
        host::HostLog("photo library: the picture \"%s\" was not saved", plugins::PluginText(name).c_str());
        return 0;
    }
    host::HostLog("photo library: saved \"%s\" as %s", plugins::PluginText(name).c_str(), path.c_str());
    return 1;
}

}  // extern "C"

#include "Plugins/Bridge/PlugInsMessages.h"

#include "Platform/Host/HostLog.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

void (*s_Pause)(bool) = &AppSetPlayerPause;

// Every "PlugIns" message is a fixed word with a fixed argument, so each goes
// to the log as it is queued.
void Send(const char* method, const char* text) {
    host::HostLog("%s.%s(%s)", kPlugInsObject, method, text);
    PluginSendMessage(kPlugInsObject, method, text);
}

}  // namespace

void pluginsThirdPartyActive() {
    Send("Event3rdPartyActive", "");
    s_Pause(true);
}

void pluginsThirdPartyInactive() {
    s_Pause(false);
    Send("Event3rdPartyInactive", "");
}

void pluginsSendAdShown(const char* kind) { Send("EventAdShown", kind ? kind : ""); }

void pluginsSendAppLeavesBackground() { Send("AppLeavesBackground", ""); }

void pluginsSendMemoryWarning() { Send("AppMemoryWarning", ""); }

void SetPluginsPauseForTesting(void (*pause)(bool)) { s_Pause = pause ? pause : &AppSetPlayerPause; }

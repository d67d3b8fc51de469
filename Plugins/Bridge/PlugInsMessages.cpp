#include "Plugins/Bridge/PlugInsMessages.h"

#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

void (*s_Pause)(bool) = &AppSetPlayerPause;

}  // namespace

void pluginsThirdPartyActive() {
    PluginSendMessage(kPlugInsObject, "Event3rdPartyActive", "");
    s_Pause(true);
}

void pluginsThirdPartyInactive() {
    s_Pause(false);
    PluginSendMessage(kPlugInsObject, "Event3rdPartyInactive", "");
}

void pluginsSendAdShown(const char* kind) { PluginSendMessage(kPlugInsObject, "EventAdShown", kind ? kind : ""); }

void pluginsSendAppLeavesBackground() { PluginSendMessage(kPlugInsObject, "AppLeavesBackground", ""); }

void SetPluginsPauseForTesting(void (*pause)(bool)) { s_Pause = pause ? pause : &AppSetPlayerPause; }

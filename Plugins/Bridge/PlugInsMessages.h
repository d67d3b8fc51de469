#pragma once

// Messages to the scene object "PlugIns" and the pause that brackets an
// advert: the game hears "Event3rdPartyActive" before the player pauses and
// "Event3rdPartyInactive" after it resumes. Main thread.

inline constexpr const char* kPlugInsObject = "PlugIns";

void pluginsThirdPartyActive();
void pluginsThirdPartyInactive();
// "EventAdShown" with "Incentivised" or "Default".
void pluginsSendAdShown(const char* kind);
// "AppLeavesBackground", the last step of entering the background.
void pluginsSendAppLeavesBackground();
// "AppMemoryWarning", when the system says memory is short.
void pluginsSendMemoryWarning();

// Replaces AppSetPlayerPause (tests); null restores it.
void SetPluginsPauseForTesting(void (*pause)(bool));

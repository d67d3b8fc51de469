#pragma once

// Connects the display manager to the script side: the display bodies'
// services and the display-list receiver, so that scripts see the screens
// and hear when the list changes. The shell runs it at start-up.
void InstallDisplayScriptServices();

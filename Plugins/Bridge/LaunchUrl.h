#pragma once

// The URL the application was last opened with, kept until the game asks.
// Main thread only.

// The controller's hook: the URL's absolute text with "%20" as blanks. Keeps
// a copy in place of the one kept before; logs only the scheme and host.
extern "C" void storeLaunchUrl(const char* url);

// The kept URL as a malloc copy the caller frees (the copy stays kept), or
// null when none was stored.
char* pluginsKeptLaunchUrl();
void pluginsForgetLaunchUrlForTesting();

// The game's entry point: the kept URL handed over and forgotten, a new empty
// text when none is kept (a malloc copy the caller frees).
extern "C" char* takeLaunchUrl();

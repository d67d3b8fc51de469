#pragma once

// The native plug-ins the application registered, in registration order,
// each with an optional render-event callback (GfxDevice::IssuePluginEvent
// calls every present one). The application shell fills it at start-up.
using NativeRenderEventCallback = void (*)(int eventID);

struct NativePluginRecord {
    const char* name = "";  // static text
    NativeRenderEventCallback renderEvent = nullptr;
};

void RegisterNativePlugin(const char* name, NativeRenderEventCallback renderEvent);
int GetNativePluginCount();
const NativePluginRecord& GetNativePlugin(int index);
// Forgets every record (shut-down, tests).
void ClearNativePlugins();

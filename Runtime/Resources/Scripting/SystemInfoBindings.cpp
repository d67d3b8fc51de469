// Bodies of OrvanEngine.SystemInfo: the device's facts and what its graphics
// support, read at each call (the application layer caches the platform's
// texts).
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Resources/ResourcesModule.h"
#include "Runtime/Resources/Scripting/DeviceFacts.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

ScriptingStringPtr TextOrNull(const char* (*query)()) {
    const char* text = query ? query() : nullptr;
    return text ? ScriptingStringNew(text) : nullptr;
}

ScriptingStringPtr SystemInfo_get_operatingSystem() {
    const DeviceFacts& facts = GetDeviceFacts();
    return ScriptingStringNew(facts.operatingSystem ? facts.operatingSystem().c_str() : "");
}

ScriptingStringPtr SystemInfo_get_processorType() {
    const DeviceFacts& facts = GetDeviceFacts();
    return ScriptingStringNew(facts.processorType ? facts.processorType().c_str() : "UNKNOWN");
}

ScriptingStringPtr SystemInfo_get_deviceUniqueIdentifier() {
    return TextOrNull(GetDeviceFacts().deviceUniqueIdentifier);
}
ScriptingStringPtr SystemInfo_get_deviceName() { return TextOrNull(GetDeviceFacts().deviceName); }
ScriptingStringPtr SystemInfo_get_deviceModel() { return TextOrNull(GetDeviceFacts().deviceModel); }

int SystemInfo_get_systemMemorySize() {
    const DeviceFacts& facts = GetDeviceFacts();
    return facts.physicalMemoryMB ? facts.physicalMemoryMB() : 0;
}

ScriptingStringPtr SystemInfo_get_graphicsDeviceVersion() {
    return ScriptingStringNew(GetGraphicsCaps().fixedVersionString.c_str());
}
int SystemInfo_get_graphicsShaderLevel() { return GetGraphicsCaps().shaderModelLevel; }
int SystemInfo_get_npotSupport() { return GetGraphicsCaps().npotTextures; }
bool SystemInfo_get_supportsRenderTextures() { return RenderTexture::IsEnabled(); }

bool SystemInfo_SupportsRenderTextureFormat(int format) {
    if (format < 0 || format >= kRTFormatCount)
        RaiseArgumentException("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
    if (!RenderTexture::IsEnabled()) return false;
    return GetGraphicsCaps().supportsRenderTextureFormat[format];
}

void RegisterSystemInfoBindings() {
    AddInternalCall("OrvanEngine.SystemInfo::get_operatingSystem", &SystemInfo_get_operatingSystem);
    AddInternalCall("OrvanEngine.SystemInfo::get_processorType", &SystemInfo_get_processorType);
    AddInternalCall("OrvanEngine.SystemInfo::get_deviceUniqueIdentifier", &SystemInfo_get_deviceUniqueIdentifier);
    AddInternalCall("OrvanEngine.SystemInfo::get_deviceName", &SystemInfo_get_deviceName);
    AddInternalCall("OrvanEngine.SystemInfo::get_deviceModel", &SystemInfo_get_deviceModel);
    AddInternalCall("OrvanEngine.SystemInfo::get_graphicsDeviceVersion", &SystemInfo_get_graphicsDeviceVersion);
    AddInternalCall("OrvanEngine.SystemInfo::get_systemMemorySize", &SystemInfo_get_systemMemorySize);
    AddInternalCall("OrvanEngine.SystemInfo::get_graphicsShaderLevel", &SystemInfo_get_graphicsShaderLevel);
    AddInternalCall("OrvanEngine.SystemInfo::get_npotSupport", &SystemInfo_get_npotSupport);
    AddInternalCall("OrvanEngine.SystemInfo::get_supportsRenderTextures", &SystemInfo_get_supportsRenderTextures);
    AddInternalCall("OrvanEngine.SystemInfo::SupportsRenderTextureFormat", &SystemInfo_SupportsRenderTextureFormat);
}

}  // namespace

void RegisterResourcesScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterResourcesModule);
    registry.AddInternalCalls(&RegisterSystemInfoBindings);
}

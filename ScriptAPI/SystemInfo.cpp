#include "ScriptAPI/SystemInfo.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

InternalCallCell<System::String*()> s_OperatingSystem{"OrvanEngine.SystemInfo::get_operatingSystem()"};
InternalCallCell<System::String*()> s_ProcessorType{"OrvanEngine.SystemInfo::get_processorType()"};
InternalCallCell<System::String*()> s_DeviceUniqueIdentifier{"OrvanEngine.SystemInfo::get_deviceUniqueIdentifier()"};
InternalCallCell<System::String*()> s_DeviceName{"OrvanEngine.SystemInfo::get_deviceName()"};
InternalCallCell<System::String*()> s_DeviceModel{"OrvanEngine.SystemInfo::get_deviceModel()"};
InternalCallCell<System::String*()> s_GraphicsDeviceVersion{"OrvanEngine.SystemInfo::get_graphicsDeviceVersion()"};
InternalCallCell<int32_t()> s_SystemMemorySize{"OrvanEngine.SystemInfo::get_systemMemorySize()"};
InternalCallCell<int32_t()> s_GraphicsShaderLevel{"OrvanEngine.SystemInfo::get_graphicsShaderLevel()"};
InternalCallCell<bool()> s_SupportsRenderTextures{"OrvanEngine.SystemInfo::get_supportsRenderTextures()"};
InternalCallCell<bool(RenderTextureFormat)> s_SupportsRenderTextureFormat{
    "OrvanEngine.SystemInfo::SupportsRenderTextureFormat(OrvanEngine.RenderTextureFormat)"};
InternalCallCell<int32_t()> s_NpotSupport{"OrvanEngine.SystemInfo::get_npotSupport()"};

}  // namespace

SystemInfo::StringRef SystemInfo::get_operatingSystem() { return StringRef(s_OperatingSystem()); }
SystemInfo::StringRef SystemInfo::get_processorType() { return StringRef(s_ProcessorType()); }
SystemInfo::StringRef SystemInfo::get_deviceUniqueIdentifier() { return StringRef(s_DeviceUniqueIdentifier()); }
SystemInfo::StringRef SystemInfo::get_deviceName() { return StringRef(s_DeviceName()); }
SystemInfo::StringRef SystemInfo::get_deviceModel() { return StringRef(s_DeviceModel()); }
SystemInfo::StringRef SystemInfo::get_graphicsDeviceVersion() { return StringRef(s_GraphicsDeviceVersion()); }
int32_t SystemInfo::get_systemMemorySize() { return s_SystemMemorySize(); }
int32_t SystemInfo::get_graphicsShaderLevel() { return s_GraphicsShaderLevel(); }
bool SystemInfo::get_supportsRenderTextures() { return s_SupportsRenderTextures(); }
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    return s_SupportsRenderTextureFormat(format);
}
int32_t SystemInfo::get_npotSupport() { return s_NpotSupport(); }

}  // namespace OrvanEngine

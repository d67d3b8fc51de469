#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

enum class RenderTextureFormat : int32_t;

// What the device and its graphics support.
class SystemInfo final : public System::Object {
    SR_CLASS_IN("OrvanEngine", SystemInfo, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static StringRef get_operatingSystem();
    static StringRef get_processorType();
    static StringRef get_deviceUniqueIdentifier();
    static StringRef get_deviceName();
    static StringRef get_deviceModel();
    static StringRef get_graphicsDeviceVersion();
    // In megabytes.
    static int32_t get_systemMemorySize();
    static int32_t get_graphicsShaderLevel();
    static bool get_supportsRenderTextures();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    // The non-power-of-two texture support level.
    static int32_t get_npotSupport();
};

}  // namespace OrvanEngine

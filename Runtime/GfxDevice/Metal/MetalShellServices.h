#pragma once
#include <memory>

#include "Platform/Metal/MetalTypes.h"

class GfxDeviceStats;

// What the Metal device needs of the application shell. The shell installs
// its own at start-up; the default serves a device that runs on its own
// (tests): the system device, one queue of its own, a fixed screen size and
// no displays to start or present.
class IMetalShellServices {
public:
    virtual ~IMetalShellServices() = default;
    // Applies the requested resolution, initialises the main display's
    // rendering and reports its pixel size.
    virtual void InitRenderingAndGetScreenSize(int& width, int& height);
    // Null when Metal was not selected.
    virtual metal::DevicePtr GetMetalDevice();
    virtual metal::CommandQueuePtr GetMetalCommandQueue();
    // Acquires each display's next drawable and hands the main display's
    // records to MetalSetBackBufferSurfaces.
    virtual void RequestStartFrameRendering() {}
    virtual void NotifyFramePresent(const GfxDeviceStats&) {}
    virtual bool IsIOS81OrLater() { return true; }

private:
    metal::CommandQueuePtr m_Queue;
};

// Null puts the default back.
void SetMetalShellServices(IMetalShellServices* services);
IMetalShellServices& GetMetalShellServices();

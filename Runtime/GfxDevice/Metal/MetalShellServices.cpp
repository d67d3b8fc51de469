#include "Runtime/GfxDevice/Metal/MetalShellServices.h"

namespace {
IMetalShellServices* s_Services = nullptr;
}

void IMetalShellServices::InitRenderingAndGetScreenSize(int& width, int& height) {
    width = 128;
    height = 128;
}

metal::DevicePtr IMetalShellServices::GetMetalDevice() { return metal::CreateSystemDefaultDevice(); }

metal::CommandQueuePtr IMetalShellServices::GetMetalCommandQueue() {
    if (!m_Queue)
        if (metal::DevicePtr device = GetMetalDevice()) m_Queue = device->newCommandQueue();
    return m_Queue;
}

void SetMetalShellServices(IMetalShellServices* services) { s_Services = services; }

IMetalShellServices& GetMetalShellServices() {
    static IMetalShellServices standalone;
    return s_Services ? *s_Services : standalone;
}

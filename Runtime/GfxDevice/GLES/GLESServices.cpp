#include "Runtime/GfxDevice/GLES/GLESServices.h"

#include <cstring>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/SystemServices.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Graphics/Image/ImageReference.h"

bool IGLESServices::CreateAndBindContext(int apiLevel) {
    if (gl::Context* current = gl::GetCurrentContext()) {
        m_BoundContext = current;
        return true;
    }
    if (!m_OwnContext) {
        if (!gl::Initialize()) return false;
        m_OwnContext = gl::CreateContext(apiLevel);
        if (!m_OwnContext) return false;
    }
    m_BoundContext = m_OwnContext;
    return gl::SetCurrentContext(m_BoundContext);
}

void IGLESServices::MakeContextCurrent() {
    if (m_BoundContext) gl::SetCurrentContext(m_BoundContext);
}

void IGLESServices::ReleaseContext() { gl::SetCurrentContext(nullptr); }

void IGLESServices::PresentFrame(const GfxDeviceStats&) {}

int IGLESServices::GetPhysicalMemoryMB() { return int(host::PhysicalMemoryBytes() / (1024u * 1024u)); }

std::string IGLESServices::GetCachesFolder() {
    const EngineString folder = GetUserCachesFolder();
    return std::string(folder.data(), folder.size());
}

void IGLESServices::RegisterGPUAllocation(uint64_t id, size_t bytes, const void*) {
    if (id == 0) return;
    UnregisterGPUAllocation(id);
    m_Allocations[id] = bytes;
    m_GPUBytes += bytes;
}

void IGLESServices::UnregisterGPUAllocation(uint64_t id) {
    if (id == 0) return;
    auto it = m_Allocations.find(id);
    if (it == m_Allocations.end()) return;
    m_GPUBytes -= it->second;
    m_Allocations.erase(it);
}

size_t IGLESServices::GetRegisteredGPUAllocation(uint64_t id) const {
    auto it = m_Allocations.find(id);
    return it == m_Allocations.end() ? 0 : it->second;
}

bool IGLESServices::DecompressImage(int, int, int, const uint8_t*, int destinationWidth, int destinationHeight,
                                    uint8_t* destination) {
    if (!destination || destinationWidth <= 0 || destinationHeight <= 0) return false;
    std::memset(destination, 0xFF, size_t(destinationWidth) * size_t(destinationHeight) * 4);
    return true;
}

void IGLESServices::BlitImage(const ImageReference& source, ImageReference& destination) {
    destination.BlitImage(source);
}

namespace {
IGLESServices* s_Services = nullptr;
}

IGLESServices& GetGLESServices() {
    static IGLESServices defaults;
    return s_Services ? *s_Services : defaults;
}

void SetGLESServices(IGLESServices* services) { s_Services = services; }

#include "Classes/Orvan/MetalHelper.h"

#include "Classes/Orvan/GlesHelper.h"
#include "Platform/Metal/MetalProbe.h"

namespace {
// The host has no Metal framework bundle or device object to keep: a
// successful probe keeps a marker of its own.
void* s_MetalFrameworkBundle = nullptr;
void* s_MetalDevice = nullptr;
int s_Marker = 0;
}  // namespace

bool ProbeMetal() {
    NotifyRenderingProbe("Metal", 4);
    if (!metal::IsAvailable()) {
        s_MetalFrameworkBundle = nullptr;
        s_MetalDevice = nullptr;
        return false;
    }
    s_MetalFrameworkBundle = &s_Marker;
    s_MetalDevice = &s_Marker;
    return true;
}

void* AppGetMetalFrameworkBundle() { return s_MetalFrameworkBundle; }
void* AppGetMetalDevice() { return s_MetalDevice; }

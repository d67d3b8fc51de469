#include "Runtime/Camera/Lighting/LightList.h"

#include "Runtime/Core/Memory/MemoryManager.h"

namespace {
LightList* s_LightList = nullptr;
}  // namespace

void LightList::Create() {
    if (!s_LightList) s_LightList = ORVAN_NEW(LightList, kMemRenderer);
}

void LightList::Destroy() {
    ORVAN_DELETE(s_LightList, kMemRenderer);
    s_LightList = nullptr;
}

LightList* GetLightList() { return s_LightList; }

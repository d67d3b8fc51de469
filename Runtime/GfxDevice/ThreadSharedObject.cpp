#include "Runtime/GfxDevice/ThreadSharedObject.h"

#include "Runtime/Core/Memory/MemoryManager.h"

void ThreadSharedObject::DestroyShared() { ORVAN_DELETE(this, kMemGfxDevice); }

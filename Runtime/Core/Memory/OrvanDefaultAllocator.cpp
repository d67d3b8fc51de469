#include "Runtime/Core/Memory/OrvanDefaultAllocatorImpl.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

template class OrvanDefaultAllocator<LowLevelAllocator>;

#include "Platform/Metal/MetalProbe.h"

namespace metal {

bool IsAvailable() { return false; }

}  // namespace metal

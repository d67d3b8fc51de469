#pragma once
// The keyword table and the global keyword set live beside the device, where
// cameras, lights and the shader system all reach them.
#include "Runtime/GfxDevice/ShaderKeywords.h"

#include "Runtime/GfxDevice/ShaderPropertySource.h"

ShaderPropertySource::~ShaderPropertySource() = default;

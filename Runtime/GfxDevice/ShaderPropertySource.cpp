#include "Runtime/GfxDevice/ShaderPropertySource.h"

#include <atomic>

ShaderPropertySource::~ShaderPropertySource() = default;

namespace {
std::atomic<const ShaderPropertySource*> s_GlobalProperties{nullptr};
}

const ShaderPropertySource* GetGlobalShaderProperties() { return s_GlobalProperties.load(std::memory_order_acquire); }

void SetGlobalShaderProperties(const ShaderPropertySource* sheet) {
    s_GlobalProperties.store(sheet, std::memory_order_release);
}

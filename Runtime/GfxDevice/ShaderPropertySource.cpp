#include "Runtime/GfxDevice/ShaderPropertySource.h"

#include <atomic>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TexEnv.h"

ShaderPropertySource::~ShaderPropertySource() = default;

const Tintwork::TexEnv* ShaderPropertySource::FindTexEnv(int) const { return nullptr; }

void ShaderPropertySource::PrepareTexEnvData(int propertyID, int dimension, int matrixPropertyID, TexEnvData& out,
                                             int& source) const {
    if (const Tintwork::TexEnv* texEnv = GetTexEnv(propertyID, 0, source)) {
        texEnv->PrepareData(propertyID, matrixPropertyID, this, out);
        return;
    }
    out = TexEnvData();
    out.matrix.SetIdentity();
    out.flags = TexEnvData::MakeFlags(dimension, 0, true);
}

namespace {
std::atomic<const ShaderPropertySource*> s_GlobalProperties{nullptr};
}

const ShaderPropertySource* GetGlobalShaderProperties() { return s_GlobalProperties.load(std::memory_order_acquire); }

void SetGlobalShaderProperties(const ShaderPropertySource* sheet) {
    s_GlobalProperties.store(sheet, std::memory_order_release);
}

#include "Runtime/Shaders/ComputeShader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

ComputeShader::ComputeShader(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

ComputeShader::~ComputeShader() { DestroyRuntimeData(); }

template <class TransferFunction>
void ComputeShader::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Kernels, "kernels");
    transfer.Transfer(m_ConstantBuffers, "constantBuffers");
}

ORVAN_DEFINE_TRANSFER(ComputeShader)
ORVAN_INSTANTIATE_TRANSFER(ComputeShader)
ORVAN_DEFINE_OBJECT_PRODUCE(ComputeShader)

void ComputeShader::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    DestroyRuntimeData();
    CreateRuntimeData();
}

int ComputeShader::UsedConstantBufferCount() const {
    return int(std::min<size_t>(m_ConstantBuffers.size(), kMaxSlots));
}

void ComputeShader::CreateRuntimeData() {
    bool overLimit = m_ConstantBuffers.size() > size_t(kMaxSlots);
    auto limited = [&overLimit](size_t count) {
        if (count > size_t(kMaxSlots)) overLimit = true;
        return std::min<size_t>(count, kMaxSlots);
    };

    const bool device = IsGfxDevicePresent();
    m_KernelCount = int(m_Kernels.size());
    if (m_KernelCount > 0) {
        m_KernelRuntime = static_cast<KernelRecord*>(
            ORVAN_MALLOC_ALIGNED(kMemShader, sizeof(KernelRecord) * size_t(m_KernelCount), int(alignof(KernelRecord))));
        std::memset(static_cast<void*>(m_KernelRuntime), 0, sizeof(KernelRecord) * size_t(m_KernelCount));
    }
    const int cbCount = UsedConstantBufferCount();
    m_ConstantBufferCount = cbCount;
    for (int i = 0; i < m_KernelCount; ++i) {
        const ComputeShaderKernel& kernel = m_Kernels[size_t(i)];
        KernelRecord& record = m_KernelRuntime[i];
        if (device) record.program = GetGfxDevice().CreateComputeProgram(kernel.code.data(), size_t(kernel.code.size()));

        std::fill(std::begin(record.cbBindPoints), std::end(record.cbBindPoints), -1);
        limited(kernel.cbs.size());
        for (const ComputeShaderResource& cb : kernel.cbs) {
            for (int j = 0; j < cbCount; ++j) {
                if (m_ConstantBuffers[size_t(j)].name == cb.name) {
                    record.cbBindPoints[j] = cb.bindPoint;
                    break;
                }
            }
        }
        const size_t textures = limited(kernel.textures.size());
        for (size_t k = 0; k < textures; ++k) record.textureBindPoints[k] = kernel.textures[k].bindPoint;
        const size_t samplers = limited(kernel.builtinSamplers.size());
        for (size_t k = 0; k < samplers; ++k) {
            const ComputeShaderBuiltinSampler& s = kernel.builtinSamplers[k];
            record.builtinSamplers[k] = int((uint32_t(s.sampler) << 16) | uint32_t(s.bindPoint));
        }
        const size_t ins = limited(kernel.inBuffers.size());
        for (size_t k = 0; k < ins; ++k) record.inBufferBindPoints[k] = kernel.inBuffers[k].bindPoint;
        const size_t outs = limited(kernel.outBuffers.size());
        for (size_t k = 0; k < outs; ++k) record.outBufferBindPoints[k] = kernel.outBuffers[k].bindPoint;
    }

    int total = 0;
    for (int j = 0; j < cbCount; ++j) {
        const int size = std::max(0, m_ConstantBuffers[size_t(j)].byteSize);
        m_ConstantBufferSizes[j] = size;
        m_ConstantBufferOffsets[j] = total;
        total += size;
    }
    m_ConstantBufferTotalSize = total;
    if (total > 0) {
        m_ConstantBufferData = static_cast<uint8_t*>(ORVAN_MALLOC(kMemShader, size_t(total)));
        std::memset(m_ConstantBufferData, 0, size_t(total));
    }
    if (device && cbCount > 0) {
        uint32_t sizes[kMaxSlots];
        for (int j = 0; j < cbCount; ++j) sizes[j] = uint32_t(m_ConstantBufferSizes[j]);
        GetGfxDevice().CreateComputeConstantBuffers(unsigned(cbCount), sizes, m_ConstantBufferHandles);
    }

    if (overLimit) {
        const std::string message = std::string("Compute shader '") + GetName() +
                                    "' has more than 16 constant buffers, textures, samplers or buffers in one "
                                    "table; the entries past 16 are left out.";
        ErrorStringObject(message.c_str(), GetInstanceID());
    }
}

void ComputeShader::DestroyRuntimeData() {
    const bool device = IsGfxDevicePresent();
    for (int i = 0; i < m_KernelCount; ++i) {
        if (device) GetGfxDevice().DestroyComputeProgram(m_KernelRuntime[i].program);
    }
    if (m_KernelRuntime) FreeWithLabel(m_KernelRuntime, kMemShader);
    m_KernelRuntime = nullptr;
    m_KernelCount = 0;
    if (device && m_ConstantBufferCount > 0)
        GetGfxDevice().DestroyComputeConstantBuffers(unsigned(m_ConstantBufferCount), m_ConstantBufferHandles);
    m_ConstantBufferCount = 0;
    for (ConstantBufferHandle& handle : m_ConstantBufferHandles) handle = ConstantBufferHandle();
    if (m_ConstantBufferData) FreeWithLabel(m_ConstantBufferData, kMemShader);
    m_ConstantBufferData = nullptr;
    m_ConstantBufferTotalSize = 0;
}

#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/FastPropertyNameTransfer.h"

struct ComputeShaderResource {
    int name = -1;  // property ID
    int bindPoint = 0;

    static const char* GetTypeString() { return "ComputeShaderResource"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferFastPropertyName(transfer, name, "name");
        transfer.Transfer(bindPoint, "bindPoint");
    }
};

struct ComputeShaderBuiltinSampler {
    int sampler = 0;
    int bindPoint = 0;

    static const char* GetTypeString() { return "ComputeShaderBuiltinSampler"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(sampler, "sampler");
        transfer.Transfer(bindPoint, "bindPoint");
    }
};

struct ComputeShaderParam {
    int name = -1;
    int type = 0;
    int offset = 0;
    int arraySize = 0;
    int rowCount = 0;
    int colCount = 0;

    static const char* GetTypeString() { return "ComputeShaderParam"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferFastPropertyName(transfer, name, "name");
        transfer.Transfer(type, "type");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(arraySize, "arraySize");
        transfer.Transfer(rowCount, "rowCount");
        transfer.Transfer(colCount, "colCount");
    }
};

struct ComputeShaderCB {
    int name = -1;
    int byteSize = 0;
    std::vector<ComputeShaderParam> params;

    static const char* GetTypeString() { return "ComputeShaderCB"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferFastPropertyName(transfer, name, "name");
        transfer.Transfer(byteSize, "byteSize");
        transfer.Transfer(params, "params");
    }
};

struct ComputeShaderKernel {
    int name = -1;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    DynamicArray<uint8_t> code{kMemDynamicArray};

    static const char* GetTypeString() { return "ComputeShaderKernel"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferFastPropertyName(transfer, name, "name");
        transfer.Transfer(cbs, "cbs");
        transfer.Transfer(textures, "textures");
        transfer.Transfer(builtinSamplers, "builtinSamplers");
        transfer.Transfer(inBuffers, "inBuffers");
        transfer.Transfer(outBuffers, "outBuffers");
        transfer.Transfer(code, "code", kMetaFlagInternal);
        transfer.Align();
    }
};

// An asset of compute kernels (class 72): each kernel's device code and the
// bind points of what it reads and writes, and the layout of the shader's
// constant buffers. Loading builds per-kernel binding tables and asks the
// device for the programs and buffers; the devices here make none, so it
// is kept but never dispatched. At most 16 constant buffers per shader and
// 16 of each resource per kernel are used: the rest are left out with an
// error naming the shader.
class ComputeShader : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(ComputeShader, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr int kMaxSlots = 16;

    struct KernelRecord {
        ComputeProgramHandle program;
        int cbBindPoints[kMaxSlots];
        int textureBindPoints[kMaxSlots];
        uint64_t textureIDs[kMaxSlots];
        int builtinSamplers[kMaxSlots];  // (sampler << 16) | bind point
        int inBufferBindPoints[kMaxSlots];
        uint64_t inBuffers[kMaxSlots];
        int outBufferBindPoints[kMaxSlots];
        uint64_t outBuffers[kMaxSlots];
        uint64_t outBufferValues[kMaxSlots];
    };

    using KernelList = std::vector<ComputeShaderKernel, STLAllocator<ComputeShaderKernel, kMemShader>>;
    using ConstantBufferList = std::vector<ComputeShaderCB, STLAllocator<ComputeShaderCB, kMemShader>>;

    ComputeShader(MemoryLabel label, ObjectCreationMode mode);
    ~ComputeShader() override;

    void OnAfterLoad(int mode) override;

    void CreateRuntimeData();
    void DestroyRuntimeData();

    KernelList& GetKernels() { return m_Kernels; }
    ConstantBufferList& GetConstantBuffers() { return m_ConstantBuffers; }
    int GetKernelCount() const { return m_KernelCount; }
    const KernelRecord* GetKernelRecords() const { return m_KernelRuntime; }
    const uint8_t* GetConstantBufferData() const { return m_ConstantBufferData; }
    int GetConstantBufferTotalSize() const { return m_ConstantBufferTotalSize; }
    const int* GetConstantBufferOffsets() const { return m_ConstantBufferOffsets; }
    const int* GetConstantBufferSizes() const { return m_ConstantBufferSizes; }

private:
    int UsedConstantBufferCount() const;

    KernelList m_Kernels;
    ConstantBufferList m_ConstantBuffers;

    KernelRecord* m_KernelRuntime = nullptr;
    int m_KernelCount = 0;
    uint8_t* m_ConstantBufferData = nullptr;
    int m_ConstantBufferTotalSize = 0;
    int m_ConstantBufferCount = 0;  // buffers the runtime fields were built for
    int m_ConstantBufferOffsets[kMaxSlots] = {};
    int m_ConstantBufferSizes[kMaxSlots] = {};
    ConstantBufferHandle m_ConstantBufferHandles[kMaxSlots] = {};
};

#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ShaderPropertySource;
namespace Tintwork {
struct TexEnv;
}

// Value types of parameters.
enum ShaderParamType : int { kShaderParamFloat = 0, kShaderParamInt = 1, kShaderParamBool = 2 };

// The sorted set of the property IDs a program reads (built-in IDs excluded)
// with the total byte size of their values.
struct PropertyNamesSet {
    std::vector<int> names;  // sorted, no duplicates
    int valueSize = 0;

    // False when the ID was there already.
    bool Insert(int propertyID, int bytes);
};

// Where recorded values must be refreshed from global state at replay.
struct DisplayListPatchInfo {
    struct Patch {
        int propertyID = -1;
        const void* value = nullptr;  // null when the property was missing
        int offset = 0;               // byte offset in the recorded buffer
    };
    struct TexturePatch {
        int propertyID = -1;
        int texelSizeID = -1;
        const Tintwork::TexEnv* texEnv = nullptr;
        int textureIndex = 0;
        int offset = 0;
        uint8_t flags = 0;  // 1: from global or built-in state, 2: its texel size is
    };

    std::vector<Patch> floatPatches;
    std::vector<Patch> vectorPatches;
    std::vector<Patch> matrixPatches;  // matrices and arrays
    std::vector<Patch> bufferPatches;
    std::vector<TexturePatch> texturePatches;

    bool IsEmpty() const;
    void Clear();
};

// Which engine properties a program reads, where and in what shape, and the
// writing of their values into one buffer for a draw. Devices fill it while
// compiling; it is only read afterwards.
class GpuProgramParameters {
public:
    struct ValueParameter {
        int m_Name = -1;       // property ID
        int m_Index = -1;      // location or offset
        int m_ArraySize = 1;
        int m_Type = kShaderParamFloat;
        uint8_t m_RowCount = 1;
        uint8_t m_ColCount = 1;
    };
    struct TextureParameter {
        int m_Name = -1;
        int m_Index = -1;  // texture unit
        int m_SamplerIndex = -1;
        int m_Dim = kTexDim2D;
    };
    struct BufferParameter {
        int m_Name = -1;
        int m_Index = -1;
    };
    struct ConstantBuffer {
        int m_Name = -1;  // constant-buffer ID
        DynamicArray<ValueParameter> m_ValueParams{kMemDynamicArray};
        int m_Size = 0;
        int m_BindIndex = -1;
    };
    // A per-draw value the device fills from its own state: slots 0-14 the
    // per-draw matrices, 15 the scale vector.
    struct BuiltinSlot {
        int location = -1;  // -1: unused
        int rows = 0;
        int cols = 0;
        int cbID = -1;
    };
    enum { kBuiltinSlotScale = 15, kBuiltinSlotCount = 16 };
    // Value bytes written per record.
    enum { kVectorValueBytes = 16, kMatrixValueBytes = 68, kBufferValueBytes = 8 };

    GpuProgramParameters() = default;

    void AddVectorParam(int location, int type, int columns, const char* name, int cbIndex, PropertyNamesSet* names);
    void AddMatrixParam(int location, int type, const char* name, int rows, int columns, int cbIndex,
                        PropertyNamesSet* names);
    void AddTextureParam(int textureIndex, int samplerIndex, const char* name, int dimension, PropertyNamesSet* names);
    void AddBufferParam(int index, const char* name, PropertyNamesSet* names);
    // Appends a constant buffer; value parameters name it by its position.
    int AddConstantBuffer(int cbID, int size, int bindIndex);

    void Prepare();
    void PrepareIfDirty() {
        if (m_State == kStateDirty) Prepare();
    }
    bool IsReady() const { return m_State == kStateReady; }

    // The first record of the property (after preparing) and its constant
    // buffer's position (-1: the global list); null when none.
    const ValueParameter* FindParam(int propertyID, int* outCBIndex = nullptr) const;
    const TextureParameter* FindTextureParam(int propertyID, int dimension) const;

    // Writes the values of every parameter in order into buffer and returns
    // the end of what was written. Offsets of patches are counted from
    // bufferStart. outMissingTextures is set when a texture is found nowhere.
    uint8_t* PrepareValues(const ShaderPropertySource& props, uint8_t* buffer, const uint8_t* bufferStart,
                           DisplayListPatchInfo* patchInfo, bool* outMissingTextures);

    const DynamicArray<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const DynamicArray<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const DynamicArray<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const DynamicArray<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    DynamicArray<ConstantBuffer>& GetConstantBuffers() { return m_ConstantBuffers; }
    const BuiltinSlot& GetBuiltinSlot(int slot) const { return m_BuiltinParams[slot]; }
    // Bytes PrepareValues writes at most.
    int GetValuesSize() const { return m_ValuesSize; }

    // Bytes one value record takes in the value buffer.
    static int GetValueBytes(const ValueParameter& p);

private:
    enum { kStateDirty = 1, kStateReady = 2 };
    void AddValue(const ValueParameter& p, int cbIndex, PropertyNamesSet* names);
    // The built-in slot's binding when slot >= 0, else a value parameter.
    void AddBuiltinOrValue(int slot, int location, int type, const char* name, int rows, int columns, int cbIndex,
                           PropertyNamesSet* names);

    DynamicArray<ValueParameter> m_ValueParams{kMemDynamicArray};
    DynamicArray<uint64_t> m_NamedParams{kMemDynamicArray};  // name index (see Prepare)
    DynamicArray<TextureParameter> m_TextureParams{kMemDynamicArray};
    DynamicArray<BufferParameter> m_BufferParams{kMemDynamicArray};
    DynamicArray<ConstantBuffer> m_ConstantBuffers{kMemDynamicArray};
    BuiltinSlot m_BuiltinParams[kBuiltinSlotCount];
    int m_ValuesSize = 0;
    int m_State = kStateDirty;
};

// Single values given as a constant or as property references: writes the
// value at `out` (4 or 16 bytes) and records a patch when the value came from
// global or built-in state. Return the position after the value.
uint8_t* ResolvePatchedFloat(const ShaderFloatRef& ref, const ShaderPropertySource& props, uint8_t* out,
                             const uint8_t* bufferStart, DisplayListPatchInfo* patchInfo);
uint8_t* ResolvePatchedVector(const ShaderVectorRef& ref, const ShaderPropertySource& props, uint8_t* out,
                              const uint8_t* bufferStart, DisplayListPatchInfo* patchInfo);

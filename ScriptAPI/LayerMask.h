#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// A set of layers, one bit per layer 0 to 31; converts to and from int unchanged.
struct LayerMask {
    SR_STRUCT_IN("OrvanEngine", LayerMask);

public:
    SR_FIELD(int32_t, m_Mask) = 0;

public:
    int32_t get_value() const { return m_Mask; }
    void set_value(int32_t value) { m_Mask = value; }
    operator int32_t() const { return m_Mask; }
    static LayerMask FromInt(int32_t mask) {
        LayerMask result;
        result.m_Mask = mask;
        return result;
    }

    static sr::Ref<System::String> LayerToName(int32_t layer);
    // -1 for a name no layer has.
    static int32_t NameToLayer(sr::Ref<System::String> layerName);
    // The bits of the named layers; layer 0 never enters, an unknown name
    // sets bit 31. A null array raises the null-reference exception.
    static int32_t GetMask(sr::Ref<sr::Array<sr::Ref<System::String>>> layerNames);
};

}  // namespace OrvanEngine

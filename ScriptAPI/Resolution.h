#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// A screen mode: its size in pixels and its refresh rate in hertz.
struct Resolution {
    SR_STRUCT_IN("OrvanEngine", Resolution);

public:
    SR_FIELD(int32_t, m_Width) = 0;
    SR_FIELD(int32_t, m_Height) = 0;
    SR_FIELD(int32_t, m_RefreshRate) = 0;

    int32_t get_width() const { return m_Width; }
    void set_width(int32_t value) { m_Width = value; }
    int32_t get_height() const { return m_Height; }
    void set_height(int32_t value) { m_Height = value; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
};

}  // namespace OrvanEngine

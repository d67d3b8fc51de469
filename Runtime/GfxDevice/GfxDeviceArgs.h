#pragma once
#include <cstddef>
#include <cstdint>

// The argument wrappers of GfxDeviceFunctionList.h: pointers whose length
// the parameter type does not say. Each converts back to the plain pointer,
// so a row's argument list can be passed straight to a device; code that
// copies or prints arguments (the command stream, the recording device)
// reads the length from the wrapper.

// 4 floats (a colour).
struct GfxColorArg {
    explicit GfxColorArg(const float* v) : values(v) {}
    operator const float*() const { return values; }
    const float* values;
};

// 16 floats (a column-major matrix).
struct GfxMatrixArg {
    explicit GfxMatrixArg(const float* v) : values(v) {}
    operator const float*() const { return values; }
    const float* values;
};

// A run of bytes and its length (pixel data, buffer data, program code).
struct GfxBulkArg {
    GfxBulkArg(const void* d, size_t s) : data(d), size(s) {}
    template <class T>
    operator const T*() const {
        return static_cast<const T*>(data);
    }
    const void* data;
    size_t size;
};

// 16-bit indices and their count.
struct GfxIndexRecordArg {
    GfxIndexRecordArg(const uint16_t* i, uint32_t c) : indices(i), count(c) {}
    operator const uint16_t*() const { return indices; }
    const uint16_t* indices;
    uint32_t count;
};

// Calls self.hook(arguments...) when the class has such a member, else
// evaluates `otherwise`: how the classes generated from the list take the
// behaviour written by hand for a few operations and a default for the rest.
#define ORVAN_GFX_HOOK_OR(self, hook, args, otherwise)                  \
    [&](auto& orvanSelf) -> decltype(auto) {                            \
        if constexpr (requires { orvanSelf.hook args; })                \
            return orvanSelf.hook args;                                 \
        else                                                            \
            return otherwise;                                           \
    }(self)

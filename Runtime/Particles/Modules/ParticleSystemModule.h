#pragma once
#include <cstddef>

// The base of every particle module: the enabled flag, stored first and
// followed by alignment. The system owns one module of each class and tests
// the flag before it calls any of the module's routines (direct calls).
class ParticleSystemModule {
public:
    explicit ParticleSystemModule(bool on) : enabled(on) {}
    virtual ~ParticleSystemModule() = default;

    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }

    bool enabled;

protected:
    template <class TransferFunction>
    void TransferBase(TransferFunction& transfer) {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

// A module node holding no object reference.
#define ORVAN_PARTICLE_MODULE_TYPE(name, minBytes, hasPPtr)        \
    static const char* GetTypeString() { return #name; }           \
    static constexpr size_t kMinSerializedByteSize = (minBytes);   \
    static constexpr bool kMightContainPPtr = (hasPPtr);

#pragma once
#include "Runtime/GfxDevice/GfxDeviceStateBase.h"

// A device without a GPU: the state base, and every other operation of the
// list accepted and doing nothing. Used where objects must be created
// without a GPU (the data builder), as the device the threaded client
// replays on in benchmarks, and under test doubles that change one
// operation of it.

// One override per pure operation of the list: the state base's behaviour
// where it has one, else nothing and a value-initialised result.
#define ORVAN_GFX_NULL_Base(ret, name, params, args, cv)
#define ORVAN_GFX_NULL_Device(ret, name, params, args, cv) \
    ret name params cv override { return ORVAN_GFX_STATE_OR_NOTHING_Device(ret, name, args); }
#define ORVAN_GFX_NULL_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    ORVAN_GFX_NULL_##impl(ret, name, params, args, cv)

class GfxDeviceNull : public GfxDeviceStateBase {
public:
    explicit GfxDeviceNull(GfxDeviceRenderer renderer = kGfxRendererNone) : GfxDeviceStateBase(renderer) {}

    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_NULL_ROW)
    ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_GFX_NULL_ROW)
};

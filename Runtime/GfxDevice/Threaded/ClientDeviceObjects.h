#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The objects the device client hands out at once in place of the real
// device's. The real object behind each is made by the worker when it
// replays the creation (or at once when the client does not serialize) and
// stored into it; only the worker reads it afterwards, since every later
// command carries the client object.

// A render-state object: the description as created (it is the map key)
// and the real device's object.
template <class DeviceState>
struct ClientStateEntry : DeviceState {
    DeviceState* real = nullptr;
};
using ClientBlendState = ClientStateEntry<DeviceBlendState>;
using ClientDepthState = ClientStateEntry<DeviceDepthState>;
using ClientStencilState = ClientStateEntry<DeviceStencilState>;
using ClientRasterState = ClientStateEntry<DeviceRasterState>;

// A render surface: the common fields, the real device's surface and its
// content state.
struct ClientRenderSurface : RenderSurfaceBase {
    enum ContentState : int { kUndefined = 0, kCleared = 1, kDrawn = 2, kLeft = 3 };
    RenderSurfaceBase* real = nullptr;
    int contentState = kUndefined;
    int format = 0;  // the render texture format a colour surface was made with
};

// The real surface behind a handle of the client (null for none).
inline RenderSurfaceBase* RealSurface(RenderSurfaceHandle handle) {
    return handle.object ? static_cast<ClientRenderSurface*>(handle.object)->real : nullptr;
}
inline RenderSurfaceHandle RealSurfaceHandle(RenderSurfaceHandle handle) {
    return RenderSurfaceHandle(RealSurface(handle));
}

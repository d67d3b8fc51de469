#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"

class GfxDevice;

// Saves the device's view, world and projection (as set) and puts them back
// when it ends, re-publishing the camera's world clip planes; wraps drawing
// that loads matrices of its own (pixel matrices, blits, flares).
class DeviceMVPMatricesState {
public:
    explicit DeviceMVPMatricesState(GfxDevice& device);
    ~DeviceMVPMatricesState();
    DeviceMVPMatricesState(const DeviceMVPMatricesState&) = delete;
    DeviceMVPMatricesState& operator=(const DeviceMVPMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
};

// The same for view and projection only.
class DeviceViewProjMatricesState {
public:
    explicit DeviceViewProjMatricesState(GfxDevice& device);
    ~DeviceViewProjMatricesState();
    DeviceViewProjMatricesState(const DeviceViewProjMatricesState&) = delete;
    DeviceViewProjMatricesState& operator=(const DeviceViewProjMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

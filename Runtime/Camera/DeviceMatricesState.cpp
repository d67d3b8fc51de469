#include "Runtime/Camera/DeviceMatricesState.h"

#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"

DeviceMVPMatricesState::DeviceMVPMatricesState(GfxDevice& device) : m_Device(device) {
    device.GetViewMatrix(m_View);
    device.GetWorldMatrix(m_World);
    device.GetDeviceProjectionMatrix(m_Projection);
}

DeviceMVPMatricesState::~DeviceMVPMatricesState() {
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View.GetPtr());
    m_Device.SetWorldMatrix(m_World.GetPtr());
    SetCameraWorldClipPlanes(m_Device);
}

DeviceViewProjMatricesState::DeviceViewProjMatricesState(GfxDevice& device) : m_Device(device) {
    device.GetViewMatrix(m_View);
    device.GetDeviceProjectionMatrix(m_Projection);
}

DeviceViewProjMatricesState::~DeviceViewProjMatricesState() {
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View.GetPtr());
    SetCameraWorldClipPlanes(m_Device);
}

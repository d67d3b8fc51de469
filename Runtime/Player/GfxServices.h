#pragma once
#include "Runtime/Core/Misc/EngineString.h"

// What the player asks of the graphics device. The graphics device module
// installs the services over the process device; without it the null object
// answers (NullGfxServices).
class IGfxServices {
public:
    // Creates the device of the rendering interface the application layer
    // selected and makes it the process device.
    virtual bool CreateGfxDevice() = 0;
    virtual bool IsGfxDevicePresent() = 0;
    // Empty when the GPU is supported.
    virtual EngineString CheckGPUSupport() = 0;

    virtual bool IsValidState() = 0;
    // False when the device could not be made valid again.
    virtual bool HandleInvalidState() = 0;
    virtual bool IsInsideFrame() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Presents through the application layer with the frame statistics.
    virtual void PresentFrameToTarget() = 0;
    virtual void ResetFrameStats() = 0;
    virtual void BeginFrameStats() = 0;
    virtual void FinishRendering() = 0;
    virtual void InvalidateState() = 0;

protected:
    ~IGfxServices() = default;
};

// A device that is always valid and draws nothing; a present goes to the
// application layer with the frame statistics, as a real device's does.
class NullGfxServices : public IGfxServices {
public:
    bool CreateGfxDevice() override {
        m_Present = true;
        return true;
    }
    bool IsGfxDevicePresent() override { return m_Present; }
    EngineString CheckGPUSupport() override { return EngineString(); }
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override { return true; }
    bool IsInsideFrame() override { return m_InsideFrame; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrameToTarget() override;
    void ResetFrameStats() override {}
    void BeginFrameStats() override {}
    void FinishRendering() override {}
    void InvalidateState() override {}

private:
    bool m_Present = false;
    bool m_InsideFrame = false;
};

// The installed services, or the null object.
IGfxServices& GetGfxServices();
// Null puts the null object back; answers the previous object.
IGfxServices* SetGfxServices(IGfxServices* services);

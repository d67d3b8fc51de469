#include "Runtime/GfxDevice/GLES20/GLES20Startup.h"

#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"

void RegisterGfxDeviceGLES20() {
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, &CreateGfxDeviceGLES20);
    SetGpuProgramCreator(kGpuProgramGLES20, &CreateGlslGpuProgramGLES);
}

void UnregisterGfxDeviceGLES20() {
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, nullptr);
    SetGpuProgramCreator(kGpuProgramGLES20, nullptr);
}

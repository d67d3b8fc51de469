#include "Runtime/GfxDevice/GLES30/GLES30Startup.h"

#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"

void RegisterGfxDeviceGLES30() {
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES30, &CreateGfxDeviceGLES30);
    SetGpuProgramCreator(kGpuProgramGLES30, &CreateGlslGpuProgramGLES);
}

void UnregisterGfxDeviceGLES30() {
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES30, nullptr);
    SetGpuProgramCreator(kGpuProgramGLES30, nullptr);
}

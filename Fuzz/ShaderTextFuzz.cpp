// Shader text as a shader asset holds it: parsed and converted as a loaded
// shader's script is, for the null device when the engine has none.
#include <iterator>
#include <vector>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/Shaders/Shader.h"

int FuzzShaderText(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    // Programs are made on the device: the player always has one.
    static GfxDeviceNull* const nullDevice = new GfxDeviceNull;  // kept to the end of the process
    const bool lent = !IsGfxDevicePresent();
    if (lent) SetGfxDevice(nullDevice);
    if (auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader))) {
        shader->Reset();
        shader->SetScript(EngineString(reinterpret_cast<const char*>(data), size));
        DestroySingleObject(shader);
    }
    if (lent) SetGfxDevice(nullptr);
    return 0;
}

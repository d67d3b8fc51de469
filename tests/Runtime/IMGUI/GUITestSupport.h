#pragma once
// A recording device for the GUI drawing tests, with the GUI materials'
// built-in shaders given a one-pass text of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/IMGUI/GUIDrawing.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace guitest {

// The recorder as the process device while it lives.
class RecorderScope {
public:
    RecorderScope() : m_Previous(IsGfxDevicePresent() ? &GetGfxDevice() : nullptr) { SetGfxDevice(&device); }
    ~RecorderScope() {
        SetGfxDevice(m_Previous);
        ResetGraphicsCaps();
    }
    RecorderScope(const RecorderScope&) = delete;
    RecorderScope& operator=(const RecorderScope&) = delete;

    GfxDeviceRecorder device;

private:
    GfxDevice* m_Previous;
};

// Gives the built-in shader `name` a one-pass fixed-function text, once.
inline Shader* LoadBuiltinShader(const char* name) {
    if (GetBuiltinResourceManager().GetEntries().empty()) GetBuiltinResourceManager().InitializeResources();
    int instanceID = 0;
    for (const auto& entry : GetBuiltinResourceManager().GetEntries())
        if (std::strcmp(entry.name, name) == 0) instanceID = entry.instanceID;
    if (instanceID == 0) return nullptr;
    if (auto* existing = static_cast<Shader*>(Object::FindLoadedObject(instanceID))) return existing;
    auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader, instanceID));
    if (!shader) return nullptr;
    shader->SetName(name);
    shader->SetScript(EngineString((std::string("Shader \"Hidden/") + name +
                                    "\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} } SubShader { Pass { "
                                    "SetTexture [_MainTex] { combine texture * primary } } } }")
                                       .c_str()));
    return shader;
}

inline void LoadGUIShaders() {
    for (const char* name : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader",
                             "Internal-GUITextureBlit.shader", "Internal-GUITextureClipText.shader"})
        LoadBuiltinShader(name);
}

// The vertices of a recorded GUI chunk.
inline std::vector<GUIVertex> Vertices(const GfxRecordedDraw& draw) {
    std::vector<GUIVertex> out(draw.vertices.size() / sizeof(GUIVertex));
    if (!out.empty()) std::memcpy(out.data(), draw.vertices.data(), out.size() * sizeof(GUIVertex));
    return out;
}

}  // namespace guitest

// The viewport clear the shaders module installs: a clear of part of the
// target draws the pass of the built-in clear shader its flags name, and
// nothing while that shader is missing.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

// A recording device whose current target is 64 x 64.
class SizedRecorder : public GfxDeviceRecorder {
public:
    int GetCurrentTargetWidth() const override { return 64; }
    int GetCurrentTargetHeight() const override { return 64; }
};

// Eight fixed-function passes, pass k setting the colour (k, 0, 0, 1).
std::string ClearShaderText() {
    std::string text = "Shader \"Hidden/Internal-Clear\" { SubShader { ";
    for (int k = 0; k < 8; ++k) text += "Pass { Color (" + std::to_string(k) + ", 0, 0, 1) } ";
    return text + "} }";
}

class ClearPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        GetGraphicsCaps().clearHonoursViewport = false;
        device.SetViewport(RectInt{0, 0, 32, 64});
    }
    void TearDown() override {
        if (shader) DestroySingleObject(shader);
        GetBuiltinResourceManager().Reset();
        if (ownsPersistentManager) CleanupPersistentManager();
        ResetGraphicsCaps();
        SetGfxDevice(previous);
    }

    // The clear shader as if loaded from the built-in resources.
    void LoadClearShader(const std::string& text) {
        if (!GetPathNamePersistentManager()) {
            InitPersistentManager();
            ownsPersistentManager = true;
        }
        GetBuiltinResourceManager().InitializeResources();
        int instanceID = 0;
        for (const auto& entry : GetBuiltinResourceManager().GetEntries())
            if (std::string(entry.name) == "Internal-Clear.shader") instanceID = entry.instanceID;
        ASSERT_NE(instanceID, 0);
        shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader, instanceID));
        ASSERT_NE(shader, nullptr);
        shader->SetScript(EngineString(text.c_str()));
    }

    // The colours set and the immediate draws of one clear.
    std::vector<std::string> Clear(uint32_t flags) {
        device.ClearCalls();
        device.ClearDraws();
        const float color[4] = {0.25f, 0.5f, 0.75f, 1.f};
        GraphicsHelper::Clear(flags, color, 1.f, 0);
        std::vector<std::string> seen = device.Filter({"SetColor", "Clear"});
        for (const GfxRecordedDraw& draw : device.GetDraws()) seen.push_back(draw.source);
        return seen;
    }

    SizedRecorder device;
    GfxDevice* previous = nullptr;
    Shader* shader = nullptr;
    bool ownsPersistentManager = false;
};

TEST_F(ClearPassTest, WithoutTheClearShaderAPartialClearDrawsNothing) {
    EXPECT_EQ(Shader::GetClearShader(), nullptr);
    EXPECT_TRUE(Clear(7).empty()) << device.Dump();
}

TEST_F(ClearPassTest, PartialClearDrawsThePassOfItsFlags) {
    LoadClearShader(ClearShaderText());
    ASSERT_EQ(Shader::GetClearShader(), shader);
    const struct {
        uint32_t flags;
        const char* color;
    } cases[] = {
        {1, "SetColor([1 0 0 1])"},
        {2, "SetColor([2 0 0 1])"},
        {7, "SetColor([7 0 0 1])"},
        {8 | 3, "SetColor([3 0 0 1])"},  // only the three clear bits choose
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(Clear(c.flags), (std::vector<std::string>{c.color, "Immediate"})) << device.Dump();
    }
    // The whole target is the device's own clear, without the shader.
    device.SetViewport(RectInt{0, 0, 64, 64});
    const std::vector<std::string> whole = Clear(7);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].rfind("Clear(", 0), 0u);
}

TEST_F(ClearPassTest, AClearShaderWithoutEightPassesDrawsNothing) {
    LoadClearShader("Shader \"Hidden/Internal-Clear\" { SubShader { Pass { Color (1, 0, 0, 1) } } }");
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_TRUE(Clear(1).empty()) << device.Dump();
}

}  // namespace

// The texture internal calls, reached by name as the script side reaches them.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Graphics/Scripting/TextureScriptBindings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Texture.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using scriptingtest::Thrown;

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.module = &RegisterGraphicsScriptingModule,
                                               .modules = {.scriptingServices = true},
                                               .bridgeTestImage = false});

template <class F>
F Call(const char* name) {
    auto body = reinterpret_cast<F>(sr::ResolveInternalCall(name));
    EXPECT_NE(body, nullptr) << name;
    return body;
}

ScriptingObjectPtr AsScripting(System::Object* object) { return object; }

class TextureScripting : public ::testing::Test {
protected:
    void SetUp() override { m_Manager.emplace(std::vector<std::string>{"OrvanEngine.dll"}); }
    void TearDown() override {
        for (Object* object : m_Created) DestroySingleObject(object);
        m_Manager.reset();
    }

    // A script-made 4 x 2 RGBA32 texture (format 4), linked to its wrapper.
    Texture2D* MakeTexture(sr::Ref<OrvanEngine::Texture2D>& wrapper, int width = 4, int height = 2,
                           bool mipMaps = false) {
        wrapper = sr::New<OrvanEngine::Texture2D>();
        Call<void (*)(ScriptingObjectPtr, int, int, int, bool, bool, intptr_t)>("OrvanEngine.Texture2D::Internal_Create")(
            AsScripting(wrapper.get()), width, height, 4, mipMaps, false, 0);
        auto* texture = ScriptingObjectToNative<Texture2D>(AsScripting(wrapper.get()));
        if (texture) m_Created.push_back(texture);
        return texture;
    }
    RenderTexture* MakeTarget(sr::Ref<OrvanEngine::RenderTexture>& wrapper) {
        wrapper = sr::New<OrvanEngine::RenderTexture>();
        Call<void (*)(ScriptingObjectPtr)>("OrvanEngine.RenderTexture::Internal_CreateRenderTexture")(
            AsScripting(wrapper.get()));
        auto* texture = ScriptingObjectToNative<RenderTexture>(AsScripting(wrapper.get()));
        if (texture) m_Created.push_back(texture);
        return texture;
    }

    std::vector<Object*> m_Created;

private:
    std::optional<scriptingtest::ScopedScriptManager> m_Manager;
};

TEST_F(TextureScripting, EveryCallIsRegistered) {
    EXPECT_EQ(TextureInternalCallNames().size(), 28u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(TextureInternalCallNames()), std::vector<std::string>{});
}

TEST_F(TextureScripting, ScriptMadeTextureIsLinkedAndSizedAndBadParametersRaise) {
    sr::Ref<OrvanEngine::Texture2D> wrapper;
    Texture2D* texture = MakeTexture(wrapper, 4, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetColorSpace(), 1);
    auto width = Call<int (*)(ScriptingObjectPtr)>("OrvanEngine.Texture::Internal_GetWidth");
    auto height = Call<int (*)(ScriptingObjectPtr)>("OrvanEngine.Texture::Internal_GetHeight");
    EXPECT_EQ(width(AsScripting(wrapper.get())), 4);
    EXPECT_EQ(height(AsScripting(wrapper.get())), 2);

    sr::Ref<OrvanEngine::Texture2D> refused = sr::New<OrvanEngine::Texture2D>();
    scriptingtest::LogRecorder log;
    EXPECT_EQ(Thrown([&] {
                  Call<void (*)(ScriptingObjectPtr, int, int, int, bool, bool, intptr_t)>(
                      "OrvanEngine.Texture2D::Internal_Create")(AsScripting(refused.get()), 20000, 2, 4, false, true, 0);
              }),
              "OrvanEngine.OrvanException: Failed to create texture because of invalid parameters.");
    EXPECT_EQ(ScriptingObjectToNative<Texture2D>(AsScripting(refused.get())), nullptr);
    EXPECT_EQ(Thrown([&] { width(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(TextureScripting, PixelsRoundTripPerLevelAndLevelsOutOfRangeAreRefused) {
    sr::Ref<OrvanEngine::Texture2D> wrapper;
    Texture2D* texture = MakeTexture(wrapper, 4, 2, true);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->CountDataMipmaps(), 3);
    ScriptingObjectPtr self = AsScripting(wrapper.get());
    auto set32 = Call<void (*)(ScriptingObjectPtr, ScriptingArrayPtr, int)>("OrvanEngine.Texture2D::SetPixels32");
    auto get32 = Call<ScriptingArrayPtr (*)(ScriptingObjectPtr, int)>("OrvanEngine.Texture2D::GetPixels32");

    sr::Ref<sr::Array<OrvanEngine::Color32>> level1 = sr::NewArray<OrvanEngine::Color32>(2);
    (*level1)[0] = OrvanEngine::Color32{10, 20, 30, 40};
    (*level1)[1] = OrvanEngine::Color32{50, 60, 70, 80};
    set32(self, level1.get(), 1);
    ScriptingArrayPtr read = get32(self, 1);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Length(), 2);
    const auto* pixels = static_cast<const ColorRGBA32*>(read->Data());
    EXPECT_EQ(pixels[1].r, 50);
    EXPECT_EQ(pixels[1].a, 80);
    ScriptingArrayPtr last = get32(self, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Length(), 1);

    scriptingtest::LogRecorder log;
    EXPECT_EQ(get32(self, 3), nullptr);
    EXPECT_EQ(get32(self, -1), nullptr);
    set32(self, level1.get(), 3);
    EXPECT_EQ(log.With("GetPixels32 failed: invalid miplevel, must be between 0 and 3").size(), 2u);
    EXPECT_EQ(log.With("SetPixels32 failed: invalid miplevel, must be between 0 and 3").size(), 1u);
    EXPECT_EQ(static_cast<const ColorRGBA32*>(get32(self, 1)->Data())[0].r, 10);
}

TEST_F(TextureScripting, SetPixelAndEncodeToPNG) {
    sr::Ref<OrvanEngine::Texture2D> wrapper;
    ASSERT_NE(MakeTexture(wrapper, 2, 2), nullptr);
    ScriptingObjectPtr self = AsScripting(wrapper.get());
    const ColorRGBAf red(1, 0, 0, 1);
    Call<void (*)(ScriptingObjectPtr, int, int, const ColorRGBAf*)>("OrvanEngine.Texture2D::INTERNAL_CALL_SetPixel")(
        self, 1, 0, &red);
    ScriptingArrayPtr read =
        Call<ScriptingArrayPtr (*)(ScriptingObjectPtr, int)>("OrvanEngine.Texture2D::GetPixels32")(self, 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<const ColorRGBA32*>(read->Data())[1].r, 255);
    EXPECT_EQ(static_cast<const ColorRGBA32*>(read->Data())[1].g, 0);

    ScriptingArrayPtr png = Call<ScriptingArrayPtr (*)(ScriptingObjectPtr)>("OrvanEngine.Texture2D::EncodeToPNG")(self);
    ASSERT_NE(png, nullptr);
    ASSERT_GT(png->Length(), 8);
    EXPECT_EQ(std::memcmp(png->Data(), "\x89PNG\r\n\x1a\n", 8), 0);
}

TEST_F(TextureScripting, PixelCallsOnAnUnreadableTextureRaiseAndChangeNothing) {
    sr::Ref<OrvanEngine::Texture2D> wrapper;
    Texture2D* texture = MakeTexture(wrapper, 2, 2);
    ASSERT_NE(texture, nullptr);
    texture->SetName("Locked");
    ScriptingObjectPtr self = AsScripting(wrapper.get());
    Call<void (*)(ScriptingObjectPtr, bool, bool)>("OrvanEngine.Texture2D::Apply")(self, false, true);
    ASSERT_FALSE(texture->IsReadable());

    const std::string expected =
        "OrvanEngine.OrvanException: Texture 'Locked' is not readable, the texture memory can not be accessed from "
        "scripts. You can make the texture readable in the Texture Import Settings.";
    const ColorRGBAf colour(1, 1, 1, 1);
    sr::Ref<sr::Array<OrvanEngine::Color32>> pixels = sr::NewArray<OrvanEngine::Color32>(4);
    EXPECT_EQ(Thrown([&] {
                  Call<void (*)(ScriptingObjectPtr, int, int, const ColorRGBAf*)>(
                      "OrvanEngine.Texture2D::INTERNAL_CALL_SetPixel")(self, 0, 0, &colour);
              }),
              expected);
    EXPECT_EQ(Thrown([&] { Call<ScriptingArrayPtr (*)(ScriptingObjectPtr, int)>("OrvanEngine.Texture2D::GetPixels32")(self, 0); }),
              expected);
    EXPECT_EQ(Thrown([&] {
                  Call<void (*)(ScriptingObjectPtr, ScriptingArrayPtr, int)>("OrvanEngine.Texture2D::SetPixels32")(
                      self, pixels.get(), 0);
              }),
              expected);
    EXPECT_EQ(Thrown([&] { Call<ScriptingArrayPtr (*)(ScriptingObjectPtr)>("OrvanEngine.Texture2D::EncodeToPNG")(self); }),
              expected);
    EXPECT_EQ(Thrown([&] { Call<void (*)(ScriptingObjectPtr, bool, bool)>("OrvanEngine.Texture2D::Apply")(self, true, false); }),
              expected);
}

TEST_F(TextureScripting, RenderTextureSettingsMapOntoTheTexture) {
    sr::Ref<OrvanEngine::RenderTexture> wrapper;
    RenderTexture* target = MakeTarget(wrapper);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->GetMarkSurfacesOnCreate());
    EXPECT_FALSE(target->IsCreated());
    ScriptingObjectPtr self = AsScripting(wrapper.get());

    Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::Internal_SetWidth")(self, 64);
    Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::Internal_SetHeight")(self, 32);
    EXPECT_EQ(Call<int (*)(ScriptingObjectPtr)>("OrvanEngine.RenderTexture::Internal_GetWidth")(self), 64);
    EXPECT_EQ(Call<int (*)(ScriptingObjectPtr)>("OrvanEngine.RenderTexture::Internal_GetHeight")(self), 32);

    auto setDepth = Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::set_depth");
    const struct {
        int bits;
        int format;
    } depths[] = {{-8, 0}, {0, 0}, {1, 1}, {16, 1}, {17, 2}, {32, 2}};
    for (const auto& c : depths) {
        setDepth(self, c.bits);
        EXPECT_EQ(int(target->GetDepthFormat()), c.format) << c.bits;
    }

    auto setCube = Call<void (*)(ScriptingObjectPtr, bool)>("OrvanEngine.RenderTexture::set_isCubemap");
    setCube(self, true);
    EXPECT_EQ(int(target->GetDimension()), 4);
    setCube(self, false);
    EXPECT_EQ(int(target->GetDimension()), 2);
    Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::set_format")(self, 2);
    EXPECT_EQ(target->GetColorFormat(), 2);
    Call<void (*)(ScriptingObjectPtr, bool)>("OrvanEngine.RenderTexture::set_isPowerOfTwo")(self, true);

    // A texture wrapper of another kind is no render texture.
    sr::Ref<OrvanEngine::Texture2D> other;
    ASSERT_NE(MakeTexture(other), nullptr);
    EXPECT_EQ(Thrown([&] { setDepth(AsScripting(other.get()), 16); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(TextureScripting, RenderTextureCreateAndReleaseOnTheDevice) {
    GfxDevice* previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    const GraphicsCaps previousCaps = GetGraphicsCaps();
    GfxDeviceRecorder device;
    SetGfxDevice(&device);
    GetGraphicsCaps().supportsRenderTextures = true;
    GetGraphicsCaps().renderTargetSizeLimit = 4096;
    struct Restore {
        GfxDevice* device;
        GraphicsCaps caps;
        ~Restore() {
            SetGfxDevice(device);
            GetGraphicsCaps() = caps;
        }
    } restore{previous, previousCaps};

    sr::Ref<OrvanEngine::RenderTexture> wrapper;
    RenderTexture* target = MakeTarget(wrapper);
    ASSERT_NE(target, nullptr);
    ScriptingObjectPtr self = AsScripting(wrapper.get());
    Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::Internal_SetWidth")(self, 16);
    Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::Internal_SetHeight")(self, 16);
    EXPECT_TRUE(Call<bool (*)(ScriptingObjectPtr)>("OrvanEngine.RenderTexture::INTERNAL_CALL_Create")(self));
    EXPECT_TRUE(target->IsCreated());
    {
        scriptingtest::LogRecorder log;
        Call<void (*)(ScriptingObjectPtr, int)>("OrvanEngine.RenderTexture::Internal_SetWidth")(self, 32);
        EXPECT_EQ(log.With("Resizing of render texture that is loaded not supported!").size(), 1u);
    }
    Call<void (*)(ScriptingObjectPtr)>("OrvanEngine.RenderTexture::INTERNAL_CALL_Release")(self);
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(target->GetWidth(), 16);
    DestroySingleObject(target);
    m_Created.pop_back();
}

}  // namespace

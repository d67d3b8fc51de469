#pragma once
// The recording device as the process device, and textures made as code
// makes them.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Texture2D.h"

namespace texturetest {

class TextureTest : public ::testing::Test {
protected:
    TextureTest() {
        SetGfxDevice(&device);
        GetGraphicsCaps().npotTextures = 2;
    }
    ~TextureTest() override {
        for (Texture2D* texture : m_Made) DestroySingleObject(texture);
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }
    Texture2D* NewTexture(const char* name = "Tex") {
        auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        texture->SetName(name);
        m_Made.push_back(texture);
        return texture;
    }

    GfxDeviceRecorder device;

private:
    std::vector<Texture2D*> m_Made;
};

}  // namespace texturetest

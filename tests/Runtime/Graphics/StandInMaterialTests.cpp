// Loaded materials on the stand-in material services: a Material object
// draws with the services' loaded-material shader, its passes binding the
// Texture2D of the material's name to "_MainTex", the white texture without
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/GLSLStandInMaterials.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

// The programs of this recording device take one texture, "_MainTex" on
// unit 0, and nothing else: the first record of the value buffer a pass
// binds is what the texture unit gets.
GpuProgram* CreateMainTexProgram(const std::string& source, CreateGpuProgramOutput& output) {
    output.CreateParams().AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
    output.CreateChannelAssigns();
    return ORVAN_NEW(StandInGpuProgram, kMemShader, source, 0);
}

class TextureBindingRecorder : public GfxDeviceRecorder {
public:
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const buffers[kShaderTypeCount]) override {
        GfxDeviceRecorder::SetShadersThreadable(programs, params, buffers);
        const GpuProgramParameters* layout = params[kShaderVertex];
        if (layout && buffers[kShaderVertex] && layout->GetTextureParams().size() == 1) {
            TexEnvData data;
            std::memcpy(&data, buffers[kShaderVertex], sizeof(data));
            boundMainTex = data.textureID;
            ++bindings;
        }
    }
    TextureID boundMainTex;
    int bindings = 0;
};

class StandInMaterialTest : public ::testing::Test {
protected:
    StandInMaterialTest() {
        SetGpuProgramCreator(kGpuProgramGLES20, &CreateMainTexProgram);
        SetGfxDevice(&device);
        CreateDefaultTextures();
        shader = materials.CreateShader({GLSLStandInPass{"FORWARDBASE", 4, "!!GLES unlit"}});
        materials.SetLoadedMaterialShader(shader);
    }
    ~StandInMaterialTest() override {
        materials.DeletePrograms();
        for (Object* object : m_Made) DestroySingleObject(object);
        SetGfxDevice(nullptr);
        SetGpuProgramCreator(kGpuProgramGLES20, nullptr);
        InstallStandInGpuProgramCreators();
    }
    template <class T>
    T* Make(int classID, const char* name) {
        Object* object = Object::CreateByClassID(classID);
        object->Reset();
        object->SetName(name);
        object->OnAfterLoad(kAfterLoadCreatedFromCode);
        m_Made.push_back(object);
        return static_cast<T*>(object);
    }
    Texture2D* MakeTexture(const char* name) {
        auto* texture = Make<Texture2D>(kClassTexture2D, name);
        EXPECT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
        std::memset(texture->GetRawImageData(), 0x40, 16);
        texture->Apply(false, false);
        return texture;
    }
    void Destroy(Object* object) {
        m_Made.erase(std::find(m_Made.begin(), m_Made.end(), object));
        DestroySingleObject(object);
    }
    // The texture the material's first pass binds to "_MainTex".
    TextureID Draw(Material& material) {
        Shader* materialShader = materials.GetMaterialShader(material);
        EXPECT_NE(materialShader, nullptr);
        if (!materialShader) return TextureID();
        device.bindings = 0;
        EXPECT_NE(materials.SetPassWithShader(material, 0, *materialShader, 0), nullptr);
        EXPECT_EQ(device.bindings, 1);
        return device.boundMainTex;
    }

    TextureBindingRecorder device;
    GLSLStandInMaterials materials;
    int shader = 0;

private:
    std::vector<Object*> m_Made;
};

TEST_F(StandInMaterialTest, ALoadedMaterialBindsTheTextureOfItsName) {
    Texture2D* checker = MakeTexture("Checker");
    MakeTexture("Gradient");
    Object* material = Make<Object>(kClassMaterial, "Checker");
    ASSERT_EQ(material->GetClassID(), kClassMaterial);

    Material* resolved = materials.ResolveMaterial(material->GetInstanceID());
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(materials.GetMaterialInstanceID(*resolved), material->GetInstanceID());
    EXPECT_EQ(materials.GetShaderInstanceID(*materials.GetMaterialShader(*resolved)), shader);
    EXPECT_EQ(materials.GetMainTextureID(*resolved), checker->GetInstanceID());
    EXPECT_EQ(Draw(*resolved).m_ID, checker->GetTextureID().m_ID);
    // Resolved once: the same record answers again.
    EXPECT_EQ(materials.ResolveMaterial(material->GetInstanceID()), resolved);
}

TEST_F(StandInMaterialTest, WithoutATextureOfItsNameTheWhiteTextureIsBound) {
    Texture2D* white = GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetDataWidth(), 4);
    EXPECT_EQ(white->GetRawImageData()[0], 255);
    MakeTexture("Other");
    Object* material = Make<Object>(kClassMaterial, "Plain");
    Material* resolved = materials.ResolveMaterial(material->GetInstanceID());
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(materials.GetMainTextureID(*resolved), 0);
    EXPECT_EQ(Draw(*resolved).m_ID, white->GetTextureID().m_ID);
    EXPECT_TRUE(white->IsUploaded());
}

TEST_F(StandInMaterialTest, ADestroyedTextureFallsBackToWhite) {
    Texture2D* checker = MakeTexture("Checker");
    Object* material = Make<Object>(kClassMaterial, "Checker");
    Material* resolved = materials.ResolveMaterial(material->GetInstanceID());
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(Draw(*resolved).m_ID, checker->GetTextureID().m_ID);
    const int checkerID = checker->GetInstanceID();
    Destroy(checker);
    ASSERT_EQ(Object::FindLoadedObject(checkerID), nullptr);
    EXPECT_EQ(Draw(*resolved).m_ID, GetWhiteTexture()->GetTextureID().m_ID);
}

TEST_F(StandInMaterialTest, OnlyMaterialObjectsResolveAndOnlyWithALoadedMaterialShader) {
    Texture2D* texture = MakeTexture("Checker");
    Object* material = Make<Object>(kClassMaterial, "Checker");
    EXPECT_EQ(materials.ResolveMaterial(texture->GetInstanceID()), nullptr);
    EXPECT_EQ(materials.ResolveMaterial(0), nullptr);
    materials.SetLoadedMaterialShader(0);
    EXPECT_EQ(materials.ResolveMaterial(material->GetInstanceID()), nullptr);
    // Code-made materials keep resolving, drawing with the white texture.
    const int own = materials.CreateMaterial(shader);
    Material* made = materials.ResolveMaterial(own);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Draw(*made).m_ID, GetWhiteTexture()->GetTextureID().m_ID);
}

}  // namespace

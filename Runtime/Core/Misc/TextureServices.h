#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// What super-size screenshots need of textures (named by instance ID) and of
// the global anisotropic filtering limits. The texture layer installs its own;
// until then a recording stand-in with textures of its own answers.
class ITextureServices {
public:
    virtual ~ITextureServices() = default;
    // Every loaded texture (the class Texture and those derived from it).
    virtual std::vector<int> FindAllTextures() = 0;
    virtual bool TextureExists(int texture) = 0;
    virtual float GetMipMapBias(int texture) = 0;
    virtual void SetMipMapBias(int texture, float bias) = 0;
    virtual bool HasMipMap(int texture) = 0;
    virtual void ApplySettings(int texture) = 0;
    // Writes pixels (rows bottom first, a texture format number) as a PNG
    // file with the textures' own PNG writer; false when that fails.
    virtual bool EncodePNGToFile(int width, int height, int format, size_t rowBytes, const uint8_t* pixels,
                                 const char* path) = 0;
};

ITextureServices& GetTextureServices();
// Null restores the stand-in. Not owned.
void SetTextureServices(ITextureServices* services);

class RecordingTextureServices : public ITextureServices {
public:
    struct TextureState {
        float bias = 0;
        bool hasMipMap = false;
        std::vector<float> appliedBiases;  // the bias at each ApplySettings
    };

    std::vector<int> FindAllTextures() override;
    bool TextureExists(int texture) override { return m_Textures.count(texture) != 0; }
    float GetMipMapBias(int texture) override { return m_Textures[texture].bias; }
    void SetMipMapBias(int texture, float bias) override { m_Textures[texture].bias = bias; }
    bool HasMipMap(int texture) override { return m_Textures[texture].hasMipMap; }
    void ApplySettings(int texture) override;
    // The writer given to SetPNGFileWriter; false while there is none.
    bool EncodePNGToFile(int width, int height, int format, size_t rowBytes, const uint8_t* pixels,
                         const char* path) override;
    using PNGFileWriter = bool (*)(int width, int height, int format, size_t rowBytes, const uint8_t* pixels,
                                   const char* path);
    void SetPNGFileWriter(PNGFileWriter writer) { m_PNGFileWriter = writer; }

    TextureState& AddTexture(int texture, float bias, bool hasMipMap);
    void RemoveTexture(int texture) { m_Textures.erase(texture); }
    TextureState& GetTexture(int texture) { return m_Textures[texture]; }
    void Reset() { m_Textures.clear(); }

private:
    std::map<int, TextureState> m_Textures;
    PNGFileWriter m_PNGFileWriter = nullptr;
};

RecordingTextureServices& GetRecordingTextureServices();

// The global anisotropic filtering limits.
void GetAnisotropicFilterLimits(int& minimum, int& maximum);
// Logs "gUserMinAniso < 1" and "gUserMaxAniso > 16" for values out of range.
void SetAnisotropicFilterLimits(int minimum, int maximum);

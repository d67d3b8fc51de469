#include "Runtime/Core/Misc/TextureServices.h"

#include <atomic>

#include "Runtime/Core/Logging/LogMessage.h"

namespace {
std::atomic<ITextureServices*> s_InstalledTextures{nullptr};
std::atomic<int> s_MinAniso{1};
std::atomic<int> s_MaxAniso{16};
}  // namespace

RecordingTextureServices& GetRecordingTextureServices() {
    static RecordingTextureServices services;
    return services;
}

ITextureServices& GetTextureServices() {
    ITextureServices* installed = s_InstalledTextures.load();
    return installed ? *installed : GetRecordingTextureServices();
}

void SetTextureServices(ITextureServices* services) { s_InstalledTextures.store(services); }

std::vector<int> RecordingTextureServices::FindAllTextures() {
    std::vector<int> textures;
    for (const auto& [id, state] : m_Textures) textures.push_back(id);
    return textures;
}

void RecordingTextureServices::ApplySettings(int texture) {
    TextureState& state = m_Textures[texture];
    state.appliedBiases.push_back(state.bias);
}

bool RecordingTextureServices::EncodePNGToFile(int width, int height, int format, size_t rowBytes,
                                               const uint8_t* pixels, const char* path) {
    return m_PNGFileWriter && m_PNGFileWriter(width, height, format, rowBytes, pixels, path);
}

RecordingTextureServices::TextureState& RecordingTextureServices::AddTexture(int texture, float bias,
                                                                               bool hasMipMap) {
    TextureState& state = m_Textures[texture];
    state = TextureState();
    state.bias = bias;
    state.hasMipMap = hasMipMap;
    return state;
}

void GetAnisotropicFilterLimits(int& minimum, int& maximum) {
    minimum = s_MinAniso.load();
    maximum = s_MaxAniso.load();
}

void SetAnisotropicFilterLimits(int minimum, int maximum) {
    if (minimum < 1) ErrorString("gUserMinAniso < 1");
    if (maximum > 16) ErrorString("gUserMaxAniso > 16");
    s_MinAniso.store(minimum);
    s_MaxAniso.store(maximum);
}

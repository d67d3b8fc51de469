// The base map of a terrain with four layers at 512 x 512 (RecalculateBasemap:
// alphamap and layer reads, the fixed-point blend, the mip rebuild) against a
// bare loop blending four prepared 512 x 512 word arrays with the same
// integer arithmetic.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kSide = 512;
constexpr int kLayers = 4;

Texture2D* SolidTexture(const ColorRGBA32& first, const ColorRGBA32& second) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    texture->Reset();
    texture->InitTexture(kSide, kSide, kTexFormatRGBA32, 0, 1);
    std::vector<ColorRGBA32> texels(size_t(kSide) * kSide);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = (i / 7) % 2 ? first : second;
    texture->SetPixels32(0, texels.data(), int(texels.size()));
    return texture;
}

TerrainData* GetTerrain() {
    static TerrainData* data = [] {
        auto* d = static_cast<TerrainData*>(Object::CreateByClassID(kClassTerrainData));
        d->Reset();
        Heightmap& heightmap = d->GetHeightmap();
        heightmap.m_Width = heightmap.m_Height = 129;
        heightmap.m_Levels = 3;
        heightmap.m_Scale = Vector3f(4, 100, 4);
        SplatDatabase& splats = d->GetSplatDatabase();
        splats.m_AlphamapResolution = kSide;
        splats.m_BaseMapResolution = kSide;
        for (int k = 0; k < kLayers; ++k) {
            SplatPrototype layer;
            layer.texture = PPtr<Texture2D>(SolidTexture(ColorRGBA32(uint8_t(40 * k), 200, 90, 255),
                                                         ColorRGBA32(10, uint8_t(50 * k), 30, 255)));
            // One tile across the terrain: every layer sample is a 512 x 512 level 0.
            layer.tileSize = Vector2f(512, 512);
            splats.m_Splats.push_back(layer);
        }
        splats.m_AlphaTextures = {PPtr<Texture2D>(SolidTexture(ColorRGBA32(64, 64, 64, 63), ColorRGBA32(100, 50, 50, 55)))};
        return d;
    }();
    return data;
}

void BM_RecalculateBasemap(benchmark::State& state) {
    SplatDatabase& splats = GetTerrain()->GetSplatDatabase();
    for (auto _ : state) {
        splats.RecalculateBasemap(false);
        benchmark::DoNotOptimize(splats.GetBasemap()->GetRawImageData());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_RecalculateBasemap)->Unit(benchmark::kMillisecond);

// Four word arrays, interleaved weights and one output, prepared once.
struct Prepared {
    std::vector<uint32_t> layers[kLayers];
    std::vector<uint8_t> weights;
    std::vector<uint32_t> out;
    Prepared() : weights(size_t(kSide) * kSide * kLayers), out(size_t(kSide) * kSide) {
        for (int k = 0; k < kLayers; ++k) {
            layers[k].resize(size_t(kSide) * kSide);
            for (size_t i = 0; i < layers[k].size(); ++i) layers[k][i] = uint32_t(i * 2654435761u) | 0xFF000000u;
        }
        for (size_t i = 0; i < weights.size(); ++i) weights[i] = uint8_t(60 + i % 4);
    }
};

void BM_BareBlendLoop(benchmark::State& state) {
    static Prepared p;
    for (auto _ : state) {
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const size_t i = size_t(r) * kSide + size_t(c);
                const uint8_t* w = &p.weights[i * kLayers];
                uint32_t sum = 0;
                for (int k = 0; k < kLayers; ++k) {
                    const uint32_t pixel = p.layers[k][i];
                    sum += (((pixel & 0xFF00FFu) * w[k]) >> 8) & 0xFF00FFu;
                    sum += ((pixel >> 8) & 0xFF00FFu) * w[k] & 0xFF00u;
                }
                p.out[i] = sum;
            }
        benchmark::DoNotOptimize(p.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_BareBlendLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterGraphicsModule);
    GetModuleRegistry().Register(&RegisterPhysicsModule);
    GetModuleRegistry().Register(&RegisterTerrainModule);
    // Target: within 1.5 of the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"RecalculateBasemap / bare blend loop", "BM_RecalculateBasemap", "BM_BareBlendLoop"},
    });
}

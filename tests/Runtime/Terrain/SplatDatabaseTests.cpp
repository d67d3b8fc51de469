// The splat database: alphamaps made after load, weights read across
// alphamaps, the fixed-point base map and its registration on the main thread.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Numeric/SaturatingCast.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;

class SplatDatabaseTest : public terraintest::TerrainFixture {
protected:
    void TearDown() override {
        for (Texture2D* texture : m_Textures) DestroySingleObject(texture);
        TerrainFixture::TearDown();
    }
    // A terrain 64 x 64 in world units.
    TerrainData* Data() {
        TerrainData* data = MakeData();
        FillHeightmap(data->GetHeightmap(), 2, Vector3f(1, 100, 1), [](int, int) { return 0; });
        return data;
    }
    // An RGBA32 texture, row-major texels.
    Texture2D* MakeTexture(int width, int height, const std::vector<ColorRGBA32>& texels) {
        auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
        texture->SetPixels32(0, texels.data(), int(texels.size()));
        m_Textures.push_back(texture);
        return texture;
    }
    Texture2D* Solid(ColorRGBA32 colour, int side = 4) {
        return MakeTexture(side, side, std::vector<ColorRGBA32>(size_t(side * side), colour));
    }
    SplatPrototype Layer(Texture2D* texture, Vector2f tile = Vector2f(64, 64)) {
        SplatPrototype layer;
        layer.texture = PPtr<Texture2D>(texture);
        layer.tileSize = tile;
        return layer;
    }
    // An alphamap of one weight texel everywhere.
    PPtr<Texture2D> Alphamap(ColorRGBA32 weights, int side) {
        return PPtr<Texture2D>(Solid(weights, side));
    }
    static std::vector<uint32_t> Words(Texture2D& texture) {
        const auto* words = reinterpret_cast<const uint32_t*>(texture.GetRawImageData());
        return std::vector<uint32_t>(words, words + size_t(texture.GetDataWidth()) * size_t(texture.GetDataHeight()));
    }
    static uint32_t Word(int r, int g, int b, int a) {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }

    std::vector<Texture2D*> m_Textures;
};

TEST_F(SplatDatabaseTest, NoLayersGiveAnOpaqueWhiteBaseMapAndNeedNoAlphamap) {
    SplatDatabase& splats = Data()->GetSplatDatabase();
    splats.m_BaseMapResolution = 8;
    splats.InitializeAlphamaps(0);
    EXPECT_TRUE(splats.m_AlphaTextures.empty());
    splats.RecalculateBasemap(false);
    ASSERT_NE(splats.GetBasemap(), nullptr);
    EXPECT_EQ(Words(*splats.GetBasemap()), std::vector<uint32_t>(64, 0xFFFFFFFFu));
    EXPECT_FALSE(splats.IsBasemapDirty());
}

TEST_F(SplatDatabaseTest, OneLayerGetsAFullWeightAlphamapAndTheBaseMapIsItsTextureWithoutAlpha) {
    SplatDatabase& splats = Data()->GetSplatDatabase();
    splats.m_AlphamapResolution = 4;
    splats.m_BaseMapResolution = 4;
    // 2 x 2 texels stretched once over the terrain: each covers 2 x 2 base-map texels.
    const std::vector<ColorRGBA32> texels = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {100, 100, 100, 255}};
    splats.m_Splats = {Layer(MakeTexture(2, 2, texels))};
    splats.InitializeAlphamaps(0);
    ASSERT_EQ(splats.m_AlphaTextures.size(), 1u);
    Texture2D* alphamap = splats.GetAlphaTexture(0);
    ASSERT_NE(alphamap, nullptr);
    m_Textures.push_back(alphamap);
    EXPECT_STREQ(alphamap->GetName(), "SplatAlpha 0");
    EXPECT_EQ(alphamap->GetTextureFormat(), kTexFormatRGBA32);
    std::vector<ColorRGBA32> read(16);
    ASSERT_TRUE(alphamap->GetPixels32(0, read.data()));
    EXPECT_EQ(read[5].r, 255);
    EXPECT_EQ(read[5].g + read[5].b + read[5].a, 0);
    EXPECT_TRUE(splats.IsBasemapDirty());

    splats.RecalculateBasemap(false);
    // Full weight is 255 / 256 of the channel, truncated.
    const uint32_t a = Word(199, 0, 0, 0), b = Word(0, 199, 0, 0), c = Word(0, 0, 199, 0), d = Word(99, 99, 99, 0);
    EXPECT_EQ(Words(*splats.GetBasemap()), (std::vector<uint32_t>{a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}));
}

TEST_F(SplatDatabaseTest, TwoSolidLayersBlendPerChannelInFixedPoint) {
    SplatDatabase& splats = Data()->GetSplatDatabase();
    splats.m_AlphamapResolution = 4;
    splats.m_BaseMapResolution = 4;
    splats.m_Splats = {Layer(Solid({200, 100, 50, 255})), Layer(Solid({0, 255, 0, 255}))};
    splats.m_AlphaTextures = {Alphamap({128, 127, 0, 0}, 4)};
    splats.RecalculateBasemap(false);
    EXPECT_EQ(Words(*splats.GetBasemap()), std::vector<uint32_t>(16, Word(100, 176, 25, 0)));
}

TEST_F(SplatDatabaseTest, SixLayersReadTheSecondAlphamapsRedAndGreenOnly) {
    SplatDatabase& splats = Data()->GetSplatDatabase();
    splats.m_AlphamapResolution = 2;
    for (int i = 0; i < 6; ++i) splats.m_Splats.push_back(Layer(Solid({1, 1, 1, 255})));
    splats.InitializeAlphamaps(0);
    ASSERT_EQ(splats.m_AlphaTextures.size(), 2u);
    m_Textures.push_back(splats.GetAlphaTexture(0));
    m_Textures.push_back(splats.GetAlphaTexture(1));
    EXPECT_STREQ(splats.GetAlphaTexture(1)->GetName(), "SplatAlpha 1");
    splats.m_AlphaTextures = {Alphamap({10, 20, 30, 40}, 2), Alphamap({50, 60, 70, 80}, 2)};
    std::vector<uint8_t> weights;
    splats.GetAlphamaps(weights);
    ASSERT_EQ(weights.size(), 6u * 4u);
    for (int texel = 0; texel < 4; ++texel)
        EXPECT_EQ(std::vector<uint8_t>(weights.begin() + texel * 6, weights.begin() + texel * 6 + 6),
                  (std::vector<uint8_t>{10, 20, 30, 40, 50, 60}));
}

TEST_F(SplatDatabaseTest, AMismatchedFirstAlphamapSetsTheResolutionAndALaterOneWeighsNothing) {
    TerrainData* data = Data();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 512;
    for (int i = 0; i < 5; ++i) splats.m_Splats.push_back(Layer(Solid({1, 1, 1, 255})));
    splats.m_AlphaTextures = {Alphamap({9, 9, 9, 9}, 256), Alphamap({7, 7, 0, 0}, 512)};
    LogCapture log;
    std::vector<uint8_t> weights;
    splats.GetAlphamaps(weights);
    EXPECT_EQ(splats.m_AlphamapResolution, 256);
    ASSERT_EQ(weights.size(), 5u * 256u * 256u);
    EXPECT_EQ(std::vector<uint8_t>(weights.begin(), weights.begin() + 5), (std::vector<uint8_t>{9, 9, 9, 9, 0}));
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(log.Messages()[0],
              "splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: please resave the "
              "terrain asset.");
    EXPECT_EQ(entries[0].mode, kLogWarning);
    EXPECT_EQ(log.Messages()[1], "splatdatabase alphamap 1 texture size doesn't match to other alphamap textures.");
    EXPECT_EQ(log.Messages()[2], "splatdatabase alphamap 1 is invalid");
    for (const LogCapture::Entry& entry : entries) EXPECT_EQ(entry.instanceID, data->GetInstanceID());
}

TEST_F(SplatDatabaseTest, AMissingLayerTextureIsReportedAndSamplesWhite) {
    TerrainData* data = Data();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 2;
    splats.m_BaseMapResolution = 2;
    splats.m_Splats = {Layer(nullptr)};
    splats.m_AlphaTextures = {Alphamap({255, 0, 0, 0}, 2)};
    LogCapture log;
    splats.RecalculateBasemap(false);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Terrain splat 0 is null."});
    EXPECT_EQ(log.Entries()[0].instanceID, data->GetInstanceID());
    EXPECT_EQ(Words(*splats.GetBasemap()), std::vector<uint32_t>(4, Word(254, 254, 254, 0)));
}

TEST_F(SplatDatabaseTest, ABaseMapFromTheLoadingThreadIsRegisteredOnlyWhenUploaded) {
    SplatDatabase& splats = Data()->GetSplatDatabase();
    splats.m_BaseMapResolution = 4;
    splats.RecalculateBasemap(false);
    Texture2D* basemap = splats.GetBasemap();
    EXPECT_EQ(basemap->GetInstanceID(), 0);
    splats.UploadBasemap();
    EXPECT_NE(basemap->GetInstanceID(), 0);
    EXPECT_EQ(basemap->GetHideFlags(), 13);
    EXPECT_EQ(basemap->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(PPtr<Texture2D>::Resolve(basemap->GetInstanceID()), basemap);
}

TEST_F(SplatDatabaseTest, ARegisteredBaseMapDestroyedFirstIsMadeAgainAndNotFreedTwice) {
    TerrainData* data = Data();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_BaseMapResolution = 4;
    splats.RecalculateBasemap(true);
    Texture2D* first = splats.GetBasemap();
    ASSERT_NE(first, nullptr);
    // As the engine's shutdown does: the registered texture goes before its owner.
    DestroySingleObject(first);
    EXPECT_EQ(splats.GetBasemap(), nullptr);
    splats.RecalculateBasemap(true);
    ASSERT_NE(splats.GetBasemap(), nullptr);
    DestroySingleObject(splats.GetBasemap());
    DestroyData(data);
}

TEST_F(SplatDatabaseTest, DegenerateTilingConvertsWithoutOverflowAndInRangeValuesTruncate) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{3.7, 3},
                 {-3.7, -3},
                 {std::nan(""), 0},
                 {inf, std::numeric_limits<int32_t>::max()},
                 {-inf, std::numeric_limits<int32_t>::min()},
                 {1e20, std::numeric_limits<int32_t>::max()}};
    for (const auto& c : cases) EXPECT_EQ(SaturatingFloatToInt(c.value), c.expected) << c.value;

    // A tile size of 0 on a terrain of width 0: the base map still completes.
    TerrainData* data = MakeData();
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 2;
    splats.m_BaseMapResolution = 2;
    splats.m_Splats = {Layer(Solid({10, 20, 30, 255}), Vector2f(0, 0))};
    splats.m_AlphaTextures = {Alphamap({255, 0, 0, 0}, 2)};
    splats.RecalculateBasemap(false);
    EXPECT_EQ(Words(*splats.GetBasemap()).size(), 4u);
}

}  // namespace

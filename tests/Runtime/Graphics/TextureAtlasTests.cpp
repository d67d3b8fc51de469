// Packing textures into an atlas.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Graphics/TextureAtlas.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

namespace {

using texturetest::TextureTest;

class AtlasTest : public TextureTest {
protected:
    AtlasTest() { GetGraphicsCaps().textureSizeLimit = 4096; }
    Texture2D* Filled(int w, int h, TextureFormat format, uint8_t value, int flags = 0) {
        Texture2D* texture = NewTexture();
        EXPECT_TRUE(texture->InitTexture(w, h, format, flags));
        std::memset(texture->GetRawImageData(), value, size_t(texture->GetCompleteImageSize()));
        return texture;
    }
};

void ExpectRect(const Rectf& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(AtlasTest, TwoSquaresSideBySideWithRepeatsAndNulls) {
    Texture2D* a = Filled(64, 64, kTexFormatARGB32, 0x11);
    Texture2D* b = Filled(64, 64, kTexFormatARGB32, 0x22);
    Texture2D* atlas = NewTexture("Atlas");
    Texture2D* list[] = {a, nullptr, b, a, a};
    Rectf rects[5];
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 5, list, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(atlas->GetDataHeight(), 64);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA32);
    ExpectRect(rects[1], 0, 0, 0, 0);
    ExpectRect(rects[3], rects[0].x, 0, 0.5f, 1);
    ExpectRect(rects[4], rects[0].x, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(rects[0].x + rects[2].x, 0.5f);  // one at 0, the other at 0.5
    ExpectRect(rects[2], rects[2].x, 0, 0.5f, 1);
    // Pixels of each land in its rectangle.
    const uint8_t* pixels = atlas->GetRawImageData();
    EXPECT_EQ(pixels[(10 * 128 + int(rects[0].x * 128) + 5) * 4], 0x11);
    EXPECT_EQ(pixels[(63 * 128 + int(rects[2].x * 128) + 63) * 4], 0x22);
    EXPECT_FALSE(atlas->IsUploaded());
}

TEST_F(AtlasTest, AtlasFormatFollowsTheInputs) {
    struct Case {
        TextureFormat first, second, atlas;
    } cases[] = {
        {kTexFormatDXT1, kTexFormatDXT1, kTexFormatDXT1},
        {kTexFormatDXT1, kTexFormatDXT5, kTexFormatDXT5},
        {kTexFormatDXT1, kTexFormatRGB24, kTexFormatRGBA32},
        {kTexFormatARGB16, kTexFormatRGBA16, kTexFormatARGB16},
    };
    for (const Case& c : cases) {
        Texture2D* atlas = NewTexture();
        Texture2D* list[] = {Filled(16, 16, c.first, 0x40), Filled(8, 8, c.second, 0x50)};
        Rectf rects[2];
        ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, list, rects, 0, false, false));
        EXPECT_EQ(atlas->GetTextureFormat(), c.atlas) << c.first << " " << c.second;
    }
    GetGraphicsCaps().supportsTextureFormat[kTexFormatARGB16] = false;
    Texture2D* atlas = NewTexture();
    Texture2D* list[] = {Filled(8, 8, kTexFormatARGB16, 1)};
    Rectf rect;
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 1, list, &rect, 0, false, false));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA16);
}

TEST_F(AtlasTest, BlocksAreCopiedAndDXT1IsWidened) {
    Texture2D* one = Filled(16, 16, kTexFormatDXT1, 0x33);
    Texture2D* five = Filled(8, 8, kTexFormatDXT5, 0x44);
    Texture2D* atlas = NewTexture();
    Texture2D* list[] = {one, five};
    Rectf rects[2];
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, list, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    ExpectRect(rects[0], 0, 0, 16.f / atlas->GetDataWidth(), 16.f / atlas->GetDataHeight());
    const uint8_t* blocks = atlas->GetRawImageData();
    // The first DXT1 block widened: opaque alpha block, then its colour block.
    EXPECT_EQ(blocks[0], 0xFF);
    EXPECT_EQ(blocks[8], 0x33);
    const int blocksPerRow = atlas->GetDataWidth() / 4;
    const int fx = int(rects[1].x * atlas->GetDataWidth()) / 4, fy = int(rects[1].y * atlas->GetDataHeight()) / 4;
    EXPECT_EQ(blocks[(fy * blocksPerRow + fx) * 16], 0x44);

    // An unreadable block source is reported and its place stays empty.
    one->Apply(false, true);
    DeviceLogCapture log;
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, list, rects, 0, false, false));
    EXPECT_EQ(log.Count("Could not read texture data for texture 'Tex'. Make sure that Read/Write access is enabled "
                        "in the texture importer advanced settings"),  // the log drops the final newline
              1);
    EXPECT_EQ(atlas->GetRawImageData()[8], 0);
}

TEST_F(AtlasTest, LargeInputsShrinkAndImpossibleOnesFail) {
    // Reduced to the maximum before packing, block mode off.
    Texture2D* big = Filled(4096, 4096, kTexFormatDXT1, 0);
    Texture2D* atlas = NewTexture();
    Rectf rect;
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 1024, 1, &big, &rect, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 1024);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA32);
    ExpectRect(rect, 0, 0, 1, 1);

    // Two that fill the maximum each shrink by 3/4 until both fit.
    Texture2D* pair[] = {Filled(64, 64, kTexFormatRGBA32, 1), Filled(64, 64, kTexFormatRGBA32, 2)};
    Rectf rects[2];
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 64, 2, pair, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 64);
    EXPECT_LE(rects[0].width * 64, 32.f);

    // Padding wider than the atlas never fits: false after the rounds,
    // the atlas as it was.
    Texture2D* small = Filled(4, 4, kTexFormatRGBA32, 3);
    ASSERT_TRUE(atlas->InitTexture(2, 2, kTexFormatRGB24));
    EXPECT_FALSE(Texture2D::PackTextures(*atlas, 8, 1, &small, &rect, 16, true, false));
    EXPECT_EQ(atlas->GetDataWidth(), 2);

    // A maximum that is no power of two still ends.
    Texture2D* tall[] = {Filled(100, 40, kTexFormatRGBA32, 4), Filled(100, 40, kTexFormatRGBA32, 5),
                         Filled(100, 40, kTexFormatRGBA32, 6)};
    Rectf three[3];
    EXPECT_TRUE(Texture2D::PackTextures(*atlas, 100, 3, tall, three, 0, false, false));
}

TEST_F(AtlasTest, UploadWithMipMapsAndNoLongerReadable) {
    Texture2D* source = Filled(8, 8, kTexFormatRGBA32, 200, kTextureInitMipMaps);
    Texture2D* atlas = NewTexture();
    Rectf rect;
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 1, &source, &rect, 0, true, true));
    EXPECT_TRUE(atlas->HasMipMap());
    EXPECT_TRUE(atlas->IsUploaded());
    EXPECT_EQ(atlas->GetRawImageData(), nullptr);
    EXPECT_TRUE(atlas->IsUnreloadable());

    // Without a CPU copy of a compressed source the rectangle stays clear.
    Texture2D* compressed = Filled(8, 8, kTexFormatDXT1, 7);
    Texture2D* list[] = {compressed, Filled(8, 8, kTexFormatRGB24, 9)};
    Texture2D* second = NewTexture();
    Rectf rects[2];
    DeviceLogCapture log;
    ASSERT_TRUE(Texture2D::PackTextures(*second, 2048, 2, list, rects, 0, false, false));
    EXPECT_EQ(second->GetRawImageData()[size_t(rects[0].y * second->GetDataHeight()) * 4], 0);
}

TEST(AtlasNodeTest, SplitsAlongTheLongerLeftover) {
    AtlasNode root(0, 0, 64, 32);
    AtlasNode* first = root.Insert(false, 16, 32, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 16.f);
    AtlasNode* second = root.Insert(false, 48, 16, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, 16.f);
    EXPECT_EQ(root.Insert(false, 64, 1, 0), nullptr);
    // Block mode starts the right part on a multiple of 4.
    AtlasNode blocks(0, 0, 32, 8);
    ASSERT_NE(blocks.Insert(true, 6, 8, 0), nullptr);
    EXPECT_EQ(blocks.right->x, 8.f);
}

}  // namespace

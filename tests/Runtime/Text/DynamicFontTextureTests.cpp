#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "tests/Runtime/Text/FontTestSupport.h"

namespace {

constexpr const char* kTooLarge =
    "Failed to generate dynamic font texture, because all the needed characters do not fit onto a single texture. "
    "Try using less text or a smaller font size.";

std::vector<uint16_t> Text(const std::u16string& text) { return std::vector<uint16_t>(text.begin(), text.end()); }

bool Cache(Font& font, const std::vector<uint16_t>& text, int size = 0, unsigned style = 0,
           const std::vector<TextFormatChange>& changes = {}) {
    return font.CacheFontForText(text.data(), int(text.size()), size, style, changes);
}

// A glyph of solid coverage whose rows count up from 1.
struct Bitmap {
    std::vector<uint8_t> pixels;
    RenderedGlyph glyph;
    Bitmap(unsigned width, unsigned rows) : pixels(size_t(width) * rows) {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(1 + i);
        glyph.pixels = pixels.data();
        glyph.width = width;
        glyph.rows = rows;
        glyph.pitch = width;
        glyph.vert = Rectf(1.f, 9.f, float(width), -float(rows));
        glyph.advance = float(width) + 1.f;
    }
};

struct RebuildCounter {
    static inline int rebuilt = 0, refreshed = 0;
    RebuildCounter(void (*refresh)() = &Refresh) {
        rebuilt = refreshed = 0;
        Font::RebuildHooks hooks;
        hooks.refreshTextMeshes = refresh;
        hooks.textureRebuilt = [](Font&) { ++rebuilt; };
        Font::SetRebuildHooks(hooks);
    }
    ~RebuildCounter() { Font::SetRebuildHooks({}); }
    static void Refresh() { ++refreshed; }
};

}  // namespace

TEST(DynamicFontTexture, ANewFontStartsAt256WithBlocksFromItsSize) {
    CapsScope caps(4096, false);
    DeviceScope device;
    struct Case {
        int size, block;
    };
    for (const Case& c : {Case{16, 128}, Case{8, 64}, Case{40, 256}, Case{0, 1}}) {
        SCOPED_TRACE(c.size);
        DynamicFontScope scope(c.size);
        EXPECT_EQ(scope.font->GetTextureWidth(), 256);
        EXPECT_EQ(scope.font->GetTextureHeight(), 256);
        EXPECT_EQ(scope.font->GetBlockSize(), c.block);
        EXPECT_EQ(scope.texture->GetDataWidth(), 256);
        EXPECT_EQ(scope.texture->GetTextureFormat(), kTexFormatAlpha8);
        EXPECT_TRUE(scope.texture->IsUnreloadable());
    }
    // The whole texture is cleared through the device, once.
    ASSERT_FALSE(device.device.uploads.empty());
    EXPECT_EQ(device.device.uploads.back().width, 256);
    EXPECT_EQ(device.device.uploads.back().height, 256);
    EXPECT_TRUE(device.device.uploads.back().zero);
    EXPECT_EQ(device.device.uploads.size(), 4u) << "one clear a font";
}

TEST(DynamicFontTexture, GlyphsArePackedWithSpacingPaddingAndRotation) {
    CapsScope caps(4096, true);
    DynamicFontScope scope(16);
    Font& font = *scope.font;
    ASSERT_TRUE(font.AddRenderedGlyph('a', 16, 0, Bitmap(10, 12).glyph));
    Rectf uv, vert;
    bool flipped = true;
    ASSERT_TRUE(font.GetCharacterRenderInfo('a', 0, 0, uv, vert, flipped));
    EXPECT_FALSE(flipped);
    EXPECT_FLOAT_EQ(uv.x, 0.f);
    EXPECT_FLOAT_EQ(uv.y, 12.f / 256.f);
    EXPECT_FLOAT_EQ(uv.width, 10.f / 256.f);
    EXPECT_FLOAT_EQ(uv.height, -12.f / 256.f);
    EXPECT_EQ(vert, Rectf(1.f, 9.f, 10.f, -12.f));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('a'), 11.f);
    // The next candidate is the corner right of the 11 x 13 box.
    ASSERT_TRUE(font.AddRenderedGlyph('b', 16, 0, Bitmap(10, 12).glyph));
    font.GetCharacterRenderInfo('b', 0, 0, uv, vert, flipped);
    EXPECT_FLOAT_EQ(uv.x * 256.f, 11.f);

    // Wider than tall: stored turned, 3 wide and 5 tall.
    Bitmap wide(5, 3);
    ASSERT_TRUE(font.AddRenderedGlyph('c', 0, 0, wide.glyph));
    ASSERT_TRUE(font.GetCharacterRenderInfo('c', 0, 0, uv, vert, flipped));
    EXPECT_TRUE(flipped);
    EXPECT_FLOAT_EQ(uv.width * 256.f, 3.f);
    EXPECT_FLOAT_EQ(uv.height * 256.f, -5.f);
    EXPECT_EQ(vert, Rectf(1.f, 9.f, 5.f, -3.f)) << "the quad keeps the glyph's own shape";
    const uint8_t* texels = scope.texture->GetRawImageData();
    ASSERT_NE(texels, nullptr);
    const int x0 = int(uv.x * 256.f + 0.5f), y0 = int((uv.y + uv.height) * 256.f + 0.5f);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(texels[(y0 + r) * 256 + x0 + c], wide.pixels[size_t(3 - 1 - c) * 5 + (5 - 1 - r)])
                << r << ", " << c;

    // Padding widens the quad and the box on every side.
    font.SetCharacterPadding(2);
    ASSERT_TRUE(font.AddRenderedGlyph('d', 0, 0, Bitmap(4, 6).glyph));
    font.GetCharacterRenderInfo('d', 0, 0, uv, vert, flipped);
    EXPECT_EQ(vert, Rectf(-1.f, 11.f, 8.f, -10.f));
    EXPECT_FLOAT_EQ(uv.height * 256.f, -10.f);
}

TEST(DynamicFontTexture, RealGlyphsLandInTheTextureImage) {
    CapsScope caps(4096, true);
    DynamicFontScope scope(16);
    Font& font = *scope.font;
    ASSERT_TRUE(Cache(font, Text(u"Hello\n\u4e00")));
    EXPECT_TRUE(font.HasCharacterInTexture('H'));
    EXPECT_TRUE(font.HasCharacterInTexture('H', 16));
    EXPECT_FALSE(font.HasCharacterInTexture('\n')) << "codes below 32 are never recorded";
    EXPECT_TRUE(font.HasCharacterInTexture(0x4e00)) << "recorded empty: no face has it";
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(0x4e00), 0.f);
    EXPECT_EQ(font.GetCharacterInfos().size(), 5u);

    Rectf uv, vert;
    bool flipped = false;
    ASSERT_TRUE(font.GetCharacterRenderInfo('H', 0, 0, uv, vert, flipped));
    EXPECT_NEAR(vert.y, 12.f, 1.5f) << "the top of a capital, from the baseline, before the ascent";
    const uint8_t* texels = scope.texture->GetRawImageData();
    const int x0 = int(uv.x * 256 + 0.5f), y1 = int(uv.y * 256 + 0.5f);
    const int w = int(uv.width * 256 + 0.5f), h = -int(uv.height * 256 - 0.5f);
    int covered = 0;
    for (int y = y1 - h; y < y1; ++y)
        for (int x = x0; x < x0 + w; ++x) covered += texels[y * 256 + x] > 128;
    EXPECT_GT(covered, w * h / 4);
}

TEST(DynamicFontTexture, AMissingLowCodeIsPackedAgainAtEveryRequest) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope scope(16);
    const std::vector<uint16_t> text = {0x80};
    ASSERT_TRUE(Cache(*scope.font, text));
    ASSERT_TRUE(Cache(*scope.font, text));
    EXPECT_EQ(scope.font->GetCharacterInfos().size(), 2u);
    ASSERT_TRUE(Cache(*scope.font, text, 0, 1));
    ASSERT_TRUE(Cache(*scope.font, text, 0, 1));
    EXPECT_EQ(scope.font->GetCharacterInfos().size(), 3u) << "the sorted table answers it";
}

TEST(DynamicFontTexture, TagsChangeTheStyleOfWhatFollows) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope scope(16);
    Font& font = *scope.font;
    // "abcde<b>fg</b>h": the bold tag at 5 takes 3 characters, its end 4.
    const std::vector<uint16_t> text = Text(u"abcde<b>fg</b>h");
    TextFormatChange bold;
    bold.position = 5;
    bold.skipLength = 3;
    bold.flags = TextFormatChange::kBold;
    TextFormatChange closing;
    closing.position = 10;
    closing.skipLength = 4;
    closing.flags = TextFormatChange::kClosing;
    ASSERT_TRUE(Cache(font, text, 0, 0, {bold, closing}));
    for (char16_t c : u"abcdeh") EXPECT_TRUE(c == 0 || font.HasCharacterInTexture(c, 0, 0)) << char(c);
    EXPECT_TRUE(font.HasCharacterInTexture('f', 0, 1));
    EXPECT_TRUE(font.HasCharacterInTexture('g', 0, 1));
    EXPECT_FALSE(font.HasCharacterInTexture('f', 0, 0));
    EXPECT_FALSE(font.HasCharacterInTexture('<', 0, 0)) << "the tag's own characters are not cached";
    EXPECT_FALSE(font.HasCharacterInTexture('/', 0, 0));
    EXPECT_EQ(font.GetCharacterInfos().size(), 8u);
}

TEST(DynamicFontTexture, AFullTextureIsRebuiltThenGrownUntilTheLimit) {
    CapsScope caps(1024, false);
    DeviceScope device;
    RebuildCounter counter;
    DynamicFontScope scope(16);
    Font& font = *scope.font;
    std::vector<uint16_t> text;
    for (unsigned code = 0x21; text.size() < 300; ++code)
        if (code < 0x7f || code > 0xa0) text.push_back(uint16_t(code));
    device.device.uploads.clear();
    LogCapture log;
    EXPECT_FALSE(Cache(font, text, 120));
    int errors = 0;
    for (const std::string& message : log.Messages()) errors += message == kTooLarge;
    EXPECT_EQ(errors, 1);
    // The rebuilds at 256 x 256, 256 x 512, 512 x 512 and 512 x 1024 only
    // repacked: the texture is cleared once, at the size the call ended with.
    std::vector<std::pair<int, int>> sizes;
    for (const UploadCaptureDevice::Upload& upload : device.device.uploads)
        if (upload.x == 0 && upload.y == 0 && upload.width >= 256 && upload.height >= 256) {
            EXPECT_TRUE(upload.zero);
            sizes.emplace_back(upload.width, upload.height);
        }
    const std::vector<std::pair<int, int>> expected = {{1024, 1024}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(font.GetTextureWidth(), 1024);
    EXPECT_EQ(font.GetTextureHeight(), 1024);
    EXPECT_EQ(counter.rebuilt, 0) << "a failed request announces nothing";

    // At the limit a text that fits is cached again.
    EXPECT_TRUE(Cache(font, Text(u"fits"), 120));
    EXPECT_TRUE(font.HasCharacterInTexture('f', 120));
}

// A request that grows the texture clears it once, at its final size, and
// then uploads each glyph the final packing placed, inside the texture; none
// of the glyphs placed before a rebuild reaches the device.
TEST(DynamicFontTexture, AGrowingRequestClearsOnceAtItsFinalSizeThenUploadsItsGlyphs) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope scope(16);
    Font& font = *scope.font;
    device.device.uploads.clear();
    std::vector<uint16_t> text;
    for (uint16_t code = 'a'; code <= 'z'; ++code) text.push_back(code);
    ASSERT_TRUE(Cache(font, text, 90));
    const int width = font.GetTextureWidth(), height = font.GetTextureHeight();
    ASSERT_GT(width * height, 256 * 256);
    const std::vector<UploadCaptureDevice::Upload>& uploads = device.device.uploads;
    ASSERT_FALSE(uploads.empty());
    EXPECT_TRUE(uploads[0].x == 0 && uploads[0].y == 0 && uploads[0].width == width && uploads[0].height == height &&
                uploads[0].zero);
    for (size_t i = 1; i < uploads.size(); ++i) {
        const UploadCaptureDevice::Upload& glyph = uploads[i];
        EXPECT_FALSE(glyph.zero) << i;
        EXPECT_TRUE(glyph.x >= 0 && glyph.y >= 0 && glyph.x + glyph.width <= width && glyph.y + glyph.height <= height)
            << i;
    }
    EXPECT_EQ(uploads.size() - 1, font.GetCharacterInfos().size());
}

TEST(DynamicFontTexture, NestedRebuildsAnnounceOnce) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope scope(16);
    static Font* s_Font = nullptr;
    static int s_Depth = 0;
    s_Font = scope.font.object;
    s_Depth = 0;
    // Refreshing the text meshes caches more text, which rebuilds again.
    RebuildCounter counter([] {
        ++RebuildCounter::refreshed;
        if (s_Depth++ > 0) return;
        std::vector<uint16_t> more;
        for (uint16_t code = 'A'; code <= 'Z'; ++code) more.push_back(code);
        EXPECT_TRUE(Cache(*s_Font, more, 150));
    });
    std::vector<uint16_t> text;
    for (uint16_t code = 'a'; code <= 'z'; ++code) text.push_back(code);
    EXPECT_TRUE(Cache(*s_Font, text, 90));
    EXPECT_EQ(RebuildCounter::refreshed, 2);
    EXPECT_EQ(RebuildCounter::rebuilt, 1);
    EXPECT_GT(scope.font->GetTextureWidth() * scope.font->GetTextureHeight(), 256 * 256);
}

TEST(DynamicFontTexture, WithoutATextureNothingIsCached) {
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({EngineString("Liberation Sans")});
    font->SetFontData(ReadFontFile());
    font->OnAfterLoad(0);
    EXPECT_FALSE(Cache(*font, Text(u"A")));
    EXPECT_FALSE(font->HasCharacterInTexture('A'));
}

// A request that repacks as it grows draws each glyph once and places that
// drawing again at every repacking: it ends with the glyph records and the
// texture of a request that draws the glyph anew each time. The text holds
// the same codes plain, bold and at another size, so a glyph kept under the
// wrong size or style shows in the comparison; the 1000-pixel digits are the
// game's font pre-warmer's request.
TEST(DynamicFontTexture, AGrowingRequestDrawsEachGlyphOnceAndEndsAsOneThatRedraws) {
    CapsScope caps(4096, true);
    TextFormatChange bold, boldEnd, large, largeEnd;
    bold.position = 8;
    bold.skipLength = 3;
    bold.flags = TextFormatChange::kBold;
    boldEnd.position = 19;
    boldEnd.skipLength = 4;
    boldEnd.flags = TextFormatChange::kClosing;
    large.position = 23;
    large.skipLength = 9;
    large.size = 130;
    large.flags = TextFormatChange::kSize;
    largeEnd.position = 40;
    largeEnd.skipLength = 7;
    largeEnd.flags = TextFormatChange::kClosing;
    struct Case {
        const char16_t* text;
        int size;
        std::vector<TextFormatChange> changes;
    };
    const Case cases[] = {
        {u"abcdefgh<b>abcdefgh</b><size=130>abcdefgh</size>", 70, {bold, boldEnd, large, largeEnd}},
        {u"0123456789,.:x+%", 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        DynamicFontScope kept(16), redrawn(16);
        ASSERT_TRUE(Cache(*kept.font, Text(c.text), c.size, 0, c.changes));
        Font::SetGlyphKeepingForTesting(false);
        const bool cached = Cache(*redrawn.font, Text(c.text), c.size, 0, c.changes);
        Font::SetGlyphKeepingForTesting(true);
        ASSERT_TRUE(cached);

        ASSERT_GT(kept.font->GetTextureWidth() * kept.font->GetTextureHeight(), 256 * 256) << "it grew";
        EXPECT_EQ(kept.font->GetTextureWidth(), redrawn.font->GetTextureWidth());
        EXPECT_EQ(kept.font->GetTextureHeight(), redrawn.font->GetTextureHeight());
        const auto& a = kept.font->GetCharacterInfos();
        const auto& b = redrawn.font->GetCharacterInfos();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].index, b[i].index);
            EXPECT_EQ(a[i].size, b[i].size);
            EXPECT_EQ(a[i].style, b[i].style);
            EXPECT_EQ(a[i].flipped, b[i].flipped);
            EXPECT_EQ(a[i].width, b[i].width);
            EXPECT_TRUE(a[i].uv == b[i].uv && a[i].vert == b[i].vert);
        }
        const size_t bytes = size_t(kept.font->GetTextureWidth()) * size_t(kept.font->GetTextureHeight());
        ASSERT_NE(kept.texture->GetRawImageData(), nullptr);
        ASSERT_NE(redrawn.texture->GetRawImageData(), nullptr);
        EXPECT_TRUE(std::equal(kept.texture->GetRawImageData(), kept.texture->GetRawImageData() + bytes,
                               redrawn.texture->GetRawImageData()));
    }
}

// A glyph texture given mip maps (text drawn at a third of its glyphs' size
// on a small screen) keeps them through its clears and growth: the glyphs go
// into its image, whose smaller levels are made again and uploaded whole, so
// that a "+" keeps both its strokes where the text is drawn small.
TEST(DynamicFontTexture, AMipMappedTextureKeepsBothStrokesOfAPlusInItsSmallerLevels) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope scope(16, ReadFontFile(), false);
    ASSERT_TRUE(scope.texture->InitTexture(1, 1, kTexFormatAlpha8, kTextureInitMipMaps, 1));
    Font& font = *scope.font;
    font.OnAfterLoad(0);
    device.device.uploads.clear();
    std::vector<uint16_t> text = Text(u"+");
    for (uint16_t code = 'a'; code <= 'z'; ++code) text.push_back(code);
    ASSERT_TRUE(Cache(font, text, 90));
    Texture2D& texture = *scope.texture;
    const int width = font.GetTextureWidth(), height = font.GetTextureHeight();
    ASSERT_GT(width * height, 256 * 256) << "the request grew the texture";
    EXPECT_TRUE(texture.HasMipMap());
    EXPECT_EQ(texture.CountMipmaps(), 1 + int(std::log2(std::max(width, height))));
    ASSERT_FALSE(device.device.uploads.empty());
    for (const UploadCaptureDevice::Upload& upload : device.device.uploads)
        EXPECT_TRUE(upload.x == 0 && upload.y == 0 && upload.width == width && upload.height == height)
            << "whole uploads only, with the levels made from the image";

    Rectf uv, vert;
    bool flipped = false;
    ASSERT_TRUE(font.GetCharacterRenderInfo('+', 90, 0, uv, vert, flipped));
    ASSERT_FALSE(flipped);
    // The glyph's box at level 2, a quarter of its size each way: some row
    // and some column there each hold a stroke across most of the box.
    ImageReference level;
    ASSERT_TRUE(texture.GetImageReference(&level, 0, 2));
    const auto texel = [&](int x, int y) { return level.GetImageData()[size_t(y) * size_t(level.GetRowBytes()) + size_t(x)]; };
    const int x0 = int(uv.x * float(level.GetWidth())), x1 = int(std::ceil((uv.x + uv.width) * float(level.GetWidth())));
    const int y0 = int((uv.y + uv.height) * float(level.GetHeight())), y1 = int(std::ceil(uv.y * float(level.GetHeight())));
    ASSERT_GE(x1 - x0, 5);
    ASSERT_GE(y1 - y0, 5);
    int longestRow = 0, longestColumn = 0;
    for (int y = y0; y < y1; ++y) {
        int run = 0;
        for (int x = x0; x < x1; ++x) run += texel(x, y) > 60;
        longestRow = std::max(longestRow, run);
    }
    for (int x = x0; x < x1; ++x) {
        int run = 0;
        for (int y = y0; y < y1; ++y) run += texel(x, y) > 60;
        longestColumn = std::max(longestColumn, run);
    }
    EXPECT_GE(longestRow, (x1 - x0) * 2 / 3);
    EXPECT_GE(longestColumn, (y1 - y0) * 2 / 3);
}

// Glyphs added by later requests make again only the levels over them; the
// chain is still the one made whole from the texture's image, request after
// request, through the texture's growth.
TEST(DynamicFontTexture, LaterGlyphsLeaveTheMipChainAsIfMadeWhole) {
    CapsScope caps(4096, false);
    DeviceScope device;
    DynamicFontScope scope(16, ReadFontFile(), false);
    ASSERT_TRUE(scope.texture->InitTexture(1, 1, kTexFormatAlpha8, kTextureInitMipMaps, 1));
    Font& font = *scope.font;
    font.OnAfterLoad(0);
    Texture2D& texture = *scope.texture;
    const char16_t* requests[] = {u"+ab", u"c", u"XYZ", u"0123456789", u"qwertyuiop"};
    const int sizes[] = {40, 40, 40, 60, 90};
    for (size_t r = 0; r < std::size(requests); ++r) {
        ASSERT_TRUE(Cache(font, Text(requests[r]), sizes[r]));
        const int width = font.GetTextureWidth(), height = font.GetTextureHeight();
        size_t bytes = 0;
        for (int w = width, h = height;; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
            bytes += size_t(w) * size_t(h);
            if (w == 1 && h == 1) break;
        }
        const uint8_t* data = texture.GetRawImageData();
        ASSERT_NE(data, nullptr);
        std::vector<uint8_t> whole(data, data + bytes);
        CreateCoverageMipMap(whole.data(), width, height);
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), data)) << "after request " << r;
    }
}

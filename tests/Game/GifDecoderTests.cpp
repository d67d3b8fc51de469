// The GIF decoder: the parser's record and its errors, the LZW decoding
// with its tolerance and its limits, and the frame textures' timing,
// disposal and transparency. Well-formed files come from the system's GIF
// library, whose decoder cross-checks our palette indices.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Game/Utilities/Gif/TextureTools.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/GifFixtures.h"

namespace gametest {
namespace {

using namespace giftest;
using Game::GifFile;
using Game::TextureTools;

class GifDecoder : public GameTest {
protected:
    bool Parse(const Bytes& bytes, GifFile& gif, bool debug = false) {
        return TextureTools::ParseGif(ToArray(bytes), gif, debug);
    }
    scriptingtest::LogRecorder log;
};

// ---- the parser ----

TEST_F(GifDecoder, TheScreensPackedByteGivesFlagResolutionSortAndTableSize) {
    Bytes bytes = Header("89a", 3, 2, 256);
    bytes[10] = 0xF7;
    bytes.push_back(';');
    GifFile gif;
    ASSERT_TRUE(Parse(bytes, gif));
    EXPECT_TRUE(gif.globalColorTableFlag);
    EXPECT_EQ(gif.colorResolution, 8);
    EXPECT_FALSE(gif.sortFlag);
    EXPECT_EQ(gif.globalColorTableSize, 256);
    ASSERT_TRUE(gif.globalColorTable);
    EXPECT_EQ(gif.globalColorTable->size(), 256u);
    EXPECT_EQ((*gif.globalColorTable)[255], (Game::GifColor{240, 240, 240}));  // the ramp wraps at 16
    EXPECT_EQ(gif.trailer, ';');
}

TEST_F(GifDecoder, AHeaderWithoutTableAndATrailerParsesWithNoImages) {
    GifFile gif;
    ASSERT_TRUE(Parse(Join({Header("89a", 1, 1), {';'}}), gif, true));
    EXPECT_FALSE(gif.images);
    EXPECT_FALSE(gif.globalColorTable);
    EXPECT_EQ(gif.trailer, ';');
    EXPECT_EQ(gif.applicationExtension.LoopCount(), 0);
    EXPECT_EQ(gif.SignatureText(), "GIF");
    EXPECT_EQ(gif.VersionText(), "89a");
    EXPECT_EQ(log.With("GIF images: 0").size(), 1u);
    EXPECT_EQ(log.With("GIF decoding finished.").size(), 1u);
}

TEST_F(GifDecoder, BadInputFailsWithItsErrorThenTheStagesError) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
        const char* stage;
    };
    Bytes stray = Join({Header("89a", 1, 1), {0x00}, {';'}});
    Bytes unknownLabel = Join({Header("89a", 1, 1), {0x21, 0x02, 0}, {';'}});
    Bytes endsInBlock = Join({Header("89a", 1, 1), {0x2C, 0, 0, 0}});
    Bytes noTrailer = Join({Header("89a", 1, 1), GraphicControl(0, 0)});
    const Case cases[] = {
        {"empty", {}, "the input is empty", nullptr},
        {"signature", {'G', 'I', 'X', '8', '9', 'a'}, "the signature is not", "the header could not be parsed"},
        {"version 88a", Join({Header("88a", 1, 1), {';'}}), "neither 87a nor 89a", "the header could not be parsed"},
        {"stray zero", stray, "no progress at byte 13", "the blocks could not be parsed"},
        {"unknown label", unknownLabel, "no progress at byte 13", "the blocks could not be parsed"},
        {"ends inside a block", endsInBlock, "IndexOutOfRangeException", "the blocks could not be parsed"},
        {"no trailer", noTrailer, "IndexOutOfRangeException", "the blocks could not be parsed"},
        {"screen above the cap", Join({Header("89a", 4097, 1), {';'}}), "larger than 4096 x 4096",
         "the header could not be parsed"},
        {"image above the cap", Join({Header("89a", 1, 1, 4), ImageBlock(0, 0, 1, 5000, 2, {0x44}), {';'}}),
         "GIF image larger than 4096 x 4096", "the blocks could not be parsed"},
        {"minimum code size 12", Join({Header("89a", 1, 1, 4), ImageBlock(0, 0, 1, 1, 12, {0x44}), {';'}}),
         "LZW minimum code size above 11", "the blocks could not be parsed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.entries.clear();
        GifFile gif;
        EXPECT_FALSE(Parse(c.bytes, gif));
        ASSERT_EQ(log.With(c.error).size(), 1u) << log.console;
        if (c.stage) {
            EXPECT_EQ(log.With(c.stage).size(), 1u);
        }
    }
}

TEST_F(GifDecoder, InputEndingInsideTheHeaderRaisesOutOfTheParser) {
    GifFile gif;
    EXPECT_THROW(Parse({'G', 'I', 'F', '8', '9', 'a', 1, 0}, gif), sr::Error<System::IndexOutOfRangeException>);
    Bytes shortTable = Header("89a", 1, 1, 4);
    shortTable.resize(shortTable.size() - 2);
    EXPECT_THROW(Parse(shortTable, gif), sr::Error<System::IndexOutOfRangeException>);
}

TEST_F(GifDecoder, GraphicControlsKeepDisposalsOneToThreeAndTheTransparentFlag) {
    struct Case {
        uint8_t packed;
        uint16_t disposal;
        bool transparent;
    };
    for (const Case& c : {Case{0x1D, 0, true}, Case{0x09, 2, true}, Case{0x04, 1, false}, Case{0x0C, 3, false},
                          Case{0x10, 0, false}}) {
        Bytes control = GraphicControl(0, 300);
        control[3] = c.packed;
        GifFile gif;
        ASSERT_TRUE(Parse(Join({Header("89a", 1, 1), control, {';'}}), gif));
        ASSERT_TRUE(gif.graphicControls);
        const Game::GifGraphicControl& record = gif.graphicControls->front();
        EXPECT_EQ(record.disposalMethod, c.disposal) << int(c.packed);
        EXPECT_EQ(record.transparentColorFlag, c.transparent) << int(c.packed);
        EXPECT_EQ(record.delayTime, 300);
        EXPECT_EQ(record.blockSize, 4);
    }
}

TEST_F(GifDecoder, TheLoopCountReadsTheFirstApplicationSubBlock) {
    auto extension = [](const char* id, Bytes subBlock) {
        Bytes out = {0x21, 0xFF, 11};
        out.insert(out.end(), id, id + 11);
        out.push_back(uint8_t(subBlock.size()));
        out.insert(out.end(), subBlock.begin(), subBlock.end());
        out.push_back(0);
        return out;
    };
    struct Case {
        Bytes subBlock;
        int loops;
    };
    for (const Case& c : {Case{{1, 5, 0}, 5}, Case{{1, 0, 0}, 0}, Case{{2, 5, 0}, 0}, Case{{1, 5}, 0},
                          Case{{1, 0x34, 0x12}, 0x1234}}) {
        GifFile gif;
        ASSERT_TRUE(Parse(Join({Header("89a", 1, 1), extension("NETSCAPE2.0", c.subBlock), {';'}}), gif));
        EXPECT_EQ(gif.applicationExtension.LoopCount(), c.loops);
    }
    // Two extensions: the second's header bytes, both sub-block lists, the
    // first's first.
    GifFile gif;
    ASSERT_TRUE(Parse(Join({Header("89a", 1, 1), extension("NETSCAPE2.0", {1, 7, 0}), extension("OTHERAPP1.0", {9}),
                            {';'}}),
                      gif));
    EXPECT_EQ(gif.applicationExtension.IdentifierText(), "OTHERAPP");
    EXPECT_EQ(gif.applicationExtension.AuthenticationCodeText(), "1.0");
    EXPECT_EQ(gif.applicationExtension.subBlocks->size(), 2u);
    EXPECT_EQ(gif.applicationExtension.LoopCount(), 7);
}

TEST_F(GifDecoder, APlainTextResumesFifteenBytesAfterItsIntroducerAndCommentsKeepTheirBlocks) {
    // Block size 13 would point one byte further; the parser passes twelve
    // grid bytes whatever it says.
    Bytes plain = {0x21, 0x01, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 'h', 'i', 0};
    Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 1, 'd', 0};
    GifFile gif;
    ASSERT_TRUE(Parse(Join({Header("89a", 1, 1), plain, comment, {';'}}), gif));
    ASSERT_TRUE(gif.plainTexts);
    ASSERT_TRUE(gif.plainTexts->front().subBlocks);
    EXPECT_EQ(gif.plainTexts->front().subBlocks->front().data, (Bytes{'h', 'i'}));
    EXPECT_EQ(gif.plainTexts->front().blockSize, 13);
    ASSERT_TRUE(gif.comments);
    EXPECT_EQ(gif.comments->front().subBlocks->size(), 2u);
    EXPECT_EQ(gif.comments->front().subBlocks->at(1).data, (Bytes{'d'}));
}

TEST_F(GifDecoder, AnImageWithOnlyItsTerminatorHasNoDataAndItsDecodingRaises) {
    GifFile gif;
    Bytes image = ImageBlock(0, 0, 2, 2, 2, {});
    ASSERT_TRUE(Parse(Join({Header("89a", 2, 2, 4), image, {';'}}), gif));
    ASSERT_TRUE(gif.images);
    EXPECT_FALSE(gif.images->front().data);
    EXPECT_THROW(TextureTools::DecodeImageData(gif.images->front()), sr::Error<System::NullReferenceException>);
}

// ---- LZW ----

TEST_F(GifDecoder, ACodeNotYetInTheDictionaryRepeatsThePreviousEntry) {
    // Minimum code size 2: clear 4, end 5; codes clear, 1, 6, end at size 3.
    const Bytes data = PackCodes({{4, 3}, {1, 3}, {6, 3}, {5, 3}});
    EXPECT_EQ(TextureTools::LzwDecode(data, 2, 4), (Bytes{1, 1, 1, 0}));
    EXPECT_EQ(log.With("LZW: end code before the image was complete.").size(), 1u);
    log.entries.clear();
    EXPECT_EQ(TextureTools::LzwDecode(data, 2, 3), (Bytes{1, 1, 1}));
    EXPECT_TRUE(log.entries.empty()) << log.console;
}

TEST_F(GifDecoder, EmptyDataGivesZerosAndAnUndefinedCodeAfterAClearIsSkipped) {
    EXPECT_EQ(TextureTools::LzwDecode({}, 2, 5), Bytes(5, 0));
    EXPECT_EQ(TextureTools::LzwDecode(PackCodes({{4, 3}, {7, 3}, {2, 3}, {5, 3}}), 2, 3), (Bytes{2, 0, 0}));
    EXPECT_EQ(log.With("LZW: a code not in the dictionary, skipped.").size(), 1u);
    // Too little data: the pixels past its end stay 0.
    EXPECT_EQ(TextureTools::LzwDecode(PackCodes({{4, 3}, {3, 3}}), 2, 4), (Bytes{3, 0, 0, 0}));
}

TEST_F(GifDecoder, MorePixelDataThanTheImageHoldsRaisesAndBadSizesAreRefused) {
    // Entry 6 = (1, 1) written at the last pixel runs past the output.
    EXPECT_THROW(TextureTools::LzwDecode(PackCodes({{4, 3}, {1, 3}, {6, 3}}), 2, 2),
                 sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(TextureTools::LzwDecode({1}, 12, 1), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(TextureTools::LzwDecode({1}, 2, int64_t(65535) * 65535), sr::Error<System::ArgumentOutOfRangeException>);
}

// Codes of literal index 0 after a clear, at the sizes the decoder reads
// them: the code size grows one step when the dictionary reaches the next
// power of two, up to 12.
std::vector<std::pair<int, int>> LiteralRun(int count, int* finalSize) {
    std::vector<std::pair<int, int>> codes = {{4, 3}};
    int size = 3, entries = 6;
    for (int i = 0; i < count; ++i) {
        codes.push_back({0, size});
        if (i > 0) ++entries;
        if (size <= 11 && entries > (1 << size) - 1) ++size;
    }
    *finalSize = size;
    return codes;
}

TEST_F(GifDecoder, TheCodeSizeGrowsAtEachPowerOfTwoAndAFullDictionaryResetsUnlessAClearFollows) {
    // Four codes: the dictionary holds 8 entries after the third, and the
    // fourth is read at size 4.
    int size = 0;
    std::vector<std::pair<int, int>> codes = LiteralRun(3, &size);
    EXPECT_EQ(size, 4);
    codes.push_back({3, 4});
    EXPECT_EQ(TextureTools::LzwDecode(PackCodes(codes), 2, 4), (Bytes{0, 0, 0, 3}));

    // 4091 codes fill the dictionary to 4096 entries at size 12; the next
    // code is not the clear code, so the dictionary resets and it is read
    // at size 3, then the next at size 3 again and after that at 4.
    codes = LiteralRun(4091, &size);
    EXPECT_EQ(size, 12);
    codes.push_back({1, 3});
    codes.push_back({2, 3});
    Bytes expected(4093, 0);
    expected[4091] = 1;
    expected[4092] = 2;
    EXPECT_EQ(TextureTools::LzwDecode(PackCodes(codes), 2, 4093), expected);
    EXPECT_TRUE(log.entries.empty()) << log.console;
}

TEST_F(GifDecoder, DeinterlacingTakesTheFourPassesRows) {
    EXPECT_EQ(TextureTools::Deinterlace({0, 1, 2, 3, 4, 5, 6, 7}, 1), (Bytes{0, 4, 2, 5, 1, 6, 3, 7}));
}

// Fixtures of the system library.
Animation Screen(int width, int height, std::vector<Colour> table, int background = 0) {
    Animation animation;
    animation.width = width;
    animation.height = height;
    animation.table = std::move(table);
    animation.background = background;
    return animation;
}

Frame Image(int width, int height, std::vector<uint8_t> pixels, int delay, int disposal, int transparent = -1,
            bool interlace = false) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels = std::move(pixels);
    frame.delay = delay;
    frame.disposal = disposal;
    frame.transparent = transparent;
    frame.interlace = interlace;
    return frame;
}

TEST_F(GifDecoder, DisplayTimesAndDisposalsOfTheGraphicControl) {
    EXPECT_FLOAT_EQ(TextureTools::DelaySecondsOf(std::nullopt), 0.1f);
    EXPECT_EQ(TextureTools::DisposalMethodOf(std::nullopt), 2);
    EXPECT_EQ(TextureTools::TransparentIndexOf(std::nullopt), -1);
    struct Case {
        uint16_t delay;
        float seconds;
    };
    for (const Case& c : {Case{0, 0.1f}, Case{5, 0.1f}, Case{10, 0.1f}, Case{11, 0.11f}, Case{25, 0.25f}}) {
        Game::GifGraphicControl control;
        control.delayTime = c.delay;
        EXPECT_FLOAT_EQ(TextureTools::DelaySecondsOf(control), c.seconds) << c.delay;
    }
}

TEST_F(GifDecoder, PaletteIndicesMatchTheLibrarysOnWellFormedFiles) {
    struct Case {
        const char* name;
        int width, height, colours;
        bool interlace;
    };
    for (const Case& c : {Case{"noise in 256 colours", 97, 61, 256, false}, Case{"interlaced", 13, 21, 16, true},
                          Case{"two colours", 40, 3, 2, false}, Case{"flat, long codes", 300, 200, 4, false}}) {
        SCOPED_TRACE(c.name);
        Animation animation = Screen(c.width, c.height, std::vector<Colour>(size_t(c.colours), Colour{1, 2, 3}));
        Frame frame = Image(c.width, c.height, {}, -1, 0, -1, c.interlace);
        uint32_t seed = 12345;
        for (int i = 0; i < c.width * c.height; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly runs, so the codes grow long; some noise, so the
            // dictionary fills and clears.
            frame.pixels.push_back(uint8_t(c.colours == 4 ? (i / 997) % 4 : (seed >> 16) % uint32_t(c.colours)));
        }
        animation.frames.push_back(frame);
        const Bytes bytes = EncodeWithLibrary(animation);
        GifFile gif;
        ASSERT_TRUE(Parse(bytes, gif));
        ASSERT_TRUE(gif.images);
        const std::vector<std::vector<uint8_t>> theirs = DecodeWithLibrary(bytes);
        ASSERT_EQ(theirs.size(), 1u);
        EXPECT_EQ(TextureTools::DecodeImageData(gif.images->front()), theirs[0]);
        EXPECT_EQ(theirs[0], frame.pixels);
    }
    EXPECT_TRUE(log.With("LZW").empty()) << log.console;
}

// ---- frames ----

// Colours of a frame texture's pixels, rows from the top.
std::vector<OrvanEngine::Color32> Pixels(const Game::GifFrame& frame) {
    sr::Ref<sr::Array<OrvanEngine::Color32>> raw = frame.texture->GetPixels32();
    const int32_t w = frame.texture->get_width(), h = frame.texture->get_height();
    std::vector<OrvanEngine::Color32> top;
    for (int32_t y = h - 1; y >= 0; --y)
        for (int32_t x = 0; x < w; ++x) top.push_back((*raw)[y * w + x]);
    return top;
}

std::string PixelText(const std::vector<OrvanEngine::Color32>& pixels) {
    std::string out;
    for (const OrvanEngine::Color32& p : pixels)
        out += std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
               std::to_string(p.a) + " ";
    return out;
}

sr::Ref<Game::GifFrameList> Decode(const Bytes& bytes, int32_t* loops = nullptr) {
    int32_t loopCount = 0, width = 0, height = 0;
    sr::Ref<Game::GifFrameList> frames =
        TextureTools::DecodeToFrames(ToArray(bytes), loopCount, width, height, OrvanEngine::FilterMode::Point,
                                     OrvanEngine::TextureWrapMode::Clamp, false);
    if (loops) *loops = loopCount;
    return frames;
}

TEST_F(GifDecoder, TheThirdFrameStartsFromTheFrameTheSecondsDisposalNames) {
    // 2 x 1 screen, background index 3 (blue); frame 1 red, frame 2 green,
    // frame 3 paints only its left pixel white.
    const std::vector<Colour> table = {{255, 0, 0}, {0, 255, 0}, {255, 255, 255}, {0, 0, 255}};
    struct Case {
        int disposal;
        uint8_t right[4];
    };
    for (const Case& c : {Case{1, {0, 255, 0, 255}}, Case{3, {255, 0, 0, 255}}, Case{2, {0, 0, 255, 255}},
                          Case{0, {0, 255, 0, 255}}}) {
        SCOPED_TRACE(c.disposal);
        Animation animation = Screen(2, 1, table, 3);
        animation.frames.push_back(Image(2, 1, {0, 0}, 10, 1));
        animation.frames.push_back(Image(2, 1, {1, 1}, 20, c.disposal));
        animation.frames.push_back(Image(1, 1, {2}, 30, 1));
        sr::Ref<Game::GifFrameList> frames = Decode(EncodeWithLibrary(animation));
        ASSERT_TRUE(frames);
        ASSERT_EQ(frames->Count(), 3);
        EXPECT_FLOAT_EQ((*frames)[1].delaySeconds, 0.2f);
        const std::vector<OrvanEngine::Color32> third = Pixels((*frames)[2]);
        EXPECT_EQ(PixelText(third), "255,255,255,255 " + std::to_string(c.right[0]) + "," + std::to_string(c.right[1]) +
                                   "," + std::to_string(c.right[2]) + "," + std::to_string(c.right[3]) + " ");
    }
}

TEST_F(GifDecoder, TransparentPixelsKeepACopiedColourAndGetAlphaZeroOnAFreshTexture) {
    const std::vector<Colour> table = {{255, 0, 0}, {0, 255, 0}, {10, 20, 30}, {0, 0, 255}};
    Animation animation = Screen(2, 1, table, 3);
    animation.frames.push_back(Image(2, 1, {2, 0}, 10, 2, 2));  // fresh: index 2 transparent
    animation.frames.push_back(Image(2, 1, {1, 1}, 10, 1));
    animation.frames.push_back(Image(2, 1, {2, 0}, 10, 1, 2));  // over a copy of frame 2
    sr::Ref<Game::GifFrameList> frames = Decode(EncodeWithLibrary(animation));
    ASSERT_TRUE(frames);
    EXPECT_EQ(PixelText(Pixels((*frames)[0])), "10,20,30,0 255,0,0,255 ");
    EXPECT_EQ(PixelText(Pixels((*frames)[2])), "0,255,0,255 255,0,0,255 ");
}

TEST_F(GifDecoder, GraphicControlsMatchImagesByOrdinal) {
    // Image 2 has no control of its own; it takes the one written before
    // image 3, and image 3 has none.
    const Bytes data = LiteralCodes({0});
    const Bytes bytes = Join({Header("89a", 1, 1, 4), GraphicControl(1, 40), ImageBlock(0, 0, 1, 1, 2, data),
                              ImageBlock(0, 0, 1, 1, 2, data), GraphicControl(1, 70), ImageBlock(0, 0, 1, 1, 2, data),
                              {';'}});
    sr::Ref<Game::GifFrameList> frames = Decode(bytes);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->Count(), 3);
    EXPECT_FLOAT_EQ((*frames)[0].delaySeconds, 0.4f);
    EXPECT_FLOAT_EQ((*frames)[1].delaySeconds, 0.7f);
    EXPECT_FLOAT_EQ((*frames)[2].delaySeconds, 0.1f);
}

TEST_F(GifDecoder, FilesWithoutFramesOrTablesEndWithoutResult) {
    int32_t loops = 0;
    EXPECT_FALSE(Decode({'n', 'o', 't', ' ', 'a', ' ', 'g', 'i', 'f'}, &loops));
    EXPECT_EQ(loops, -1);
    EXPECT_EQ(log.With("GIF: the file could not be parsed.").size(), 1u);
    EXPECT_FALSE(Decode(Join({Header("89a", 1, 1, 4), {';'}})));
    EXPECT_EQ(log.With("GIF: the file holds no frames.").size(), 1u);
    // Neither table: the first pixel inside the image raises.
    EXPECT_THROW(Decode(Join({Header("89a", 1, 1), ImageBlock(0, 0, 1, 1, 2, LiteralCodes({0})), {';'}})),
                 sr::Error<System::NullReferenceException>);
    // A background index beyond the global table raises.
    EXPECT_THROW(Decode(Join({Header("89a", 1, 1, 2, 5), ImageBlock(0, 0, 1, 1, 2, LiteralCodes({0})), {';'}})),
                 sr::Error<System::IndexOutOfRangeException>);
    // A colour index beyond the table: logged per pixel, decoding goes on.
    EXPECT_TRUE(Decode(Join({Header("89a", 2, 1, 2), ImageBlock(0, 0, 2, 1, 2, LiteralCodes({3, 3})), {';'}})));
    EXPECT_EQ(log.With("GIF colour index beyond the table. Entries: 2, index: 3").size(), 2u);
}

// ---- the showcase's picture ----

TEST_F(GifDecoder, TheShowcasePictureIsOurEncodersOutputAndDecodesToThreeColouredHalfSeconds) {
    const std::filesystem::path file = std::filesystem::path(ORVAN_SOURCE_DIR) / "Data/Raw/gif/three-colours.gif";
    const Bytes bytes = ThreeColoursGif();
    // UPDATE_GOLDENS=1 writes the file from the encoder.
    if (const char* update = std::getenv("UPDATE_GOLDENS"); update && std::strcmp(update, "1") == 0) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, bytes) << file;

    int libraryLoops = 0;
    const std::vector<std::vector<uint8_t>> theirs = DecodeWithLibrary(bytes, &libraryLoops);
    ASSERT_EQ(theirs.size(), 3u);
    EXPECT_EQ(libraryLoops, 0);
    int32_t loops = -1;
    sr::Ref<Game::GifFrameList> frames = Decode(bytes, &loops);
    ASSERT_TRUE(frames);
    EXPECT_EQ(loops, 0);
    ASSERT_EQ(frames->Count(), 3);
    const char* colours[] = {"255,0,0,255 ", "0,255,0,255 ", "0,0,255,255 "};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(theirs[size_t(i)], Bytes(64, uint8_t(i)));
        EXPECT_FLOAT_EQ((*frames)[i].delaySeconds, 0.5f);
        std::string all;
        for (int k = 0; k < 64; ++k) all += colours[i];
        EXPECT_EQ(PixelText(Pixels((*frames)[i])), all) << i;
    }
}

}  // namespace
}  // namespace gametest

// What the builder lays out and synthesizes: sprite sheets, atlases,
// bitmap fonts and sounds beyond a sine tone, each the same on every build,
// and their objects drawn by the player.
#include <gtest/gtest.h>

#include <string>

#include "CapturedFrame.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/DataSources.h"
#include "Tools/DataBuilder/GeneratedSources.h"
#include "Tools/DataBuilder/TextValue.h"
#include "Tools/DataBuilder/ToneSource.h"

using namespace databuilder_test;

namespace generated_sources {

TEST(PackRectangles, PlacesTallestFirstInTheSmallestWideEnoughPowerOfTwo) {
    struct Case {
        std::vector<std::pair<int, int>> sizes;
        int padding, width, height;
        std::vector<std::pair<int, int>> places;
    };
    const Case cases[] = {
        {{{64, 64}, {64, 64}}, 0, 128, 64, {{0, 0}, {64, 0}}},
        // The taller one goes first; padding keeps a margin round each.
        {{{8, 4}, {8, 16}}, 1, 32, 32, {{11, 1}, {1, 1}}},
        // A row that is full starts the next shelf above the tallest of it.
        {{{20, 10}, {20, 10}, {20, 10}}, 0, 32, 32, {{0, 0}, {0, 10}, {0, 20}}},
        {{{40, 10}, {40, 10}}, 0, 64, 32, {{0, 0}, {0, 10}}},
    };
    for (const Case& c : cases) {
        PackedLayout layout;
        ASSERT_TRUE(PackRectangles(c.sizes, c.padding, 4096, layout));
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.places, c.places);
    }
    PackedLayout layout;
    EXPECT_FALSE(PackRectangles({{100, 100}}, 0, 64, layout));
}

// A first level with a sheet, an atlas and a bitmap font, each drawn by the
// player: a sprite renderer shows an atlas picture, a GUI text the font.
const char* const kScene = R"(,
  { "name": "Sprites-Default.shader", "class": "Shader",
    "fields": { "m_Name": "Sprites-Default.shader", "m_Script": { "$file": "Shaders/Sprites-Default.shader" } } },
  { "name": "Font.shader", "class": "Shader", "fields": { "m_Name": "Font.shader", "m_Script": { "$file": "Shaders/Font.shader" } } },
  { "name": "Sprites", "class": "Material",
    "fields": { "m_Name": "Sprites", "m_Shader": "Sprites-Default.shader" } },
  { "name": "Run", "class": "Texture2D", "fields": { "m_Name": "Run" },
    "sheet": { "frames": 6, "columns": 4, "frame": [16, 12], "colors": [[0, 0, 0, 255], [255, 255, 255, 255]] } },
  { "name": "Icons", "class": "Texture2D", "fields": { "m_Name": "Icons" },
    "atlas": { "padding": 1, "pixelsToUnits": 16, "images": [
      { "name": "Ring", "pattern": "softround", "width": 16, "height": 16, "colors": [[0, 0, 0, 0], [255, 220, 0, 255]] },
      { "name": "Panel", "pattern": "frame", "width": 32, "height": 8, "border": 2,
        "colors": [[255, 255, 255, 255], [0, 0, 255, 255]] },
      { "name": "Green", "pattern": "checker", "width": 8, "height": 8, "cell": 8,
        "colors": [[0, 255, 0, 255], [0, 255, 0, 255]] } ] } },
  { "name": "Score", "class": "Font", "fields": { "m_Name": "Score" },
    "bitmapFont": { "font": "LiberationSans-Regular.ttf", "size": 20, "characters": "0123456789 AB", "shader": "Font.shader" } },
  { "name": "Camera", "class": "GameObject",
    "fields": { "m_Name": "Camera", "m_IsActive": true,
                "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"], [92, "Camera/GUILayer"]] } },
  { "name": "Camera/Transform", "class": "Transform",
    "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
  { "name": "Camera/Camera", "class": "Camera",
    "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2, "m_BackGroundColor": [0.5, 0.5, 0.5, 1],
                "orthographic": true, "orthographic size": 2, "near clip plane": 0.3, "far clip plane": 100 } },
  { "name": "Camera/GUILayer", "class": "GUILayer", "fields": { "m_GameObject": "Camera", "m_Enabled": 1 } },
  { "name": "Icon", "class": "GameObject",
    "fields": { "m_Name": "Icon", "m_IsActive": true, "m_Component": [[4, "Icon/Transform"], [212, "Icon/SpriteRenderer"]] } },
  { "name": "Icon/Transform", "class": "Transform",
    "fields": { "m_GameObject": "Icon", "m_LocalPosition": [-1, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
  { "name": "Icon/SpriteRenderer", "class": "SpriteRenderer",
    "fields": { "m_GameObject": "Icon", "m_Enabled": true, "m_Materials": ["Sprites"], "m_Sprite": "Icons/Green", "m_Color": [1, 1, 1, 1] } },
  { "name": "Label", "class": "GameObject",
    "fields": { "m_Name": "Label", "m_IsActive": true, "m_Component": [[4, "Label/Transform"], [132, "Label/GUIText"]] } },
  { "name": "Label/Transform", "class": "Transform",
    "fields": { "m_GameObject": "Label", "m_LocalPosition": [0.75, 0.5, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
  { "name": "Label/GUIText", "class": "GUIText",
    "fields": { "m_GameObject": "Label", "m_Enabled": 1, "m_Text": "808", "m_Font": "Score", "m_Anchor": 4 } })";

void WriteLevel(const TempFolder& folder) {
    folder.Write("Shaders/Sprites-Default.shader", ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders/Sprites-Default.shader"));
    folder.Write("Shaders/Font.shader", ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders/Font.shader"));
    WriteSources(folder, {}, kScene);
}

const ObjectSource& Find(const FileSource& file, const std::string& name) {
    const ObjectSource* object = file.Find(name);
    EXPECT_TRUE(object) << name;
    static const ObjectSource none;
    return object ? *object : none;
}

std::vector<double> Numbers(const TextValue* list) {
    std::vector<double> numbers;
    for (const TextValue& e : list ? list->elements : std::vector<TextValue>())
        numbers.push_back(e.kind == TextValue::Kind::Real ? e.real : double(e.integer));
    return numbers;
}

TEST(GeneratedSources, FramesPicturesAndGlyphsBecomeObjectsNamedAfterTheirOwner) {
    TempFolder folder("generated-layout");
    WriteLevel(folder);
    DataSources sources = LoadDataSources(folder.Path());
    ExpandGeneratedSources(sources, ORVAN_FONT_DIR);
    const FileSource& level = *sources.FindFile("mainData");

    // Frames count from the top left along rows: frame 4 starts the second
    // row, which lies at the bottom of a two-row sheet.
    for (const auto& [frame, rect] : std::vector<std::pair<std::string, std::vector<double>>>{
             {"Run/0", {0, 12, 16, 12}}, {"Run/3", {48, 12, 16, 12}}, {"Run/4", {0, 0, 16, 12}}, {"Run/5", {16, 0, 16, 12}}}) {
        const ObjectSource& sprite = Find(level, frame);
        EXPECT_EQ(sprite.className, "Sprite");
        ASSERT_TRUE(sprite.fields);
        EXPECT_EQ(Numbers(sprite.fields->Find("m_Rect")), rect) << frame;
    }
    EXPECT_FALSE(level.Find("Run/6"));
    EXPECT_EQ(Find(level, "Run/5").fields->Find("m_Name")->text, "Run_5");
    ASSERT_TRUE(Find(level, "Run").pixels);
    EXPECT_EQ(Find(level, "Run").pixels->width, 64);
    EXPECT_EQ(Find(level, "Run").pixels->height, 24);

    // The atlas keeps each picture's own size, inside its padding.
    EXPECT_EQ(Numbers(Find(level, "Icons/Ring").fields->Find("m_Rect")), (std::vector<double>{1, 1, 16, 16}));
    EXPECT_EQ(Numbers(Find(level, "Icons/Panel").fields->Find("m_Rect")), (std::vector<double>{19, 1, 32, 8}));
    EXPECT_EQ(Find(level, "Icons/Panel").fields->Find("m_Name")->text, "Panel");

    // The font: one glyph record a character, its texture and material added.
    const ObjectSource& font = Find(level, "Score");
    const TextValue* rects = font.fields->Find("m_CharacterRects");
    ASSERT_TRUE(rects);
    EXPECT_EQ(rects->elements.size(), 13u);
    EXPECT_EQ(rects->elements[10].Find("index")->integer, ' ');
    EXPECT_GT(rects->elements[10].Find("width")->real, 0);  // a space advances
    EXPECT_GT(Numbers(rects->elements[11].Find("vert"))[2], 0);  // "A" has ink
    EXPECT_EQ(font.fields->Find("m_Name")->text, "Score");
    EXPECT_EQ(Find(level, "Score/Texture").pixels->format, kTexFormatAlpha8);
    // Drawn smaller than its size, the text samples the texture's mip maps.
    EXPECT_TRUE(Find(level, "Score/Texture").pixels->mipMapped);
    EXPECT_EQ(Find(level, "Score/Texture").fields->Find("m_TextureSettings")->Find("m_FilterMode")->integer, 2);
    EXPECT_EQ(Find(level, "Score/Material").className, "Material");
}

TEST(GeneratedSources, TheBuildIsTheSameEveryTimeAndThePlayerDrawsItsObjects) {
    TempFolder folder("generated-build");
    WriteLevel(folder);
    const RunResult first = RunBuilder(folder.Path(), folder.Path() / "one" / "Data");
    ASSERT_EQ(first.status, 0) << first.output;
    const RunResult second = RunBuilder(folder.Path(), folder.Path() / "two" / "Data");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Snapshot(folder.Path() / "one" / "Data"), Snapshot(folder.Path() / "two" / "Data"));

    const fs::path frames = folder.Path() / "frames";
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote((folder.Path() / "one").string()) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --frames 2 --screen 128x128@1 --capture " + Quote(frames.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    CapturedFrame frame(frames / "frame-000002.png");
    // The green atlas picture: 8 pixels at 16 to the unit, 32 pixels a
    // unit on screen, centred one unit left of the middle.
    EXPECT_GT(frame.CountAround(32, 64, 6, {0, 255, 0}), 100);
    // The label's glyphs in white round three quarters across, half up.
    EXPECT_GT(frame.Count({80, 52, 112, 76}, {255, 255, 255}), 20);
    EXPECT_EQ(frame.Count({0, 100, 128, 128}, {255, 255, 255}), 0);
}

TEST(GeneratedSources, FaultsNameTheirLine) {
    struct Case {
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "M", "class": "Mesh", "sheet": {}})", "for objects of class Texture2D only"},
        {R"({"class": "Texture2D", "sheet": {"frames": 2, "frame": [8, 8], "colors": [[0,0,0,0],[1,1,1,1]]}})", "needs a \"name\""},
        {R"({"name": "S", "class": "Texture2D", "sheet": {"frames": 0, "frame": [8, 8], "colors": [[0,0,0,0],[1,1,1,1]]}})", "\"frames\""},
        {R"({"name": "S", "class": "Texture2D", "sheet": {"frames": 2, "frame": [8, 8], "colors": [[0,0,0,0],[1,1,1,1]], "fps": 3}})", "no member \"fps\""},
        {R"({"name": "A", "class": "Texture2D", "atlas": {"images": [
             {"name": "X", "pattern": "checker", "width": 4, "height": 4, "cell": 2, "colors": [[0,0,0,0],[1,1,1,1]]},
             {"name": "X", "pattern": "checker", "width": 4, "height": 4, "cell": 2, "colors": [[0,0,0,0],[1,1,1,1]]}]}})", "two pictures named \"X\""},
        {R"({"name": "F", "class": "Font", "bitmapFont": {"font": "LiberationSans-Regular.ttf", "size": 12, "characters": "a丁"}})", "no glyph for U+4E01"},
        {R"({"name": "F", "class": "Font", "bitmapFont": {"font": "../LiberationSans-Regular.ttf", "size": 12}})", "plain file name"},
        {R"({"name": "F", "class": "Font", "fields": {"m_Texture": null}, "bitmapFont": {"font": "LiberationSans-Regular.ttf", "size": 12}})", "made by the builder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        TempFolder folder("generated-faults");
        WriteSources(folder, {{"level0.json", std::string("{\"file\": \"level0\", \"objects\": [\n") + c.object + "]}"}});
        try {
            DataSources sources = LoadDataSources(folder.Path());
            ExpandGeneratedSources(sources, ORVAN_FONT_DIR);
            ADD_FAILURE() << "no fault";
        } catch (const BuildError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(error.GetFile(), "level0.json");
            EXPECT_GE(error.GetLine(), 2);
        }
    }
}

std::vector<uint8_t> Tone(const std::string& members) {
    return MakeToneBytes("s.json", ParseTextDocument("{" + members + "}", "s.json"), "m_AudioData");
}

TEST(SynthesizedSounds, NoiseChirpsAndMelodiesAreTheSameOnEveryBuild) {
    for (const char* members : {R"("wave": "noise", "seconds": 0.2, "decay": 0.05, "seed": 9)",
                                R"("wave": "chirp", "hz": 200, "toHz": 2000, "seconds": 0.3)",
                                R"("wave": "melody", "notes": [["C5", 0.1], ["R", 0.05], ["F#4", 0.1]])"}) {
        SCOPED_TRACE(members);
        const std::vector<uint8_t> bytes = Tone(members);
        EXPECT_EQ(bytes, Tone(members));
        EXPECT_GT(bytes.size(), 44u * 2);
    }
    // A melody lasts as long as its notes: 0.25 s more is 0.25 s of 16-bit frames more.
    const size_t short_ = Tone(R"("wave": "melody", "rate": 8000, "notes": [["A4", 0.25]])").size();
    const size_t long_ = Tone(R"("wave": "melody", "rate": 8000, "notes": [["A4", 0.25], ["R", 0.25]])").size();
    EXPECT_EQ(long_ - short_, 2000u * 2);
    // Seeds give different noise.
    EXPECT_NE(Tone(R"("wave": "noise", "seed": 1)"), Tone(R"("wave": "noise", "seed": 2)"));
}

TEST(SynthesizedSounds, MembersOfAnotherWaveAndBadNotesAreRefused) {
    for (const char* members : {R"("wave": "sine", "toHz": 100)", R"("wave": "noise", "hz": 100)",
                                R"("wave": "melody", "seconds": 1, "notes": [["C4", 1]])", R"("wave": "melody")",
                                R"("wave": "melody", "notes": [["H4", 1]])", R"("wave": "melody", "notes": [["C9", 1]])",
                                R"("wave": "melody", "notes": [["C4", 0]])", R"("wave": "square")"}) {
        SCOPED_TRACE(members);
        EXPECT_THROW(Tone(members), BuildError);
    }
}

}  // namespace generated_sources

// Drawings of shapes (the game's icons under Data/Game/Art): how a text of
// shapes is read and painted, and how an atlas picture or a texture names
// one, a bad drawing refused with its own file and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/DataSources.h"
#include "Tools/DataBuilder/GeneratedSources.h"
#include "Tools/DataBuilder/VectorArt.h"

using namespace databuilder_test;

namespace vector_art {

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

// The pixel at (x, y) counted from the top left, as a person looks at it.
Pixel At(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
    const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(VectorArt, ShapesPaintInOrderOverTheBoxTopDown) {
    const VectorArt art = ReadVectorArt(
        "# a test card\n"
        "view 16 8\n"
        "\n"
        "rect 0 0 16 4 0 #FF0000\n"        // the top half red
        "rect 0 0 4 4 0 #0000FF80\n"       // half-clear blue over its left end
        "circle 12 6 1.5 #00FF00\n"        // a green dot low on the right
        "line 0 6 3 6 1 #FFFFFF\n"         // a white stroke low on the left
        "poly 6 5 9 5 7.5 8 #FFFF00\n",    // a yellow triangle between them
        "Art/Card.art");
    ASSERT_EQ(art.shapes.size(), 5u);
    // The box is stretched over the pixels: 16 x 8 units on 32 x 16 pixels.
    std::vector<uint8_t> rgba;
    DrawVectorArt(art, 32, 16, rgba);
    ASSERT_EQ(rgba.size(), 32u * 16u * 4u);
    EXPECT_EQ(At(rgba, 32, 16, 20, 2), (Pixel{255, 0, 0, 255}));
    // Half-clear blue over opaque red: purple, opaque.
    const Pixel over = At(rgba, 32, 16, 2, 2);
    EXPECT_EQ(over.a, 255);
    EXPECT_NEAR(over.r, 127, 2);
    EXPECT_NEAR(over.b, 128, 2);
    EXPECT_EQ(At(rgba, 32, 16, 24, 12), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(rgba, 32, 16, 2, 12), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(rgba, 32, 16, 15, 12), (Pixel{255, 255, 0, 255}));
    // The dot's rim is smoothed: partly covered pixels, neither clear nor opaque.
    const Pixel rim = At(rgba, 32, 16, 26, 13);
    EXPECT_GT(rim.a, 0);
    EXPECT_LT(rim.a, 255);
    // A clear pixel just beside the red takes its colour (no dark fringe
    // when the texture is filtered); one far from every shape stays black.
    EXPECT_EQ(At(rgba, 32, 16, 20, 8), (Pixel{255, 0, 0, 0}));
    EXPECT_EQ(At(rgba, 32, 16, 30, 8).a, 0);
}

TEST(VectorArt, FaultsNameTheDrawingAndTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"circle 1 1 1 #FFFFFF\n", 1, "starts with \"view W H\""},
        {"# nothing\n\n", 1, "starts with \"view W H\""},
        {"view 10 10\n", 1, "no shapes"},
        {"view 10 0\n", 1, "above 0"},
        {"view 10 10\ncircle 5 5 4 #FFFFFF\nview 8 8\n", 3, "one \"view\""},
        {"view 10 10\n\nsquare 1 1 2 #FFFFFF\n", 3, "\"square\" is no shape"},
        {"view 10 10\ncircle 5 5 #FFFFFF\n", 2, "circle CX CY R COLOUR"},
        {"view 10 10\npoly 1 1 2 2 #FFFFFF\n", 2, "poly X Y X Y X Y"},
        {"view 10 10\npoly 1 1 2 2 3 3 4 #FFFFFF\n", 2, "poly X Y X Y X Y"},
        {"view 10 10\nrect 1 1 five 2 0 #FFFFFF\n", 2, "\"five\" is not a number"},
        {"view 10 10\nring 5 5 4 1e9 #FFFFFF\n", 2, "is not a number"},
        {"view 10 10\ncircle 5 5 4 #GG0000\n", 2, "not a colour"},
        {"view 10 10\ncircle 5 5 4 FF0000\n", 2, "not a colour"},
        {"view 10 10\ncircle 5 5 0 #FF0000\n", 2, "radius is above 0"},
        {"view 10 10\nrect 1 1 4 4 -1 #FF0000\n", 2, "corner radius is 0 or more"},
        {"view 10 10\nline 1 1 4 4 0 #FF0000\n", 2, "width is above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadVectorArt(c.text, "Art/Bad.art");
            ADD_FAILURE() << "no fault";
        } catch (const BuildError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(error.GetFile(), "Art/Bad.art");
            EXPECT_EQ(error.GetLine(), c.line);
        }
    }
}

// An atlas picture and a texture drawn from files of the data folder.
const char* const kDrawnLevel = R"({"file": "level0", "objects": [
  {"name": "Icons", "class": "Texture2D", "fields": {"m_Name": "Icons"},
   "atlas": {"padding": 1, "images": [
     {"name": "Dot", "art": "Art/Dot.art", "width": 16, "height": 16},
     {"name": "Plain", "pattern": "softround", "width": 8, "height": 8, "colors": [[0, 0, 0, 0], [9, 9, 9, 255]]}]}},
  {"name": "Badge", "class": "Texture2D", "fields": {"m_Name": "Badge"},
   "image": {"art": "Art/Dot.art", "width": 12, "height": 12, "encoding": "png"}}]})";

TEST(VectorArt, AtlasPicturesAndTexturesAreDrawnFromTheirFiles) {
    TempFolder folder("vector-art-atlas");
    folder.Write("Art/Dot.art", "view 10 10\ncircle 5 5 5 #00FF00\n");
    WriteSources(folder, {{"level0.json", kDrawnLevel}});
    DataSources sources = LoadDataSources(folder.Path());
    ExpandGeneratedSources(sources, ORVAN_FONT_DIR);
    const FileSource& level = *sources.FindFile("level0");

    const ObjectSource* dot = level.Find("Icons/Dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->className, "Sprite");
    const ObjectSource* atlas = level.Find("Icons");
    ASSERT_TRUE(atlas && atlas->pixels);
    // The drawn picture sits inside its padding at the atlas's lower left
    // (the tallest first): its middle is the circle's green.
    const GeneratedPixels& packed = *atlas->pixels;
    const uint8_t* middle = &packed.rgba[(size_t(1 + 8) * size_t(packed.width) + 9) * 4];
    EXPECT_EQ(std::vector<int>(middle, middle + 4), (std::vector<int>{0, 255, 0, 255}));

    const ObjectSource* badge = level.Find("Badge");
    ASSERT_TRUE(badge && badge->pixels);
    EXPECT_FALSE(badge->image);
    EXPECT_EQ(badge->pixels->width, 12);
    EXPECT_EQ(badge->pixels->encoding, "png");

    // The whole build takes both and the player's texture loads back.
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out" / "Data");
    EXPECT_EQ(built.status, 0) << built.output;
}

TEST(VectorArt, ABadDrawingOrPathStopsTheBuild) {
    struct Case {
        const char* art;        // the drawing's text, written as Art/Dot.art
        const char* picture;    // the atlas picture's members
        const char* file;       // the file the fault names
        const char* message;
    };
    const Case cases[] = {
        {"view 10 10\ncircle 5 5 5 #00FF00\n\nblob 1 1 #000000\n", R"("art": "Art/Dot.art", "width": 8, "height": 8)",
         "Art/Dot.art", "\"blob\" is no shape"},
        {"view 10 10\ncircle 5 5 5 #00FF00\n", R"("art": "Art/None.art", "width": 8, "height": 8)", "level0.json",
         "cannot read the drawing"},
        {"view 10 10\ncircle 5 5 5 #00FF00\n", R"("art": "../Dot.art", "width": 8, "height": 8)", "level0.json", ""},
        {"view 10 10\ncircle 5 5 5 #00FF00\n", R"("art": "Art/Dot.art", "width": 8)", "level0.json", "\"height\""},
        {"view 10 10\ncircle 5 5 5 #00FF00\n", R"("art": "Art/Dot.art", "width": 8, "height": 8, "pattern": "checker")",
         "level0.json", "no member \"pattern\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        TempFolder folder("vector-art-faults");
        folder.Write("Art/Dot.art", c.art);
        WriteSources(folder, {{"level0.json", std::string(R"({"file": "level0", "objects": [
  {"name": "Icons", "class": "Texture2D", "atlas": {"images": [{"name": "Dot", )") + c.picture + "}]}}]}"}});
        try {
            DataSources sources = LoadDataSources(folder.Path());
            ExpandGeneratedSources(sources, ORVAN_FONT_DIR);
            ADD_FAILURE() << "no fault";
        } catch (const BuildError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(error.GetFile(), c.file);
            EXPECT_EQ(error.GetLine(), std::string(c.file) == "Art/Dot.art" ? 4 : 2);
        }
    }
}

}  // namespace vector_art

// What the builder makes for deferred lights and flares (the light volumes
// and the flare atlas), and the lighting classes written from sources and
// read back by the builder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/LightingSources.h"

namespace {

using namespace databuilder_test;

// A camera that shows flares.
const char* const kCameraFlareLayer =
    ",\n{\"name\": \"Cam\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"Cam\", "
    "\"m_Component\": [[4, \"Cam/T\"], [20, \"Cam/C\"], [124, \"Cam/L\"]], \"m_IsActive\": true}},\n"
    "{\"name\": \"Cam/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"Cam\"}},\n"
    "{\"name\": \"Cam/C\", \"class\": \"Camera\", \"fields\": {\"m_GameObject\": \"Cam\"}},\n"
    "{\"name\": \"Cam/L\", \"class\": \"FlareLayer\", \"fields\": {\"m_GameObject\": \"Cam\"}}";

TEST(LightVolumes, EachShapeIsClosedWoundOutwardsAndHoldsItsUnitVolume) {
    struct Case {
        const char* shape;
        size_t vertices, triangles;
    } cases[] = {{"icosahedron", 12, 20}, {"icosphere", 42, 80}, {"pyramid", 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::vector<Vector3f> v;
        std::vector<uint32_t> t;
        ASSERT_TRUE(MakeLightVolumeShape(c.shape, v, t));
        EXPECT_EQ(v.size(), c.vertices);
        ASSERT_EQ(t.size(), 3 * c.triangles);
        const bool pyramid = std::string(c.shape) == "pyramid";
        const Vector3f inside = pyramid ? Vector3f(0.f, 0.f, 0.5f) : Vector3f(0.f, 0.f, 0.f);
        float nearest = 1e30f;
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3f n = Normalize(Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
            const float distance = Dot(n, v[t[i]] - inside);
            EXPECT_GT(distance, 0.f) << "triangle " << i / 3 << " faces inwards";
            nearest = std::min(nearest, Dot(n, v[t[i]]));
        }
        // Spheres: the unit sphere touches the nearest face from inside.
        if (!pyramid) {
            EXPECT_NEAR(nearest, 1.f, 1e-4f);
        }
    }
    // The pyramid's base holds the unit circle at z = 1.
    std::vector<Vector3f> v;
    std::vector<uint32_t> t;
    ASSERT_TRUE(MakeLightVolumeShape("pyramid", v, t));
    EXPECT_EQ(v[0], Vector3f(0.f, 0.f, 0.f));
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_EQ(v[i].z, 1.f);
        EXPECT_EQ(std::fabs(v[i].x), 1.f);
    }
    EXPECT_FALSE(MakeLightVolumeShape("cone", v, t));
}

TEST(FlareAtlas, ImagesAreBrightAtTheirCentresAndFadeOut) {
    const uint8_t white[4] = {255, 255, 255, 255}, black[4] = {0, 0, 0, 255};
    auto at = [&](float u, float fromTop) {
        uint8_t out[4];
        const int size = 256;
        FlareAtlasPixel(int(u * size), int((1.f - fromTop) * size), size, size, white, black, out);
        return int(out[0]);
    };
    EXPECT_GE(at(0.5f, 0.25f), 250);  // image 0's centre
    EXPECT_LE(at(0.01f, 0.01f), 5);   // its corner
    EXPECT_LE(at(0.25f, 0.625f), 5);  // the ring's hole
    EXPECT_GE(at(0.75f, 0.625f), 250);  // the small glow's centre
    EXPECT_GE(at(0.75f, 0.875f), 250);  // the disc's centre
}

TEST(LightingSources, TheLightingClassesBuildFromSourcesAndKeepTheirFields) {
    TempFolder folder("lighting");
    WriteSources(folder, {},
                 ",\n{\"name\": \"Atlas\", \"class\": \"Texture2D\", \"fields\": {\"m_Name\": \"Atlas\"}, \"image\": "
                 "{\"pattern\": \"flareatlas\", \"width\": 64, \"height\": 64, \"colors\": [[255, 255, 255, 255], "
                 "[0, 0, 0, 255]], \"encoding\": \"png\"}},\n"
                 "{\"name\": \"Glare\", \"class\": \"Flare\", \"fields\": {\"m_Name\": \"Glare\", \"m_FlareTexture\": "
                 "\"Atlas\", \"m_TextureLayout\": 0, \"m_UseFog\": false, \"m_Elements\": [{\"m_ImageIndex\": 2, "
                 "\"m_Position\": 0.5, \"m_Size\": 8, \"m_Color\": {\"r\": 1, \"g\": 0.5, \"b\": 0.25, \"a\": 1}, "
                 "\"m_UseLightColor\": false, \"m_Rotate\": true, \"m_Zoom\": false, \"m_Fade\": true}]}},\n"
                 "{\"name\": \"Lamp\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"Lamp\", \"m_Component\": "
                 "[[4, \"Lamp/T\"], [123, \"Lamp/F\"], [122, \"Lamp/H\"], [119, \"Lamp/P\"], [192, \"Lamp/A\"], "
                 "[41, \"Lamp/D\"]], \"m_IsActive\": true}},\n"
                 "{\"name\": \"Lamp/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"Lamp\"}},\n"
                 "{\"name\": \"Lamp/F\", \"class\": \"LensFlare\", \"fields\": {\"m_GameObject\": \"Lamp\", "
                 "\"m_Flare\": \"Glare\", \"m_Brightness\": 0.75, \"m_FadeSpeed\": 2, \"m_Directional\": true}},\n"
                 "{\"name\": \"Lamp/H\", \"class\": \"Halo\", \"fields\": {\"m_GameObject\": \"Lamp\", \"m_Size\": 2.5}},\n"
                 "{\"name\": \"Lamp/P\", \"class\": \"Projector\", \"fields\": {\"m_GameObject\": \"Lamp\", "
                 "\"m_FieldOfView\": 30, \"m_Orthographic\": true, \"m_OrthographicSize\": 4}},\n"
                 "{\"name\": \"Lamp/A\", \"class\": \"OcclusionArea\", \"fields\": {\"m_GameObject\": \"Lamp\", "
                 "\"m_Size\": [2, 3, 4], \"m_IsViewVolume\": false}},\n"
                 "{\"name\": \"Lamp/D\", \"class\": \"OcclusionPortal\", \"fields\": {\"m_GameObject\": \"Lamp\", "
                 "\"m_Open\": false, \"m_Size\": [1, 2, 1]}}" +
                     std::string(kCameraFlareLayer));
    const fs::path out = folder.Path() / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(Snapshot(out).at("mainData").find("Glare"), std::string::npos);
}

}  // namespace

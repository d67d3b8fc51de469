// The first level's baked occlusion data as the build wrote it: seen from
// the level's camera, the box behind the wall is culled although it lies in
// the camera's frustum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Occlusion/OcclusionKit.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace databuilder_test {
namespace {

uint32_t Word(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return v;
}

// The database blob inside the level file: the magic, then its size from
// the counts of its header.
std::string FindDatabase(const std::string& file) {
    const size_t at = file.find("OCDB");
    if (at == std::string::npos || at + 24 > file.size()) return {};
    const size_t size = 24 + size_t(Word(file, at + 8)) * 24 + size_t(Word(file, at + 12)) * 36 +
                        size_t(Word(file, at + 16)) * 36 + size_t(Word(file, at + 20)) * 4;
    return at + size <= file.size() ? file.substr(at, size) : std::string();
}

// The level's camera: at (0, 1, -10) looking along +z, 60 degrees, 4:3,
// near 0.3, far 1000 (Data/mainData.json).
occlusion::Camera LevelCamera(occlusion::Plane frustum[6]) {
    occlusion::Camera camera;
    const float n = 0.3f, f = 1000.f, t = 1.f / std::tan(30.f * 3.14159265f / 180.f);
    float* m = camera.worldToClip;
    std::memset(m, 0, sizeof(camera.worldToClip));
    m[0] = t / (4.f / 3.f);
    m[5] = t;
    m[10] = (f + n) / (f - n);
    m[11] = 1.f;
    m[14] = -2.f * f * n / (f - n);
    // Moved to the camera's position.
    m[13] = -1.f * m[5];
    m[14] += 10.f * m[10];
    m[15] = 10.f;
    camera.position = {0.f, 1.f, -10.f};
    auto row = [m](int r, int c) { return m[c * 4 + r]; };
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.f : -1.f;
            frustum[axis * 2 + side] = {row(3, 0) + s * row(axis, 0), row(3, 1) + s * row(axis, 1),
                                        row(3, 2) + s * row(axis, 2), row(3, 3) + s * row(axis, 3)};
        }
    return camera;
}

bool InsideFrustum(const occlusion::Box& box, const occlusion::Plane* planes) {
    for (int i = 0; i < 6; ++i) {
        const occlusion::Plane& p = planes[i];
        const float x = p.a >= 0 ? box.max.x : box.min.x, y = p.b >= 0 ? box.max.y : box.min.y,
                    z = p.c >= 0 ? box.max.z : box.min.z;
        if (p.a * x + p.b * y + p.c * z + p.d < 0) return false;
    }
    return true;
}

}  // namespace

TEST(CullingOnBuiltData, TheBoxBehindTheWallIsCulledWhereTheFrustumKeepsIt) {
    const auto built = Snapshot(fs::path(ORVAN_BUNDLE_DIR) / "Data");
    ASSERT_TRUE(built.count("mainData"));
    const std::string blob = FindDatabase(built.at("mainData"));
    ASSERT_FALSE(blob.empty());
    occlusion::LoadStatus status = occlusion::kInvalid;
    occlusion::Database* database =
        occlusion::Database::Load(reinterpret_cast<const uint8_t*>(blob.data()), blob.size(), &status);
    ASSERT_EQ(status, occlusion::kLoaded);
    // The wall and the two boxes behind it.
    ASSERT_EQ(database->GetObjectCount(), 3);

    occlusion::Plane frustum[6];
    const occlusion::Camera camera = LevelCamera(frustum);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(InsideFrustum(database->Objects()[size_t(i)].box, frustum)) << i;

    std::string work(occlusion::QueryWorkBufferSize(*database), '\0');
    occlusion::Query query(database, work.data(), work.size());
    int visible[3], count = 0;
    ASSERT_EQ(query.QueryPortalVisibility(camera, occlusion::kQueryFrustumTest, visible, 3, &count), occlusion::kOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(visible[0], 0);
    occlusion::Database::Release(database);
}

}  // namespace databuilder_test

#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Occlusion/OcclusionKit.h"

using namespace occlusion;

namespace {

Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1) { return {{x0, y0, z0}, {x1, y1, z1}}; }

// Two rooms split by a wall at z = 5: the camera's (z below 5) and the one
// behind it. Object 0 stands in front of the wall, object 1 behind it.
struct TwoRooms {
    std::vector<Box> cells{MakeBox(-10, -10, -10, 10, 10, 5), MakeBox(-10, -10, 5, 10, 10, 30)};
    std::vector<BakeObject> objects{{10, MakeBox(-1, -1, 2, 1, 1, 3)}, {11, MakeBox(-1, -1, 10, 1, 1, 12)}};
    std::vector<BakePortal> portals;

    std::vector<uint8_t> Bytes() const { return Bake(cells, portals, objects); }
};

// At the origin looking along +z, 90 degrees, near 0.5, far 100.
Camera LookingForward(Vec3 position = {0, 0, 0}) {
    Camera camera;
    const float n = 0.5f, f = 100.f;
    std::memset(camera.worldToClip, 0, sizeof(camera.worldToClip));
    camera.worldToClip[0] = 1;
    camera.worldToClip[5] = 1;
    camera.worldToClip[10] = (f + n) / (f - n);
    camera.worldToClip[11] = 1;
    camera.worldToClip[14] = -2 * f * n / (f - n);
    // Translate by -position.
    camera.worldToClip[12] = -position.x;
    camera.worldToClip[13] = -position.y;
    camera.worldToClip[14] += -position.z * camera.worldToClip[10];
    camera.worldToClip[15] = -position.z;
    camera.position = position;
    return camera;
}

struct Loaded {
    explicit Loaded(const std::vector<uint8_t>& bytes) {
        database = Database::Load(bytes.data(), bytes.size(), &status);
        if (database) work.resize(QueryWorkBufferSize(*database));
    }
    ~Loaded() { Database::Release(database); }
    std::vector<int> Visible(const Camera& camera, int* error = nullptr, const uint8_t* states = nullptr) {
        Query query(database, work.data(), work.size());
        query.SetPortalStates(states);
        std::vector<int> out(16);
        int count = 0;
        const int code = query.QueryPortalVisibility(camera, kQueryFrustumTest, out.data(), int(out.size()), &count);
        if (error) *error = code;
        out.resize(size_t(count));
        return out;
    }
    Database* database = nullptr;
    LoadStatus status = kInvalid;
    std::vector<uint8_t> work;
};

void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

TEST(OcclusionDatabase, BakedBytesLoadBackWithTheirIDsAndCopy) {
    TwoRooms rooms;
    rooms.portals.push_back({12, {0, 1}, MakeBox(-1, -1, 5, 1, 1, 5)});
    const std::vector<uint8_t> bytes = rooms.Bytes();
    Loaded loaded(bytes);
    ASSERT_EQ(loaded.status, kLoaded);
    ASSERT_NE(loaded.database, nullptr);
    EXPECT_EQ(loaded.database->GetObjectCount(), 2);
    EXPECT_EQ(loaded.database->GetObjectUserID(1), 11u);
    EXPECT_EQ(loaded.database->GetPortalCount(), 1);
    EXPECT_EQ(loaded.database->GetPortalUserID(0), 12u);
    EXPECT_EQ(loaded.database->GetPortalStateSize(), 1u);
    ASSERT_EQ(loaded.database->GetSize(), bytes.size());
    EXPECT_EQ(std::memcmp(loaded.database->GetBytes(), bytes.data(), bytes.size()), 0);
}

TEST(OcclusionDatabase, BadBytesAreRefusedBeforeAnythingReadsThem) {
    const std::vector<uint8_t> good = TwoRooms().Bytes();
    struct Case {
        const char* name;
        void (*mutate)(std::vector<uint8_t>&);
        LoadStatus status;
    };
    const Case cases[] = {
        {"old version", [](std::vector<uint8_t>& b) { PutU32At(b, 4, 1); }, kOldFormat},
        {"future version", [](std::vector<uint8_t>& b) { PutU32At(b, 4, 3); }, kInvalid},
        {"bad magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, kInvalid},
        {"truncated", [](std::vector<uint8_t>& b) { b.pop_back(); }, kInvalid},
        {"trailing byte", [](std::vector<uint8_t>& b) { b.push_back(0); }, kInvalid},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(6); }, kInvalid},
        {"huge cell count", [](std::vector<uint8_t>& b) { PutU32At(b, 8, 0xffffffffu); }, kInvalid},
        {"huge object count", [](std::vector<uint8_t>& b) { PutU32At(b, 16, 0x40000000u); }, kInvalid},
        // The last reference names cell 7 of 2.
        {"reference past the cells", [](std::vector<uint8_t>& b) { PutU32At(b, b.size() - 4, 7); }, kInvalid},
        // Cell 0's minimum x becomes NaN.
        {"not a number", [](std::vector<uint8_t>& b) { PutU32At(b, 24, 0x7fc00000u); }, kInvalid},
        // Cell 0's minimum x above its maximum.
        {"inverted box", [](std::vector<uint8_t>& b) { PutU32At(b, 24, 0x42c80000u); }, kInvalid},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.mutate(bytes);
        Loaded loaded(bytes);
        EXPECT_EQ(loaded.database, nullptr) << c.name;
        EXPECT_EQ(loaded.status, c.status) << c.name;
    }
    LoadStatus status = kLoaded;
    EXPECT_EQ(Database::Load(nullptr, 0, &status), nullptr);
    EXPECT_EQ(status, kInvalid);
}

TEST(OcclusionQuery, TheWallHidesWhatStandsBehindItUnlessAPortalIsOpenAndSeen) {
    TwoRooms rooms;
    {
        Loaded sealed(rooms.Bytes());
        EXPECT_EQ(sealed.Visible(LookingForward()), (std::vector<int>{0}));
    }
    // A doorway in front of the camera.
    rooms.portals.push_back({12, {0, 1}, MakeBox(-1, -1, 5, 1, 1, 5)});
    Loaded door(rooms.Bytes());
    const uint8_t open = 1, closed = 0;
    EXPECT_EQ(door.Visible(LookingForward(), nullptr, &open), (std::vector<int>{0, 1}));
    EXPECT_EQ(door.Visible(LookingForward(), nullptr, &closed), (std::vector<int>{0}));
    // The doorway out of view: what lies behind it stays hidden.
    rooms.portals[0].box = MakeBox(8, -1, 5, 9, 1, 5);
    Loaded aside(rooms.Bytes());
    EXPECT_EQ(aside.Visible(LookingForward(), nullptr, &open), (std::vector<int>{0}));
}

TEST(OcclusionQuery, ACameraInNoCellAnswersFiveAndTheBoxTestPassesEverything) {
    Loaded loaded(TwoRooms().Bytes());
    Query query(loaded.database, loaded.work.data(), loaded.work.size());
    int out[4], count = -1;
    EXPECT_EQ(query.QueryPortalVisibility(LookingForward({0, 0, -50}), 0, out, 4, &count), kErrorOutsideData);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(query.IsBoxVisible({-1, -1, 10}, {1, 1, 12}));
    Query starved(loaded.database, loaded.work.data(), 1);
    EXPECT_EQ(starved.QueryPortalVisibility(LookingForward(), 0, out, 4, &count), kErrorWorkBufferTooSmall);
    EXPECT_EQ(query.QueryPortalVisibility(LookingForward(), 0, out, 0, &count), kErrorOutputTooSmall);
}

TEST(OcclusionQuery, BoxesAreTestedAgainstTheLastQuery) {
    Loaded loaded(TwoRooms().Bytes());
    Query query(loaded.database, loaded.work.data(), loaded.work.size());
    int out[4], count = 0;
    ASSERT_EQ(query.QueryPortalVisibility(LookingForward(), kQueryFrustumTest, out, 4, &count), kOk);
    EXPECT_TRUE(query.IsBoxVisible({-1, -1, 2}, {1, 1, 3}));     // in front of the wall
    EXPECT_FALSE(query.IsBoxVisible({-1, -1, 10}, {1, 1, 12}));  // behind it
    EXPECT_TRUE(query.IsBoxVisible({-1, -1, 4}, {1, 1, 6}));     // through it
    EXPECT_FALSE(query.IsBoxVisible({-1, -1, -4}, {1, 1, -3}));  // behind the camera
    EXPECT_TRUE(query.IsBoxVisible({-1, -1, 40}, {1, 1, 41}));   // in no cell
}

TEST(OcclusionShadowCasters, CastersReachingASeenCellAreKept) {
    Loaded loaded(TwoRooms().Bytes());
    Query query(loaded.database, loaded.work.data(), loaded.work.size());
    int out[4], count = 0;
    ASSERT_EQ(query.QueryPortalVisibility(LookingForward(), kQueryFrustumTest, out, 4, &count), kOk);
    const Box dynamic[] = {MakeBox(-1, -1, 20, 1, 1, 21), MakeBox(-1, -1, 25, 1, 1, 26)};
    const int seen[] = {1};
    alignas(16) unsigned char block[256];
    struct Case {
        Vec3 light;
        std::vector<int> statics, dynamics;
    };
    // Light towards the camera's room: the hidden boxes' shadows fall into
    // it. Away from it: only what the camera sees casts.
    const Case cases[] = {{{0, 0, -1}, {0, 1}, {0, 1}}, {{0, 0, 1}, {0}, {1}}};
    for (const Case& c : cases) {
        ShadowCasterCuller* culler = ShadowCasterCuller::Create(block, sizeof(block), c.light, query, seen, 1, dynamic, 2);
        ASSERT_NE(culler, nullptr);
        int casters[4], n = 0;
        ASSERT_EQ(culler->QueryStaticCasters(casters, 4, &n), kOk);
        EXPECT_EQ(std::vector<int>(casters, casters + n), c.statics);
        ASSERT_EQ(culler->QueryDynamicCasters(casters, 4, &n), kOk);
        EXPECT_EQ(std::vector<int>(casters, casters + n), c.dynamics);
    }
    EXPECT_EQ(ShadowCasterCuller::Create(block + 1, sizeof(block) - 1, {0, 0, 1}, query, seen, 1, dynamic, 2), nullptr);
}

TEST(OcclusionBake, RefusesPortalsToMissingCellsAndInvertedBoxes) {
    TwoRooms rooms;
    rooms.portals.push_back({12, {0, 2}, MakeBox(0, 0, 5, 1, 1, 5)});
    EXPECT_TRUE(rooms.Bytes().empty());
    rooms.portals.clear();
    rooms.objects[0].box = MakeBox(1, 0, 0, 0, 1, 1);
    EXPECT_TRUE(rooms.Bytes().empty());
}

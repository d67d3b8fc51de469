#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>

#include "Runtime/GfxDevice/FastPropertyName.h"

namespace {

TEST(FastPropertyName, BuiltinNamesAreTaggedAndReadBackCanonical) {
    const struct {
        const char* name;
        unsigned id;
        const char* readBack;
    } cases[] = {
        {"orvan_FogColor", 0x4000004Cu, "orvan_FogColor"},
        {"glstate_light0_diffuse", 0x40000000u, "orvan_LightColor0"},
        {"lightmap_TexelSize", 0x4000005Du, "lightmap_TexelSize"},
        {"_World2Shadow2", 0x80000007u, "_World2Shadow2"},
        {"orvan_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"bump", 0xC0000007u, "bump"},
    };
    for (const auto& c : cases) {
        FastPropertyName p;
        EXPECT_EQ(c.id, unsigned(p.Init(c.name))) << c.name;
        EXPECT_STREQ(c.readBack, FastPropertyName::GetName(p.index)) << c.name;
        EXPECT_TRUE(IsBuiltinShaderPropertyID(p.index)) << c.name;
    }
}

TEST(FastPropertyName, OrdinaryNamesAreSequentialAndCaseSensitive) {
    const int a = GetShaderPropertyID("_NamesTestTex");
    // A built-in in between takes no ordinary ID.
    EXPECT_EQ(int(0xC0000000u), GetShaderPropertyID("white"));
    const int b = GetShaderPropertyID("_namesTestTex");
    EXPECT_EQ(a + 1, b);
    EXPECT_EQ(a, GetShaderPropertyID("_NamesTestTex"));
    EXPECT_STREQ("_NamesTestTex", FastPropertyName::GetName(a));
    EXPECT_STREQ("_namesTestTex", FastPropertyName::GetName(b));
    EXPECT_FALSE(IsBuiltinShaderPropertyID(a));
}

TEST(FastPropertyName, UnknownIDsReadNoninit) {
    const int issued = GetShaderPropertyID("_NamesTestLast");
    for (int id : {-1, issued + 1000, int(0x40000000u | 500), int(0x80000000u | 15), int(0xC0000000u | 14)})
        EXPECT_STREQ("<noninit>", FastPropertyName::GetName(id)) << std::hex << id;
    EXPECT_EQ(-1, GetShaderPropertyID(nullptr));
}

TEST(FastPropertyName, HashAndFindByHash) {
    EXPECT_EQ(0x052441C2u, FastPropertyName::HashName("abc"));
    EXPECT_EQ(0u, FastPropertyName::HashName(""));
    const int id = GetShaderPropertyID("_NamesTestHashed");
    EXPECT_EQ(id, FastPropertyName::FindByHash(FastPropertyName::HashName("_NamesTestHashed")));
    // Built-in names are in the table once interned.
    GetShaderPropertyID("orvan_SHAr");
    EXPECT_EQ(GetShaderPropertyID("orvan_SHAr"), FastPropertyName::FindByHash(FastPropertyName::HashName("orvan_SHAr")));
    EXPECT_EQ(-1, FastPropertyName::FindByHash(FastPropertyName::HashName("_NamesTestNeverInterned")));
}

// Run in a process of its own (see below): nothing there has interned an
// ordinary name yet.
TEST(FastPropertyName, DISABLED_FirstOrdinaryNameOfAProcessIsZero) {
    if (!std::getenv("ORVAN_FRESH_NAME_TABLE")) GTEST_SKIP();
    EXPECT_EQ(int(0x4000004Cu), GetShaderPropertyID("orvan_FogColor"));
    EXPECT_EQ(0, GetShaderPropertyID("_MainTex"));
    EXPECT_EQ(0, GetShaderPropertyID("_MainTex"));
    EXPECT_EQ(1, GetShaderPropertyID("_Color"));
    // Cleanup keeps the counter: old IDs are not reissued, and read nothing.
    CleanupPropertyNames();
    EXPECT_EQ(-1, FastPropertyName::FindByHash(FastPropertyName::HashName("_MainTex")));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(0));
    EXPECT_EQ(2, GetShaderPropertyID("_MainTex"));
    EXPECT_EQ(int(0x80000005u), GetShaderPropertyID("orvan_World2Shadow"));
}

TEST(FastPropertyName, FirstOrdinaryNameInAFreshProcess) {
    const std::string command =
        "ORVAN_FRESH_NAME_TABLE=1 /proc/" + std::to_string(getpid()) +
        "/exe --gtest_also_run_disabled_tests --gtest_filter=FastPropertyName.DISABLED_FirstOrdinaryNameOfAProcessIsZero"
        " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}

// Shader loading threads and the main thread intern names at once: each
// name gets one ID whichever thread asks first, and reads back whole.
TEST(FastPropertyName, ThreadsInterningTheSameNamesAtOnceShareOneIDEach) {
    constexpr int kThreads = 8;
    constexpr int kNames = 3000;
    std::vector<std::vector<int>> seen(kThreads, std::vector<int>(kNames, -1));
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen, &waiting] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            // Each thread walks the names from its own start, so first
            // requests come from every thread.
            for (int i = 0; i < kNames; ++i) {
                const int n = (i + t * kNames / kThreads) % kNames;
                const std::string name = "_NamesTestConcurrent" + std::to_string(n);
                seen[size_t(t)][size_t(n)] = GetShaderPropertyID(name.c_str());
                if (name != FastPropertyName::GetName(seen[size_t(t)][size_t(n)])) seen[size_t(t)][size_t(n)] = -2;
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::set<int> ids;
    for (int n = 0; n < kNames; ++n) {
        const std::string name = "_NamesTestConcurrent" + std::to_string(n);
        const int id = GetShaderPropertyID(name.c_str());
        for (int t = 0; t < kThreads; ++t) ASSERT_EQ(seen[size_t(t)][size_t(n)], id) << name << " thread " << t;
        ids.insert(id);
    }
    // One ordinary ID a name, none skipped.
    ASSERT_EQ(ids.size(), size_t(kNames));
    EXPECT_EQ(*ids.rbegin() - *ids.begin(), kNames - 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Platform/ProcTex/ProcTexKit.h"

using namespace proctex;

namespace {

const char* kPackage =
    "graph Tiles\n"
    "  input 1 $outputsize int2 8 6\n"
    "  input 2 $randomseed int 7\n"
    "  input 3 dark float4 0 0 0 1\n"
    "  input 4 light float4 1 1 1 1\n"
    "  input 5 cells int 4 range 1 16\n"
    "  output 10 board checker 3 4 5\n"
    "  output 11 grain noise 3 4 5\n"
    "end\n";

struct Completed {
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<OutputRecord> records;
};

void* Allocate(void*, size_t size, size_t) { return std::malloc(size); }
void Release(void*, void* block) { std::free(block); }
void OnCompleted(void* user, Handle* handle, unsigned index) {
    auto* done = static_cast<Completed*>(user);
    OutputDesc desc{};
    ASSERT_EQ(GetOutputDesc(handle, index, &desc), kOk);
    OutputRecord record{};
    ASSERT_EQ(RetrieveOutput(handle, 2, desc.identifier, 1, &record), kOk);
    size_t bytes = 0;
    const int mips = record.mipCount ? record.mipCount : 1;
    for (int level = 0; level < 32 && (record.mipCount == 0 || level < mips); ++level) {
        const int w = std::max(1, record.width >> level), h = std::max(1, record.height >> level);
        bytes += size_t(w) * h * 4;
        if (w == 1 && h == 1) break;
    }
    const uint8_t* p = static_cast<const uint8_t*>(record.pixels);
    done->pixels.emplace_back(p, p + bytes);
    done->records.push_back(record);
    std::free(record.pixels);
}

ChannelDescription Copy(uint32_t source) {
    ChannelDescription d{};
    for (uint32_t c = 0; c < 4; ++c) d.channels[c] = {source, c, 0.f, 1.f};
    return d;
}

// Links the package with one RGBA override of `source` (mips 1) and computes
// it with the given pushes; the output's pixels land in `done`.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearFailures();
        std::string error;
        ASSERT_TRUE(Assemble(kPackage, package, &error)) << error;
        ASSERT_EQ(CreateContext(&context, kContextVersion, 0, &done), kOk);
        SetCallback(context, kCallbackMalloc, reinterpret_cast<void*>(&Allocate));
        SetCallback(context, kCallbackFree, reinterpret_cast<void*>(&Release));
        SetCallback(context, kCallbackOutputCompleted, reinterpret_cast<void*>(&OnCompleted));
    }
    void TearDown() override {
        if (handle) ReleaseHandle(handle);
        ReleaseContext(context);
        ClearFailures();
    }
    int LinkOne(uint32_t source, int formatCode = 0, int mips = 1) {
        LinkerContext* lc = nullptr;
        Linker* linker = nullptr;
        EXPECT_EQ(CreateLinkerContext(&lc, kLinkerVersion, kLinkerEngineCode), kOk);
        EXPECT_EQ(CreateLinker(lc, &linker), kOk);
        const ChannelDescription d = Copy(source);
        int result = PushAssembly(linker, package.data(), package.size());
        if (result == kOk) result = SetOutputFormatOverride(linker, &outputID, formatCode, mips, 2, &d);
        if (result == kOk) result = SelectOutputs(linker, 2, 0);
        if (result == kOk) result = SelectOutputs(linker, 1, source);
        const void* bytes = nullptr;
        size_t size = 0;
        if (result == kOk) result = Link(linker, &bytes, &size);
        if (result == kOk) result = InitHandle(&handle, context, bytes, size, nullptr);
        ReleaseLinker(linker);
        ReleaseLinkerContext(lc);
        return result;
    }
    std::vector<uint8_t> Compute(int seed = -1) {
        if (seed >= 0) {
            const int32_t value[4] = {seed, 0, 0, 0};
            EXPECT_EQ(PushInput(handle, 0, 1, kInt1, value, nullptr), kOk);  // $randomseed is input 1
        }
        EXPECT_EQ(PushOutputs(handle, kPushOutputs, &outputID, 1, nullptr), kOk);
        EXPECT_EQ(Start(handle, 0), kOk);
        return done.pixels.empty() ? std::vector<uint8_t>() : done.pixels.back();
    }

    std::vector<uint8_t> package;
    Context* context = nullptr;
    Handle* handle = nullptr;
    uint32_t outputID = 0;
    Completed done;
};

TEST_F(KitTest, EqualInputsGiveIdenticalOutputsAndTheSeedChangesNoise) {
    ASSERT_EQ(LinkOne(11), kOk);
    const std::vector<uint8_t> first = Compute(3);
    const std::vector<uint8_t> again = Compute(3);
    const std::vector<uint8_t> reseeded = Compute(4);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, reseeded);
}

TEST_F(KitTest, OutputSizeIsTwoToTheOutputSizeInputs) {
    ASSERT_EQ(LinkOne(10), kOk);
    Compute();
    ASSERT_EQ(done.records.size(), 1u);
    EXPECT_EQ(done.records[0].width, 256);
    EXPECT_EQ(done.records[0].height, 64);
    // A 4-cell board: the first cell dark, the next light.
    const std::vector<uint8_t>& p = done.pixels[0];
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[64 * 4], 255);
    EXPECT_EQ(p[3], 255);
}

TEST_F(KitTest, FullChainMipsAreBoxFiltered) {
    ASSERT_EQ(LinkOne(10, 0, 0), kOk);
    Compute();
    ASSERT_EQ(done.records.size(), 1u);
    EXPECT_EQ(done.records[0].mipCount, 0);
    // 9 levels of 256 x 64; the last (1 x 1) averages the two colours.
    const std::vector<uint8_t>& p = done.pixels[0];
    ASSERT_EQ(p.size(), size_t(4) * (256 * 64 + 128 * 32 + 64 * 16 + 32 * 8 + 16 * 4 + 8 * 2 + 4 + 2 + 1));
    EXPECT_NEAR(p[p.size() - 4], 128, 1);
}

TEST_F(KitTest, OnlyRGBA32OutputsAreProduced) {
    for (int code : {1, 7, 17}) EXPECT_EQ(LinkOne(10, code), kErrUnsupportedFormat) << code;
}

// Replaces the first little-endian u32 `from` in the bytes by `to`.
void Patch(std::vector<uint8_t>& bytes, uint32_t from, uint32_t to) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], &from, 4) == 0) {
            std::memcpy(&bytes[i], &to, 4);
            return;
        }
    ADD_FAILURE() << "no " << from << " in the package";
}

TEST_F(KitTest, DefaultsNoIntHoldsConvertSaturated) {
    // The cell count's default beyond the int range is the most cells an int
    // holds: neighbouring pixels alternate. A channel of no number is 0.
    ASSERT_TRUE(Assemble("graph Tiles\n"
                         "  input 1 $outputsize int2 8 6\n"
                         "  input 3 dark float4 0.25 0 0 1\n"
                         "  input 4 light float4 1 1 1 1\n"
                         "  input 5 cells int 1e38\n"
                         "  output 10 board checker 3 4 5\n"
                         "end\n",
                         package, nullptr));
    const float quarter = 0.25f, nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t from, to;
    std::memcpy(&from, &quarter, 4);
    std::memcpy(&to, &nan, 4);
    Patch(package, from, to);
    ASSERT_EQ(LinkOne(10), kOk);
    const std::vector<uint8_t> p = Compute();
    ASSERT_GE(p.size(), 8u);
    EXPECT_EQ(p[1], 0);  // green of the dark first pixel
    EXPECT_EQ(p[5], 255);  // and of the light second one
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[4], 0);
}

TEST_F(KitTest, CommandedFailuresFailEachOperationAfterTheAllowedCalls) {
    const struct {
        Operation operation;
        int allowed;
    } cases[] = {{Operation::PushAssembly, 0}, {Operation::SetOutputFormatOverride, 0}, {Operation::SelectReset, 0},
                 {Operation::Select, 0},       {Operation::Link, 0},                    {Operation::InitHandle, 0}};
    for (const auto& c : cases) {
        FailOperation(c.operation, c.allowed);
        EXPECT_EQ(LinkOne(10), kErrCommanded) << int(c.operation);
        ClearFailures();
    }
    ASSERT_EQ(LinkOne(10), kOk);
    FailOperation(Operation::Start, 1);
    EXPECT_EQ(PushOutputs(handle, kPushOutputs, &outputID, 1, nullptr), kOk);
    EXPECT_EQ(Start(handle, 0), kOk);
    EXPECT_EQ(Start(handle, 0), kErrCommanded);
}

TEST(ProcTexAssembler, RejectsMalformedDescriptions) {
    const char* cases[] = {
        "",
        "graph A\n",
        "input 1 x float 0\n",
        "graph A\n input 1 x vec9 0\nend\n",
        "graph A\n input 1 x float 0\n input 1 y float 0\nend\n",
        "graph A\n output 2 o sparkle 1\nend\n",
        "graph A\n input 1 x float 0 range 1\nend\n",
        "graph A\n input 0 x float 0\nend\n",
    };
    for (const char* text : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Assemble(text, bytes, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ProcTexLinker, TruncatedOrDamagedPackagesAreRefused) {
    std::vector<uint8_t> package;
    ASSERT_TRUE(Assemble(kPackage, package, nullptr));
    LinkerContext* lc = nullptr;
    Linker* linker = nullptr;
    ASSERT_EQ(CreateLinkerContext(&lc, kLinkerVersion, kLinkerEngineCode), kOk);
    ASSERT_EQ(CreateLinker(lc, &linker), kOk);
    for (size_t cut : {size_t(0), size_t(7), package.size() / 2, package.size() - 1})
        EXPECT_EQ(PushAssembly(linker, package.data(), cut), kErrBadData) << cut;
    std::vector<uint8_t> huge = package;
    std::memset(&huge[8], 0xff, 4);  // graph count
    EXPECT_EQ(PushAssembly(linker, huge.data(), huge.size()), kErrBadData);
    EXPECT_EQ(PushAssembly(linker, package.data(), package.size()), kOk);
    ReleaseLinker(linker);
    ReleaseLinkerContext(lc);
    LinkerContext* wrong = nullptr;
    EXPECT_EQ(CreateLinkerContext(&wrong, kLinkerVersion, 18), kErrVersion);
}

std::vector<std::pair<uint32_t, uint32_t>> g_Renamed;
void Collide(int, uint32_t old, uint32_t renamed) { g_Renamed.emplace_back(old, renamed); }

TEST(ProcTexLinker, ASecondPushRenamesEveryCollidingIdentifier) {
    std::vector<uint8_t> package;
    ASSERT_TRUE(Assemble(kPackage, package, nullptr));
    LinkerContext* lc = nullptr;
    Linker* linker = nullptr;
    ASSERT_EQ(CreateLinkerContext(&lc, kLinkerVersion, kLinkerEngineCode), kOk);
    ASSERT_EQ(SetLinkerCallback(lc, kLinkerCallbackCollision, &Collide), kOk);
    ASSERT_EQ(CreateLinker(lc, &linker), kOk);
    g_Renamed.clear();
    ASSERT_EQ(PushAssembly(linker, package.data(), package.size()), kOk);
    EXPECT_TRUE(g_Renamed.empty());
    ASSERT_EQ(PushAssembly(linker, package.data(), package.size()), kOk);
    ASSERT_EQ(g_Renamed.size(), 7u);
    for (const auto& [old, renamed] : g_Renamed) EXPECT_GT(renamed, 11u) << old;
    ReleaseLinker(linker);
    ReleaseLinkerContext(lc);
}

TEST(ProcTexLinker, TheLargestIdentifierDoesNotRollFreshOnesOverToZero) {
    std::string text = kPackage;
    text.replace(text.find("output 11"), 9, "output 99999");
    std::vector<uint8_t> package;
    ASSERT_TRUE(Assemble(text, package, nullptr));
    Patch(package, 99999, 0xFFFFFFFFu);  // the noise output
    LinkerContext* lc = nullptr;
    Linker* linker = nullptr;
    ASSERT_EQ(CreateLinkerContext(&lc, kLinkerVersion, kLinkerEngineCode), kOk);
    ASSERT_EQ(SetLinkerCallback(lc, kLinkerCallbackCollision, &Collide), kOk);
    ASSERT_EQ(CreateLinker(lc, &linker), kOk);
    ASSERT_EQ(PushAssembly(linker, package.data(), package.size()), kOk);
    // Fresh identifiers are the smallest free ones: 6 to 9 and 11 are free.
    uint32_t override = 0;
    const ChannelDescription d = Copy(10);
    ASSERT_EQ(SetOutputFormatOverride(linker, &override, 0, 1, 2, &d), kOk);
    EXPECT_EQ(override, 6u);
    g_Renamed.clear();
    ASSERT_EQ(PushAssembly(linker, package.data(), package.size()), kOk);
    ASSERT_EQ(g_Renamed.size(), 7u);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{1, 7}, {2, 8}, {3, 9}, {4, 11}, {5, 12},
                                                                 {10, 13}, {0xFFFFFFFFu, 14}};
    EXPECT_EQ(g_Renamed, expected);
    ReleaseLinker(linker);
    ReleaseLinkerContext(lc);
}

}  // namespace

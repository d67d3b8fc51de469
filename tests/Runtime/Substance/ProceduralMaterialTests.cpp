// Input values, clones, animation, stored forms, linking, generation and
// the output cache of procedural materials.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <functional>
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Substance/ProceduralCache.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"
#include "tests/Runtime/Substance/SubstanceTestSupport.h"

namespace {

using namespace substancetest;

class MaterialTest : public SubstanceTest {};

TEST_F(MaterialTest, ValuesAreClampedRoundedAndLimitedToTheEnumeration) {
    struct Case {
        int type, internalType;
        uint32_t flags;
        float minimum, maximum;
        std::vector<int> items;
        float in, out;
    };
    const Case cases[] = {
        {7, 4, 0, 0, 0, {2, 5, 9}, 5.7f, 5.7f},   {7, 4, 0, 0, 0, {2, 5, 9}, 4.0f, 2.0f},
        {0, 4, kInputClamp, 0, 10, {}, 10.6f, 10}, {0, 4, kInputClamp, 0, 10, {}, -3.4f, 0},
        {0, 4, 0, 0, 0, {}, 2.5f, 3},              {0, 4, 0, 0, 0, {}, -2.5f, -2},
        {0, 0, kInputClamp, 0, 1, {}, 1.5f, 1},    {0, 0, kInputClamp, 0, 1, {}, -0.5f, 0},
        // Crossed bounds: the lower one wins.
        {0, 4, kInputClamp, 5, 1, {}, 3, 5},
        // Values and bounds no int holds saturate; not a number is 0.
        {0, 4, 0, 0, 0, {}, 1e38f, 2147483647.f},  {0, 4, 0, 0, 0, {}, -1e38f, -2147483648.f},
        {0, 4, 0, 0, 0, {}, NAN, 0},                {0, 4, kInputClamp, -1e38f, 1e38f, {}, 7, 7},
        {0, 4, kInputClamp, NAN, NAN, {}, 7, 0},
    };
    for (const Case& c : cases) {
        ProceduralMaterial* material = Make<ProceduralMaterial>();
        SubstanceInput input = MakeInput("x", 1, c.internalType, 0);
        input.type = c.type;
        input.flags = c.flags;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        for (int item : c.items) input.enumValues.push_back({item, "item"});
        material->m_Inputs.push_back(input);
        SubstanceValue value;
        value.scalar[0] = c.in;
        material->ApplyValueToInput("x", value);
        EXPECT_FLOAT_EQ(material->m_Inputs[0].value.scalar[0], c.out) << c.in;
    }
}

TEST_F(MaterialTest, TheSameValueTwiceIsOneChangeATextureInputIsAlwaysOne) {
    ProceduralMaterial* material = Make<ProceduralMaterial>();
    material->m_LoadingBehavior = 4;
    material->m_Inputs = {MakeInput("x", 1, proctex::kFloat1, 0), MakeInput("img", 2, proctex::kImage, 1)};
    SubstanceValue value;
    value.scalar[0] = 0.5f;
    material->ApplyValueToInput("x", value);
    EXPECT_TRUE(material->m_Inputs[0].flags & kInputChanged);
    EXPECT_TRUE(material->m_Flags & kProceduralInputsChanged);
    material->m_Inputs[0].flags = 0;
    material->ApplyValueToInput("x", value);
    EXPECT_FALSE(material->m_Inputs[0].flags & kInputChanged);
    for (int i = 0; i < 2; ++i) {
        material->m_Inputs[1].flags = 0;
        material->ApplyValueToInput("img", SubstanceValue());
        EXPECT_TRUE(material->m_Inputs[1].flags & kInputChanged);
    }
}

TEST_F(MaterialTest, AClonesFlagsAreSetWhateverItsSourceHad) {
    for (uint32_t flags : {0u, uint32_t(kProceduralFixedSizeAndSeed), uint32_t(kProceduralCloneShares | 0x20 | 0x80)}) {
        ProceduralMaterial* source = NewBoard(NewArchive());
        source->m_Flags = flags;
        ProceduralMaterial* clone = ProceduralMaterial::Clone(*source);
        m_Made.push_back(clone);
        EXPECT_EQ(clone->m_Flags & 0xA8u, 0x88u) << flags;
        EXPECT_EQ(clone->GetTextures(), source->GetTextures());
    }
}

TEST_F(MaterialTest, InstancingAProceduralMaterialClonesIt) {
    ProceduralMaterial* source = NewBoard(NewArchive());
    Material* copy = Material::GetInstantiatedMaterial(source, 12345);
    ASSERT_NE(copy, nullptr);
    m_Made.push_back(copy);
    EXPECT_EQ(copy->GetClassID(), kClassProceduralMaterial);
    EXPECT_TRUE(static_cast<ProceduralMaterial*>(copy)->m_Flags & kProceduralKeepLinked);
}

TEST_F(MaterialTest, TimeUpdatesFollowTheRate) {
    struct Case {
        float now;
        bool updates;
    };
    for (const Case& c : {Case{1.03f, false}, Case{1.05f, true}, Case{0.9f, true}}) {
        ProceduralMaterial* material = NewBoard(NewArchive());
        material->m_Inputs.push_back(MakeInput("$time", 30, proctex::kFloat1, 5));
        material->m_LastAnimationTime = 1.0f;
        material->UpdateAnimation(c.now);
        EXPECT_EQ(material->m_LastAnimationTime == c.now, c.updates) << c.now;
    }
    ProceduralMaterial* fresh = NewBoard(NewArchive());
    fresh->UpdateAnimation(0.04f);
    EXPECT_EQ(fresh->m_LastAnimationTime, 0.f);
    fresh->UpdateAnimation(0.043f);
    EXPECT_EQ(fresh->m_LastAnimationTime, 0.043f);
}

TEST_F(MaterialTest, StoredFlagsLoseTheirReadBitsAndInputsNeedApplying) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    material->m_Flags = 0x1 | 0x10000 | 0x4;
    material->m_Inputs[0].flags = kInputHintOnce | kInputClamp;
    std::vector<uint8_t> bytes = CoreTest::WriteObject(*material);
    ProceduralMaterial* read = Make<ProceduralMaterial>();
    CoreTest::ReadObject(*read, bytes);
    EXPECT_EQ(read->m_Flags, 0x4u);
    EXPECT_EQ(read->m_Inputs[0].flags, uint32_t(kInputClamp | kInputNeedsApply));
    EXPECT_EQ(read->m_Inputs[0].alteredTexturesUID, material->m_Inputs[0].alteredTexturesUID);
    EXPECT_EQ(read->m_PrototypeName, "Board");
}

TEST_F(MaterialTest, AMaterialWithoutTexturesFailsAndNeverReachesTheKit) {
    ProceduralMaterial* material = NewMaterial(NewArchive(), "Board", {}, BoardInputs());
    EXPECT_TRUE(material->m_Flags & kProceduralFailed);
    const uint64_t computed = proctex::GetComputeCount();
    system().QueueMaterial(*material);
    PackSubstances({material});
    EXPECT_EQ(material->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(proctex::GetComputeCount(), computed);
}

// --- Textures

TEST_F(MaterialTest, TextureStoredFormRoundTripsAndLargeFormatsReadAsZero) {
    ProceduralTexture* texture = NewTexture(10);
    texture->m_AlphaSource = 2;
    texture->m_AlphaSourceUID = 0x0000000B0000000Cull;
    texture->m_AlphaSourceIsGrayscale = false;
    texture->m_Mipmaps = 3;
    texture->m_BakedData = {1, 2, 3};
    texture->m_BakedParameters = {1, 1, 1, 4};
    ProceduralTexture* copy = Make<ProceduralTexture>();
    CoreTest::ReadObject(*copy, CoreTest::WriteObject(*texture));
    EXPECT_EQ(copy->m_SubstanceTextureUID, texture->m_SubstanceTextureUID);
    EXPECT_EQ(copy->m_AlphaSourceUID, texture->m_AlphaSourceUID);
    EXPECT_FALSE(copy->m_AlphaSourceIsGrayscale);
    EXPECT_EQ(copy->m_Mipmaps, 3);
    EXPECT_EQ(copy->m_BakedData, texture->m_BakedData);
    EXPECT_EQ(copy->m_BakedParameters.textureFormat, 4);
    texture->m_Format = 7;
    CoreTest::ReadObject(*copy, CoreTest::WriteObject(*texture));
    copy->UpdateTextureFormat();
    EXPECT_EQ(copy->m_Format, 0);
    EXPECT_EQ(copy->GetTextureFormat(), 33);
}

TEST_F(MaterialTest, BakedPixelsUploadAtLoadAndAPlaceholderShowsOtherwise) {
    ProceduralTexture* baked = NewTexture(10);
    baked->m_BakedData.assign(4 * 4 * 4, 9);
    baked->m_BakedParameters = {4, 4, 1, 4};
    baked->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(baked->GetUploadState(), ProceduralTexture::kBaked);
    EXPECT_TRUE(baked->GetBakedData().empty());
    ProceduralTexture* plain = NewTexture(11);
    plain->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(plain->GetUploadState(), ProceduralTexture::kPlaceholder);
    const std::vector<std::string> uploads = UploadArgs();
    ASSERT_EQ(uploads.size(), 2u);
    // width 1, height 1, format 5, one level, created anew.
    EXPECT_NE(uploads[1].find(", 4, 1, 1, 5, 1, 1, 0,"), std::string::npos) << uploads[1];
}

TEST_F(MaterialTest, GeneratedUploadsReuseTheDeviceTextureUntilTheShapeChanges) {
    ProceduralTexture* texture = NewTexture(10);
    std::vector<uint8_t> pixels(256 * 64 * 4 * 2, 0);
    auto upload = [&](int w, int h, int mips) {
        SubstanceOutputData data{pixels.data(), uint16_t(w), uint16_t(h), 0, uint8_t(mips), 0};
        texture->UploadSubstanceData(data);
        return data.mipCount;
    };
    EXPECT_EQ(upload(256, 64, 0), 9);
    upload(16, 16, 1);
    upload(16, 16, 1);
    upload(16, 8, 1);
    upload(16, 8, 2);
    // The upload flag (1 create anew, 0 replace) is the fourth argument from the end.
    std::vector<std::string> flags;
    for (const std::string& args : UploadArgs()) {
        std::vector<std::string> parts;
        for (size_t start = 0, end; start <= args.size(); start = end + 2) {
            end = args.find(", ", start);
            if (end == std::string::npos) end = args.size();
            parts.push_back(args.substr(start, end - start));
        }
        flags.push_back(parts[parts.size() - 4]);
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"1", "1", "0", "1", "1"}));
    EXPECT_EQ(device.CountCalls("DeleteTexture"), 3);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kGenerated);
}

TEST_F(MaterialTest, TheMasterTextureLimitSkipsLevelsTheOutputHas) {
    Texture::SetMasterTextureLimit(2, false);
    ProceduralTexture* texture = NewTexture(10);
    std::vector<uint8_t> pixels(16 * 16 * 4 * 2, 0);
    for (int mips : {3, 1}) {
        device.ClearCalls();
        SubstanceOutputData data{pixels.data(), 16, 16, 0, uint8_t(mips), 0};
        texture->UploadSubstanceData(data);
        const std::vector<std::string> uploads = UploadArgs();
        ASSERT_EQ(uploads.size(), 1u);
        // ..., mips, upload flag, skip, usage, colour space
        const std::string tail = std::to_string(mips) + ", 1, " + std::to_string(mips == 3 ? 2 : 0) + ", 0, 0";
        EXPECT_NE(uploads[0].find(tail), std::string::npos) << uploads[0];
    }
    Texture::SetMasterTextureLimit(0, false);
}

TEST_F(MaterialTest, AMasterTextureLimitChangeRegeneratesShownTextures) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    ASSERT_TRUE(LinkAndCompute(material));
    UploadAll();
    device.ClearCalls();
    Texture::SetMasterTextureLimit(1, true);
    const std::vector<std::string> uploads = UploadArgs();
    Texture::SetMasterTextureLimit(0, false);
    // Generated again and uploaded anew (8 x 8, one level: nothing to skip).
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_NE(uploads[0].find(", 8, 8, 4, 1, 1, 0,"), std::string::npos) << uploads[0];
}

// --- Linking

TEST_F(MaterialTest, TwoMaterialsOfOnePrototypeGetIdentifiersOfTheirOwn) {
    SubstanceArchive* archive = NewArchive();
    ProceduralMaterial* a = NewBoard(archive, {NewTexture(10)});
    ProceduralMaterial* b = NewBoard(archive, {NewTexture(10)});
    PackSubstances({a, b});
    ASSERT_NE(a->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(a->GetPackageHandle(), b->GetPackageHandle());
    EXPECT_EQ(a->GetPackageHandle()->refCount, 2);
    EXPECT_NE(a->m_Inputs[2].shuffledIdentifier, b->m_Inputs[2].shuffledIdentifier);
    EXPECT_NE(a->m_Inputs[2].internalIndex, b->m_Inputs[2].internalIndex);
    EXPECT_NE(a->GetTextures()[0]->GetCurrentOutputID(), b->GetTextures()[0]->GetCurrentOutputID());
    // Both compute their own outputs from the one handle.
    system().QueueMaterial(*a);
    system().QueueMaterial(*b);
    RunNextJob();
    RunNextJob();
    UploadAll();
    EXPECT_EQ(a->GetTextures()[0]->GetUploadState(), ProceduralTexture::kGenerated);
    EXPECT_EQ(b->GetTextures()[0]->GetUploadState(), ProceduralTexture::kGenerated);
}

TEST_F(MaterialTest, FixedSizeAndSeedAreLinkedInWithoutError) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    material->m_Flags |= kProceduralFixedSizeAndSeed;
    MessageLog log;
    PackSubstances({material});
    EXPECT_NE(material->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(material->m_Inputs[0].internalIndex, uint32_t(-1));
    EXPECT_EQ(material->m_Inputs[1].internalIndex, uint32_t(-1));
    EXPECT_NE(material->m_Inputs[2].internalIndex, uint32_t(-1));
    EXPECT_TRUE(log.Messages().empty());
    // Changing one of them drops the fixed package and links again.
    SubstanceValue size;
    size.scalar[0] = size.scalar[1] = 4;
    material->ApplyValueToInput("$outputsize", size);
    EXPECT_FALSE(material->m_Flags & kProceduralFixedSizeAndSeed);
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(material->m_Inputs[0].internalIndex, 0u);
}

TEST_F(MaterialTest, AKeptLinkIsMadeOnceAndThenTakenFromTheArchive) {
    SubstanceArchive* archive = NewArchive();
    ProceduralMaterial* material = NewBoard(archive);
    material->m_Flags |= kProceduralKeepLinked;
    PackSubstances({material});
    ASSERT_TRUE(archive->IsPackageLinked("Board"));
    const uint8_t* stored = archive->GetLinkedPackageData("Board")->data();
    EXPECT_EQ(material->GetPackageHandle()->linkedData, stored);
    material->ReleaseSubstanceData();
    proctex::FailOperation(proctex::Operation::Link);  // a second link would fail
    PackSubstances({material});
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(material->GetPackageHandle()->linkedData, stored);
}

TEST_F(MaterialTest, ARepairedMaterialTakesItsIdentifiersFromThePackage) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    for (SubstanceInput& input : material->m_Inputs) input.internalIdentifier = 0;
    PackSubstances({material});
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(material->m_Inputs[i].internalIdentifier, i + 1);
}

TEST_F(MaterialTest, AnARGBOutputPutsItsAlphaRecordFirst) {
    // The board's first texel is dark: (0, 0, 0, 255).
    for (int format : {4, 5}) {
        ProceduralTexture* texture = NewTexture(10);
        texture->SetRuntimeTextureFormat(format);
        texture->m_AlphaSourceIsGrayscale = false;  // alpha from the output's own alpha
        ProceduralMaterial* material = NewBoard(NewArchive(), {texture});
        ASSERT_TRUE(LinkAndCompute(material));
        material->m_Flags |= kProceduralKeepPixels;
        system().QueueMaterial(*material);
        RunNextJob();
        UploadAll();
        ASSERT_FALSE(texture->GetBakedData().empty());
        EXPECT_EQ(texture->GetBakedData()[0], format == 5 ? 255 : 0) << format;
        EXPECT_EQ(texture->GetBakedData()[3], format == 5 ? 0 : 255) << format;
    }
}

TEST_F(MaterialTest, KitFailuresReportEachLinkingMessageWithTheMaterial) {
    struct Case {
        proctex::Operation operation;
        int allowed;
        const char* message;
        bool namesMaterial;
    };
    const Case cases[] = {
        {proctex::Operation::CreateLinkerContext, 0, "Failed to initialize substance linker", false},
        {proctex::Operation::PushAssembly, 0, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", true},
        {proctex::Operation::SetOutputFormatOverride, 0, "Failed to pack substance (ShuffleOutputs, 99)", true},
        {proctex::Operation::SelectReset, 0, "Failed to pack substances (substanceLinkerHandleSelectOutputs)", false},
        {proctex::Operation::Select, 0, "Failed to pack substance (Substance_Linker_Select_Select, 99)", true},
        {proctex::Operation::Link, 0, "Failed to pack substances (substanceLinkerHandleLink)", true},
        {proctex::Operation::InitHandle, 0, "Failed to pack substances (substanceHandleInit)", true},
        {proctex::Operation::GetInputDesc, 0, "Failed to pack substances (SubstanceInputDesc)", true},
    };
    for (const Case& c : cases) {
        ProceduralMaterial* material = NewBoard(NewArchive());
        proctex::FailOperation(c.operation, c.allowed);
        MessageLog log;
        PackSubstances({material});
        proctex::ClearFailures();
        EXPECT_TRUE(material->m_Flags & kProceduralFailed) << c.message;
        EXPECT_EQ(material->GetSubstanceHandle(), nullptr) << c.message;
        const std::vector<MessageLog::Entry> entries = log.Get();
        ASSERT_EQ(entries.size(), 1u) << c.message;
        EXPECT_EQ(log.Messages()[0], c.message);
        EXPECT_EQ(entries[0].instanceID, c.namesMaterial ? material->GetInstanceID() : 0) << c.message;
    }
    MessageLog log;
    PackSubstances({});
    EXPECT_TRUE(log.Messages().empty());
}

// --- Generation

TEST_F(MaterialTest, AShownMaterialWithNoChangeIsOnlyFlushedAndKeepPixelsAlwaysComputes) {
    ProceduralMaterial* material = NewBoard(NewArchive());
    ASSERT_TRUE(LinkAndCompute(material));
    UploadAll();
    const uint64_t computed = proctex::GetComputeCount();
    system().QueueMaterial(*material);
    RunNextJob();
    EXPECT_EQ(system().CountProcessed(), 0u);
    EXPECT_EQ(proctex::GetComputeCount(), computed);
    material->m_Flags |= kProceduralKeepPixels;
    system().QueueMaterial(*material);
    RunNextJob();
    EXPECT_EQ(proctex::GetComputeCount(), computed + 1);
    UploadAll();
    EXPECT_EQ(material->GetTextures()[0]->GetBakedData().size(), 8u * 8u * 4u);
}

TEST_F(MaterialTest, IntegerInputsArePushedTruncated) {
    // An 8-texel row of a 3-cell board turns light at texel 3 (a 4-cell one
    // at texel 2); a board of -3 cells counts as one and stays dark.
    struct Case {
        float cells;
        uint8_t texel2, texel3;
    };
    for (const Case& c : {Case{3.9f, 0, 255}, Case{-3.9f, 0, 0}}) {
        ProceduralMaterial* material = NewBoard(NewArchive());
        material->m_Flags |= kProceduralKeepPixels;
        material->m_Inputs[4].value.scalar[0] = c.cells;
        ASSERT_TRUE(LinkAndCompute(material));
        UploadAll();
        const std::vector<uint8_t>& pixels = material->GetTextures()[0]->GetBakedData();
        ASSERT_EQ(pixels.size(), 8u * 8u * 4u);
        EXPECT_EQ(pixels[2 * 4], c.texel2) << c.cells;
        EXPECT_EQ(pixels[3 * 4], c.texel3) << c.cells;
    }
}

// Image requests of graph Photo: 4 x 2 in kit format 24.
class ImageInputTest : public MaterialTest {
protected:
    ProceduralMaterial* NewPhoto(Texture2D* picture) {
        std::vector<SubstanceInput> inputs = {MakeInput("$outputsize", 20, proctex::kInt2, 0, {22}),
                                              MakeInput("picture", 21, proctex::kImage, 1, {22})};
        inputs[0].value.scalar[0] = 2;
        inputs[0].value.scalar[1] = 1;
        inputs[1].value.texture = PPtr<Texture2D>(picture);
        return NewMaterial(NewArchive(), "Photo", {NewTexture(22)}, inputs);
    }
};

TEST_F(ImageInputTest, AMissingImageIsTransparentBlackAnUnreadableOneRedWithTwoErrors) {
    ProceduralMaterial* missing = NewPhoto(nullptr);
    ASSERT_TRUE(LinkAndCompute(missing));
    ASSERT_EQ(missing->GetImageSlots().size(), 1u);
    SubstanceImageSlot& slot = missing->GetImageSlots()[0];
    ASSERT_NE(slot.wideBuffer, nullptr);
    EXPECT_EQ(slot.record.width, 4);
    EXPECT_EQ(slot.record.height, 2);
    for (int i = 0; i < 4 * 2 * 3; ++i) EXPECT_EQ(slot.wideBuffer[i], 0) << i;

    auto* unreadable = Make<Texture2D>();  // no pixels
    ProceduralMaterial* red = NewPhoto(unreadable);
    MessageLog log;
    ASSERT_TRUE(LinkAndCompute(red));
    const std::vector<std::string> messages = log.Messages();
    // The texture's own refusal, then the two of the material.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1], "Incorrect ProceduralMaterial input");
    EXPECT_EQ(messages[2], "ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport");
    const uint16_t* wide = red->GetImageSlots()[0].wideBuffer;
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], 255 * 257);
    EXPECT_EQ(wide[1], 0);
}

TEST_F(ImageInputTest, AWideRequestHoldsEveryByteTimes257AndIsReused) {
    auto* picture = Make<Texture2D>();
    ASSERT_TRUE(picture->InitTexture(4, 2, kTexFormatRGB24));
    for (int i = 0; i < 4 * 2 * 3; ++i) picture->GetRawImageData()[i] = uint8_t(i * 10);
    ProceduralMaterial* material = NewPhoto(picture);
    ASSERT_TRUE(LinkAndCompute(material));
    SubstanceImageSlot& slot = material->GetImageSlots()[0];
    ASSERT_NE(slot.wideBuffer, nullptr);
    // Rows are flipped: the engine's row 1 comes first.
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(slot.wideBuffer[x], uint16_t((12 + x) * 10 * 257)) << x;
        EXPECT_EQ(slot.wideBuffer[12 + x], uint16_t(x * 10 * 257)) << x;
    }
    const uint16_t* buffer = slot.wideBuffer;
    const Image* image = slot.image;
    material->m_Inputs[1].flags |= kInputChanged;
    system().QueueMaterial(*material);
    RunNextJob();
    EXPECT_EQ(material->GetImageSlots()[0].wideBuffer, buffer);
    EXPECT_EQ(material->GetImageSlots()[0].image, image);
}

// --- Output cache

class CacheTest : public MaterialTest {
protected:
    CacheTest() : home(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    ProceduralMaterial* NewCached(int textures = 3) {
        std::vector<ProceduralTexture*> list;
        for (int i = 0; i < textures; ++i) list.push_back(NewTexture(uint32_t(10 + i)));
        ProceduralMaterial* material = NewBoard(NewArchive(), list, 4);
        const uint8_t bytes[16] = {12, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200, 14};
        std::memcpy(material->m_Hash.bytes, bytes, 16);
        return material;
    }
    std::filesystem::path Folder(ProceduralMaterial* m) { return GetProceduralCacheFolder(*m); }
    int CountCacheFiles(ProceduralMaterial* m) {
        int n = 0;
        if (!std::filesystem::exists(Folder(m))) return 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(m)))
            n += entry.path().extension() == ".cache";
        return n;
    }
    // A fresh load of the same material: new objects, same hash.
    ProceduralMaterial* Reload(ProceduralMaterial* m) {
        ProceduralMaterial* again = NewCached(int(m->GetTextures().size()));
        return again;
    }

    ScratchHome home;
};

TEST_F(CacheTest, EntryNamesAreTheHashBytesInDecimal) {
    ProceduralMaterial* material = NewCached(1);
    EXPECT_EQ(GetProceduralCacheEntryName(material->m_Hash), "120255123456789101120014");
}

TEST_F(CacheTest, AComputedMaterialIsCachedAndTheNextLoadComputesNothing) {
    ProceduralMaterial* first = NewCached();
    ASSERT_TRUE(LinkAndCompute(first));
    UploadAll();
    EXPECT_EQ(CountCacheFiles(first), 3);
    EXPECT_TRUE(first->m_Flags & kProceduralCached);
    ProceduralMaterial* second = Reload(first);
    const uint64_t computed = proctex::GetComputeCount();
    ASSERT_TRUE(LinkAndCompute(second));
    EXPECT_EQ(proctex::GetComputeCount(), computed);
    for (const SubstanceInput& input : second->m_Inputs) EXPECT_FALSE(input.flags & kInputNeedsApply);
    UploadAll();
    for (ProceduralTexture* t : second->GetTextures()) EXPECT_EQ(t->GetUploadState(), ProceduralTexture::kGenerated);
}

TEST_F(CacheTest, AMissingFileIsComputedAloneAndWritten) {
    ProceduralMaterial* first = NewCached();
    ASSERT_TRUE(LinkAndCompute(first));
    UploadAll();
    std::filesystem::remove(Folder(first) / "11.cache");
    ProceduralMaterial* second = Reload(first);
    std::set<uint32_t> loaded;
    EXPECT_FALSE(LoadOutputsFromCache(*second, loaded));
    EXPECT_EQ(loaded, (std::set<uint32_t>{10, 12}));
    ASSERT_TRUE(LinkAndCompute(second));
    EXPECT_EQ(CountCacheFiles(second), 3);
    UploadAll();
    for (ProceduralTexture* t : second->GetTextures()) EXPECT_EQ(t->GetUploadState(), ProceduralTexture::kGenerated);
}

TEST_F(CacheTest, DamagedFilesAreDeletedAndRecomputed) {
    // Cut short, a size field that disagrees with the record, a negative
    // size, extra bytes after the data.
    const std::vector<std::function<void(std::vector<char>&)>> damages = {
        [](std::vector<char>& b) { b.resize(b.size() - 1); },
        [](std::vector<char>& b) { b.resize(10); },
        [](std::vector<char>& b) { int32_t n = 64; std::memcpy(&b[16], &n, 4); },
        [](std::vector<char>& b) { int32_t n = -5; std::memcpy(&b[16], &n, 4); },
        [](std::vector<char>& b) { b.push_back(0); },
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        ProceduralMaterial* first = NewCached(1);
        first->m_Hash.bytes[15] = uint8_t(i);
        ASSERT_TRUE(LinkAndCompute(first));
        UploadAll();
        const std::filesystem::path file = Folder(first) / "10.cache";
        std::vector<char> bytes(std::filesystem::file_size(file));
        std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
        damages[i](bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        ProceduralMaterial* second = NewCached(1);
        second->m_Hash.bytes[15] = uint8_t(i);
        std::set<uint32_t> loaded;
        EXPECT_FALSE(LoadOutputsFromCache(*second, loaded)) << i;
        EXPECT_TRUE(loaded.empty()) << i;
        // The only file failed: the entry went with it.
        EXPECT_FALSE(std::filesystem::exists(Folder(first) / "10.cache")) << i;
    }
}

TEST_F(CacheTest, AnEmptyListNeverLoadsEvenWithFilesPresent) {
    ProceduralMaterial* first = NewCached(1);
    ASSERT_TRUE(LinkAndCompute(first));
    UploadAll();
    std::ofstream(Folder(first) / "__info", std::ios::trunc) << "-1\n0\n0\n";
    ProceduralMaterial* second = NewCached(1);
    std::set<uint32_t> loaded;
    EXPECT_FALSE(LoadOutputsFromCache(*second, loaded));
    EXPECT_TRUE(std::filesystem::exists(Folder(first) / "10.cache"));
}

TEST_F(CacheTest, AShownTexturesFileIsNotRewritten) {
    ProceduralMaterial* first = NewCached(1);
    ASSERT_TRUE(LinkAndCompute(first));
    UploadAll();
    const std::filesystem::path file = Folder(first) / "10.cache";
    std::ofstream(file, std::ios::app) << "x";
    const auto size = std::filesystem::file_size(file);
    SubstanceOutputData record{nullptr, 8, 8, 0, 1, 0};
    EXPECT_TRUE(WriteCachedOutput(file.string(), *first->GetTextures()[0], record));
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST_F(CacheTest, ChangedInputsBlockTheCache) {
    ProceduralMaterial* material = NewCached(1);
    material->m_Flags |= kProceduralInputsChanged;
    ASSERT_TRUE(LinkAndCompute(material));
    EXPECT_EQ(CountCacheFiles(material), 0);
}

}  // namespace

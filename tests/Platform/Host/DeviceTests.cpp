#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "HostTestSupport.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/PngWriter.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/SystemServices.h"
#include "Platform/Host/UserDefaults.h"

TEST(Device, NumericVersionComparison) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {{"9.0", "8.0", 1}, {"8.10", "8.2", 1}, {"8.0", "8.0.0", 0}, {"7.1.2", "8.0", -1},
                          {"9", "9.0", 0},   {"10.0", "9.3", 1}, {"8.4", "9.0", -1},  {"", "0", 0}};
    for (const Case& c : cases) EXPECT_EQ(host::CompareNumericVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(Device, VendorIdentifierIsAUuidKeptInTheDefaults) {
    hosttest::TempFolder home, bundle;
    hosttest::SandboxScope scope(home.path(), bundle.path());
    host::Bundle::resetMain();
    host::UserDefaults::resetStandard();
    std::string id = host::Device::current().identifierForVendor();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::islower(id[i])) << id;
    }
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(host::Device::current().identifierForVendor(), id);
    ASSERT_TRUE(host::UserDefaults::standard().synchronize());
    // Another run reads it back.
    host::UserDefaults::resetStandard();
    EXPECT_EQ(host::Device::current().identifierForVendor(), id);
    EXPECT_NE(host::MakeUUIDString(), id);
    host::UserDefaults::resetStandard();
}

TEST(Device, FactsAndIdiom) {
    host::Device& d = host::Device::current();
    d.reset();
    EXPECT_EQ(d.systemVersion(), "9.0");
    EXPECT_EQ(d.model(), "iPhone7,2");
    EXPECT_FALSE(d.systemName().empty());
    EXPECT_FALSE(d.name().empty());
    EXPECT_EQ(d.userInterfaceIdiom(), host::UserInterfaceIdiom::Phone);
    d.setModel("iPad2,5");
    EXPECT_EQ(d.userInterfaceIdiom(), host::UserInterfaceIdiom::Pad);
    d.reset();
}

TEST(SystemServices, QueriesAnswer) {
    EXPECT_GT(host::ProcessorCount(), 0);
    EXPECT_GT(host::PhysicalMemoryBytes(), 1000000u);
    EXPECT_FALSE(host::ProcessorArchitecture().empty());
    host::ReachabilityFlags flags;
    EXPECT_TRUE(host::GetReachabilityFlags(flags));
    EXPECT_FALSE(flags.viaCarrier);
    // An override answers at once, through the kept answer and back.
    host::ReachabilityFlags other;
    other.reachable = !flags.reachable;
    host::SetReachabilityOverride(other);
    host::ReachabilityFlags overridden;
    EXPECT_TRUE(host::GetReachabilityFlags(overridden));
    EXPECT_EQ(overridden.reachable, !flags.reachable);
    host::SetReachabilityOverride(std::nullopt);
    host::ReachabilityFlags again;
    EXPECT_TRUE(host::GetReachabilityFlags(again));
    EXPECT_EQ(again.reachable, flags.reachable);
}

TEST(SystemServices, ExtendedAttributesLiveInTheUserNamespace) {
    hosttest::TempFolder dir;
    std::string path = dir.file("save.dat");
    hosttest::WriteText(path, "x");
    const unsigned char one = 1;
    if (host::SetExtendedAttribute(path, "com.example.NoBackup", &one, 1) != 0) {
        if (errno == ENOTSUP) GTEST_SKIP() << "the test folder's file system has no user extended attributes";
        FAIL() << "setxattr failed: " << std::strerror(errno);
    }
    std::string value;
    EXPECT_EQ(host::GetExtendedAttribute(path, "com.example.NoBackup", value), 1);
    EXPECT_EQ(value, std::string(1, '\1'));
    EXPECT_EQ(host::SetExtendedAttribute(dir.file("missing"), "a", &one, 1), -1);
}

TEST(Bundle, InfoPlistValuesAndResources) {
    hosttest::TempFolder dir;
    host::Bundle empty(dir.path());
    EXPECT_EQ(empty.bundleIdentifier(), host::Bundle::kDefaultIdentifier);
    EXPECT_EQ(empty.objectForInfoDictionaryKey("UIStatusBarHidden"), nullptr);

    ASSERT_TRUE(host::WritePropertyListFileAtomically(
        dir.file("Info.plist"),
        host::Value::MakeDictionary({{"CFBundleIdentifier", host::Value::String("com.example.game")},
                                     {"UIStatusBarHidden", host::Value::Bool(false)}}),
        host::PropertyListFormat::Binary));
    hosttest::WriteText(dir.file("icon.png"), "png");
    hosttest::WriteText(dir.file("README"), "r");
    host::Bundle b(dir.path());
    EXPECT_EQ(b.bundleIdentifier(), "com.example.game");
    ASSERT_NE(b.objectForInfoDictionaryKey("UIStatusBarHidden"), nullptr);
    EXPECT_FALSE(b.objectForInfoDictionaryKey("UIStatusBarHidden")->boolValue());
    EXPECT_EQ(b.pathForResource("icon", "png"), dir.file("icon.png"));
    EXPECT_EQ(b.pathForResource("README", ""), dir.file("README"));
    EXPECT_EQ(b.pathForResource("icon", "jpg"), "");
    EXPECT_EQ(b.pathForResource("", "png"), "");
}

TEST(PngWriter, WritesADecodablePng) {
    hosttest::TempFolder dir;
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128,  // top row
                              0, 0, 255, 255, 9, 8, 7, 6};
    std::string path = dir.file("a.png");
    ASSERT_TRUE(host::WritePNG(path, 2, 2, pixels));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, std::vector<uint8_t>(pixels, pixels + sizeof(pixels)));
    std::string error;
    EXPECT_FALSE(host::WritePNG(dir.file("no/such/folder.png"), 2, 2, pixels, 0, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(host::WritePNG(path, 0, 2, pixels));
}

// Every way of handing the rows over, fast or small, gives a standard PNG
// that decodes to the picture, top row first: rows top down or bottom up in
// memory, packed or with padding after each row.
TEST(PngWriter, FastAndBottomUpRowsDecodeToTheSamePicture) {
    hosttest::TempFolder dir;
    constexpr int kWidth = 5, kHeight = 4;
    std::vector<uint8_t> picture(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 37 % 256);
    for (bool fast : {false, true})
        for (bool bottomUp : {false, true})
            for (size_t padding : {size_t(0), size_t(3)}) {
                const size_t row = size_t(kWidth) * 4, stride = row + padding;
                std::vector<uint8_t> memory(stride * kHeight, 0xEE);
                for (int y = 0; y < kHeight; ++y)
                    std::memcpy(&memory[size_t(bottomUp ? kHeight - 1 - y : y) * stride], &picture[size_t(y) * row],
                                row);
                host::PngWriteOptions options;
                options.rowBytes = padding ? stride : 0;
                options.bottomUp = bottomUp;
                options.fast = fast;
                const std::string path = dir.file("p.png");
                std::string error;
                ASSERT_TRUE(host::WritePNG(path, kWidth, kHeight, memory.data(), options, &error)) << error;
                png_image image{};
                image.version = PNG_IMAGE_VERSION;
                ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
                image.format = PNG_FORMAT_RGBA;
                std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
                ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
                EXPECT_EQ(back, picture) << "fast " << fast << " bottomUp " << bottomUp << " padding " << padding;
            }
}

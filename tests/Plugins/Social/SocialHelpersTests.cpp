#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Bridge/TransferStop.h"
#include "Plugins/Social/Base64.h"
#include "Plugins/Social/ImageFetcher.h"
#include "Plugins/Social/SocialTypes.h"
#include "tests/Plugins/Social/PictureServer.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(SocialBase64Test, EncodesWithAndWithoutLines) {
    EXPECT_EQ(Base64EncodedString(Bytes("Man")), "TWFu");
    EXPECT_EQ(Base64EncodedString(std::vector<uint8_t>(48, 7)).size(), 64u);
    const std::string wrapped = Base64EncodedString(std::vector<uint8_t>(49, 7));
    ASSERT_EQ(wrapped.size(), 64u + 2 + 4);
    EXPECT_EQ(wrapped.substr(64, 2), "\r\n");
    EXPECT_EQ(wrapped.substr(68), "==");
    EXPECT_EQ(Base64EncodedString(std::vector<uint8_t>(49, 7), false).find('\r'), std::string::npos);
    const std::string twenty = Base64EncodedString(std::vector<uint8_t>(20, 1));
    EXPECT_EQ(twenty.size(), 28u);
    EXPECT_EQ(twenty.back(), '=');
    size_t length = 99;
    char* empty = base64Encode(nullptr, 0, true, &length);
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(length, 0u);
    std::free(empty);
}

TEST(SocialBase64Test, DecodingSkipsWhatIsOutsideTheAlphabet) {
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"TWFu", "Man"}, {"TW Fu", "Man"}, {"TWFu\n", "Man"}, {"", ""}, {"\r\n\r\n", ""},
        {"QQ", "A"},     {"QQ==", "A"},    {"QUI", "AB"},     {"Q", ""}, {"T\x80WFu", "Man"},
    };
    for (const auto& c : cases) {
        size_t length = 0;
        uint8_t* bytes = base64Decode(c.text.data(), c.text.size(), &length);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), length), c.bytes) << c.text;
        std::free(bytes);
    }
    size_t length = 0;
    uint8_t* bytes = base64Decode("TWFu", SIZE_MAX, &length);  // NUL-terminated
    EXPECT_EQ(length, 3u);
    std::free(bytes);
    EXPECT_TRUE(DataFromBase64String("T\x80WFu").empty());  // not ASCII
}

using pictest::PictureServer;

struct RecordingFetcherDelegate : ImageFetcherDelegate {
    std::vector<std::string> heard;
    void imageFetcherDidFetch(ImageFetcher&, const std::optional<FetchedImage>& image) override {
        heard.push_back(image ? "fetched " + std::to_string(image->width) + "x" + std::to_string(image->height)
                              : "fetched none");
    }
    void imageFetcherDidFailToFetch(ImageFetcher&, const std::string& url) override {
        heard.push_back("failed " + url.substr(url.find('/', 7)));
    }
};

void DrainMainLoop() {
    host::RunLoop& loop = host::RunLoop::main();
    while (loop.pendingTaskCount() > 0) loop.runTurn();
}

// The exit's stop ends a picture whose server says nothing (it would keep
// the fetcher's thread for its whole minute otherwise): the completion hears
// of no picture and the queue's thread is joined.
TEST(ImageFetcherTest, TheExitsStopEndsAPictureTheServerHoldsBack) {
    telemetrytest::LoopbackServer server;
    server.hold(true);
    ImageFetcher fetcher;
    std::atomic<bool> done = false, got = true;
    fetcher.fetchImageWithUrl(server.url("/held.png"), [&](const std::optional<FetchedImage>& image) {
        got = image.has_value();
        done = true;
    });
    ASSERT_TRUE(server.waitForRequests(1));
    plugins::StopTransfers();
    fetcher.waitForQueue();
    plugins::AllowTransfers();
    server.hold(false);
    EXPECT_TRUE(done);
    EXPECT_FALSE(got);
    DrainMainLoop();
}

TEST(ImageFetcherTest, OnlyAStatus200WithABodySucceeds) {
    PictureServer server;
    const struct {
        const char* path;
        const char* block;      // what the completion got
        const char* delegate;   // what the delegate heard from the synchronous form
    } cases[] = {
        {"/404/png", "none", "failed /404/png"},
        {"/201/png", "none", "failed /201/png"},
        {"/200/empty", "none", "failed /200/empty"},
        {"/200/text", "none", "fetched none"},
        {"/200/png", "2x1", "fetched 2x1"},
    };
    for (const auto& c : cases) {
        RecordingFetcherDelegate delegate;
        ImageFetcher fetcher;
        fetcher.setDelegate(&delegate);
        std::atomic<bool> done = false;
        std::string got;
        fetcher.fetchImageWithUrl(server.url(c.path), [&](const std::optional<FetchedImage>& image) {
            got = image ? std::to_string(image->width) + "x" + std::to_string(image->height) : "none";
            done = true;
        });
        fetcher.waitForQueue();
        EXPECT_TRUE(done);
        EXPECT_EQ(got, c.block) << c.path;
        DrainMainLoop();
        const bool failed = std::string(c.delegate).starts_with("failed");
        EXPECT_EQ(delegate.heard, failed ? std::vector<std::string>{c.delegate} : std::vector<std::string>{})
            << c.path;  // the block form tells the delegate only of failures
        delegate.heard.clear();
        fetcher.fetchImageWithUrl(server.url(c.path));
        fetcher.waitForQueue();
        DrainMainLoop();
        EXPECT_EQ(delegate.heard, std::vector<std::string>{c.delegate}) << c.path;
    }
}

}  // namespace

namespace {

TEST(FriendPictureTest, TheFirstRowIsThePicturesBottomAndAlphaIsPremultiplied) {
    FetchedImage image;
    image.width = 1;
    image.height = 2;
    image.rgba = {255, 0, 0, 255,     // top: red
                  0, 0, 200, 128};    // bottom: half-transparent blue
    FriendPicture picture;
    DrawFriendPicture(image, picture);
    EXPECT_TRUE(picture.done);
    const std::vector<uint8_t> bottom(picture.pixels.begin(), picture.pixels.begin() + 4);
    const std::vector<uint8_t> top(picture.pixels.end() - 4, picture.pixels.end());
    EXPECT_EQ(bottom, (std::vector<uint8_t>{0, 0, 100, 128}));
    EXPECT_EQ(top, (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(picture.pixels.begin() + 508, picture.pixels.begin() + 512), bottom);  // one row
    EXPECT_EQ(ReplyName("A|b;c,d\r\ne"), "A b c d  e");
}

}  // namespace

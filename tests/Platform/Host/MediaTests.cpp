// The host's media: the video file format and its damaged forms, players on
// the virtual clock, the asset reader's frames and the movie player's end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/Media.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"
#include "tests/Platform/Host/HostTestSupport.h"

namespace {

using host::MediaTime;

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::RunLoop::main().setRefreshRate(60.0);
        path = folder.file("clip.orvv");
        ASSERT_TRUE(host::WriteVideoFile(path, host::MakePatternVideo(8, 4, 10, 5)));
        url = host::FileURLFromPath(path);
    }
    void TearDown() override {
        host::ClearRemoteVideos();
        host::RunLoop::main().runRefreshes(1);  // what the test left queued
    }
    // Lets queued loading and readiness run without moving the clock much.
    static void Settle() { host::RunLoop::main().runRefreshes(1); }

    hosttest::TempFolder folder{"media"};
    std::string path;
    std::string url;
};

TEST_F(MediaTest, VideoFilesRoundTripAndDamagedOnesAreRefused) {
    host::VideoContent read;
    ASSERT_TRUE(host::ReadVideoFile(path, read));
    EXPECT_EQ(read.width, 8);
    EXPECT_EQ(read.height, 4);
    EXPECT_EQ(read.rate, 10);
    ASSERT_EQ(read.frames.size(), 5u);
    EXPECT_EQ(read.frames[2][0], 3);  // the pattern's frame number
    EXPECT_EQ(read.duration(), MediaTime::make(1, 2));

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string zeroWidth = bytes;
    zeroWidth[4] = zeroWidth[5] = zeroWidth[6] = zeroWidth[7] = 0;
    std::string huge = bytes;
    huge[7] = char(0x7f);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"other magic", "RIFF" + bytes.substr(4)},
        {"short header", bytes.substr(0, 12)},
        {"short frames", bytes.substr(0, bytes.size() - 1)},
        {"zero width", zeroWidth},
        {"huge frame", huge},
    };
    for (const auto& c : cases) {
        const std::string bad = folder.file(std::string(c.name) + ".orvv");
        hosttest::WriteText(bad, c.bytes);
        std::string error;
        EXPECT_FALSE(host::ReadVideoFile(bad, read, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    EXPECT_FALSE(host::ReadVideoFile(folder.file("missing.orvv"), read));
}

TEST_F(MediaTest, AddressesAndTimes) {
    EXPECT_TRUE(host::IsFileURL("file:///a/b.orvv"));
    EXPECT_FALSE(host::IsFileURL("https://example.org/b.orvv"));
    EXPECT_EQ(host::FilePathFromURL("file:///a/b.orvv"), "/a/b.orvv");
    EXPECT_EQ(host::FilePathFromURL("file://localhost/a"), "/a");
    EXPECT_EQ(host::FilePathFromURL("file://elsewhere/a"), "");
    EXPECT_EQ(MediaTime::fromSeconds(2.7, 1).value, 3);
    EXPECT_EQ(MediaTime::fromSeconds(2.7, 1).timescale, 1);
    EXPECT_EQ(host::CompareMediaTimes(MediaTime::make(1, 2), MediaTime::make(5, 10)), 0);
    EXPECT_LT(host::CompareMediaTimes(MediaTime(), MediaTime::zero()), 0);
}

TEST_F(MediaTest, AnAssetThatCannotBeOpenedFailsItsKeysAndItsItem) {
    for (const std::string& address : {host::FileURLFromPath(folder.file("missing.orvv")),
                                       std::string("https://example.org/none.orvv")}) {
        auto asset = host::MediaAsset::create(address);
        ASSERT_NE(asset, nullptr);
        bool completed = false;
        asset->loadValuesAsynchronously({"tracks", "playable"}, [&] { completed = true; });
        EXPECT_FALSE(completed);  // never before the next turn
        auto item = host::MediaPlayerItem::create(asset);
        std::vector<int> statuses;
        item->observeStatus([&](host::MediaPlayerItem::Status s) { statuses.push_back(s); });
        Settle();
        EXPECT_TRUE(completed);
        std::string error;
        EXPECT_EQ(asset->statusOfValue("tracks", &error), host::MediaAsset::kFailed) << address;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(statuses, (std::vector<int>{host::MediaPlayerItem::kStatusUnknown,
                                              host::MediaPlayerItem::kStatusFailed}));
    }
    EXPECT_EQ(host::MediaAsset::create(""), nullptr);
}

TEST_F(MediaTest, ThePlayerFollowsTheClockAndPostsTheEndOfItsItem) {
    auto item = host::MediaPlayerItem::create(host::MediaAsset::create(url));
    host::MediaPlayer player(item);
    int ends = 0;
    player.setEndHandler([&] { ++ends; });
    Settle();
    ASSERT_EQ(item->status(), host::MediaPlayerItem::kStatusReadyToPlay);
    EXPECT_EQ(player.currentTime().value, 0);

    player.play();
    host::RunLoop::main().runRefreshes(6);  // 0.1 s
    EXPECT_NEAR(player.currentTime().seconds(), 0.1, 1e-6);
    player.pause();
    host::RunLoop::main().runRefreshes(6);
    EXPECT_NEAR(player.currentTime().seconds(), 0.1, 1e-6);

    player.seekToTime(MediaTime::fromSeconds(0.4, 10));
    player.play();
    host::RunLoop::main().runRefreshes(3);
    EXPECT_EQ(ends, 0);
    host::RunLoop::main().runRefreshes(4);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(player.currentTime().seconds(), 0.5, 1e-6);  // held at the end
}

TEST_F(MediaTest, TheReaderYieldsFramesWithPresentationTimesThenCompletes) {
    auto asset = host::MediaAsset::create(url);
    asset->loadValuesAsynchronously({"tracks"}, nullptr);
    Settle();
    std::string error;
    auto reader = host::AssetReader::create(asset, &error);
    ASSERT_NE(reader, nullptr) << error;
    reader->setTimeRange(MediaTime::make(2, 10), asset->duration());
    host::AssetReaderTrackOutput output(asset, host::AssetReaderTrackOutput::kPixelFormatBGRA);
    host::AssetReaderTrackOutput wrongFormat(asset, 0x32767579u);
    EXPECT_FALSE(reader->canAddOutput(wrongFormat));
    ASSERT_TRUE(reader->canAddOutput(output));
    reader->addOutput(&output);
    ASSERT_TRUE(reader->startReading());
    std::vector<int64_t> times;
    while (auto sample = output.copyNextSampleBuffer()) {
        EXPECT_EQ(sample->presentationTime.timescale, 10);
        EXPECT_EQ(sample->bgra[0], uint8_t(sample->presentationTime.value + 1));
        EXPECT_EQ(sample->bgra.size(), 8u * 4u * 4u);
        times.push_back(sample->presentationTime.value);
    }
    EXPECT_EQ(times, (std::vector<int64_t>{2, 3, 4}));
    EXPECT_EQ(reader->status(), host::AssetReader::kCompleted);

    host::SetRemoteVideo("https://example.org/clip.orvv", host::MakePatternVideo(4, 4, 10, 2));
    auto remote = host::MediaAsset::create("https://example.org/clip.orvv");
    remote->loadValuesAsynchronously({"tracks"}, nullptr);
    Settle();
    EXPECT_EQ(remote->statusOfValue("tracks"), host::MediaAsset::kLoaded);
    EXPECT_EQ(host::AssetReader::create(remote, &error), nullptr);
}

TEST_F(MediaTest, TheMoviePlayerPostsItsEndAfterTheContentsDuration) {
    EXPECT_EQ(host::MoviePlayer::create(host::FileURLFromPath(folder.file("missing.orvv"))), nullptr);
    EXPECT_EQ(host::MoviePlayer::create("https://example.org/none.orvv"), nullptr);

    auto movie = host::MoviePlayer::create(url);
    ASSERT_NE(movie, nullptr);
    int finished = 0;
    auto token = host::NotificationCenter::defaultCenter().addObserver(
        host::kMoviePlaybackDidFinishNotification, [&](const host::Notification&) { ++finished; }, movie.get());
    movie->play();
    host::RunLoop::main().runRefreshes(12);  // 0.2 s of 0.5
    movie->pause();
    host::RunLoop::main().runRefreshes(60);
    EXPECT_EQ(finished, 0);
    movie->play();
    host::RunLoop::main().runRefreshes(17);
    EXPECT_EQ(finished, 0);
    host::RunLoop::main().runRefreshes(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(movie->isPlaying());
    host::NotificationCenter::defaultCenter().remove(token);
}

}  // namespace

// The batched uploader against a loopback https server (a test CA as the
// platform's store): what each tick sends, the waiting limit, the refusal
// while adverts are blocked, the line format and the elapsed-time buckets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "Game/Online/CertificateTrust.h"
#include "Game/Online/Uploader/BatchUploader.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/support/TlsLoopbackServer.h"

namespace gametest {
namespace {

using namespace Game::Uploader;
using Game::CertificateTrust;

RecordRef Plain(const std::string& value, const std::string& tag = "t") {
    auto record = std::make_shared<PlainUploadRecord>(value);
    record->SetTag(tag);
    return record;
}

// The body's lines, each without its line feed; a body not ending in one
// gives a last line "<no line feed>".
std::vector<std::string> BodyLines(const std::string& body) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = body.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(body.substr(start, end - start));
    if (start != body.size()) lines.push_back("<no line feed>");
    return lines;
}

std::string BodyOf(const std::string& request) {
    const size_t at = request.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : request.substr(at + 4);
}

class UploaderTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        std::ofstream(caFile) << ca.Root().certificate;
        CertificateTrust::Settings settings;
        settings.caFile = caFile;
        CertificateTrust::UseSettings(settings);
    }
    void TearDown() override {
        BatchSender::UseCollectionUrl("");
        CertificateTrust::UseSettings({});
        std::filesystem::remove(caFile);
        GameFrameTest::TearDown();
    }
    void AllowAdverts() { Add<Game::FeatureRestrictions>(Make("Restrictions"))->restrictionsEnabled = false; }
    // An uploader that has not started (no URL yet); its ticks are the test's.
    std::unique_ptr<BatchUploader> Idle() {
        auto uploader = std::make_unique<BatchUploader>(
            60000, "device-7", "session 1", [this](const std::string& error) { errors.push_back(error); },
            [this] { ++notified; });
        EXPECT_FALSE(uploader->IsStarted());
        return uploader;
    }

    testtls::TestCa ca{"Test upload root"};
    std::string caFile = (std::filesystem::temp_directory_path() /
                          ("game-upload-" + std::to_string(getpid()) + ".pem")).string();
    std::vector<std::string> errors;
    std::atomic<int> notified{0};
};

TEST_F(UploaderTest, EachTickSendsTheHeadAndAtMostNineteenWaitingRecordsAndAnEmptyTickSendsNothing) {
    AllowAdverts();
    testtls::TlsLoopbackServer server(ca.Issue({"localhost"}));
    std::unique_ptr<BatchUploader> uploader = Idle();
    BatchSender::UseCollectionUrl(server.Url("localhost"));
    for (int i = 0; i < 25; ++i) uploader->Enqueue(Plain("r" + std::to_string(i), i == 3 ? "a b" : "t"));

    uploader->Tick();
    uploader->Tick();
    uploader->Tick();  // nothing waits: no request
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(notified.load(), 4) << "before each send and once it is done";

    EXPECT_EQ(requests[0].rfind("POST / ", 0), 0u);
    EXPECT_EQ(requests[0].find("Content-Type"), std::string::npos);
    const std::vector<std::string> first = BodyLines(BodyOf(requests[0]));
    const std::vector<std::string> second = BodyLines(BodyOf(requests[1]));
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), 7u);
    for (const auto* lines : {&first, &second}) {
        EXPECT_NE(lines->front().find("group=batch&"), std::string::npos) << "the head comes first";
        EXPECT_TRUE(lines->front().ends_with("&tag=session%201"));
        for (const std::string& line : *lines) {
            EXPECT_EQ(std::count(line.begin(), line.end(), '='), 13) << line;
            EXPECT_EQ(std::count(line.begin(), line.end(), '&'), 12) << "no & after the 13th pair: " << line;
            EXPECT_NE(line.find("&device=device-7&"), std::string::npos);
        }
    }
    EXPECT_NE(first[1].find("&detail=r0&"), std::string::npos);
    EXPECT_TRUE(first[4].ends_with("&tag=a%20b"));
    EXPECT_NE(first[19].find("&detail=r18&"), std::string::npos);
    EXPECT_NE(second[1].find("&detail=r19&"), std::string::npos);
    EXPECT_NE(second[6].find("&detail=r24&"), std::string::npos);
    EXPECT_EQ(uploader->GetWaitingCount(), 0u);
}

TEST_F(UploaderTest, TheTimerStartsOnlyWithAnHttpsOrLoopbackUrlAndAWebErrorGoesToTheErrorCallbackOnce) {
    AllowAdverts();
    for (const char* url : {"", "http://collector.example/", "http://127.0.0.1.collector.example/", "http://localhost.example/",
                            "ftp://localhost/", "https://"}) {
        BatchSender::UseCollectionUrl(url);
        EXPECT_FALSE(BatchUploader(100, "d", "h", [](const std::string&) {}, [] {}).IsStarted()) << url;
    }
    for (const char* url : {"https://collector.example/b", "http://127.0.0.1:8080/analytics/batch", "http://localhost/b",
                            "http://[::1]:9/b"})
        EXPECT_TRUE(BatchSender::IsAllowedCollectionUrl(url)) << url;
    BatchSender::UseCollectionUrl("");
    EXPECT_TRUE(BatchSender::CollectionUrl().empty()) << "the game ships no collection URL";

    // A server whose leaf no trusted root signed: the batch fails and is gone.
    testtls::TestCa stranger{"Test stranger root"};
    testtls::TlsLoopbackServer server(stranger.Issue({"localhost"}));
    BatchSender::UseCollectionUrl(server.Url("localhost"));
    std::atomic<int> failures{0};
    BatchUploader uploader(100, "d", "h", [&](const std::string& error) {
        EXPECT_FALSE(error.empty());
        ++failures;
    }, [] {});
    ASSERT_TRUE(uploader.IsStarted());
    uploader.Enqueue(Plain("lost"));
    for (int i = 0; i < 100 && failures.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(uploader.GetWaitingCount(), 0u) << "no retry";
    EXPECT_EQ(CertificateTrust::get_InstallCount(), 0) << "the trusted run ended with the send";
}

// A record hears that it went up only when the request carrying it was
// taken; the game's analytics keep what a failed request carried.
TEST_F(UploaderTest, ARecordIsToldItWentUpOnlyWhenItsRequestWasTaken) {
    AllowAdverts();
    struct CountedRecord : PlainUploadRecord {
        CountedRecord(std::string value, int& count) : PlainUploadRecord(std::move(value)), delivered(count) { SetTag("t"); }
        void Delivered() override { ++delivered; }
        int& delivered;
    };
    int taken = 0, refused = 0;
    testtls::TestCa stranger{"Test stranger root"};
    testtls::TlsLoopbackServer untrusted(stranger.Issue({"localhost"}));
    std::unique_ptr<BatchUploader> uploader = Idle();
    BatchSender::UseCollectionUrl(untrusted.Url("localhost"));
    uploader->Enqueue(std::make_shared<CountedRecord>("lost", refused));
    uploader->Tick();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(refused, 0) << "a failed request delivers nothing";

    testtls::TlsLoopbackServer server(ca.Issue({"localhost"}));
    BatchSender::UseCollectionUrl(server.Url("localhost"));
    uploader->Enqueue(std::make_shared<CountedRecord>("a", taken));
    uploader->Enqueue(std::make_shared<CountedRecord>("b", taken));
    uploader->Tick();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(refused, 0);
}

TEST_F(UploaderTest, AtMost201RecordsWaitTheOldestGoingFirstAndNoneWhileAdvertsAreBlocked) {
    std::unique_ptr<BatchUploader> uploader = Idle();
    uploader->Enqueue(Plain("refused"));
    EXPECT_EQ(uploader->GetWaitingCount(), 0u) << "the adverts count as blocked before the restrictions exist";

    AllowAdverts();
    for (int i = 0; i < 202; ++i) uploader->Enqueue(std::make_shared<ElapsedDays1>(std::to_string(i)));
    const std::vector<std::string> names = uploader->GetWaitingNames();
    ASSERT_EQ(names.size(), 201u);
    EXPECT_EQ(names.front(), "since:1");
    EXPECT_EQ(names.back(), "since:201");
}

TEST_F(UploaderTest, PairsKeepTheSafeMarksAndEncodeEveryOtherByte) {
    struct Case {
        const char* value;
        bool last;
        const char* pair;
    } cases[] = {
        {"abcXYZ019-_.~!*'()", false, "k=abcXYZ019-_.~!*'()&"},
        {"a b", false, "k=a%20b&"},
        {"", true, "k="},
        {"\xC3\xA9&=%+/", true, "k=%C3%A9%26%3D%25%2B%2F"},
    };
    for (const Case& c : cases) EXPECT_EQ(BatchSender::FormatField("k", c.value, c.last), c.pair) << c.value;
}

TEST_F(UploaderTest, LinesOverTheLineLimitOrPastTheBodyLimitAreLeftOutAndTheRestStillGoes) {
    const size_t base = BatchSender::FormatLine(*Plain(""), "d").size();
    const auto sized = [&](size_t bytes, char fill) { return Plain(std::string(bytes - base, fill)); };
    const std::vector<RecordRef> records = {
        sized(BatchSender::kMaxLineBytes + 1, 'a'), sized(BatchSender::kMaxLineBytes, 'b'),
        sized(BatchSender::kMaxLineBytes, 'c'),     Plain("small"),
    };
    auto untagged = std::make_shared<PlainUploadRecord>("untagged");
    const BatchRequest full = BatchSender::BuildRequest(records, "d", 20);
    ASSERT_EQ(full.body.size(), 2 * BatchSender::kMaxLineBytes + 2) << "line feeds are not counted";
    EXPECT_EQ(full.body[0 * BatchSender::kMaxLineBytes + base], 'b');
    EXPECT_EQ(full.body[1 * BatchSender::kMaxLineBytes + 1 + base], 'c');

    const BatchRequest next = BatchSender::BuildRequest({records[0], untagged, records[3]}, "d", 20);
    EXPECT_EQ(BodyLines(next.body).size(), 1u) << "the over-long and the untagged are left out";
    EXPECT_NE(next.body.find("&detail=small&"), std::string::npos);
    EXPECT_TRUE(BatchSender::BuildRequest({records[3], records[3]}, "d", 1).body.ends_with("&tag=t\n"));
    EXPECT_EQ(BodyLines(BatchSender::BuildRequest({records[3], records[3]}, "d", 1).body).size(), 1u);
}

TEST_F(UploaderTest, SpansFallIntoTheirBuckets) {
    const System::DateTime start(2026, 5, 10, 12, 0, 0);
    const auto after = [&](int64_t totalMinutes) {
        return start.AddTicks(totalMinutes * System::TimeSpan::kTicksPerMinute);
    };
    struct Case {
        int64_t minutes;
        std::string_view bucket;
    } cases[] = {
        {2 * 60 + 59, ElapsedHours0To2::Bucket},    {3 * 60, ElapsedHours3To5::Bucket},
        {8 * 60 + 59, ElapsedHours6To8::Bucket},    {14 * 60 + 59, ElapsedHours9To14::Bucket},
        {23 * 60 + 59, ElapsedHours15Plus::Bucket}, {47 * 60, ElapsedDays1::Bucket},
        {(7 * 24 + 23) * 60, ElapsedDays7::Bucket}, {8 * 24 * 60, ElapsedOutOfRange::Bucket},
        {-5 * 60, ElapsedHours0To2::Bucket},        {-24 * 60, ElapsedOutOfRange::Bucket},
    };
    for (const Case& c : cases) {
        const RecordRef record = ElapsedBucketClassifier::Classify(start, after(c.minutes), "7");
        EXPECT_EQ(*record->GetDetail(), c.bucket) << c.minutes << " min";
        EXPECT_EQ(record->GetName(), "since:7");
        EXPECT_FALSE(record->GetTag().has_value());
    }
}

}  // namespace
}  // namespace gametest

#include "Platform/Host/Media.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "Platform/Host/CaptureDevice.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"

namespace host {

namespace {

constexpr int64_t kNanoseconds = 1000000000;
// A frame larger than this is taken for a damaged header.
constexpr uint64_t kMaxFrameBytes = uint64_t(1) << 28;

std::atomic<int> s_LiveMoviePlayers{0};

std::mutex& RemoteMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, VideoContent>& RemoteVideos() {
    static std::map<std::string, VideoContent> videos;
    return videos;
}

void PutU32(std::ostream& out, uint32_t v) {
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(bytes, 4);
}
bool GetU32(std::istream& in, uint32_t& v) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    v = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

int64_t ToNanoseconds(const MediaTime& t) {
    if (!t.isValid() || t.timescale <= 0) return 0;
    return int64_t(std::llround(double(t.value) * double(kNanoseconds) / double(t.timescale)));
}

}  // namespace

MediaTime MediaTime::make(int64_t value, int32_t timescale) {
    MediaTime t;
    t.value = value;
    t.timescale = timescale;
    t.flags = kValid;
    return t;
}

MediaTime MediaTime::fromSeconds(double seconds, int32_t preferredTimescale) {
    if (!std::isfinite(seconds) || preferredTimescale <= 0) return MediaTime();
    return make(int64_t(std::llround(seconds * double(preferredTimescale))), preferredTimescale);
}

double MediaTime::seconds() const {
    if (!isValid() || timescale <= 0) return 0.0;
    return double(value) / double(timescale);
}

int CompareMediaTimes(const MediaTime& a, const MediaTime& b) {
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid() ? 0 : (a.isValid() ? 1 : -1);
    // Cross-multiplied in long double: exact for the small timescales used.
    const long double left = (long double)a.value * b.timescale, right = (long double)b.value * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}

bool WriteVideoFile(const std::string& path, const VideoContent& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(kVideoFileMagic, 4);
    PutU32(out, uint32_t(content.width));
    PutU32(out, uint32_t(content.height));
    PutU32(out, uint32_t(content.rate));
    PutU32(out, uint32_t(content.frames.size()));
    const size_t frameBytes = size_t(content.width) * size_t(content.height) * 4;
    for (const std::vector<uint8_t>& frame : content.frames) {
        if (frame.size() != frameBytes) return false;
        out.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frameBytes));
    }
    return bool(out);
}

bool ReadVideoFile(const std::string& path, VideoContent& content, std::string* error) {
    auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("The file could not be opened.");
    char magic[4];
    if (!in.read(magic, 4) || std::memcmp(magic, kVideoFileMagic, 4) != 0)
        return fail("The file is not a video of a known format.");
    uint32_t width = 0, height = 0, rate = 0, count = 0;
    if (!GetU32(in, width) || !GetU32(in, height) || !GetU32(in, rate) || !GetU32(in, count))
        return fail("The video's header is cut short.");
    const uint64_t frameBytes = uint64_t(width) * height * 4;
    if (width == 0 || height == 0 || rate == 0 || frameBytes > kMaxFrameBytes)
        return fail("The video's header is damaged.");
    VideoContent read;
    read.width = int(width);
    read.height = int(height);
    read.rate = int(rate);
    for (uint32_t i = 0; i < count; ++i) {
        std::vector<uint8_t> frame(static_cast<size_t>(frameBytes));
        if (!in.read(reinterpret_cast<char*>(frame.data()), std::streamsize(frameBytes)))
            return fail("The video's frames are cut short.");
        read.frames.push_back(std::move(frame));
    }
    content = std::move(read);
    return true;
}

VideoContent MakePatternVideo(int width, int height, int rate, int frameCount) {
    VideoContent content;
    content.width = width;
    content.height = height;
    content.rate = rate;
    for (int i = 0; i < frameCount; ++i) {
        std::vector<uint8_t> frame(size_t(width) * size_t(height) * 4);
        FillCapturePattern(frame.data(), width, height, uint32_t(i + 1));
        content.frames.push_back(std::move(frame));
    }
    return content;
}

bool IsFileURL(const std::string& url) { return url.rfind("file:", 0) == 0; }

std::string FilePathFromURL(const std::string& url) {
    if (!IsFileURL(url)) return {};
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        // "file://host/path": only the local host is ours.
        const size_t slash = rest.find('/', 2);
        const std::string hostName = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!hostName.empty() && hostName != "localhost") return {};
        rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    }
    return rest;
}

std::string FileURLFromPath(const std::string& path) { return "file://" + path; }

void SetRemoteVideo(const std::string& url, VideoContent content) {
    std::lock_guard<std::mutex> lock(RemoteMutex());
    RemoteVideos()[url] = std::move(content);
}

void ClearRemoteVideos() {
    std::lock_guard<std::mutex> lock(RemoteMutex());
    RemoteVideos().clear();
}

void PostAudioRouteChange() { NotificationCenter::defaultCenter().post(kAudioSessionRouteChangeNotification); }

namespace {

// The content at an address, false with the reason when it cannot be opened.
bool OpenContent(const std::string& url, VideoContent& content, std::string& error) {
    if (IsFileURL(url)) {
        const std::string path = FilePathFromURL(url);
        if (path.empty()) {
            error = "The address names another host's file.";
            return false;
        }
        return ReadVideoFile(path, content, &error);
    }
    std::lock_guard<std::mutex> lock(RemoteMutex());
    auto it = RemoteVideos().find(url);
    if (it == RemoteVideos().end()) {
        error = "The server could not be reached.";
        return false;
    }
    content = it->second;
    return true;
}

}  // namespace

// --- MediaAsset ---

std::shared_ptr<MediaAsset> MediaAsset::create(const std::string& url) {
    if (url.empty()) return nullptr;
    return std::shared_ptr<MediaAsset>(new MediaAsset(url));
}

void MediaAsset::load() {
    if (m_Attempted) return;
    m_Attempted = true;
    m_Loaded = OpenContent(m_URL, m_Content, m_Error);
}

void MediaAsset::loadValuesAsynchronously(std::vector<std::string>, std::function<void()> completion) {
    RunLoop::main().post([self = shared_from_this(), completion = std::move(completion)] {
        self->load();
        if (completion) completion();
    });
}

MediaAsset::KeyStatus MediaAsset::statusOfValue(const std::string&, std::string* error) const {
    if (!m_Attempted) return kUnknown;
    if (!m_Loaded && error) *error = m_Error;
    return m_Loaded ? kLoaded : kFailed;
}

// --- MediaPlayerItem ---

std::shared_ptr<MediaPlayerItem> MediaPlayerItem::create(std::shared_ptr<MediaAsset> asset) {
    if (!asset) return nullptr;
    return std::shared_ptr<MediaPlayerItem>(new MediaPlayerItem(std::move(asset)));
}

MediaPlayerItem::MediaPlayerItem(std::shared_ptr<MediaAsset> asset)
    : m_Asset(std::move(asset)), m_Alive(std::make_shared<bool>(true)) {
    std::weak_ptr<bool> alive = m_Alive;
    RunLoop::main().post([this, alive] {
        if (alive.lock()) settle();
    });
}

MediaPlayerItem::~MediaPlayerItem() { *m_Alive = false; }

void MediaPlayerItem::settle() {
    m_Asset->load();
    std::string error;
    if (m_Asset->statusOfValue("playable", &error) == MediaAsset::kLoaded) {
        m_Status = kStatusReadyToPlay;
    } else {
        m_Status = kStatusFailed;
        m_Error = error;
    }
    if (m_Observer) {
        StatusObserver observer = m_Observer;
        observer(m_Status);
    }
}

void MediaPlayerItem::observeStatus(StatusObserver observer) {
    m_Observer = std::move(observer);
    if (m_Observer) {
        StatusObserver initial = m_Observer;
        initial(m_Status);
    }
}

// --- MediaPlayer ---

MediaPlayer::MediaPlayer(std::shared_ptr<MediaPlayerItem> item)
    : m_Item(std::move(item)), m_BaseClock(GetClock().now()), m_Alive(std::make_shared<bool>(true)) {}

MediaPlayer::~MediaPlayer() {
    *m_Alive = false;
    if (m_EndTimer) RunLoop::main().cancelTimer(m_EndTimer);
}

void MediaPlayer::replaceCurrentItem(std::shared_ptr<MediaPlayerItem> item) {
    m_Item = std::move(item);
    m_Base = 0;
    m_BaseClock = GetClock().now();
    scheduleEnd();
    if (m_ItemObserver) {
        ItemObserver observer = m_ItemObserver;
        observer(m_Item);
    }
}

void MediaPlayer::observeCurrentItem(ItemObserver observer) {
    m_ItemObserver = std::move(observer);
    if (m_ItemObserver) {
        ItemObserver initial = m_ItemObserver;
        initial(m_Item);
    }
}

int64_t MediaPlayer::endNanoseconds() const { return m_Item ? ToNanoseconds(m_Item->duration()) : 0; }

int64_t MediaPlayer::nowNanoseconds() const {
    if (!m_Item) return 0;
    const uint64_t clock = GetClock().now();
    const double moved = clock > m_BaseClock ? double(clock - m_BaseClock) * double(m_Rate) : 0.0;
    int64_t now = m_Base + int64_t(std::llround(moved));
    const int64_t end = endNanoseconds();
    if (m_Item->status() == MediaPlayerItem::kStatusReadyToPlay) now = std::min(now, end);
    return std::max<int64_t>(now, 0);
}

MediaTime MediaPlayer::currentTime() const { return MediaTime::make(nowNanoseconds(), int32_t(kNanoseconds)); }

void MediaPlayer::rebase() {
    m_Base = nowNanoseconds();
    m_BaseClock = GetClock().now();
}

void MediaPlayer::setRate(float rate) {
    rebase();
    m_Rate = rate;
    scheduleEnd();
}

void MediaPlayer::seekToTime(MediaTime time) {
    m_Base = std::clamp<int64_t>(ToNanoseconds(time), 0, std::max<int64_t>(endNanoseconds(), 0));
    m_BaseClock = GetClock().now();
    scheduleEnd();
}

void MediaPlayer::scheduleEnd() {
    if (m_EndTimer) RunLoop::main().cancelTimer(m_EndTimer);
    m_EndTimer = 0;
    if (!m_Item || m_Rate <= 0.0f) return;
    const int64_t remaining = endNanoseconds() - m_Base;
    if (remaining < 0 || m_Item->status() != MediaPlayerItem::kStatusReadyToPlay) return;
    std::weak_ptr<bool> alive = m_Alive;
    m_EndTimer = RunLoop::main().addTimer(double(remaining) / double(kNanoseconds) / double(m_Rate), false,
                                          [this, alive] {
                                              if (!alive.lock()) return;
                                              m_EndTimer = 0;
                                              rebase();
                                              if (m_EndHandler) {
                                                  std::function<void()> handler = m_EndHandler;
                                                  handler();
                                              }
                                          });
}

// --- AssetReader ---

std::unique_ptr<AssetReader> AssetReader::create(std::shared_ptr<MediaAsset> asset, std::string* error) {
    auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return std::unique_ptr<AssetReader>();
    };
    if (!asset) return fail("There is no asset to read.");
    if (!IsFileURL(asset->url())) return fail("Only local files can be read.");
    if (asset->statusOfValue("tracks") != MediaAsset::kLoaded) return fail("The asset has not loaded.");
    return std::unique_ptr<AssetReader>(new AssetReader(std::move(asset)));
}

void AssetReader::setTimeRange(MediaTime start, MediaTime duration) {
    m_Start = start;
    m_Duration = duration;
}

bool AssetReader::canAddOutput(const AssetReaderTrackOutput& output) const {
    return m_Status == kUnknown && !m_Output && output.m_Asset == m_Asset && m_Asset->hasVideoTrack() &&
           output.m_PixelFormat == AssetReaderTrackOutput::kPixelFormatBGRA;
}

void AssetReader::addOutput(AssetReaderTrackOutput* output) {
    if (!output || !canAddOutput(*output)) return;
    m_Output = output;
    output->m_Reader = this;
}

bool AssetReader::startReading() {
    if (m_Status != kUnknown) return m_Status == kReading;
    if (!m_Output) {
        m_Status = kFailed;
        m_Error = "The reader has no output.";
        return false;
    }
    m_Status = kReading;
    // The first frame shown at or after the range's start.
    const VideoContent& content = m_Asset->content();
    m_Output->m_Next = 0;
    while (m_Output->m_Next < content.frames.size() &&
           CompareMediaTimes(MediaTime::make(int64_t(m_Output->m_Next), content.rate), m_Start) < 0)
        ++m_Output->m_Next;
    return true;
}

void AssetReader::cancelReading() {
    if (m_Status == kReading || m_Status == kUnknown) m_Status = kCancelled;
    if (m_Output) m_Output->m_Reader = nullptr;
    m_Output = nullptr;
}

AssetReaderTrackOutput::AssetReaderTrackOutput(std::shared_ptr<MediaAsset> asset, uint32_t pixelFormat)
    : m_Asset(std::move(asset)), m_PixelFormat(pixelFormat) {}

std::unique_ptr<VideoSample> AssetReaderTrackOutput::copyNextSampleBuffer() {
    if (!m_Reader || m_Reader->m_Status != AssetReader::kReading) return nullptr;
    const VideoContent& content = m_Asset->content();
    const MediaTime end = m_Reader->m_Duration.isValid()
                              ? MediaTime::fromSeconds(m_Reader->m_Start.seconds() + m_Reader->m_Duration.seconds(),
                                                       content.rate)
                              : content.duration();
    const MediaTime at = MediaTime::make(int64_t(m_Next), content.rate);
    if (m_Next >= content.frames.size() || CompareMediaTimes(at, end) >= 0) {
        m_Reader->m_Status = AssetReader::kCompleted;
        return nullptr;
    }
    auto sample = std::make_unique<VideoSample>();
    sample->presentationTime = at;
    sample->width = content.width;
    sample->height = content.height;
    sample->bgra = content.frames[m_Next];
    ++m_Next;
    return sample;
}

// --- MoviePlayer ---

std::unique_ptr<MoviePlayer> MoviePlayer::create(const std::string& url) {
    VideoContent content;
    std::string error;
    if (url.empty() || !OpenContent(url, content, error)) return nullptr;
    return std::unique_ptr<MoviePlayer>(new MoviePlayer(std::move(content)));
}

MoviePlayer::MoviePlayer(VideoContent content) : m_Content(std::move(content)), m_Alive(std::make_shared<bool>(true)) {
    m_View.setName("MoviePlayerView");
    m_View.addSubview(&m_Background);
    ++s_LiveMoviePlayers;
}

MoviePlayer::~MoviePlayer() {
    *m_Alive = false;
    if (m_Timer) RunLoop::main().cancelTimer(m_Timer);
    --s_LiveMoviePlayers;
}

int MoviePlayer::liveCount() { return s_LiveMoviePlayers; }

double MoviePlayer::currentPlaybackTime() const {
    uint64_t played = m_Played;
    if (m_Timer) played += GetClock().now() - m_StartClock;
    return double(played) / double(kNanoseconds);
}

void MoviePlayer::play() {
    if (m_Timer) return;
    m_Prepared = true;
    const uint64_t length = uint64_t(std::max<int64_t>(ToNanoseconds(m_Content.duration()), 0));
    const uint64_t remaining = length > m_Played ? length - m_Played : 0;
    m_StartClock = GetClock().now();
    std::weak_ptr<bool> alive = m_Alive;
    m_Timer = RunLoop::main().addTimer(double(remaining) / double(kNanoseconds), false, [this, alive] {
        if (!alive.lock()) return;
        m_Timer = 0;
        m_Played = 0;
        NotificationCenter::defaultCenter().post(kMoviePlaybackDidFinishNotification, this);
    });
}

void MoviePlayer::pause() {
    if (!m_Timer) return;
    m_Played += GetClock().now() - m_StartClock;
    RunLoop::main().cancelTimer(m_Timer);
    m_Timer = 0;
}

void MoviePlayer::stop() {
    pause();
    m_Played = 0;
}

void MoviePlayer::exitFullscreen() { NotificationCenter::defaultCenter().post(kMovieDidExitFullscreenNotification, this); }

}  // namespace host

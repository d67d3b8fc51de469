#pragma once
// orvan-gameserver: the game's own server for a machine's loopback. It
// serves what the game downloads from a content folder (the data builder's
// "Raw/" of Data/Game/Online) and keeps what the game uploads in a store
// folder: telemetry envelopes (the SDK's gzip-then-Base64 bodies decoded
// back to the JSON it cached), analytics batches, push registrations, cloud
// documents per player, tournament entries and the social network's
// scores (each player's best, as the network's graph keeps them). Every
// request is logged in one line; a malformed body is refused with 400 and
// a reason.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

struct ServerOptions {
    std::filesystem::path content;  // what is downloaded (read only)
    std::filesystem::path store;    // what is uploaded (written)
    // The bearer token a telemetry stream record must carry; empty: the
    // stream routes refuse every record (the SDK sends none without one).
    std::string streamToken;
    // Answer every upload with this status instead of taking it (0: take
    // them): a test's stand-in for a server that fails.
    int failUploads = 0;
    // The push client's application id and secret: its requests are signed
    // (OAuth 1.0, HMAC-SHA1) and a request whose signature does not check
    // is refused; without them every push request is refused.
    std::string pushAppId;
    std::string pushSecret;
    // HTTPS with this certificate chain and private key (PEM files), both
    // given; plain HTTP with neither.
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsKey;
    // The secret the players' sign-in tokens are made with (PlayerToken): a
    // social score is taken, and a cloud document written or read, only
    // with the token of the player it is for. Empty: every score post and
    // cloud request is refused.
    std::string accountSecret;
    bool Secure() const { return !tlsCertificate.empty() && !tlsKey.empty(); }
};

// The sign-in token of a player of a kind ("social": the social network's
// user id; "cloud": the cloud account's name) for the server with this secret: the hex HMAC-SHA256 of
// "KIND:PLAYER". What the network's login hands the signed-in player, and
// what the server asks of a request made for him ("Authorization: Bearer
// TOKEN"). Empty with an empty secret.
std::string PlayerToken(std::string_view secret, std::string_view kind, std::string_view player);
// Whether the Authorization header carries the player's token: 0 when it
// does, else the status to refuse with (401: no bearer token; 403: a token,
// not the player's) and why.
int CheckPlayerToken(const std::string& authorization, std::string_view secret, std::string_view kind,
                     std::string_view player, std::string& reason);

// The decoders the upload routes use; each gives nothing and a reason on
// malformed input.
struct Decoded {
    std::optional<std::string> value;
    std::string reason;
};
// Standard Base64 with padding; line breaks (CR, LF) between groups are
// skipped, any other character outside the alphabet is refused.
Decoded DecodeBase64(std::string_view text);
// One gzip stream, whole (trailing bytes are refused), at most 64 MiB out.
Decoded Gunzip(std::string_view bytes);
// A telemetry upload body: Base64 of a gzip stream of a JSON object.
Decoded DecodeTelemetryBody(std::string_view body);
// Whether the text is one JSON value (RFC 8259), and why not.
bool IsJson(std::string_view text, std::string* reason = nullptr);
// Percent-decoding of a form value ("%41" -> "A"); "+" stays "+".
std::optional<std::string> PercentDecode(std::string_view text);

// One line of an analytics batch: its key=value pairs in order.
using BatchLine = std::vector<std::pair<std::string, std::string>>;
// A batch body: lines of key=value pairs joined by "&", each line ending in
// a line feed, every line with the same keys as the first.
bool ParseAnalyticsBatch(std::string_view body, std::vector<BatchLine>& lines, std::string& reason);

// Form fields ("a=1&b=%20") decoded, in order; nothing on a bad escape.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(std::string_view body);
// Whether a push request (its full address, Authorization header and form
// body) is signed by the application with the secret; why not otherwise.
bool CheckPushSignature(const std::string& url, const std::string& authorization, std::string_view body,
                        const std::string& appId, const std::string& secret, std::string& reason);

class GameServer {
public:
    explicit GameServer(ServerOptions options, std::function<void(const std::string&)> log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1 on the port (0: a free one) and answers the port, or
    // -1 when the port cannot be had (or, for HTTPS, the certificate or key
    // cannot be read).
    int Bind(int port);
    // Serves until Stop (blocks); a Stop from another thread may come first.
    void Serve();
    void Stop();

    // Bundles (the asset bundles' and the characters' files) go out in
    // pieces of kBundlePiece bytes, this many milliseconds apart, as a slow
    // network hands them over; 0 (the default): at once. Any thread.
    static constexpr size_t kBundlePiece = 64;
    void SetBundlePace(int milliseconds) { m_BundlePace = milliseconds < 0 ? 0 : milliseconds; }

    // How many uploads of each kind were taken (for the log's summary).
    int TelemetryCount() const { return m_Telemetry.load(); }
    int AnalyticsCount() const { return m_Analytics.load(); }

private:
    void AddUploadRoutes();
    void AddServiceRoutes();
    void AddSocialRoutes();
    void AddDownloadRoutes();

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::atomic<int> m_BundlePace{0};
    std::atomic<int> m_Telemetry{0};
    std::atomic<int> m_Analytics{0};
    std::atomic<bool> m_StopAsked{false};
    std::atomic<bool> m_Serving{false};
    std::atomic<bool> m_Served{false};
};

// The kind of a download, from its path below the content folder, as a
// person reads it in the log ("remote settings", "asset bundle", ...).
std::string DownloadKind(std::string_view path);

}  // namespace gameserver

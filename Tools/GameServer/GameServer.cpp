#include "Tools/GameServer/GameServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace gameserver {

namespace {

constexpr size_t kMaxInflated = size_t(64) << 20;
constexpr size_t kMaxBody = size_t(32) << 20;

// --- JSON check ---------------------------------------------------------

// The syntax alone, read by the JSON library's event parser (no document is
// built): the library's own message is the reason, and nesting deeper than
// a body of ours ever goes is refused.
class JsonSyntax : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        reason = error.what();
        return false;
    }

private:
    static constexpr int kMaxDepth = 256;
    int m_Depth = 0;
    bool Open() {
        if (++m_Depth <= kMaxDepth) return true;
        reason = "nesting deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    bool Close() { return --m_Depth, true; }
};

// --- storage --------------------------------------------------------------

bool SafeName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

// Written under a temporary name and renamed, so a reader never sees half.
bool WriteWhole(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    fs::rename(part, path, ec);
    return !ec;
}

bool AppendLine(const fs::path& path, std::string_view line) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << '\n';
    return bool(out);
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string Size(size_t bytes) { return std::to_string(bytes) + " B"; }

// How many events an envelope says it holds (its "event_count"), or -1.
int CountEvents(std::string_view json) {
    const std::string_view key = "\"event_count\":";
    const size_t at = json.find(key);
    if (at == std::string_view::npos) return -1;
    int count = 0;
    size_t i = at + key.size();
    if (i >= json.size() || !std::isdigit(static_cast<unsigned char>(json[i]))) return -1;
    for (; i < json.size() && std::isdigit(static_cast<unsigned char>(json[i])) && count < 1000000; ++i)
        count = count * 10 + (json[i] - '0');
    return count;
}

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    char hex[8];
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The notes a handler leaves for the request's log line (same thread).
thread_local std::string t_Note;
// The length of an answer sent in pieces (its body is empty when the line is
// written), or none.
thread_local std::optional<size_t> t_StreamedLength;

}  // namespace

// --- decoders -------------------------------------------------------------

Decoded DecodeBase64(std::string_view text) {
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = int8_t(i);
        return t;
    }();
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c != '=' && table[static_cast<unsigned char>(c)] < 0)
            return {std::nullopt, "the body is not Base64 (a character outside its alphabet)"};
        clean += c;
    }
    if (clean.empty()) return {std::nullopt, "the body is empty"};
    if (clean.size() % 4 != 0) return {std::nullopt, "the Base64 text is not a whole number of 4-character groups"};
    const size_t firstPad = clean.find('=');
    if (firstPad != std::string::npos && (firstPad < clean.size() - 2 || clean.find_first_not_of('=', firstPad) != std::string::npos))
        return {std::nullopt, "the Base64 padding is not at the end"};
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        uint32_t v = 0;
        int pads = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = clean[i + j];
            v <<= 6;
            if (c == '=') ++pads;
            else v |= uint32_t(table[static_cast<unsigned char>(c)]);
        }
        out += char((v >> 16) & 0xFF);
        if (pads < 2) out += char((v >> 8) & 0xFF);
        if (pads < 1) out += char(v & 0xFF);
    }
    return {std::move(out), {}};
}

Decoded Gunzip(std::string_view bytes) {
    if (bytes.size() < 18 || static_cast<unsigned char>(bytes[0]) != 0x1f || static_cast<unsigned char>(bytes[1]) != 0x8b)
        return {std::nullopt, "the decoded body is not a gzip stream"};
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {std::nullopt, "the gzip reader could not start"};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            return {std::nullopt, "the gzip stream is damaged or cut short"};
        }
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (out.size() > kMaxInflated) {
            inflateEnd(&stream);
            return {std::nullopt, "the gzip stream inflates past 64 MiB"};
        }
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            return {std::nullopt, "the gzip stream is cut short"};
        }
    }
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (trailing) return {std::nullopt, "bytes follow the gzip stream"};
    return {std::move(out), {}};
}

Decoded DecodeTelemetryBody(std::string_view body) {
    Decoded text = DecodeBase64(body);
    if (!text.value) return text;
    Decoded json = Gunzip(*text.value);
    if (!json.value) return json;
    std::string why;
    if (!IsJson(*json.value, &why)) return {std::nullopt, "the envelope is not JSON (" + why + ")"};
    if (json.value->empty() || json.value->front() != '{') return {std::nullopt, "the envelope is not a JSON object"};
    return json;
}

bool IsJson(std::string_view text, std::string* reason) {
    JsonSyntax syntax;
    const bool ok = nlohmann::json::sax_parse(text, &syntax);
    if (!ok && reason) *reason = syntax.reason;
    return ok;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    return out;
}

bool ParseAnalyticsBatch(std::string_view body, std::vector<BatchLine>& lines, std::string& reason) {
    lines.clear();
    if (body.empty()) {
        reason = "the batch is empty";
        return false;
    }
    if (body.back() != '\n') {
        reason = "the batch's last line has no line feed";
        return false;
    }
    size_t from = 0;
    while (from < body.size()) {
        const size_t end = body.find('\n', from);
        const std::string_view text = body.substr(from, end - from);
        const std::string where = "line " + std::to_string(lines.size() + 1);
        if (text.empty()) {
            reason = where + " is empty";
            return false;
        }
        BatchLine line;
        size_t at = 0;
        while (at <= text.size()) {
            const size_t amp = std::min(text.find('&', at), text.size());
            const std::string_view pair = text.substr(at, amp - at);
            const size_t eq = pair.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                reason = where + " holds a pair without a key and '='";
                return false;
            }
            std::optional<std::string> key = PercentDecode(pair.substr(0, eq));
            std::optional<std::string> value = PercentDecode(pair.substr(eq + 1));
            if (!key || !value) {
                reason = where + " holds a bad percent escape";
                return false;
            }
            line.emplace_back(std::move(*key), std::move(*value));
            at = amp + 1;
        }
        if (!lines.empty()) {
            bool same = line.size() == lines.front().size();
            for (size_t i = 0; same && i < line.size(); ++i) same = line[i].first == lines.front()[i].first;
            if (!same) {
                reason = where + " has other keys than line 1";
                return false;
            }
        }
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return true;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (body.empty()) return fields;
    size_t at = 0;
    while (at <= body.size()) {
        const size_t amp = std::min(body.find('&', at), body.size());
        const std::string_view pair = body.substr(at, amp - at);
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        std::optional<std::string> key = PercentDecode(pair.substr(0, eq)), value = PercentDecode(pair.substr(eq + 1));
        if (!key || !value) return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
        at = amp + 1;
    }
    return fields;
}

namespace {

// The push client's escaping: letters, digits and - . _ ~ kept.
std::string PushEscape(std::string_view text) {
    std::string out;
    char hex[4];
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string Base64(const unsigned char* bytes, size_t length) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < length; i += 3) {
        const size_t n = std::min<size_t>(3, length - i);
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (n > 1) v |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += n > 1 ? alphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? alphabet[v & 63] : '=';
    }
    return out;
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

bool CheckPushSignature(const std::string& url, const std::string& authorization, std::string_view body,
                        const std::string& appId, const std::string& secret, std::string& reason) {
    if (appId.empty() || secret.empty()) {
        reason = "no push application is set up on this server";
        return false;
    }
    if (authorization.rfind("OAuth ", 0) != 0) {
        reason = "the request is not signed";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> all;
    std::string signature;
    std::stringstream parts(authorization.substr(6));
    for (std::string part; std::getline(parts, part, ',');) {
        const size_t start = part.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        part = part.substr(start);
        const size_t eq = part.find('=');
        if (eq == std::string::npos || part.size() < eq + 3 || part[eq + 1] != '"' || part.back() != '"') {
            reason = "the signature header is malformed";
            return false;
        }
        std::optional<std::string> key = PercentDecode(part.substr(0, eq));
        std::optional<std::string> value = PercentDecode(part.substr(eq + 2, part.size() - eq - 3));
        if (!key || !value) {
            reason = "the signature header is malformed";
            return false;
        }
        if (*key == "oauth_signature") signature = *value;
        else all.emplace_back(std::move(*key), std::move(*value));
    }
    const auto consumer = std::find_if(all.begin(), all.end(), [](const auto& p) { return p.first == "oauth_consumer_key"; });
    if (consumer == all.end() || consumer->second != appId) {
        reason = "the request is not from this server's push application";
        return false;
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> form = ParseForm(body);
    if (!form) {
        reason = "the body is not a form";
        return false;
    }
    for (auto& field : *form) all.push_back(std::move(field));
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        std::string x = a.first, y = b.first;
        for (char& c : x) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : y) c = char(std::tolower(static_cast<unsigned char>(c)));
        return x < y;
    });
    std::string params;
    for (const auto& [key, value] : all) params += (params.empty() ? "" : "&") + key + "=" + PushEscape(value);
    const std::string base = "POST&" + PushEscape(url) + "&" + PushEscape(params);
    const std::string key = secret + "&";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(base.data()), base.size(), digest,
         &length);
    if (signature.empty() || !SameText(Base64(digest, length), signature)) {
        reason = "the signature does not match";
        return false;
    }
    return true;
}

std::string PlayerToken(std::string_view secret, std::string_view kind, std::string_view player) {
    if (secret.empty()) return {};
    const std::string subject = std::string(kind) + ":" + std::string(player);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), int(secret.size()), reinterpret_cast<const unsigned char*>(subject.data()),
         subject.size(), digest, &length);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

int CheckPlayerToken(const std::string& authorization, std::string_view secret, std::string_view kind,
                     std::string_view player, std::string& reason) {
    constexpr std::string_view bearer = "Bearer ";
    if (authorization.size() <= bearer.size() || authorization.compare(0, bearer.size(), bearer) != 0) {
        reason = "the request carries no sign-in token";
        return 401;
    }
    const std::string expected = PlayerToken(secret, kind, player);
    if (expected.empty()) {
        reason = "no sign-in is set up on this server";
        return 401;
    }
    if (!SameText(authorization.substr(bearer.size()), expected)) {
        reason = "the sign-in token is not the named player's";
        return 403;
    }
    return 0;
}

std::string DownloadKind(std::string_view path) {
    struct Kind {
        std::string_view prefix, name;
    };
    static constexpr Kind kinds[] = {
        {"settings/", "remote settings"},  {"config/", "game configuration"}, {"store/", "store overrides"},
        {"packs/", "content pack"},        {"bundles/", "asset bundle"},      {"characters/", "character"},
        {"MapStages/", "map data"},       {"time", "server time"},           {"promo/", "promotion picture"},
    };
    for (const Kind& kind : kinds)
        if (path.substr(0, kind.prefix.size()) == kind.prefix) return std::string(kind.name);
    return "file";
}

// --- the server -----------------------------------------------------------

struct GameServer::Impl {
    ServerOptions options;
    std::function<void(const std::string&)> log;
    // Plain HTTP, or HTTPS with the options' certificate and key.
    std::unique_ptr<httplib::Server> http;
    std::mutex storeLock;
    std::mutex socialLock;  // the social scores' file, read and rewritten whole
    int sequence = 0;

    fs::path NextFile(std::string_view folder, std::string_view extension) {
        std::lock_guard<std::mutex> lock(storeLock);
        char number[16];
        std::snprintf(number, sizeof number, "%06d", ++sequence);
        return options.store / std::string(folder) / (std::string(number) + std::string(extension));
    }
};

namespace {

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", "text/plain");
    t_Note = "refused: " + reason;
}

void Accept(httplib::Response& res, const std::string& note, const std::string& answer = "{\"ok\":true}\n") {
    res.status = 200;
    res.set_content(answer, "application/json");
    t_Note = note;
}

// A failing server (a test's): every upload answered with its status.
std::function<bool(httplib::Response&)> FailingCheck(const ServerOptions& options) {
    return [&options](httplib::Response& res) {
        if (options.failUploads == 0) return false;
        Refuse(res, options.failUploads, "uploads are switched off (--fail-uploads)");
        return true;
    };
}

}  // namespace

GameServer::GameServer(ServerOptions options, std::function<void(const std::string&)> log)
    : m_Impl(std::make_unique<Impl>()) {
    Impl& s = *m_Impl;
    s.options = std::move(options);
    s.log = std::move(log);
    if (s.options.Secure())
        s.http = std::make_unique<httplib::SSLServer>(s.options.tlsCertificate.c_str(), s.options.tlsKey.c_str());
    else
        s.http = std::make_unique<httplib::Server>();
    s.http->set_payload_max_length(kMaxBody);

    AddUploadRoutes();
    AddServiceRoutes();
    AddSocialRoutes();
    AddDownloadRoutes();
    s.http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (t_Note.empty()) t_Note = res.status == 404 ? "no such route" : "refused";
    });
    // The line is written before the answer goes out (the library's logger
    // comes only after it is sent): whoever holds an answer finds its
    // request in the log.
    s.http->set_post_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
        // The path only: a query (the game's cache buster, a device id) is
        // left out, and no header or body is ever written.
        const size_t length = t_StreamedLength.value_or(res.body.size());
        t_StreamedLength.reset();
        std::string line = req.method + " " + req.path + " " + std::to_string(res.status) + " " + Size(length) +
                           " (in " + Size(req.body.size()) + ")";
        if (!t_Note.empty()) line += " " + t_Note;
        t_Note.clear();
        s.log(line);
    });
}

void GameServer::AddUploadRoutes() {
    Impl& s = *m_Impl;
    const auto failing = FailingCheck(s.options);
    auto takeEnvelope = [this, &s](const httplib::Request& req, httplib::Response& res, const std::string& via) {
        Decoded envelope = DecodeTelemetryBody(req.body);
        if (!envelope.value) return Refuse(res, 400, envelope.reason);
        const fs::path file = s.NextFile("telemetry", ".json");
        if (!WriteWhole(file, *envelope.value)) return Refuse(res, 500, "the store cannot be written");
        ++m_Telemetry;
        const int events = CountEvents(*envelope.value);
        const bool ping = envelope.value->find("\"ping\":\"yes\"") != std::string::npos;
        Accept(res, std::string(ping ? "telemetry session ping" : "telemetry envelope") + " via " + via + ", " +
                        (events < 0 ? std::string("no event count")
                                    : std::to_string(events) + (events == 1 ? " event" : " events")) +
                        ", " + Size(envelope.value->size()) + " of JSON kept as " + file.filename().string());
    };

    // The telemetry stream: one record a request, its bearer token checked.
    s.http->Post(R"(/streams/([^/]+)/records)", [&s, failing, takeEnvelope](const httplib::Request& req, httplib::Response& res) {
        const std::string stream = req.matches[1];
        const std::string expected = "Bearer " + s.options.streamToken;
        if (s.options.streamToken.empty() || req.get_header_value("Authorization") != expected)
            return Refuse(res, 401, "the stream record carries no valid token");
        if (!SafeName(stream)) return Refuse(res, 400, "the stream name is not a plain name");
        if (failing(res)) return;
        takeEnvelope(req, res, "stream \"" + stream + "\"");
    });
    // The older transport: a form POST of the same body.
    s.http->Post("/telemetry", [failing, takeEnvelope](const httplib::Request& req, httplib::Response& res) {
        if (failing(res)) return;
        takeEnvelope(req, res, "form post");
    });

    s.http->Post("/analytics/batch", [this, &s, failing](const httplib::Request& req, httplib::Response& res) {
        if (failing(res)) return;
        std::vector<BatchLine> lines;
        std::string reason;
        if (!ParseAnalyticsBatch(req.body, lines, reason)) return Refuse(res, 400, reason);
        const fs::path file = s.NextFile("analytics", ".txt");
        if (!WriteWhole(file, req.body)) return Refuse(res, 500, "the store cannot be written");
        ++m_Analytics;
        Accept(res, "analytics batch, " + std::to_string(lines.size()) + " records kept as " + file.filename().string());
    });

}

void GameServer::AddServiceRoutes() {
    Impl& s = *m_Impl;
    const auto failing = FailingCheck(s.options);
    // Stubs the later services fill: each body is a JSON object, kept.
    auto jsonStub = [&s, failing](std::string folder, std::string what) {
        return [&s, failing, folder, what](const httplib::Request& req, httplib::Response& res) {
            if (failing(res)) return;
            std::string why;
            if (!IsJson(req.body, &why) || req.body.find('{') != req.body.find_first_not_of(" \t\r\n"))
                return Refuse(res, 400, "the " + what + " is not a JSON object" + (why.empty() ? "" : " (" + why + ")"));
            std::string line = req.body;
            std::erase_if(line, [](char c) { return c == '\n' || c == '\r'; });
            if (!AppendLine(s.options.store / folder / "received.jsonl", line))
                return Refuse(res, 500, "the store cannot be written");
            Accept(res, what + " kept");
        };
    };
    // The push client's requests (device and tag registrations, message
    // counts), signed with the application's secret; one line a request.
    s.http->Post(R"(/push/((device|tag|message|notification)/(regist|counter)))",
                [&s, failing](const httplib::Request& req, httplib::Response& res) {
        const std::string what = req.matches[1];
        std::string reason;
        const std::string url = (s.options.Secure() ? "https://" : "http://") + req.get_header_value("Host") + req.path;
        if (!CheckPushSignature(url, req.get_header_value("Authorization"), req.body, s.options.pushAppId,
                                s.options.pushSecret, reason))
            return Refuse(res, 401, reason);
        if (failing(res)) return;
        std::string line = "{\"request\":" + JsonQuote(what) + ",\"fields\":{";
        const auto form = ParseForm(req.body);
        for (size_t i = 0; i < form->size(); ++i)
            line += (i ? "," : "") + JsonQuote((*form)[i].first) + ":" + JsonQuote((*form)[i].second);
        line += "}}";
        if (!AppendLine(s.options.store / "push" / "received.jsonl", line)) return Refuse(res, 500, "the store cannot be written");
        // The fields' names only: a device token is no text for a log.
        Accept(res, "push " + what + " kept, " + std::to_string(form->size()) + " fields", "{\"status\":\"ok\"}\n");
    });
    s.http->Post("/tournaments/entries", jsonStub("tournaments", "tournament entry"));

    // Cloud documents, one folder a player, written and read only with the
    // player's sign-in token.
    s.http->Put(R"(/cloud/([^/]+)/([^/]+))", [&s, failing](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.matches[1], document = req.matches[2];
        if (!SafeName(player) || !SafeName(document)) return Refuse(res, 400, "the player or document is not a plain name");
        std::string why;
        if (const int refused = CheckPlayerToken(req.get_header_value("Authorization"), s.options.accountSecret, "cloud",
                                                 player, why))
            return Refuse(res, refused, why);
        if (failing(res)) return;
        if (!WriteWhole(s.options.store / "cloud" / player / document, req.body))
            return Refuse(res, 500, "the store cannot be written");
        Accept(res, "cloud document kept for one player, " + Size(req.body.size()));
    });
    s.http->Get(R"(/cloud/([^/]+)/([^/]+))", [&s](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.matches[1], document = req.matches[2];
        if (!SafeName(player) || !SafeName(document)) return Refuse(res, 400, "the player or document is not a plain name");
        std::string why;
        if (const int refused = CheckPlayerToken(req.get_header_value("Authorization"), s.options.accountSecret, "cloud",
                                                 player, why))
            return Refuse(res, refused, why);
        std::optional<std::string> bytes = ReadWhole(s.options.store / "cloud" / player / document);
        if (!bytes) return Refuse(res, 404, "no such cloud document");
        res.set_content(*bytes, "application/octet-stream");
        t_Note = "cloud document";
    });

}

void GameServer::AddSocialRoutes() {
    Impl& s = *m_Impl;
    const auto failing = FailingCheck(s.options);
    // The social network's scores of the game's players, as its graph keeps
    // them (the game's social SDK sends them here when the deployment names
    // this server for it): a POST to "<id>/scores" with the form field
    // "score" (a whole number), made with the player's sign-in token
    // (PlayerToken, as a bearer token), keeps it when it beats the
    // player's; a GET
    // answers the player's own, or, asked with their users
    // (fields=score,user), every player's, highest first. One line a player
    // ("ID SCORE") in social/scores.txt of the store.
    const auto keptScores = [&s] {
        std::vector<std::pair<std::string, long long>> scores;
        std::stringstream in(ReadWhole(s.options.store / "social" / "scores.txt").value_or(""));
        std::string id;
        for (long long score = 0; in >> id >> score;) scores.emplace_back(id, score);
        return scores;
    };
    const auto scoresAnswer = [](const std::vector<std::pair<std::string, long long>>& scores) {
        std::string data;
        for (const auto& [id, score] : scores)
            data += (data.empty() ? "" : ",") + std::string("{\"score\":") + std::to_string(score) + ",\"user\":{\"id\":" +
                    JsonQuote(id) + "}}";
        return "{\"data\":[" + data + "]}\n";
    };
    s.http->Post(R"(/social/([^/]+)/scores)", [&s, failing, keptScores](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.matches[1];
        if (!SafeName(player)) return Refuse(res, 400, "the player is not a plain name");
        // Only the signed-in player himself posts his score.
        std::string why;
        if (const int refused = CheckPlayerToken(req.get_header_value("Authorization"), s.options.accountSecret, "social",
                                                 player, why))
            return Refuse(res, refused, why);
        if (failing(res)) return;
        const auto form = ParseForm(req.body);
        std::optional<std::string> text;
        if (form)
            for (const auto& [name, value] : *form)
                if (name == "score") text = value;
        long long score = 0;
        const auto [end, ec] = text ? std::from_chars(text->data(), text->data() + text->size(), score)
                                    : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (!text || ec != std::errc() || end != text->data() + text->size())
            return Refuse(res, 400, "the score is not a whole number");
        std::lock_guard<std::mutex> lock(s.socialLock);
        std::vector<std::pair<std::string, long long>> scores = keptScores();
        auto own = std::find_if(scores.begin(), scores.end(), [&](const auto& entry) { return entry.first == player; });
        const bool beaten = own == scores.end() || own->second < score;
        if (own == scores.end())
            scores.emplace_back(player, score);
        else if (beaten)
            own->second = score;
        std::string lines;
        for (const auto& [id, kept] : scores) lines += id + " " + std::to_string(kept) + "\n";
        if (beaten && !WriteWhole(s.options.store / "social" / "scores.txt", lines))
            return Refuse(res, 500, "the store cannot be written");
        Accept(res, beaten ? "social score " + std::to_string(score) + " kept" : "social score below the one kept",
               "{\"success\":true}\n");
    });
    s.http->Get(R"(/social/([^/]+)/scores)", [&s, keptScores, scoresAnswer](const httplib::Request& req, httplib::Response& res) {
        const std::string player = req.matches[1];
        if (!SafeName(player)) return Refuse(res, 400, "the player is not a plain name");
        std::vector<std::pair<std::string, long long>> scores;
        {
            std::lock_guard<std::mutex> lock(s.socialLock);
            scores = keptScores();
        }
        const std::string fields = req.get_param_value("fields");
        const bool everyone = fields.find("user") != std::string::npos;
        if (!everyone)
            std::erase_if(scores, [&](const auto& entry) { return entry.first != player; });
        std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        res.set_content(scoresAnswer(scores), "application/json");
        t_Note = everyone ? "the players' social scores, " + std::to_string(scores.size()) : std::string("a player's social score");
    });
}

void GameServer::AddDownloadRoutes() {
    Impl& s = *m_Impl;
    // The social network's profile pictures of the players it knows, as its
    // graph answers "<id>/picture" (the size asked for is the size drawn):
    // "social/<id>.png" of the content folder.
    s.http->Get(R"(/social/([^/]+)/picture)", [&s](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        if (!SafeName(id)) return Refuse(res, 400, "the player is not a plain name");
        std::optional<std::string> bytes = ReadWhole(s.options.content / "social" / (id + ".png"));
        if (!bytes) return Refuse(res, 404, "no picture of that player");
        res.set_content(*bytes, "image/png");
        t_Note = "profile picture";
    });
    // The page a shared score links to (the game's share sheet carries its
    // address): where a friend who follows it finds the game.
    s.http->Get("/share/score", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!DOCTYPE html>\n<html><head><title>ORVAN RUNNER</title></head>"
                        "<body><h1>ORVAN RUNNER</h1><p>A runner shared a score with you. Can you beat it?</p></body></html>\n",
                        "text/html");
        t_Note = "shared score page";
    });
    // Downloads: a file of the content folder, by its path below it.
    s.http->Get(R"(/(.+))", [&s, this](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        std::vector<std::string> parts;
        std::stringstream split(path);
        for (std::string part; std::getline(split, part, '/');) parts.push_back(part);
        for (const std::string& part : parts)
            if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos ||
                part.find('\0') != std::string::npos)
                return Refuse(res, 400, "the path leaves the content folder or has empty parts");
        if (path.back() == '/') return Refuse(res, 400, "the path names a folder");
        const fs::path file = s.options.content / path;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return Refuse(res, 404, "no such download");
        // A link in the folder may not lead out of it.
        const fs::path real = fs::canonical(file, ec), root = fs::canonical(s.options.content, ec);
        if (ec || std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end())
            return Refuse(res, 404, "no such download");
        std::optional<std::string> bytes = ReadWhole(file);
        if (!bytes) return Refuse(res, 500, "the download cannot be read");
        const bool json = file.extension() == ".json";
        const char* type = json                        ? "application/json"
                           : file.extension() == ".txt" ? "text/plain"
                           : file.extension() == ".png" ? "image/png"
                                                        : "application/octet-stream";
        t_Note = DownloadKind(path);
        const int pace = m_BundlePace.load();
        const bool bundle = t_Note == "asset bundle" || t_Note == "character";
        if (pace == 0 || !bundle || file.extension() == ".txt") return res.set_content(*bytes, type);
        // Its length said first, its bytes in pieces: the receiver sees it
        // come part by part.
        auto shared = std::make_shared<std::string>(std::move(*bytes));
        t_StreamedLength = shared->size();
        res.set_content_provider(shared->size(), type, [shared, pace](size_t offset, size_t length, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pace));
            return sink.write(shared->data() + offset, std::min(length, kBundlePiece));
        });
    });

}

GameServer::~GameServer() { Stop(); }

int GameServer::Bind(int port) {
    // A certificate or key that cannot be read leaves no server to bind.
    if (!m_Impl->http->is_valid()) return -1;
    if (port == 0) return m_Impl->http->bind_to_any_port("127.0.0.1");
    return m_Impl->http->bind_to_port("127.0.0.1", port) ? port : -1;
}

void GameServer::Serve() {
    m_Serving = true;
    // Stopped before it served: the loop still runs, to be stopped at
    // once, so that the bound socket is closed.
    std::thread stopper;
    if (m_StopAsked)
        stopper = std::thread([this] {
            while (!m_Impl->http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_Impl->http->stop();
        });
    m_Impl->http->listen_after_bind();
    if (stopper.joinable()) stopper.join();
    m_Served = true;
}

void GameServer::Stop() {
    if (!m_Impl) return;
    m_StopAsked = true;
    if (!m_Serving) return;  // a Serve still to come sees the stop
    // The library stops only a running loop: wait for it to run (at most
    // five seconds), then stop it.
    for (int i = 0; i < 5000 && !m_Impl->http->is_running() && !m_Served; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_Impl->http->stop();
}

}  // namespace gameserver

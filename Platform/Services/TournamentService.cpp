#include "Platform/Services/TournamentService.h"

#include <fstream>
#include <sstream>

#include "Platform/Host/NotificationCenter.h"

namespace services {

namespace {

std::string Joined(const TournamentFields& fields) {
    std::string text;
    for (const auto& [key, value] : fields) text += " " + key + "=" + value;
    return text;
}

// The rest of the stream after its next blank, or empty.
std::string Rest(std::istringstream& words) {
    std::string rest;
    std::getline(words >> std::ws, rest);
    return rest;
}

}  // namespace

std::optional<std::string> FieldOf(const TournamentFields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return std::nullopt;
}

TournamentService& TournamentService::Shared() {
    static TournamentService service;
    return service;
}

bool TournamentService::LoadScript(const std::string& path, std::string* error) {
    std::ifstream in(path);
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = path + ":" + std::to_string(line) + ": " + why;
        return false;
    };
    if (!in) return fail(0, "cannot read the file");
    m_Supported = true;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        std::string what;
        if (!(words >> what) || what[0] == '#') continue;
        if (what == "supported" || what == "unsupported") {
            m_Supported = what == "supported";
        } else if (what == "challenges") {
            int count = 0;
            if (!(words >> count)) return fail(number, "challenges needs a count");
            m_ChallengeCount = count;
        } else if (what == "info") {
            double end = 0;
            if (!(words >> end)) return fail(number, "info needs the end in seconds since 1970");
            SetTournamentEnd(end, Rest(words));
        } else if (what == "prizes") {
            std::string transaction;
            if (!(words >> transaction)) return fail(number, "prizes needs a transaction and goods");
            std::vector<std::string> goods;
            for (std::string good; words >> good;) goods.push_back(good);
            SetPrizes(transaction, goods);
        } else if (what == "launch") {
            std::string kind;
            words >> kind;
            TournamentLaunchReply reply;
            if (kind == "match") {
                std::string tournament, match;
                if (!(words >> tournament >> match)) return fail(number, "launch match needs TOURNAMENT MATCH PARAMS");
                reply.kind = TournamentLaunchReply::Kind::Match;
                reply.match = {{kTournamentIdKey, tournament}, {kMatchIdKey, match}};
                std::string params = Rest(words);
                if (params.rfind("kind=", 0) == 0) {
                    const size_t blank = params.find(' ');
                    reply.match.emplace_back(kScoreKindKey, params.substr(5, blank == std::string::npos ? blank : blank - 5));
                    params = blank == std::string::npos ? std::string() : params.substr(blank + 1);
                }
                if (params.empty()) return fail(number, "launch match needs the parameters");
                reply.match.emplace_back(kMatchParamsKey, params);
            } else if (kind == "exit") {
                reply.kind = TournamentLaunchReply::Kind::Exit;
            } else if (kind == "fail") {
                reply.kind = TournamentLaunchReply::Kind::Failure;
                reply.text = Rest(words);
            } else if (kind == "login") {
                reply.kind = TournamentLaunchReply::Kind::LoginRequest;
                std::string cached;
                words >> cached;
                if (!cached.empty() && cached != "cached") return fail(number, "unexpected \"" + cached + "\"");
                reply.allowCached = cached == "cached";
            } else {
                return fail(number, "launch needs match, exit, fail or login");
            }
            m_Replies.push_back(std::move(reply));
        } else {
            return fail(number, "unknown line \"" + what + "\"");
        }
    }
    return true;
}

void TournamentService::HandleNotification(const host::Value& notification, bool newLaunch) {
    m_Handled.push_back({notification, newLaunch});
}

void TournamentService::SetNotificationToken(std::optional<std::string> token) {
    m_Token = std::move(token);
    ++m_TokenCount;
}

void TournamentService::RestoreNotifications() { ++m_RestoreCount; }

void TournamentService::Post(const char* name, host::Value userInfo) {
    host::NotificationCenter::defaultCenter().post(name, this, std::move(userInfo));
}

void TournamentService::AllowStart() {
    m_Calls.push_back("allow start");
    m_StartAllowed = true;
}

void TournamentService::SetLanguage(const std::string& code) { m_Calls.push_back("language " + code); }

void TournamentService::RequestChallengeCounts() {
    m_Calls.push_back("challenge counts");
    if (m_ChallengeCount)
        Post(kTournamentChallengeCountChanged,
             host::Value::MakeDictionary({{"count", host::Value::Int32(*m_ChallengeCount)}}));
}

void TournamentService::RequestTournamentInfo() {
    m_Calls.push_back("tournament info");
    if (!m_InfoEnd) return;
    Post(kTournamentInfo, host::Value::MakeDictionary({{"name", host::Value::String(m_InfoName)},
                                                       {"endDate", host::Value::Double(*m_InfoEnd)}}));
}

void TournamentService::SetPrizes(std::string transaction, std::vector<std::string> goods) {
    m_Prizes.emplace(std::move(transaction), std::move(goods));
}

// The prizes are handed out once: a second request finds none.
void TournamentService::RequestPrizes() {
    m_Calls.push_back("prizes");
    if (!m_Prizes) return;
    host::Value::Array goods;
    for (const std::string& good : m_Prizes->second)
        goods.push_back(host::Value::MakeDictionary({{"goodId", host::Value::String(good)}}));
    const host::Value info = host::Value::MakeDictionary(
        {{"transactionID", host::Value::String(m_Prizes->first)}, {"virtualGoods", host::Value::MakeArray(goods)}});
    m_Prizes.reset();
    Post(kTournamentVirtualGoodsList, info);
}

void TournamentService::AcknowledgePrizes(const std::string& transaction, bool consumed) {
    m_Calls.push_back("acknowledge " + transaction + (consumed ? " consumed" : " kept"));
}

bool TournamentService::Launch(const TournamentListenerEvents& listener) {
    m_Calls.push_back("launch");
    if (!m_Supported) return false;
    if (m_Replies.empty()) return true;
    const TournamentLaunchReply reply = m_Replies.front();
    m_Replies.pop_front();
    switch (reply.kind) {
    case TournamentLaunchReply::Kind::Match:
        if (listener.matchReceived) listener.matchReceived(reply.match);
        break;
    case TournamentLaunchReply::Kind::Exit:
        if (listener.interfaceClosed) listener.interfaceClosed();
        break;
    case TournamentLaunchReply::Kind::Failure:
        if (listener.failed) listener.failed(reply.text);
        break;
    case TournamentLaunchReply::Kind::LoginRequest:
        if (listener.socialLoginRequested) listener.socialLoginRequested(reply.allowCached);
        break;
    }
    return true;
}

bool TournamentService::SubmitResult(const TournamentFields& result) {
    m_Calls.push_back("submit" + Joined(result));
    m_Submissions.push_back(result);
    return m_Supported;
}

void TournamentService::AnswerSocialLogin(const std::optional<TournamentFields>& identity) {
    m_Calls.push_back(identity ? "login answer" + Joined(*identity) : "login declined");
    m_LoginAnswers.push_back(identity);
}

void TournamentService::Reset() { *this = TournamentService(); }

}  // namespace services

// orvan-gameserver --content DIR --store DIR [--port N] [--token-file FILE]
//                  [--fail-uploads STATUS] [--push-app-id ID --push-secret-file FILE]
//                  [--tls-certificate FILE --tls-key FILE] [--bundle-pace MS]
//                  [--account-secret-file FILE]
// orvan-gameserver --account-secret-file FILE --player-token KIND:PLAYER
// Serves the game on 127.0.0.1 (a free port unless --port): its first line
// is "orvan-gameserver listening on http://127.0.0.1:PORT" (https with a
// certificate and its key, PEM files); then one line a
// request. The stream token and the push secret are read from files (or
// ORVAN_GAMESERVER_TOKEN, ORVAN_GAMESERVER_PUSH_SECRET), never from the
// command line, and are never written out. The account secret makes the
// players' sign-in tokens (a social score or a cloud document is taken only
// with its player's);
// --player-token prints one player's token for the login standing in for
// the network's (a test's, a script's) to hand to that player, and exits.
// SIGINT or SIGTERM
// stops it, with a last line of what it took. --bundle-pace hands the
// bundles out in pieces of 64 bytes, MS milliseconds apart, as a slow
// network would (their download's progress then shows on the way).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>

#include "Tools/GameServer/GameServer.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr, "orvan-gameserver: %s\n", why);
    std::fprintf(stderr,
                 "usage: orvan-gameserver --content DIR --store DIR [--port N] [--token-file FILE] "
                 "[--fail-uploads STATUS] [--push-app-id ID --push-secret-file FILE] "
                 "[--tls-certificate FILE --tls-key FILE] [--bundle-pace MS] [--account-secret-file FILE]\n"
                 "       orvan-gameserver --account-secret-file FILE --player-token KIND:PLAYER\n");
    return 2;
}

// A secret from the first line of its file, else from the environment's
// variable (empty without either); false when the file cannot be read.
bool ReadSecret(const std::string& file, const char* variable, std::string& secret) {
    if (file.empty()) {
        const char* value = std::getenv(variable);
        secret = value ? value : "";
        return true;
    }
    std::ifstream in(file);
    return in && std::getline(in, secret);
}

// --player-token KIND:PLAYER: the player's sign-in token on the standard
// output; the exit status.
int PrintPlayerToken(const std::string& secret, const std::string& subject) {
    const size_t colon = subject.find(':');
    if (colon == 0 || colon == std::string::npos || colon + 1 == subject.size())
        return Usage("--player-token takes KIND:PLAYER");
    if (secret.empty()) return Usage("--player-token needs the account secret");
    std::cout << gameserver::PlayerToken(secret, subject.substr(0, colon), subject.substr(colon + 1)) << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    gameserver::ServerOptions options;
    int port = 0;
    std::string tokenFile, pushSecretFile, accountSecretFile, playerToken;
    int bundlePace = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                Usage((std::string(name) + " needs a value").c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--content") options.content = next("--content");
        else if (arg == "--store") options.store = next("--store");
        else if (arg == "--port") port = std::atoi(next("--port"));
        else if (arg == "--token-file") tokenFile = next("--token-file");
        else if (arg == "--push-app-id") options.pushAppId = next("--push-app-id");
        else if (arg == "--push-secret-file") pushSecretFile = next("--push-secret-file");
        else if (arg == "--tls-certificate") options.tlsCertificate = next("--tls-certificate");
        else if (arg == "--tls-key") options.tlsKey = next("--tls-key");
        else if (arg == "--fail-uploads") options.failUploads = std::atoi(next("--fail-uploads"));
        else if (arg == "--bundle-pace") bundlePace = std::atoi(next("--bundle-pace"));
        else if (arg == "--account-secret-file") accountSecretFile = next("--account-secret-file");
        else if (arg == "--player-token") playerToken = next("--player-token");
        else return Usage(("unknown option " + arg).c_str());
    }
    if (!ReadSecret(accountSecretFile, "ORVAN_GAMESERVER_ACCOUNT_SECRET", options.accountSecret))
        return Usage("the account secret file cannot be read");
    if (!playerToken.empty()) return PrintPlayerToken(options.accountSecret, playerToken);
    if (options.content.empty() || options.store.empty()) return Usage("--content and --store are needed");
    if (options.tlsCertificate.empty() != options.tlsKey.empty())
        return Usage("--tls-certificate and --tls-key go together");
    if (port < 0 || port > 65535) return Usage("the port is out of range");
    if (bundlePace < 0 || bundlePace > 10000) return Usage("--bundle-pace takes milliseconds from 0 to 10000");
    if (options.failUploads != 0 && (options.failUploads < 400 || options.failUploads > 599))
        return Usage("--fail-uploads takes a status from 400 to 599");
    if (!ReadSecret(tokenFile, "ORVAN_GAMESERVER_TOKEN", options.streamToken)) return Usage("the token file cannot be read");
    if (!ReadSecret(pushSecretFile, "ORVAN_GAMESERVER_PUSH_SECRET", options.pushSecret))
        return Usage("the push secret file cannot be read");

    // The signals wait for the main thread alone; the server's threads
    // inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex out;
    gameserver::GameServer server(options, [&out](const std::string& line) {
        std::lock_guard<std::mutex> lock(out);
        std::cout << line << std::endl;
    });
    server.SetBundlePace(bundlePace);
    const int bound = server.Bind(port);
    if (bound < 0) {
        std::fprintf(stderr, "orvan-gameserver: 127.0.0.1:%d cannot be had%s\n", port,
                     options.Secure() ? " (or the certificate or key cannot be read)" : "");
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(out);
        std::cout << "orvan-gameserver listening on " << (options.Secure() ? "https" : "http") << "://127.0.0.1:" << bound
                  << std::endl;
        std::cout << "serving " << options.content.string() << ", keeping uploads in " << options.store.string()
                  << (options.streamToken.empty() ? " (no stream token: stream records are refused)" : "")
                  << (options.accountSecret.empty() ? " (no account secret: social scores and cloud documents are refused)" : "")
                  << (options.failUploads ? " (answering every upload with " + std::to_string(options.failUploads) + ")"
                                          : std::string())
                  << std::endl;
    }
    std::thread serving([&server] { server.Serve(); });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    serving.join();
    std::cout << "orvan-gameserver stopped: " << server.TelemetryCount() << " telemetry envelopes, "
              << server.AnalyticsCount() << " analytics batches taken" << std::endl;
    return 0;
}

#pragma once
// How the game's own web requests trust their servers. Each request made
// through NewRequest carries its policy: the engine always verifies the
// chain and the name; for the game's trusted hosts the leaf must also name
// one of them in a way HostMatches accepts, and the chain-exempt host's
// chain must reach the game's own root (optionally pinned) instead of the
// platform's store. Any other server gets the platform's verdict. The rules
// only add to the engine's verification: a name mismatch always fails.
//
// RunTrusted wraps a piece of work (the batched uploads): the game's rules
// apply to the requests the work makes, on its own thread, and to no other
// thread's (a count per thread, so nested runs each add and remove one, and
// a run on one thread leaves the requests of the others plain).
// Its settings ("trust.json" of the services' settings) are read once;
// headless, no host is trusted.
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/WWW.h"

namespace Game {

class CertificateTrust : public System::Object {
    SR_CLASS(CertificateTrust, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ErrorHandler = std::function<void(const sr::ScriptError&)>;

    static inline constexpr std::string_view SettingsFile = "trust.json";

    struct Settings {
        std::set<std::string> trustedHosts;
        std::string exemptHost;
        std::string ownRoot;     // PEM text of the exempt host's root
        std::string ownRootPins;  // "sha256//..." joined by ";"
        std::string caFile;       // the platform's store when empty
        std::string wildcardPrefix = "*.";
    };

    // The verdict on a server's leaf: the request's host (empty: no web
    // request), the leaf's DNS name and the platform's error flags (0 for
    // none).
    static bool ValidateServerCertificate(const std::string& host, const std::string& certificateName,
                                          int32_t policyErrors);
    static bool HostMatches(const std::string& host, const std::string& certificateName);
    static bool MatchesWildcardDomain(const std::string& host, const std::string& domain);

    // For the calling thread.
    static void Install();
    static void Remove();
    static int32_t get_InstallCount();
    // The policy a request to the address made now on this thread gets.
    static sr::Ref<OrvanEngine::WebTrust> PolicyFor(const StringRef& address);
    static sr::Ref<OrvanEngine::WWW> NewRequest(const StringRef& address, const OrvanEngine::WWW::Bytes& postData,
                                                const OrvanEngine::WWW::HeaderTable& headers);

    // The work with the rules installed; an exception from it goes to the
    // handler and the result is the type's default. The rules are removed
    // last in every case, also when the handler throws.
    template<class T>
    static T RunTrusted(const std::function<T()>& work, const ErrorHandler& handler);
    // The same with a handler that throws the exception again (the handler
    // runs while the exception is being handled).
    template<class T>
    static T RunTrusted(const std::function<T()>& work) {
        return RunTrusted<T>(work, [](const sr::ScriptError&) { throw; });
    }

    // Writes no store: the game trusts its own root per request instead.
    static bool AddRootCertificate(const StringRef& folder);

    // The settings (read at the first use; tests put their own).
    static const Settings& GetSettings();
    static void UseSettings(Settings settings);

private:
    static bool CheckLeaf(const char* host, const char* dnsName, bool chainVerified);
    static std::mutex& Lock();
    static inline thread_local int32_t s_InstallCount = 0;
};

template<class T>
T CertificateTrust::RunTrusted(const std::function<T()>& work, const ErrorHandler& handler) {
    struct Installed {
        bool active = false;
        ~Installed() {
            if (active) Remove();
        }
    } installed;
    try {
        Install();
        installed.active = true;
        if (!work) throw sr::Error<System::NullReferenceException>("The work is missing.");
        return work();
    } catch (const sr::ScriptError& error) {
        handler(error);
    } catch (const std::exception& error) {
        handler(sr::ScriptError(error.what()));
    }
    return T{};
}

}  // namespace Game

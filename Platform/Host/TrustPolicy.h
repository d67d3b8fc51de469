#pragma once
// How one request's server is trusted. The client always verifies the
// peer's chain and its name; a policy only narrows what it accepts: the CA
// file it builds chains to (the client's default store without one), or
// one root of the request's own (a PEM text, then the only root), the
// public keys the leaf must carry, https only, and an added check of the
// leaf that may refuse a certificate the client accepted (never the
// reverse). A request with an added check opens a fresh connection and
// takes no session from an earlier one, so the check sees every handshake.
// A refused certificate fails the request with one of three texts: no
// certificate, one that does not match the server's name (also one the
// added check refused), or a chain that is not trusted (also a pinned key
// missing).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct TrustPolicy {
    // The server's leaf certificate as the added check sees it: the
    // request's host, the leaf's DNS names, and whether the client's own
    // verification of the chain passed.
    struct Leaf {
        std::string host;
        std::vector<std::string> dnsNames;
        bool chainVerified = false;
    };
    using Check = std::function<bool(const Leaf& leaf)>;

    std::string caFile;
    std::string ownRoot;
    // "sha256//<base64 of the key's digest>", several joined by ";".
    std::string pinnedKeys;
    bool httpsOnly = true;
    Check check;  // called on the loading thread
};

using TrustPolicyRef = std::shared_ptr<const TrustPolicy>;

}  // namespace host

#pragma once

#include <optional>
#include <string>

namespace services {

// The device's cloud account as the file manager reports it: an identity
// token while an account is signed in, none otherwise (the headless host
// has none unless the deployment names one, ORVAN_CLOUD_ACCOUNT, or a test
// signs one in). Main thread.
class CloudAccount {
public:
    static CloudAccount& shared();
    std::optional<std::string> identityToken;
};

}  // namespace services

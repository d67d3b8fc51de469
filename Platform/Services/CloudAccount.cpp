#include "Platform/Services/CloudAccount.h"

#include <cstdlib>

namespace services {

CloudAccount& CloudAccount::shared() {
    // The account the deployment signs in (ORVAN_CLOUD_ACCOUNT), none
    // without it.
    static CloudAccount account = [] {
        CloudAccount signedIn;
        if (const char* name = std::getenv("ORVAN_CLOUD_ACCOUNT"); name && *name) signedIn.identityToken = name;
        return signedIn;
    }();
    return account;
}

}  // namespace services

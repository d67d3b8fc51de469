#include "Platform/Services/CloudAccount.h"

namespace services {

CloudAccount& CloudAccount::shared() {
    static CloudAccount account;
    return account;
}

}  // namespace services

#include "tests/Build/ToyModule/ToyModule.h"

#include "tests/Build/ToyModule/ToyClassRows.h"

std::vector<std::string>& ToyRegistrations() {
    static std::vector<std::string> registrations;
    return registrations;
}

void RegisterToyModule(ModuleRegistry& registry) {
    registry.Register(&RegisterToyClassRows);
    ToyRegistrations().push_back("toy");
}

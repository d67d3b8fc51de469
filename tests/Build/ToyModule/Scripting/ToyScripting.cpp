#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "tests/Build/ToyModule/ToyModule.h"

namespace {

void RegisterToyInternalCalls() { ToyRegistrations().push_back("toy internal calls"); }

}  // namespace

void RegisterToyScripting(ModuleRegistry& registry) {
    registry.Register(&RegisterToyModule);
    registry.AddInternalCalls(&RegisterToyInternalCalls);
    ToyRegistrations().push_back("toy scripting");
}

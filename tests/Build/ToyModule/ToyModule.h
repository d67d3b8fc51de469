#pragma once
#include <string>
#include <vector>

class ModuleRegistry;

// A module of nothing but its class row, recording that it registered.
void RegisterToyModule(ModuleRegistry& registry);
// Its script bindings: register the module first, then their internal calls.
void RegisterToyScripting(ModuleRegistry& registry);

// The registrations that ran, in order.
std::vector<std::string>& ToyRegistrations();

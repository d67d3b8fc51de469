#include "Runtime/Core/Objects/ComponentRulesInterface.h"

namespace {
ComponentRules* s_Rules = nullptr;
}

ComponentRules* GetComponentRules() { return s_Rules; }
void SetComponentRules(ComponentRules* rules) { s_Rules = rules; }

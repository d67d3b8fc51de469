#pragma once

#include <optional>
#include <string>

#include "Platform/Host/Value.h"

namespace services {

// A JSON text as a property-list value (objects keep their member order,
// integers become 64-bit numbers); none when the text does not parse.
std::optional<host::Value> ParseJsonValue(const std::string& text);

}  // namespace services

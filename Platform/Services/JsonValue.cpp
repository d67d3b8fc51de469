#include "Platform/Services/JsonValue.h"

#include <nlohmann/json.hpp>

namespace services {
namespace {

using OrderedJson = nlohmann::ordered_json;

host::Value FromJson(const OrderedJson& j) {
    switch (j.type()) {
        case OrderedJson::value_t::object: {
            host::Value v = host::Value::MakeDictionary();
            for (const auto& [key, item] : j.items()) v.set(key, FromJson(item));
            return v;
        }
        case OrderedJson::value_t::array: {
            host::Value::Array items;
            for (const auto& item : j) items.push_back(FromJson(item));
            return host::Value::MakeArray(std::move(items));
        }
        case OrderedJson::value_t::string: return host::Value::String(j.get<std::string>());
        case OrderedJson::value_t::boolean: return host::Value::Bool(j.get<bool>());
        case OrderedJson::value_t::number_integer:
        case OrderedJson::value_t::number_unsigned: return host::Value::Int64(j.get<int64_t>());
        case OrderedJson::value_t::number_float: return host::Value::Double(j.get<double>());
        default: return host::Value();
    }
}

}  // namespace

std::optional<host::Value> ParseJsonValue(const std::string& text) {
    OrderedJson j = OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return FromJson(j);
}

}  // namespace services

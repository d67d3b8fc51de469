#include "Game/Online/Analytics/AnalyticsValues.h"

#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Format.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

namespace {

// JSON has no NaN or infinities: those go as null.
std::string JsonNumber(double value, bool single) {
    if (!std::isfinite(value)) return "null";
    return single ? sr::FormatFloat(float(value), "G9") : sr::FormatDouble(value, "G17");
}

}  // namespace

void AnalyticsValues::Set(std::string_view key, Entry entry) {
    for (auto& [name, value] : m_Entries)
        if (name == key) {
            value = std::move(entry);
            return;
        }
    m_Entries.emplace_back(std::string(key), std::move(entry));
}

std::string AnalyticsValues::ToJson() const {
    std::string out = "{";
    for (const auto& [key, value] : m_Entries) {
        if (out.size() > 1) out += ",";
        out += JsonQuoted(key) + ":";
        switch (value.kind) {
        case Kind::Int:
        case Kind::Long: out += std::to_string(value.integer); break;
        case Kind::Float: out += JsonNumber(value.real, true); break;
        case Kind::Bool: out += value.integer != 0 ? "true" : "false"; break;
        case Kind::Text: out += JsonQuoted(value.text); break;
        case Kind::Nested: out += value.nested.get() == nullptr ? "{}" : value.nested->ToJson(); break;
        }
    }
    return out + "}";
}

void AnalyticsValues::VisitReferences(sr::RefVisitor& visitor) const {
    System::Object::VisitReferences(visitor);
    for (const auto& entry : m_Entries) visitor.Visit(entry.second.nested.get());
}

}  // namespace Game

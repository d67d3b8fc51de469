#include "Platform/ScriptRuntime/InternalCall.h"

#include <map>
#include <shared_mutex>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

namespace {

struct InternalCallTable {
    std::shared_mutex mutex;
    std::map<std::string, InternalCallFunction, std::less<>> bodies;  // ordered by bytes
};

InternalCallTable& Table() {
    static InternalCallTable* table = new InternalCallTable;  // lives for the run
    return *table;
}

}  // namespace

void AddInternalCall(std::string_view name, InternalCallFunction body) {
    InternalCallTable& t = Table();
    std::unique_lock<std::shared_mutex> lock(t.mutex);
    t.bodies.insert_or_assign(std::string(name), body);
}

InternalCallFunction ResolveInternalCall(std::string_view requested) {
    InternalCallTable& t = Table();
    std::shared_lock<std::shared_mutex> lock(t.mutex);
    auto it = t.bodies.find(requested);
    if (it != t.bodies.end()) return it->second;
    size_t paren = requested.find('(');
    if (paren == std::string_view::npos) return nullptr;
    it = t.bodies.find(requested.substr(0, paren));
    return it == t.bodies.end() ? nullptr : it->second;
}

size_t InternalCallCount() {
    InternalCallTable& t = Table();
    std::shared_lock<std::shared_mutex> lock(t.mutex);
    return t.bodies.size();
}

namespace detail {

void ThrowMissingInternalCall(const char* requested) {
    throw Error<System::MissingMethodException>(std::string("No internal call is registered for ") + requested + ".");
}

}  // namespace detail

}  // namespace sr

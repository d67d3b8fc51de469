#pragma once
#include <string>

#include "Platform/ScriptRuntime/Exception.h"

namespace scriptingtest {

// The script exception a call raises, as "<class>: <message>"; empty when none.
template <class F>
std::string Thrown(F&& call) {
    try {
        call();
    } catch (const sr::ScriptError& e) {
        return e.what();
    }
    return "";
}

}  // namespace scriptingtest

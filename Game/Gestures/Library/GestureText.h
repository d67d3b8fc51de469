#pragma once

#include <cstdio>
#include <string>

// How the gesture library writes a number into its log lines and its
// shapes' failure texts.
namespace Game::GestureText {

inline std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

}  // namespace Game::GestureText

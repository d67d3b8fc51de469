#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace services {

// One line of a service's reply file: its first word and the words after it.
// False for a blank line or a comment (a first word starting with '#').
inline bool SplitWordLine(const std::string& line, std::string& what, std::vector<std::string>& rest) {
    std::istringstream words(line);
    rest.clear();
    if (!(words >> what) || what[0] == '#') return false;
    for (std::string word; words >> word;) rest.push_back(word);
    return true;
}

// Reads a reply file a line at a time, handing each line's words to
// `onLine`, which answers "" or why it refuses the line. False at an
// unreadable file or the first refused line, with "PATH:LINE: why" in
// *error when one is given.
template <typename OnLine>
bool ReadWordLines(const std::string& path, std::string* error, OnLine&& onLine) {
    std::ifstream in(path);
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = path + ":" + std::to_string(line) + ": " + why;
        return false;
    };
    if (!in) return fail(0, "cannot read the file");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string what;
        std::vector<std::string> rest;
        if (!SplitWordLine(line, what, rest)) continue;
        if (std::string why = onLine(what, rest); !why.empty()) return fail(number, why);
    }
    return true;
}

}  // namespace services

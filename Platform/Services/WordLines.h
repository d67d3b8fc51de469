#pragma once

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

}  // namespace services

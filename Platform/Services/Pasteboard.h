#pragma once

#include <optional>
#include <string>

namespace services {

// The system's general pasteboard as the headless host keeps it: the last
// text put on it. Main thread.
class Pasteboard {
public:
    static Pasteboard& general();
    void setString(std::string text) { m_Text = std::move(text); }
    const std::optional<std::string>& string() const { return m_Text; }
    void clear() { m_Text.reset(); }

private:
    std::optional<std::string> m_Text;
};

}  // namespace services

// The debug console: a panel docked at the right edge with the log lines and the memory in use.
#pragma once

#include "engine/classic/ClassicObject.hpp"

#include <deque>
#include <memory>
#include <string>

namespace glimmet {

namespace engine {
class ClassicShape;
class ClassicText;
}

class DebugConsole : public engine::ClassicObject {
public:
    DebugConsole(int stageWidth, int stageHeight);

    void log(const std::string& line);
    // Refreshes the memory line about once a second.
    void update(double seconds);
    const std::deque<std::string>& lines() const { return m_lines; }

    // Resident memory of this process in bytes, 0 where the system does not tell.
    static std::size_t residentBytes();

private:
    void layout();

    std::shared_ptr<engine::ClassicShape> m_back;
    std::shared_ptr<engine::ClassicText> m_memory;
    std::vector<std::shared_ptr<engine::ClassicText>> m_rows;
    std::deque<std::string> m_lines;
    std::size_t m_columns;
    double m_sinceMemory = 1;
};

} // namespace glimmet

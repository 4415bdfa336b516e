// DebugConsole: wraps log lines to the panel width and keeps the newest that fit.
#include "game/debug/DebugConsole.hpp"

#include "engine/classic/ClassicShape.hpp"
#include "engine/classic/ClassicText.hpp"
#include "engine/classic/PixelFont.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace glimmet {

namespace {
constexpr std::size_t KEPT_LINES = 500;
} // namespace

DebugConsole::DebugConsole(int stageWidth, int stageHeight)
{
    // Readable on a tablet's large stage as on a small phone's.
    const float cell = std::max(2.0f, std::round(static_cast<float>(stageHeight) / 500.0f));
    const float padding = 4 * cell;
    const float lineHeight = (engine::PixelFont::ROWS + 3) * cell;
    // The panel takes 30% of the stage within fixed limits: a 1000-pixel stage gives 300, a
    // 2000-pixel one 420 instead of 600.
    const float width = std::clamp(stageWidth * 0.3f, 160.0f, 420.0f);
    x = static_cast<float>(stageWidth) - width;
    m_back = std::make_shared<engine::ClassicShape>();
    m_back->fillRect(0, 0, width, static_cast<float>(stageHeight), 0x101418, 0.82f);
    addChild(m_back);
    m_memory = std::make_shared<engine::ClassicText>(cell);
    m_memory->x = padding;
    m_memory->y = padding;
    addChild(m_memory);
    // The lower bound of 8 also keeps m_columns above zero, which log() depends on: with zero
    // columns it would cut off empty pieces and never finish.
    m_columns = static_cast<std::size_t>(std::max(8.0f, (width - 2 * padding) / (engine::PixelFont::ADVANCE * cell)));
    // One and a half line heights at the top are set aside for the memory line. The cast drops a
    // row that would fit only in part, and at least one row is made.
    const auto rows = static_cast<std::size_t>(std::max(1.0f, (stageHeight - 2 * padding - lineHeight * 1.5f) / lineHeight));
    for (std::size_t i = 0; i < rows; ++i) {
        auto row = std::make_shared<engine::ClassicText>(cell);
        row->x = padding;
        row->y = padding + lineHeight * 1.5f + static_cast<float>(i) * lineHeight;
        addChild(row);
        m_rows.push_back(row);
    }
    // m_sinceMemory starts at 1, so this call passes the one-second threshold and the memory line
    // has text from the start.
    update(1);
}

// With 40 columns, a line of 95 characters becomes pieces of 40, 40 and 15. An empty line is
// stored as one space, since the loop would otherwise add nothing for it.
void DebugConsole::log(const std::string& line)
{
    std::string rest = line.empty() ? " " : line;
    while (!rest.empty()) {
        m_lines.push_back(rest.substr(0, m_columns));
        rest = rest.size() > m_columns ? rest.substr(m_columns) : std::string();
    }
    // The limit counts wrapped pieces, so one long message can use up several of the kept lines.
    while (m_lines.size() > KEPT_LINES)
        m_lines.pop_front();
    layout();
}

void DebugConsole::layout()
{
    const std::size_t shown = std::min(m_rows.size(), m_lines.size());
    const std::size_t first = m_lines.size() - shown;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setText(i < shown ? m_lines[first + i] : std::string(), 0xC8D0D8);
}

void DebugConsole::update(double seconds)
{
    m_sinceMemory += seconds;
    if (m_sinceMemory < 1)
        return;
    m_sinceMemory = 0;
    char text[64];
    std::snprintf(text, sizeof text, "MEMORY %.1f MB", static_cast<double>(residentBytes()) / (1024.0 * 1024.0));
    m_memory->setText(text, 0x7FD4A0);
}

std::size_t DebugConsole::residentBytes()
{
    // The second field of statm is the resident size in pages, hence the multiplication by the
    // page size.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace glimmet

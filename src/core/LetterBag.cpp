// Letter bag parsing and drawing.
#include "core/LetterBag.hpp"

#include "core/LetterTable.hpp"
#include "core/Text.hpp"

#include <algorithm>
#include <charconv>

namespace glimmet::core {

namespace {


// The constructor and fromList both filter through this test, so a stored ticket is a letter
// number from 0 to 25.
bool isLetterNumber(int n)
{
    return n >= 0 && n < LetterTable::LETTERS;
}

} // namespace

LetterBag::LetterBag(std::vector<int> tickets)
    : m_tickets(std::move(tickets))
{
    std::erase_if(m_tickets, [](int n) { return !isLetterNumber(n); });
}

LetterBag LetterBag::fromList(std::string_view list)
{
    std::vector<int> tickets;
    std::size_t start = 0;
    // The <= lets a trailing comma yield one last empty entry, which is skipped; start can equal
    // the size here, which substr still accepts.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view entry = Text::trim(list.substr(start, end - start));
        int value = -1;
        const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // The ptr check demands that the number fill the entry, so "4x" is skipped instead of read
        // as 4.
        if (!entry.empty() && ec == std::errc() && ptr == entry.data() + entry.size() && isLetterNumber(value))
            tickets.push_back(value);
        start = end + 1;
    }
    return LetterBag(std::move(tickets));
}

int LetterBag::draw(Random& random) const
{
    // Without this branch nextInt(0) would return 0 and index an empty vector.
    if (m_tickets.empty())
        return random.nextInt(LetterTable::LETTERS);
    // Repeated tickets act as weights: with 0,0,4,19 letter 0 holds two of the four indexes.
    return m_tickets[static_cast<std::size_t>(random.nextInt(static_cast<int>(m_tickets.size())))];
}

} // namespace glimmet::core

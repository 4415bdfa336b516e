// Units: the words as Helper::getUnits chooses them, kept for boards that show a count after every word.
#include "game/Units.hpp"

#include "game/Helper.hpp"

namespace glimmet {

Units::Units(const std::string& type, bool upper)
    : m_single(Helper::getUnits(1, type, upper)), m_multiple(Helper::getUnits(2, type, upper))
{
}

std::string Units::of(long long count) const
{
    std::string text = std::to_string(count);
    text += ' ';
    text += count == 1 ? m_single : m_multiple;
    return text;
}

} // namespace glimmet

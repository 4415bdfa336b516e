// Letter store: the configured bag and the lookups, over the shared rules in core.
#include "game/data/LetterManager.hpp"

#include "core/LetterTable.hpp"
#include "game/Assets.hpp"
#include "game/Services.hpp"

namespace glimmet {

namespace {

core::LetterBag bagFrom(const nlohmann::json& distribution)
{
    if (distribution.is_string())
        return core::LetterBag::fromList(distribution.get<std::string>());
    // A single entry reads back as a number.
    if (distribution.is_number_integer())
        return core::LetterBag({distribution.get<int>()});
    return {};
}

} // namespace

LetterManager::LetterManager(core::Random& random)
    : LetterManager(Assets::getConfig("letter-distribution"), random)
{
}

LetterManager::LetterManager(const nlohmann::json& distribution, core::Random& random)
    : m_bag(bagFrom(distribution))
    , m_random(random)
{
}

int LetterManager::getRandomLetter() const
{
    return m_bag.draw(m_random);
}

int LetterManager::getPointsValue(const std::string& letter) const
{
    return core::LetterTable::points(letter);
}

std::string LetterManager::getLetter(int glyph) const
{
    return std::string(core::LetterTable::name(glyph));
}

int LetterManager::numberFromCharacter(const std::string& text) const
{
    return core::LetterTable::numberFromCharacter(text);
}

} // namespace glimmet

// The game's alphabet: glyph numbers, letter points, random letters from the configured bag.
#pragma once

#include "core/LetterBag.hpp"
#include "core/Random.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace glimmet {

class LetterManager {
public:
    // Fills the bag from config "letter-distribution"; draws come from random.
    explicit LetterManager(core::Random& random);
    // Fills the bag from a distribution value as getConfig returns it (a list text or one number).
    LetterManager(const nlohmann::json& distribution, core::Random& random);

    int getRandomLetter() const;
    int getPointsValue(const std::string& letter) const;
    std::string getLetter(int glyph) const;
    int numberFromCharacter(const std::string& text) const;

    const core::LetterBag& bag() const { return m_bag; }

private:
    core::LetterBag m_bag;
    core::Random& m_random;
};

} // namespace glimmet

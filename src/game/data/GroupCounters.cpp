// The counters of one records group, found once and written in place.
#include "game/data/GroupCounters.hpp"

#include "game/data/CookieManager.hpp"

#include <charconv>
#include <string>

namespace glimmet {

using nlohmann::json;

const char* GroupCounters::name(Counter counter)
{
    static const char* const names[COUNTERS] = { "words", "letters", "flushes" };
    return names[counter];
}

const char* GroupCounters::name(WordRecord record)
{
    static const char* const names[WORD_RECORDS] = { "word-long", "word-best" };
    return names[record];
}

json* GroupCounters::existing(json*& known, const char* key)
{
    if (!known && m_group) {
        // Looked for again next time while missing: a later write may make it.
        const auto found = m_group->find(key);
        if (found != m_group->end())
            known = &*found;
    }
    return known;
}

std::optional<long long> GroupCounters::value(Counter counter)
{
    const json* known = existing(m_counters[counter], name(counter));
    return known ? CookieManager::counterValue(*known) : std::nullopt;
}

const json* GroupCounters::record(WordRecord record)
{
    return existing(m_records[record], name(record));
}

void GroupCounters::add(Counter counter, long long increment)
{
    if (m_group)
        increase(field(m_counters[counter], name(counter)), increment);
}

void GroupCounters::addLength(long long length)
{
    if (!m_group)
        return;
    json** known = length >= 0 && static_cast<std::size_t>(length) < m_lengths.size() ? &m_lengths[static_cast<std::size_t>(length)] : nullptr;
    if (!known || !*known) {
        json& counter = (*m_group)["words-ln-" + std::to_string(length)];
        if (known)
            *known = &counter;
        increase(counter, 1);
        return;
    }
    increase(**known, 1);
}

void GroupCounters::addLetter(std::string_view character)
{
    if (!m_group || character.empty())
        return;
    if (!m_lettersFound) {
        const auto found = m_group->find(LETTER_COUNTS);
        m_letters = found != m_group->end() && found->is_object() ? &*found : nullptr;
        m_lettersFound = true;
    }
    if (!m_letters)
        return;
    const auto byte = static_cast<unsigned char>(character.front());
    if (character.size() > 1 || byte >= m_ascii.size()) {
        increase((*m_letters)[std::string(character)], 1);
        return;
    }
    json*& known = m_ascii[byte];
    if (!known)
        known = &(*m_letters)[std::string(character)];
    increase(*known, 1);
}

json& GroupCounters::field(json*& found, std::string_view key)
{
    if (!found)
        found = &(*m_group)[std::string(key)];
    return *found;
}

namespace {

// Adds a non-negative increment to a counter's text in place, digit by digit, when the text is
// the plain decimal of a count far from the end of long long: what reading it, adding and writing
// it out again would give, without either conversion. False, untouched, for any other text.
bool addInPlace(std::string& text, long long increment)
{
    constexpr std::size_t SAFE_DIGITS = 17;
    if (increment < 0 || increment > 999'999'999 || text.empty() || text.size() > SAFE_DIGITS
        || (text.front() == '0' && text.size() > 1))
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    long long carry = increment;
    for (auto digit = text.rbegin(); carry > 0 && digit != text.rend(); ++digit) {
        const long long sum = (*digit - '0') + carry;
        *digit = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    if (carry > 0)
        text.insert(0, std::to_string(carry));
    return true;
}

} // namespace

void GroupCounters::increase(json& counter, long long increment)
{
    if (counter.is_string() && addInPlace(counter.get_ref<std::string&>(), increment))
        return;
    const auto current = CookieManager::counterValue(counter);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, current ? CookieManager::addSaturated(*current, increment) : increment).ptr;
    if (counter.is_string())
        counter.get_ref<std::string&>().assign(digits, end);
    else
        counter = std::string(digits, end);
}

} // namespace glimmet

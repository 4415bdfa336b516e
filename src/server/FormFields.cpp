// Decoding form bodies and reading whole numbers from their fields.
#include "server/FormFields.hpp"

namespace glimmet::server {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decode(std::string_view text)
{
    std::string out;
    // Decoding never lengthens the text, so this is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%21" gives 2 * 16 + 1 = 33, the byte for "!".
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Decoded bytes are not looked at again: "%2541" becomes "%41", not "A".
            i += 2;
        } else {
            // Of a broken escape only the "%" is taken here; the characters after it are decoded
            // in their own turn.
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

FormFields FormFields::parse(std::string_view body)
{
    FormFields fields;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        // Without the test for npos, adding 1 would wrap to 0 and the last pair would be read
        // forever.
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty())
            continue;
        // The pair is split before decoding, so an escaped "&" or "=" stays part of its text. Only
        // the first "=" splits: "a=b=c" gives "b=c".
        const std::size_t equals = pair.find('=');
        const std::string name = decode(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? std::string() : decode(pair.substr(equals + 1));
        // emplace leaves an existing name alone, which is what makes the first field count.
        fields.m_fields.emplace(name, value);
    }
    return fields;
}

// Null means the field is absent; a field sent without a value gives an empty string. The pointer
// is into this object's map and must not outlive it.
const std::string* FormFields::text(std::string_view name) const
{
    const auto found = m_fields.find(name);
    return found == m_fields.end() ? nullptr : &found->second;
}

std::optional<long long> FormFields::integer(std::string_view name) const
{
    const std::string* value = text(name);
    // A missing field and a malformed number look the same to the caller.
    return value ? parseInteger(*value) : std::nullopt;
}

std::optional<long long> FormFields::parseInteger(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    // A lone "-" leaves no digits and is refused below.
    const std::string_view digits = negative ? text.substr(1) : text;
    // 18 digits always fit a long long, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace glimmet::server

// The form fields of a request body (application/x-www-form-urlencoded) and the field forms the protocol uses.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::server {

class FormFields {
public:
    // "a=1&b=x+y%21": '+' is a blank, "%XX" a byte; a broken escape is kept as it stands. The
    // first of two fields with one name counts.
    static FormFields parse(std::string_view body);

    const std::string* text(std::string_view name) const;
    // The field as a whole number: optional "-", then 1 to 18 digits and nothing else.
    std::optional<long long> integer(std::string_view name) const;

    static std::optional<long long> parseInteger(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> m_fields;
};

} // namespace glimmet::server

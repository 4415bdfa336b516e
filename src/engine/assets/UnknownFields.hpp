// What a reader of artists' files passed over: attributes and elements it does not know.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace glimmet::engine {

// Newer exporters add fields; they are worth one line in the log per file, not silence and not a
// line for every region or glyph that carries them.
class UnknownFields {
public:
    void add(std::string name) { m_names.insert(std::move(name)); }
    bool empty() const { return m_names.empty(); }

    // "ignored what this <reader> reader does not know: a, b", each name once, in name order.
    std::string warning(std::string_view reader) const
    {
        std::string names;
        for (const std::string& name : m_names)
            names += (names.empty() ? "" : ", ") + name;
        return "ignored what this " + std::string(reader) + " reader does not know: " + names;
    }

private:
    std::set<std::string> m_names;
};

} // namespace glimmet::engine

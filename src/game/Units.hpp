// A count with its unit ("12 POINTS", "1 POINT"), the unit's two words read from the dictionary once.
#pragma once

#include <string>

namespace glimmet {

class Units {
public:
    // The type and case as Helper::getUnits takes them.
    explicit Units(const std::string& type, bool upper = true);

    // The count, a space and the unit in the number Helper::getUnits gives that count.
    std::string of(long long count) const;

private:
    std::string m_single;
    std::string m_multiple;
};

} // namespace glimmet

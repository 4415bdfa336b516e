// Resolves asset paths against the application's install folder.
#pragma once

#include <string>

namespace glimmet {

class FileParser {
public:
    // A web address (it holds "http://" or "https://") is returned unchanged; anything else is
    // taken relative to the install folder.
    static std::string parse(const std::string& path);
    // The install folder, with a trailing separator; the executable's folder unless set.
    static std::string installFolder();
    static void setInstallFolder(const std::string& folder);
};

} // namespace glimmet

// FileParser: the install folder comes from SDL, or from whoever starts the game.
#include "game/preloader/FileParser.hpp"

#include <SDL.h>

namespace glimmet {

namespace {
// Resolves asset paths by putting the install folder in front of the relative ones; the folder is
// one string shared by the whole process.
std::string& folder()
{
    static std::string installFolder;
    return installFolder;
}
} // namespace

std::string FileParser::installFolder()
{
    if (folder().empty()) {
        if (char* base = SDL_GetBasePath()) {
            folder() = base;
            SDL_free(base);
        }
    }
    return folder();
}

void FileParser::setInstallFolder(const std::string& value)
{
    // Paths are joined to the folder as they are, so "/opt/game" is stored as "/opt/game/"; an
    // empty value makes the next lookup ask SDL.
    folder() = value.empty() || value.back() == '/' ? value : value + "/";
}

std::string FileParser::parse(const std::string& path)
{
    if (path.find("http://") != std::string::npos || path.find("https://") != std::string::npos)
        return path;
    if (!path.empty() && path.front() == '/')
        return path;
    return installFolder() + path;
}

} // namespace glimmet

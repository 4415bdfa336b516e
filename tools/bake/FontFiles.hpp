// Where the baker finds its font files, and the Debian packages that install them.
#pragma once

namespace glimmet::bake::fonts {

inline constexpr const char* kSpartanPackage = "fonts-league-spartan";
inline constexpr const char* kSpartanBold = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
inline constexpr const char* kSpartanSemiBold = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-SemiBold.otf";
inline constexpr const char* kSpartanRegular = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Regular.otf";

inline constexpr const char* kForkAwesomePackage = "fonts-fork-awesome";
inline constexpr const char* kForkAwesome = "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf";

}  // namespace glimmet::bake::fonts

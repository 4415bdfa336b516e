# Sources compiled on their own in a batched build (GLIMMET_UNITY): each defines a file-local
# helper under a name that another file of its target uses for a helper of its own.
set(glimmet_unity_alone
  src/game/gui/pages/game/WordBar.cpp
  tests/game/data/AchievementListTest.cpp
  tests/game/gui/pages/game/GridManagerTest.cpp
  tests/game/gui/pages/game/PageGameTest.cpp
  tests/game/gui/pages/game/WordBarTest.cpp
  tests/game/gui/pages/game/story/PageGameStoryModeTest.cpp
  tests/game/gui/pages/generic/GenericListItemTest.cpp
  tests/game/gui/pages/generic/TileTest.cpp
  tests/game/templates/ViewItemTest.cpp
)
set(glimmet_unity_dirs src/core src/spelling src/engine src/game src/server tools/bake)
if(GLIMMET_TESTS)
  list(APPEND glimmet_unity_dirs tests)
endif()
list(TRANSFORM glimmet_unity_alone PREPEND "${PROJECT_SOURCE_DIR}/")
list(TRANSFORM glimmet_unity_dirs PREPEND "${PROJECT_SOURCE_DIR}/")
set_source_files_properties(${glimmet_unity_alone} DIRECTORY ${glimmet_unity_dirs}
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

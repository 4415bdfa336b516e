# A folder that holds no sources yet still makes a valid target.
function(glimmet_nonempty var)
  if(NOT ${var})
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/empty.cpp" "")
    set(${var} "${CMAKE_CURRENT_BINARY_DIR}/empty.cpp" PARENT_SCOPE)
  endif()
endfunction()

# One static library per source folder, gathering its files so that adding a class needs no CMake edit.
function(glimmet_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  glimmet_nonempty(sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${GLIMMET_WARNINGS})
endfunction()

# A GoogleTest executable from every *.cpp under a test folder, registered with CTest.
function(glimmet_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  glimmet_nonempty(sources)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${GLIMMET_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # Paths reach the tests compiled in: a list of variables does not survive test discovery.
  target_compile_definitions(${name} PRIVATE GLIMMET_BIN_PATH="${CMAKE_BINARY_DIR}/bin/glimmet"
                                             GLIMMET_ASSETS_PATH="${CMAKE_BINARY_DIR}/bin/_assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endfunction()

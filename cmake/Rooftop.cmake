# Small helpers that keep each folder's CMakeLists.txt to the list of its files.

# rooftop_library(NAME SOURCES <files...> [PUBLIC_DEPS <targets...>] [PRIVATE_DEPS <targets...>])
function(rooftop_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# rooftop_test(NAME SOURCES <files...> DEPS <targets...> [LABELS <labels...>]): a GoogleTest
# executable whose tests run from the project's root, so that they find assets/ and
# tests/fixtures/. Each of its tests carries the labels (`threads`: run under ThreadSanitizer).
function(rooftop_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The test presets set SDL's dummy video and audio drivers, so tests need no display or device.
  set(properties)
  if(ARG_LABELS)
    set(properties PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    ${properties})
endfunction()

# rooftop_levels(OUT): the numbers of the shipped levels, one for each assets/levels/levelN.json,
# in order. The level files are the one list of levels that the build and the tests go by.
function(rooftop_levels out)
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/levels/level*.json)
  set(numbers)
  foreach(file ${files})
    get_filename_component(stem ${file} NAME_WE)
    if(stem MATCHES "^level([0-9]+)$")
      list(APPEND numbers ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(SORT numbers COMPARE NATURAL)
  set(${out} ${numbers} PARENT_SCOPE)
endfunction()

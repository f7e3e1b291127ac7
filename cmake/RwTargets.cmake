# Helpers that give every library, program and test binary the same shape.

set(RW_WARNINGS -Wall -Wextra)

# The outside test data and checkers sit beside the checkout (../shared); a checkout elsewhere
# names their folder with -DRW_SHARED_DIR=... (or a link named shared beside it).
set(RW_SHARED_DIR ${PROJECT_SOURCE_DIR}/../shared CACHE PATH "Folder of the outside test data and checkers")

# rw_library(<name> [WIDGETS] [DEPS <targets>...] [PRIVATE <targets>...] [SUBDIRS <dirs>...])
# A static library rw_<name> made of every .cpp in the calling folder (and its
# sub-folders listed in SUBDIRS), included as "<name>/Header.h" from src/. DEPS are part of its
# interface (its headers include theirs); PRIVATE ones only of its sources. Every library is an
# engine library, which must not reach a Qt Widgets header (the layering test checks it), unless
# it says WIDGETS: the windows, and what links a Qt module that brings the widgets with it.
function(rw_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "DEPS;PRIVATE;SUBDIRS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB subsources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND sources ${subsources})
  endforeach()
  add_library(rw_${name} STATIC ${sources})
  target_include_directories(rw_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(rw_${name} PRIVATE ${RW_WARNINGS})
  target_compile_definitions(rw_${name} PUBLIC QT_NO_KEYWORDS)
  target_link_libraries(rw_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  set_target_properties(rw_${name} PROPERTIES AUTOMOC ON)
  if(ARG_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY RW_WIDGETS_LIBRARIES rw_${name})
  else()
    set_property(GLOBAL APPEND PROPERTY RW_ENGINE_LIBRARIES rw_${name})
  endif()
endfunction()

# Sources that every program and test binary of a sanitizer build carries: under
# ThreadSanitizer the clone() of tests/support/ThreadSanitizerClone.cpp (see there).
function(rw_sanitizer_sources target)
  if(RW_SANITIZE STREQUAL "thread")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/ThreadSanitizerClone.cpp)
  endif()
endfunction()

# Sources that every binary allocating through mimalloc carries: new throws when memory runs
# out (see cmake/OutOfMemoryThrows.cpp).
function(rw_malloc_sources target)
  if(RW_MALLOC_LIBRARY)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/OutOfMemoryThrows.cpp)
  endif()
endfunction()

# rw_program(<binary> [SOURCES <files>...] [DEPS <targets>...]): SOURCES in place of every
# .cpp file of the folder.
function(rw_program binary)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${binary} ${sources})
  target_compile_options(${binary} PRIVATE ${RW_WARNINGS})
  target_link_libraries(${binary} PRIVATE ${ARG_DEPS} ${RW_MALLOC_LIBRARY})
  rw_malloc_sources(${binary})
  rw_sanitizer_sources(${binary})
  set_target_properties(${binary} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# rw_test(<module> [DEPS <targets>...] [WIDGETS | GUI])
# One GoogleTest binary per library: rw_<module>_tests, from tests/<module>/*.cpp.
# Every test runs headless with private XDG folders (see tests/support/TestMain.cpp) and finds
# the checkout's files through tests/support/TestPaths.h. GUI: a QGuiApplication, for tests that
# shape text with Qt's fonts but open no window.
function(rw_test module)
  cmake_parse_arguments(ARG "WIDGETS;GUI" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target rw_${module}_tests)
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${RW_WARNINGS})
  if(ARG_WIDGETS)
    target_link_libraries(${target} PRIVATE rw_test_main_widgets)
  elseif(ARG_GUI)
    target_link_libraries(${target} PRIVATE rw_test_main_gui)
  else()
    target_link_libraries(${target} PRIVATE rw_test_main_core)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  rw_sanitizer_sources(${target})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  # Window tests carry the label "window": `make screenshots` runs them. Their offscreen screen is
  # 1024x768, the smallest a user has: a window that does not fit it fails its checks.
  set(labels "")
  if(ARG_WIDGETS)
    set(labels window)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "RW_OFFSCREEN_SCREEN=set:1024x768" TIMEOUT 300 LABELS "${labels}")
endfunction()

# Shared compile settings and helpers for the programs and their tests.

if(WIN32)
  # Unicode Win32 with the Windows 10 API surface; msvcrt's own printf
  # family so that a wide "%s" means a wide string, as the log formats
  # expect.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                          _WIN32_WINNT=0x0A00 WINVER=0x0A00
                          __USE_MINGW_ANSI_STDIO=0)
  # A static runtime: the programs must not need libwinpthread-1.dll or
  # libstdc++ beside them.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

if(KIVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_compile_options(-Wall -Wextra)

# GoogleTest from Debian's sources, built for whichever target this is.
# The main job builds no test and its machine may lack the sources (they
# come with the test command's packages): then the test programs stay
# declared but are neither registered nor buildable, and a test run finds
# no test at all, which the test presets turn into an error.
macro(kivo_add_googletest)
  if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(KIVO_HAVE_GOOGLETEST ON)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    set(KIVO_HAVE_GOOGLETEST OFF)
    message(STATUS "GoogleTest sources are not installed (package googletest): no test is registered")
    add_library(kivo_googletest_missing INTERFACE)
    add_library(GTest::gtest ALIAS kivo_googletest_missing)
    add_library(GTest::gtest_main ALIAS kivo_googletest_missing)
  endif()
endmacro()

# kivo_add_test(NAME SOURCES... LIBS ...): one test program, registered
# with CTest as one test (it runs through the emulator in the cross build).
# A test that calls GTEST_SKIP counts as skipped, not passed: the test
# command fails a strict run on it.
function(kivo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KIVO_HAVE_GOOGLETEST)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  kivo_use_precompiled_headers(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# Three quarters of compiling one of our Windows sources is parsing the
# system headers (windows.h, GDI+ and the standard library: 2 MB after the
# preprocessor). They are compiled once into a precompiled header that
# every library and test program reuses, which halves a cold build. GCC
# checks that the header fits each use (-Winvalid-pch) and parses the text
# again where it does not, so a mismatch costs time, never correctness.
option(KIVO_PRECOMPILED_HEADERS "Precompile the system headers of the Windows build" ON)
function(kivo_use_precompiled_headers target)
  if(NOT WIN32 OR NOT KIVO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET kivo_precompiled)
    set(src ${CMAKE_BINARY_DIR}/kivo_precompiled.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "// Carries the precompiled system headers.\n")
    add_library(kivo_precompiled OBJECT ${src})
    target_precompile_headers(kivo_precompiled PRIVATE
      <windows.h> <objidl.h> <gdiplus.h>
      <algorithm> <functional> <map> <memory> <string> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM kivo_precompiled)
endfunction()

# kivo_library(NAME SOURCES...): one static library of a source folder.
# Includes are spelled from packages/tool/setupv2 ("toolkit/core/...").
function(kivo_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${KIVO_SOURCE_ROOT})
  kivo_use_precompiled_headers(${name})
endfunction()

# kivo_portable_tests(LIBRARY SOURCES...): tests of a portable module. They
# all go into one program, portable_tests, built in both builds (natively
# under the sanitizers).
function(kivo_portable_tests library)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY KIVO_PORTABLE_TEST_SOURCES ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KIVO_PORTABLE_TEST_LIBS ${library})
endfunction()

# kivo_windows_program(TARGET ...): the settings every shipped program
# needs: a Unicode GUI entry point and no import outside the KnownDLLs.
#
# Sections are aligned in the file as in memory (4 KiB): Wine then maps the
# image straight from the file, as Windows does, where with the linker's
# default 512 bytes it reads the whole image, the installer's payload with
# it, into private memory first (measured: 21 MB more private memory and
# 0.4 s more for an installer that carries an 18 MB payload).
set(KIVO_IMAGE_ALIGNMENT -Wl,--file-alignment,4096)
function(kivo_windows_program target)
  target_link_options(${target} PRIVATE -municode -mwindows -s ${KIVO_IMAGE_ALIGNMENT})
endfunction()

# The payload: an application folder packed into a 7z archive and embedded
# in an installer as resource type "ZIP", id 101.
#
#   kivo_pack_payload(OUTPUT archive APP_DIR folder [VERSION v] [UNINSTALLER file]
#                     [DEPENDS files/targets...])
#       Packs |folder| (what lands in the install directory: Launcher.xml,
#       <v>/KivoMixer.exe, ...) together with this build's Uninstall.exe
#       (or |file|, a copy of it) into |archive| with scripts/pack-payload.py. |v| defaults to
#       KIVO_PRODUCT_VERSION. A folder without <v>/KivoMixer.exe, or whose
#       Launcher.xml names another version, or an archive without install/,
#       install/Uninstall.exe or install/<v>/KivoMixer.exe, stops the
#       build with a message that says what is wrong.
#
#   kivo_installer_program(NAME PAYLOAD archive | NO_PAYLOAD [VERSION v] [OUTPUT_DIR dir])
#       An installer program carrying |archive| as it is (no layout check:
#       test fixtures use this for damaged payloads), installing version
#       |v| (default KIVO_PRODUCT_VERSION): its kProductVersion and its
#       version record.
#
#   kivo_product_version_library(v OUT_VAR)
#       The object library that defines kProductVersion as |v| (one per
#       version, made on first use); its name goes into OUT_VAR. Whatever
#       links kivo_installer into a program links one of these too.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(KivoProgram)

set(KIVO_PACK_PAYLOAD ${CMAKE_CURRENT_LIST_DIR}/../scripts/pack-payload.py)

function(kivo_pack_payload)
  cmake_parse_arguments(P "" "OUTPUT;APP_DIR;VERSION;UNINSTALLER" "DEPENDS" ${ARGN})
  if(NOT P_VERSION)
    set(P_VERSION ${KIVO_PRODUCT_VERSION})
  endif()
  if(NOT P_UNINSTALLER)
    set(P_UNINSTALLER $<TARGET_FILE:Uninstall>)
  endif()
  file(GLOB_RECURSE app_files CONFIGURE_DEPENDS ${P_APP_DIR}/*)
  add_custom_command(
    OUTPUT ${P_OUTPUT}
    COMMAND ${Python3_EXECUTABLE} ${KIVO_PACK_PAYLOAD} pack --version ${P_VERSION}
            ${P_APP_DIR} ${P_UNINSTALLER} ${P_OUTPUT}
    DEPENDS ${KIVO_PACK_PAYLOAD} Uninstall ${app_files} ${P_DEPENDS}
    COMMENT "Packing the payload from ${P_APP_DIR}"
    VERBATIM)
endfunction()

function(kivo_product_version_library version out_var)
  string(REPLACE "." "_" suffix ${version})
  set(target kivo_product_version_${suffix})
  if(NOT TARGET ${target})
    add_library(${target} OBJECT ${KIVO_PRODUCT_VERSION_SOURCE})
    target_include_directories(${target} PRIVATE ${KIVO_SOURCE_ROOT})
    target_compile_definitions(${target} PRIVATE "KIVO_PRODUCT_VERSION=L\"${version}\"")
  endif()
  set(${out_var} ${target} PARENT_SCOPE)
endfunction()

function(kivo_installer_program name)
  cmake_parse_arguments(P "NO_PAYLOAD" "PAYLOAD;OUTPUT_DIR;VERSION" "" ${ARGN})
  if(NOT P_VERSION)
    set(P_VERSION ${KIVO_PRODUCT_VERSION})
  endif()
  kivo_product_version_library(${P_VERSION} version_library)
  set(sources ${KIVO_INSTALLER_MAIN})
  if(NOT P_NO_PAYLOAD)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}_payload.rc)
    file(CONFIGURE OUTPUT ${rc} CONTENT "101 ZIP \"${P_PAYLOAD}\"\n")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${P_PAYLOAD})
    list(APPEND sources ${rc})
  endif()
  kivo_program(${name}
    SOURCES ${sources}
    LIBS kivo_installer ${version_library} kivo_tl_windows
    VERSION ${P_VERSION}
    DESCRIPTION "Kivo伴侣 安装程序")
  if(P_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${P_OUTPUT_DIR})
  endif()
endfunction()

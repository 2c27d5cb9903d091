# kivo_program(NAME SOURCES ... LIBS ... VERSION a.b.c.d DESCRIPTION text)
#
# A shipped 32-bit GUI program: Unicode wWinMain, static runtime, a manifest
# that asks for administrator rights and declares Windows 10, icon 103 and a
# version record.
set(KIVO_RES_DIR ${CMAKE_CURRENT_LIST_DIR}/../packages/tool/setupv2/res)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KIVO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KIVO_IM_CONVERT NAMES convert HINTS /usr/bin REQUIRED)

function(kivo_program name)
  cmake_parse_arguments(P "" "VERSION;DESCRIPTION" "SOURCES;LIBS" ${ARGN})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}_res)
  file(MAKE_DIRECTORY ${gen})

  # The icon is drawn as a vector picture and rendered at each size the
  # shell asks for, then bundled into one .ico (32-bit images with alpha).
  set(icon_svg ${KIVO_RES_DIR}/icon/program_icon.svg)
  set(icon_pngs)
  foreach(size 16 32 48)
    list(APPEND icon_pngs ${gen}/icon_${size}.png)
    add_custom_command(
      OUTPUT ${gen}/icon_${size}.png
      COMMAND ${KIVO_RSVG_CONVERT} -w ${size} -h ${size} -o ${gen}/icon_${size}.png ${icon_svg}
      DEPENDS ${icon_svg}
      COMMENT "Rendering the ${size}-pixel icon of ${name}")
  endforeach()
  add_custom_command(
    OUTPUT ${gen}/program.ico
    COMMAND ${KIVO_IM_CONVERT} ${icon_pngs} -define icon:format=bmp ${gen}/program.ico
    DEPENDS ${icon_pngs}
    COMMENT "Bundling the icon of ${name}")

  set(MANIFEST_NAME "Tarlan.Kivo.${name}")
  set(MANIFEST_VERSION ${P_VERSION})
  set(MANIFEST_DESCRIPTION ${name})
  configure_file(${KIVO_RES_DIR}/program.manifest.in ${gen}/program.manifest @ONLY)

  set(RC_MANIFEST ${gen}/program.manifest)
  set(RC_ICON ${gen}/program.ico)
  set(RC_VERSION ${P_VERSION})
  string(REPLACE "." "," RC_VERSION_COMMAS ${P_VERSION})
  set(RC_DESCRIPTION ${P_DESCRIPTION})
  set(RC_NAME ${name})
  set(RC_PRODUCT "${KIVO_PRODUCT_NAME}")
  configure_file(${KIVO_RES_DIR}/program.rc.in ${gen}/program.rc @ONLY)
  set_source_files_properties(${gen}/program.rc PROPERTIES
    OBJECT_DEPENDS "${gen}/program.ico;${gen}/program.manifest")

  add_executable(${name} WIN32 ${P_SOURCES} ${gen}/program.rc)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  kivo_windows_program(${name})
  # What its signature says the program is (KivoSigning.cmake).
  set_target_properties(${name} PROPERTIES KIVO_DESCRIPTION "${P_DESCRIPTION}")
endfunction()

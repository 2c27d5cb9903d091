# Pictures and fixed texts compiled into the programs.
#
# kivo_resource_table(TARGET
#     SYMBOL  c_name          the TlResourceTable the library defines
#     SOURCE_DIR dir          where the sources lie
#     PREFIX  res             entry names are PREFIX/file
#     [SCALES 1000 1250 ...]  display scales in per-mille (default 1000)
#     ENTRIES name=format ...)  in table order
#
# An entry "a.png=60x20" is rendered from dir/a.svg with rsvg-convert at
# exactly 60 x 20 pixels (8-bit RGBA); "=60x20,rgb" flattens it onto white
# as 8-bit RGB, "=60x20,palette" makes an 8-bit palette picture. An entry
# "a.gif=16x16,frames=3,delay=10" is an animated GIF made from
# dir/a.1.svg ... dir/a.3.svg with each frame shown for 10 hundredths of a
# second. Any other entry ("licence.txt") is taken from dir as it is.
#
# Every still picture is also rendered at each scale of SCALES other than
# 1000, at round(w x scale) x round(h x scale) pixels (halves up) with the
# same colour treatment, and kept under the same name with that scale
# (tl_resource_table.h). The 1000 entries come first, in ENTRIES order, so
# the 1x part of the table is what it would be without SCALES; animations
# and plain files have a 1x entry only.
# The rendered files stay under the build folder; only sources are kept in
# the repository. TARGET is a static library holding the table.

# The display scales the programs' pictures are rendered at, per-mille:
# 100, 125, 150 and 200 %. A display at another scale gets the next larger
# picture resampled once (tl_image_cache.h). All four together add about
# seven times the 1x pictures' bytes to a program.
set(KIVO_PICTURE_SCALES 1000 1250 1500 2000)

find_program(KIVO_RSVG_CONVERT rsvg-convert)
find_program(KIVO_IM_CONVERT NAMES convert HINTS /usr/bin)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KIVO_RESOURCE_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/resource_table.py)

function(kivo_resource_table target)
  cmake_parse_arguments(R "" "SYMBOL;SOURCE_DIR;PREFIX" "ENTRIES;SCALES" ${ARGN})
  set(extra_scales)
  foreach(scale IN LISTS R_SCALES)
    if(NOT scale MATCHES "^[1-9][0-9]*$" OR scale GREATER 65535)
      message(FATAL_ERROR "${target}: bad scale '${scale}' (per-mille, 1000 for 1x)")
    endif()
    if(NOT scale EQUAL 1000)
      list(APPEND extra_scales ${scale})
    endif()
  endforeach()
  if(NOT KIVO_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing (Debian package librsvg2-bin): run scripts/setup.sh")
  endif()
  if(NOT KIVO_IM_CONVERT)
    message(FATAL_ERROR "convert is missing (Debian package imagemagick): run scripts/setup.sh")
  endif()
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(MAKE_DIRECTORY ${out_dir})
  set(pairs)
  set(scaled_pairs)
  set(files)
  foreach(entry IN LISTS R_ENTRIES)
    string(FIND "${entry}" "=" eq)
    if(eq LESS 0)
      set(name "${entry}")
      set(format "")
    else()
      string(SUBSTRING "${entry}" 0 ${eq} name)
      math(EXPR after "${eq} + 1")
      string(SUBSTRING "${entry}" ${after} -1 format)
    endif()
    get_filename_component(stem ${name} NAME_WE)
    get_filename_component(ext ${name} LAST_EXT)
    if(format STREQUAL "")
      set(file ${R_SOURCE_DIR}/${name})
    else()
      string(REPLACE "," ";" options "${format}")
      list(GET options 0 size)
      list(REMOVE_AT options 0)
      string(REGEX MATCH "^([0-9]+)x([0-9]+)$" ok "${size}")
      if(NOT ok)
        message(FATAL_ERROR "${target}: bad size '${size}' for ${name}")
      endif()
      set(w ${CMAKE_MATCH_1})
      set(h ${CMAKE_MATCH_2})
      set(file ${out_dir}/${name})
      if(ext STREQUAL ".gif")
        _kivo_render_gif(${file} ${R_SOURCE_DIR}/${stem} ${w} ${h} "${options}")
      else()
        _kivo_render_png(${file} ${R_SOURCE_DIR}/${stem}.svg ${w} ${h} "${options}")
        foreach(scale IN LISTS extra_scales)
          math(EXPR sw "(${w} * ${scale} + 500) / 1000")
          math(EXPR sh "(${h} * ${scale} + 500) / 1000")
          set(scaled_file ${out_dir}/s${scale}/${name})
          file(MAKE_DIRECTORY ${out_dir}/s${scale})
          _kivo_render_png(${scaled_file} ${R_SOURCE_DIR}/${stem}.svg ${sw} ${sh} "${options}")
          list(APPEND scaled_pairs "${R_PREFIX}/${name}@${scale}=${scaled_file}")
          list(APPEND files ${scaled_file})
        endforeach()
      endif()
    endif()
    list(APPEND pairs "${R_PREFIX}/${name}=${file}")
    list(APPEND files ${file})
  endforeach()
  set(cpp ${out_dir}/${target}_table.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND ${Python3_EXECUTABLE} ${KIVO_RESOURCE_TABLE_SCRIPT} ${cpp} ${R_SYMBOL} ${pairs} ${scaled_pairs}
    DEPENDS ${files} ${KIVO_RESOURCE_TABLE_SCRIPT}
    COMMENT "Resource table ${target}"
    VERBATIM)
  add_library(${target} STATIC ${cpp})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/packages/tool/setupv2)
endfunction()

function(_kivo_render_png out svg w h options)
  # The renderer writes an opaque picture without its alpha channel: every
  # picture is rewritten in the colour type its entry asks for.
  set(rendered ${out}.rendered.png)
  set(post COMMAND ${KIVO_IM_CONVERT} ${rendered} -define png:color-type=6 PNG32:${out})
  if("rgb" IN_LIST options)
    set(post COMMAND ${KIVO_IM_CONVERT} ${rendered} -background white -alpha remove -alpha off -define png:color-type=2 PNG24:${out})
  elseif("palette" IN_LIST options)
    set(post COMMAND ${KIVO_IM_CONVERT} ${rendered} -background white -alpha remove -alpha off -colors 256 -define png:color-type=3 PNG8:${out})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${KIVO_RSVG_CONVERT} --width=${w} --height=${h} --output=${rendered} ${svg}
    ${post}
    DEPENDS ${svg}
    VERBATIM)
endfunction()

function(_kivo_render_gif out stem w h options)
  set(frames 0)
  set(delay 10)
  foreach(option IN LISTS options)
    if(option MATCHES "^frames=([0-9]+)$")
      set(frames ${CMAKE_MATCH_1})
    elseif(option MATCHES "^delay=([0-9]+)$")
      set(delay ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(frames LESS 1)
    message(FATAL_ERROR "${out}: an animated picture needs frames=N")
  endif()
  set(commands)
  set(svgs)
  set(pngs)
  foreach(i RANGE 1 ${frames})
    list(APPEND svgs ${stem}.${i}.svg)
    list(APPEND pngs ${out}.${i}.png)
    list(APPEND commands COMMAND ${KIVO_RSVG_CONVERT} --width=${w} --height=${h} --output=${out}.${i}.png ${stem}.${i}.svg)
  endforeach()
  add_custom_command(OUTPUT ${out}
    ${commands}
    COMMAND ${KIVO_IM_CONVERT} -delay ${delay} -loop 0 -dispose Background ${pngs} ${out}
    DEPENDS ${svgs}
    VERBATIM)
endfunction()

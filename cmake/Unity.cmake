# Batches: the sources of a target compiled a few at a time as one
# translation unit, each batch a file of the build folder that includes them.
# A source's own headers (the project's, and Qt's and the standard library's
# beyond the precompiled header) are then read once for the batch instead of
# once for each source, and the templates they share are made once: a build
# from an empty compiler cache takes half the time.
#
# CMake's own unity build names each source by its absolute path, so its
# batches would differ between clones and no batch would hit the compiler
# cache of another clone; these name each source from the checkout's root
# (every target finds its headers from there), and are the same in every
# clone.
#
# Every source still stands alone: the include check (scripts/check-includes)
# compiles each one of a batch by itself, with the batch's command. Names of
# a source's own (an unnamed namespace, a static function, a file-scope using
# directive or macro) are seen by the sources after it in its batch: a name
# two sources of one target both define for themselves is given each a name
# of its own, and a source that must stand alone (what it defines cannot be
# renamed) is kept out with the source property ZEP_UNITY_ALONE.
#   -DZEP_UNITY=OFF     every source compiled on its own
#   -DZEP_UNITY_BATCH=N sources in a batch (at most)

option(ZEP_UNITY "Compile each target's sources in batches" ON)
set(ZEP_UNITY_BATCH 8 CACHE STRING "Sources in a batch (at most)")

# zep_unity_batches(TARGET): TARGET's own sources (the checkout's .cpp files)
# in batches, unless TARGET's property ZEP_UNITY is OFF; each batched source
# stays in the target's list (the meta-object compiler still reads it) but is
# compiled only through its batch.
function(zep_unity_batches target)
  get_target_property(type ${target} TYPE)
  get_target_property(wanted ${target} ZEP_UNITY)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$" OR wanted STREQUAL "OFF")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(bin ${target} BINARY_DIR)
  set(batched "")
  foreach(src IN LISTS sources)
    if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    cmake_path(NORMAL_PATH src)
    # what the build makes (in the build folder) is left out: it may not be
    # made yet when the batches are written, so a batch naming it would hold
    # it in one folder and not in a fresh one
    if(NOT EXISTS "${src}" OR NOT src MATCHES "^${PROJECT_SOURCE_DIR}/" OR src MATCHES "^${PROJECT_BINARY_DIR}/")
      continue()
    endif()
    get_source_file_property(alone "${src}" TARGET_DIRECTORY ${target} ZEP_UNITY_ALONE)
    if(NOT alone)
      list(APPEND batched "${src}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  # As many batches as the size calls for, the sources shared out evenly
  # between them (in their order in the target).
  math(EXPR batches "(${count} + ${ZEP_UNITY_BATCH} - 1) / ${ZEP_UNITY_BATCH}")
  set(files "")
  set(first 0)
  foreach(k RANGE 1 ${batches})
    math(EXPR end "(${count} * ${k}) / ${batches}")
    math(EXPR size "${end} - ${first}")
    list(SUBLIST batched ${first} ${size} part)
    set(first ${end})
    if(size LESS 2)
      # a batch of one is the source itself
      continue()
    endif()
    set(content "/* Made by cmake/Unity.cmake: sources of ${target} compiled as one. */\n")
    foreach(src IN LISTS part)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      string(APPEND content "#include \"${rel}\"\n")
    endforeach()
    math(EXPR n "${k} - 1")
    set(file "${bin}/${target}_batches/batch${n}.cpp")
    # written only when it changes: an unchanged batch is not compiled again
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
    set_source_files_properties(${part} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    list(APPEND files "${file}")
  endforeach()
  target_sources(${target} PRIVATE ${files})
endfunction()

function(zep_unity_where_wanted dir)
  zep_targets_in("${dir}" targets)
  foreach(target IN LISTS targets)
    zep_unity_batches(${target})
  endforeach()
endfunction()

# At the end of the configuration, once every target has all its sources
# (and after the meta-object compiler's choice, cmake/Zep.cmake, which reads
# them as they are written).
if(ZEP_UNITY)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zep_unity_where_wanted ${PROJECT_SOURCE_DIR})
endif()

# Test programs as modules: every .s or .c file becomes a module image (as or gcc,
# then mkmodule) and a CTest test that runs it and checks the expectations written
# in the file's own comments (see run_module_test.sh).
#
# A Quendel Basic program (.bas) gives two tests: PREFIX.NAME runs the module qbc built
# (release code) and PREFIX.NAME.debug runs the source through qdrun, which compiles it
# in memory with checks and statement hooks. "; mode: release" or "; mode: debug" in the
# program keeps only one of them; a debug-only program is not built ahead.

set(QUENDEL_TEST_SUPPORT ${CMAKE_CURRENT_LIST_DIR})
set(QUENDEL_MODULE_CFLAGS -O1 -fPIE -fno-common -fno-asynchronous-unwind-tables -fno-stack-protector
    -fcf-protection=none -fno-jump-tables -I${PROJECT_SOURCE_DIR})

# quendel_add_module(NAME SOURCE): builds NAME.qdm (and NAME, the executable) in the current binary dir.
function(quendel_add_module name source)
  get_filename_component(source ${source} ABSOLUTE)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.o)
  set(module ${CMAKE_CURRENT_BINARY_DIR}/${name}.qdm)
  if(source MATCHES "\\.bas$")
    get_filename_component(dir ${source} DIRECTORY)
    file(GLOB included ${dir}/*.bas)
    # Files included from other folders (the game's library files) are rebuilt on too.
    file(STRINGS ${source} include_lines REGEX "^[ \t]*Include[ \t]+\"[^\"]+\"")
    foreach(line ${include_lines})
      string(REGEX REPLACE "^[ \t]*Include[ \t]+\"([^\"]+)\".*" "\\1" file "${line}")
      get_filename_component(file ${file} ABSOLUTE BASE_DIR ${dir})
      list(APPEND included ${file})
    endforeach()
    # QUENDEL_MODULE_DEPENDS: more files the programs include (set by the caller).
    list(APPEND included ${QUENDEL_MODULE_DEPENDS})
    # A program run with "env: quendelpath=@SOURCE_DIR@…" also finds its user libraries'
    # declarations there when it is compiled.
    set(qbc_command qbc)
    file(STRINGS ${source} quendelpath_lines REGEX "^[ \t]*;[ \t]*env:[ \t]*quendelpath=@SOURCE_DIR@")
    if(quendelpath_lines)
      list(GET quendelpath_lines 0 quendelpath)
      string(REGEX REPLACE "^[ \t]*;[ \t]*env:[ \t]*quendelpath=@SOURCE_DIR@([^ \t]*).*" "${dir}\\1" quendelpath "${quendelpath}")
      set(qbc_command ${CMAKE_COMMAND} -E env quendelpath=${quendelpath} $<TARGET_FILE:qbc>)
    endif()
    add_custom_command(OUTPUT ${module} ${CMAKE_CURRENT_BINARY_DIR}/${name}
      COMMAND ${qbc_command} ${source} -o ${module}
      COMMAND ${qbc_command} ${source} -o ${CMAKE_CURRENT_BINARY_DIR}/${name}
      DEPENDS ${included} qbc
      COMMENT "Compiling test program ${name}")
    add_custom_target(${name}_module ALL DEPENDS ${module})
    set_property(DIRECTORY APPEND PROPERTY QUENDEL_MODULES ${name})
    return()
  endif()
  if(source MATCHES "\\.c$")
    set(compile gcc ${QUENDEL_MODULE_CFLAGS} -c ${source} -o ${object})
  else()
    get_filename_component(dir ${source} DIRECTORY)
    set(compile as -I ${dir} ${source} -o ${object})
  endif()
  add_custom_command(OUTPUT ${module} ${CMAKE_CURRENT_BINARY_DIR}/${name}
    COMMAND ${compile}
    COMMAND mkmodule ${object} -o ${module}
    COMMAND mkmodule ${object} --exe $<TARGET_FILE:runtime> -o ${CMAKE_CURRENT_BINARY_DIR}/${name}
    DEPENDS ${source} mkmodule runtime
    COMMENT "Building test module ${name}")
  add_custom_target(${name}_module ALL DEPENDS ${module})
  set_property(DIRECTORY APPEND PROPERTY QUENDEL_MODULES ${name})
endfunction()

# quendel_module_tests(PREFIX FILES...): a module and a test for each source file.
function(quendel_module_tests prefix)
  foreach(source ${ARGN})
    get_filename_component(stem ${source} NAME_WE)
    set(name ${prefix}_${stem})
    get_filename_component(abs ${source} ABSOLUTE)
    set(mode both)
    if(source MATCHES "\\.bas$")
      file(STRINGS ${abs} mode_lines REGEX "^[ \t]*;[ \t]*mode:")
      if(mode_lines MATCHES "mode:[ \t]*(debug|release)")
        set(mode ${CMAKE_MATCH_1})
      endif()
      if(NOT mode STREQUAL "release")
        add_test(NAME ${prefix}.${stem}.debug
          COMMAND ${QUENDEL_TEST_SUPPORT}/run_module_test.sh ${abs} ${abs} ${CMAKE_BINARY_DIR}/bin)
        set_tests_properties(${prefix}.${stem}.debug PROPERTIES TIMEOUT 90)
      endif()
      if(mode STREQUAL "debug")
        continue()
      endif()
    endif()
    quendel_add_module(${name} ${source})
    add_test(NAME ${prefix}.${stem}
      COMMAND ${QUENDEL_TEST_SUPPORT}/run_module_test.sh ${abs} ${CMAKE_CURRENT_BINARY_DIR}/${name}.qdm ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${prefix}.${stem} PROPERTIES TIMEOUT 90)
  endforeach()
endfunction()

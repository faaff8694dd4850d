# Test programs as modules: every .s or .c file becomes a module image (as or gcc,
# then mkmodule) and a CTest test that runs it and checks the expectations written
# in the file's own comments (see run_module_test.sh).

set(QUENDEL_TEST_SUPPORT ${CMAKE_CURRENT_LIST_DIR})
set(QUENDEL_MODULE_CFLAGS -O1 -fPIE -fno-common -fno-asynchronous-unwind-tables -fno-stack-protector
    -fcf-protection=none -fno-jump-tables -I${PROJECT_SOURCE_DIR})

# quendel_add_module(NAME SOURCE): builds NAME.qdm (and NAME, the executable) in the current binary dir.
function(quendel_add_module name source)
  get_filename_component(source ${source} ABSOLUTE)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.o)
  set(module ${CMAKE_CURRENT_BINARY_DIR}/${name}.qdm)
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
    quendel_add_module(${name} ${source})
    get_filename_component(abs ${source} ABSOLUTE)
    add_test(NAME ${prefix}.${stem}
      COMMAND ${QUENDEL_TEST_SUPPORT}/run_module_test.sh ${abs} ${CMAKE_CURRENT_BINARY_DIR}/${name}.qdm ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${prefix}.${stem} PROPERTIES TIMEOUT 90)
  endforeach()
endfunction()

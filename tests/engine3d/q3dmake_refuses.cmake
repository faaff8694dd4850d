# Runs q3dmake on INPUT (after ARGS, if given): it must fail, say MESSAGE and leave no
# OUTPUT file.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${TOOL} ${ARGS} ${INPUT} -o ${OUTPUT} RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "q3dmake accepted ${INPUT}")
endif()
string(FIND "${err}" "${MESSAGE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "q3dmake said \"${err}\", not \"${MESSAGE}\"")
endif()
if(EXISTS ${OUTPUT})
  message(FATAL_ERROR "q3dmake left ${OUTPUT}")
endif()

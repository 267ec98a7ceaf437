# Runs texture_bytes natively and as a Windows program and compares the files.
if(NOT EXISTS ${NATIVE_TOOL})
  message(FATAL_ERROR "No native texture_bytes at ${NATIVE_TOOL}: build the native tree first")
endif()
execute_process(COMMAND ${NATIVE_TOOL} native.bin WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE native_result)
execute_process(COMMAND ${EMULATOR} ${WINDOWS_TOOL} windows.bin WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE windows_result)
if(NOT native_result EQUAL 0 OR NOT windows_result EQUAL 0)
  message(FATAL_ERROR "texture_bytes failed: native ${native_result}, Windows ${windows_result}")
endif()
file(SIZE ${WORK_DIR}/native.bin native_size)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/native.bin
                        ${WORK_DIR}/windows.bin RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "Native and Windows textures differ (${native_size} bytes natively)")
endif()
message(STATUS "Native and Windows textures are identical: ${native_size} bytes")

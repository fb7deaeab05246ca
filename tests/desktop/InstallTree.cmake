# Installs the build BUILD into a fresh tree TREE, under usr/ as a package would:
# cmake -DBUILD=<build folder> -DTREE=<tree> -P InstallTree.cmake
file(REMOVE_RECURSE ${TREE})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${TREE}/usr OUTPUT_QUIET
  RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} failed: ${result}")
endif()

# quillon_layer(<target> SOURCES ... DEPS ...): one shared library per layer; headers are found
# relative to platform/ and src/.
function(quillon_layer target)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} SHARED ${L_SOURCES})
  # calls within a library bind at link time: fewer symbol lookups when the console starts
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${L_DEPS})
endfunction()

# quillon_test(<name> SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(quillon_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QUILLON_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "QUILLON_BIN_DIR=set:${CMAKE_BINARY_DIR}/bin")
endfunction()

# Test of the unit uOraFunctions (schema and session binding).
if(NOT TARGET test_uOraFunctions)
  quillon_test(test_uOraFunctions SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_uOraFunctions.cpp
    DEPS oraunits comunits demodb oracle vcl win rtl)
endif()

# Test of the unit uOraFunctions (schema and session binding).
if(NOT TARGET test_uOraFunctions)
  quillon_test(test_uOraFunctions SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_uOraFunctions.cpp
    DEPS oraunits comunits demodb oracle vcl win rtl)
endif()
# Check fields, filters and the server selection store of uComFunctions (they need the database).
if(NOT TARGET test_uComFunctions_marks)
  quillon_test(test_uComFunctions_marks SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_uComFunctions_marks.cpp
    DEPS comunits demodb oracle vcl win rtl)
endif()

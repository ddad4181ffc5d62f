# Tests of the word-processor report unit; included by this folder's CMakeLists.txt.
quillon_test(test_wordreport SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_wordreport.cpp DEPS wordreport word)

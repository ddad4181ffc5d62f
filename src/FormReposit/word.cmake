# The word-processor report unit; included by this folder's CMakeLists.txt.
quillon_layer(wordreport SOURCES ${CMAKE_CURRENT_LIST_DIR}/uWordReport.cpp DEPS word rtl)

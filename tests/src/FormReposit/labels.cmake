# Tests of the label dictionary data; included by this folder's CMakeLists.txt.
quillon_test(test_corvanelabels SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_corvanelabels.cpp DEPS corvanelabels platlibs rtl)

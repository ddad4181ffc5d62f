# The label dictionary data of the report templates; included by this folder's CMakeLists.txt.
quillon_layer(corvanelabels SOURCES ${CMAKE_CURRENT_LIST_DIR}/uEXLBaseCorvaneLabels.cpp DEPS rtl platlibs)

# The card turnover report end to end beside the workbook layer writing the same cells; included
# by bench/CMakeLists.txt when present.
add_executable(bench_cardturnover ${CMAKE_CURRENT_LIST_DIR}/bench_cardturnover.cpp)
target_link_libraries(bench_cardturnover PRIVATE reports demodb excel oracle vcl rtl)
target_compile_definitions(bench_cardturnover PRIVATE QUILLON_DEFAULT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

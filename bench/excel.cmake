# Benchmarks of the spreadsheet layer, its two xlsx writers and the template report component; included by
# bench/CMakeLists.txt when present.
add_executable(bench_excel ${CMAKE_CURRENT_LIST_DIR}/excel_build.cpp)
target_link_libraries(bench_excel PRIVATE exlreport excel excel_lxw vcl rtl PkgConfig::XLSXWRITER benchmark::benchmark)

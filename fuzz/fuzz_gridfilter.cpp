// Lines of the grid filter dialog: a line that reads is written back as a line that reads to the
// same condition.
#include "FuzzSupport.h"
#include "libs/DedErarUzavGrid.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TGridFilterCondition c;
    if (!ParseGridFilterLine(fuzz::Bytes(data, size), c)) return 0;
    std::string line = GridFilterLine(c);
    TGridFilterCondition back;
    if (!ParseGridFilterLine(line, back) || back.FieldName != c.FieldName || back.Op != c.Op || back.Value != c.Value) {
        std::fprintf(stderr, "the filter line \"%s\" does not read back\n", line.c_str());
        std::abort();
    }
    return 0;
}

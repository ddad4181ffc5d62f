// Sort orders of the grid tools: an order that reads is written back as a text that reads to the
// same keys.
#include "FuzzSupport.h"
#include "libs/DedErarUzavGrid.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TGridSortKey> keys;
    if (!ParseGridSortOrder(fuzz::Bytes(data, size), keys)) return 0;
    std::string text = GridSortOrderText(keys);
    std::vector<TGridSortKey> back;
    bool same = ParseGridSortOrder(text, back) && back.size() == keys.size();
    for (size_t i = 0; same && i < keys.size(); ++i)
        same = back[i].FieldName == keys[i].FieldName && back[i].Descending == keys[i].Descending;
    if (!same) {
        std::fprintf(stderr, "the sort order \"%s\" does not read back\n", text.c_str());
        std::abort();
    }
    return 0;
}

// The RTF reader and its replace: a document that reads is written back byte for byte, and a
// replacement leaves a document that reads again. Input: document, NUL, find text, NUL, replacement.
#include "FuzzSupport.h"
#include "word/RtfDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view all = fuzz::Bytes(data, size), doc, find, repl;
    // The document may hold NUL bytes itself: the split is at the last two.
    size_t z2 = all.rfind('\0');
    size_t z1 = z2 == std::string_view::npos || z2 == 0 ? std::string_view::npos : all.rfind('\0', z2 - 1);
    if (z1 == std::string_view::npos) {
        doc = all;
    } else {
        doc = all.substr(0, z1);
        find = all.substr(z1 + 1, z2 - z1 - 1);
        repl = all.substr(z2 + 1);
    }
    TRtfDocument d;
    try {
        d = TRtfDocument::Parse(doc, "fuzz.rtf");
    } catch (const EWordError&) {
        return 0;
    }
    if (d.Rtf() != doc) {
        std::fprintf(stderr, "the document is not written back as read\n");
        std::abort();
    }
    d.Text();
    if (find.empty()) return 0;
    try {
        d.ReplaceAll(find, repl);
    } catch (const EWordError&) {
        return 0;
    }
    std::string out = d.Rtf();
    try {
        TRtfDocument::Parse(out, "replaced.rtf").Text();
    } catch (const EWordError& e) {
        std::fprintf(stderr, "a replaced document does not read again: %s\n", e.Message().c_str());
        std::abort();
    }
    return 0;
}

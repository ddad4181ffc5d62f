// The template reader (SpreadsheetML 2003) and the xlsx writer behind it: whatever reads must also
// write, or be refused with EExcelError.
#include "FuzzSupport.h"
#include "excel/SpreadsheetML.h"
#include "excel/Workbook.h"
#include "excel/XlsxWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TWorkbook book;
    try {
        ReadSpreadsheetMLText(fuzz::Bytes(data, size), "fuzz.xls", book);
    } catch (const EExcelError&) {
        return 0;
    }
    if (book.SheetCount() == 0) return 0;
    static const std::string out = fuzz::ScratchDir() + "/out.xlsx";
    try {
        WriteXlsxWorkbook(book, out);
    } catch (const EExcelError&) {
    }
    return 0;
}

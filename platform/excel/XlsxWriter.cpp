/*
 * Turns a requested path into an .xlsx target, has the workbook built under a temporary name
 * beside it and moves the finished file into place. WriteThroughTemporary takes the writing itself
 * as a callback, so the checks, the temporary's name and the clean-up do not depend on how the
 * bytes are made. The other functions are small rules for writing a sheet: header and footer
 * texts, runs of alike columns, the default style and error literals. No state is kept between
 * calls.
 */
#include "excel/XlsxWriter.h"

#include "excel/Workbook.h"
#include "excel/XlsxDirectWriter.h"
#include "rtl/SysUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

std::string HeaderFooterWithSection(const std::string& text) {
    if (text.empty()) return text;
    // Codes are consumed in pairs: in "&&L" the second "&" goes with the first, so the "L" is
    // plain text and the result is "&C&&L". An "&" at the very end has no letter behind it and is
    // not looked at.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        char c = text[i + 1];
        if (c == 'L' || c == 'C' || c == 'R' || c == 'l' || c == 'c' || c == 'r') return text;
        ++i;  // "&&" and other codes: skip the code's letter
    }
    return "&C" + text;
}

// A run grows while the next column's record equals the run's first one. Widths 10, 10, 12 with
// all else alike give the calls (1, 2) and (3, 3); a sheet without columns gives none.
void ForEachColumnRun(const TWorksheet& ws, const std::function<void(int, int, const TColumnData&)>& run) {
    int ncols = ws.ColumnCount();
    int c = 1;
    while (c <= ncols) {
        const TColumnData* cd = ws.ColumnData(c);
        int last = c;
        while (last < ncols) {
            const TColumnData* nx = ws.ColumnData(last + 1);
            if (nx->Width != cd->Width || nx->Hidden != cd->Hidden || nx->Style != cd->Style) break;
            ++last;
        }
        run(c, last, *cd);
        c = last + 1;
    }
}

std::string HeaderFooterProblem(const std::string& text) {
    // every "&G" counts as a picture, also the text "&&G" (a literal "&G"), as the library counts it
    if (text.find("&G") != std::string::npos || text.find("&[Picture]") != std::string::npos)
        return " holds a picture code (&G), and pictures in page headers and footers cannot be written";
    // characters counted as the library counts them: bytes that do not continue a character
    size_t chars = std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    if (chars > kMaxHeaderFooterChars) return " is longer than " + std::to_string(kMaxHeaderFooterChars) + " characters";
    return {};
}

bool IsXlsxDefaultStyle(const TCellStyle& s) {
    TCellStyle d;
    d.Font.Name = "Calibri";
    d.Font.Size = 11;
    return s == d;
}

bool IsXlsxErrorLiteral(std::string_view s) {
    static const char* const errors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    return std::any_of(std::begin(errors), std::end(errors), [&s](const char* e) { return s == e; });
}

std::string XlsxTargetPath(const std::string& path) {
    std::filesystem::path p(path);
    // The extension is compared in lower case: "Book.XLSX" comes back unchanged, "Book.XLS"
    // becomes "Book.xlsx".
    std::string ext = LowerCase(p.extension().string());
    if (ext == ".xlsx") return path;
    if (ext == ".xls" || ext == ".xlsm") {
        p.replace_extension(".xlsx");
        return p.string();
    }
    throw EExcelError(path + ": the workbook format of the extension \"" + p.extension().string() +
                      "\" is not supported (use .xlsx)");
}

// The writer from the model: the same files, written in a fraction of the time.
std::string WriteXlsxWorkbook(const TWorkbook& book, const std::string& path) { return WriteXlsxWorkbookDirect(book, path); }

std::string WriteThroughTemporary(const TWorkbook& book, const std::string& path,
                                  const std::function<void(const std::string&, const std::string&)>& write) {
    std::string target = XlsxTargetPath(path);
    if (book.SheetCount() == 0) throw EExcelError(target + ": a workbook without sheets cannot be saved");
    std::filesystem::path tp(target);
    std::filesystem::path dir = tp.parent_path();
    // A bare file name has an empty parent path, which is no directory; "." stands for the current
    // folder.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw EExcelError(target + ": the folder does not exist");
    if (std::filesystem::is_directory(tp, ec)) throw EExcelError(target + ": a folder of that name exists");

    // The temporary lies in the target's own folder because rename cannot move a file between file
    // systems. mkstemp overwrites the X's in place, hence the writable copy with its closing zero.
    std::string pattern = (dir / ("." + tp.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) throw EExcelError(target + ": the file cannot be written: " + std::strerror(errno));
    // mkstemp gives access to the owner alone, so the mode of an ordinary new file is set: a umask
    // of 022 turns 0666 into 0644. The umask can be read only by setting it, hence the two calls.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    std::string temp(name.data());
    try {
        write(temp, target);
    } catch (...) {
        unlink(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        int e = errno;
        unlink(temp.c_str());
        throw EExcelError(target + ": the workbook cannot be put in place: " + std::strerror(e));
    }
    return target;
}

#pragma once
// The in-memory model behind the register of returned documents: one client's documents laid out
// as a calendar, one cell per calendar month of the report period, one or more rows per document
// type. A document goes into the first row of its type whose cell for its month is still free;
// the model also counts, per type, the months without documents and the documents per state.

#include "rtl/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace DocReturn {

// Document states (ID_STATUS); any other value occupies its cell but counts in no state.
enum : int { dsFormed = 1, dsSent = 2, dsReturned = 3, dsResent = 4 };

// Calendar months from the month of Start to the month of End, both counted (at least 1).
int MonthCount(TDateTime Start, TDateTime End);

// One month cell; a cell whose Text is empty is free. Dates are 0 when the document has none.
struct TRowItem {
    std::string Text;
    TDateTime RegisterDate = 0;
    int RegisterID = 0;
    TDateTime ReturnDate = 0;
    int Status = 0;
};

class TClientRow {
public:
    TClientRow(TDateTime StartDate, TDateTime EndDate);

    std::vector<TRowItem> Cells;  // index 0 is the month of StartDate
    TDateTime StartDate;
    TDateTime EndDate;
    int TypeID = 0;
    std::string TypeName;

    // The cell of a date: -1 after the last month; a date before the first month lands in it.
    int MonthIndex(TDateTime Date) const;
    bool IsCellFree(TDateTime Date) const;
    // Stores the values in the cell of MonthDate when that cell is free; false otherwise.
    bool SetCell(const std::string& Text, int RegisterID, TDateTime RegisterDate, TDateTime MonthDate,
                 TDateTime ReturnDate, int Status);
    int CellCount() const { return static_cast<int>(Cells.size()); }
    TRowItem GetCell(int Index) const { return Cells.at(static_cast<size_t>(Index)); }
};

// Months without a document of a type (C0) and its documents in states 1 to 4 (C1 to C4).
struct TStateCounts {
    int C0 = 0, C1 = 0, C2 = 0, C3 = 0, C4 = 0;
};

class TClient {
public:
    TClient(TDateTime StartDate, TDateTime EndDate);

    TDateTime StartDate;
    TDateTime EndDate;

    // Places one document. A document dated after the period's last month has no cell: it is not
    // placed (no row is opened for it) and the answer is false.
    bool AddDocument(int TypeID, const std::string& Text, TDateTime RegisterDate, TDateTime MonthDate,
                     int RegisterID, TDateTime ReturnDate, int Status, const std::string& TypeName);
    TStateCounts CountStates(int TypeID) const;
    bool HasType(int TypeID) const;
    int RowCount() const { return static_cast<int>(FRows.size()); }
    TClientRow* GetRow(int Index) const { return FRows.at(static_cast<size_t>(Index)).get(); }

private:
    std::vector<std::unique_ptr<TClientRow>> FRows;  // in the order they were opened
};

}  // namespace DocReturn

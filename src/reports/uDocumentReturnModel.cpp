/*
 * Lays one client's documents out by month and tallies them per type. A period is turned into a
 * number of month cells, and a date is mapped to a cell by walking the same months from the start.
 * TClient picks or opens a row for each document and leaves the storing to the row, which refuses
 * an occupied cell. The tally then reads the filled cells, so it must follow the last added
 * document.
 */
#include "reports/uDocumentReturnModel.h"

#include "rtl/DateUtils.h"

namespace DocReturn {

// Both dates are cut to the first of their month, so days do not matter: 15 January to 3 March
// walks n from 0 to 2 and gives 3.
int MonthCount(TDateTime Start, TDateTime End) {
    const TDateTime first = StartOfTheMonth(DateOf(Start));
    const TDateTime last = StartOfTheMonth(DateOf(End));
    int n = 0;
    // a start after the end still gives its own month, never an endless walk
    while (IncMonth(first, n) < last) ++n;
    return n + 1;
}

TClientRow::TClientRow(TDateTime AStartDate, TDateTime AEndDate)
    : Cells(static_cast<size_t>(MonthCount(AStartDate, AEndDate))), StartDate(AStartDate), EndDate(AEndDate) {}

int TClientRow::MonthIndex(TDateTime Date) const {
    const TDateTime day = DateOf(Date);
    const TDateTime first = StartOfTheMonth(DateOf(StartDate));
    for (int i = 0; i < CellCount(); ++i)
        if (day <= EndOfTheMonth(IncMonth(first, i))) return i;
    return -1;
}

bool TClientRow::IsCellFree(TDateTime Date) const {
    const int i = MonthIndex(Date);
    return i >= 0 && Cells[static_cast<size_t>(i)].Text.empty();
}

bool TClientRow::SetCell(const std::string& Text, int RegisterID, TDateTime RegisterDate, TDateTime MonthDate,
                         TDateTime ReturnDate, int Status) {
    if (!IsCellFree(MonthDate)) return false;
    TRowItem& cell = Cells[static_cast<size_t>(MonthIndex(MonthDate))];
    cell.Text = Text;
    cell.RegisterID = RegisterID;
    cell.RegisterDate = RegisterDate;
    cell.ReturnDate = ReturnDate;
    cell.Status = Status;
    return true;
}

TClient::TClient(TDateTime AStartDate, TDateTime AEndDate) : StartDate(AStartDate), EndDate(AEndDate) {}

bool TClient::AddDocument(int TypeID, const std::string& Text, TDateTime RegisterDate, TDateTime MonthDate,
                          int RegisterID, TDateTime ReturnDate, int Status, const std::string& TypeName) {
    // A second document of the same type and month finds the first row occupied, falls through and
    // opens another row.
    for (const auto& row : FRows)
        if (row->TypeID == TypeID && row->IsCellFree(MonthDate))
            return row->SetCell(Text, RegisterID, RegisterDate, MonthDate, ReturnDate, Status);
    auto row = std::make_unique<TClientRow>(StartDate, EndDate);
    // no cell for the date: an empty row would only show a document that is not there
    if (row->MonthIndex(MonthDate) < 0) return false;
    row->TypeID = TypeID;
    row->TypeName = TypeName;
    row->SetCell(Text, RegisterID, RegisterDate, MonthDate, ReturnDate, Status);
    // Rows are held by pointer, so an address handed out by GetRow stays valid when the vector
    // grows.
    FRows.push_back(std::move(row));
    return true;
}

// Looks at each month across the type's rows. Two documents in one month count twice among the
// states, while C0 rises once per empty month. A client without rows gives all zeros, C0 included.
TStateCounts TClient::CountStates(int TypeID) const {
    TStateCounts c;
    if (FRows.empty()) return c;
    const int months = FRows.front()->CellCount();
    for (int m = 0; m < months; ++m) {
        bool any = false;
        for (const auto& row : FRows) {
            if (row->TypeID != TypeID) continue;
            const TRowItem& cell = row->Cells[static_cast<size_t>(m)];
            if (cell.Text.empty()) continue;
            any = true;
            switch (cell.Status) {
                case dsFormed: ++c.C1; break;
                case dsSent: ++c.C2; break;
                case dsReturned: ++c.C3; break;
                case dsResent: ++c.C4; break;
                default: break;
            }
        }
        if (!any) ++c.C0;
    }
    return c;
}

bool TClient::HasType(int TypeID) const {
    for (const auto& row : FRows)
        if (row->TypeID == TypeID) return true;
    return false;
}

}  // namespace DocReturn

#pragma once
// The returned documents, warning letters, odometer control by month and turnover by limits on the
// demo database: figures checked against SQL over the demo tables.

#include "ReportsFixture.h"

#include "oracle/Ora.h"

#include <string>
#include <vector>

class R65ReportsTest : public ReportsTest {
protected:
    // A number of one row of SQL over the demo tables, the demo period bound as :PB and :PE.
    double Q(const std::string& Text) const { return Q(Text, PeriodBegin(), PeriodEnd()); }
    double Q(const std::string& Text, TDateTime Begin, TDateTime End) const;
    // The rows of SQL as texts, one line per row with the columns joined by "|".
    std::vector<std::string> Rows(const std::string& Text, TDateTime Begin, TDateTime End) const;
    // The fill colour of a cell ("" without one).
    static std::string FillOf(const TXlsxFile& Book, const TXlsxSheet& Sheet, int Row, int Col);
};

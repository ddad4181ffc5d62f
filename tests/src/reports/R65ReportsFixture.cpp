/*
 * Runs a test's own SQL on the host session, as one number or as joined lines, so that report
 * figures can be compared with the demo tables.
 */
#include "R65ReportsFixture.h"

#include "rtl/SysUtils.h"

double R65ReportsTest::Q(const std::string& Text, TDateTime Begin, TDateTime End) const {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    // FindParam gives null for a name the SQL does not use, so statements without :PB or :PE work
    // too.
    if (TParam* p = q->FindParam("PB")) p->SetAsDateTime(Begin);
    if (TParam* p = q->FindParam("PE")) p->SetAsDateTime(End);
    q->Open();
    // A query without rows counts as 0.
    return q->Eof() ? 0 : q->Fields().Fields(0)->AsFloat();
}

std::vector<std::string> R65ReportsTest::Rows(const std::string& Text, TDateTime Begin, TDateTime End) const {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    if (TParam* p = q->FindParam("PB")) p->SetAsDateTime(Begin);
    if (TParam* p = q->FindParam("PE")) p->SetAsDateTime(End);
    q->Open();
    std::vector<std::string> out;
    for (; !q->Eof(); q->Next()) {
        std::string line;
        // The separator precedes every column but the first, so three columns give "a|b|c".
        for (int i = 0; i < q->FieldCount(); ++i) line += (i ? "|" : "") + q->Fields().Fields(i)->AsString();
        out.push_back(line);
    }
    return out;
}

std::string R65ReportsTest::FillOf(const TXlsxFile& Book, const TXlsxSheet& Sheet, int Row, int Col) {
    const TXlsxCell* c = Sheet.Cell(Row, Col);
    return c == nullptr ? std::string() : Book.Format(*c).FillColor;
}

// The report component's cell expressions (#DS.FIELD, #SUM(DS.FIELD), #Dictionary) and formulas,
// built over a small data set and saved. Input: one template row per line, cells separated by tabs;
// a cell starting with "=" is an R1C1 formula. Rows 1..5 are the title, the group header on CLIENT,
// the detail, the group footer and the summary.
#include "FuzzSupport.h"
#include "excel/SpreadsheetML.h"
#include "exlreport/EXLReport.h"
#include "rtl/DateUtils.h"
#include "vcl/DBClient.h"

#include <fstream>

namespace {

// Turns the input into a spreadsheet template on disk, fills a report from it over a fixed data
// set and saves the result. Template lays out the cells with their text escaped by Xml, the entry
// point stores that text and hands its path to a new report component with five bands, and Show
// does the building. The data set and the two file names are made once and shared by all inputs,
// while the template and the component are made afresh for each.
std::string Xml(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML 1.0 has no place for most control characters.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') out += ' ';
                else out += c;
        }
    }
    return out;
}

std::string Template(std::string_view in) {
    std::string rows;
    int row = 0;
    // At most five rows are read, one per band, and at most six cells in each, for the columns A
    // to F that the bands cover. Empty input still gives one row with one empty text cell.
    while (row < 5) {
        size_t eol = in.find('\n');
        std::string_view line = in.substr(0, eol);
        rows += "<Row>";
        int col = 0;
        while (col < 6) {
            size_t tab = line.find('\t');
            // Without a further tab the length is npos, which takes the rest of the line as its
            // last cell. So "Total<tab>=RC[-1]" gives a text cell and then a formula cell.
            std::string_view cell = line.substr(0, tab);
            if (!cell.empty() && cell[0] == '=')
                rows += "<Cell ss:Formula=\"" + Xml(cell) + "\"/>";
            else
                rows += "<Cell><Data ss:Type=\"String\">" + Xml(cell) + "</Data></Cell>";
            ++col;
            if (tab == std::string_view::npos) break;
            line = line.substr(tab + 1);
        }
        rows += "</Row>";
        ++row;
        if (eol == std::string_view::npos) break;
        in = in.substr(eol + 1);
    }
    return "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"Rep\"><Table>" +
           rows + "</Table></Worksheet></Workbook>";
}

TClientDataSet* Records() {
    // Built on the first call and kept for the life of the process. C1 has two rows and C2 one, so
    // there are two groups, and the C2 row is null in the other fields.
    static TClientDataSet* ds = [] {
        auto* d = new TClientDataSet(nullptr);
        d->SetName("DS");
        d->FieldDefs()->Add("CLIENT", ftString, 10);
        d->FieldDefs()->Add("CARD", ftString, 10);
        d->FieldDefs()->Add("AMOUNT", ftFloat);
        d->FieldDefs()->Add("DT", ftDateTime);
        d->FieldDefs()->Add("N", ftInteger);
        d->CreateDataSet();
        Variant n = Variant::Null();
        d->AppendRecord({"C1", "K1", 10.0, EncodeDate(2026, 1, 1), 1});
        d->AppendRecord({"C1", "K2", 2.5, EncodeDate(2026, 2, 1), 2});
        d->AppendRecord({"C2", n, n, n, n});
        return d;
    }();
    return ds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string tpl = fuzz::ScratchDir() + "/AmountReport_KV.xls";
    static const std::string out = fuzz::ScratchDir() + "/report.xlsx";
    {
        // The inner block closes the stream, so the whole template is on disk before Show reads
        // it.
        std::ofstream f(tpl, std::ios::binary | std::ios::trunc);
        f << Template(fuzz::Bytes(data, size));
    }
    // The path stays the same while the content changes with each input, so the cache is emptied
    // to have the new text read.
    ClearTemplateCache();
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    TEXLReport* rep = New<TEXLReport>(owner.get());
    rep->SetName("ExlRep");
    rep->SetTemplate(tpl);
    rep->SetTemplSheet("Rep");
    rep->SetDataSet(Records());
    rep->Dictionary()->Add("Title", "The title");
    rep->Dictionary()->Add("Num", 12.5);
    rep->Dictionary()->Add("When", EncodeDate(2026, 3, 31));
    TEXLReportBands* b = rep->Bands();
    b->Add("Title", xlrbtTitle, "A1:F1");
    b->Add("MasterData", xlrbtMasterData, "A3:F3");
    b->Add("GroupFooter1 - GH1", xlrbtGroupFooter, "A4:F4", 1);
    b->Add("Summary", xlrbtSummary, "A5:F5");
    auto* h = dynamic_cast<TEXLReportGroupHeaderBand*>(b->Add("GroupHeader1", xlrbtGroupHeader, "A2:F2", 1));
    h->SetFieldName("CLIENT");
    h->SetFooterBand("GroupFooter1");
    // A report refused with Exception is an accepted outcome; an exception of another type leaves
    // the function and ends the run.
    try {
        rep->Show(out);
    } catch (const Exception&) {
    }
    return 0;
}

// Building and saving a report through the template report component: a 10-column detail band
// (numbers, texts, dates, one formula column) over 10,000 and 100,000 records, beside libxlsxwriter
// writing the same cells directly. After the Google Benchmark runs, each variant also runs in a
// fresh process of its own and the program prints the ratios of wall time and of peak memory (the
// memory above what the data set itself takes) and the ratio of the 100,000-row to the 10,000-row
// time. Goals: time ratio <= 1.3, memory ratio <= 2, size ratio <= 11.
//
// Then two pairings at 100,000 rows, their sides in turn (A B A B ...) in this process, each printed
// as the median ratio with its spread: the template build with its save (through the workbook's
// own writer) against libxlsxwriter writing the same cells directly (goal <= 0.6), and the save of
// one built model by the writer from the model against the libxlsxwriter writer.

#include "excel/NumberFormat.h"
#include "excel/Workbook.h"
#include "excel/XlsxDirectWriter.h"
#include "excel/XlsxLibraryWriter.h"
#include "excel/XlsxWriter.h"
#include "excel/SpreadsheetML.h"
#include "exlreport/EXLReport.h"
#include "rtl/DateUtils.h"
#include "vcl/DBClient.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path WorkDir() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("bench_excel_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string Cell(const std::string& text, const char* style = nullptr) {
    std::string s = "<Cell";
    if (style) s += std::string(" ss:StyleID=\"") + style + "\"";
    return s + "><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

std::string TemplatePath() {
    static std::string path = [] {
        std::string p = (WorkDir() / "AmountReport_KV.xls").string();
        std::ofstream out(p);
        out << "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
               " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles>"
               "<Style ss:ID=\"Default\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>"
               "<Style ss:ID=\"h\"><Font ss:Bold=\"1\"/><Borders><Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/></Borders></Style>"
               "<Style ss:ID=\"d\"><NumberFormat ss:Format=\"dd.mm.yyyy\"/></Style>"
               "<Style ss:ID=\"n\"><NumberFormat ss:Format=\"#,##0.00\"/></Style>"
               "</Styles><Worksheet ss:Name=\"Detail\"><Table>"
               "<Row>" << Cell("#Title", "h") << "</Row><Row>";
        for (const char* h : {"ID", "Name", "Date", "Amount", "Price", "Card", "Service", "Qty", "Note", "Sum"}) out << Cell(h, "h");
        out << "</Row><Row>" << Cell("#DS.ID") << Cell("#DS.NAME") << Cell("#DS.DATEOF", "d") << Cell("#DS.AMOUNT", "n")
            << Cell("#DS.PRICE", "n") << Cell("#DS.CARD") << Cell("#DS.SERVICE") << Cell("#DS.QTY") << Cell("#DS.NOTE")
            << "<Cell ss:StyleID=\"n\" ss:Formula=\"=RC[-6]*RC[-5]\"/></Row>"
            << "<Row>" << Cell("total") << "<Cell ss:Index=\"4\" ss:StyleID=\"n\"><Data ss:Type=\"String\">#SUM(DS.AMOUNT)</Data></Cell></Row>"
            << "</Table></Worksheet></Workbook>";
        return p;
    }();
    return path;
}

TClientDataSet* MakeData(TComponent* owner, int rows) {
    auto* ds = New<TClientDataSet>(owner);
    ds->SetName("DS");
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("NAME", ftString, 40);
    ds->FieldDefs()->Add("DATEOF", ftDateTime);
    ds->FieldDefs()->Add("AMOUNT", ftFloat);
    ds->FieldDefs()->Add("PRICE", ftFloat);
    ds->FieldDefs()->Add("CARD", ftString, 20);
    ds->FieldDefs()->Add("SERVICE", ftString, 40);
    ds->FieldDefs()->Add("QTY", ftInteger);
    ds->FieldDefs()->Add("NOTE", ftString, 60);
    ds->CreateDataSet();
    const char* services[] = {"Аи-92", "Аи-95", "Дизельное топливо", "Мойка"};
    TDateTime start = EncodeDate(2024, 1, 1);
    TRecordLoader loader(*ds);
    loader.Reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        loader.BeginRow();
        loader.SetInteger(0, i + 1);
        loader.SetString(1, "Client " + std::to_string(i % 500));
        loader.SetDateTime(2, start + (i % 180) + (i % 86400) / 86400.0);
        loader.SetFloat(3, 10 + (i % 400) / 10.0);
        loader.SetFloat(4, 50 + (i % 30) / 10.0);
        loader.SetString(5, std::to_string(7000000 + i % 9973));
        loader.SetString(6, services[i % 4]);
        loader.SetInteger(7, i % 17);
        loader.SetString(8, "note " + std::to_string(i % 1000));
        loader.EndRow();
    }
    loader.Finish();
    return ds;
}

// The template report over the rows, built and saved as `target`.
TEXLReport* ShowReport(TComponent* owner, TDataSet* ds, const std::string& target) {
    auto* rep = New<TEXLReport>(owner);
    rep->SetTemplate(TemplatePath());
    rep->SetTemplSheet("Detail");
    rep->SetDataSet(ds);
    rep->Dictionary()->Add("Title", "Transactions");
    rep->Bands()->Add("Title", xlrbtTitle, "A1:J2");
    rep->Bands()->Add("MasterData", xlrbtMasterData, "A3:J3");
    rep->Bands()->Add("Summary", xlrbtSummary, "A4:J4");
    rep->Show(target);
    return rep;
}

void RunReport(TDataSet* ds, const std::string& target) {
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    ShowReport(owner.get(), ds, target);
}

// The same cells written with libxlsxwriter alone.
void RunDirect(TDataSet* ds, const std::string& target) {
    lxw_workbook* wb = workbook_new(target.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Detail");
    // the template's fonts and formats, as the report carries them
    auto font = [&](lxw_format* f) {
        format_set_font_name(f, "Arial");
        format_set_font_size(f, 10);
        return f;
    };
    lxw_format* plain = font(workbook_add_format(wb));
    lxw_format* head = font(workbook_add_format(wb));
    format_set_bold(head);
    format_set_bottom(head, LXW_BORDER_HAIR);
    lxw_format* date = font(workbook_add_format(wb));
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* num = font(workbook_add_format(wb));
    format_set_num_format(num, "#,##0.00");
    worksheet_write_string(ws, 0, 0, "Transactions", head);
    int c = 0;
    for (const char* h : {"ID", "Name", "Date", "Amount", "Price", "Card", "Service", "Qty", "Note", "Sum"}) {
        worksheet_write_string(ws, 1, static_cast<lxw_col_t>(c++), h, head);
    }
    TField* f[9];
    const char* names[] = {"ID", "NAME", "DATEOF", "AMOUNT", "PRICE", "CARD", "SERVICE", "QTY", "NOTE"};
    for (int i = 0; i < 9; ++i) f[i] = ds->FieldByName(names[i]);
    lxw_row_t row = 2;
    double total = 0;
    char formula[64];
    for (ds->First(); !ds->Eof(); ds->Next(), ++row) {
        worksheet_write_number(ws, row, 0, f[0]->AsInteger(), plain);
        worksheet_write_string(ws, row, 1, f[1]->AsString().c_str(), plain);
        worksheet_write_number(ws, row, 2, f[2]->AsDateTime(), date);
        double amount = f[3]->AsFloat(), price = f[4]->AsFloat();
        total += amount;
        worksheet_write_number(ws, row, 3, amount, num);
        worksheet_write_number(ws, row, 4, price, num);
        worksheet_write_string(ws, row, 5, f[5]->AsString().c_str(), plain);
        worksheet_write_string(ws, row, 6, f[6]->AsString().c_str(), plain);
        worksheet_write_number(ws, row, 7, f[7]->AsInteger(), plain);
        worksheet_write_string(ws, row, 8, f[8]->AsString().c_str(), plain);
        std::snprintf(formula, sizeof formula, "=D%u*E%u", row + 1, row + 1);
        worksheet_write_formula_num(ws, row, 9, formula, num, amount * price);
    }
    worksheet_write_string(ws, row, 0, "total", plain);
    worksheet_write_number(ws, row, 3, total, num);
    workbook_close(wb);
}

void BM_ReportBuildAndSave(benchmark::State& state) {
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    TDataSet* ds = MakeData(owner.get(), static_cast<int>(state.range(0)));
    std::string target = (WorkDir() / "report.xlsx").string();
    for (auto _ : state) RunReport(ds, target);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportBuildAndSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DirectLibxlsxwriter(benchmark::State& state) {
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    TDataSet* ds = MakeData(owner.get(), static_cast<int>(state.range(0)));
    std::string target = (WorkDir() / "direct.xlsx").string();
    for (auto _ : state) RunDirect(ds, target);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectLibxlsxwriter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct TMeasure {
    double Seconds = 0;
    double PeakMb = 0;  // above the data set
};

// One variant in this process: the data set is filled first, then the variant is timed and its
// peak memory taken above the memory in use before it started.
TMeasure MeasureHere(bool report, int rows) {
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    TDataSet* ds = MakeData(owner.get(), rows);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    double baseKb = resident * (sysconf(_SC_PAGESIZE) / 1024.0);
    auto t0 = std::chrono::steady_clock::now();
    std::string target = (WorkDir() / (report ? "m_report.xlsx" : "m_direct.xlsx")).string();
    if (report) RunReport(ds, target);
    else RunDirect(ds, target);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    return {secs, (after.ru_maxrss - baseKb) / 1024.0};
}

// The same in a fresh process (this program started again), so that no earlier peak counts.
TMeasure Measure(bool report, int rows) {
    std::string cmd = "/proc/" + std::to_string(::getpid()) + "/exe --measure " + (report ? "report " : "direct ") +
                      std::to_string(rows);
    TMeasure m;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%lf %lf", &m.Seconds, &m.PeakMb) != 2) m = {};
        pclose(p);
    }
    return m;
}

double Seconds(const std::function<void()>& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs A and B in turn, `rounds` times after one warm-up each, and prints the medians and the
// median ratio A / B with its spread.
void Paired(const char* what, const char* a, const char* b, int rounds, const std::function<void()>& runA,
            const std::function<void()>& runB, const char* goal) {
    runA();
    runB();
    std::vector<double> ta, tb, ratios;
    for (int r = 0; r < rounds; ++r) {
        ta.push_back(Seconds(runA));
        tb.push_back(Seconds(runB));
        ratios.push_back(ta.back() / tb.back());
    }
    auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%s: %s %.3f s, %s %.3f s, ratio %.2f (%.2f-%.2f)%s\n", what, a, Median(ta), b, Median(tb), Median(ratios), *lo,
                *hi, goal);
}

void PairedRuns(int rows, int rounds) {
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    TDataSet* ds = MakeData(owner.get(), rows);
    std::string report = (WorkDir() / "p_report.xlsx").string(), direct = (WorkDir() / "p_direct.xlsx").string();
    std::printf("\n%d rows, %d rounds A B A B:\n", rows, rounds);
    Paired("template build + save", "report", "libxlsxwriter directly", rounds, [&] { RunReport(ds, report); },
           [&] { RunDirect(ds, direct); }, " (goal <= 0.6)");

    // one built model, saved by each writer
    TOwned<TComponent> repOwner(New<TComponent>(nullptr));
    TEXLReport* rep = ShowReport(repOwner.get(), ds, report);
    const TWorkbook& book = *rep->ResultSheet()->Workbook();
    std::string a = (WorkDir() / "s_model.xlsx").string(), b = (WorkDir() / "s_lxw.xlsx").string();
    Paired("save of the built model", "from the model", "libxlsxwriter", rounds, [&] { WriteXlsxWorkbookDirect(book, a); },
           [&] { WriteXlsxWorkbookLxw(book, b); }, "");
    std::printf("file size: from the model %ju bytes, libxlsxwriter %ju bytes\n", static_cast<uintmax_t>(fs::file_size(a)),
                static_cast<uintmax_t>(fs::file_size(b)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--paired") {
        // the pairings alone
        PairedRuns(100000, 5);
        std::error_code ec;
        fs::remove_all(WorkDir(), ec);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--measure") {
        TMeasure m = MeasureHere(std::string(argv[2]) == "report", std::atoi(argv[3]));
        std::printf("%f %f\n", m.Seconds, m.PeakMb);
        std::error_code ec;
        fs::remove_all(WorkDir(), ec);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    TMeasure r10 = Measure(true, 10000), r100 = Measure(true, 100000), d100 = Measure(false, 100000);
    std::printf("\n100,000 rows: report %.3f s, %.1f MB; libxlsxwriter alone %.3f s, %.1f MB\n", r100.Seconds, r100.PeakMb,
                d100.Seconds, d100.PeakMb);
    std::printf("time ratio report / direct: %.2f (goal <= 1.3)\n", d100.Seconds > 0 ? r100.Seconds / d100.Seconds : 0.0);
    std::printf("peak memory ratio report / direct: %.2f (goal <= 2)\n", d100.PeakMb > 0 ? r100.PeakMb / d100.PeakMb : 0.0);
    std::printf("time ratio 100,000 / 10,000 rows: %.2f (goal <= 11)\n", r10.Seconds > 0 ? r100.Seconds / r10.Seconds : 0.0);
    PairedRuns(100000, 5);
    std::error_code ec;
    fs::remove_all(WorkDir(), ec);
    return 0;
}

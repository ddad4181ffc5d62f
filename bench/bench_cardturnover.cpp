// The card turnover report end to end (the data read through its routines, the build of its sheet
// with the footer writers, the save) for one firm with 200 cards and 5,000 or 50,000 transactions,
// beside the workbook layer writing the same cells into a workbook of its own and saving it. Both
// sides run in turn, A B A B, in this process; the program prints the median time of each, the
// median ratio report / workbook layer with its spread, and the ratio of the 50,000-row to the
// 5,000-row report time (goal <= 11: linear).

#include "db/DemoDatabase.h"
#include "excel/Workbook.h"
#include "excel/XlsxWriter.h"
#include "libs/ZozODUded.h"
#include "oracle/Ora.h"
#include "reports/uEXLAmountCardBalance.h"
#include "rtl/DateUtils.h"
#include "vcl/DBClient.h"
#include "win/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kCards = 200;
const int kRounds = 5;

// Firm 130 with 200 cards (a rouble purse each, every fifth card a diesel purse too) and its
// transactions spread over the cards and the six months of the data.
std::string FirmScript(int Transactions) {
    return R"(
INSERT INTO client (id, who, name, clienttype, in_work) VALUES (130, 1, 'ООО «Нагрузка»', 0, 1);
INSERT INTO card (id, gr_nomer, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued)
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )" +
           std::to_string(kCards - 1) + R"()
SELECT 130100 + i, printf('7899%06d', i), 130, 2, 'Топливная', 1, 1, demo_date('-1 years') FROM n;
INSERT INTO card_holder_hist (card_id, date_from, holder)
SELECT id, date_issued, 'Водитель ' || (id % 37) FROM card WHERE owner_id = 130 AND owner_kind = 2;
INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance)
SELECT id, 1, 1, 1, 50000 FROM card WHERE owner_id = 130 AND owner_kind = 2;
INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance)
SELECT id, 5, 7, 2, 900 FROM card WHERE owner_id = 130 AND owner_kind = 2 AND id % 5 = 0;
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id, id_operation,
                 service_id, amount, price, before_sumprice, discont, after_sumprice, price_to, online_state, sel,
                 gdscode)
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )" +
           std::to_string(Transactions - 1) + R"()
SELECT 9000000 + i, 130100 + i % )" + std::to_string(kCards) + R"(, 130, 1,
       CASE WHEN (i % )" + std::to_string(kCards) + R"() % 5 = 0 AND i % 3 = 0 THEN 5 ELSE 1 END,
       CASE WHEN (i % )" + std::to_string(kCards) + R"() % 5 = 0 AND i % 3 = 0 THEN 7 ELSE 1 END,
       demo_date('+' || (i % 180) || ' days', '+' || (i % 13 + 7) || ' hours', '+' || (i % 60) || ' minutes'),
       demo_date('+' || (i % 180) || ' days', '+' || (i % 13 + 7) || ' hours', '+' || (i % 60 + 2) || ' minutes'),
       1 + i % 5, CASE WHEN i % 31 = 0 THEN 12 ELSE 24 END, 2 + i % 4, 10 + i % 40, 55.0,
       round((10 + i % 40) * 55.0, 2), CASE WHEN i % 4 = 0 THEN 5.0 ELSE 0 END,
       round((10 + i % 40) * 55.0 - CASE WHEN i % 4 = 0 THEN 5.0 ELSE 0 END, 2), 56.0, i % 3, i % 2,
       printf('G%04d', 2 + i % 4)
FROM n;
)";
}

struct TFirmDatabase {
    fs::path Dir;
    std::string File;
    explicit TFirmDatabase(int Transactions) {
        Dir = fs::temp_directory_path() / ("bench_cardturnover_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(Transactions));
        fs::create_directories(Dir / "out");
        File = (Dir / "demo.db").string();
        std::vector<TDbSource> sources = DemoDatabaseSources();
        sources.push_back({"data_bench.sql", TDbSourceKind::Script, FirmScript(Transactions)});
        BuildDatabase(File, sources, DefaultDemoBaseDate());
    }
    ~TFirmDatabase() {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
};

std::string TemplatesFolder() {
    const char* src = std::getenv("QUILLON_SOURCE_DIR");
    std::string root = src != nullptr ? src : QUILLON_DEFAULT_SOURCE_DIR;
    return root + "/templates/ReportTemplates/";
}

// One cell of the built sheet, as the workbook layer side writes it again.
struct TOutCell {
    int Row, Col;
    TCellValue Value;
};

struct THost {
    TOwned<TComponent> Owner{New<TComponent>(nullptr)};
    TOraSession* Session = nullptr;
    TClientDataSet* Clients = nullptr;
    explicit THost(const std::string& Db) {
        Session = New<TOraSession>(Owner.get());
        Session->SetName("HostSession");
        Session->OpenDatabase(Db, "KV");
        Session->SetUsername("DEMO");
        Clients = New<TClientDataSet>(Owner.get());
        Clients->SetName("DS_TempReport");
        TFieldDefs* d = Clients->FieldDefs();
        d->Add("ID", ftInteger);
        d->Add("NAME", ftString, 120);
        d->Add("NAME_FOR_REPORT", ftString, 250);
        d->Add("WHO", ftInteger);
        d->Add("INN", ftString, 30);
        d->Add("ADRESS", ftString, 250);
        d->Add("DOGOVOR", ftString, 100);
        d->Add("RCHECK", ftString, 1);
        Clients->CreateDataSet();
        Clients->AppendRecord({130, "ООО «Нагрузка»", "", 1, "", "", "", "+"});
        Clients->First();
    }
};

// Side A: the report, from its routines to the saved file. Cells collects the built sheet.
double RunReport(THost& Host, const std::string& Target, std::vector<TOutCell>* Cells) {
    const auto t0 = std::chrono::steady_clock::now();
    auto* rep = New<TEXLAmountCardBalance>(Host.Owner.get(), Host.Session, "KV", Host.Clients);
    IEXLReportDMPtr intf(rep);
    rep->FDetail = true;
    rep->FCashSRVItog = true;
    rep->FClientItog = true;
    rep->ClientKind = 1;
    rep->SetTitle("Оборот по картам");
    rep->SetPeriod(DefaultDemoBaseDate(), IncSecond(IncMonth(DefaultDemoBaseDate(), 6), -1));
    rep->Prepare();
    if (rep->Save(Target) != 1) {
        std::fprintf(stderr, "the report was not saved\n");
        std::exit(1);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (Cells != nullptr) {
        Cells->clear();
        TWorksheet* sheet = rep->ExlRep->ResultSheet();
        for (int r = 1; r <= sheet->RowCount() + 1; ++r)
            if (const TRowData* row = sheet->RowData(r))
                for (const TCell& c : row->Cells) Cells->push_back({r, c.Col, c.Value()});
    }
    return secs;
}

// Side B: the workbook layer writing the same cells and saving them.
double RunWorkbook(const std::vector<TOutCell>& Cells, const std::string& Target) {
    const auto t0 = std::chrono::steady_clock::now();
    TWorkbook book;
    TWorksheet* sheet = book.AddSheet("AmountCardBalance");
    for (const TOutCell& c : Cells) sheet->PutCell(c.Row, c.Col, 0, c.Value);
    WriteXlsxWorkbook(book, Target);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct TResult {
    double Report = 0, Workbook = 0, Ratio = 0, RatioMin = 0, RatioMax = 0;
    size_t CellCount = 0;
};

TResult Measure(int Transactions) {
    TFirmDatabase db(Transactions);
    SetHostProgramFolder(db.Dir.string());
    ResetHostParams();
    SetHostParamModuleAvailable(true);
    SetHostParam("COM_SETTINGS&RepTmpltFldr", TemplatesFolder());
    THost host(db.File);
    std::vector<TOutCell> cells;
    RunReport(host, (db.Dir / "out" / "warm.xlsx").string(), &cells);
    std::vector<double> a, b, ratios;
    for (int i = 0; i < kRounds; ++i) {
        const double ta = RunReport(host, (db.Dir / "out" / ("a" + std::to_string(i) + ".xlsx")).string(), nullptr);
        const double tb = RunWorkbook(cells, (db.Dir / "out" / ("b" + std::to_string(i) + ".xlsx")).string());
        a.push_back(ta);
        b.push_back(tb);
        ratios.push_back(tb > 0 ? ta / tb : 0);
    }
    TResult r;
    r.Report = Median(a);
    r.Workbook = Median(b);
    r.Ratio = Median(ratios);
    r.RatioMin = *std::min_element(ratios.begin(), ratios.end());
    r.RatioMax = *std::max_element(ratios.begin(), ratios.end());
    r.CellCount = cells.size();
    return r;
}

}  // namespace

int main() {
    const TResult small = Measure(5000);
    const TResult large = Measure(50000);
    for (const auto& [rows, r] : {std::pair<int, const TResult&>{5000, small}, {50000, large}})
        std::printf("%6d transactions on %d cards (%zu cells): report %.3f s, workbook layer %.3f s, "
                    "ratio %.2f (%.2f .. %.2f)\n",
                    rows, kCards, r.CellCount, r.Report, r.Workbook, r.Ratio, r.RatioMin, r.RatioMax);
    std::printf("report time 50,000 / 5,000 transactions: %.2f (goal <= 11)\n",
                small.Report > 0 ? large.Report / small.Report : 0.0);
    return 0;
}

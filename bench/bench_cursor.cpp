// Reading a 200,000-row cursor: raw sqlite3 stepping of the cursor's query beside the same rows
// read through TOraStoredProc, alone, copied into a TClientDataSet record by record as a report's
// FillData does (Append, field values, Post), and copied through the client data set's bulk
// loader. Prints the ratio of each to the raw stepping; the goal is at most 1.5.

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "vcl/DBClient.h"

#include "rtl/DateUtils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 200000;

const char* kSchema = R"(
CREATE TABLE bench_trn (
    id INTEGER PRIMARY KEY, card_id INTEGER NOT NULL, client_id INTEGER NOT NULL, dateof DATE NOT NULL,
    service VARCHAR2(40) NOT NULL, amount NUMBER, price NUMBER, sumprice NUMBER, check_num VARCHAR2(20));
INSERT INTO bench_trn
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
SELECT i, 1000 + i % 97, 100 + i % 13, demo_date('+' || (i % 180) || ' days', '+' || (i % 86400) || ' seconds'),
       CASE i % 4 WHEN 0 THEN 'Аи-92' WHEN 1 THEN 'Аи-95' WHEN 2 THEN 'Дизельное топливо' ELSE 'Мойка' END,
       round(10 + (i % 400) / 10.0, 2), round(50 + (i % 30) / 10.0, 2), round((10 + (i % 400) / 10.0) * 52.3, 2),
       printf('%08d', i)
FROM n;
)";

const char* kCursorSql =
    "SELECT id AS ID, card_id AS CARD_ID, client_id AS CLIENT_ID, dateof AS DATEOF, service AS SERVICE, amount AS AMOUNT,"
    " price AS PRICE, sumprice AS SUMPRICE, check_num AS CHECK_NUM FROM bench_trn ORDER BY id";

std::string BenchFile() {
    static std::string file = [] {
        std::string dir = (std::filesystem::temp_directory_path() / ("quillon-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        std::string f = dir + "/bench.db";
        std::string package = std::string("--@routine BENCH_PACK.GET_ROWS PROCEDURE\n--@param DATASET out cursor\n--@cursor\n") +
                              kCursorSql + "\n";
        BuildDatabase(f, {{"schema.sql", TDbSourceKind::Script, kSchema}, {"BENCH_PACK.sql", TDbSourceKind::Package, package}},
                      EncodeDate(2024, 1, 1));
        return f;
    }();
    return file;
}

struct TSessionHolder {
    TOwned<TOraSession> Session{New<TOraSession>(nullptr)};
    TSessionHolder() { Session->OpenDatabase(BenchFile(), "BENCH"); }
};

TSessionHolder& Holder() {
    static TSessionHolder h;
    return h;
}

void RawSqliteStepping(benchmark::State& state) {
    TSQLiteDatabase db(BenchFile(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    for (auto _ : state) {
        TSQLiteStatement st(db.Handle(), kCursorSql, "raw");
        int64_t check = 0;
        int rows = 0;
        while (st.Step()) {
            check += st.ColumnInt64(0) + st.ColumnInt64(1) + st.ColumnInt64(2);
            check += static_cast<int64_t>(st.ColumnText(3).size() + st.ColumnText(4).size() + st.ColumnText(8).size());
            check += static_cast<int64_t>(st.ColumnDouble(5) + st.ColumnDouble(6) + st.ColumnDouble(7));
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(check);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredProcCursor(benchmark::State& state) {
    TOwned<TOraStoredProc> sp(New<TOraStoredProc>(nullptr));
    sp->SetSession(Holder().Session.get());
    sp->SetStoredProcName("BENCH.BENCH_PACK.GET_ROWS");
    sp->Prepare();
    for (auto _ : state) {
        sp->Close();
        sp->Open();
        if (sp->RecordCount() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void StoredProcIntoClientDataSet(benchmark::State& state) {
    TOwned<TOraStoredProc> sp(New<TOraStoredProc>(nullptr));
    sp->SetSession(Holder().Session.get());
    sp->SetStoredProcName("BENCH.BENCH_PACK.GET_ROWS");
    sp->Prepare();
    TOwned<TClientDataSet> cds(New<TClientDataSet>(nullptr));
    for (auto _ : state) {
        sp->Close();
        sp->Open();
        cds->Close();
        cds->FieldDefs()->Clear();
        for (int i = 0; i < sp->FieldCount(); ++i) {
            TField* f = sp->Fields()[i];
            cds->FieldDefs()->Add(f->FieldName(), f->DataType(), f->Size());
        }
        cds->CreateDataSet();
        // The report idiom: field objects looked up once, then one appended record per cursor row.
        std::vector<TField*> from, to;
        for (int i = 0; i < sp->FieldCount(); ++i) {
            from.push_back(sp->Fields()[i]);
            to.push_back(cds->Fields()[i]);
        }
        sp->DisableControls();
        cds->DisableControls();
        for (sp->First(); !sp->Eof(); sp->Next()) {
            cds->Append();
            for (size_t i = 0; i < from.size(); ++i) to[i]->SetValue(from[i]->Value());
            cds->Post();
        }
        cds->EnableControls();
        sp->EnableControls();
        if (cds->RecordCount() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows appended to the client data set through its bulk loader, field by field with the
// typed accessors.
void StoredProcIntoClientDataSetBulk(benchmark::State& state) {
    TOwned<TOraStoredProc> sp(New<TOraStoredProc>(nullptr));
    sp->SetSession(Holder().Session.get());
    sp->SetStoredProcName("BENCH.BENCH_PACK.GET_ROWS");
    sp->Prepare();
    TOwned<TClientDataSet> cds(New<TClientDataSet>(nullptr));
    for (auto _ : state) {
        sp->Close();
        sp->Open();
        cds->Close();
        cds->FieldDefs()->Clear();
        for (int i = 0; i < sp->FieldCount(); ++i) {
            TField* f = sp->Fields()[i];
            cds->FieldDefs()->Add(f->FieldName(), f->DataType(), f->Size());
        }
        cds->CreateDataSet();
        std::vector<TField*> from;
        for (int i = 0; i < sp->FieldCount(); ++i) from.push_back(sp->Fields()[i]);
        {
            TRecordLoader loader(*cds);
            loader.Reserve(kRows);
            for (sp->First(); !sp->Eof(); sp->Next()) {
                loader.BeginRow();
                for (size_t i = 0; i < from.size(); ++i) {
                    TField* f = from[i];
                    int k = static_cast<int>(i);
                    if (f->IsNull()) loader.SetNull(k);
                    else if (f->DataType() == ftInteger) loader.SetInteger(k, f->AsInteger());
                    else if (f->DataType() == ftFloat) loader.SetFloat(k, f->AsFloat());
                    else if (f->DataType() == ftDateTime) loader.SetDateTime(k, f->AsDateTime());
                    else loader.SetString(k, f->AsString());
                }
                loader.EndRow();
            }
        }
        if (cds->RecordCount() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(RawSqliteStepping)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(StoredProcCursor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(StoredProcIntoClientDataSet)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(StoredProcIntoClientDataSetBulk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each benchmark's time per iteration to print the ratios at the end; with repetitions
// (--benchmark_repetitions=N, best with --benchmark_enable_random_interleaving=true on a busy
// machine) the fastest repetition counts.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            std::string name = r.benchmark_name();
            name = name.substr(0, name.find('/'));
            double t = r.GetAdjustedRealTime();
            auto it = Times.find(name);
            if (it == Times.end() || t < it->second) Times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto raw = reporter.Times.find("RawSqliteStepping");
    if (raw != reporter.Times.end() && raw->second > 0) {
        for (const char* name : {"StoredProcCursor", "StoredProcIntoClientDataSet", "StoredProcIntoClientDataSetBulk"}) {
            auto it = reporter.Times.find(name);
            if (it != reporter.Times.end())
                std::printf("ratio %s / RawSqliteStepping: %.2f (goal <= 1.5)\n", name, it->second / raw->second);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(BenchFile()).parent_path(), ec);
    benchmark::Shutdown();
    return 0;
}

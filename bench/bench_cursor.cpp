// Reading a 200,000-row cursor into a client data set, beside raw sqlite3 stepping of the cursor's
// query. Each copy side opens the stored procedure's cursor and fills a TClientDataSet the way the
// reports' FillData do:
//   appendrecord  field by name on the cursor every row, AppendRecord of the values (most reports)
//   append-post   Append, the client field by name set from the cursor field by name, Post
//   fields-once   field objects looked up once, Append, Value copied field by field, Post
//   loader        the bulk loader, typed values copied from the cursor's fields
//   query-load    the bulk path, the cursor's statement read straight into the client records
// The sides run in turn with raw stepping, A B A B, in this process; the program prints per side
// the median time, the median ratio to raw stepping with its spread, and checks that every side
// holds the same records. Goal: every copy side at most 1.5. Beside the wall-time ratio it prints
// the ratio of this thread's CPU time, which other work on a shared machine moves less, and of the
// instructions where the kernel counts them.
//
//   bench_cursor [--rounds N] [--only SIDE]

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "vcl/DBClient.h"

#include "rtl/DateUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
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
       CASE WHEN i % 50 = 0 THEN NULL ELSE round(10 + (i % 400) / 10.0, 2) END, round(50 + (i % 30) / 10.0, 2),
       round((10 + (i % 400) / 10.0) * 52.3, 2), printf('%08d', i)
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

// User-space instructions of this process, a figure the machine's load does not move; -1 where
// the kernel does not let a process count them.
class TInstructionCounter {
public:
    TInstructionCounter() {
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        FFd = static_cast<int>(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    }
    ~TInstructionCounter() {
        if (FFd >= 0) close(FFd);
    }
    long long Read() const {
        long long v = 0;
        if (FFd < 0 || read(FFd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) return -1;
        return v;
    }

private:
    int FFd = -1;
};

struct TTiming {
    double Seconds = 0;
    double CpuSeconds = 0;
    long long Instructions = -1;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall time, and the CPU time of this thread, which a busy machine moves less.
TTiming Measure(const TInstructionCounter& Counter, const std::function<void()>& Run) {
    const long long i0 = Counter.Read();
    const double c0 = ThreadCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    Run();
    TTiming t;
    t.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.CpuSeconds = ThreadCpuSeconds() - c0;
    const long long i1 = Counter.Read();
    if (i0 >= 0 && i1 >= 0) t.Instructions = i1 - i0;
    return t;
}

[[noreturn]] void Fail(const std::string& Message) {
    std::fprintf(stderr, "bench_cursor: %s\n", Message.c_str());
    std::exit(1);
}

int64_t gRawCheck = 0;

void RawStepping(TSQLiteDatabase& Db) {
    TSQLiteStatement st(Db.Handle(), kCursorSql, "raw");
    int64_t check = 0;
    int rows = 0;
    while (st.Step()) {
        check += st.ColumnInt64(0) + st.ColumnInt64(1) + st.ColumnInt64(2);
        check += static_cast<int64_t>(st.ColumnText(3).size() + st.ColumnText(4).size() + st.ColumnText(8).size());
        check += static_cast<int64_t>(st.ColumnDouble(5) + st.ColumnDouble(6) + st.ColumnDouble(7));
        ++rows;
    }
    if (rows != kRows) Fail("raw stepping read " + std::to_string(rows) + " rows");
    gRawCheck = check;
}

// The client data set as a report declares it: persistent fields of the report's own types (the
// card number a float, as the cursor gives NUMBER columns) and the firm's name beside the row.
void DefineClientFields(TClientDataSet& Cds) {
    Cds.Close();
    Cds.FieldDefs()->Clear();
    Cds.FieldDefs()->Add("ID", ftInteger);
    Cds.FieldDefs()->Add("CLIENT_NAME", ftString, 120);
    Cds.FieldDefs()->Add("CARD_ID", ftFloat);
    Cds.FieldDefs()->Add("DATEOF", ftDateTime);
    Cds.FieldDefs()->Add("SERVICE", ftString, 40);
    Cds.FieldDefs()->Add("AMOUNT", ftFloat);
    Cds.FieldDefs()->Add("PRICE", ftFloat);
    Cds.FieldDefs()->Add("SUMPRICE", ftFloat);
    Cds.FieldDefs()->Add("CHECK_NUM", ftString, 20);
    Cds.CreateDataSet();
}

const std::string kClientName = "ООО «Ромашка»";

struct TSides {
    TOwned<TOraSession> Session{New<TOraSession>(nullptr)};
    TOwned<TOraStoredProc> Sp{New<TOraStoredProc>(nullptr)};
    TOwned<TClientDataSet> Cds{New<TClientDataSet>(nullptr)};

    TSides() {
        Session->OpenDatabase(BenchFile(), "BENCH");
        Sp->SetSession(Session.get());
        Sp->SetStoredProcName("BENCH.BENCH_PACK.GET_ROWS");
        Sp->Prepare();
    }

    TCustomOraQuery* OpenCursor() {
        Sp->Close();
        Sp->Open();
        if (Sp->RecordCount() != kRows) Fail("the cursor holds " + std::to_string(Sp->RecordCount()) + " rows");
        return Sp.get();
    }

    void CursorOnly() { OpenCursor(); }

    // uEXLAmountCardsClient, uEXLOdometrControl and most others.
    void AppendRecordByName() {
        TCustomOraQuery* q = OpenCursor();
        DefineClientFields(*Cds);
        TClientDataSet* DS = Cds.get();
        auto value = [q](const char* Name) { return q->FieldByName(Name)->Value(); };
        auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
        auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
        for (q->First(); !q->Eof(); q->Next()) {
            DS->AppendRecord({q->FieldByName("ID")->AsInteger(), kClientName, number("CARD_ID"), value("DATEOF"), text("SERVICE"),
                              value("AMOUNT"), number("PRICE"), number("SUMPRICE"), text("CHECK_NUM")});
        }
    }

    // uEXLChargeCards, uEXLAmountActReport and the other Append ... Post reports.
    void AppendPostByName() {
        TCustomOraQuery* q = OpenCursor();
        DefineClientFields(*Cds);
        TClientDataSet* DS = Cds.get();
        for (q->First(); !q->Eof(); q->Next()) {
            DS->Append();
            DS->FieldByName("ID")->SetAsInteger(q->FieldByName("ID")->AsInteger());
            DS->FieldByName("CLIENT_NAME")->SetAsString(kClientName);
            DS->FieldByName("CARD_ID")->SetAsFloat(q->FieldByName("CARD_ID")->AsFloat());
            DS->FieldByName("DATEOF")->SetValue(q->FieldByName("DATEOF")->Value());
            DS->FieldByName("SERVICE")->SetAsString(q->FieldByName("SERVICE")->AsString());
            DS->FieldByName("AMOUNT")->SetValue(q->FieldByName("AMOUNT")->Value());
            DS->FieldByName("PRICE")->SetAsFloat(q->FieldByName("PRICE")->AsFloat());
            DS->FieldByName("SUMPRICE")->SetAsFloat(q->FieldByName("SUMPRICE")->AsFloat());
            DS->FieldByName("CHECK_NUM")->SetAsString(q->FieldByName("CHECK_NUM")->AsString());
            DS->Post();
        }
    }

    // Field objects looked up once, values handed over as variants.
    void FieldsOnce() {
        TCustomOraQuery* q = OpenCursor();
        DefineClientFields(*Cds);
        std::vector<std::pair<TField*, TField*>> pairs;
        for (int i = 0; i < Cds->FieldCount(); ++i)
            if (TField* from = q->FindField(Cds->Fields()[i]->FieldName())) pairs.emplace_back(from, Cds->Fields()[i]);
        TField* name = Cds->FieldByName("CLIENT_NAME");
        q->DisableControls();
        Cds->DisableControls();
        for (q->First(); !q->Eof(); q->Next()) {
            Cds->Append();
            name->SetAsString(kClientName);
            for (const auto& [from, to] : pairs) to->SetValue(from->Value());
            Cds->Post();
        }
        Cds->EnableControls();
        q->EnableControls();
    }

    // The bulk loader, the cursor's values copied typed.
    void Loader() {
        TCustomOraQuery* q = OpenCursor();
        DefineClientFields(*Cds);
        std::vector<std::pair<TField*, int>> pairs;
        for (int i = 0; i < Cds->FieldCount(); ++i)
            if (TField* from = q->FindField(Cds->Fields()[i]->FieldName())) pairs.emplace_back(from, i);
        const int name = Cds->FieldByName("CLIENT_NAME")->Index();
        TRecordLoader loader(*Cds);
        loader.Reserve(kRows);
        for (q->First(); !q->Eof(); q->Next()) {
            loader.BeginRow();
            loader.SetString(name, kClientName);
            for (const auto& [from, to] : pairs) loader.SetFrom(to, *from);
            loader.EndRow();
        }
        loader.Finish();
    }

    // The bulk path: the cursor's statement read straight into the client data set's records.
    void QueryLoad() {
        DefineClientFields(*Cds);
        const int name = Cds->FieldByName("CLIENT_NAME")->Index();
        Sp->Close();
        TRecordLoader loader(*Cds);
        loader.Reserve(kRows);
        Sp->LoadInto(loader, [name](TRecordLoader& L) { L.SetString(name, kClientName); });
        loader.Finish();
    }

    // A digest of the client data set's records, the same for every side.
    std::string Digest() {
        if (Cds->RecordCount() != kRows) Fail("the client data set holds " + std::to_string(Cds->RecordCount()) + " rows");
        double sum = 0;
        int64_t ints = 0, nulls = 0;
        uint64_t text = 0xCBF29CE484222325ull;
        std::vector<TField*> f;
        for (int i = 0; i < Cds->FieldCount(); ++i) f.push_back(Cds->Fields()[i]);
        for (Cds->First(); !Cds->Eof(); Cds->Next())
            for (TField* x : f) {
                if (x->IsNull()) ++nulls;
                else if (x->DataType() == ftInteger) ints += x->AsInteger();
                else if (x->DataType() == ftString)
                    for (unsigned char c : x->AsString()) text = (text ^ c) * 0x100000001B3ull;
                else sum += x->AsFloat();
            }
        char buf[160];
        std::snprintf(buf, sizeof buf, "%lld %.6f %llx %lld", static_cast<long long>(ints), sum, static_cast<unsigned long long>(text),
                      static_cast<long long>(nulls));
        return buf;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 7;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_cursor [--rounds N] [--only cursor|appendrecord|append-post|fields-once|loader|query-load]\n");
            return 2;
        }
    }
    TSQLiteDatabase db(BenchFile(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    TSides sides;
    struct TSide {
        const char* Name;
        void (TSides::*Run)();
        bool Copies;
    };
    const std::vector<TSide> all{{"cursor", &TSides::CursorOnly, false},
                                 {"appendrecord", &TSides::AppendRecordByName, true},
                                 {"append-post", &TSides::AppendPostByName, true},
                                 {"fields-once", &TSides::FieldsOnce, true},
                                 {"loader", &TSides::Loader, true},
                                 {"query-load", &TSides::QueryLoad, true}};
    std::vector<TSide> run;
    for (const TSide& s : all)
        if (only.empty() || only == s.Name) run.push_back(s);
    if (run.empty()) Fail("no side named '" + only + "'");

    // Warm-up, and the check that every copy side holds the same records.
    RawStepping(db);
    std::string digest;
    for (const TSide& s : run) {
        (sides.*s.Run)();
        if (!s.Copies) continue;
        std::string d = sides.Digest();
        if (digest.empty()) digest = d;
        else if (d != digest) Fail(std::string("side ") + s.Name + " holds other records: " + d + " against " + digest);
    }

    TInstructionCounter counter;
    std::vector<std::vector<double>> times(run.size()), ratios(run.size()), cpuRatios(run.size()), instructionRatios(run.size());
    std::vector<double> raw;
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < run.size(); ++i) {
            const TTiming a = Measure(counter, [&] { RawStepping(db); });
            const TTiming b = Measure(counter, [&] { (sides.*run[i].Run)(); });
            raw.push_back(a.Seconds);
            times[i].push_back(b.Seconds);
            ratios[i].push_back(b.Seconds / a.Seconds);
            cpuRatios[i].push_back(b.CpuSeconds / a.CpuSeconds);
            if (a.Instructions > 0 && b.Instructions >= 0)
                instructionRatios[i].push_back(static_cast<double>(b.Instructions) / static_cast<double>(a.Instructions));
        }
    std::printf("%d rows, %d rounds A B A B; raw sqlite3 stepping %.1f ms (median)\n", kRows, rounds, Median(raw) * 1000);
    for (size_t i = 0; i < run.size(); ++i) {
        auto [lo, hi] = std::minmax_element(ratios[i].begin(), ratios[i].end());
        std::printf("  %-13s %7.1f ms   ratio to raw stepping %.2f (%.2f-%.2f)", run[i].Name, Median(times[i]) * 1000,
                    Median(ratios[i]), *lo, *hi);
        auto [clo, chi] = std::minmax_element(cpuRatios[i].begin(), cpuRatios[i].end());
        std::printf(", CPU time %.2f (%.2f-%.2f)", Median(cpuRatios[i]), *clo, *chi);
        if (!instructionRatios[i].empty()) std::printf(", instructions %.2f", Median(instructionRatios[i]));
        std::printf("%s\n", run[i].Copies ? "   goal <= 1.5" : "");
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(BenchFile()).parent_path(), ec);
    return 0;
}

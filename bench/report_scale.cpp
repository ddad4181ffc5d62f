// Real reports at scale: report 0 (client cards) over a firm with N cards and report 54 (odometer
// control) over a firm with N fillings, each made by the console in a process of its own, beside
// libxlsxwriter writing the same cells (values, types and number formats read back from the
// report) in a process of its own. The sides run in turn (A B A B ...); the program prints, per
// report and size, the median time ratio with its spread, the peak-memory ratio, and the growth of
// the report's time from the smallest size to the largest. Goals: ratio <= 1.2, growth <= 11.
//
//   bench_report_scale [--bin DIR] [--sizes 10000,100000] [--rounds 5] [--keep]
//
// --keep leaves the scratch folder (each size's host folder with its database) for profiling.

#include "db/DemoDatabase.h"
#include "oracle/OraSQLite.h"
#include "rtl/DateUtils.h"
#include "support/XlsxReader.h"

#include <xlsxwriter.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFirm = 101;

struct TRunStats {
    double Seconds = 0;
    long PeakKb = 0;
};

std::string gSelf;  // this program, to run its helper modes in processes of their own

int Spawn(const std::vector<std::string>& args, bool quiet) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (quiet && (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))) _exit(126);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs Command through this program's --measure mode, a small process of its own, so that the
// peak memory it reports is the command's alone (a process forked from this one would inherit
// this one's high-water mark).
TRunStats Measured(const std::vector<std::string>& Command, const fs::path& Scratch) {
    fs::path result = Scratch / "measure.txt";
    std::vector<std::string> args{gSelf, "--measure", result.string()};
    args.insert(args.end(), Command.begin(), Command.end());
    if (Spawn(args, false) != 0) throw std::runtime_error("a benchmark process failed: " + Command[0]);
    TRunStats r;
    FILE* f = std::fopen(result.c_str(), "r");
    if (!f || std::fscanf(f, "%lf %ld", &r.Seconds, &r.PeakKb) != 2) throw std::runtime_error("no measurement");
    std::fclose(f);
    return r;
}

int MeasureMode(int argc, char** argv) {
    // --measure RESULT COMMAND...: wall time and peak memory of COMMAND, its output discarded
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[3], argv + 3);
        _exit(127);
    }
    int status = 0;
    struct rusage ru {};
    if (wait4(pid, &status, 0, &ru) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FILE* f = std::fopen(argv[2], "w");
    if (!f) return 1;
    std::fprintf(f, "%.6f %ld\n", seconds, ru.ru_maxrss);
    (void)argc;
    return std::fclose(f) == 0 ? 0 : 1;
}

void Exec(TSQLiteDatabase& db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db.Handle(), sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string e = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(e + " in: " + sql);
    }
}

std::vector<std::string> Columns(TSQLiteDatabase& db, const std::string& table) {
    std::vector<std::string> cols;
    TSQLiteStatement st(db.Handle(), "SELECT name FROM pragma_table_info('" + table + "')", "columns");
    while (st.Step()) cols.emplace_back(st.ColumnText(0));
    return cols;
}

long long Scalar(TSQLiteDatabase& db, const std::string& sql) {
    TSQLiteStatement st(db.Handle(), sql, "scalar");
    return st.Step() ? st.ColumnInt64(0) : 0;
}

// Copies the firm's cards, the rows that hang on them and its transactions Copies times, under new
// keys: copy k moves every card and row key by k * Stride and numbers its cards apart.
void Replicate(const std::string& file, int copies) {
    TSQLiteDatabase db(file, SQLITE_OPEN_READWRITE);
    Exec(db, "BEGIN");
    Exec(db, "CREATE TEMP TABLE k(n INTEGER PRIMARY KEY)");
    Exec(db, "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < " + std::to_string(copies) +
                 ") INSERT INTO k SELECT n FROM s");
    const std::string stride = "1000000";
    auto copy = [&](const std::string& table, const std::string& where) {
        std::vector<std::string> cols = Columns(db, table), exprs;
        for (const std::string& c : cols) {
            if (c == "id" || c == "card_id") exprs.push_back("t." + c + " + k.n * " + stride);
            else if (c == "gr_nomer") exprs.push_back("t.gr_nomer || printf('%06d', k.n)");
            else if (c == "elnum") exprs.push_back("CASE WHEN t.elnum IS NULL THEN NULL ELSE t.elnum || k.n END");
            else exprs.push_back("t." + c);
        }
        std::string list, sel;
        for (size_t i = 0; i < cols.size(); ++i) {
            list += (i ? ", " : "") + cols[i];
            sel += (i ? ", " : "") + exprs[i];
        }
        Exec(db, "INSERT INTO " + table + " (" + list + ") SELECT " + sel + " FROM " + table + " t, k WHERE " + where);
    };
    const std::string firmCards = "(SELECT id FROM card WHERE owner_id = " + std::to_string(kFirm) + " AND id < " + stride + ")";
    copy("card", "t.owner_id = " + std::to_string(kFirm) + " AND t.id < " + stride);
    for (const char* t : {"card_state_hist", "card_holder_hist", "purse", "card_limit"}) copy(t, "t.card_id IN " + firmCards);
    copy("trn", "t.card_id IN " + firmCards);
    Exec(db, "COMMIT");
}

struct TCase {
    int Report;
    const char* What;   // what N counts
    const char* Count;  // SQL: how many of them the firm has
};

const TCase kCases[] = {
    {0, "cards", "SELECT count(*) FROM card WHERE owner_id = 101"},
    {54, "fillings", "SELECT count(*) FROM trn WHERE client_id = 101 AND odometr IS NOT NULL AND id_operation IN (11, 12, 24, 25)"},
};

// The cells of the report's first sheet: values, types and number formats, kept in a plain file
// between the process that reads the report and the one that writes the cells again.
struct TCell {
    int Row = 0, Col = 0;
    bool Number = false;
    double Value = 0;
    std::string Text, Format;
};

void PutText(FILE* f, const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    std::fwrite(&n, sizeof n, 1, f);
    std::fwrite(s.data(), 1, n, f);
}

bool GetText(FILE* f, std::string& s) {
    uint32_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1) return false;
    s.resize(n);
    return std::fread(s.data(), 1, n, f) == n;
}

int DumpMode(const std::string& xlsx, const std::string& dump) {
    // --dump XLSX DUMP
    TXlsxFile book(xlsx);
    const TXlsxSheet& sheet = book.Sheet(size_t{0});
    FILE* f = std::fopen(dump.c_str(), "wb");
    if (!f) return 1;
    size_t count = 0;
    for (const auto& [rc, c] : sheet.Cells) {
        if (!c.HasValue) continue;
        int rowcol[2] = {rc.first - 1, rc.second - 1};
        char number = c.Type == "n" ? 1 : 0;
        double value = number ? c.Number() : 0;
        std::fwrite(rowcol, sizeof rowcol, 1, f);
        std::fwrite(&number, 1, 1, f);
        std::fwrite(&value, sizeof value, 1, f);
        PutText(f, number ? std::string() : c.Value);
        PutText(f, book.Format(c).NumberFormat);
        ++count;
    }
    std::printf("%zu\n", count);
    return std::fclose(f) == 0 ? 0 : 1;
}

int WriteMode(const std::string& dump, const std::string& out) {
    // --write DUMP OUT: the same cells written directly with libxlsxwriter
    FILE* f = std::fopen(dump.c_str(), "rb");
    if (!f) return 1;
    std::vector<TCell> cells;
    for (;;) {
        TCell c;
        int rowcol[2];
        char number = 0;
        if (std::fread(rowcol, sizeof rowcol, 1, f) != 1) break;
        if (std::fread(&number, 1, 1, f) != 1 || std::fread(&c.Value, sizeof c.Value, 1, f) != 1 || !GetText(f, c.Text) ||
            !GetText(f, c.Format))
            return 1;
        c.Row = rowcol[0];
        c.Col = rowcol[1];
        c.Number = number != 0;
        cells.push_back(std::move(c));
    }
    std::fclose(f);
    lxw_workbook* wb = workbook_new(out.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    std::map<std::string, lxw_format*> formats;
    for (const auto& c : cells) {
        lxw_format*& fmt = formats[c.Format];
        if (!fmt) {
            fmt = workbook_add_format(wb);
            if (!c.Format.empty() && c.Format != "General" && c.Format[0] != '#') format_set_num_format(fmt, c.Format.c_str());
        }
        auto row = static_cast<lxw_row_t>(c.Row);
        auto col = static_cast<lxw_col_t>(c.Col);
        if (c.Number) worksheet_write_number(ws, row, col, c.Value, fmt);
        else worksheet_write_string(ws, row, col, c.Text.c_str(), fmt);
    }
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    gSelf = fs::canonical("/proc/self/exe").string();
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--measure" && argc > 3) return MeasureMode(argc, argv);
    if (mode == "--dump" && argc == 4) return DumpMode(argv[2], argv[3]);
    if (mode == "--write" && argc == 4) return WriteMode(argv[2], argv[3]);
    fs::path bin = fs::path(gSelf).parent_path();
    std::vector<int> sizes{10000, 100000};
    int rounds = 5;
    bool keep = false;
    for (int i = 1; i < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--keep") {
            keep = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "usage: bench_report_scale [--bin DIR] [--sizes N,N...] [--rounds R] [--keep]\n");
            return 2;
        }
        std::string v = argv[i + 1];
        if (a == "--bin") bin = v;
        else if (a == "--rounds") rounds = std::max(1, std::atoi(v.c_str()));
        else if (a == "--sizes") {
            sizes.clear();
            std::stringstream ss(v);
            for (std::string p; std::getline(ss, p, ',');) sizes.push_back(std::atoi(p.c_str()));
        } else {
            std::fprintf(stderr, "usage: bench_report_scale [--bin DIR] [--sizes N,N...] [--rounds R] [--keep]\n");
            return 2;
        }
    }
    fs::path work = fs::temp_directory_path() / ("bench_report_scale_" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::path base = work / "base.db";
    BuildDemoDatabase(base.string());
    const std::string console = (bin / "quillon-console").string();
    int status = 0;
    for (const TCase& c : kCases) {
        long long have = 0;
        {
            TSQLiteDatabase db(base.string(), SQLITE_OPEN_READONLY);
            have = Scalar(db, c.Count);
        }
        std::map<int, double> reportMedian;
        for (int n : sizes) {
            fs::path home = work / ("r" + std::to_string(c.Report) + "_" + std::to_string(n));
            fs::path out = home / "out";
            fs::create_directories(out);
            fs::copy_file(base, home / "demo.db", fs::copy_options::overwrite_existing);
            int copies = std::max<long long>(0, (n + have - 1) / std::max<long long>(have, 1) - 1);
            Replicate((home / "demo.db").string(), copies);
            std::vector<std::string> args{console, "--home", home.string(), "--yes", "run", "--clients", std::to_string(kFirm),
                                          "--reports", std::to_string(c.Report), "--mode", "save", "--out", out.string()};
            if (c.Report == 54) {
                // the six months of the demo data
                TDateTime b = DefaultDemoBaseDate();
                args.insert(args.end(), {"--from", FormatDateTime("dd.mm.yyyy", b), "--to",
                                         FormatDateTime("dd.mm.yyyy", IncMonth(b, 6) - 1) + " 23:59:59"});
            }
            auto runReport = [&]() {
                for (const auto& e : fs::directory_iterator(out)) fs::remove_all(e.path());
                return Measured(args, home);
            };
            runReport();  // warm-up, and the cells for the other side
            std::string saved;
            for (const auto& e : fs::directory_iterator(out))
                if (e.path().extension() == ".xlsx") saved = e.path().string();
            if (saved.empty()) {
                std::fprintf(stderr, "report %d saved nothing at %d %s\n", c.Report, n, c.What);
                status = 1;
                continue;
            }
            fs::path dump = home / "cells.bin", direct = home / "direct.xlsx";
            if (Spawn({gSelf, "--dump", saved, dump.string()}, true) != 0) throw std::runtime_error("cannot read " + saved);
            size_t cellCount = 0;
            {
                TXlsxFile check(saved);
                for (const auto& [rc, cell] : check.Sheet(size_t{0}).Cells) cellCount += cell.HasValue ? 1 : 0;
            }
            std::vector<double> ratios, times;
            long peakA = 0, peakB = 0;
            for (int r = 0; r < rounds; ++r) {
                TRunStats a = runReport();
                TRunStats b = Measured({gSelf, "--write", dump.string(), direct.string()}, home);
                ratios.push_back(a.Seconds / b.Seconds);
                times.push_back(a.Seconds);
                peakA = std::max(peakA, a.PeakKb);
                peakB = std::max(peakB, b.PeakKb);
            }
            reportMedian[n] = Median(times);
            auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
            std::printf("report %2d, %7d %-8s (%zu cells): %.3f s, ratio to libxlsxwriter %.2f (%.2f-%.2f), peak memory %ld / %ld KiB = %.2f\n",
                        c.Report, n, c.What, cellCount, reportMedian[n], Median(ratios), *lo, *hi, peakA, peakB,
                        static_cast<double>(peakA) / static_cast<double>(std::max(peakB, 1L)));
        }
        if (reportMedian.size() >= 2)
            std::printf("report %2d, growth %d -> %d %s: %.2f\n", c.Report, reportMedian.begin()->first, reportMedian.rbegin()->first,
                        c.What, reportMedian.rbegin()->second / reportMedian.begin()->second);
    }
    if (keep) std::printf("kept %s\n", work.c_str());
    else fs::remove_all(work);
    return status;
}

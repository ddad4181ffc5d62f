// The main job as `make run` runs it: scripts/main-job.sh drives the console, the real module, its
// main form, the run pipeline and dispatch, and every report the demo firms can have comes out, with
// a private person's contract; and the console's run with bad input.

#include "platform/win/TempFolder.h"
#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct TRun {
    int code = -1;
    std::string out, err;
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string BinDir() {
    const char* bin = std::getenv("QUILLON_BIN_DIR");
    return bin ? bin : ".";
}

std::string SourceDir() {
    const char* src = std::getenv("QUILLON_SOURCE_DIR");
    return src ? src : QUILLON_DEFAULT_SOURCE_DIR;
}

TRun Shell(const std::string& Command) {
    TTempFolder io;
    std::string cmd = Command + " >" + Quoted(io / "out") + " 2>" + Quoted(io / "err") + " </dev/null";
    TRun r;
    int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = TTempFolder::Read(io / "out");
    r.err = TTempFolder::Read(io / "err");
    return r;
}

std::vector<std::string> Workbooks(const std::string& Folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(Folder))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(MainJob, SavesEveryOfferedReportAndPrintsTheSummaries) {
    TTempFolder out;
    TRun r = Shell(Quoted(SourceDir() + "/scripts/main-job.sh") + " " + Quoted(BinDir()) + " " + Quoted(out.Path()));
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::vector<std::string> books = Workbooks(out.Path());
    // every file is listed as saved, and every report of the catalogue but those for private persons
    // only, the one outside the operator's rights and the two without demo data is among them
    for (const std::string& b : books) EXPECT_TRUE(Has(r.out, b)) << b;
    EXPECT_GE(books.size(), 65u) << r.out;
    for (const char* caption : {"Количество_транзакций", "Кошельки_карт_клиентов.xlsx", "Карты_клиентов.xlsx",
                                "Карты_клиентов-2", "Карты_клиентов,_выданные_за_период",
                                "Кошельки_карт_клиентов_с_расходом_за_период", "Оборот_по_картам.xlsx",
                                "Акт_сверки", "Обороты_по_счетам_клиентов-2.xlsx", "Ведомость_возврата_документов"}) {
        SCOPED_TRACE(caption);
        auto it = std::find_if(books.begin(), books.end(), [&](const std::string& b) { return Has(b, caption); });
        ASSERT_NE(it, books.end());
        EXPECT_EQ(fs::path(*it).extension(), ".xlsx");
        TXlsxFile book(out / *it);
        EXPECT_GE(book.SheetCount(), 1u);
    }
    EXPECT_EQ(std::count_if(books.begin(), books.end(), [](const std::string& b) { return Has(b, "Договор_для_физических_лиц.doc"); }), 1);
    EXPECT_TRUE(Has(r.out, "Сохранены")) << r.out;
    EXPECT_FALSE(Has(r.out, "Не сформированы")) << r.out;

    // Report 26: each firm with transactions on its row with a count, and the report total.
    const std::vector<std::string> firms{"101", "104", "105", "150", "151", "152", "153", "160", "161", "162", "170", "180"};
    auto trn = std::find_if(books.begin(), books.end(), [](const std::string& b) { return Has(b, "транзакций"); });
    TXlsxFile book(out / *trn);
    const TXlsxSheet& sheet = book.Sheet("AmountTrnCount");
    std::vector<std::string> ids;
    std::vector<double> totals;
    double sum = 0;
    for (int row = 1; row <= 60; ++row) {
        const TXlsxCell* id = sheet.Cell(row, 1);
        const TXlsxCell* count = sheet.Cell(row, 7);
        if (id == nullptr || count == nullptr || count->Type != "n") continue;
        if (std::find(firms.begin(), firms.end(), id->Value) != firms.end()) {
            ids.push_back(id->Value);
            sum += count->Number();
        } else {
            totals.push_back(count->Number());
        }
    }
    for (const char* firm : {"101", "104", "105"}) EXPECT_NE(std::find(ids.begin(), ids.end(), firm), ids.end()) << firm;
    EXPECT_GT(sum, 0);
    EXPECT_EQ(totals, std::vector<double>{sum});  // the total line

    // A second run keeps the first one's workbooks: its own get new names beside them.
    TRun again =
        Shell(Quoted(SourceDir() + "/scripts/main-job.sh") + " " + Quoted(BinDir()) + " " + Quoted(out.Path()));
    EXPECT_EQ(again.code, 0) << again.err;
    std::vector<std::string> after = Workbooks(out.Path());
    EXPECT_EQ(after.size(), 2 * books.size());
    for (const std::string& b : books) EXPECT_NE(std::find(after.begin(), after.end(), b), after.end()) << b;
}

TEST(MainJob, APeriodThatEndsBeforeItBeginsWritesNothing) {
    TTempFolder home;
    std::string console = Quoted(BinDir() + "/quillon-console") + " --home " + Quoted(home.Path()) + " --yes";
    TRun r = Shell(console + " run --clients 101 --reports 26 --from 31.03.2026 --to 01.01.2026 --mode save --out " +
                   Quoted(home / "out"));
    // The module shows the period's error; no report is made, and the exit code says so.
    EXPECT_TRUE(Has(r.err, "31.03.2026")) << r.err;
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(!fs::exists(home / "out") || fs::is_empty(home / "out"));
}

}  // namespace

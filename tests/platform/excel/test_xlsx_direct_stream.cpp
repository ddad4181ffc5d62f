// A large sheet is deflated on worker threads and stored into the file piece by piece while it is
// still being written. A failure midway, with pieces already stored and others being deflated,
// must still fail the save cleanly: a clear error, no file left behind, the target untouched and
// no worker running; and the same workbook then saves whole.

#include "excel/Workbook.h"
#include "excel/XlsxDirectWriter.h"
#include "support/FileNames.h"
#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 40000;

size_t Threads() {
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// While it lives, writes past `bytes` into a file fail (EFBIG) as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit r = FOld;
        r.rlim_cur = std::min(bytes, FOld.rlim_max);
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        signal(SIGXFSZ, FOldSignal);
    }

private:
    rlimit FOld{};
    sighandler_t FOldSignal;
};

// Some 7 MB of sheet text (several tens of pieces, about 800 KB deflated) and a shared-strings
// table of more than 1 MB, which is deflated in pieces too.
void Build(TWorkbook& book) {
    TWorksheet* ws = book.AddSheet("Big");
    unsigned x = 12345;
    for (int r = 1; r <= kRows; ++r) {
        x = x * 1103515245u + 12345u;
        ws->Cells(r, 1).SetValue(static_cast<double>(x % 100000) / 7);
        ws->Cells(r, 2).SetValue("text " + std::to_string(x % 30000));
        ws->Cells(r, 3).SetValue("row " + std::to_string(r));
    }
    book.AddSheet("Small")->Range("A1").SetValue("small");
}

class XlsxDirectStreamTest : public ::testing::Test {
protected:
    fs::path Dir;
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("xlsxds_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) { return (Dir / name).string(); }
    std::vector<std::string> Files() { return SortedFileNames(Dir); }
};

TEST_F(XlsxDirectStreamTest, AFailureMidwayLeavesNoFileAndNoWorkerBehind) {
    struct {
        const char* Name;
        std::function<void(TWorksheet&)> Spoil;  // before the save
        rlim_t FileLimit;                        // 0: none
        const char* Expected;
    } cases[] = {
        {"a write refused after some pieces are stored", nullptr, 256 << 10, "the file cannot be written"},
        {"a cell refused on the last row",
         [](TWorksheet& ws) { ws.Cells(kRows, 3).SetValue(std::string("ab\xff" "c")); }, 0,
         "cell C40000: the text is not valid UTF-8"},
    };
    {
        std::ofstream old(Path("keep.xlsx"));
        old << "previous contents";
    }
    size_t threads = Threads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExcelApplication app;
        TWorkbook* book = app.AddWorkbook();
        Build(*book);
        if (c.Spoil) c.Spoil(*book->Sheet(0));
        try {
            std::unique_ptr<TFileSizeLimit> limit;
            if (c.FileLimit) limit = std::make_unique<TFileSizeLimit>(c.FileLimit);
            WriteXlsxWorkbookDirect(*book, Path("keep.xlsx"));
            ADD_FAILURE() << "no error";
        } catch (const EExcelError& e) {
            EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
        }
        EXPECT_EQ(Files(), std::vector<std::string>{"keep.xlsx"});
        EXPECT_EQ(Threads(), threads);
    }
    std::ifstream in(Path("keep.xlsx"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "previous contents");
}

TEST_F(XlsxDirectStreamTest, AManyPieceSheetAndStringTableReadBackWhole) {
    TExcelApplication app;
    TWorkbook* book = app.AddWorkbook();
    Build(*book);
    std::string path = WriteXlsxWorkbookDirect(*book, Path("big.xlsx"));
    TXlsxFile x(path);
    const TXlsxSheet& s = x.Sheet("Big");
    unsigned v = 12345;
    for (int r = 1; r <= kRows; ++r) {
        v = v * 1103515245u + 12345u;
        if (r % 997 != 0 && r != 1 && r != kRows) continue;
        SCOPED_TRACE(r);
        ASSERT_NE(s.Cell(r, 3), nullptr);
        EXPECT_DOUBLE_EQ(s.Cell(r, 1)->Number(), static_cast<double>(v % 100000) / 7);
        EXPECT_EQ(s.Cell(r, 2)->Value, "text " + std::to_string(v % 30000));
        EXPECT_EQ(s.Cell(r, 3)->Value, "row " + std::to_string(r));
    }
    EXPECT_EQ(s.Cells.size(), 3u * kRows);
    EXPECT_EQ(x.Sheet("Small").Cell("A1")->Value, "small");
}

}  // namespace

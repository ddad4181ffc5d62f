// Number formats of the saved workbooks, through the main form on the demo database: a figure of one
// kind shows the same places in a row, its subtotal and its total (quantities the amount places of
// the installation, money the cost places), and counts, limits and readings a client would sum are
// number cells, not texts.

#include "DispatchFixture.h"

#include <regex>

using namespace dispatch_test;

namespace {

enum class TKind { Quantity, Money, Whole };

struct TRun {
    const char* Name;
    std::vector<int> Clients;
    std::vector<int> Reports;
    std::function<void(TAmountFrm&)> Options;
};

// Rows of a sheet whose texts match Label (a regular expression searched in every text cell of the
// row); their cell in Column, where it has a value, must be a number cell of the kind's places.
struct TFormatCase {
    const char* Run;
    const char* File;
    const char* Sheet;
    const char* Label;
    const char* Column;
    TKind Kind;
};

const TRun kRuns[] = {
    {"default", {101, 104}, {5, 9, 14, 17, 20, 54}, [](TAmountFrm&) {}},
    // report 9 grouped by service: the service footer stands between the rows and the currency total
    {"by service", {104}, {9}, [](TAmountFrm& F) { F.Comp<TRadioGroup>("RadioGroupClient")->SetItemIndex(1); }},
};

const TFormatCase kCases[] = {
    // report 9: the currency total of a litre purse counts litres, of the rouble purse money
    {"default", "Оборот_по_клиенту.xlsx", "TransactionOfServices", "^Итого: (Аи-95|Дизельное топливо)$", "E",
     TKind::Quantity},
    {"default", "Оборот_по_клиенту.xlsx", "TransactionOfServices", "^Итого: Рубли$", "E", TKind::Money},
    {"by service", "Оборот_по_клиенту.xlsx", "TransactionOfServices", "^Итого: Дизельное топливо$", "E",
     TKind::Quantity},
    {"by service", "Оборот_по_клиенту.xlsx", "TransactionOfServices", "^Итого: Дизельное топливо$", "H",
     TKind::Quantity},
    // report 14: the litres of a row as those of the card footer that sums them
    // (a transaction row names its point of service)
    {"default", "Оборот_по_картам_ЭКФЦ", "EPFP", "^АЗС ", "F", TKind::Quantity},
    {"default", "Оборот_по_картам_ЭКФЦ", "EPFP", "^АЗС ", "J", TKind::Money},
    // report 17: the client footer as the rows above it
    {"default", "Оборот_по_ценам", "ClientPrice", "^Итого:$", "I", TKind::Quantity},
    {"default", "Оборот_по_ценам", "ClientPrice", "^Итого:$", "L", TKind::Quantity},
    {"default", "Оборот_по_ценам", "ClientPrice", "^Итого:$", "AJ", TKind::Quantity},
    {"default", "Оборот_по_ценам", "ClientPrice", "^Итого:$", "K", TKind::Money},
    {"default", "Оборот_по_ценам", "ClientPrice", "^Итого:$", "AK", TKind::Money},
    {"default", "Оборот_по_ценам", "ClientPrice", "^\\d\\d\\.\\d\\d\\.\\d{4} - ", "L", TKind::Quantity},
    // report 5: the day limit of a rouble purse
    {"default", "Карты_клиентов,_выданные_за_период.xlsx", "PurseCard", "^Рубли", "I", TKind::Money},
    // report 20: the number of cards per state under each client
    {"default", "Статистика_по_картам_клиентов", "StatClientCard", "^(В работе|Утеряна|Карта добавлена)$", "E",
     TKind::Whole},
    // report 54: the previous reading beside the current one
    {"default", "Контроль_по_показаниям_одометра.xlsx", "OdometrControl", "^АЗС ", "I", TKind::Whole},
    {"default", "Контроль_по_показаниям_одометра.xlsx", "OdometrControl", "^АЗС ", "J", TKind::Whole},
};

// The places after the decimal point of a number format's first section; -1 for General.
int PlacesOf(const std::string& Format) {
    if (Format.empty() || Format == "General") return -1;
    std::string first = Format.substr(0, Format.find(';'));
    first = std::regex_replace(first, std::regex("\"[^\"]*\""), "");
    std::smatch m;
    if (!std::regex_search(first, m, std::regex("\\.([0#]+)"))) return 0;
    return static_cast<int>(m[1].length());
}

int ColumnOf(const std::string& Letters) {
    int n = 0;
    for (char c : Letters) n = n * 26 + (c - 'A' + 1);
    return n;
}

const std::string* FileWith(const std::vector<std::string>& Files, const std::string& Part) {
    for (const std::string& f : Files)
        if (f.find(Part) != std::string::npos) return &f;
    return nullptr;
}

class NumberFormats : public DispatchTest {
protected:
    int Places(const char* Name) {
        return Scalar(std::string("SELECT value FROM KV.ora_pkg_var WHERE package = 'PARAM_PACK' AND name = '") + Name +
                      "'")
            .AsInteger();
    }
};

TEST_F(NumberFormats, AFigureOfOneKindShowsTheSamePlacesAndIsANumberCell) {
    const int quantity = Places("DIGITS_AFTER_POINT_AMOUNT");
    const int money = Places("DIGITS_AFTER_POINT_COST");
    ASSERT_NE(quantity, money) << "the demo settings must tell quantities from money";
    Open();
    for (const TRun& run : kRuns) {
        SCOPED_TRACE(run.Name);
        std::filesystem::remove_all(Out());
        std::filesystem::create_directories(Out());
        Mark(run.Clients);
        for (int i = 0; i < Form->RepItemBox()->Count(); ++i) Form->RepItemBox()->SetChecked(i, false);
        Check(run.Reports);
        SaveMode();
        run.Options(*Form);
        Form->RunReports();
        const std::vector<std::string> files = Files();
        ASSERT_EQ(files.size(), run.Reports.size()) << LastSummary();
        for (const TFormatCase& c : kCases) {
            if (std::string(c.Run) != run.Name) continue;
            SCOPED_TRACE(std::string(c.File) + " " + c.Sheet + " " + c.Label + " column " + c.Column);
            const std::string* file = FileWith(files, c.File);
            ASSERT_NE(file, nullptr);
            TXlsxFile book(Out() + "/" + *file);
            const TXlsxSheet& sheet = book.Sheet(c.Sheet);
            const std::regex label(c.Label);
            const int col = ColumnOf(c.Column);
            std::set<int> rows;
            for (const auto& [pos, cell] : sheet.Cells)
                if (cell.Type != "n" && std::regex_search(cell.Value, label)) rows.insert(pos.first);
            int checked = 0;
            for (int r : rows) {
                const TXlsxCell* cell = sheet.Cell(r, col);
                if (cell == nullptr || !cell->HasValue || cell->Value.empty()) continue;
                SCOPED_TRACE("row " + std::to_string(r) + " value " + cell->Value);
                ++checked;
                EXPECT_EQ(cell->Type, "n") << "a figure stored as text";
                const int places = PlacesOf(book.Format(*cell).NumberFormat);
                switch (c.Kind) {
                    case TKind::Quantity: EXPECT_EQ(places, quantity); break;
                    case TKind::Money: EXPECT_EQ(places, money); break;
                    case TKind::Whole: EXPECT_LE(places, 0); break;
                }
            }
            EXPECT_GT(checked, 0) << "no such figure in the sheet";
        }
    }
}

}  // namespace

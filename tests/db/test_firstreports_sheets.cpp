// The sheets of the template workbook for the card lists, card purses and transaction counts: the
// workbook reads, every cell lies in a band of its report, every cell expression names a field the
// report provides, and the fixed, marker, money and group cells hold what the report expects there.
#include "FormReposit/uEXLBaseCorvaneLabels.h"
#include "excel/Address.h"
#include "excel/SpreadsheetML.h"
#include "excel/Workbook.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// The workbook as the build installs it beside the console.
std::string FromEnvironment(const char* variable, const fs::path& relative) {
    const char* dir = std::getenv(variable);
    if (dir == nullptr) throw std::runtime_error(std::string(variable) + " is not set: run the tests through ctest");
    return (fs::path(dir) / relative).string();
}

std::string InstalledTemplate() { return FromEnvironment("QUILLON_BIN_DIR", "ReportTemplates/AmountReport_KV.xls"); }
std::string SourceTemplate() { return FromEnvironment("QUILLON_SOURCE_DIR", "templates/ReportTemplates/AmountReport_KV.xls"); }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const TWorkbook& Book() {
    static TWorkbook* book = [] {
        auto* b = new TWorkbook();
        ReadSpreadsheetML(InstalledTemplate(), *b);
        return b;
    }();
    return *book;
}

struct SheetCase {
    const char* Sheet;
    uint32_t Groups;                      // the report's own label groups (set value)
    std::vector<std::string> Fields;      // DS fields
    std::vector<std::string> Numeric;     // the numeric ones
    std::vector<std::string> Bands;       // band ranges, group-header variants included
    std::vector<std::pair<std::string, std::string>> Cells;  // fixed, marker, money and group cells
    std::vector<std::string> OwnFields = {};                 // dictionary fields of the report's own
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.Sheet; }

const std::vector<SheetCase>& Sheets() {
    static const std::vector<SheetCase> cases = {
        {"AmountCardsClient", 0x8,
         {"ID", "CLIENT_NAME", "GRAFNUM", "STATE", "CARDTYPE", "DATA_VYDACHI", "DATA_IZYATIYA", "CrdCount", "CrdCountInWork"},
         {"ID", "CrdCount", "CrdCountInWork"},
         {"A1:J7", "A8:J9", "A11:J12", "A13:J13", "A15:J15", "A16:J26"},
         {{"A8", "#DS.CLIENT_NAME"}, {"A11", "#resState: #DS.STATE"}, {"F15", "#DS.CrdCount"}, {"J15", "#DS.CrdCountInWork"}}},
        {"AmountClientBalance", 0x3C80,
         {"ID_CLIENT", "CLIENT_NAME", "ID_CURRENCY", "DATEOF", "CURRENCY", "OPERATION", "MARK", "SUMPRICE", "PL_INF",
          "Amount_Add", "Amount_Disc"},
         {"ID_CLIENT", "ID_CURRENCY", "MARK", "SUMPRICE", "Amount_Add", "Amount_Disc"},
         {"A1:J7", "A8:J9", "A10:J12", "A13:K13", "A15:K15", "A16:J26"},
         {{"A8", "#DS.CLIENT_NAME"}, {"H13", "#DS.SUMPRICE"}, {"K13", "#DS.ID_CURRENCY"}, {"G15", "#DS.Amount_Add"},
          {"I15", "#DS.Amount_Disc"}, {"K15", "#DS.ID_CURRENCY"}}},
        {"AmountCashsCardClient", 0x1408,
         {"ID_CLIENT", "Client_Name", "CLIENT_CONTRACT", "Graf_num", "Owner", "STATE", "ID_CURRENCY", "CURRENCY", "SCHEME",
          "BALANCE", "DAY_LIMIT", "TYPE_LIMIT"},
         {"ID_CLIENT", "ID_CURRENCY", "BALANCE"},
         {"A1:K7", "A10:K11", "A8:K9", "A13:K13", "A15:L15", "A17:L17", "A18:K28"},
         {{"A8", "#DS.Client_Name"}, {"A10", "#DS.Client_Name"}, {"A11", "#DS.CLIENT_CONTRACT"}, {"A13", "#DS.Graf_num"},
          {"H15", "#DS.BALANCE"}, {"I15", "#DS.DAY_LIMIT"}, {"J15", "#DS.TYPE_LIMIT"}, {"K13", "#DS.STATE"},
          {"L15", "#DS.ID_CURRENCY"}, {"H17", "#SUM(DS.BALANCE)"}, {"L17", "#DS.ID_CURRENCY"}}},
        {"PurseCard", 0x1808,
         {"ID_CLIENT", "Client_Name", "Graf_num", "Owner", "ID_CURRENCY", "CURRENCY", "SCHEME", "BALANCE", "DAY_LIMIT",
          "TYPE_LIMIT", "DATEOF", "OPERATION"},
         {"ID_CLIENT", "ID_CURRENCY", "BALANCE"},
         {"A1:K7", "A8:K9", "A11:K11", "A13:L13", "A14:K24"},
         {{"A8", "#DS.Client_Name"}, {"A11", "#DS.Graf_num"}, {"H13", "#DS.BALANCE"}, {"I13", "#DS.DAY_LIMIT"},
          {"L13", "#DS.ID_CURRENCY"}}},
        {"DataOnClients", 0x4804,
         {"client", "name_info", "info"},
         {},
         {"A1:H4", "A5:E5", "A6:E6", "A7:E8", "A8:H36"},
         {{"A5", "#DS.client"}, {"A6", "#DS.name_info"}, {"C6", "#DS.info"}}},
        {"CardExpense", 0x100A,
         {"ID_CLIENT", "Client_Name", "Graf_num", "Owner", "ID_CURRENCY", "CURRENCY", "SCHEME", "BALANCE", "DAY_LIMIT",
          "TYPE_LIMIT", "SERVED", "REST"},
         {"ID_CLIENT", "ID_CURRENCY", "BALANCE", "SERVED", "REST"},
         {"A1:L7", "A8:L9", "A11:L11", "A13:M13", "A14:L24"},
         {{"A8", "#DS.Client_Name"}, {"I9", "#resshrOutBlncAccEndPeriod:"}, {"J9", "#DS.REST"}, {"A11", "#DS.Graf_num"},
          {"H13", "#DS.BALANCE"}, {"I13", "#DS.SERVED"}, {"J13", "#DS.DAY_LIMIT"}, {"M13", "#DS.ID_CURRENCY"}}},
        {"BalanceOfAccount", 0x1084,
         {"client", "service_name", "balance_account", "overdraft", "size_overdraft", "dl_inform_barrier",
          "dl_alarm_barrier", "wl_inform_barrier", "wl_alarm_barrier", "ml_inform_barrier", "ml_alarm_barrier",
          "signal_status", "TEMP_CREDIT", "id_service"},
         {"balance_account", "overdraft", "dl_inform_barrier", "dl_alarm_barrier", "wl_inform_barrier",
          "wl_alarm_barrier", "ml_inform_barrier", "ml_alarm_barrier", "signal_status", "TEMP_CREDIT", "id_service"},
         {"A1:O5", "A6:O6", "A7:O7", "A8:O8", "A11:O22"},
         {{"B6", "#DS.client"}, {"O6", "#DS.signal_status"}, {"D7", "#DS.balance_account"}, {"H7", "#DS.dl_inform_barrier"},
          {"M7", "#DS.ml_alarm_barrier"}, {"N7", "#DS.TEMP_CREDIT"}, {"O7", "#DS.id_service"}}},
        {"AmountTrnCount", 0x20C,
         {"ID", "WHO", "CLIENT_NAME", "TRN_COUNT"},
         {"ID", "WHO", "TRN_COUNT"},
         {"A1:G7", "A10:G10", "A12:G20"},
         {{"B10", "#DS.CLIENT_NAME"}, {"G10", "#DS.TRN_COUNT"}, {"G12", "#SUM(DS.TRN_COUNT)"}}},
        {"SmallFormatCashsCardClnt", 0x1008,
         {"ID_CLIENT", "Client_Name", "CLIENT_CONTRACT", "Graf_num", "Owner", "STATE", "DATE_STATE"},
         {"ID_CLIENT"},
         {"A1:I7", "A10:I11", "A8:I9", "A12:I12", "A14:I14", "A14:I17"},
         {{"A8", "#DS.Client_Name"}, {"A10", "#DS.Client_Name"}, {"A11", "#DS.CLIENT_CONTRACT"}, {"F12", "#DS.STATE"},
          {"G12", "#DS.DATE_STATE"}}},
        {"PurseCard2", 0x1808,
         {"Client_Name", "CardCountAtBegin", "GivedCardCount", "ReturnedCardCount", "DeltaCount", "CardCountAtEnd"},
         {"CardCountAtBegin", "GivedCardCount", "ReturnedCardCount", "DeltaCount", "CardCountAtEnd"},
         {"A1:H7", "A9:H9", "A11:H17"},
         {{"A9", "#DS.Client_Name"}, {"H9", "#DS.CardCountAtEnd"}, {"H11", "#SUM(DS.CardCountAtEnd)"}}},
        {"AmountCardActivity", 0x3E80,
         {"CLIENT_NAME", "ACTIVITY", "GR_NUMBER", "Active", "Inactive"},
         {"Active", "Inactive"},
         {"A1:E8", "A9:E9", "A10:D10", "A11:E11", "A12:E12", "A13:E14", "A15:E24"},
         {{"A9", "#DS.CLIENT_NAME"}, {"A10", "#DS.ACTIVITY"}, {"A11", "#DS.GR_NUMBER"}, {"D11", "#DS.Active"},
          {"E11", "#DS.Inactive"}, {"D12", "#SUM(DS.Active)"}, {"E13", "#SUM(DS.Inactive)"}}},
        {"CountCard", 0x200216,
         {"NUM_ORDER", "ID", "NAME", "TKO", "TKOBL", "TKD", "TKDBL", "ALL_TKBL", "ALL_TK", "TKO_WORK", "TKD_WORK",
          "ALL_TK_WORK"},
         {"NUM_ORDER", "ID", "TKO", "TKOBL", "TKD", "TKDBL", "ALL_TKBL", "ALL_TK", "TKO_WORK", "TKD_WORK", "ALL_TK_WORK"},
         {"A1:N8", "A9:N9", "A11:N17"},
         {{"A9", "#DS.NUM_ORDER"}, {"D9", "#DS.NAME"}, {"N9", "#DS.ALL_TK_WORK"}, {"K11", "#SUM(DS.ALL_TK)"}}},
        {"AmountCardService", 0x70A,
         {"ID", "NAME", "GRAFNUM", "STATE", "NAME_GROUP", "OWNER"},
         {"ID"},
         {"A1:K6", "A7:K8", "A10:K11", "A12:K13", "A14:K14", "A15:K15", "A16:K17", "A18:K19", "A20:K30"},
         {{"A2", "не обслуживавшиеся с #report_date"}, {"A7", "Группа клиентов: #DS.NAME_GROUP"}, {"A10", "#DS.NAME"},
          {"A12", "#resState: #DS.STATE"}, {"A14", "#DS.GRAFNUM"}},
         {"report_date"}},
        {"ClientCardAccountStatus", 0x388E,
         {"id_client", "client_name", "account_id", "account_name", "account_balance", "state_name", "cards_in_work",
          "cards_blocked", "sl_alarm_barrier", "sl_inform_barrier", "wl_alarm_barrier", "wl_inform_barrier",
          "ml_alarm_barrier", "ml_inform_barrier"},
         {"id_client", "account_id", "account_balance", "cards_in_work", "cards_blocked", "sl_alarm_barrier",
          "sl_inform_barrier", "wl_alarm_barrier", "wl_inform_barrier", "ml_alarm_barrier", "ml_inform_barrier"},
         {"A1:O7", "A9:O9", "A10:O10", "A11:O11", "A13:O19"},
         {{"A2", "#resOnDate #sysdate"}, {"A9", "[#DS.id_client] #DS.client_name"}, {"H10", "#DS.account_balance"},
          {"I10", "#DS.sl_alarm_barrier"}, {"J10", "#DS.sl_inform_barrier"}, {"K10", "#DS.wl_alarm_barrier"},
          {"L10", "#DS.wl_inform_barrier"}, {"M10", "#DS.ml_alarm_barrier"}, {"N10", "#DS.ml_inform_barrier"}},
         {"sysdate"}},
    };
    return cases;
}

// Every non-empty cell of a sheet with its A1 address.
std::vector<std::pair<std::string, std::string>> Texts(const TWorksheet& ws) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int r = 1; r <= ws.RowCount(); ++r) {
        const TRowData* rd = ws.RowData(r);
        if (rd == nullptr) continue;
        for (const TCell& c : rd->Cells) {
            if (c.Kind == TCellKind::String) {
                out.emplace_back(CellAddress(r, c.Col), c.Str);
            } else if (c.Kind != TCellKind::Empty || c.HasFormula()) {
                out.emplace_back(CellAddress(r, c.Col), "(not a text)");
            }
        }
    }
    return out;
}

bool NameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The problems of the expressions of one cell text: "#Name", "#DS.FIELD" and "#SUM(DS.FIELD)".
std::vector<std::string> Problems(const std::string& text, const SheetCase& c, const std::set<std::string>& dictionary) {
    std::vector<std::string> out;
    auto inDs = [&](const std::string& f, const std::vector<std::string>& list) {
        for (const std::string& x : list)
            if (SameText(x, f)) return true;
        return false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '#') continue;
        size_t j = i + 1;
        bool sum = StartsText("SUM(", text.substr(j));
        if (sum) j += 4;
        size_t start = j;
        while (j < text.size() && NameChar(text[j])) ++j;
        std::string name = text.substr(start, j - start);
        if (name.empty()) {
            out.push_back("a bare '#' in \"" + text + "\"");
            continue;
        }
        std::string field;
        if (j < text.size() && text[j] == '.') {
            size_t f = ++j;
            while (j < text.size() && NameChar(text[j])) ++j;
            field = text.substr(f, j - f);
        }
        if (sum) {
            if (j >= text.size() || text[j] != ')') out.push_back("an unclosed #SUM in \"" + text + "\"");
            if (!SameText(name, "DS") || !inDs(field, c.Numeric)) out.push_back("#SUM of no numeric DS field: " + text);
        } else if (!field.empty()) {
            if (!SameText(name, "DS") || !inDs(field, c.Fields)) out.push_back("no DS field " + name + "." + field);
        } else if (dictionary.count(UpperCase(name)) == 0) {
            out.push_back("no dictionary field " + name);
        }
        i = j - 1;
    }
    return out;
}

// The dictionary of the report: the framework's fixed fields and legend lines, and the label
// fields of its groups joined to the base groups.
std::set<std::string> Dictionary(uint32_t groups) {
    std::set<std::string> d;
    for (const char* f : {"Title", "DT1", "DT2", "DTReport", "DateCaption", "Emitent", "UserName"}) d.insert(UpperCase(f));
    for (int i = 1; i <= 12; ++i) d.insert(UpperCase("SummaryDataInfo" + std::to_string(i)));
    TLabelGroups all = TLabelGroups::FromValue(groups) + TLabelGroups{0, lgCommon, lgSignatures};
    ForEachPassLabel(all, all, [&](const TLabelDef& l) { d.insert(UpperCase(std::string("res") + l.Name)); });
    return d;
}

TEST(TemplateWorkbook, IsInstalledAsWrittenAndHoldsTheSheetsInCatalogueOrder) {
    ASSERT_TRUE(fs::exists(InstalledTemplate())) << InstalledTemplate();
    EXPECT_TRUE(ReadAll(InstalledTemplate()) == ReadAll(SourceTemplate()))
        << InstalledTemplate() << " differs from " << SourceTemplate();
    const TWorkbook& book = Book();
    std::vector<std::string> names;
    for (int i = 0; i < book.SheetCount(); ++i) names.push_back(book.Sheet(i)->Name());
    std::vector<std::string> expected;
    for (const SheetCase& c : Sheets()) expected.push_back(c.Sheet);
    // later reports add their sheets; these keep their order
    std::vector<std::string> present;
    for (const std::string& n : names)
        for (const std::string& e : expected)
            if (n == e) present.push_back(n);
    EXPECT_EQ(present, expected);
}

class TemplateSheet : public ::testing::TestWithParam<SheetCase> {
protected:
    const TWorksheet& Sheet() {
        TWorksheet* ws = Book().FindSheet(GetParam().Sheet);
        if (ws == nullptr) throw std::runtime_error(std::string("no sheet ") + GetParam().Sheet);
        return *ws;
    }
};

TEST_P(TemplateSheet, WritesEveryCellThroughABand) {
    std::vector<TCellRect> bands;
    for (const std::string& b : GetParam().Bands) {
        TCellRect r;
        ASSERT_TRUE(TryParseArea(b, r)) << b;
        bands.push_back(r);
    }
    for (const auto& [address, text] : Texts(Sheet())) {
        TCellRect cell;
        ASSERT_TRUE(TryParseArea(address, cell));
        bool inside = false;
        for (const TCellRect& b : bands)
            inside = inside || (cell.Top >= b.Top && cell.Top <= b.Bottom && cell.Left >= b.Left && cell.Left <= b.Right);
        EXPECT_TRUE(inside) << address << " \"" << text << "\" lies outside every band";
    }
}

TEST_P(TemplateSheet, NamesOnlyFieldsTheReportProvides) {
    std::set<std::string> dictionary = Dictionary(GetParam().Groups);
    for (const std::string& f : GetParam().OwnFields) dictionary.insert(UpperCase(f));
    int expressions = 0;
    for (const auto& [address, text] : Texts(Sheet())) {
        for (const std::string& p : Problems(text, GetParam(), dictionary)) ADD_FAILURE() << address << ": " << p;
        expressions += text.find('#') != std::string::npos;
    }
    EXPECT_GT(expressions, 10);
}

TEST_P(TemplateSheet, HoldsWhatTheReportCodeReliesOn) {
    std::map<std::string, std::string> texts;
    for (const auto& [address, text] : Texts(Sheet())) texts[address] = text;
    for (const auto& [address, expected] : GetParam().Cells) EXPECT_EQ(texts[address], expected) << address;
}

INSTANTIATE_TEST_SUITE_P(Reports, TemplateSheet, ::testing::ValuesIn(Sheets()),
                         [](const ::testing::TestParamInfo<SheetCase>& i) { return std::string(i.param.Sheet); });

// The checker itself: misspelt names are caught.
TEST(TemplateExpressions, CatchUnknownNames) {
    SheetCase c{"X", 0x8, {"GRAFNUM", "CrdCount"}, {"CrdCount"}, {}, {}};
    std::set<std::string> d = Dictionary(c.Groups);
    struct {
        const char* Text;
        size_t Problems;
    } cases[] = {{"#DS.GRAFNUM", 0}, {"#ds.grafnum", 0}, {"#resCardGNum: #DS.CrdCount", 0}, {"#SUM(DS.CrdCount)", 0},
                 {"#DS.GRAFNUMBER", 1}, {"#SUM(DS.GRAFNUM)", 1}, {"#resNoSuchLabel", 1}, {"#resTotalReport", 1},
                 {"#Titel #DT3", 2}, {"#OTHER.GRAFNUM", 1}, {"# alone", 1}};
    for (const auto& k : cases) EXPECT_EQ(Problems(k.Text, c, d).size(), k.Problems) << k.Text;
}

}  // namespace

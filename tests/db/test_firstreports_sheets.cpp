// The sheets of the template workbook for the card lists, card purses and transaction counts: the
// workbook reads, every cell lies in a band of its report, every cell expression names a field the
// report provides, and the fixed, marker, money and group cells hold what the report expects there.
#include "FormReposit/uEXLBaseCorvaneLabels.h"
#include "excel/Address.h"
#include "excel/SpreadsheetML.h"
#include "excel/Workbook.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cctype>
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
    // Joins a directory named by an environment variable with a path below it. Only the tests that
    // touch a workbook file come here. The table of sheets is built from literals, so the tests
    // can be listed without the variables being set.
    const char* dir = std::getenv(variable);
    // A missing variable is reported by name together with the way to run the tests. The exception
    // leaves the test body, and GoogleTest turns it into a failure of that test. Without this
    // check a null pointer would go into the path constructor.
    if (dir == nullptr) throw std::runtime_error(std::string(variable) + " is not set: run the tests through ctest");
    return (fs::path(dir) / relative).string();
}

// The tests of the sheets read this copy, the one that stands beside the program. The copy in the
// source tree is used once, to compare the two files byte by byte, so a build that did not refresh
// the installed workbook is noticed there.
std::string InstalledTemplate() { return FromEnvironment("QUILLON_BIN_DIR", "ReportTemplates/AmountReport_KV.xls"); }
std::string SourceTemplate() { return FromEnvironment("QUILLON_SOURCE_DIR", "templates/ReportTemplates/AmountReport_KV.xls"); }

// Opened as binary, so line endings and every other byte count in the comparison. A file that
// cannot be opened gives an empty string and no error. That is why the caller checks that the
// installed workbook exists first: two unreadable files would otherwise compare as equal.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses the workbook at the first call and hands the same object to every later one, as reading
// it anew for each sheet and test would repeat the same work. Tests get a const reference and must
// not change it, because they all share it.
const TWorkbook& Book() {
    // A static local is initialised once. If reading throws, it stays uninitialised and the next
    // call tries again, so with a missing or broken workbook each test that needs it reports the
    // reason itself. The object is never deleted and so takes no part in the destruction order at
    // program exit.
    static TWorkbook* book = [] {
        auto* b = new TWorkbook();
        ReadSpreadsheetML(InstalledTemplate(), *b);
        return b;
    }();
    return *book;
}

// One sheet and what its report offers to it. The entries are written as positional initialisers,
// so the order of the members is part of the table's format: a new member belongs at the end, with
// a default. The last three can be left out, but only from the end. An entry that needs
// TotalsFields therefore also writes OwnFields and MinExpressions, if only as {} and 11.
struct SheetCase {
    // Used in three ways: to find the sheet in the workbook, to check the order of the sheets, and
    // to form the test name. For the last, characters other than letters and digits become "_", so
    // two sheets must not differ in such a character alone.
    const char* Sheet;
    // Decides which "#res..." labels the sheet may use. Dictionary adds the base groups, so they
    // need not be included here. With the value 0x8, for instance, resCardGNum is known and
    // resTotalReport is not, as the test of the checker at the end shows.
    uint32_t Groups;                      // the report's own label groups (set value)
    // Names that may follow "#DS.". They are compared without regard to case, so "#ds.month_1" on
    // the sheet DocClientReturn matches MONTH_1 in its list. The order does not matter, because
    // each name is searched for in the whole list.
    std::vector<std::string> Fields;      // DS fields
    // Looked at only for #SUM, and there instead of Fields. A number that a sheet both shows and
    // sums therefore has to stand in both lists. With an empty list, as for DataOnClients, each
    // #SUM on the sheet is reported.
    std::vector<std::string> Numeric;     // the numeric ones
    // Ranges may overlap or repeat, since a cell needs just one that contains it. Rows between
    // them are gaps that must stay blank: AmountCardsClient has A8:J9 and then A11:J12, so a text
    // in row 10 would be reported as lying outside.
    std::vector<std::string> Bands;       // band ranges, group-header variants included
    // Pairs of address and exact text, compared with regard to case, unlike the field names. An
    // empty text demands that the cell be blank. The address has to be spelt as CellAddress gives
    // it, such as "A8", because it is looked up as a plain string.
    std::vector<std::pair<std::string, std::string>> Cells;  // fixed, marker, money and group cells
    // Names the sheet uses directly after the "#", without a data set. They are added to the
    // dictionary of this one sheet: "POS" lets "#POS" pass on CardClientsOperations, while the
    // same text would be reported on a sheet that does not list it.
    std::vector<std::string> OwnFields = {};                 // dictionary fields of the report's own
    // The least number of cells with a "#" in them. It keeps a sheet that was read as blank from
    // passing for want of anything to complain about. Cells are counted, not expressions, so a
    // cell with two names adds one. ClientList sets 8 and ClientsCover 5.
    int MinExpressions = 11;                                 // fewer only on a sheet of a few cells
    // Matched as a whole, data set and field together and without regard to case, as
    // "DS_2.SERVICE" for a cell "#DS_2.SERVICE". They serve plain references only: #SUM accepts no
    // data set but DS.
    std::vector<std::string> TotalsFields = {};              // "SET.FIELD" of blocks written after the build
};

// GoogleTest prints the parameter with each failure. Without this overload it would dump the bytes
// of the struct, vectors included; the sheet name is what a reader needs to find the entry.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.Sheet; }

// The fields of the turnover by prices: the row's own, then PRICE_i, AMOUNT_i, SUMPRICE_i of the ten
// service groups, then the totals sheet's periods or the other sheet's row totals.
std::vector<std::string> PriceFields(bool Totals, bool NumericOnly) {
    // NumericOnly is tested first, so for the numeric list both sheets start with the same two
    // names. Otherwise the start depends on Totals: the totals sheet has no DATE_OF. In all the
    // lists come to 36 names for ClientPrice, 34 of them numeric, and 43 for ClientPriceTotal, 32
    // of them numeric.
    std::vector<std::string> f = NumericOnly ? std::vector<std::string>{"ID_CLIENT", "NUM_STR"}
                                 : Totals    ? std::vector<std::string>{"ID_CLIENT", "NAME_CLIENT", "NUM_STR"}
                                             : std::vector<std::string>{"ID_CLIENT", "NAME_CLIENT", "DATE_OF", "NUM_STR"};
    // Thirty names, from PRICE_1 to SUMPRICE_10, grouped by kind and not by service. The grouping
    // has no effect on the tests, which search the list by name. These are numbers, so they go
    // into both the full and the numeric list.
    for (const char* k : {"PRICE_", "AMOUNT_", "SUMPRICE_"})
        for (int i = 1; i <= 10; ++i) f.push_back(k + std::to_string(i));
    // The periods are left out of the numeric list. A cell "#DS.PERIOD_1", as in E13 of
    // ClientPriceTotal, passes, while "#SUM(DS.PERIOD_1)" would be reported as a sum of no numeric
    // field.
    if (Totals && !NumericOnly)
        for (int i = 1; i <= 10; ++i) f.push_back("PERIOD_" + std::to_string(i));
    // Added whatever NumericOnly says, because both are numbers. That is what lets ClientPrice sum
    // them, as "#SUM(DS.TOTAL_SUMPRICE)" in AK18 does. On ClientPriceTotal, which does not get
    // these names, the same cell would be reported.
    if (!Totals) f.insert(f.end(), {"TOTAL_AMOUNT", "TOTAL_SUMPRICE"});
    return f;
}
// The headings of the ten service groups. They are own fields of the two price sheets and not
// fields of DS, so a heading cell reads "#NAME_SERVICE_1", and "#DS.NAME_SERVICE_1" would be
// reported. The numbers run from 1 to 10, the same as those of the PRICE_, AMOUNT_ and SUMPRICE_
// fields.
std::vector<std::string> ServiceNames() {
    std::vector<std::string> f;
    for (int i = 1; i <= 10; ++i) f.push_back("NAME_SERVICE_" + std::to_string(i));
    return f;
}

// The act sheets that a report chooses between by option share their layout.
SheetCase ActOfSellingSheet(const char* Sheet) {
    // Four entries of the table are made from this one and differ only in the sheet name, so a
    // changed cell, band or field here has to be true of all four sheets. The list holds both
    // "INN" as a field of DS and "inn" as an own field. These are two separate names for the
    // checker, reached as "#DS.INN" and "#inn".
    return {Sheet, 0x7E8A,
         {"client_id", "client_name", "client_inn", "client_address", "client_phone", "client_desc_bank", "client_primechanie", "pos_emitent", "pos_id", "date_of", "card", "service_id", "service_name", "amount", "after_price", "after_sumprice", "vat", "vat_amount", "amount_on_begin", "amount_on_end", "account_turnover", "discount", "after_sumprice_without_vat", "amount_vat_without_vat", "INN", "CARD_HOLDER", "DISCOUNT_VAT", "pos_full_name", "odometr", "pos_price", "client_country", "client_city", "add_discount"},
         {"client_id", "service_id", "amount", "after_price", "after_sumprice", "vat", "vat_amount", "amount_on_begin", "amount_on_end", "account_turnover", "discount", "after_sumprice_without_vat", "amount_vat_without_vat", "DISCOUNT_VAT", "odometr", "pos_price", "add_discount"},
         {"A1:O6", "A7:O20", "A21:O21", "A21:O21", "A22:O22", "A24:O24", "A25:O26", "A27:O28", "A29:O51"},
         {{"A24", "#DS.service_id"}, {"B33", "#cldsService.service_name"}, {"C33", "#cldsService.discount"}, {"E33", "#cldsService.amount"}},
         {"currency_name", "report_date", "emitent_city", "accountant_general", "emitent_address", "emitent_bank", "emitent_inn", "emitent_sett_acc", "month", "year", "inn", "AddedInformation"}, 11,
         {"cldsService.service_name", "cldsService.amount", "cldsService.service_unit", "cldsService.discount", "cldsService.vat_sumprice", "cldsService.after_sumprice"}};
}

// Serves the two sheets of the third act. Besides other bands, it differs from the layout above in
// the name of its totals block: cdsService here, cldsService there. The names are compared whole,
// so a cell copied from one kind of sheet to the other is reported as an unknown field. It also
// has no add_discount, but does have cdsService.discount_vat.
SheetCase ActOfSelling3Sheet(const char* Sheet) {
    return {Sheet, 0x7E8A,
         {"client_id", "client_name", "client_inn", "client_address", "client_phone", "client_desc_bank", "client_primechanie", "pos_emitent", "pos_id", "date_of", "card", "service_id", "service_name", "amount", "after_price", "after_sumprice", "vat", "vat_amount", "amount_on_begin", "amount_on_end", "account_turnover", "discount", "after_sumprice_without_vat", "amount_vat_without_vat", "INN", "CARD_HOLDER", "DISCOUNT_VAT", "pos_full_name", "odometr", "pos_price", "client_country", "client_city"},
         {"client_id", "service_id", "amount", "after_price", "after_sumprice", "vat", "vat_amount", "amount_on_begin", "amount_on_end", "account_turnover", "discount", "after_sumprice_without_vat", "amount_vat_without_vat", "DISCOUNT_VAT", "odometr", "pos_price"},
         {"A1:N1", "A1:N13", "A14:N14", "A14:N14", "A15:N15", "A17:N17", "A18:N19", "A20:N21", "A22:N44", "A46:N46"},
         {{"B26", "#cdsService.service_name"}, {"C26", "#cdsService.discount"}, {"E26", "#cdsService.amount"}, {"B30", "#AddedInformation"}},
         {"currency_name", "report_date", "emitent_city", "accountant_general", "emitent_address", "emitent_bank", "emitent_inn", "emitent_sett_acc", "month", "year", "inn", "AddedInformation"}, 11,
         {"cdsService.service_name", "cdsService.amount", "cdsService.service_unit", "cdsService.discount", "cdsService.vat_sumprice", "cdsService.after_sumprice", "cdsService.discount_vat"}};
}

// The table that drives all the tests of the sheets. Its order carries meaning: it has to be the
// order of the sheets in the workbook, which the first test compares. The parameterised tests take
// an entry each and do not depend on the order.
const std::vector<SheetCase>& Sheets() {
    // Built at the first call and kept for the life of the program. The calls to the helper
    // functions above, such as PriceFields and ActOfSellingSheet, are therefore made when the
    // table is first needed, independent of the order in which globals are initialised.
    static const std::vector<SheetCase> cases = {
        {"AmountCardsClient", 0x8,
         {"ID", "CLIENT_NAME", "GRAFNUM", "STATE", "CARDTYPE", "DATA_VYDACHI", "DATA_IZYATIYA", "CrdCount", "CrdCountInWork"},
         {"ID", "CrdCount", "CrdCountInWork"},
         {"A1:J7", "A8:J9", "A11:J12", "A13:J13", "A15:J15", "A16:J26"},
         {{"A8", "#DS.CLIENT_NAME"}, {"A11", "#resState: #DS.STATE"}, {"F15", "#DS.CrdCount"}, {"J15", "#DS.CrdCountInWork"}}},
        {"AmountCardBalance", 0x1C9E,
         {"OrdClient", "ID_CLIENT", "CLIENT_NAME", "CLIENT_CONTRACT", "ID_CARD", "ID_CURRENCY", "ID_SCHEME", "DATEOF",
          "GRAF_NUM", "OWNER", "POS_FULL_NAME", "POS_ADDRESS", "ID_OPERATION", "OPERATION", "SCHEME", "CURRENCY",
          "ID_SERVICE", "SERVICE", "AMOUNT", "PRICE", "BEFORE_SUMPRICE", "DISCONT", "AFTER_SUMPRICE", "GroupOperation",
          "GDSCODE", "NAME_WITHOUT_NUM", "POSPRICE", "PERCENT_COMP", "SEL", "VC_Number"},
         {"OrdClient", "ID_CLIENT", "ID_CARD", "ID_CURRENCY", "ID_SCHEME", "ID_OPERATION", "AMOUNT", "PRICE",
          "BEFORE_SUMPRICE", "DISCONT", "AFTER_SUMPRICE", "GroupOperation", "POSPRICE", "PERCENT_COMP", "SEL"},
         {"A1:V7", "A8:V9", "A10:V10", "A11:V11", "A10:T10", "A12:T12", "A13:V13", "A15:V15", "A17:V42", "A43:V123",
          "A124:V286", "A287:V304"},
         {{"B8", "#DS.CLIENT_NAME"}, {"B9", "#DS.CLIENT_CONTRACT"}, {"G11", "#DS.OWNER"}, {"J12", "#DS.OWNER"},
          {"A15", "#DS.ID_CURRENCY"}, {"A41", "#DS.ID_CURRENCY"}, {"K142", "Итого по всем картам клиента"},
          {"L288", "#DS_2.SERVICE"}, {"M288", "#DS_2.AMOUNT"}, {"B302", "#frm_dir_post"}, {"N7", "Цена со скидкой"}},
         {"FirstCurrency", "frm_dir_post", "frm_dir_name"},
         11,
         {"DS_2.SERVICE", "DS_2.AMOUNT", "DS_2.BEFORE_SUMPRICE", "DS_2.DISCONT", "DS_2.AFTER_SUMPRICE"}},
        {"CardBalance", 0x1C9E,
         {"OrdClient", "ID_CLIENT", "CLIENT_NAME", "CLIENT_CONTRACT", "ID_CARD", "ID_CURRENCY", "ID_SCHEME", "DATEOF",
          "GRAF_NUM", "OWNER", "POS_FULL_NAME", "POS_ADDRESS", "ID_OPERATION", "OPERATION", "SCHEME", "CURRENCY",
          "ID_SERVICE", "SERVICE", "AMOUNT", "PRICE", "BEFORE_SUMPRICE", "DISCONT", "AFTER_SUMPRICE", "GroupOperation",
          "GDSCODE", "NAME_WITHOUT_NUM", "POSPRICE", "PERCENT_COMP", "SEL", "VC_Number"},
         {"OrdClient", "ID_CLIENT", "ID_CARD", "ID_CURRENCY", "ID_SCHEME", "ID_OPERATION", "AMOUNT", "PRICE",
          "BEFORE_SUMPRICE", "DISCONT", "AFTER_SUMPRICE", "GroupOperation", "POSPRICE", "PERCENT_COMP", "SEL"},
         {"A1:V7", "A8:V9", "A10:V10", "A11:V11", "A10:T10", "A12:T12", "A13:V13", "A15:V15", "A17:V42", "A43:V123",
          "A124:V286", "A287:V304"},
         {{"B8", "#DS.CLIENT_NAME"}, {"G11", "#DS.OWNER"}, {"J12", "#DS.OWNER"}, {"A15", "#DS.ID_CURRENCY"},
          {"A41", "#DS.ID_CURRENCY"}, {"L288", "#DS_2.SERVICE"}, {"M288", "#DS_2.AMOUNT"}},
         {"FirstCurrency", "frm_dir_post", "frm_dir_name"},
         11,
         {"DS_2.SERVICE", "DS_2.AMOUNT"}},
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
        {"AmountPostponedAdditions", 0x80C,
         {"client_id", "client_name", "card_gr_num", "date_create", "state_name", "begin_period", "end_period",
          "end_deadline", "service_name", "service_count", "date_exec", "type_oper", "id_service"},
         {"client_id", "service_count", "id_service"},
         {"A1:M7", "A8:M9", "A10:M10", "A11:N11", "A12:M12", "A13:M13", "A14:M25"},
         {{"A8", "#resClient: #DS.client_name"}, {"A10", "#resCard: #DS.card_gr_num"}, {"E11", "#DS.state_name"},
          {"I11", "#DS.service_count"}, {"L11", "#DS.end_deadline"}, {"N11", "#DS.id_service"}}},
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
        {"PurseTurnoverOfClient", 0x1208,
         {"client_id", "client_name", "card_gr_number", "card_holder", "currency_id", "currency_name", "scheme",
          "amount_in_purse", "amount_on_begin", "amount_on_end", "amount_written_on", "amount_written_off",
          "amount_selling", "amount_compensation", "not_realized_posponed", "not_realized_OS", "expense", "day_limit",
          "type_limit", "card_count", "REST"},
         {"client_id", "currency_id", "amount_in_purse", "amount_on_begin", "amount_on_end", "amount_written_on",
          "amount_written_off", "amount_selling", "amount_compensation", "not_realized_posponed", "not_realized_OS",
          "expense", "card_count", "REST"},
         {"A1:R7", "A8:R9", "A10:R10", "A11:S11", "A12:S13", "A14:R23"},
         {{"A8", "#DS.client_name"}, {"N9", "#resshrOutBlncAccEndPeriod:"}, {"O9", "#DS.REST"},
          {"A10", "#DS.card_gr_number"}, {"H11", "#DS.amount_in_purse"}, {"L11", "#DS.expense"},
          {"P11", "#DS.amount_compensation"}, {"S11", "#DS.currency_id"}, {"H12", ""}, {"F13", ""}, {"S13", ""}}},
        {"BalanceOfAccount", 0x1084,
         {"client", "service_name", "balance_account", "overdraft", "size_overdraft", "dl_inform_barrier",
          "dl_alarm_barrier", "wl_inform_barrier", "wl_alarm_barrier", "ml_inform_barrier", "ml_alarm_barrier",
          "signal_status", "TEMP_CREDIT", "id_service"},
         {"balance_account", "overdraft", "dl_inform_barrier", "dl_alarm_barrier", "wl_inform_barrier",
          "wl_alarm_barrier", "ml_inform_barrier", "ml_alarm_barrier", "signal_status", "TEMP_CREDIT", "id_service"},
         {"A1:O5", "A6:O6", "A7:O7", "A8:O8", "A11:O22"},
         {{"B6", "#DS.client"}, {"O6", "#DS.signal_status"}, {"D7", "#DS.balance_account"}, {"H7", "#DS.dl_inform_barrier"},
          {"M7", "#DS.ml_alarm_barrier"}, {"N7", "#DS.TEMP_CREDIT"}, {"O7", "#DS.id_service"}}},
        {"TransactionOfServices", 0x3e16,
         {"client_id", "client_name", "currency_id", "dateof", "amount", "service_id", "service_name", "price",
          "currency_size", "discount", "sumprice", "operation", "card_gr_number", "scheme", "currency_name", "mark", "sel",
          "where_from"},
         {"client_id", "currency_id", "amount", "service_id", "price", "currency_size", "discount", "sumprice", "mark",
          "sel", "where_from"},
         {"A1:O6", "A7:O8", "A9:O10", "A11:O11", "A12:P12", "A13:P13", "A14:P18", "A20:O20", "A21:O35", "A24:O35"},
         {{"A7", "#DS.client_name"}, {"E12", "#DS.currency_size"}, {"F12", "#DS.service_name"}, {"G12", "#DS.price"},
          {"H12", "#DS.amount"}, {"P12", "#DS.currency_id"}, {"P13", "#DS.currency_id"}, {"P18", "#DS.currency_id"},
          {"E16", ""}, {"K18", ""}, {"H23", "#DS_2.SERVICE"}, {"K23", "#DS_2.SUMPRICE"}, {"A25", "#SummaryDataInfo1"}},
         {},
         11,
         {"DS_2.SERVICE", "DS_2.AMOUNT", "DS_2.DISCOUNT", "DS_2.SUMPRICE"}},
        {"Account", 0x1E00,
         {"ID_CLIENT", "Name_Client", "DATE_OF", "AMOUNT_L1", "AMOUNT_L2", "AMOUNT_L3", "AMOUNT_L4", "AMOUNT_L5", "AMOUNT_L6", "AMOUNT_L7", "AMOUNT_L8",
          "AMOUNT_L9", "AMOUNT_L10", "AMOUNT_1", "AMOUNT_2", "AMOUNT_3", "AMOUNT_4", "AMOUNT_5", "AMOUNT_6", "AMOUNT_7",
          "AMOUNT_8", "AMOUNT_9", "AMOUNT_10"},
         {"ID_CLIENT", "AMOUNT_L1", "AMOUNT_L2", "AMOUNT_L3", "AMOUNT_L4", "AMOUNT_L5", "AMOUNT_L6", "AMOUNT_L7", "AMOUNT_L8",
          "AMOUNT_L9", "AMOUNT_L10", "AMOUNT_1", "AMOUNT_2", "AMOUNT_3", "AMOUNT_4", "AMOUNT_5", "AMOUNT_6", "AMOUNT_7",
          "AMOUNT_8", "AMOUNT_9", "AMOUNT_10"},
         {"A1:AA9", "A10:AA12", "A13:AA13", "A14:AA15", "A16:AA20"},
         {{"F7", "#NAME_SERVICE_1"}, {"X7", "#NAME_SERVICE_10"}, {"Z7", "Код клиента"}, {"A13", "#DS.DATE_OF"},
          {"F13", "#DS.AMOUNT_L1"}, {"G13", "#DS.AMOUNT_1"}, {"Y13", "#DS.AMOUNT_10"}, {"Z13", "#DS.ID_CLIENT"},
          {"F15", "#SUM(DS.AMOUNT_L1)"}, {"Y17", "#SUM(DS.AMOUNT_10)"}},
         {"CaptionItog", "NAME_SERVICE_1", "NAME_SERVICE_2", "NAME_SERVICE_3", "NAME_SERVICE_4", "NAME_SERVICE_5", "NAME_SERVICE_6", "NAME_SERVICE_7", "NAME_SERVICE_8", "NAME_SERVICE_9", "NAME_SERVICE_10"}},
        {"AccountShort", 0x1E00,
         {"ID_CLIENT", "Name_Client", "DATE_OF", "AMOUNT_L1", "AMOUNT_L2", "AMOUNT_L3", "AMOUNT_L4", "AMOUNT_L5", "AMOUNT_L6", "AMOUNT_L7", "AMOUNT_L8",
          "AMOUNT_L9", "AMOUNT_L10", "AMOUNT_1", "AMOUNT_2", "AMOUNT_3", "AMOUNT_4", "AMOUNT_5", "AMOUNT_6", "AMOUNT_7",
          "AMOUNT_8", "AMOUNT_9", "AMOUNT_10"},
         {"ID_CLIENT", "AMOUNT_L1", "AMOUNT_L2", "AMOUNT_L3", "AMOUNT_L4", "AMOUNT_L5", "AMOUNT_L6", "AMOUNT_L7", "AMOUNT_L8",
          "AMOUNT_L9", "AMOUNT_L10", "AMOUNT_1", "AMOUNT_2", "AMOUNT_3", "AMOUNT_4", "AMOUNT_5", "AMOUNT_6", "AMOUNT_7",
          "AMOUNT_8", "AMOUNT_9", "AMOUNT_10"},
         {"A1:AA9", "A10:AA12", "A13:AA13", "A14:AA15", "A16:AA20"},
         {{"F7", "#NAME_SERVICE_1"}, {"X7", "#NAME_SERVICE_10"}, {"Z7", "Код клиента"}, {"A15", "#DS.Name_Client"},
          {"F15", "#SUM(DS.AMOUNT_L1)"}, {"Y15", "#SUM(DS.AMOUNT_10)"}, {"Z15", "#DS.ID_CLIENT"}},
         {"CaptionItog", "NAME_SERVICE_1", "NAME_SERVICE_2", "NAME_SERVICE_3", "NAME_SERVICE_4", "NAME_SERVICE_5", "NAME_SERVICE_6", "NAME_SERVICE_7", "NAME_SERVICE_8", "NAME_SERVICE_9", "NAME_SERVICE_10"}},
        {"OIL", 0x100C,
         {"ID_CLIENT", "NAME_CLIENT", "GR_NOMER", "OWNER", "ID_SERVICE", "NAME_SERVICE", "DAY_LIMIT", "TYPE_LIMIT",
          "DATE_OIL", "LIMIT_OIL", "state_name", "begin_period", "end_period", "date_exec"},
         {"ID_CLIENT", "GR_NOMER", "ID_SERVICE", "DAY_LIMIT", "LIMIT_OIL"},
         {"A1:N7", "A9:N9", "A11:N11", "A13:O13", "A16:N26"},
         {{"A9", "#resClient: #DS.NAME_CLIENT"}, {"G13", "#DS.DAY_LIMIT"}, {"J13", "#DS.LIMIT_OIL"},
          {"O13", "#DS.ID_SERVICE"}}},
        {"AccountClientBalance-2", 0x1A4C,
         {"NUM", "DATE_OF", "ID_CLIENT", "NAME_CLIENT", "FILLCUR", "EMPLOYE", "OPERATION"},
         {"NUM", "ID_CLIENT", "FILLCUR"},
         {"A1:O8", "A10:O10", "A12:O22"},
         {{"G7", "#NAME_SERVICE_1"}, {"C10", "#DS.NAME_CLIENT"}, {"F10", "#DS.OPERATION"}, {"L10", "#DS.FILLCUR"},
          {"L12", "#SUM(DS.FILLCUR)"}, {"A20", "#SummaryDataInfo7"}},
         {"NAME_SERVICE_1", "MM"}},
        {"AccountClientSumBalance-2", 0x1A4C,
         {"NUM", "ID_CLIENT", "NAME_CLIENT", "INN", "FILLCUR"},
         {"NUM", "ID_CLIENT", "FILLCUR"},
         {"A1:K8", "A10:K10", "A12:K22"},
         {{"F7", "#NAME_SERVICE_1"}, {"C10", "#DS.NAME_CLIENT"}, {"E10", "#DS.INN"}, {"H10", "#DS.FILLCUR"},
          {"H12", "#SUM(DS.FILLCUR)"}, {"A20", "#SummaryDataInfo7"}},
         {"NAME_SERVICE_1", "MM"}},
        {"EPFP", 0x3c1a,
         {"OrdClient", "ID_CLIENT", "CLIENT_NAME", "ID_CARD", "ID_CURRENCY", "ID_SCHEME", "DATEOF", "GRAF_NUM", "OWNER",
          "POS_FULL_NAME", "ID_OPERATION", "OPERATION", "SCHEME", "CURRENCY", "ID_SERVICE", "SERVICE", "AMOUNT", "PRICE",
          "BEFORE_SUMPRICE", "DISCONT", "AFTER_SUMPRICE", "GroupOperation"},
         {"OrdClient", "ID_CLIENT", "ID_CARD", "ID_CURRENCY", "ID_SCHEME", "ID_OPERATION", "ID_SERVICE", "AMOUNT", "PRICE",
          "BEFORE_SUMPRICE", "DISCONT", "AFTER_SUMPRICE", "GroupOperation"},
         {"A1:N7", "A8:N9", "A11:N11", "A13:N13", "A15:O15", "A17:O19", "A20:O68", "A69:N80"},
         {{"A8", "#DS.CLIENT_NAME"}, {"O15", "#DS.ID_CURRENCY"}, {"O18", "#DS.ID_CURRENCY"}, {"I18", "#SUM(DS.AMOUNT)"},
          {"G18", ""}, {"K18", ""}, {"F22", ""}, {"F67", ""}, {"M68", ""}}},
        {"CHARGE_CARDS", 0x880,
         {"ID_CLIENT", "NAME_CLIENT", "ID_CURRENCY", "NAME_CURRENCY", "INC_ACCOUNT", "POSTPONED_ADD_FORM", "INC_CARD_KV",
          "POSTPONED_ADD_REAL", "TERMINAL_ADD_CARD", "INC_CARD"},
         {"ID_CLIENT", "ID_CURRENCY", "INC_ACCOUNT", "POSTPONED_ADD_FORM", "INC_CARD_KV", "POSTPONED_ADD_REAL",
          "TERMINAL_ADD_CARD", "INC_CARD"},
         {"A1:L8", "A10:L10", "A12:M12", "A14:M36"},
         {{"A10", "#resClient: #DS.NAME_CLIENT"}, {"F12", "#DS.INC_ACCOUNT"}, {"K12", "#DS.TERMINAL_ADD_CARD"},
          {"M12", "#DS.ID_CURRENCY"}, {"A15", "#CaptionItog"}, {"E17", "#NAME_CURRENCY_1"}, {"M17", "#serv_1"},
          {"E31", "#NAME_CURRENCY_15"}, {"J31", "#INC_CARD_15"}, {"M31", "#serv_15"}},
         {"CaptionItog", "NAME_CURRENCY_1", "INC_ACCOUNT_1", "POSTPONED_ADD_FORM_1", "INC_CARD_KV_1", "POSTPONED_ADD_REAL_1", "TERMINAL_ADD_CARD_1", "INC_CARD_1", "serv_1", "NAME_CURRENCY_2", "INC_ACCOUNT_2", "POSTPONED_ADD_FORM_2", "INC_CARD_KV_2", "POSTPONED_ADD_REAL_2", "TERMINAL_ADD_CARD_2", "INC_CARD_2", "serv_2", "NAME_CURRENCY_3", "INC_ACCOUNT_3", "POSTPONED_ADD_FORM_3", "INC_CARD_KV_3", "POSTPONED_ADD_REAL_3", "TERMINAL_ADD_CARD_3", "INC_CARD_3", "serv_3", "NAME_CURRENCY_4", "INC_ACCOUNT_4", "POSTPONED_ADD_FORM_4", "INC_CARD_KV_4", "POSTPONED_ADD_REAL_4", "TERMINAL_ADD_CARD_4", "INC_CARD_4", "serv_4", "NAME_CURRENCY_5", "INC_ACCOUNT_5", "POSTPONED_ADD_FORM_5", "INC_CARD_KV_5", "POSTPONED_ADD_REAL_5", "TERMINAL_ADD_CARD_5", "INC_CARD_5", "serv_5", "NAME_CURRENCY_6", "INC_ACCOUNT_6", "POSTPONED_ADD_FORM_6", "INC_CARD_KV_6", "POSTPONED_ADD_REAL_6", "TERMINAL_ADD_CARD_6", "INC_CARD_6", "serv_6", "NAME_CURRENCY_7", "INC_ACCOUNT_7", "POSTPONED_ADD_FORM_7", "INC_CARD_KV_7", "POSTPONED_ADD_REAL_7", "TERMINAL_ADD_CARD_7", "INC_CARD_7", "serv_7", "NAME_CURRENCY_8", "INC_ACCOUNT_8", "POSTPONED_ADD_FORM_8", "INC_CARD_KV_8", "POSTPONED_ADD_REAL_8", "TERMINAL_ADD_CARD_8", "INC_CARD_8", "serv_8", "NAME_CURRENCY_9", "INC_ACCOUNT_9", "POSTPONED_ADD_FORM_9", "INC_CARD_KV_9", "POSTPONED_ADD_REAL_9", "TERMINAL_ADD_CARD_9", "INC_CARD_9", "serv_9", "NAME_CURRENCY_10", "INC_ACCOUNT_10", "POSTPONED_ADD_FORM_10", "INC_CARD_KV_10", "POSTPONED_ADD_REAL_10", "TERMINAL_ADD_CARD_10", "INC_CARD_10", "serv_10", "NAME_CURRENCY_11", "INC_ACCOUNT_11", "POSTPONED_ADD_FORM_11", "INC_CARD_KV_11", "POSTPONED_ADD_REAL_11", "TERMINAL_ADD_CARD_11", "INC_CARD_11", "serv_11", "NAME_CURRENCY_12", "INC_ACCOUNT_12", "POSTPONED_ADD_FORM_12", "INC_CARD_KV_12", "POSTPONED_ADD_REAL_12", "TERMINAL_ADD_CARD_12", "INC_CARD_12", "serv_12", "NAME_CURRENCY_13", "INC_ACCOUNT_13", "POSTPONED_ADD_FORM_13", "INC_CARD_KV_13", "POSTPONED_ADD_REAL_13", "TERMINAL_ADD_CARD_13", "INC_CARD_13", "serv_13", "NAME_CURRENCY_14", "INC_ACCOUNT_14", "POSTPONED_ADD_FORM_14", "INC_CARD_KV_14", "POSTPONED_ADD_REAL_14", "TERMINAL_ADD_CARD_14", "INC_CARD_14", "serv_14", "NAME_CURRENCY_15", "INC_ACCOUNT_15", "POSTPONED_ADD_FORM_15", "INC_CARD_KV_15", "POSTPONED_ADD_REAL_15", "TERMINAL_ADD_CARD_15", "INC_CARD_15", "serv_15"}},
        {"CORR_AND_DISC", 0xE0A,
         {"ID_CLIENT", "NAME_CLIENT", "TRN_GUID", "ID_SERVICE", "NAME_SERVICE", "OPERATION", "PRICE", "AMOUNT",
          "ID_CURRENCY", "NAME_CURRENCY", "SUMPRICE", "DATE_OF", "TYPE_CORR", "DAMOUNT", "DPRICETRM", "DPRICECLN",
          "DSUMPRICE", "DATE_D", "TYPE_D", "VALUE_D", "CARD", "NAME_POS", "NAME_TYPE_CORR"},
         {"ID_CLIENT", "ID_SERVICE", "PRICE", "AMOUNT", "ID_CURRENCY", "SUMPRICE", "TYPE_CORR", "DAMOUNT", "DPRICETRM",
          "DPRICECLN", "DSUMPRICE", "VALUE_D"},
         {"A1:V8", "A10:V10", "A12:W12", "A14:W14", "A16:V16", "A18:V18", "A19:V32"},
         {{"A10", "#DS.NAME_CLIENT"}, {"A12", "#DS.TRN_GUID"}, {"J12", "#DS.PRICE"}, {"K12", "#DS.AMOUNT"},
          {"M12", "#DS.SUMPRICE"}, {"W12", "#DS.ID_CURRENCY"}, {"N14", "#DS.NAME_TYPE_CORR"}, {"P14", "#DS.DAMOUNT"},
          {"S14", "#DS.DSUMPRICE"}, {"U14", "#DS.VALUE_D"}, {"W14", "#DS.ID_CURRENCY"}, {"S16", "#SUM(DS.DSUMPRICE)"},
          {"S18", "#SUM(DS.DSUMPRICE)"}, {"S20", "#SUM(DS.DSUMPRICE)"}}},
        {"ClientPrice", 0xa04, PriceFields(false, false), PriceFields(false, true),
         {"A1:AL9", "A11:AL11", "A13:AL13", "A15:AL15", "A17:AL29"},
         {{"A11", "#resClient: #DS.NAME_CLIENT"}, {"F7", "#NAME_SERVICE_1"}, {"F13", "#DS.AMOUNT_1"}, {"G13", "#DS.PRICE_1"},
          {"H13", "#DS.SUMPRICE_1"}, {"AG13", "#DS.AMOUNT_10"}, {"AJ13", "#DS.TOTAL_AMOUNT"}, {"AK18", "#SUM(DS.TOTAL_SUMPRICE)"}},
         ServiceNames()},
        {"ClientPriceTotal", 0xa04, PriceFields(true, false), PriceFields(true, true),
         {"A1:AS9", "A11:AS11", "A13:AS13", "A15:AS15", "A16:AS28"},
         {{"A11", "#resClient: #DS.NAME_CLIENT"}, {"E7", "#NAME_SERVICE_1"}, {"E13", "#DS.PERIOD_1"}, {"F13", "#DS.AMOUNT_1"},
          {"G13", "#DS.PRICE_1"}, {"H13", "#DS.SUMPRICE_1"}, {"AR13", "#DS.SUMPRICE_10"}, {"F17", "#SUM(DS.AMOUNT_1)"}},
         ServiceNames()},
        {"ClientEmitentPosBalance", 0xE22,
         {"CLIENT_ID", "CLIENT_NAME", "EMITENT_ID", "EMITENT_NAME", "POS_NAME", "DATE_OF", "SERVICE_NAME",
          "OPERATION_NAME", "QUANTITY", "PRICE", "AMOUNT"},
         {"CLIENT_ID", "EMITENT_ID", "QUANTITY", "PRICE", "AMOUNT"},
         {"A1:L7", "A9:L9", "A11:L11", "A12:L12", "A13:L13", "A15:L15", "A17:L17", "A19:L19", "A21:L35"},
         {{"A9", "#DS.CLIENT_NAME"}, {"A11", "[#DS.EMITENT_ID] #DS.EMITENT_NAME"}, {"C12", "#DS.POS_NAME"},
          {"F13", "#DS.DATE_OF"}, {"I13", "#DS.QUANTITY"}, {"J13", "#DS.PRICE"}, {"K13", "#DS.AMOUNT"},
          {"I15", ""}, {"I21", ""}, {"K21", "#SUM(DS.AMOUNT)"}}},
        {"StatClientCard", 0x20A,
         {"CLIENT_ID", "CLIENT_NAME", "WHO", "GR_NOMER", "DERJATEL", "DATEOF", "ID_STATE", "STATE", "EMPLOYEE",
          "PURSE_1", "ID_PURSE_1"},
         {"CLIENT_ID", "WHO", "ID_STATE", "ID_PURSE_1"},
         {"A1:G6", "A8:G8", "A10:G10", "A12:G12", "A16:G17", "A19:G24"},
         {{"A8", "#resClient: #DS.CLIENT_NAME"}, {"A10", "#resCardGNum: #DS.GR_NOMER"}, {"A12", "#DS.DATEOF"},
          {"D12", "#DS.STATE"}, {"F12", "#DS.EMPLOYEE"}, {"G12", "#DS.PURSE_1"}, {"C17", ""},
          {"A20", "#SummaryDataInfo1"}, {"A21", "#SummaryDataInfo2"}}},
        {"CardClientsOperations", 0x3E1A,
         {"ID", "CLIENT_NAME", "CONTRACT", "REST", "GRAFNUM", "CARD_HOLDER", "ID_OPERATION", "OPERATION", "DATEOF",
          "AFTER_SUMPRICE_1", "AFTER_SUMPRICE_2", "ID_POS", "ID_SERVICE", "SERVICE", "AMOUNT", "PRICE",
          "AFTER_SUMPRICE_3", "AFTER_SUMPRICE_4", "DISCOUNT", "PRICE_ON_POS", "COST_ON_POS", "NDS", "POS_ADDRESS", "sel"},
         {"ID", "REST", "ID_OPERATION", "AFTER_SUMPRICE_1", "AFTER_SUMPRICE_2", "ID_SERVICE", "AMOUNT", "PRICE",
          "AFTER_SUMPRICE_3", "AFTER_SUMPRICE_4", "DISCOUNT", "PRICE_ON_POS", "COST_ON_POS", "NDS", "sel"},
         {"A1:S8", "A10:S10", "A12:S12", "A14:S14", "A16:Z16", "A18:S18", "A20:S20", "A22:S22", "A24:S39"},
         {{"H7", "#POS"}, {"I10", "#DS.REST"}, {"E12", "#resHolder: #DS.CARD_HOLDER"}, {"D16", "#DS.SERVICE"},
          {"L16", "#DS.AMOUNT"}, {"M16", "#DS.AFTER_SUMPRICE_3"}, {"N16", "#DS.AFTER_SUMPRICE_4"}, {"O16", ""},
          {"Z16", "#DS.ID_SERVICE"}, {"D28", "#DS_2.SERVICE"}, {"L28", "#DS_2.SUM_NDS"}, {"A30", "#SummaryDataInfo1"}},
         {"POS"},
         11,
         {"DS_2.SERVICE", "DS_2.PRICE_ON_POS", "DS_2.PRICE", "DS_2.AMOUNT", "DS_2.AFTER_SUMPRICE_3",
          "DS_2.AFTER_SUMPRICE_4", "DS_2.DISCOUNT", "DS_2.COST_ON_POS", "DS_2.SUM_NDS"}},
        {"CardClientsOperations2", 0x3E1A,
         {"ID", "CLIENT_NAME", "CONTRACT", "REST", "GRAFNUM", "CARD_HOLDER", "ID_OPERATION", "OPERATION", "DATEOF",
          "AFTER_SUMPRICE_1", "AFTER_SUMPRICE_2", "ID_POS", "ID_SERVICE", "SERVICE", "AMOUNT", "PRICE",
          "AFTER_SUMPRICE_3", "AFTER_SUMPRICE_4", "DISCOUNT", "PRICE_ON_POS", "COST_ON_POS", "NDS", "POS_ADDRESS", "sel"},
         {"ID", "REST", "ID_OPERATION", "AFTER_SUMPRICE_1", "AFTER_SUMPRICE_2", "ID_SERVICE", "AMOUNT", "PRICE",
          "AFTER_SUMPRICE_3", "AFTER_SUMPRICE_4", "DISCOUNT", "PRICE_ON_POS", "COST_ON_POS", "NDS", "sel"},
         {"A1:S8", "A10:S10", "A12:S12", "A14:S14", "A16:Z16", "A18:S18", "A20:S20", "A22:S22", "A24:S39"},
         {{"H7", "#POS"}, {"I10", "#DS.REST"}, {"E12", "#resHolder: #DS.CARD_HOLDER"}, {"D16", "#DS.SERVICE"},
          {"M16", "#DS.AMOUNT"}, {"O16", "#DS.AFTER_SUMPRICE_4"}, {"Q16", "#DS.COST_ON_POS"}, {"R16", ""},
          {"Z16", "#DS.ID_SERVICE"}, {"D28", "#DS_2.SERVICE"}, {"L28", "#DS_2.SUM_NDS"}, {"A30", "#SummaryDataInfo1"}},
         {"POS"},
         11,
         {"DS_2.SERVICE", "DS_2.PRICE_ON_POS", "DS_2.PRICE", "DS_2.AMOUNT", "DS_2.AFTER_SUMPRICE_3",
          "DS_2.AFTER_SUMPRICE_4", "DS_2.DISCOUNT", "DS_2.COST_ON_POS", "DS_2.SUM_NDS"}},
        {"ClientCardsServices", 0xc0a,
         {"ID", "WHO", "CLIENT_NAME", "clientContract", "GRAFNUM", "DERJATEL", "ID_SERVICE", "SERVICE", "DATEOF",
          "ID_POS", "POS_NAME", "AMOUNT"},
         {"ID", "WHO", "ID_SERVICE", "ID_POS", "AMOUNT"},
         {"A1:F6", "A7:F8", "A7:F7", "A9:F10", "A12:F13", "A16:F16", "A18:G18", "A20:F23", "A24:F27", "A28:F30", "A32:F42"},
         {{"A7", "#resClient: #DS.CLIENT_NAME"}, {"A8", "#resContract: #DS.clientContract"},
          {"E9", "#resHolder: #DS.DERJATEL"}, {"E18", "#DS.AMOUNT"}, {"G18", "#DS.ID_SERVICE"}, {"D22", ""},
          {"D26", ""}, {"D30", ""}, {"A33", "#SummaryDataInfo1"}}},
        {"ClientServices", 0xE02,
         {"ID", "CLIENT_NAME", "ID_SERVICE", "SERVICE", "AMOUNT", "PRICE", "SUMPRICE"},
         {"ID", "ID_SERVICE", "AMOUNT", "PRICE", "SUMPRICE"},
         {"A1:H7", "A9:H9", "A11:I11", "A13:H16", "A17:H29"},
         {{"A9", "#DS.ID"}, {"B9", "#DS.CLIENT_NAME"}, {"E11", "#DS.AMOUNT"}, {"F11", "#DS.PRICE"}, {"G11", "#DS.SUMPRICE"},
          {"I11", "#DS.ID_SERVICE"}, {"G16", "#SUM(DS.SUMPRICE)"}, {"D20", "#DS_2.SERVICE_NAME"},
          {"G20", "#DS_2.SUMPRICE"}, {"A19", "#resServices"}, {"G21", ""}, {"G22", "#SUM(DS.SUMPRICE)"},
          {"A23", "#SummaryDataInfo1"}},
         {},
         11,
         {"DS_2.SERVICE_NAME", "DS_2.AMOUNT", "DS_2.PRICE", "DS_2.SUMPRICE"}},
        {"FixedPriceActivities", 0x1C1E,
         {"CLIENT_ID", "CLIENT_NAME", "ID_SERVICE", "SERVICE_NAME", "SERVICE_MEASUREMENT", "PRICE", "AMOUNT", "DATEOF",
          "CURRENT_BALANCE", "REST_STATE", "CREDITING_ON_POS", "CURRENT_REST", "SUM_REST_ON_CARD", "IN_REST", "ACCOUNT_IN",
          "ACCOUNT_OUT", "SERVICING", "OUT_REST"},
         {"CLIENT_ID", "ID_SERVICE", "PRICE", "AMOUNT", "CURRENT_BALANCE", "CURRENT_REST", "SUM_REST_ON_CARD", "IN_REST",
          "ACCOUNT_IN", "ACCOUNT_OUT", "SERVICING", "OUT_REST"},
         {"A1:P7", "A9:P9", "A11:P11", "A12:P12", "A13:P14", "A15:P32"},
         {{"A9", "#DS.CLIENT_NAME"}, {"C12", "#DS.PRICE"}, {"D12", "#DS.CURRENT_BALANCE"}, {"F12", "#DS.AMOUNT"},
          {"H12", "#DS.SUM_REST_ON_CARD"}, {"K12", "#DS.IN_REST"}, {"O12", "#DS.OUT_REST"}, {"A13", "#CAPTIONITOG"},
          {"H14", "#DS.SUM_REST_ON_CARD"}, {"A19", "#DS_2.ID_SERVICE"}, {"O19", "#DS_2.OUT_REST"}, {"A20", ""},
          {"A21", ""}, {"A22", "#SummaryDataInfo1"}, {"A24", "#SummaryDataInfo3"}},
         {"CAPTIONITOG"},
         11,
         {"DS_2.ID_SERVICE", "DS_2.SERVICE_NAME", "DS_2.IN_REST", "DS_2.ACCOUNT_IN", "DS_2.ACCOUNT_OUT", "DS_2.SERVICING",
          "DS_2.OUT_REST"}},
        {"AmountFixedPrice", 0xC1E,
         {"CLIENT_ID", "CLIENT_NAME", "SERVICE_ID", "SERVICE_NAME", "SERVICE_MEASUREMENT", "TRN_PRICE_ID", "TRN_PRICE",
          "FP_CREATE_DATE", "TRN_DATE", "OPERATION_NUN", "OPERATION_NAME", "TRN_AMOUNT", "TRN_SUMM", "TERMINAL_PRICE",
          "TERMINAL_SUMPRICE"},
         {"CLIENT_ID", "SERVICE_ID", "TRN_PRICE", "OPERATION_NUN", "TRN_AMOUNT", "TRN_SUMM", "TERMINAL_PRICE",
          "TERMINAL_SUMPRICE"},
         {"A1:M8", "A9:M10", "A11:M11", "A12:M12", "A13:M13", "A14:M14", "A15:M15", "A16:M16", "A17:M28"},
         {{"A9", "#DS.CLIENT_NAME"}, {"D12", "#DS.TRN_PRICE"}, {"H13", "#DS.OPERATION_NAME"}, {"I13", "#DS.TERMINAL_PRICE"},
          {"J13", "#DS.TRN_AMOUNT"}, {"K13", "#DS.TERMINAL_SUMPRICE"}, {"L13", "#DS.TRN_SUMM"},
          {"L16", "#SUM(DS.TRN_SUMM)"}}},
        {"AmountTrnCount", 0x20C,
         {"ID", "WHO", "CLIENT_NAME", "TRN_COUNT"},
         {"ID", "WHO", "TRN_COUNT"},
         {"A1:G7", "A10:G10", "A12:G20"},
         {{"B10", "#DS.CLIENT_NAME"}, {"G10", "#DS.TRN_COUNT"}, {"G12", "#SUM(DS.TRN_COUNT)"}}},
        {"AmountClientBalance4", 0x1602,
         {"ID_CLIENT", "CLIENT_NAME", "id_service", "service", "summa_plus", "summa_minus"},
         {"ID_CLIENT", "id_service", "summa_plus", "summa_minus"},
         {"A1:G7", "A9:G9", "A11:H11", "A13:H13", "A15:G21"},
         {{"A9", "#resService: #DS.service"}, {"A11", "#DS.CLIENT_NAME"}, {"D11", "#DS.summa_plus"},
          {"E11", "#DS.summa_minus"}, {"H11", "#DS.id_service"}, {"D13", "#SUM(DS.summa_plus)"}, {"H13", "#DS.id_service"},
          {"A16", "#SummaryDataInfo1"}, {"A17", "#SummaryDataInfo2"}}},
        {"ClientTurnOver2", 0x2016,
         {"ID_CLIENT", "CLIENT_NAME", "date_of", "service", "currency", "summa_plus", "summa_minus", "ID_USLUGI"},
         {"ID_CLIENT", "summa_plus", "summa_minus", "ID_USLUGI"},
         {"A1:I7", "A9:J9", "A11:I16"},
         {{"A9", "#DS.CLIENT_NAME"}, {"C9", "#DS.date_of"}, {"G9", "#DS.summa_plus"}, {"H9", "#DS.summa_minus"},
          {"J9", "#DS.ID_USLUGI"}}},
        {"TurnoverForBLUBlank", 0x6E1E,
         {"client_id", "client_name", "client_inn", "client_address", "client_contract", "CLIENT_SETT_ACC", "CLIENT_BANK_NAME", "CLIENT_CORR_ACC", "is_foreign_emitent", "service_type_id", "service_type_name", "service_id", "service_name", "service_unit", "service_vat", "amount", "price", "sumprice", "discount", "vat_sumprice", "is_physic", "clc_amount_ph", "clc_price_ph", "clc_discount_ph", "clc_vat_sumprice_ph", "clc_amount_srv", "clc_price_srv", "clc_discount_srv", "clc_vat_sumprice_srv", "clc_sumprice_ph", "clc_sumprice_srv", "clc_part_number", "clc_word_vat_sumprice", "agr_vat_sumprice"},
         {"client_id", "is_foreign_emitent", "service_type_id", "service_id", "service_vat", "amount", "price", "sumprice", "discount", "vat_sumprice", "is_physic", "clc_amount_ph", "clc_price_ph", "clc_discount_ph", "clc_vat_sumprice_ph", "clc_amount_srv", "clc_price_srv", "clc_discount_srv", "clc_vat_sumprice_srv", "clc_sumprice_ph", "clc_sumprice_srv", "agr_vat_sumprice"},
         {"A1:N1", "A2:N26", "A27:N30", "A31:N31", "A32:N32", "A33:N33", "A34:N36", "A37:N47", "A48:N48"},
         {{"H32", "#DS.clc_sumprice_ph"}, {"L32", "#DS.clc_sumprice_srv"}, {"B28", "#DS.clc_part_number"}},
         {"CLIENT_SETT_ACC", "CLIENT_BANK_NAME", "emitent_inn", "job_title", "initials", "last_name", "sysdate", "emitent_address", "send_period", "OKED", "License", "ReportDate", "CLIENT_CORR_ACC"}},
        {"PaySheet", 0x2014,
         {"client_id", "client_name", "sumprice_first", "sumprice_second", "pay_desc", "date_of"},
         {"client_id", "sumprice_first", "sumprice_second"},
         {"A1:G4", "A5:G6", "A7:G7", "A8:G12", "A13:G18"},
         {{"A5", "#resDateOfOperation: #DS.date_of"}, {"A7", "#DS.client_name"}, {"D7", "#DS.sumprice_first"},
          {"E7", "#DS.sumprice_second"}, {"D9", "#SUM(DS.sumprice_first)"}, {"D10", "#SUM(DS.sumprice_second)"},
          {"D13", "#SUM(DS.sumprice_first)"}, {"D14", "#SUM(DS.sumprice_second)"}}},
        ActOfSellingSheet("CertificateActOfSelling"),
        ActOfSellingSheet("CertificateActOfSellingFloat"),
        ActOfSellingSheet("CertificateActOfSelling_no_nds"),
        ActOfSellingSheet("CertActOfSellingFloat_no_nds"),
        {"NoRealizeAccountRest", 0x1004,
         {"client_id", "client_name", "service_id", "service_unit", "service_name", "amount_on_begin", "amount_written_on",
          "amount_selling"},
         {"client_id", "service_id", "amount_on_begin", "amount_written_on", "amount_selling"},
         {"A1:H5", "A6:H6", "A7:I7", "A8:H8", "A9:H17"},
         {{"A6", "#DS.client_name"}, {"D7", "#DS.amount_on_begin"}, {"E7", "#DS.amount_written_on"},
          {"F7", "#DS.amount_selling"}, {"I7", "#DS.service_id"}, {"A10", "#SummaryDataInfo1"}, {"A11", "#SummaryDataInfo2"}}},
        {"ClientsTarifOnDate", 0xE00,
         {"Client", "srv", "price", "SERVICE_ID"},
         {"price", "SERVICE_ID"},
         {"A1:G7", "A8:G9", "A11:G11", "A13:G23"},
         {{"A2", "#resOnDate #DateOfReport"}, {"A8", "#DS.Client"}, {"B11", "#DS.srv"}, {"F11", "#DS.price"}},
         {"DateOfReport"}},
        {"ClientTarifHistory", 0xE00,
         {"Client", "service", "dateof", "price"},
         {"price"},
         {"A1:F7", "A8:F9", "A10:F11", "A12:F12", "A14:F14", "A15:F22"},
         {{"A8", "#DS.Client"}, {"A10", "#resService: #DS.service"}, {"A12", "#DS.dateof"}, {"E12", "#DS.price"}},
         {"DateOfReport"}},
        {"ComCheckAct", 0x1E02,
         {"ID", "Name", "INFO", "DEBET", "CREDIT", "SALDO", "Dogovor", "SALDODEBET", "SALDOCREDIT", "SORT_PERIOD", "NAME_PERIOD", "debit_begin", "credit_begin", "POSITION_SIGN_PERSON", "FIO_SIGN_PERSON", "REASON_SIGN_PERSON", "GoodsReceiver_GenDirPos", "GoodsReceiver_GenDirFIO", "GoodsReceiver_MainBuhPos", "GoodsReceiver_MainBuhFIO"},
         {"ID", "DEBET", "CREDIT", "SALDO", "SALDODEBET", "SALDOCREDIT", "debit_begin", "credit_begin"},
         {"A1:I7", "A8:I8", "A9:I9", "A10:I10", "A11:I21", "A22:I25"},
         {{"B3", "между #NameEmitent"}, {"B4", "и #DS.Name"}, {"E7", "#DS.debit_begin"}, {"F7", "#DS.credit_begin"}, {"E12", "#DS.SALDODEBET"}},
         {"contract", "DebitBegin", "CreditBegin", "AccountantByProxy", "ProxyAName", "BeginPeriod", "EndPeriod", "MbJobTitle", "MainBuh", "NameEmitent"}},
        {"ClientList", 0x6,
         {"NUM_ORDER", "ID", "NAME", "REAL_ADDRESS"},
         {"NUM_ORDER", "ID"},
         {"A1:D1", "A2:D2"},
         {{"A1", "#resNumberSubItem"}, {"A2", "#DS.NUM_ORDER"}, {"B2", "#DS.ID"}, {"C2", "#DS.NAME"},
          {"D2", "#DS.REAL_ADDRESS"}},
         {},
         8},
        {"ClientOP", 0x1E8E,
         {"ID", "NAME", "SERVICE_ID", "SERVICE_NAME", "DATE_OF", "CARD_NUMBER", "AMOUNT", "OPERATION_ID", "OPERATION_NAME",
          "TypeOI", "TypeOIName", "SUM_FORMED", "SUM_REALIZED", "SUM_RETURN"},
         {"ID", "SERVICE_ID", "AMOUNT", "OPERATION_ID", "TypeOI", "SUM_FORMED", "SUM_REALIZED", "SUM_RETURN"},
         {"A1:H7", "A8:H9", "A10:H11", "A13:H13", "A15:I15", "A17:I21", "A26:H29"},
         {{"A8", "#DS.TypeOIName"}, {"A10", "#DS.NAME"}, {"A13", "#resService: #DS.SERVICE_NAME"}, {"F15", "#DS.AMOUNT"},
          {"I15", "#DS.SERVICE_ID"}, {"F18", "#SUM(DS.SUM_FORMED)"}, {"F19", "#SUM(DS.SUM_RETURN)"},
          {"F20", "#SUM(DS.SUM_REALIZED)"}, {"I18", "#DS.SERVICE_ID"}, {"A27", "#SummaryDataInfo1"}}},
        {"CardBalanceClnt", 0x1006,
         {"ID", "Name", "CARD_NUMBER", "CARD_OWNER", "SERVICE_ID", "SERVICE_NAME", "IN_BALANCE", "OUT_BALANCE", "SERVED_C"},
         {"ID", "SERVICE_ID", "IN_BALANCE", "OUT_BALANCE", "SERVED_C"},
         {"A1:I7", "A9:I9", "A11:I11", "A13:J13", "A15:I21"},
         {{"A9", "#DS.Name"}, {"A11", "#resCard #DS.CARD_NUMBER"}, {"E11", "#DS.CARD_OWNER"}, {"F13", "#DS.IN_BALANCE"},
          {"G13", "#DS.SERVED_C"}, {"H13", "#DS.OUT_BALANCE"}, {"J13", "#DS.SERVICE_ID"}, {"A16", "#SummaryDataInfo1"}}},
        {"ClientNotices", 0xE,
         {"ID", "NAME", "CONTACT_FACE", "PHONE_NUM", "NOTICE_DATA_PLANE", "CREATOR_NAME", "NOTICE_DATA_CLOSE",
          "NOTICER_NAME", "NOTICE_DESCRIPTION", "NOTICE_COMMENT", "NOTICE_DESC", "NOTICE_CONTACT_FACE", "MANAGER"},
         {"ID"},
         {"A1:J7", "A9:J9", "A11:J11", "A14:J21"},
         {{"A9", "#DS.NAME"}, {"G9", "#DS.CONTACT_FACE"}, {"I9", "#DS.MANAGER"}, {"E11", "#DS.NOTICE_DATA_CLOSE"},
          {"F11", "#DS.NOTICER_NAME"}, {"A14", "#SummaryDataInfo1"}, {"A15", "#SummaryDataInfo2"}}},
        {"ClientThreshold", 0x47002,
         {"EMT_NAME", "EMT_MGR_JOB", "EMT_MANAGER", "EMT_FIRM_PHONE", "CLN_ID", "CLN_NAME", "CLN_MANAGER", "REMAINS",
          "THRESHOLD", "SERVICE_ID", "SERVICE_NAME", "PHRASE_5", "CLN_PHONE", "CLN_FAX"},
         {"CLN_ID", "REMAINS", "THRESHOLD", "SERVICE_ID"},
         {"A1:G1", "A2:G9", "A10:H10", "A11:G23"},
         {{"A7", "#phrase_0"}, {"A8", "#phrase_1"}, {"D10", "#DS.REMAINS"}, {"E10", "#DS.THRESHOLD"},
          {"H10", "#DS.SERVICE_ID"}, {"A15", "#DS.PHRASE_5"}, {"F22", "#DS.CLN_PHONE"}, {"F23", "#DS.CLN_FAX"}},
         {"phrase_0", "phrase_1", "phrase_2", "phrase_3", "phrase_4"}},
        {"AcceptanceReport", 0x47000,
         {"CLIENT_ID", "CLIENT_NAME", "ROWNUM", "GR_NOMER", "EMITENT_NAME", "MGR_JOBTITLE", "MANAGER"},
         {"CLIENT_ID", "ROWNUM"},
         {"A1:J1", "A2:J8", "A10:J10", "A12:J17"},
         {{"F2", "#DS.MGR_JOBTITLE"}, {"F3", "#DS.EMITENT_NAME"}, {"F4", "#DS.MANAGER"},
          {"A5", "#OutGoingSmall ______ #FromDate #DateOf"}, {"F5", "#FromDate #DS.CLIENT_NAME"}, {"A7", "#Statement"},
          {"A8", "#StatementBody"}, {"B10", "#DS.ROWNUM"}, {"C10", "#DS.GR_NOMER"},
          {"B13", "#CardsTotal: #DS.ROWNUM #CountCards"}, {"A15", "#FirmChief"}, {"A16", ""}, {"B16", "#SealHere"}},
         {"DateOf", "OutGoingSmall", "Statement", "StatementBody", "CardsTotal", "CountCards", "FirmChief", "SignEncode",
          "FromDate", "Signature", "SealHere"}},
        {"BigTrn", 0x47000,
         {"EMT_MGR_JOB", "EMT_MANAGER", "CLN_ID", "CLN_NAME", "DATE_OF", "CARD_NUM", "SERVICE_ID", "SERVICE_NAME", "AMOUNT"},
         {"CLN_ID", "SERVICE_ID", "AMOUNT"},
         {"A1:H1", "A2:H9", "A10:I10", "A12:H22"},
         {{"A6", "#phrase_0"}, {"A7", "#phrase_1"}, {"F10", "#DS.AMOUNT"}, {"I10", "#DS.SERVICE_ID"},
          {"A13", "#phrase_2"}, {"A15", "#phrase_3"}},
         {"phrase_0", "phrase_1", "phrase_2", "phrase_3"}},
        {"BalanceFP", 0x7C02,
         {"CLN_ID", "CLN_NAME", "LINK_GUID", "SERVICE_ID", "SERVICE_NAME", "DATE_RECORD", "PRICE", "AMOUNT", "SUMMA",
          "REALIZ", "AMOUNT_END", "SUM_END", "SUM", "LINK", "balance"},
         {"CLN_ID", "SERVICE_ID", "PRICE", "AMOUNT", "SUMMA", "REALIZ", "AMOUNT_END", "SUM_END", "SUM", "balance"},
         {"A1:K8", "A10:K10", "A12:K12", "A13:K13", "A15:K22"},
         {{"A10", "#DS.CLN_NAME"}, {"J10", "#DS.balance"}, {"E12", "#DS.AMOUNT"}, {"F12", "#DS.PRICE"},
          {"G12", "#DS.SUMMA"}, {"J12", "#DS.SUM_END"}, {"K12", "#DS.LINK"}, {"J13", "#SUM(DS.SUM)"}},
         {"Date"}},
        {"ClnGroup", 0x106,
         {"CLIENT_ID", "CLIENT_NAME", "WHO", "CROUP_ID", "CROUP_NAME"},
         {"CLIENT_ID", "WHO", "CROUP_ID"},
         {"A1:D7", "A9:D9", "A11:D11", "A14:D21"},
         {{"A9", "#DS.CLIENT_NAME"}, {"A11", "#DS.CROUP_ID"}, {"B11", "#DS.CROUP_NAME"}, {"A14", "#phrase_0"},
          {"A17", "#phrase_3"}},
         {"phrase_0", "phrase_1", "phrase_2", "phrase_3"}},
        {"SmallFormatCashsCardClnt", 0x1008,
         {"ID_CLIENT", "Client_Name", "CLIENT_CONTRACT", "Graf_num", "Owner", "STATE", "DATE_STATE"},
         {"ID_CLIENT"},
         {"A1:I7", "A10:I11", "A8:I9", "A12:I12", "A14:I14", "A14:I17"},
         {{"A8", "#DS.Client_Name"}, {"A10", "#DS.Client_Name"}, {"A11", "#DS.CLIENT_CONTRACT"}, {"F12", "#DS.STATE"},
          {"G12", "#DS.DATE_STATE"}}},
        {"TurnoverByContract", 0x1D8C,
         {"CLN_ID", "CLN_NAME", "ID_GROUP", "NAME_GROUP", "CONTRACT_NUM", "CONTRACT_GUID", "CONTRACT_DATE_BEGIN",
          "CONTRACT_DATE_END", "CONTRACT_SUM", "CONTRACT_PAYMENT", "PAYD_SUMM", "ID_SERVICE", "SERVICE_NAME", "OFP_PRICE",
          "OFP_AMOUNT", "OFP_SUMM", "OFP_SUMM_SERVED", "OFP_AMOUNT_SERVED", "OFP_SUMM_REST", "OFP_AMOUNT_REST", "RLZ_AMOUNT",
          "RLZ_SUMM", "ALARM_DAY", "ALARM_WEEK", "ALARM_MONTH", "NOT_PAYMENT"},
         {"CLN_ID", "ID_GROUP", "CONTRACT_SUM", "CONTRACT_PAYMENT", "PAYD_SUMM", "ID_SERVICE", "OFP_PRICE", "OFP_AMOUNT",
          "OFP_SUMM", "OFP_SUMM_SERVED", "OFP_AMOUNT_SERVED", "OFP_SUMM_REST", "OFP_AMOUNT_REST", "RLZ_AMOUNT", "RLZ_SUMM",
          "ALARM_DAY", "ALARM_WEEK", "ALARM_MONTH", "NOT_PAYMENT"},
         {"A1:W8", "A9:W9", "A10:W10", "A11:W11", "A13:W13", "A14:W14", "A15:W16", "A17:W17", "A18:W23"},
         {{"A5", "#TypeOfContracts"}, {"A9", "#resClientGrp: #DS.NAME_GROUP"}, {"A10", "#DS.CLN_NAME"},
          {"G11", "#DS.CONTRACT_SUM"}, {"I11", "#DS.PAYD_SUMM"}, {"K13", "#DS.OFP_PRICE"}, {"L13", "#DS.OFP_AMOUNT"},
          {"P13", "#DS.RLZ_AMOUNT"}, {"Q13", "#DS.RLZ_SUMM"}, {"L15", "#SUM(DS.OFP_AMOUNT)"}, {"N15", "#SUM(DS.OFP_AMOUNT_SERVED)"},
          {"P15", "#SUM(DS.RLZ_AMOUNT)"}, {"R15", "#SUM(DS.OFP_AMOUNT_REST)"}, {"L17", "#SUM(DS.OFP_AMOUNT)"},
          {"R17", "#SUM(DS.OFP_AMOUNT_REST)"}, {"G15", "#SUM(DS.CONTRACT_SUM)"}},
         {"TypeOfContracts"}},
        {"TurnoverByAcquirer", 0xE12,
         {"ID_EMITENT", "ID_FILIALA", "EMITENT", "EMITENT_NAME", "SERVICE_ID", "SERVICE_NAME", "AMOUNT", "SUMPRICE_BEFORE",
          "SUMPRICE"},
         {"ID_EMITENT", "ID_FILIALA", "SERVICE_ID", "AMOUNT", "SUMPRICE_BEFORE", "SUMPRICE"},
         {"A1:G7", "A8:G9", "A10:H10", "A11:G11", "A12:G21"},
         {{"A8", "#resAcquirer: #DS.EMITENT"}, {"D10", "#DS.AMOUNT"}, {"E10", "#DS.SUMPRICE_BEFORE"}, {"F10", "#DS.SUMPRICE"},
          {"H10", "#DS.SERVICE_ID"}, {"E11", "#SUM(DS.SUMPRICE_BEFORE)"}, {"F11", "#SUM(DS.SUMPRICE)"},
          {"C15", "#cdsServiceTotal.SERVICE_NAME"}, {"D15", "#cdsServiceTotal.AMOUNT"}, {"E17", "#SumPriceBefore"},
          {"F17", "#SumPrice"}},
         {"SumPrice", "SumPriceBefore"},
         11,
         {"cdsServiceTotal.SERVICE_NAME", "cdsServiceTotal.AMOUNT", "cdsServiceTotal.SUMPRICE_BEFORE",
          "cdsServiceTotal.SUMPRICE"}},
        {"PurseCard2", 0x1808,
         {"Client_Name", "CardCountAtBegin", "GivedCardCount", "ReturnedCardCount", "DeltaCount", "CardCountAtEnd"},
         {"CardCountAtBegin", "GivedCardCount", "ReturnedCardCount", "DeltaCount", "CardCountAtEnd"},
         {"A1:H7", "A9:H9", "A11:H17"},
         {{"A9", "#DS.Client_Name"}, {"H9", "#DS.CardCountAtEnd"}, {"H11", "#SUM(DS.CardCountAtEnd)"}}},
        {"TurnoverByLimit", 0x160A,
         {"CLIENT_ID", "CLIENT_NAME", "CARD_NUMBER", "CARD_HOLDER", "KIND_LIMIT", "KIND_LIMIT_STR", "TYPE_LIMIT",
          "TYPE_LIMIT_STR", "SERVICE_ID", "SERVICE_NAME", "LIMIT", "LIMIT_SUM", "REALIZED", "LIMIT_REST"},
         {"CLIENT_ID", "CARD_NUMBER", "KIND_LIMIT", "TYPE_LIMIT", "SERVICE_ID", "LIMIT", "LIMIT_SUM", "REALIZED",
          "LIMIT_REST"},
         {"A1:L8", "A9:L10", "A11:L11", "A12:L12", "A14:L14", "A16:M16", "A18:L18", "A20:L20", "A21:M23", "A24:M26",
          "A27:L33"},
         {{"B9", "#DS.CLIENT_NAME"}, {"B12", "#DS.CARD_NUMBER"}, {"H16", "#DS.LIMIT"}, {"K16", "#DS.LIMIT_REST"},
          {"M16", "#DS.SERVICE_ID"}, {"B21", "#resTotalHolder"}, {"E22", ""}, {"B24", "#resTotalClient"}, {"E25", ""}},
         {"LimitComment"}},
        {"AmountCardActivity", 0x3E80,
         {"CLIENT_NAME", "ACTIVITY", "GR_NUMBER", "Active", "Inactive"},
         {"Active", "Inactive"},
         {"A1:E8", "A9:E9", "A10:D10", "A11:E11", "A12:E12", "A13:E14", "A15:E24"},
         {{"A9", "#DS.CLIENT_NAME"}, {"A10", "#DS.ACTIVITY"}, {"A11", "#DS.GR_NUMBER"}, {"D11", "#DS.Active"},
          {"E11", "#DS.Inactive"}, {"D12", "#SUM(DS.Active)"}, {"E13", "#SUM(DS.Inactive)"}}},
        {"BalanceAndLastNotice", 0x3E88,
         {"CLIENT_NAME", "ACC_BLN", "CRD_BLN", "SUM_BLN", "DATE_CREATE", "NOTICE_STATE", "CONTACT_PERSON", "COMMENTARY",
          "PRIMECHANIE", "REASON"},
         {"ACC_BLN", "CRD_BLN", "SUM_BLN"},
         {"A1:K8", "A9:K9", "A10:K18"},
         {{"A2", "#DateCaption"}, {"A9", "#DS.CLIENT_NAME"}, {"C9", "#DS.ACC_BLN"}, {"D9", "#DS.CRD_BLN"},
          {"E9", "#DS.SUM_BLN"}, {"C11", "#SUM(DS.ACC_BLN)"}, {"D11", "#SUM(DS.CRD_BLN)"}, {"E11", "#SUM(DS.SUM_BLN)"}}},
        {"OnlineParams", 0x10180C,
         {"ID", "NAME", "DATE_ONLINE", "OVERDRAFT", "LAST_TRN", "CHECK_BALANCE", "CHECK_LIMIT", "CARD_NUMBER",
          "CARD_TYPE", "ACTIVE", "LIMIT_NAME", "ASK_PIN", "ASK_PLATENUM", "ASK_ODOMETER", "MON", "TUE", "WED", "THU",
          "FRI", "SAT", "SUN", "TIME", "DAILY_CURRENT", "WEEKLY_CURRENT", "MONTHLY_CURRENT", "DAILY_LIMIT",
          "WEEKLY_LIMIT", "MONTHLY_LIMIT", "LIMIT_AIR", "PURSE_OVERDRAFT", "PURSE_BALANCE", "PURSE_SCHEM_NAME",
          "LAST_TRANSACTION", "SERVICE_ID"},
         {"ID", "OVERDRAFT", "DAILY_CURRENT", "WEEKLY_CURRENT", "MONTHLY_CURRENT", "DAILY_LIMIT", "WEEKLY_LIMIT",
          "MONTHLY_LIMIT", "PURSE_OVERDRAFT", "PURSE_BALANCE", "SERVICE_ID"},
         {"A1:X6", "A6:X13", "A13:X22", "A23:Y23", "A24:X31"},
         {{"C7", "#DS.NAME"}, {"J12", "#DS2.ACTIVE"}, {"W12", "#DS2.MONTHLY_LIMIT"}, {"K21", "#DS.LIMIT_NAME"},
          {"L23", "#DS.LIMIT_NAME"}, {"Y23", "#DS.SERVICE_ID"}},
         {},
         11,
         {"DS2.ACTIVE", "DS2.LIMIT_NAME", "DS2.BALANCE", "DS2.BALANCE_FP", "DS2.OVERDRAFT", "DS2.TIME_CREDIT_BALANCE",
          "DS2.DAILY_CURRENT", "DS2.WEEKLY_CURRENT", "DS2.MONTHLY_CURRENT", "DS2.DAILY_LIMIT", "DS2.WEEKLY_LIMIT",
          "DS2.MONTHLY_LIMIT"}},
        {"OdometrControl", 0x800141A,
         {"CLIENT_ID", "CLIENT_NAME", "GR_NOMER", "CARD_HOLDER", "DATE_OF", "POS_NAME", "OPERATION_NAME", "SERVICE_NAME",
          "SERVICE_ID", "AMOUNT", "ODOMETR", "DISTANCE", "AVG_FUEL_RATE", "MAX_CONSUMPTION", "MAX_CONS_STR",
          "CORVANETANK", "AVG_SUMPRICE", "SUMPRICE", "CHECK_NUM", "prev_odometr"},
         {"CLIENT_ID", "GR_NOMER", "SERVICE_ID", "AMOUNT", "ODOMETR", "DISTANCE", "AVG_FUEL_RATE", "MAX_CONSUMPTION",
          "CORVANETANK", "AVG_SUMPRICE", "SUMPRICE"},
         {"A1:Q7", "A9:Q9", "A10:Q10", "A11:Q11", "A12:Q12", "A13:Q13", "A14:Q14", "A15:Q15", "A16:Q19"},
         {{"B9", "#DS.CLIENT_NAME"}, {"B10", "#DS.GR_NOMER"}, {"A12", "#DS.SERVICE_ID"}, {"C12", "#DS.MAX_CONSUMPTION"},
          {"D12", "#DS.CORVANETANK"}, {"G12", "#DS.OPERATION_NAME"}, {"H12", "#DS.SERVICE_NAME"}, {"J12", "#DS.ODOMETR"},
          {"L12", "#DS.AMOUNT"}, {"M12", "#DS.SUMPRICE"}, {"N12", "#DS.AVG_FUEL_RATE"}, {"O12", "#DS.AVG_SUMPRICE"},
          {"A13", "#DS.SERVICE_ID"}, {"L13", "#SUM(DS.AMOUNT)"}}},
        {"CountCard", 0x200216,
         {"NUM_ORDER", "ID", "NAME", "TKO", "TKOBL", "TKD", "TKDBL", "ALL_TKBL", "ALL_TK", "TKO_WORK", "TKD_WORK",
          "ALL_TK_WORK"},
         {"NUM_ORDER", "ID", "TKO", "TKOBL", "TKD", "TKDBL", "ALL_TKBL", "ALL_TK", "TKO_WORK", "TKD_WORK", "ALL_TK_WORK"},
         {"A1:N8", "A9:N9", "A11:N17"},
         {{"A9", "#DS.NUM_ORDER"}, {"D9", "#DS.NAME"}, {"N9", "#DS.ALL_TK_WORK"}, {"K11", "#SUM(DS.ALL_TK)"}}},
        {"TemporaryCredits", 0x1086,
         {"CLIENT_ID", "CLIENT_NAME", "SERVICE", "TEMP_CREDIT", "DATE_BEGIN", "DATE_END", "SERVICE_ID"},
         {"CLIENT_ID", "TEMP_CREDIT", "SERVICE_ID"},
         {"A1:G7", "A8:G8", "A9:G9", "A10:G10", "A11:G17"},
         {{"A8", "[#DS.CLIENT_ID] #DS.CLIENT_NAME"}, {"A9", "#DS.SERVICE"}, {"D9", "#DS.TEMP_CREDIT"},
          {"G9", "#DS.SERVICE_ID"}, {"A12", "#SummaryDataInfo1"}, {"A13", "#SummaryDataInfo2"}}},
        {"CardsClientParams", 0x10180C,
         {"ID", "NAME", "DATE_ONLINE", "OVERDRAFT", "LAST_TRN", "CHECK_BALANCE", "CHECK_LIMIT", "CARD_NUMBER",
          "CARD_TYPE", "ACTIVE", "LIMIT_NAME", "ASK_PIN", "ASK_PLATENUM", "ASK_ODOMETER", "MON", "TUE", "WED", "THU",
          "FRI", "SAT", "SUN", "TIME", "DAILY_CURRENT", "WEEKLY_CURRENT", "MONTHLY_CURRENT", "DAILY_LIMIT",
          "WEEKLY_LIMIT", "MONTHLY_LIMIT", "LIMIT_AIR", "PURSE_OVERDRAFT", "PURSE_BALANCE", "PURSE_SCHEM_NAME",
          "LAST_TRANSACTION", "CARD_ONLINE", "PURSE_BALANCE_OFF", "LIMIT_OFF", "LIMIT_AIR_OFF", "Days", "LIMIT_SERV",
          "LIMIT_SERV_FIRST", "DERJATEL"},
         {"ID", "OVERDRAFT", "DAILY_CURRENT", "WEEKLY_CURRENT", "MONTHLY_CURRENT", "DAILY_LIMIT", "WEEKLY_LIMIT",
          "MONTHLY_LIMIT", "PURSE_OVERDRAFT", "PURSE_BALANCE", "CARD_ONLINE", "PURSE_BALANCE_OFF", "LIMIT_OFF"},
         {"A1:AA6", "A6:AA8", "A9:AA15", "A16:AA16", "A17:AA21", "A21:AA28"},
         {{"A7", "#DS.NAME"}, {"K14", "#DS.LIMIT_NAME"}, {"K16", "#DS.LIMIT_SERV_FIRST"}, {"AA16", "#DS.LIMIT_SERV_FIRST"},
          {"D18", "#DS.Days"}, {"E19", "#DS.MON"}, {"L19", "#DS.TIME"}, {"M19", "#DS.ASK_PIN"}, {"O19", "#DS.ASK_ODOMETER"},
          {"R16", "#DS.PURSE_BALANCE"}, {"Z16", "#DS.MONTHLY_LIMIT"}}},
        {"AmountCardService", 0x70A,
         {"ID", "NAME", "GRAFNUM", "STATE", "NAME_GROUP", "OWNER"},
         {"ID"},
         {"A1:K6", "A7:K8", "A10:K11", "A12:K13", "A14:K14", "A15:K15", "A16:K17", "A18:K19", "A20:K30"},
         {{"A2", "не обслуживавшиеся с #report_date"}, {"A7", "Группа клиентов: #DS.NAME_GROUP"}, {"A10", "#DS.NAME"},
          {"A12", "#resState: #DS.STATE"}, {"A14", "#DS.GRAFNUM"}},
         {"report_date"}},
        {"CertificateActOfSelling2", 0x7E8A,
         {"client_id", "client_name", "client_inn", "client_address", "client_phone", "client_desc_bank", "pos_emitent", "pos_id", "pos", "date_of", "card", "service_id", "service_name", "amount", "after_price", "after_sumprice", "vat", "vat_amount", "amount_on_begin", "amount_on_end", "account_turnover", "discount", "after_sumprice_without_vat", "amount_vat_without_vat", "INN", "CARD_HOLDER", "DISCOUNT_VAT"},
         {"client_id", "pos_id", "pos", "service_id", "amount", "after_price", "after_sumprice", "vat", "vat_amount", "amount_on_begin", "amount_on_end", "account_turnover", "discount", "after_sumprice_without_vat", "amount_vat_without_vat", "DISCOUNT_VAT"},
         {"A1:M6", "A7:M18", "A19:M19", "A19:M19", "A20:M20", "A21:M21", "A22:M22", "A23:M24", "A25:M26", "A27:M28", "A29:M29", "A29:M51", "A52:M54"},
         {{"A22", "#DS.service_id"}, {"A28", "#DS.service_id"}, {"B33", "#cldsService.service_name"},
          {"C33", "#cldsService.discount"}, {"E33", "#cldsService.amount"}},
         {"currency_name", "report_date", "emitent_city", "accountant_general", "emitent_address", "emitent_bank", "emitent_inn", "emitent_sett_acc", "month", "year"}, 11,
         {"cldsService.service_name", "cldsService.amount", "cldsService.service_unit", "cldsService.discount", "cldsService.vat_sumprice", "cldsService.after_sumprice"}},
        {"ClientServicesTrn", 0xE02,
         {"ID", "CLIENT_NAME", "ID_SERVICE", "SERVICE", "AMOUNT", "SUMPRICE"},
         {"ID", "ID_SERVICE", "AMOUNT", "SUMPRICE"},
         {"A1:G7", "A9:H9", "A11:G21"},
         {{"A9", "#DS.ID"}, {"B9", "#DS.CLIENT_NAME"}, {"E9", "#DS.AMOUNT"}, {"F9", "#DS.SUMPRICE"}, {"H9", "#DS.ID_SERVICE"},
          {"F11", "#SUM(DS.SUMPRICE)"}, {"A13", "#SummaryDataInfo1"}, {"A15", "#SummaryDataInfo3"}}},
        {"ClientsCover", 0xE02,
         {"ID", "CLIENT_NAME", "ADDRESS", "POMETA", "CLIENT_NAME1", "CLIENT_NAME2", "ADDRESS1", "ADDRESS2", "POST_ZIP", "DOGOVOR", "CLIENT_ID", "ADDRESS3", "ADDRESS4", "CLIENT_NAME3", "CLIENT_NAME4"},
         {"ID", "CLIENT_ID"},
         {"A1:I7"},
         {{"A1", "#DS.POST_ZIP"}, {"G1", "#DS.POMETA"}, {"D3", "#DS.CLIENT_NAME"}, {"D4", "#DS.ADDRESS"}, {"D5", "#DS.DOGOVOR"}, {"A7", ""}},
         {},
         5},
        {"ClientsOthCover_C4", 0xE02,
         {"ID", "CLIENT_NAME", "ADDRESS", "POMETA", "CLIENT_NAME1", "CLIENT_NAME2", "ADDRESS1", "ADDRESS2", "POST_ZIP", "DOGOVOR", "CLIENT_ID", "ADDRESS3", "ADDRESS4", "CLIENT_NAME3", "CLIENT_NAME4"},
         {"ID", "CLIENT_ID"},
         {"A1:H15"},
         {{"A1", "#DS.POST_ZIP"}, {"F1", "#DS.POMETA"}, {"A2", "#DS.CLIENT_ID"}, {"D4", "#DS.CLIENT_NAME1"}, {"D7", "#DS.CLIENT_NAME4"},
          {"D8", "#DS.ADDRESS1"}, {"D11", "#DS.ADDRESS4"}, {"D12", "#DS.DOGOVOR"}, {"A15", ""}}},
        {"ClientsOthCover_C5", 0xE02,
         {"ID", "CLIENT_NAME", "ADDRESS", "POMETA", "CLIENT_NAME1", "CLIENT_NAME2", "ADDRESS1", "ADDRESS2", "POST_ZIP", "DOGOVOR", "CLIENT_ID", "ADDRESS3", "ADDRESS4", "CLIENT_NAME3", "CLIENT_NAME4"},
         {"ID", "CLIENT_ID"},
         {"A1:H15"},
         {{"A1", "#DS.POST_ZIP"}, {"F1", "#DS.POMETA"}, {"A2", "#DS.CLIENT_ID"}, {"D4", "#DS.CLIENT_NAME1"}, {"D7", "#DS.CLIENT_NAME4"},
          {"D8", "#DS.ADDRESS1"}, {"D11", "#DS.ADDRESS4"}, {"D12", "#DS.DOGOVOR"}, {"A15", ""}}},
        {"ClientsOthCover_E65", 0xE02,
         {"ID", "CLIENT_NAME", "ADDRESS", "POMETA", "CLIENT_NAME1", "CLIENT_NAME2", "ADDRESS1", "ADDRESS2", "POST_ZIP", "DOGOVOR", "CLIENT_ID", "ADDRESS3", "ADDRESS4", "CLIENT_NAME3", "CLIENT_NAME4"},
         {"ID", "CLIENT_ID"},
         {"A1:H14"},
         {{"A1", "#DS.POST_ZIP"}, {"F1", "#DS.POMETA"}, {"A2", "#DS.CLIENT_ID"}, {"D4", "#DS.CLIENT_NAME1"}, {"D7", "#DS.CLIENT_NAME4"},
          {"D8", "#DS.ADDRESS1"}, {"D11", "#DS.ADDRESS4"}, {"D12", "#DS.DOGOVOR"}, {"A14", ""}}},
        {"FixedPriceRecharge", 0x1C1E,
         {"CLIENT_ID", "CLIENT_NAME", "ID_SERVICE", "PRICE", "SERVICE_NAME", "SERVICE_MEASUREMENT", "AMOUNT_ACC",
          "AMOUNT_CARD", "TOTAL_ACC", "TOTAL_CARD"},
         {"CLIENT_ID", "ID_SERVICE", "PRICE", "AMOUNT_ACC", "AMOUNT_CARD", "TOTAL_ACC", "TOTAL_CARD"},
         {"A1:I7", "A9:I10", "A11:I11", "A12:J12", "A13:J13", "A15:I17", "A19:I29"},
         {{"A9", "#DS.CLIENT_NAME"}, {"C12", "#DS.PRICE"}, {"E12", "#DS.AMOUNT_ACC"}, {"F12", "#DS.AMOUNT_CARD"},
          {"G12", "#DS.TOTAL_ACC"}, {"H12", "#DS.TOTAL_CARD"}, {"J12", "#DS.ID_SERVICE"}, {"J13", "#DS.ID_SERVICE"},
          {"G15", "#SUM(DS.TOTAL_ACC)"}, {"H15", "#SUM(DS.TOTAL_CARD)"}}},
        {"ArrearsOnAccDate", 0x1047002,
         {"EMT_NAME", "EMT_MGR_JOB", "EMT_MANAGER", "EMT_FIRM_PHONE", "CLN_ID", "CLN_NAME", "CLN_MANAGER",
          "BALANCE_AMOUNT", "BALANCE_SUM", "SERVICE_ID", "SERVICE_NAME", "ArrearsPhrase1", "ArrearsPhrase7", "CLN_PHONE",
          "CLN_FAX", "FULL_CLN_PHONE", "ArrearsPhrase3", "Amount_or_sum"},
         {"CLN_ID", "BALANCE_AMOUNT", "BALANCE_SUM", "SERVICE_ID", "Amount_or_sum"},
         {"A1:G1", "A2:F12", "A13:G14", "A15:G26"},
         {{"A2", "#DS.EMT_NAME, #DS.EMT_FIRM_PHONE"}, {"A5", "#DS.EMT_NAME"}, {"A8", "#ArrearsPhrase0"},
          {"A9", "#DS.ArrearsPhrase1"}, {"E12", "#resArrearsSize"}, {"D13", "#DS.Amount_or_sum"},
          {"G13", "#DS.SERVICE_ID"}, {"D14", "#DS.Amount_or_sum"}, {"G14", "#DS.SERVICE_ID"},
          {"A16", "#DS.ArrearsPhrase3"}, {"A20", "#DS.ArrearsPhrase7"}, {"A24", "#DS.EMT_MGR_JOB"}},
         {"ArrearsPhrase0", "ArrearsPhrase2", "ArrearsPhrase4", "ArrearsPhrase5", "ArrearsPhrase6"}},
        {"AccountClientBalanceTurnover", 0x1A4C,
         {"NUM", "DATE_OF", "ID_CLIENT", "NAME_CLIENT", "COMMENT", "INN"},
         {"NUM", "ID_CLIENT"},
         {"A1:N8", "A10:N10", "A12:N21"},
         {{"F7", "#NAME_SERVICE_1"}, {"D10", "#DS.NAME_CLIENT"}, {"E10", "#DS.INN"}, {"H10", "#DS.COMMENT"},
          {"A20", "#SummaryDataInfo7"}},
         {"NAME_SERVICE_1"}},
        {"DocClientReturn", 0xE02,
         {"ID", "WHO", "CLIENT_NAME", "DOGOVOR", "ID_TYPE", "TYPE_NAME", "SORT_ID", "MONTH_1", "MONTH_F_1", "MONTH_2",
          "MONTH_F_2", "MONTH_3", "MONTH_F_3", "MONTH_4", "MONTH_F_4"},
         {"ID", "WHO", "ID_TYPE", "SORT_ID", "MONTH_F_1", "MONTH_F_2", "MONTH_F_3", "MONTH_F_4"},
         {"A1:L4", "A5:L6", "A7:L7", "A8:L12", "A13:L21"},
         {{"B5", "#DS.CLIENT_NAME"}, {"D6", "#month_1"}, {"J6", "#month_4"}, {"D7", "#ds.month_1"},
          {"E7", "#ds.month_f_1"}, {"K7", "#ds.month_f_4"}, {"B11", "#CLIENTDS.TYPE_NAME"}, {"J11", "#CLIENTDS.RESEND"},
          {"B16", "#REPDS.TYPE_NAME"}, {"J16", "#REPDS.RESEND"}},
         {"month_1", "month_2", "month_3", "month_4"},
         11,
         {"CLIENTDS.TYPE_NAME", "CLIENTDS.NODATA", "CLIENTDS.FORMED", "CLIENTDS.SEND", "CLIENTDS.RETURN",
          "CLIENTDS.RESEND", "REPDS.TYPE_NAME", "REPDS.NODATA", "REPDS.FORMED", "REPDS.SEND", "REPDS.RETURN",
          "REPDS.RESEND"}},
        ActOfSelling3Sheet("CertificateActOfSelling3"),
        ActOfSelling3Sheet("CertificateActOfSelling3_no_nds"),
        {"OdometrControl2", 0x800341A,
         {"CLIENT_ID", "CLIENT_NAME", "GR_NOMER", "CARD_HOLDER", "DATE_OF", "POS_NAME", "OPERATION_NAME", "SERVICE_NAME",
          "SERVICE_ID", "AMOUNT", "ODOMETR", "DISTANCE", "AVG_FUEL_RATE", "MAX_CONSUMPTION", "MAX_CONS_STR",
          "CORVANETANK", "AVG_SUMPRICE", "SUMPRICE", "CHECK_NUM", "price_per_litre"},
         {"CLIENT_ID", "GR_NOMER", "SERVICE_ID", "AMOUNT", "ODOMETR", "DISTANCE", "AVG_FUEL_RATE", "MAX_CONSUMPTION",
          "CORVANETANK", "AVG_SUMPRICE", "SUMPRICE", "price_per_litre"},
         {"A1:O7", "A9:O9", "A10:O10", "A11:O11", "A12:O12", "A13:O19", "A20:O26", "A27:O27", "A28:O38"},
         {{"A12", "#DS.SERVICE_ID"}, {"C12", "#DS.MAX_CONSUMPTION"}, {"D12", "#DS.CORVANETANK"}, {"I12", "#DS.AMOUNT"},
          {"L12", "#DS.AVG_FUEL_RATE"}, {"A15", "#DS.GR_NOMER"}, {"A22", "#DS.GR_NOMER"}, {"I20", "#SUM(DS.AMOUNT)"}}},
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
        {"ClientDinamicsSelection", 0x208,
         {"ID", "WHO", "CLIENT_NAME", "MONTH_1", "TOTAL"},
         {"ID", "WHO", "MONTH_1", "TOTAL"},
         {"A1:E5", "A6:E6", "A7:E13"},
         {{"C5", "#MONTH_1"}, {"C6", "#DS.MONTH_1"}, {"C7", "#SUM(DS.MONTH_1)"}, {"D5", "#resTotal"},
          {"D6", "#DS.TOTAL"}, {"D7", "#SUM(DS.TOTAL)"}, {"A6", "#DS.CLIENT_NAME"}},
         {"MONTH_1"}},
        {"ClientSMSitog", 0x1808,
         {"ID_CLIENT", "Client_Name", "notice_description", "send_sms", "get_sms", "card_num", "date_create", "phone",
          "status_description", "date_send"},
         {"ID_CLIENT", "send_sms", "get_sms", "card_num"},
         {"A1:K7", "A8:G9", "A10:I10", "A14:G25"},
         {{"A8", "#DS.Client_Name"}, {"F10", "#DS.send_sms"}, {"G10", "#DS.get_sms"}, {"F15", "#SUM(DS.send_sms)"},
          {"A17", "#SummaryDataInfo1"}, {"A18", "#SummaryDataInfo2"}}},
        {"ClientSMS", 0x1808,
         {"ID_CLIENT", "Client_Name", "notice_description", "send_sms", "get_sms", "card_num", "date_create", "phone",
          "status_description", "date_send"},
         {"ID_CLIENT", "send_sms", "get_sms", "card_num"},
         {"A1:K7", "A8:G9", "A10:I10", "A14:G25"},
         {{"A8", "#DS.Client_Name"}, {"A10", "#DS.date_create"}, {"B10", "#DS.notice_description"}, {"D10", "#DS.card_num"},
          {"E10", "#DS.phone"}, {"F10", "#DS.status_description"}, {"H10", "#DS.date_send"}, {"A17", "#SummaryDataInfo1"}}},
        {"ClientSMSitog2", 0x1808,
         {"ID_CLIENT", "Client_Name", "notice_description", "send_sms", "get_sms", "card_num", "date_create", "phone",
          "status_description", "date_send"},
         {"ID_CLIENT", "send_sms", "get_sms", "card_num"},
         {"A1:K7", "A8:G9", "A10:I10", "A14:G25"},
         {{"A8", "#DS.Client_Name"}, {"A10", "#DS.notice_description"}, {"F10", "#DS.send_sms"}, {"G10", "#DS.get_sms"},
          {"G15", "#SUM(DS.get_sms)"}, {"A17", "#SummaryDataInfo1"}}},
    };
    // To add a sheet, put its entry at the place the sheet has in the workbook; the parameterised
    // tests then pick it up by themselves. An entry without a sheet breaks the order test and each
    // test of that entry, while a sheet without an entry is passed over by all of them.
    return cases;
}

// Every non-empty cell of a sheet with its A1 address.
std::vector<std::pair<std::string, std::string>> Texts(const TWorksheet& ws) {
    // Walks the sheet row by row and gives pairs of address and text, such as "A8" with
    // "#DS.CLIENT_NAME". All three tests of a sheet go through this list, so a cell left out here
    // would be unseen by each of them.
    std::vector<std::pair<std::string, std::string>> out;
    // Rows are counted from 1, as in the addresses, so the row number can go to CellAddress
    // without a shift.
    for (int r = 1; r <= ws.RowCount(); ++r) {
        const TRowData* rd = ws.RowData(r);
        // A row without data has no record. It is skipped, and the rows after it keep their own
        // numbers because the address comes from r and not from a count of the rows seen.
        if (rd == nullptr) continue;
        for (const TCell& c : rd->Cells) {
            // The kind decides, not the length: a cell stored as a string is listed even if its
            // text is empty. It then has to lie in a band like the others, while a check for a
            // blank cell still holds, as its text equals "".
            if (c.Kind() == TCellKind::String) {
                out.emplace_back(CellAddress(r, c.Col), c.Str());
            } else if (c.Kind() != TCellKind::Empty || c.HasFormula()) {
                out.emplace_back(CellAddress(r, c.Col), "(not a text)");
            }
        }
    }
    return out;
}

// Tells where a name ends: at a space, colon, dot, bracket or comma, for instance. Bytes from 0x80
// up, as in Cyrillic letters, belong to the name. So a word written against a field name without a
// space gives an unknown name and is reported, instead of being cut off silently.
bool NameChar(char c) {
    // The ranges are spelt out, so the result does not depend on the locale as isalnum would. The
    // cast below is needed because char may be signed: a byte of 0xD0 would then be negative and
    // fail the comparison with 0x80.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The problems of the expressions of one cell text: "#Name", "#DS.FIELD" and "#SUM(DS.FIELD)".
std::vector<std::string> Problems(const std::string& text, const SheetCase& c, const std::set<std::string>& dictionary) {
    // Reads the text from left to right, and each "#" starts an expression. In "#resState:
    // #DS.STATE" the first name ends at the colon and is looked up in the dictionary; the second
    // ends at the dot, and STATE is looked up in the fields of DS. The result has one message per
    // problem; a text without "#" gives none.
    std::vector<std::string> out;
    // Searches whichever list it is given: the fields, the numeric fields or the totals fields.
    // The whole name has to match, apart from case, so GRAFNUMBER is not accepted for GRAFNUM.
    auto inDs = [&](const std::string& f, const std::vector<std::string>& list) {
        for (const std::string& x : list)
            if (SameText(x, f)) return true;
        return false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '#') continue;
        size_t j = i + 1;
        // The bracket is part of the prefix, which keeps names that merely begin with the same
        // letters apart: "#SumPrice" on TurnoverByAcquirer is read as a dictionary field. A field
        // called SUM, as on BalanceFP, causes no confusion either, since in "#DS.SUM" the text
        // after the "#" begins with DS.
        bool sum = StartsText("SUM(", text.substr(j));
        // Steps over the four characters of "SUM(", so that the name read next is the data set
        // inside the brackets.
        if (sum) j += 4;
        size_t start = j;
        while (j < text.size() && NameChar(text[j])) ++j;
        std::string name = text.substr(start, j - start);
        // A "#" with no name behind it, as in "# alone", is reported on its own. The position
        // stays at this "#", so the scan goes on with the very next character, and a second "#"
        // right behind it is still read as an expression of its own.
        if (name.empty()) {
            out.push_back("a bare '#' in \"" + text + "\"");
            continue;
        }
        std::string field;
        // A dot right behind the name makes it a data set, and what follows is the field. If
        // nothing that can be part of a name follows, the field stays empty and the first part is
        // checked as a dictionary name. So a sentence may end in "#Title.", while "#DS." is
        // reported as an unknown dictionary field.
        if (j < text.size() && text[j] == '.') {
            size_t f = ++j;
            while (j < text.size() && NameChar(text[j])) ++j;
            field = text.substr(f, j - f);
        }
        if (sum) {
            // The two checks for a sum are independent, so "#SUM(DS.GRAFNUM" with a text field and
            // no closing bracket gives two messages. For a well-formed sum the position stands on
            // the closing bracket here.
            if (j >= text.size() || text[j] != ')') out.push_back("an unclosed #SUM in \"" + text + "\"");
            // Only DS can be summed, and only its numeric fields. That is why a sum over a totals
            // block is reported even if the same field may be shown there by a plain reference.
            if (!SameText(name, "DS") || !inDs(field, c.Numeric)) out.push_back("#SUM of no numeric DS field: " + text);
        } else if (!field.empty()) {
            // Asked before the test for DS, because the totals blocks have other data set names
            // and would fail it. The jump leaves the position at the "#", so the characters of
            // this name are passed once more; they hold no "#", and nothing is reported twice.
            if (inDs(name + "." + field, c.TotalsFields)) continue;
            if (!SameText(name, "DS") || !inDs(field, c.Fields)) out.push_back("no DS field " + name + "." + field);
        } else if (dictionary.count(UpperCase(name)) == 0) {
            // Reached by names without a field. The set holds its names in upper case, so the name
            // is converted before the lookup; whoever adds to the set has to convert as well, or
            // the entry would not be found.
            out.push_back("no dictionary field " + name);
        }
        // The loop adds one, so this continues exactly at the first character after the
        // expression. In "#DS.A#DS.B" that is the second "#", which would be missed if the
        // position were set to j itself.
        i = j - 1;
    }
    return out;
}

// The dictionary of the report: the framework's fixed fields and legend lines, and the label
// fields of its groups joined to the base groups.
std::set<std::string> Dictionary(uint32_t groups) {
    // Collects the names a sheet may use without a data set, in upper case, because Problems looks
    // them up that way. The own fields of a sheet are not included, as this function knows only
    // the groups; the test adds them to its copy.
    std::set<std::string> d;
    // Fixed names that hold for each sheet, whatever its groups. The list is closed: "#DT3" is
    // reported, although DT1 and DT2 are here.
    for (const char* f : {"Title", "DT1", "DT2", "DTReport", "DateCaption", "Emitent", "UserName"}) d.insert(UpperCase(f));
    // Twelve legend lines, SummaryDataInfo1 to SummaryDataInfo12. A sheet may use a few of them or
    // skip numbers; AccountClientBalance-2, for example, has SummaryDataInfo7 in A20.
    for (int i = 1; i <= 12; ++i) d.insert(UpperCase("SummaryDataInfo" + std::to_string(i)));
    // The groups of the report and the base groups are joined, so a sheet can use a common or
    // signature label without its entry naming those groups. Dropping the second part would make
    // such labels unknown on sheets whose own value does not contain them.
    TLabelGroups all = TLabelGroups::FromValue(groups) + TLabelGroups{0, lgCommon, lgSignatures};
    // The names come from the label table of the program, with "res" put in front: the label
    // CardGNum becomes "resCardGNum". The sheets are thereby tied to that table. Renaming a label,
    // or moving it out of a report's groups, makes the sheets that still use it fail here.
    ForEachPassLabel(all, all, [&](const TLabelDef& l) { d.insert(UpperCase(std::string("res") + l.Name)); });
    return d;
}

// Checks the file and the order of its sheets before the content of a single sheet matters. The
// existence check is an ASSERT, because without the file the lines below could only repeat the
// same failure in less clear words.
TEST(TemplateWorkbook, IsInstalledAsWrittenAndHoldsTheSheetsInCatalogueOrder) {
    ASSERT_TRUE(fs::exists(InstalledTemplate())) << InstalledTemplate();
    // The two contents are compared inside EXPECT_TRUE and not with EXPECT_EQ, which on a
    // difference would print both workbooks in full. The message names the two paths instead.
    EXPECT_TRUE(ReadAll(InstalledTemplate()) == ReadAll(SourceTemplate()))
        << InstalledTemplate() << " differs from " << SourceTemplate();
    const TWorkbook& book = Book();
    std::vector<std::string> names;
    // Sheets are counted from 0 here, unlike the rows of a sheet, which start at 1.
    for (int i = 0; i < book.SheetCount(); ++i) names.push_back(book.Sheet(i)->Name());
    std::vector<std::string> expected;
    for (const SheetCase& c : Sheets()) expected.push_back(c.Sheet);
    // later reports add their sheets; these keep their order
    std::vector<std::string> present;
    // Keeps the workbook's order and drops the sheets that have no entry. With expected A, B a
    // workbook of A, X, B gives A, B and passes; B, A gives the wrong order, and A alone a shorter
    // list, and both fail. So one comparison covers missing and misplaced sheets.
    for (const std::string& n : names)
        for (const std::string& e : expected)
            if (n == e) present.push_back(n);
    EXPECT_EQ(present, expected);
}

// Each entry of the table runs through the three tests below. There is no set-up of its own: the
// workbook is shared and read only, and the parameter says which sheet to look at.
class TemplateSheet : public ::testing::TestWithParam<SheetCase> {
protected:
    // A missing sheet is turned into an exception with its name, which fails the test that asked.
    // Returning a reference spares the callers a null check of their own. It points into the
    // shared workbook, so it stays valid through the whole run.
    const TWorksheet& Sheet() {
        TWorksheet* ws = Book().FindSheet(GetParam().Sheet);
        if (ws == nullptr) throw std::runtime_error(std::string("no sheet ") + GetParam().Sheet);
        return *ws;
    }
};

// Texts outside the bands would belong to no part of the report, so each listed cell has to fall
// into at least one range. The ranges are parsed first and the cells then compared by position,
// which makes overlapping and repeated ranges harmless.
TEST_P(TemplateSheet, WritesEveryCellThroughABand) {
    std::vector<TCellRect> bands;
    for (const std::string& b : GetParam().Bands) {
        TCellRect r;
        // A range that cannot be read is a mistake in the table and ends the test at once. Going
        // on without it would report each cell of that band as lying outside and hide the real
        // cause.
        ASSERT_TRUE(TryParseArea(b, r)) << b;
        bands.push_back(r);
    }
    for (const auto& [address, text] : Texts(Sheet())) {
        TCellRect cell;
        // A single address goes through the same parser as a range and gives a rectangle of one
        // cell, so its top and left sides are the position of the cell.
        ASSERT_TRUE(TryParseArea(address, cell));
        // Becomes true with the first band that contains the cell; all four sides belong to the
        // band. On AmountClientBalance the cell H13 lies in A13:K13: row 13 is both first and last
        // row, and column H stands between A and K.
        bool inside = false;
        for (const TCellRect& b : bands)
            inside = inside || (cell.Top >= b.Top && cell.Top <= b.Bottom && cell.Left >= b.Left && cell.Left <= b.Right);
        // An EXPECT, so the loop goes on and one run lists all the stray cells of a sheet, each
        // with its address and text.
        EXPECT_TRUE(inside) << address << " \"" << text << "\" lies outside every band";
    }
}

// Follows each expression on the sheet back to a name the entry or the dictionary knows. A
// misspelt name is thus found here, without building the report.
TEST_P(TemplateSheet, NamesOnlyFieldsTheReportProvides) {
    std::set<std::string> dictionary = Dictionary(GetParam().Groups);
    // Converted to upper case like the rest of the set. A name added as written, such as
    // "month_1", would not be found by the lookup, which converts the name from the sheet.
    for (const std::string& f : GetParam().OwnFields) dictionary.insert(UpperCase(f));
    int expressions = 0;
    for (const auto& [address, text] : Texts(Sheet())) {
        // One failure for each problem, with the cell address in front, so a cell with two wrong
        // names shows up twice and the remaining cells are still checked.
        for (const std::string& p : Problems(text, GetParam(), dictionary)) ADD_FAILURE() << address << ": " << p;
        // Adds one for a cell with at least one "#", whether its names are right or wrong. The
        // count measures how much of the sheet was seen, not how much of it is correct.
        expressions += text.find('#') != std::string::npos;
    }
    // Without this bound a sheet that was read as blank would pass: it has no expressions and so
    // no problems. Most sheets rely on the default of 11; the entries of the smallest sheets lower
    // it.
    EXPECT_GE(expressions, GetParam().MinExpressions);
}

// Compares chosen cells with the texts their entry gives for them, character by character. A cell
// not named in the entry is left to the two tests above, which know nothing of its exact text, so
// moving a listed expression to another cell has to be repeated in the table.
TEST_P(TemplateSheet, HoldsWhatTheReportCodeReliesOn) {
    std::map<std::string, std::string> texts;
    for (const auto& [address, text] : Texts(Sheet())) texts[address] = text;
    // Looking up an address that is not in the map adds an empty text under it. That is how an
    // entry such as {"H12", ""} passes for a blank cell, and how a text expected in a blank cell
    // fails with "" shown against it. A number or formula there reads "(not a text)" and fails
    // either way.
    for (const auto& [address, expected] : GetParam().Cells) EXPECT_EQ(texts[address], expected) << address;
}

// The table is asked for its entries when the tests are registered, and ValuesIn copies them. The
// function at the end gives each case the name of its sheet in place of a number, so a single
// sheet can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Reports, TemplateSheet, ::testing::ValuesIn(Sheets()),
                         [](const ::testing::TestParamInfo<SheetCase>& i) {
                             // test names take letters, digits and "_" only ("AccountClientBalance-2")
                             std::string name = i.param.Sheet;
                             // Works on a copy of the name; the sheet is still looked up by the
                             // original one. "AccountClientBalance-2" becomes
                             // "AccountClientBalance_2". The names have to stay distinct after
                             // this step, because GoogleTest refuses two cases of the same name.
                             // The cast keeps a negative char away from isalnum, for which it is
                             // undefined.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The checker itself: misspelt names are caught.
TEST(TemplateExpressions, CatchUnknownNames) {
    // Bands and cells are empty because only the expression checker is used. The group value makes
    // resCardGNum a known label and leaves resTotalReport unknown, and the cases below rely on
    // both.
    SheetCase c{"X", 0x8, {"GRAFNUM", "CrdCount"}, {"CrdCount"}, {}, {}};
    std::set<std::string> d = Dictionary(c.Groups);
    struct {
        const char* Text;
        // The number of messages expected. The member shares its name with the function, but the
        // two do not collide: the loop calls Problems(...) as a function and reads this one
        // through k.
        size_t Problems;
    } cases[] = {{"#DS.GRAFNUM", 0}, {"#ds.grafnum", 0}, {"#resCardGNum: #DS.CrdCount", 0}, {"#SUM(DS.CrdCount)", 0},
                 {"#DS.GRAFNUMBER", 1}, {"#SUM(DS.GRAFNUM)", 1}, {"#resNoSuchLabel", 1}, {"#resTotalReport", 1},
                 {"#Titel #DT3", 2}, {"#OTHER.GRAFNUM", 1}, {"# alone", 1}};
    // Only the number of messages is compared, not their wording. "#Titel #DT3" gives 2, one for
    // each unknown name. "#SUM(DS.GRAFNUM)" gives 1, as the field exists but is not numeric, and
    // "#OTHER.GRAFNUM" gives 1, as the field is right but the data set is not DS.
    for (const auto& k : cases) EXPECT_EQ(Problems(k.Text, c, d).size(), k.Problems) << k.Text;
}

}  // namespace

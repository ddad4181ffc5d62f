// The routines of the card lists, card purses and transaction counts on the demo database: their
// parameters and cursor columns, rows for several firms and private persons over the data period,
// and the selections, orders and switches they take.
#include "DemoFiles.h"
#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The end of the data period is its last millisecond. EncodeDate(2024, 6, 30) would give midnight
// at the start of that day and cut the day off.
const TDateTime kEnd = EncodeDateTime(2024, 6, 30, 23, 59, 59, 999);

using demo_files::DemoFile;
using demo_files::kBase;
using demo_files::TempDir;

// A session on a fresh copy of the demo database, under the schema KV.
class Routines : public ::testing::Test {
protected:
    // Every test, those of the derived suites included, works on its own file copy, so a list
    // filled by one test cannot change the counts of another. The counter belongs to the function
    // and runs on through the whole process: the first test gets run-1.db, the next run-2.db.
    void SetUp() override {
        static int counter = 0;
        File = (TempDir() / ("run-" + std::to_string(++counter) + ".db")).string();
        fs::copy_file(DemoFile(), File, fs::copy_options::overwrite_existing);
        Session.reset(New<TOraSession>(nullptr));
        Session->SetUsername("DEMO");
        // KV is also the prefix that Proc and Package put before a routine or package name, so the
        // three places have to change together.
        Session->OpenDatabase(File, "KV");
    }
    // The session goes first, because it works on the file that is then deleted. The overload with
    // an error_code does not throw, so a copy that cannot be deleted does not fail the test.
    // Procedures opened in a test body are locals and are gone before this runs.
    void TearDown() override {
        Session.reset();
        std::error_code ec;
        fs::remove(File, ec);
    }
    // Returns a procedure that is prepared but not run. Callers read or set its parameters
    // straight away without declaring one, so they rely on Prepare having filled the list. The
    // procedure gets a plain pointer to the session, which the fixture goes on owning, and must
    // not outlive it.
    TOwned<TOraStoredProc> Proc(const std::string& Name) {
        TOwned<TOraStoredProc> p(New<TOraStoredProc>(nullptr));
        p->SetSession(Session.get());
        p->SetStoredProcName("KV." + Name);
        p->Prepare();
        return p;
    }
    // Opens a cursor routine for a client with the parameters the reports set (the whole data
    // period, sort by card, no card history); `more` sets others.
    TOwned<TOraStoredProc> Open(const std::string& Name, int Client, int Who,
                                const std::function<void(TOraStoredProc&)>& more = {}) {
        // The same defaults serve routines with different parameters: a value is set only where
        // FindParam finds the name. GET_CARD_INFO takes just the client and its kind, while
        // GET_CLIENT_CARDS also takes PSORT but no dates.
        auto p = Proc(Name);
        auto set = [&](const char* n, const std::function<void(TParam*)>& f) {
            if (TParam* q = p->Params()->FindParam(n)) f(q);
        };
        set("PID_CLIENT", [&](TParam* q) { q->SetAsFloat(Client); });
        set("PWHO", [&](TParam* q) { q->SetAsFloat(Who); });
        set("PDATEOFSTART", [&](TParam* q) { q->SetAsDateTime(kBase); });
        set("PDATEOFEND", [&](TParam* q) { q->SetAsDateTime(kEnd); });
        set("PSORT", [&](TParam* q) { q->SetAsString("CARD"); });
        set("P_CONSIDER_HISTORY", [&](TParam* q) { q->SetAsFloat(0); });
        // Called after the defaults and before the cursor opens, so a value set here replaces the
        // default and still reaches the query.
        if (more) more(*p);
        p->Open();
        return p;
    }
    // One column of every row, as texts.
    static std::vector<std::string> Column(TOraStoredProc& p, const char* Field) {
        // The walk starts at the first row wherever the cursor stood and leaves it past the last
        // one. A test that reads a single row afterwards has to call First or Last again. Numbers
        // come as texts too, so an ID_CURRENCY of 3 is compared as "3".
        std::vector<std::string> out;
        for (p.First(); !p.Eof(); p.Next()) out.push_back(p.FieldByName(Field)->AsString());
        return out;
    }
    // Replaces the list of chosen IDs that a routine reads. The rows are kept under the value of a
    // package variable, not under its name, so the key is read first. Clearing before inserting
    // keeps IDs of an earlier call from staying in force, and an empty Ids leaves the list empty.
    void FillList(const std::string& KeyVariable, const std::vector<int>& Ids) {
        auto lists = Package("TEMPORARY_TABLES_PACK");
        std::string key = lists->GetVariable(KeyVariable).AsString();
        lists->ExecProc("CLEAR_X$TEMP_ID", {Variant(key)});
        for (int id : Ids) lists->ExecProc("INS_X$TEMP_ID", {Variant(key), Variant(id)});
    }
    TOwned<TOraPackage> Package(const std::string& Name) {
        TOwned<TOraPackage> p(New<TOraPackage>(nullptr));
        p->SetSession(Session.get());
        p->SetPackageName("KV." + Name);
        return p;
    }
    std::string File;
    TOwned<TOraSession> Session;
};

// --- parameters and cursor columns ---------------------------------------------------------------------------

struct SignatureCase {
    // Package and routine without the schema; Proc adds "KV." in front.
    const char* Routine;
    const char* Params;   // NAME:direction:type, in order
    const char* Columns;  // NAME:type[:size] of the cursor, in order; empty for no cursor
};

// Without this overload GoogleTest would print the raw bytes of the struct, which are mostly
// pointers, in place of a readable case name.
void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.Routine; }

// A type missing from the table gives "?" instead of an error. No expected signature contains "?",
// so such a type shows up as a difference in the compared texts.
std::string TypeName(TFieldType t) {
    static const std::map<TFieldType, const char*> names = {
        {ftFloat, "f"}, {ftInteger, "i"}, {ftString, "s"}, {ftDateTime, "dt"}, {ftCursor, "cur"}};
    auto it = names.find(t);
    return it == names.end() ? "?" : it->second;
}

// Routines already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Signatures : public Routines, public ::testing::WithParamInterface<SignatureCase> {};

// The whole signature is put into one text, such as "PID_CLIENT:in:f PWHO:in:f", so a changed
// name, direction, type or order all show in a single comparison.
TEST_P(Signatures, AreThoseTheReportsCall) {
    auto p = Proc(GetParam().Routine);
    std::string params;
    // Indexed by the numeric value of the parameter type, so the texts have to stay in the order
    // of that enumeration: unknown, input, output, input and output, result.
    static const char* dirs[] = {"?", "in", "out", "inout", "result"};
    for (int i = 0; i < p->Params()->Count(); ++i) {
        TParam* q = p->Params()->Items(i);
        params += (i ? " " : "") + q->Name() + ":" + dirs[q->ParamType()] + ":" + TypeName(q->DataType());
    }
    EXPECT_EQ(params, GetParam().Params);
    // GET_CARD_LAST_STATE returns a string and BALANCE_OF_CLIENT fills output parameters. Neither
    // has a cursor to open, so their cases end here.
    if (*GetParam().Columns == 0) return;
    // The columns are read from a cursor opened for firm 101; the procedure that was only prepared
    // is released by this assignment.
    p = Open(GetParam().Routine, 101, 1);
    std::string columns;
    for (int i = 0; i < p->FieldCount(); ++i) {
        TField* f = p->Fields()[i];
        // The size is added for strings only: a 20 character GRAF_NUM gives "GRAF_NUM:s:20", while
        // BALANCE gives "BALANCE:f".
        columns += (i ? " " : "") + f->FieldName() + ":" + TypeName(f->DataType()) +
                   (f->DataType() == ftString ? ":" + std::to_string(f->Size()) : "");
    }
    EXPECT_EQ(columns, GetParam().Columns);
}

INSTANTIATE_TEST_SUITE_P(
    FirstReports, Signatures,
    ::testing::Values(
        SignatureCase{"BALANCEPACK.GET_CLIENT_TRNCOUNT",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt DATASET:out:cur", "TRN_COUNT:f"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARD_INFO", "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f",
                      "GRAF_NUM:s:20 OWNER:s:120 ID_CURRENCY:i CURRENCY:s:40 SCHEME:s:20 BALANCE:f DAY_LIMIT:f "
                      "TYPE_LIMIT:s:20"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARD_LAST_STATE", "RESULT:result:s P_GRAF_NUM:in:s", ""},
        SignatureCase{"CARD_BALANCE_PACK.GET_CLIENT_CARDS", "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PSORT:in:s",
                      "GRAFNUM:s:50 STATE:s:16 CARDTYPE:s:19 DATA_VYDACHI:dt DATA_IZYATIYA:s:20"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARD_INFO_SMALL", "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f",
                      "GRAF_NUM:s:20 OWNER:s:120 STATE:s:50 DATE_STATE:s:19"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARD_INFO_2",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt",
                      "GRAF_NUM:s:20 OWNER:s:120 ID_CURRENCY:i CURRENCY:s:40 SCHEME:s:20 BALANCE:f DAY_LIMIT:f "
                      "TYPE_LIMIT:s:20 DATEOF:dt OPERATION:s:50"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARD_INFO_4",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt "
                      "P_CONSIDER_HISTORY:in:f",
                      "GRAF_NUM:s:20 OWNER:s:120 ID_CURRENCY:i CURRENCY:s:40 SCHEME:s:20 BALANCE:f DAY_LIMIT:f "
                      "TYPE_LIMIT:s:20 SERVED:f"},
        SignatureCase{"BALANCEPACK.BALANCE_OF_CLIENT",
                      "P_CLIENT_ID:in:f P_WHO:in:f P_BEGIN_DATE:in:dt P_END_DATE:in:dt P_SERVICE_ID:in:f "
                      "P_AMOUNT_ON_BEGIN:out:f P_AMOUNT_ON_END:out:f P_AMOUNT_WRITTEN_ON:out:f P_AMOUNT_WRITTEN_OFF:out:f "
                      "P_AMOUNT_SELLING:out:f P_AMOUNT_POSPONED:out:f P_AMOUNT_OS:out:f P_AMOUNT_COMPENSATION:out:f "
                      "P_BALANCE_TYPE:in:f P_ONLY_ACCOUNT:in:f P_IS_PROCESSING:in:f",
                      ""}));

// --- rows for several clients of both kinds ------------------------------------------------------------------

struct CoverageCase {
    const char* Routine;
    int Firms, Persons;  // at least this many demo clients of each kind get rows
    // Left null, a client counts as soon as the cursor has a row. GET_CLIENT_TRNCOUNT gives a row
    // even for a count of 0, so there the number itself has to decide.
    const char* Count = nullptr;  // for a routine with one row per client: the field that must be above 0
};

void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.Routine; }

class Coverage : public Routines, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(Coverage, GivesRowsForSeveralFirmsAndPersons) {
    // Pairs of client ID and kind, 1 for a firm and 0 for a person. ID 101 stands in both kinds on
    // purpose of the key: the ID alone does not tell clients apart.
    const std::vector<std::pair<int, int>> clients = {{100, 1}, {101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1},
                                                      {107, 1}, {101, 0}, {201, 0}, {202, 0}, {203, 0}, {204, 0}};
    int firms = 0, persons = 0;
    for (auto [id, who] : clients) {
        auto p = Open(GetParam().Routine, id, who);
        bool rows = p->RecordCount() > 0;
        if (GetParam().Count != nullptr) {
            // The count is read from the current row, so the case stops here unless there is
            // exactly one.
            ASSERT_EQ(p->RecordCount(), 1) << id << "/" << who;
            rows = p->FieldByName(GetParam().Count)->AsFloat() > 0;
        }
        (who == 1 ? firms : persons) += rows;
    }
    // Lower bounds, so more demo rows do not break the test. For example, 5 of the 8 firms and 3
    // of the 5 persons are enough for the transaction counts.
    EXPECT_GE(firms, GetParam().Firms);
    EXPECT_GE(persons, GetParam().Persons);
}

INSTANTIATE_TEST_SUITE_P(FirstReports, Coverage,
                         ::testing::Values(CoverageCase{"BALANCEPACK.GET_CLIENT_TRNCOUNT", 5, 3, "TRN_COUNT"},
                                           CoverageCase{"CARD_BALANCE_PACK.GET_CARD_INFO", 5, 3},
                                           CoverageCase{"CARD_BALANCE_PACK.GET_CLIENT_CARDS", 6, 4},
                                           CoverageCase{"CARD_BALANCE_PACK.GET_CARD_INFO_SMALL", 6, 4},
                                           CoverageCase{"CARD_BALANCE_PACK.GET_CARD_INFO_2", 3, 3},
                                           CoverageCase{"CARD_BALANCE_PACK.GET_CARD_INFO_4", 5, 3}));

// --- transaction counts --------------------------------------------------------------------------------------

TEST_F(Routines, TransactionCountsFollowTheChosenTypes) {
    // The procedure is a temporary that lives to the end of the full expression, long enough for
    // the number to be copied out.
    auto count = [&](int client, int who) { return Open("BALANCEPACK.GET_CLIENT_TRNCOUNT", client, who)->FieldByName("TRN_COUNT")->AsFloat(); };
    // Taken before a list is filled, this is the unrestricted count that the later ones are
    // measured against.
    double all = count(101, 1);
    EXPECT_GT(all, 0);
    EXPECT_EQ(count(107, 1), 0);  // a firm without cards still gets its row
    // An unknown client gives no row at all, unlike firm 107, whose row holds 0.
    EXPECT_EQ(Open("BALANCEPACK.GET_CLIENT_TRNCOUNT", 999, 1)->RecordCount(), 0);

    FillList("C$_REP_AMOUNT_TRN_TYPE2", {12});  // returns at the point of service only
    double returns = count(101, 1);
    EXPECT_GT(returns, 0);
    EXPECT_LT(returns, all);
    // These four types together give the same count as no list, so for this firm no counted
    // transaction falls outside them.
    FillList("C$_REP_AMOUNT_TRN_TYPE2", {11, 12, 24, 25});
    EXPECT_EQ(count(101, 1), all);
    FillList("C$_REP_AMOUNT_TRN_TYPE2", {});  // "all types" only clears the list
    EXPECT_EQ(count(101, 1), all);
    // The order matters: the routine's own list was emptied just above, so a lower count here
    // could come only from the other list.
    FillList("c$_REP_AMOUNT_TRN_TYPE", {12});  // another report's list does not restrict
    EXPECT_EQ(count(101, 1), all);

    auto january = Open("BALANCEPACK.GET_CLIENT_TRNCOUNT", 101, 1, [](TOraStoredProc& p) {
        p.ParamByName("PDATEOFEND")->SetAsDateTime(EncodeDateTime(2024, 1, 31, 23, 59, 59, 999));
    });
    EXPECT_GT(january->FieldByName("TRN_COUNT")->AsFloat(), 0);
    // The bound of a third shows that the end date really cuts the count.
    EXPECT_LT(january->FieldByName("TRN_COUNT")->AsFloat(), all / 3);
}

// --- card purses ---------------------------------------------------------------------------------------------

TEST_F(Routines, CardPursesFollowTheChosenServicesAndTheClientKind) {
    auto purses = Open("CARD_BALANCE_PACK.GET_CARD_INFO", 101, 1);
    std::vector<std::string> cards = Column(*purses, "GRAF_NUM");
    EXPECT_EQ(cards.size(), 8u);
    EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end()));
    // One row per card and currency, in card order. The two "3" are rows two and eight, which is
    // why choosing 3 below leaves exactly two cards.
    EXPECT_EQ(Column(*purses, "ID_CURRENCY"), (std::vector<std::string>{"1", "3", "5", "1", "1", "1", "1", "3"}));

    FillList("C$_REP_AMOUNT_SRV_CRD", {3});
    EXPECT_EQ(Column(*Open("CARD_BALANCE_PACK.GET_CARD_INFO", 101, 1), "GRAF_NUM"),
              (std::vector<std::string>{"7826010001", "7826010022"}));
    FillList("C$_REP_AMOUNT_SRV_CRD", {});
    EXPECT_EQ(Open("CARD_BALANCE_PACK.GET_CARD_INFO", 101, 1)->RecordCount(), 8);

    // firm 101 and person 101 share the ID; each has its own cards, a third client kind none
    EXPECT_EQ(Column(*Open("CARD_BALANCE_PACK.GET_CARD_INFO", 101, 0), "GRAF_NUM"),
              (std::vector<std::string>{"7826100014", "7826100028"}));
    EXPECT_EQ(Open("CARD_BALANCE_PACK.GET_CARD_INFO", 101, 2)->RecordCount(), 0);

    // a blank holder reads as no holder; a day limit of 0 is a value beside its limit type
    auto firm102 = Open("CARD_BALANCE_PACK.GET_CARD_INFO", 102, 1);
    EXPECT_TRUE(firm102->FieldByName("OWNER")->IsNull());
    // Column left the cursor past the end, so it is moved back to a row before fields are read.
    purses->Last();
    EXPECT_EQ(purses->FieldByName("DAY_LIMIT")->AsFloat(), 0);
    // The number 0 alone would not tell a stored limit of 0 from a missing one; this check does.
    EXPECT_FALSE(purses->FieldByName("DAY_LIMIT")->IsNull());
    EXPECT_EQ(purses->FieldByName("TYPE_LIMIT")->AsString(), "Суточный");
}

TEST_F(Routines, TheLastStateOfACardIsItsCurrentStateWithItsDate) {
    struct {
        const char* Card;
        const char* State;
    } cases[] = {{"7826200026", "Заблокирована с 21.04.2024"},
                 {"7826010022", "В работе с 05.02.2024"},
                 {"7826040029", "Утеряна с 06.01.2024"}};
    for (const auto& c : cases) {
        auto p = Proc("CARD_BALANCE_PACK.GET_CARD_LAST_STATE");
        p->ParamByName("P_GRAF_NUM")->SetAsString(c.Card);
        p->ExecProc();
        EXPECT_EQ(p->ParamByName("RESULT")->AsString(), c.State) << c.Card;
    }
    auto none = Proc("CARD_BALANCE_PACK.GET_CARD_LAST_STATE");
    none->ParamByName("P_GRAF_NUM")->SetAsString("0000000000");
    none->ExecProc();
    // An unknown card number gives NULL and no error.
    EXPECT_TRUE(none->ParamByName("RESULT")->IsNull());
}

// --- card lists ----------------------------------------------------------------------------------------------

TEST_F(Routines, ClientCardsComeByStateInTheChosenOrder) {
    auto byCard = Open("CARD_BALANCE_PACK.GET_CLIENT_CARDS", 104, 1);
    EXPECT_EQ(Column(*byCard, "GRAFNUM"), (std::vector<std::string>{"7826040009", "7826040008", "7826040010", "7826040029"}));
    EXPECT_EQ(Column(*byCard, "STATE"), (std::vector<std::string>{"Карта добавлена", "В работе", "Утеряна", "Утеряна"}));
    EXPECT_EQ(Column(*byCard, "DATA_IZYATIYA"), (std::vector<std::string>{"", "", "01.02.2024", "06.01.2024"}));
    auto byDate = Open("CARD_BALANCE_PACK.GET_CLIENT_CARDS", 104, 1,
                       [](TOraStoredProc& p) { p.ParamByName("PSORT")->SetAsString("DATEOF"); });
    // Sorting by date reorders cards within their state only. The two lost cards swap, as
    // 06.01.2024 comes before 01.02.2024, while the first two rows stay.
    EXPECT_EQ(Column(*byDate, "GRAFNUM"), (std::vector<std::string>{"7826040009", "7826040008", "7826040029", "7826040010"}));

    // a state never comes back once the next one has started
    for (auto [id, who] : std::vector<std::pair<int, int>>{{101, 1}, {203, 0}, {201, 0}}) {
        std::vector<std::string> states = Column(*Open("CARD_BALANCE_PACK.GET_CLIENT_CARDS", id, who), "STATE");
        // Holds each state once, in the order of its first row. States A, A, B pass; with A, B, A
        // the third row finds A already listed and fails.
        std::vector<std::string> seen;
        for (const std::string& s : states) {
            if (!seen.empty() && seen.back() == s) continue;
            EXPECT_EQ(std::find(seen.begin(), seen.end(), s), seen.end()) << id << ": " << s;
            seen.push_back(s);
        }
    }

    // a card never issued has no issue date
    auto firm105 = Open("CARD_BALANCE_PACK.GET_CLIENT_CARDS", 105, 1);
    ASSERT_EQ(firm105->FieldByName("GRAFNUM")->AsString(), "7826050027");
    EXPECT_TRUE(firm105->FieldByName("DATA_VYDACHI")->IsNull());
    firm105->Next();
    EXPECT_EQ(firm105->FieldByName("DATA_VYDACHI")->AsDateTime(), EncodeDate(2023, 10, 1));
}

// The key has to match exactly: lower case, an appended semicolon and an unknown word are all
// refused with an EOraError, which leaves Open before a cursor is returned.
TEST_F(Routines, ClientCardsRefuseAnUnknownSortKey) {
    for (const char* key : {"NAME", "CARD;", "card"}) {
        EXPECT_THROW(Open("CARD_BALANCE_PACK.GET_CLIENT_CARDS", 101, 1,
                          [key](TOraStoredProc& p) { p.ParamByName("PSORT")->SetAsString(key); }),
                     EOraError)
            << key;
    }
}

TEST_F(Routines, ShortCardListGivesOneRowPerCardWithItsStateTime) {
    auto p = Open("CARD_BALANCE_PACK.GET_CARD_INFO_SMALL", 201, 0);
    EXPECT_EQ(Column(*p, "GRAF_NUM"), (std::vector<std::string>{"7826200015", "7826200016", "7826200026"}));
    EXPECT_EQ(Column(*p, "STATE"), (std::vector<std::string>{"В работе", "Остановлена", "Заблокирована"}));
    EXPECT_EQ(Column(*p, "DATE_STATE")[2], "21.04.2024 17:45:00");
}

// --- cards issued in the period ------------------------------------------------------------------------------

TEST_F(Routines, IssuedCardsAreThoseIssuedInThePeriod) {
    auto firm101 = Open("CARD_BALANCE_PACK.GET_CARD_INFO_2", 101, 1);
    // The card appears twice because it has two purses, roubles and petrol; the issue itself is
    // one event.
    EXPECT_EQ(Column(*firm101, "GRAF_NUM"), (std::vector<std::string>{"7826010022", "7826010022"}));
    EXPECT_EQ(Column(*firm101, "CURRENCY"), (std::vector<std::string>{"Рубли (руб)", "Аи-95 (л)"}));
    EXPECT_EQ(Column(*firm101, "OPERATION"), (std::vector<std::string>{"Карта добавлена", "Карта добавлена"}));
    firm101->First();
    EXPECT_EQ(firm101->FieldByName("DATEOF")->AsDateTime(), EncodeDateTime(2024, 2, 4, 11, 0, 0, 0));
    firm101->Next();
    EXPECT_EQ(firm101->FieldByName("DAY_LIMIT")->AsFloat(), 0);  // a limit type beside a day limit of 0
    EXPECT_EQ(firm101->FieldByName("TYPE_LIMIT")->AsString(), "Суточный");

    // a card without purses gives one row whose currency text is " ()"
    auto firm104 = Open("CARD_BALANCE_PACK.GET_CARD_INFO_2", 104, 1);
    ASSERT_EQ(firm104->RecordCount(), 1);
    // The text is built as name, space and unit in brackets, as in "Рубли (руб)". With both parts
    // empty, only the space and the brackets remain.
    EXPECT_EQ(firm104->FieldByName("CURRENCY")->AsString(), " ()");
    EXPECT_TRUE(firm104->FieldByName("ID_CURRENCY")->IsNull());

    auto january = Open("CARD_BALANCE_PACK.GET_CARD_INFO_2", 101, 1, [](TOraStoredProc& p) {
        p.ParamByName("PDATEOFEND")->SetAsDateTime(EncodeDateTime(2024, 1, 31, 23, 59, 59, 999));
    });
    // The card was added on 4 February, after this period ends.
    EXPECT_EQ(january->RecordCount(), 0);
}

// --- purses with the expense of the period -------------------------------------------------------------------

TEST_F(Routines, PurseExpenseIsServedLessReturnedWithinThePeriod) {
    // Gives the expense of each purse for a period, keyed by card and currency, as in
    // "7826010022/3", since a card number alone can stand on several rows.
    auto served = [&](TDateTime from, TDateTime to) {
        auto p = Open("CARD_BALANCE_PACK.GET_CARD_INFO_4", 101, 1, [&](TOraStoredProc& q) {
            q.ParamByName("PDATEOFSTART")->SetAsDateTime(from);
            q.ParamByName("PDATEOFEND")->SetAsDateTime(to);
        });
        std::map<std::string, double> out;
        for (p->First(); !p->Eof(); p->Next())
            out[p->FieldByName("GRAF_NUM")->AsString() + "/" + p->FieldByName("ID_CURRENCY")->AsString()] =
                p->FieldByName("SERVED")->AsFloat();
        return out;
    };
    // The two parts meet without gap or overlap: one ends at the last millisecond of March, the
    // other starts at midnight on 1 April. So their sum has to give the whole period, with room
    // for a difference of 0.01.
    std::map<std::string, double> half = served(kBase, EncodeDateTime(2024, 3, 31, 23, 59, 59, 999));
    std::map<std::string, double> rest = served(EncodeDate(2024, 4, 1), kEnd);
    std::map<std::string, double> all = served(kBase, kEnd);
    EXPECT_EQ(all.size(), 8u);
    for (const auto& [purse, value] : all) EXPECT_NEAR(value, half[purse] + rest[purse], 0.011) << purse;
    EXPECT_GT(all["7826010022/1"], 0);  // money of the rouble purse, a return at the point included
    EXPECT_GT(all["7826010022/3"], 0);  // litres of the rest purse
    EXPECT_LT(all["7826010022/3"], 100);
    EXPECT_EQ(all["7826010004/1"], 0);  // a card without transactions
}

TEST_F(Routines, PurseExpenseWithCardHistoryTakesTheCardsAsTheyWereAtThePeriodEnd) {
    // Both calls use the same period and differ only in the history switch, so each difference
    // below comes from that switch.
    auto january = [&](int history) {
        return Open("CARD_BALANCE_PACK.GET_CARD_INFO_4", 101, 1, [history](TOraStoredProc& p) {
            p.ParamByName("PDATEOFEND")->SetAsDateTime(EncodeDateTime(2024, 1, 31, 23, 59, 59, 999));
            p.ParamByName("P_CONSIDER_HISTORY")->SetAsFloat(history);
        });
    };
    auto now = january(0);
    EXPECT_EQ(Column(*now, "OWNER")[0], "Кузьмин Д.А.");
    EXPECT_EQ(Column(*now, "GRAF_NUM").back(), "7826010022");
    auto then = january(1);
    EXPECT_EQ(Column(*then, "OWNER")[0], "Сидоров В.В.");  // the holder before the change in March
    EXPECT_EQ(Column(*then, "GRAF_NUM").back(), "7826010004");  // 7826010022 was issued in February
    // The two missing rows are the two purses of card 7826010022, which did not exist yet at the
    // end of January.
    EXPECT_EQ(then->RecordCount(), now->RecordCount() - 2);
}

}  // namespace

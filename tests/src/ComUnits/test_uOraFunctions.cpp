/*
 * Tests helpers that put a schema name in front of Oracle objects, hand a session to a set of
 * components, read the server date and widen a date format to a four-digit year. The tables of
 * names and formats need no database; the binding tests build components under one owner, attach
 * the fixture's session, call fSetShema and then look at macros, names and prepared state. Errors
 * surface in two ways, as exceptions or as message boxes, so the tests that count boxes install a
 * TMessageSinkScope before the binding call.
 */
#include "ComUnits/uOraFunctions.h"

#include "platform/oracle/OraFixture.h"

#include "oracle/OraErrHand.h"
#include "oracle/OraPackage.h"
#include "oracle/OraSmart.h"
#include "vcl/DBClient.h"
#include "win/MessageSink.h"

using orafixture::OraTest;

// Name and Schema must not be null, because PrintTo joins them into a label; an empty schema is
// allowed and is one of the refused cases.
struct ShemaNameCase {
    const char* Name;
    const char* Schema;
    const char* Expected;  // nullptr: raises
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be shown as raw bytes.
void PrintTo(const ShemaNameCase& c, std::ostream* os) { *os << CaseLabel(std::string(c.Name) + " " + c.Schema); }

class ShemaNames : public ::testing::TestWithParam<ShemaNameCase> {};

TEST_P(ShemaNames, ReplaceTheOwnerPart) {
    const ShemaNameCase& c = GetParam();
    std::string name = c.Name;
    if (c.Expected != nullptr) {
        fSetShemaName(name, c.Schema);
        EXPECT_EQ(name, c.Expected);
    } else {
        EXPECT_THROW(fSetShemaName(name, c.Schema), Exception);
        // The function edits its argument in place, so a refusal must leave the string whole:
        // "xx.MENUPACK" with the schema "S;DROP" still reads "xx.MENUPACK" after the exception.
        EXPECT_EQ(name, c.Name);
    }
}

// Only the text before the first point is replaced, so "a.b.c" becomes "S.b.c", and an empty owner
// part as in ".GET_USER" is accepted. An empty schema, a schema with a semicolon and a name
// without a point raise.
INSTANTIATE_TEST_SUITE_P(Names, ShemaNames,
                         ::testing::Values(ShemaNameCase{"xxx.PARAM_PACK", "S", "S.PARAM_PACK"},
                                           ShemaNameCase{"a.b.c", "S", "S.b.c"}, ShemaNameCase{".GET_USER", "KV#1", "KV#1.GET_USER"},
                                           ShemaNameCase{"xx.MENUPACK", "S;DROP", nullptr}, ShemaNameCase{"xx.MENUPACK", "", nullptr},
                                           ShemaNameCase{"PARAM_PACK", "S", nullptr}));

TEST(ShemaNames, AMissingPointQuotesTheName) {
    std::string name = "GET_USER";
    try {
        fSetShemaName(name, "S");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "uOraFunctions.fSetShemaName: Symbol \".\" is not found in \"GET_USER\"");
    }
}

// Owner is both the lifetime of the test's components and the object that SetSession and fSetShema
// walk through.
class BindingTest : public OraTest {
protected:
    void SetUp() override {
        OraTest::SetUp();
        Owner.reset(New<TComponent>(nullptr));
    }
    void TearDown() override {
        // The components go before the base teardown, because they can still be attached to the
        // fixture's session.
        Owner.reset();
        OraTest::TearDown();
    }
    // The new component belongs to Owner: the returned pointer is good until TearDown, and a test
    // must not free it.
    template <class T>
    T* Add(const std::string& Name) {
        T* c = New<T>(Owner.get());
        c->SetName(Name);
        return c;
    }
    TOraQuery* AddQuery(const std::string& Name, const std::string& Sql) {
        auto* q = Add<TOraQuery>(Name);
        q->SQL()->SetText(Sql);
        return q;
    }
    TOraStoredProc* AddProc(const std::string& Name, const std::string& Routine) {
        auto* p = Add<TOraStoredProc>(Name);
        p->SetStoredProcName(Routine);
        return p;
    }
    TOwned<TComponent> Owner;
    TScriptedMessageSink Sink;
};

TEST_F(BindingTest, SetSessionReachesTheDirectlyOwnedOracleComponents) {
    auto* q = AddQuery("Q1", "SELECT 1 FROM dual");
    auto* sq = Add<TSmartQuery>("SQ");
    auto* sp = Add<TOraStoredProc>("SP1");
    auto* pk = Add<TOraPackage>("PARAM_PACK");
    auto* eh = Add<TOraErrorHandler>("EH");
    auto* cds = Add<TClientDataSet>("DS");
    // Owned by the query and not by Owner, so it sits one level too deep for SetSession and keeps
    // a null session.
    TOraQuery* nested = New<TOraQuery>(q);
    SetSession(Owner.get(), Session.get());
    EXPECT_EQ(q->Session(), Session.get());
    EXPECT_EQ(sq->Session(), Session.get());
    EXPECT_EQ(sp->Session(), Session.get());
    EXPECT_EQ(pk->Session(), Session.get());
    EXPECT_EQ(eh->Session(), Session.get());
    EXPECT_EQ(nested->Session(), nullptr);
    (void)cds;
    // A null session detaches the components again, and the session's own count of datasets has to
    // drop to 0 with them.
    SetSession(Owner.get(), nullptr);
    EXPECT_EQ(q->Session(), nullptr);
    EXPECT_EQ(Session->DataSetCount(), 0);
}

TEST_F(BindingTest, BindsEveryComponentAndReportsTheOnesThatFail) {
    TMessageSinkScope scope(Sink);
    auto* q1 = AddQuery("Q1", "SELECT count(*) AS N FROM &shema.item");
    auto* q2 = AddQuery("Q2", "SELECT * FROM &Shema.item");
    q2->SetTag(1);
    q2->MacroByName("Shema")->SetValue("DESIGN");
    // Has no macro to fill. This costs one message box, and the components created after it are
    // still bound.
    auto* q3 = AddQuery("Q3", "SELECT 1 FROM dual");
    auto* sq = Add<TSmartQuery>("SQ");
    sq->SQL()->SetText("SELECT * FROM &SHEMA.item");
    auto* pk = Add<TOraPackage>("PARAM_PACK");
    pk->SetPackageName("xxx.FX_PACK");
    auto* renamed = AddProc("SP_ITEMS", "xxx.FX_PACK.GET_ITEMS");
    auto* same = AddProc("SP_PRICE", "FX.FX_PACK.PRICE_OF");
    auto* bad = AddProc("SP_BAD", "xxx.FX_PACK.NO_SUCH");
    auto* tagged = AddProc("SP_TAGGED", "xxx.FX_PACK.PRICE_OF");
    tagged->SetTag(2);
    // The session is attached before the binding, which prepares the renamed procedures and needs
    // a connection for that.
    SetSession(Owner.get(), Session.get());
    renamed->Params()->CreateParam(ftFloat, "P_MIN", ptInput)->SetAsInteger(3);
    // The pointer itself is kept, so that a parameter list rebuilt with equal values would still
    // be noticed.
    TParam* kept = same->ParamByName("P_ID");
    kept->SetAsInteger(1);

    fSetShema(Owner.get(), "FX");

    EXPECT_EQ(q1->MacroByName("SHEMA")->Value(), "FX");
    q1->Open();
    // The text says &shema while the macro is looked up as SHEMA, so names match without regard to
    // case. The count of 3 comes from FX.item, which the query reaches only once the macro is
    // filled.
    EXPECT_EQ(q1->FieldByName("N")->AsInteger(), 3);
    EXPECT_EQ(q2->MacroByName("Shema")->Value(), "DESIGN");  // Tag 1 is left alone
    EXPECT_EQ(sq->MacroByName("Shema")->Value(), "FX");
    EXPECT_EQ(pk->PackageName(), "FX.FX_PACK");
    EXPECT_EQ(renamed->StoredProcName(), "FX.FX_PACK.GET_ITEMS");
    EXPECT_TRUE(renamed->Prepared());
    EXPECT_EQ(renamed->ParamByName("P_MIN")->AsInteger(), 3);  // the value survived the new description
    renamed->Open();
    EXPECT_EQ(renamed->RecordCount(), 1);
    EXPECT_FALSE(same->Prepared());                // already named for the schema: not prepared anew
    EXPECT_EQ(same->ParamByName("P_ID"), kept);    // and its parameters are untouched
    // a failed preparation keeps the schema: the routine never runs under the placeholder owner,
    // and running it gives the real error again
    EXPECT_EQ(bad->StoredProcName(), "FX.FX_PACK.NO_SUCH");
    try {
        bad->ExecProc();
        ADD_FAILURE() << "the missing routine ran";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("FX.FX_PACK.NO_SUCH: no such routine"), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("xxx"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(tagged->StoredProcName(), "xxx.FX_PACK.PRICE_OF");

    // One box for Q3 and one for SP_BAD, in order of creation. The two tagged components and
    // SP_PRICE add none.
    ASSERT_EQ(Sink.Boxes.size(), 2u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Component: Q3:\r\nMacro 'Shema' not found");
    EXPECT_EQ(Sink.Boxes[1].Caption, "Conversion  of parameters");
    // rfind with start position 0 is a prefix test; the text after the prefix is left open.
    EXPECT_EQ(Sink.Boxes[1].Text.rfind("SP_BAD: SP_BAD: FX.FX_PACK.NO_SUCH: no such routine", 0), 0u) << Sink.Boxes[1].Text;
    for (const TMessageBoxCall& box : Sink.Boxes) EXPECT_NE(box.Flags & MB_ICONERROR, 0u);
    (void)q3;
}

// An empty schema gives a single box and a normal return, whereas a malformed one raises and shows
// no box.
TEST_F(BindingTest, AnEmptySchemaIsReportedAndBindsNothing) {
    TMessageSinkScope scope(Sink);
    auto* q = AddQuery("Q1", "SELECT * FROM &shema.item");
    auto* pk = Add<TOraPackage>("PARAM_PACK");
    pk->SetPackageName("xxx.PARAM_PACK");
    fSetShema(Owner.get(), "");
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "uOraFunctions.fSetShema: \r\nSchema is not define");
    EXPECT_EQ(q->MacroByName("shema")->Value(), "");
    EXPECT_EQ(pk->PackageName(), "xxx.PARAM_PACK");
}

TEST_F(BindingTest, ASchemaThatIsNoNameRaisesBeforeAnythingIsBound) {
    TMessageSinkScope scope(Sink);
    auto* q = AddQuery("Q1", "SELECT * FROM &shema.item");
    // The schema is checked before the first component is touched, which is why the macro is still
    // empty afterwards.
    EXPECT_THROW(fSetShema(Owner.get(), "FX; DROP TABLE item"), Exception);
    EXPECT_EQ(q->MacroByName("shema")->Value(), "");
    EXPECT_TRUE(Sink.Boxes.empty());
}

TEST_F(BindingTest, APackageNameWithoutPointEndsTheBinding) {
    TMessageSinkScope scope(Sink);
    // Created before the query on purpose of order: the package is met first, its exception leaves
    // fSetShema, and Q1 is not reached. A procedure that fails to prepare is merely reported and
    // passed over.
    auto* pk = Add<TOraPackage>("P1");
    pk->SetPackageName("PARAM_PACK");
    auto* q = AddQuery("Q1", "SELECT * FROM &shema.item");
    EXPECT_THROW(fSetShema(Owner.get(), "FX"), Exception);
    EXPECT_EQ(q->MacroByName("shema")->Value(), "");
}

TEST_F(OraTest, TheServerDateComesFromTheSession) {
    SetClockOverride(EncodeDateTime(2024, 6, 3, 8, 15, 0, 0));
    EXPECT_EQ(GetServerDate(Session.get()), EncodeDateTime(2024, 6, 3, 8, 15, 0, 0));
    // The comparison above does not stop the test on a mismatch, so the override is removed in
    // that case too and does not leak into later tests.
    SetClockOverride(0);
    EXPECT_THROW(GetServerDate(nullptr), EDatabaseError);
}

struct FormatCase {
    const char* Format;
    const char* Expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << CaseLabel(c.Format); }

class FourDigitYear : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FourDigitYear, MakesTheFirstYearRunFourLong) {
    EXPECT_EQ(FourDigitYearFormat(GetParam().Format, '.'), GetParam().Expected);
}

// A year run shorter than four is widened, as in "y-MM-dd" to "YYYY-MM-DD", and a longer one such
// as "yyyyy" keeps its length. A format without a year gets the separator and "YYYY" at the end:
// "dd.MM" becomes "DD.MM.YYYY".
INSTANTIATE_TEST_SUITE_P(Formats, FourDigitYear,
                         ::testing::Values(FormatCase{"dd.MM.yy", "DD.MM.YYYY"}, FormatCase{"M/d/yyyy", "M/D/YYYY"},
                                           FormatCase{"dd.MM", "DD.MM.YYYY"}, FormatCase{"y-MM-dd", "YYYY-MM-DD"},
                                           FormatCase{"yyyyy.MM", "YYYYY.MM"}, FormatCase{"dd.MM.yyyy", "DD.MM.YYYY"}));

// Nothing is called to set the format, so the expected value has to be in place before the test
// body starts.
TEST(FourDigitYear, IsForcedWhenTheUnitLoads) {
    EXPECT_EQ(FormatSettings().ShortDateFormat, "DD.MM.YYYY");
    EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 9)), "09.03.2024");
}

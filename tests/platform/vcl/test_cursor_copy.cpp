// Copying a cursor's records into a client data set: the loader's typed copy from another data
// set's fields, a query's statement read straight into the client records, field lookups by name
// repeated once per record, and texts that records share.

#include "DataSetFixture.h"
#include "ScriptDatabaseFixture.h"

#include "oracle/Ora.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

struct TCopyCase {
    const char* What;
    TFieldType From;
    int FromSize;
    Variant Value;
    TFieldType To;
    int ToSize;
    const char* Text;  // the copied value's text; nullptr for null
    bool Fails = false;
};

// The first code points of a text (the tests' texts are valid UTF-8).
std::string_view CutToCodePointsForTest(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

Variant Date(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return Variant::FromDate(EncodeDate(y, m, d) + EncodeTime(h, n, s, 0));
}

}  // namespace

// Every column type, and the conversions a report's fields ask for, give what the value hand-over
// gives: the same value, the same type, the same error.
TEST(CursorCopyTest, TypedCopyGivesWhatTheValueHandOverGives) {
    TFormatSettingsScope russian(TFormatSettings::Russian());
    const int64_t big = std::numeric_limits<int64_t>::max(), small = std::numeric_limits<int64_t>::min();
    const TCopyCase cases[] = {
        {"integer", ftInteger, 0, 42, ftInteger, 0, "42"},
        {"null integer", ftInteger, 0, Variant::Null(), ftInteger, 0, nullptr},
        {"largest big integer", ftLargeint, 0, big, ftLargeint, 0, "9223372036854775807"},
        {"smallest big integer", ftLargeint, 0, small, ftLargeint, 0, "-9223372036854775808"},
        {"big integer into a float", ftLargeint, 0, int64_t{1} << 40, ftFloat, 0, "1099511627776"},
        {"big integer too big for an integer", ftLargeint, 0, int64_t{5000000000}, ftInteger, 0, nullptr, true},
        {"integer into a text", ftInteger, 0, -7, ftString, 10, "-7"},
        {"float", ftFloat, 0, 1234.5678, ftFloat, 0, "1234,5678"},
        {"float into an integer, half to even", ftFloat, 0, 2.5, ftInteger, 0, "2"},
        {"float into currency", ftFloat, 0, 1.23456, ftCurrency, 0, "1,2346"},
        {"null float", ftFloat, 0, Variant::Null(), ftFloat, 0, nullptr},
        {"date and time", ftDateTime, 0, Date(2024, 2, 29, 23, 59, 59), ftDateTime, 0, "29.02.2024 23:59:59"},
        {"date into a text", ftDate, 0, Date(2024, 3, 1), ftString, 20, "01.03.2024"},
        {"null date", ftDateTime, 0, Variant::Null(), ftDateTime, 0, nullptr},
        {"Cyrillic text", ftString, 40, "Дизельное топливо", ftString, 40, "Дизельное топливо"},
        {"text cut to code points", ftString, 40, "Дизельное топливо", ftString, 5, "Дизел"},
        {"four-byte characters into a memo", ftString, 40, "⛽ АЗС №1 🚗", ftMemo, 0, "⛽ АЗС №1 🚗"},
        {"empty text stays empty", ftString, 10, "", ftString, 10, ""},
        {"null text", ftString, 10, Variant::Null(), ftString, 10, nullptr},
        {"number text into an integer", ftString, 10, "123", ftInteger, 0, "123"},
        {"text that is no number", ftString, 10, "абв", ftFloat, 0, nullptr, true},
        {"currency", ftCurrency, 0, Currency{123456}, ftCurrency, 0, "12,3456"},
        {"Boolean", ftBoolean, 0, true, ftBoolean, 0, "True"},
        {"Boolean into a text", ftBoolean, 0, false, ftString, 10, "False"},
    };
    for (const TCopyCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto from = MakeDataSet({{"V", c.From, c.FromSize}}, "FROM");
        from->AppendRecord({c.Value});
        from->First();
        TField* source = from->Fields()[0];
        auto copied = MakeDataSet({{"V", c.To, c.ToSize}}, "COPIED");
        auto handed = MakeDataSet({{"V", c.To, c.ToSize}}, "HANDED");
        {
            TRecordLoader typed(*copied), byValue(*handed);
            typed.BeginRow();
            byValue.BeginRow();
            if (c.Fails) {
                EXPECT_ANY_THROW(typed.SetFrom(0, *source));
                EXPECT_ANY_THROW(byValue.SetValue(0, source->Value()));
                continue;
            }
            typed.SetFrom(0, *source);
            byValue.SetValue(0, source->Value());
            typed.EndRow();
            byValue.EndRow();
        }
        ASSERT_EQ(copied->RecordCount(), 1);
        TField* got = copied->Fields()[0];
        TField* want = handed->Fields()[0];
        EXPECT_EQ(got->IsNull(), c.Text == nullptr);
        if (c.Text != nullptr) { EXPECT_EQ(got->AsString(), c.Text); }
        EXPECT_EQ(got->Value().VarType(), want->Value().VarType());
        EXPECT_TRUE(Variant::VarSame(got->Value(), want->Value()));
    }
}

// A report's client data set with an index, a calculated field and a lookup field, filled from a
// cursor by the typed copy: the calculated and lookup values follow the copied records.
TEST(CursorCopyTest, CalculatedAndLookupFieldsFollowCopiedRecords) {
    TFormatSettingsScope russian(TFormatSettings::Russian());
    auto clients = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 40}}, "CLIENTS");
    AddRows(*clients, {{101, "ООО «Автотранс»"}, {102, "ИП Петров"}});
    auto cursor = MakeDataSet({{"TRN_ID", ftLargeint}, {"CLIENT_ID", ftInteger}, {"AMOUNT", ftFloat}, {"SERVICE", ftString, 40}},
                              "CURSOR");
    AddRows(*cursor, {{int64_t{9000000001}, 102, 10.5, "Аи-95"},
                      {int64_t{9000000002}, 101, Variant::Null(), "Мойка"},
                      {int64_t{9000000003}, 103, 2.25, "Аи-92"}});

    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    ds->SetName("DS");
    TOwned<TComponent> owner(new TComponent(nullptr));
    for (TFieldSpec f : {TFieldSpec{"CLIENT_ID", ftInteger}, TFieldSpec{"TRN_ID", ftLargeint}, TFieldSpec{"AMOUNT", ftFloat},
                         TFieldSpec{"SERVICE", ftString, 20}})
        CreateFieldOfType(owner.get(), f.Type, f.Name, f.Size)->SetDataSet(ds.get());
    TField* doubled = CreateFieldOfType(owner.get(), ftFloat, "DOUBLED");
    doubled->SetFieldKind(fkCalculated);
    doubled->SetDataSet(ds.get());
    TField* clientName = CreateFieldOfType(owner.get(), ftString, "CLIENT_NAME", 40);
    clientName->SetFieldKind(fkLookup);
    clientName->SetDataSet(ds.get());
    ds->OnCalcFields = [&](TDataSet* d) {
        TField* amount = d->FieldByName("AMOUNT");
        if (!amount->IsNull()) d->FieldByName("DOUBLED")->SetAsFloat(amount->AsFloat() * 2);
        d->FieldByName("CLIENT_NAME")->SetValue(clients->Lookup("ID", d->FieldByName("CLIENT_ID")->Value(), "NAME"));
    };
    ds->SetIndexFieldNames("CLIENT_ID");
    ds->CreateDataSet();
    {
        TRecordLoader loader(*ds);
        std::vector<std::pair<TField*, int>> pairs;
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (TField* from = cursor->FindField(ds->Fields()[i]->FieldName())) pairs.emplace_back(from, i);
        ASSERT_EQ(pairs.size(), 4u);
        for (cursor->First(); !cursor->Eof(); cursor->Next()) {
            loader.BeginRow();
            for (const auto& [from, to] : pairs) loader.SetFrom(to, *from);
            loader.EndRow();
        }
    }
    struct TRow {
        const char* Trn;
        const char* Doubled;
        const char* Client;
    };
    const TRow want[] = {{"9000000002", "", "ООО «Автотранс»"}, {"9000000001", "21", "ИП Петров"}, {"9000000003", "4,5", ""}};
    ASSERT_EQ(ds->RecordCount(), 3);
    ds->First();
    for (const TRow& r : want) {
        SCOPED_TRACE(r.Trn);
        ASSERT_FALSE(ds->Eof());
        EXPECT_EQ(ds->FieldByName("TRN_ID")->AsString(), r.Trn);
        EXPECT_EQ(doubled->AsString(), r.Doubled);
        EXPECT_EQ(clientName->AsString(), r.Client);
        ds->Next();
    }
    // Locate reads the lookup values of copied records too.
    ASSERT_TRUE(ds->Locate("CLIENT_NAME", "ИП Петров"));
    EXPECT_EQ(ds->FieldByName("SERVICE")->AsString(), "Аи-95");
}

// Lookups by name repeated record after record give the field of that name, whatever the text's
// case, blanks or length, and whatever the buffer it comes in held before.
TEST(CursorCopyTest, RepeatedLookupsByNameFindTheRightField) {
    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    ds->SetName("DS");
    TOwned<TComponent> owner(new TComponent(nullptr));
    for (const char* name : {"ID", "IDX", "CARD_ID", "CARD_IDX", "A_VERY_LONG_FIELD_NAME_ONE", "A_VERY_LONX_FIELD_NAME_ONE",
                             "A_VERY_LONG_FIELD_NAME_TWO", "ИМЯ", "ИМЯ_КЛИЕНТА"})
        CreateFieldOfType(owner.get(), ftInteger, name)->SetDataSet(ds.get());
    ds->CreateDataSet();
    struct TLookup {
        const char* Asked;
        const char* Found;  // nullptr: no such field
    };
    const TLookup lookups[] = {
        {"ID", "ID"},
        {"id", "ID"},
        {" ID ", "ID"},
        {"IDX", "IDX"},
        {"CARD_ID", "CARD_ID"},
        {"card_idx", "CARD_IDX"},
        {"A_VERY_LONG_FIELD_NAME_ONE", "A_VERY_LONG_FIELD_NAME_ONE"},
        {"A_VERY_LONX_FIELD_NAME_ONE", "A_VERY_LONX_FIELD_NAME_ONE"},
        {"a_very_long_field_name_two", "A_VERY_LONG_FIELD_NAME_TWO"},
        {"имя", "ИМЯ"},
        {"Имя_Клиента", "ИМЯ_КЛИЕНТА"},
        {"I", nullptr},
        {"IDY", nullptr},
        {"", nullptr},
    };
    std::string buffer;  // one buffer for every name, as a caller building names would use it
    for (int pass = 0; pass < 3; ++pass)
        for (const TLookup& l : lookups) {
            SCOPED_TRACE(std::string(l.Asked) + " pass " + std::to_string(pass));
            buffer = l.Asked;
            TField* f = ds->FindField(buffer);
            if (l.Found == nullptr) {
                EXPECT_EQ(f, nullptr);
                EXPECT_THROW(ds->FieldByName(l.Asked), EDatabaseError);
            } else {
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->FieldName(), l.Found);
                EXPECT_EQ(ds->FieldByName(l.Asked), f);
            }
        }
    // A renamed field is found by its new name only.
    ds->Close();
    ds->FieldByName("CARD_ID")->SetFieldName("CARD_NO");
    EXPECT_EQ(ds->FindField("CARD_ID"), nullptr);
    ASSERT_NE(ds->FindField("CARD_NO"), nullptr);
    EXPECT_EQ(ds->FindField("CARD_NO")->FieldName(), "CARD_NO");
}

// Rows taken back across the store's blocks of rows (64, then 128, 256 ...) leave room for the
// rows loaded after them; every record reads back its own values.
TEST(CursorCopyTest, RowsTakenBackLeaveRoomForTheNextRows) {
    auto ds = MakeDataSet({{"N", ftInteger}, {"S", ftString, 10}});
    TRecordLoader loader(*ds);
    std::vector<std::string> want;
    auto load = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            loader.BeginRow();
            loader.SetInteger(0, i);
            loader.SetString(1, "№" + std::to_string(i));
            loader.EndRow();
            want.push_back(std::to_string(i));
        }
    };
    load(0, 300);
    loader.Rewind(10);
    want.resize(10);
    load(1000, 1250);
    loader.BeginRow();  // a row in progress goes back too
    loader.SetInteger(0, -1);
    loader.Rewind(200);
    want.resize(200);
    load(2000, 2100);
    loader.Finish();
    EXPECT_EQ(Column(*ds, "N"), want);
    std::vector<std::string> texts;
    for (const std::string& n : want) texts.push_back("№" + n);
    EXPECT_EQ(Column(*ds, "S"), texts);
}

// Texts repeated record after record are kept once and shared; every record still reads its own
// text, after an edit of one of them and after the data set was emptied and filled again.
TEST(CursorCopyTest, RepeatedTextsReadBackRecordByRecord) {
    const std::string longText(300, 'x');
    const std::vector<std::string> texts{"ООО «Автотранс»", "ООО «Автотранс»", "Аи-92", "Аи-95", "Аи-92", "", "",
                                         longText, longText, "ABCDEFGH-1-ABCDEFGH", "ABCDEFGH-2-ABCDEFGH", "Аи-92",
                                         // the same first and last eight bytes, another byte between
                                         "ABCDEFGH1ABCDEFGH", "ABCDEFGH2ABCDEFGH", "ABCDEFGH-0123456-1ABCDEFGH",
                                         "ABCDEFGH-0123456-2ABCDEFGH", "ABCDEFGH-0123456789-middle-1-ABCDEFGH",
                                         "ABCDEFGH-0123456789-middle-2-ABCDEFGH", "ABCDEFGH-0123456789-middle-2-ABCDEFGH"};
    auto ds = MakeDataSet({{"NAME", ftString, 300}, {"CODE", ftString, 10}});
    auto fill = [&](bool loaderPath) {
        if (loaderPath) {
            TRecordLoader loader(*ds);
            for (const std::string& t : texts) {
                loader.BeginRow();
                loader.SetString(0, t);
                loader.SetString(1, t);
                loader.EndRow();
            }
        } else {
            for (const std::string& t : texts) ds->AppendRecord({t, t});
        }
    };
    std::vector<std::string> codes;
    for (const std::string& t : texts) codes.push_back(std::string(CutToCodePointsForTest(t, 10)));
    auto expectTexts = [&](const std::vector<std::string>& names) {
        EXPECT_EQ(Column(*ds, "NAME"), names);
        EXPECT_EQ(Column(*ds, "CODE"), codes);
    };
    for (bool loaderPath : {false, true}) {
        SCOPED_TRACE(loaderPath ? "loader" : "AppendRecord");
        fill(loaderPath);
        expectTexts(texts);
        // One record edited; the records that shared its text keep theirs.
        ds->First();
        ds->Edit();
        ds->FieldByName("NAME")->SetAsString("ИП Петров");
        ds->Post();
        std::vector<std::string> edited = texts;
        edited[0] = "ИП Петров";
        expectTexts(edited);
        // Emptied and filled again: nothing refers to the texts of before.
        ds->EmptyDataSet();
        fill(loaderPath);
        expectTexts(texts);
        ds->Close();
        ds->CreateDataSet();
    }
    // Texts that do not repeat for hundreds of records, then do, then do not again.
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back(i < 400 || i >= 700 ? "№" + std::to_string(i) : "Аи-95");
    for (const std::string& n : names) ds->AppendRecord({n, n});
    EXPECT_EQ(Column(*ds, "NAME"), names);
}

// --- the bulk path: a query's statement read straight into a client data set -----------------------------

namespace {

constexpr const char* kValuesSql = R"(
CREATE TABLE vals (id INTEGER PRIMARY KEY, i INTEGER, big INTEGER, n NUMBER, q NUMBER(5), d DATE, s VARCHAR2(10),
                   t TEXT, u VARCHAR2(40), k INTEGER);
INSERT INTO vals VALUES
    (1, 42, 9000000000, 1234.5678, 12, '2024-02-29 23:59:59', 'Аи-95', 'Дизельное топливо', '⛽ АЗС №1 🚗', 2.5),
    (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (3, -7, -9223372036854775808, 2.5, 0, '2024-03-01 00:00:00.250', '', '', '', 3.5),
    (4, 2147483647, 9223372036854775807, -0.5, 99999, '1899-12-29 12:00:00', 'abcdefghij', '123', '🚗🚗🚗🚗🚗🚗', -2.5),
    (5, 0, 4503599627370497, 1e300, -1, '2024-12-31T08:15:00', ' x ', '  ', 'Ёлка', 7.25);
)";

class QueryLoadTest : public ScriptDatabaseTest<QueryLoadTest> {
public:
    static constexpr const char* kTag = "query-load";
    static constexpr const char* kScript = kValuesSql;

protected:
    void SetSql(const std::string& Select) { Query->SQL()->SetText("SELECT id AS ID, " + Select + " FROM vals ORDER BY id"); }

    // The copy every report's loader made: the query opened, its records copied field by field.
    void LoadByRecords(TClientDataSet& Ds) {
        Query->Open();
        TRecordLoader loader(Ds);
        std::vector<std::pair<TField*, int>> pairs;
        for (int i = 0; i < Ds.FieldCount(); ++i)
            if (TField* from = Query->FindField(Ds.Fields()[i]->FieldName())) pairs.emplace_back(from, i);
        for (Query->First(); !Query->Eof(); Query->Next()) {
            loader.BeginRow();
            for (const auto& [from, to] : pairs) loader.SetFrom(to, *from);
            loader.EndRow();
        }
        loader.Finish();
        Query->Close();
    }
    void LoadStraight(TClientDataSet& Ds) {
        TRecordLoader loader(Ds);
        Query->LoadInto(loader);
        loader.Finish();
    }

};

// A field's text, or the error it gives (a number that is no date has no date text).
std::string TextOf(TField* F) {
    try {
        return F->AsString();
    } catch (const Exception& e) {
        return "error: " + e.Message();
    }
}

// Every field of two data sets alike, record by record: nulls, types, values, texts.
void ExpectSameRecords(TDataSet& Got, TDataSet& Want) {
    ASSERT_EQ(Got.RecordCount(), Want.RecordCount());
    ASSERT_EQ(Got.FieldCount(), Want.FieldCount());
    Got.First();
    Want.First();
    for (int r = 1; !Want.Eof(); ++r, Got.Next(), Want.Next())
        for (int f = 0; f < Want.FieldCount(); ++f) {
            SCOPED_TRACE("record " + std::to_string(r) + ", field " + Want.Fields()[f]->FieldName());
            TField* g = Got.Fields()[f];
            TField* w = Want.Fields()[f];
            EXPECT_EQ(g->IsNull(), w->IsNull());
            EXPECT_EQ(g->Value().VarType(), w->Value().VarType());
            EXPECT_TRUE(Variant::VarSame(g->Value(), w->Value())) << TextOf(g) << " against " << TextOf(w);
            EXPECT_EQ(TextOf(g), TextOf(w));
        }
}

}  // namespace

// Each column kind into each field type a report declares: the straight read gives what opening
// the query and copying its records gives, and fails where that fails.
TEST_F(QueryLoadTest, StraightReadGivesWhatTheRecordCopyGives) {
    TFormatSettingsScope russian(TFormatSettings::Russian());
    struct TCase {
        const char* Select;  // the column V
        TFieldType To;
        int ToSize;
        bool Fails;
    };
    const TCase cases[] = {
        {"i AS V", ftInteger, 0, false},
        {"i AS V", ftLargeint, 0, false},
        {"i AS V", ftSmallint, 0, true},
        {"i AS V", ftFloat, 0, false},
        {"i AS V", ftString, 3, false},
        {"i AS V", ftCurrency, 0, false},
        {"i AS V", ftBoolean, 0, false},
        {"big AS V", ftLargeint, 0, true},
        {"big AS V", ftFloat, 0, true},
        {"CAST(big AS TEXT) AS V", ftLargeint, 0, false},
        {"CAST(big AS TEXT) AS V", ftString, 25, false},
        {"n AS V", ftFloat, 0, false},
        {"n AS V", ftInteger, 0, true},
        {"n AS V", ftString, 10, false},
        {"n AS V", ftDateTime, 0, false},
        {"n AS V", ftCurrency, 0, false},
        {"q AS V", ftInteger, 0, false},
        {"q AS V", ftSmallint, 0, true},
        {"q AS V", ftWord, 0, true},
        {"q AS V", ftFloat, 0, false},
        {"d AS V", ftDateTime, 0, false},
        {"d AS V", ftDate, 0, false},
        {"d AS V", ftString, 20, false},
        {"d AS V", ftFloat, 0, false},
        {"s AS V", ftString, 10, false},
        {"s AS V", ftString, 3, false},
        {"s AS V", ftWideString, 5, false},
        {"s AS V", ftMemo, 0, false},
        {"s AS V", ftInteger, 0, true},
        {"t AS V", ftString, 5, false},
        {"t AS V", ftMemo, 0, false},
        {"t AS V", ftFloat, 0, true},
        {"u AS V", ftString, 4, false},
        {"u AS V", ftString, 40, false},
        {"u AS V", ftFixedChar, 3, false},
        {"k AS V", ftInteger, 0, false},
        {"k AS V", ftFloat, 0, false},
        {"k AS V", ftString, 5, false},
        {"i + 0.5 AS V", ftFloat, 0, false},
        {"'' || id AS V", ftInteger, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Select) + " into type " + std::to_string(static_cast<int>(c.To)) + "(" + std::to_string(c.ToSize) + ")");
        SetSql(c.Select);
        auto want = MakeDataSet({{"ID", ftInteger}, {"V", c.To, c.ToSize}}, "DS");
        auto got = MakeDataSet({{"ID", ftInteger}, {"V", c.To, c.ToSize}}, "DS");
        bool wantFailed = false, gotFailed = false;
        std::string wantError, gotError;
        try {
            LoadByRecords(*want);
        } catch (const Exception& e) {
            wantFailed = true;
            wantError = e.Message();
            Query->Close();
        }
        try {
            LoadStraight(*got);
        } catch (const Exception& e) {
            gotFailed = true;
            gotError = e.Message();
        }
        EXPECT_EQ(wantFailed, c.Fails) << wantError;
        EXPECT_EQ(gotFailed, wantFailed) << gotError;
        EXPECT_EQ(gotError, wantError);
        if (gotFailed) { EXPECT_EQ(got->RecordCount(), 0); }  // nothing half loaded
        EXPECT_FALSE(Query->Active());
        if (!wantFailed && !gotFailed) ExpectSameRecords(*got, *want);
    }
}

// Several columns at once, fields the query lacks set row by row, the query left closed; an open
// query is copied from its records with the same result.
TEST_F(QueryLoadTest, RestOfEachRecordAndOpenQueries) {
    TFormatSettingsScope russian(TFormatSettings::Russian());
    SetSql("i AS I, n AS N, d AS D, s AS S, u AS U");
    auto fields = {TFieldSpec{"U", ftString, 2}, TFieldSpec{"ID", ftInteger}, TFieldSpec{"CLIENT", ftString, 20},
                   TFieldSpec{"D", ftDateTime}, TFieldSpec{"N", ftFloat}, TFieldSpec{"S", ftString, 10}, TFieldSpec{"I", ftLargeint}};
    auto closed = MakeDataSet(fields, "CLOSED");
    auto open = MakeDataSet(fields, "OPEN");
    auto want = MakeDataSet(fields, "WANT");
    const int client = want->FieldByName("CLIENT")->Index();
    auto name = [client](TRecordLoader& L) { L.SetString(client, "ООО «Ромашка»"); };
    int heldWhileOpen = -1;
    Query->AfterOpen = [&heldWhileOpen](TDataSet* q) { heldWhileOpen = q->RecordCount(); };
    {
        TRecordLoader loader(*closed);
        Query->LoadInto(loader, name);
    }
    EXPECT_EQ(heldWhileOpen, 0);  // read straight, not through records of its own
    EXPECT_FALSE(Query->Active());
    Query->AfterOpen = nullptr;
    Query->Open();
    {
        TRecordLoader loader(*open);
        Query->LoadInto(loader, name);
    }
    EXPECT_TRUE(Query->Active());
    Query->Close();
    LoadByRecords(*want);
    for (want->First(); !want->Eof(); want->Next()) {
        want->Edit();
        want->FieldByName("CLIENT")->SetAsString("ООО «Ромашка»");
        want->Post();
    }
    EXPECT_EQ(closed->RecordCount(), 5);
    EXPECT_EQ(Column(*closed, "U")[0], "⛽ ");
    ExpectSameRecords(*closed, *want);
    ExpectSameRecords(*open, *want);
}

// The short cuts of filling a data set record by record: values put straight into the new record
// by AppendRecord, texts shared between records, and the stored dates of a query read by month.
// Each must give what the general path gives.

#include "DataSetFixture.h"
#include "ScriptDatabaseFixture.h"

#include "oracle/Ora.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A field with a change handler hears every value AppendRecord gives it, while the record is being
// built; a read-only field refuses the value and the record is not added.
TEST(BulkPathsTest, AppendRecordTellsChangesAndRefusesReadOnlyFields) {
    auto ds = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 10}, {"SUM", ftFloat}});
    std::vector<std::string> heard;
    ds->FieldByName("NAME")->OnChange = [&heard](TField* F) { heard.push_back(F->AsString()); };
    ds->AppendRecord({1, "Аи-92", 25.0});
    ds->AppendRecord({2, "Аи-95", 35.0});
    EXPECT_EQ(heard, Strings({"Аи-92", "Аи-95"}));
    EXPECT_EQ(Column(*ds, "SUM"), Strings({"25", "35"}));

    ds->FieldByName("SUM")->SetReadOnly(true);
    EXPECT_THROW(ds->AppendRecord({3, "x", 1.0}), EDatabaseError);
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->FieldByName("SUM")->SetReadOnly(false);

    // An integer out of the field's range takes the converting path and its error.
    EXPECT_THROW(ds->AppendRecord({int64_t{5000000000}, "y", 1.0}), Exception);
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(Column(*ds, "ID"), Strings({"1", "2"}));
}

// Every kind of value AppendRecord takes, into every kind of field: with nobody watching the
// values go straight into the new record, with a handler they go through SetValue; both must
// store the same value of the same type.
TEST(BulkPathsTest, AppendRecordStoresWhatSetValueStores) {
    const std::string text = "Дизельное топливо";
    const Variant null = Variant::Null(), date = Variant::FromDate(EncodeDate(2026, 7, 1)), number = Variant(12.5);
    auto fill = [&](TDataSet& ds) {
        // ID INTEGER, NAME STRING(5), SUM FLOAT, D DATETIME, MONEY CURRENCY, V VARIANT
        ds.AppendRecord({1, text, 25, date, 3.25, 7});
        ds.AppendRecord({int64_t{2}, "12345678", 2.5f, "01.08.2026", Currency{12345}, "текст"});
        ds.AppendRecord({2.5, std::string_view("Аи"), "1,5", 46204.5, "7,1", 2.5});
        ds.AppendRecord({3u, 17, null, null, null, number});
        ds.AppendRecord({true, false, int64_t{-3}, number, 2, date});
        ds.AppendRecord({number, null, text.size() > 3, 46205, true, Currency{5}});
    };
    auto plain = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 5}, {"SUM", ftFloat}, {"D", ftDateTime},
                              {"MONEY", ftCurrency}, {"V", ftVariant}});
    auto watched = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 5}, {"SUM", ftFloat}, {"D", ftDateTime},
                                {"MONEY", ftCurrency}, {"V", ftVariant}});
    int posted = 0;
    watched->AfterPost = [&posted](TDataSet*) { ++posted; };
    fill(*plain);
    fill(*watched);
    EXPECT_EQ(posted, 6);
    ASSERT_EQ(plain->RecordCount(), watched->RecordCount());
    plain->First();
    watched->First();
    for (int r = 0; r < plain->RecordCount(); ++r, plain->Next(), watched->Next())
        for (int i = 0; i < plain->FieldCount(); ++i) {
            SCOPED_TRACE("record " + std::to_string(r + 1) + ", field " + plain->Fields()[i]->FieldName());
            const Variant a = plain->Fields()[i]->Value(), b = watched->Fields()[i]->Value();
            EXPECT_EQ(a.VarType(), b.VarType());
            EXPECT_EQ(VarToStr(a), VarToStr(b));
        }
    plain->First();
    EXPECT_EQ(plain->FieldByName("NAME")->AsString(), "Дизел");
    EXPECT_EQ(plain->FieldByName("V")->Value().VarType(), varInteger);
}

// An append that fails takes nothing with it: the records, their order and the current record
// stay, and the next append still lands after every record, also after a record was inserted
// between others.
TEST(BulkPathsTest, AFailedAppendLeavesTheRecordsAsTheyWere) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "with a handler" : "nobody watching");
        auto ds = MakeDataSet({{"ID", ftInteger}, {"SUM", ftFloat}});
        if (watched) ds->AfterPost = [](TDataSet*) {};
        ds->AppendRecord({1, 1.0});
        ds->AppendRecord({2, 2.0});
        ds->AppendRecord({3, 3.0});
        ds->First();
        ds->Next();
        ds->Insert();
        ds->FieldByName("ID")->SetAsInteger(15);
        ds->Post();
        EXPECT_THROW(ds->AppendRecord({4, "no number"}), EConvertError);
        EXPECT_EQ(ds->State(), dsBrowse);
        EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 15);
        ds->AppendRecord({4, 4.0});
        EXPECT_EQ(Column(*ds, "ID"), Strings({"1", "15", "2", "3", "4"}));
    }
}

// Texts of every length that differ in one byte only, and several texts that take turns in one
// field, each read back as its own record had it, through AppendRecord and through the loader.
TEST(BulkPathsTest, TextsThatDifferInOneByteOrTakeTurnsReadBack) {
    std::vector<std::string> texts;
    for (size_t n = 1; n <= 40; ++n) {
        std::string a(n, 'a');
        for (size_t i = 0; i < n; ++i) a[i] = static_cast<char>('a' + i % 26);
        std::string b = a;
        b[n / 2] = '#';
        for (int k = 0; k < 3; ++k) {
            texts.push_back(a);
            texts.push_back(b);
        }
    }
    const char* turns[] = {"Аи-92", "Аи-95", "Дизельное топливо", "Мойка", "Аи-98", "Газ", "Аи-92 Премиум", "Масло", "АИ-92"};
    for (int k = 0; k < 20; ++k)
        for (const char* t : turns) texts.push_back(t);

    auto ds = MakeDataSet({{"T", ftString, 60}});
    for (bool loaderPath : {false, true}) {
        SCOPED_TRACE(loaderPath ? "loader" : "AppendRecord");
        if (loaderPath) {
            TRecordLoader loader(*ds);
            for (const std::string& t : texts) {
                loader.BeginRow();
                loader.SetString(0, t);
                loader.EndRow();
            }
            loader.Finish();
        } else {
            for (const std::string& t : texts) ds->AppendRecord({t});
        }
        EXPECT_EQ(Column(*ds, "T"), texts);
        ds->EmptyDataSet();
    }
}

namespace {

constexpr const char* kDatesSql = R"(
CREATE TABLE good_dates (id INTEGER PRIMARY KEY, d DATE);
INSERT INTO good_dates VALUES (1, '2023-01-31 23:59:59'), (2, '2023-02-01 00:00:00'), (3, '2023-02-28 12:00:00'),
    (4, '2024-02-29 06:30:00.500'), (5, '2024-02-01 00:00:00'), (6, '2024-03-01 00:00:00'), (7, '2023-02-15T08:00:00'),
    (8, '0001-01-01 00:00:00'), (9, '9999-12-31 23:59:59');
CREATE TABLE bad_dates (id INTEGER PRIMARY KEY, k INTEGER, d DATE);
INSERT INTO bad_dates VALUES (1, 1, '2023-02-01 00:00:00'), (2, 1, '2023-02-29 00:00:00'),
    (3, 2, '2024-04-10 00:00:00'), (4, 2, '2024-04-31 00:00:00'), (5, 3, '2024-05-02 00:00:00'), (6, 3, '2024-05-00 00:00:00'),
    (7, 4, '2024-06-01 00:00:00'), (8, 4, '2024-13-01 00:00:00'), (9, 5, '0000-01-01 00:00:00');
)";

class StoredDatesTest : public ScriptDatabaseTest<StoredDatesTest> {
public:
    static constexpr const char* kTag = "stored-dates";
    static constexpr const char* kScript = kDatesSql;
};

}  // namespace

// Dates of one month, of the next, of leap and common Februaries, read as their days and times.
TEST_F(StoredDatesTest, DatesOfMonthsInTurnReadAsTheirDays) {
    Query->SQL()->SetText("SELECT id AS ID, d AS D FROM good_dates ORDER BY id");
    Query->Open();
    const TDateTime want[] = {EncodeDate(2023, 1, 31) + EncodeTime(23, 59, 59, 0), EncodeDate(2023, 2, 1),
                              EncodeDate(2023, 2, 28) + EncodeTime(12, 0, 0, 0),  EncodeDate(2024, 2, 29) + EncodeTime(6, 30, 0, 500),
                              EncodeDate(2024, 2, 1),                             EncodeDate(2024, 3, 1),
                              EncodeDate(2023, 2, 15) + EncodeTime(8, 0, 0, 0),   EncodeDate(1, 1, 1),
                              EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0)};
    ASSERT_EQ(Query->RecordCount(), static_cast<int>(std::size(want)));
    int i = 0;
    for (Query->First(); !Query->Eof(); Query->Next(), ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(Query->FieldByName("D")->AsDateTime(), want[i]);
    }
}

// A day the month does not have, read after a good day of the same month, is no date.
TEST_F(StoredDatesTest, ADayTheMonthHasNotIsNoDate) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        Query->Close();
        Query->SQL()->SetText("SELECT id AS ID, d AS D FROM bad_dates WHERE k = " + std::to_string(k) + " ORDER BY id");
        EXPECT_THROW(Query->Open(), EConvertError);
    }
}

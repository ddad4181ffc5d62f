// The account-change reason picker on the demo database: the reasons shown, the earlier choice
// marked in advance, the list refilled on OK and kept on Cancel, and the refusals.

#include "libs/ResourcePack.h"
#include "oracle/Ora.h"
#include "platform/libs/DemoSessionFixture.h"
#include "service/uAccountChangeReason.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Translates one application text.
class TOneTranslation : public TTranslationProvider {
public:
    TOneTranslation(std::string From, std::string To) : FFrom(std::move(From)), FTo(std::move(To)) {}
    bool IsNecessaryAplTrans() const override { return true; }
    // The whole text has to match; any other text gets an empty answer instead of a translation.
    std::string RESOURCE_APL_TXT(std::string_view text) const override { return text == FFrom ? FTo : ""; }
    int GET_USER_APL_LANG_ID() const override { return 9; }

private:
    std::string FFrom, FTo;
};

// A test queues the operator's work with Operate and then calls Run, which opens the picker; the
// queued work runs inside that call and leaves the opening marks in Shown.
class AccountChangeReason : public DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        Scope = std::make_unique<TMessageSinkScope>(Sink);
    }
    void TearDown() override {
        // The sink scope goes before the base closes the session. The provider is cleared because
        // it is a local of the test body and no longer exists here.
        Scope.reset();
        SetTranslationProvider(nullptr);
        DemoSessionTest::TearDown();
    }
    // The operator works on the dialog, then presses OK or Cancel. Shown: the marks as the dialog
    // opened, one "+" or "-" per reason in operation order.
    void Operate(std::function<void(TfmAccountChangeReason&)> Work, bool Ok = true) {
        // The responder runs later, when the picker is shown modally, so Work and Ok are captured
        // by value. One responder answers one showing; a picker that stays open after OK needs a
        // second one.
        Sink.ModalResponders.push_back([this, Work, Ok](TObject* Form) {
            auto* dlg = dynamic_cast<TfmAccountChangeReason*>(Form);
            if (dlg == nullptr) throw EInvalidOperation("not the reason picker");
            // Read before Work changes anything, so it holds just the marks made from the caller's
            // list.
            Shown = Marks(*dlg);
            if (Work) Work(*dlg);
            (Ok ? static_cast<TButton*>(dlg->OkBtn()) : static_cast<TButton*>(dlg->CancelBtn()))->OperatorClick();
        });
    }
    // Joins the marks of the rows, then returns to the first row, so Work starts there. With
    // operations 2 and 5 marked the six demo rows give -+--+-.
    static std::string Marks(TfmAccountChangeReason& Dlg) {
        std::string s;
        TDataSet* ds = Dlg.OraQuery1();
        for (ds->First(); !ds->Eof(); ds->Next()) s += ds->FieldByName("RCHECK")->AsString();
        ds->First();
        return s;
    }
    // Clicks the check column of the reason of that operation (row = operation in the demo data).
    static void Click(TfmAccountChangeReason& Dlg, int Operation) { Dlg.grdMain()->OperatorClickCell(0, Operation); }
    void Run(TDBItemList& List) { SelectAccountChangeReasons(Session.get(), "KV", &List); }

    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> Scope;
    std::string Shown;
};

TEST_F(AccountChangeReason, TheDialogAsDeclared) {
    TOwned<TfmAccountChangeReason> dlg(New<TfmAccountChangeReason>(nullptr, Session.get(), "KV", true));
    EXPECT_EQ(dlg->Caption(), "Выбор");
    EXPECT_EQ(dlg->ClientWidth(), 501);
    EXPECT_EQ(dlg->ClientHeight(), 428);
    EXPECT_EQ(dlg->KeyFieldName(), "OPERATION");
    ASSERT_NE(dlg->grdMain(), nullptr);
    EXPECT_EQ(dlg->grdMain()->Hint(), "Причина изменения счета");
    dlg->OraQuery1()->Open();
    struct TRow {
        const char* Field;
        const char* Label;
        bool Visible;
    } rows[] = {{"RCHECK", "Выбрать", true},
                {"clc_caption", "[Номер] Название", true},
                {"OPERATION", "Номер", false},
                {"DISCRIPTION_REASON", "DISCRIPTION_REASON", false},
                {"ROWID_QUERY", "ROWID_QUERY", false},
                {"ID_REASON", "Номер причины", false},
                {"clcDESCRIPTION_REASON_TRANSL", "Название", false}};
    // Stops the test on a different count, since the loop below indexes seven fields.
    ASSERT_EQ(dlg->OraQuery1()->FieldCount(), 7);
    for (int i = 0; i < 7; ++i) {
        TField* f = dlg->OraQuery1()->Fields()[i];
        EXPECT_EQ(f->FieldName(), rows[i].Field);
        EXPECT_EQ(f->DisplayLabel(), rows[i].Label) << rows[i].Field;
        EXPECT_EQ(f->Visible(), rows[i].Visible) << rows[i].Field;
    }
    EXPECT_EQ(dlg->OraQuery1()->RecordCount(), 6);
    EXPECT_EQ(dlg->OraQuery1()->FieldByName("clc_caption")->AsString(), "[1] Пополнение безналичное");
    // The query stands on its first row after opening, so the item is made from operation 1.
    auto item = dlg->GetDBItem();
    EXPECT_EQ(item->GetID(), 1);
    EXPECT_EQ(item->GetText(), "[1] Пополнение безналичное");
}

TEST_F(AccountChangeReason, TheCaptionShowsTheTranslatedReason) {
    // Declared before the dialog so that it is destroyed after it.
    TOneTranslation tr("Корректировка", "Correction");
    SetTranslationProvider(&tr);
    TOwned<TfmAccountChangeReason> dlg(New<TfmAccountChangeReason>(nullptr, Session.get(), "KV", true));
    TDataSet* ds = dlg->OraQuery1();
    ds->Open();
    ASSERT_TRUE(ds->Locate("OPERATION", Variant(4)));
    EXPECT_EQ(ds->FieldByName("clcDESCRIPTION_REASON_TRANSL")->AsString(), "Correction");
    EXPECT_EQ(ds->FieldByName("clc_caption")->AsString(), "[4] Correction");
    // The item keeps the stored description.
    EXPECT_EQ(dlg->GetDBItem()->GetText(), "[4] Корректировка");
}

TEST_F(AccountChangeReason, OkRefillsTheCallersListFromTheMarkedRows) {
    TDBItemList list;
    list.Add(TDBItem::CreateID(2, "old"));
    list.Add(TDBItem::CreateID(5, "old"));
    // The list marks 2 and 5 at opening. Clicking 2 takes its mark off, 3 and 6 gain one and 5 is
    // left alone, so OK returns 3,5,6 in row order.
    Operate([](TfmAccountChangeReason& D) {
        Click(D, 2);  // unmarks the earlier choice
        Click(D, 3);
        Click(D, 6);
    });
    Run(list);
    EXPECT_EQ(Shown, "-+--+-");
    EXPECT_EQ(list.GetsIDList(), "3,5,6");
    // Three of six rows are marked, so the list does not stand for the whole view.
    EXPECT_FALSE(list.All);
    EXPECT_EQ(list.Items(0)->GetText(), "[3] Перевод на карту");
}

TEST_F(AccountChangeReason, CancelKeepsTheListAndATwiceToggledRowIsUnmarked) {
    TDBItemList list;
    list.Add(TDBItem::CreateID(4, "a"));
    list.Add(TDBItem::CreateID(1, "b"));
    std::string twice;
    Operate(
        [&](TfmAccountChangeReason& D) {
            auto item = TDBItem::CreateID(4, "a");
            // Operation 4 opens marked, so the three calls turn it off, on and off again;
            // operation 1 keeps its mark.
            D.CheckItem(item.get());
            D.CheckItem(item.get());
            D.CheckItem(item.get());
            twice = Marks(D);
        },
        false);
    Run(list);
    EXPECT_EQ(Shown, "+--+--");
    EXPECT_EQ(twice, "+-----");
    // The caller's own order, 4 before 1, shows that the list was not rebuilt, as a refill would
    // follow the rows.
    EXPECT_EQ(list.GetsIDList(), "4,1");
}

TEST_F(AccountChangeReason, EveryRowMarkedSetsAllAndAllIsShownMarked) {
    TDBItemList list;
    Operate([](TfmAccountChangeReason& D) { D.actSelectAllExecute(nullptr); });
    Run(list);
    EXPECT_EQ(Shown, "------");
    EXPECT_EQ(list.Count(), 6);
    EXPECT_TRUE(list.All);
    // The list now has All set from the first run. This second showing just records the marks and
    // cancels.
    Operate(nullptr, false);
    Run(list);
    EXPECT_EQ(Shown, "++++++");
}

TEST_F(AccountChangeReason, OkWithoutMarksKeepsTheDialogOpen) {
    TDBItemList list;
    list.Add(TDBItem::CreateID(2, "old"));
    // Takes off the single mark and presses OK, which is refused with a message; the next
    // responder answers the renewed showing with Cancel.
    Operate([](TfmAccountChangeReason& D) { Click(D, 2); });
    Operate(nullptr, false);
    Run(list);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Не выбрано ни одной записи");
    EXPECT_EQ(Sink.ModalForms.size(), 2u);
    EXPECT_EQ(list.GetsIDList(), "2");
}

TEST_F(AccountChangeReason, AnEmptyViewOpensNoDialog) {
    Exec("DELETE FROM account_change_reason");
    TDBItemList list;
    list.Add(TDBItem::CreateID(2, "old"));
    // No responder is queued, as the empty view is reported by a message instead of a dialog, and
    // the list stays as it was.
    Run(list);
    EXPECT_TRUE(Sink.ModalForms.empty());
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Нет записей");
    EXPECT_EQ(list.GetsIDList(), "2");
}

}  // namespace

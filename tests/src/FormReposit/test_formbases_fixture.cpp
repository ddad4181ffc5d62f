/*
 * Drives a sample service form through its whole life against a scripted host, message sink and
 * database session: opening through the console, marking rows, sorting, finding, filtering,
 * translation, access rights, saving and closing. The base fixture supplies Session, Host and
 * Sink; tests act as an operator would, then read the form, the tables and what the sink or host
 * recorded. Forms that a test closes are held by a bare pointer and go away in
 * Application->ProcessReleases, while the others are owned by TOwned. Dialog answers are queued
 * before the action that opens the dialog. Global settings such as the language object, the
 * preview hook and the main form have to be put back by whoever changes them.
 */
#include "src/FormReposit/FormFixture.h"

#include "ComUnits/uBaseFormSettings.h"
#include "ComUnits/uComFunctions.h"
#include "ComUnits/uDorIderIRA.h"
#include "ComUnits/uRCheckingObject.h"
#include "libs/DedErarUzavGrid.h"
#include "libs/OrdexComponents.h"
#include "libs/uOrdexComFunctions.h"
#include "libs/Ucomcolors.h"
#include "rtl/DateUtils.h"
#include "vcl/TypInfo.h"
#include "win/Printing.h"
#include "libs/Ucomresources.h"
#include "libs/Ulanguagesdm.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/Format.h"

#include <gtest/gtest.h>

namespace {

// The service identifier a fixture form reports. It is part of the key of the stored marks and of
// the message the host gets when a form goes.
const char* const kGuid = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

// Reads the server's side of the marks, to compare with what the grid shows. Called with the
// form's own session, it also counts marks that have not been committed yet.
int StoredMarks(TOraSession* Session) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText("SELECT count(*) AS N FROM x$order_lines_report WHERE guid_service = :G AND name_query = 'OraQuery1'");
    q->ParamByName("G")->SetValue(Variant(kGuid));
    q->Open();
    return q->FieldByName("N")->AsInteger();
}

// Gives one character per record in the data set's current order, so "-+--" means the second of
// four is marked. The walk moves the cursor, hence the bookmark; it is restored only if there was
// one.
std::string Marks(TDataSet* ds) {
    std::string s;
    TBookmark b = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) s += ds->FieldByName("RCHECK")->AsString();
    if (b) ds->GotoBookmark(b);
    return s;
}

// Queues an answer for a modal dialog. When the dialog comes up, the responder checks that it is
// of type D, lets Fill set its controls and presses OK. A dialog of another type throws, so a test
// can not go on with the wrong one. Fill is kept and runs later, so it must not hold references to
// locals that are gone by then.
template <class D>
void Answer(TScriptedMessageSink& Sink, std::function<void(D&)> Fill) {
    Sink.ModalResponders.push_back([Fill](TObject* Form) {
        auto* dlg = dynamic_cast<D*>(Form);
        if (dlg == nullptr) throw EInvalidOperation("another dialog than expected");
        Fill(*dlg);
        dlg->btnOk()->OperatorClick();
    });
}

using Fixture = FormTest;

TEST_F(Fixture, OpensOnTheHostsSessionAndSchemaHandedOverByTheConsole) {
    TOwned<TFixtureForm> form(Open("111", false));
    EXPECT_EQ(form->GetSession(), Session.get());
    EXPECT_EQ(form->GetShema(), "KV");
    EXPECT_TRUE(form->SessionAndSchemaComplete());
    EXPECT_EQ(form->ServiceGuid(), kGuid);
    EXPECT_EQ(form->Host(), Host.get());
    EXPECT_EQ(form->Icon(), "ICON1");
    EXPECT_EQ(Host->Requests, 1);
    // The create handler runs inside the construction, before the service identifier is known.
    EXPECT_EQ(form->Trace, (std::vector<std::string>{"DefineAccessList", "FormCreate:", "AfterCreate", "SetCaptions"}));
    EXPECT_TRUE(form->EmailRight);
    EXPECT_TRUE(form->ParamsRight);

    TOraQuery* q = form->Q_Clients();
    EXPECT_EQ(q->Session(), Session.get());
    EXPECT_EQ(q->MacroByName("Shema")->Value(), "KV");
    // The service identifier and the query's name are the same pair StoredMarks filters by. If
    // either macro were wrong, the query would not find the marks stored for this form.
    EXPECT_EQ(q->MacroByName("GUID_SERVICE")->AsString(), kGuid);
    EXPECT_EQ(q->MacroByName("NAME_QUERY")->AsString(), "OraQuery1");
    EXPECT_EQ(dynamic_cast<TOraPackage*>(form->FindComponent("PARAM_PACK"))->PackageName(), "KV.PARAM_PACK");
    EXPECT_EQ(form->CurrentDataSet(), q);
    EXPECT_EQ(form->GridInterfaces()->Count(), 1);
    q->Open();
    EXPECT_GT(q->RecordCount(), 5);

    // A second form of the module uses what the console handed over.
    TOwned<TFixtureForm> second(Open("111", false));
    // Still one request after two forms: the session and schema are kept for the module.
    // ResetConsoleLink, used in the console test further down, makes the next form ask again.
    EXPECT_EQ(Host->Requests, 1);
    EXPECT_TRUE(Sink.Failures.empty());
}

TEST_F(Fixture, MarksRowsByKeyClickAndInBulkWithTheServerStoreInStep) {
    TOwned<TFixtureForm> form(Open());
    TOraQuery* q = form->Q_Clients();
    q->Open();
    TDBGrid* grid = form->DBGrid1();
    ASSERT_EQ(form->ActiveControl(), grid);
    const int n = q->RecordCount();
    EXPECT_EQ(Marks(q), std::string(n, '-'));

    q->First();
    // The space bar toggles the current record. Grid and table are compared after both presses,
    // because a mark changed on one side only would be lost or come back at the next opening.
    grid->OperatorKey(VK_SPACE);
    EXPECT_EQ(q->FieldByName("RCHECK")->AsString(), "+");
    EXPECT_EQ(StoredMarks(Session.get()), 1);
    grid->OperatorKey(VK_SPACE);
    EXPECT_EQ(q->FieldByName("RCHECK")->AsString(), "-");
    EXPECT_EQ(StoredMarks(Session.get()), 0);

    // A click on the check cell toggles, one on another column does not.
    int checkCol = -1, nameCol = -1;
    for (int i = 0; i < grid->Columns()->Count(); ++i) {
        if (grid->Columns()->Items(i)->FieldName() == "RCHECK") checkCol = i;
        if (grid->Columns()->Items(i)->FieldName() == "NAME") nameCol = i;
    }
    ASSERT_GE(checkCol, 0);
    // Rows are counted from 1 here, so the click on row 2 marks the second record. The click on
    // row 3 hits the name column and must leave that record unmarked, which gives "-+" followed by
    // n - 2 dashes.
    grid->OperatorClickCell(checkCol, 2);
    grid->OperatorClickCell(nameCol, 3);
    EXPECT_EQ(Marks(q), "-+" + std::string(n - 2, '-'));

    form->CheckAllInGrid(grid);
    EXPECT_EQ(Marks(q), std::string(n, '+'));
    EXPECT_EQ(StoredMarks(Session.get()), n);
    // Two inversions bring back the state before them, so all n records must be marked again.
    form->InvertChecksInGrid(grid);
    form->InvertChecksInGrid(grid);
    EXPECT_EQ(Marks(q), std::string(n, '+'));
    form->UncheckAllInGrid(grid);
    EXPECT_EQ(StoredMarks(Session.get()), 0);
    EXPECT_FALSE(form->Busy());

    // Marks come back from the server when the query is opened again.
    grid->OperatorClickCell(checkCol, 1);
    q->Close();
    q->Open();
    EXPECT_EQ(Marks(q), "+" + std::string(n - 1, '-'));
}

TEST_F(Fixture, SortsFindsAndFiltersAndRemembersTheOrderPerForm) {
    // Lives outside the block because the form that yields the key is destroyed inside it, while
    // the stored order is read back afterwards.
    std::string key;
    {
        TFixtureForm* form = Open();
        TOraQuery* q = form->Q_Clients();
        q->Open();
        key = form->GetSortKey(q);
        Answer<TGridSortDlg>(Sink, [](TGridSortDlg& d) { d.edOrder()->SetText("NAME DESC, ID"); });
        form->Action("pSort")->Execute();
        // The order is stored in a tidied form: the blank typed after the comma is gone.
        EXPECT_EQ(q->MacroByName("FIELD")->Value(), "NAME DESC,ID");
        q->First();
        std::string first = q->FieldByName("NAME")->AsString();
        // Moves away from the record to be found; otherwise the search could succeed without
        // moving the cursor. The name was read from the first record under the new order.
        q->Last();
        Answer<TGridFindDlg>(Sink, [first](TGridFindDlg& d) {
            // The field is chosen by the Russian label shown in the list, not by its column name
            // NAME.
            for (int i = 0; i < d.cbField()->Items()->Count(); ++i)
                if (d.cbField()->Items()->Get(i) == "Наименование") d.cbField()->SetItemIndex(i);
            d.edText()->SetText(first);
        });
        form->Action("pFind")->Execute();
        EXPECT_EQ(q->FieldByName("NAME")->AsString(), first);
        EXPECT_EQ(form->DBGrid1()->SelectedField(), q->FieldByName("NAME"));

        Answer<TGridFilterDlg>(Sink, [](TGridFilterDlg& d) { d.mmConditions()->Lines()->Add("ID <= 3"); });
        form->Action("pFilter")->Execute();
        EXPECT_TRUE(form->ShowFiltered());
        ASSERT_EQ(form->FilterButtons().size(), 1u);
        TSpeedButton* button = form->FilterButtons()[0]->Button();
        // The filter button is placed inside the grid, 24 pixels in from the right edge of its
        // client area. Clearing the conditions takes it off the grid again but does not destroy
        // it, so the pointer is still good for the check below.
        EXPECT_EQ(button->Parent(), form->DBGrid1());
        EXPECT_EQ(button->Left(), form->DBGrid1()->ClientWidth() - 24);
        Answer<TGridFilterDlg>(Sink, [](TGridFilterDlg& d) { d.mmConditions()->Lines()->Clear(); });
        form->Action("pFilter")->Execute();
        EXPECT_FALSE(form->ShowFiltered());
        EXPECT_EQ(button->Parent(), nullptr);

        form->OkBtn()->OperatorClick();
        // Closing only marks the form for release. It is destroyed here, and the pointer must not
        // be used after this line.
        Application->ProcessReleases();
    }
    std::string stored;
    ASSERT_TRUE(ReadOrderBy("KV", key, stored));
    EXPECT_EQ(stored, "NAME DESC,ID");
    // No default order is stored at this point. It appears once a form has opened with a
    // remembered order, so the same call succeeds after the next form has been created and gives
    // "ID".
    EXPECT_FALSE(ReadOrderByDef("KV", key, stored));

    // The next form starts with the remembered order.
    TOwned<TFixtureForm> again(Open("111", false));
    EXPECT_EQ(again->Q_Clients()->MacroByName("FIELD")->Value(), "NAME DESC,ID");
    EXPECT_TRUE(ReadOrderByDef("KV", key, stored));
    EXPECT_EQ(stored, "ID");
}

}  // namespace

namespace {

// --- translation ---------------------------------------------------------------------------------

class Translation : public FormTest {
protected:
    // The base set-up has to come first because Exec needs its session. The language columns are
    // set before the language object is built and made known globally. With 9 the tests below
    // expect English texts, and with 25 they expect the Russian ones unchanged.
    void SetUp() override {
        FormTest::SetUp();
        Exec("UPDATE KV.employee SET apl_lang_id = 9, rep_lang_id = 9 WHERE user_name = 'DEMO'");
        Languages = std::make_unique<TLanguagesDM>(Session.get());
        SetComLanguages(Languages.get());
    }
    // Undoes the set-up in reverse: the global pointer is cleared before the object it names is
    // destroyed, and the object goes before the session it was built on.
    void TearDown() override {
        SetComLanguages(nullptr);
        Languages.reset();
        FormTest::TearDown();
    }
    // The cast is unchecked, so the name must belong to a component that exists on the form and is
    // a control.
    std::string CaptionOf(TFixtureForm* Form, const char* Name) {
        return static_cast<TControl*>(Form->FindComponent(Name))->Caption();
    }
    std::unique_ptr<TLanguagesDM> Languages;
};

TEST_F(Translation, TranslatesTheFormsTextsOnShowWithTheMarkersAndTheKeepTag) {
    TOwned<TFixtureForm> form(Open("111", false));
    EXPECT_TRUE(form->NeedsAplTranslation());
    EXPECT_EQ(CaptionOf(form.get(), "Label1"), "Отчет | Период");  // nothing before the first show
    form->Show();
    // Label1 and Edit1 start with the same text, "Отчет | Период". The label is split at the bar
    // and each phrase is translated, while the edit is looked up as a whole, is not found and gets
    // the question mark. The bar disappears in both.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"Label1", "Report Period"},             // a label's phrases one by one
        {"Edit1", "?Отчет Период"},              // an edit's text is one phrase
        {"lblMarker", "Corvane Clients"},         // "//" keeps its phrase as it is
        {"lblKeep", "Период"},                    // Tag $7FFFFFFF keeps the caption
        {"chkAll", "&Select all"},                // the accelerator goes back in front
        {"OkBtn", "Close"},                       // set by SetCaptions and left alone
        {"lblSet", "Без перевода"},               // excluded: no pass translates it
    };
    auto check = [&](const char* when) {
        for (const Case& c : cases) EXPECT_EQ(CaptionOf(form.get(), c.name), c.text) << c.name << " " << when;
        EXPECT_EQ(static_cast<TControl*>(form->FindComponent("lblKeep"))->Hint(), "Period") << when;
        EXPECT_EQ(form->Caption(), "Клиенты") << when;  // the service's own caption
        EXPECT_EQ(form->OraQuery1()->FieldByName("NAME")->DisplayLabel(), "Name") << when;
        EXPECT_EQ(form->OraQuery1()->FieldByName("RCHECK")->DisplayLabel(), "Into the report") << when;
        EXPECT_EQ(form->Action("pFind")->Caption(), "Find") << when;
    };
    // The same expectations hold for the second show, so translating again must not add another
    // mark or translate a translated text, and the excluded label must still be left alone.
    check("first show");
    EXPECT_FALSE(form->ExclusionListExists());
    form->Hide();
    form->Show();
    check("second show");
    // The after-translation handler runs for each show, not just the first.
    EXPECT_EQ(form->AfterTranslateCalls, 2);
}

TEST_F(Translation, ARussianOperatorSeesNoMarksAnywhere) {
    Exec("UPDATE KV.employee SET apl_lang_id = 25, rep_lang_id = 25 WHERE user_name = 'DEMO'");
    // The assignment destroys the language object made in SetUp, which the global pointer still
    // names. SetComLanguages has to follow before a form is opened.
    Languages = std::make_unique<TLanguagesDM>(Session.get());
    SetComLanguages(Languages.get());
    TOwned<TFixtureForm> form(Open());
    EXPECT_FALSE(form->NeedsAplTranslation());
    EXPECT_FALSE(form->ExclusionListExists());
    EXPECT_EQ(CaptionOf(form.get(), "Edit1"), "Отчет | Период");
    // An unknown phrase gets no question mark here, because no translation is needed at all.
    EXPECT_EQ(form->TranslateAplStr("Нет такой фразы"), "Нет такой фразы");
    EXPECT_EQ(form->AfterTranslateCalls, 0);
}

TEST_F(Translation, ApplicationAndReportTextsFollowTheirRules) {
    TOwned<TFixtureForm> form(Open("111", false));
    // Both kinds of text mark an unknown phrase with a question mark. Application texts are let
    // through unmarked if they are plain ASCII or stand in the module's own text list; report
    // texts have neither exception, so "Plain ASCII 12" and "Corvane" are marked there.
    struct Case {
        const char* text;
        const char* apl;
        const char* rep;
    } cases[] = {
        {"Закрыть", "Close", "Close"},
        {"Нет такой фразы", "?Нет такой фразы", "?Нет такой фразы"},
        {"Plain ASCII 12", "Plain ASCII 12", "?Plain ASCII 12"},  // no character above 127
        {"Corvane", "Corvane", "?Corvane"},                       // the module's text list holds it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form->TranslateAplStr(c.text), c.apl) << c.text;
        EXPECT_EQ(form->TranslateRepStr(c.text), c.rep) << c.text;
    }
}

// --- closing and destruction ---------------------------------------------------------------------

TEST_F(Fixture, SavesItsSettingsOnceOnCloseAndTellsTheHost) {
    TFixtureForm* form = Open();
    form->OkBtn()->OperatorClick();
    // Released and SaveSettingsCalls have to be read before ProcessReleases, which destroys the
    // form. The host is told at that point, and the single entry shows that closing and
    // destruction together notify it once.
    EXPECT_TRUE(form->Released());
    EXPECT_EQ(form->SaveSettingsCalls, 1);
    Application->ProcessReleases();
    EXPECT_EQ(Host->Notified, (std::vector<std::string>{std::string("0:") + kGuid + ":1"}));
    EXPECT_TRUE(Sink.Boxes.empty());
}

TEST_F(Fixture, AFormThatIsNotClosedSavesWhenItIsFreed) {
    TFixtureForm* form = Open();
    form->OraQuery1()->Open();
    Answer<TGridSortDlg>(Sink, [](TGridSortDlg& d) { d.edOrder()->SetText("NAME"); });
    form->Sort();
    // Taken while the form still exists, as Free destroys it at once. The order must be saved on
    // this path too, although no close was requested.
    std::string key = form->GetSortKey(form->OraQuery1());
    form->Free();
    std::string stored;
    EXPECT_TRUE(ReadOrderBy("KV", key, stored));
    EXPECT_EQ(stored, "NAME");
    EXPECT_EQ(Host->Notified.size(), 1u);
}

TEST_F(Fixture, ClosingDuringConstructionIsRefusedWithTheBusyText) {
    // A static switch read during construction, so it is set before Open. It is reset straight
    // afterwards, or forms opened later would try to close themselves as well.
    TFixtureForm::CloseInCreate = true;
    TOwned<TFixtureForm> form(Open("111", false));
    TFixtureForm::CloseInCreate = false;
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "TBaseForm.Create: Приложение занято");
    EXPECT_EQ(Sink.Boxes[0].Caption, "Закрытие окна");
    // The close request is refused with a message and then forgotten: the form finishes its
    // construction and stays open.
    EXPECT_FALSE(form->Released());
}

TEST_F(Fixture, TheHostsAnswerToTheNotificationIsShown) {
    struct Case {
        int32_t answer;
        const char* text;  // nullptr: no box
    } cases[] = {{0, nullptr}, {1, "Ошибка загрузки"}, {2, "Неизвестная ошибка"}, {3, "Not found"}, {-4, "Неизвестная ошибка"}};
    for (const Case& c : cases) {
        // Boxes from the round before must go, as the size check expects exactly one.
        Sink.Clear();
        Host->NotifyAnswer = c.answer;
        // The notification is sent when the form is destroyed, so the answer is set before and the
        // box is checked after. Answer 0 is silent; 2 and -4 lead to the same text for an unknown
        // error.
        Open("111", false)->Free();
        if (c.text == nullptr) {
            EXPECT_TRUE(Sink.Boxes.empty()) << c.answer;
            continue;
        }
        ASSERT_EQ(Sink.Boxes.size(), 1u) << c.answer;
        EXPECT_EQ(Sink.Boxes[0].Caption, "TMainBaseForm.Destroy");
        EXPECT_EQ(Sink.Boxes[0].Text, std::string("Сервис \"Клиенты\"\r\n") + c.text) << c.answer;
    }
}

TEST_F(Fixture, OnlyTheModulesOwnWorkIsCommittedOnClose) {
    // The host's open transaction stays the host's.
    Session->StartTransaction();
    Exec("UPDATE KV.employee SET phone = 'host' WHERE user_name = 'DEMO'");
    TFixtureForm* form = Open();
    form->OkBtn()->OperatorClick();
    Application->ProcessReleases();
    // The form joined a transaction that was already running and may neither commit nor end it.
    // The rollback then takes back the changed phone and leaves no transaction open for the second
    // half.
    EXPECT_TRUE(Session->InTransaction());
    Session->Rollback();
    // Marks the form stored are committed.
    form = Open();
    form->OraQuery1()->Open();
    form->CheckAllInGrid(form->DBGrid1());
    // Shows that storing the marks opened a transaction. Without this check, the final one would
    // also pass if nothing had ever been started.
    ASSERT_TRUE(Session->InTransaction());
    form->OkBtn()->OperatorClick();
    Application->ProcessReleases();
    EXPECT_FALSE(Session->InTransaction());
}

// --- access rights -------------------------------------------------------------------------------

struct AccessCase {
    // The access string handed to Open. If the form is not to be constructed, the other
    // expectations are not looked at.
    const char* mode;
    bool constructs;
    bool email, params;
    bool message;
};

class AccessMode : public FormTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessMode, GrantsOnlyWhatTheStringGrants) {
    const AccessCase& c = GetParam();
    if (!c.constructs) {
        // FAIL is reached only if Open returns, that is, if a string that should be refused was
        // taken. The host must hear nothing, since no finished form existed that could report its
        // end.
        try {
            Open(c.mode, false);
            FAIL() << c.mode;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.Message()), ::TranslateAplText(rstr_msg_IncorrectAccessRights) + "\r\n" +
                                                     ::TranslateAplText(rstr_msg_FulfilServiceRewrite));
        }
        EXPECT_TRUE(Host->Notified.empty());
        return;
    }
    TOwned<TFixtureForm> form(Open(c.mode, false));
    EXPECT_EQ(form->EmailRight, c.email) << c.mode;
    EXPECT_EQ(form->ParamsRight, c.params) << c.mode;
    EXPECT_EQ(Sink.Boxes.size(), c.message ? 1u : 0u) << c.mode;
    if (c.message) {
        EXPECT_EQ(Sink.Boxes[0].Text, "Неверный режим доступа: FMode = \"" + std::string(c.mode) + "\"");
    }
}

// The empty string and strings of three characters open the form, while lengths 1 and 4 are
// refused with an exception. The second character gives the e-mail right and the third the
// parameter right, but only after a leading "1": "011" grants nothing and shows a message. The
// empty string also grants nothing, but silently. A character other than "1", as in "10x", gives
// no right.
INSTANTIATE_TEST_SUITE_P(Strings, AccessMode,
                         ::testing::Values(AccessCase{"111", true, true, true, false},
                                           AccessCase{"110", true, true, false, false},
                                           AccessCase{"10x", true, false, false, false},
                                           AccessCase{"011", true, false, false, true},
                                           AccessCase{"", true, false, false, false},
                                           AccessCase{"1", false, false, false, false},
                                           AccessCase{"1111", false, false, false, false}));

// --- the console ---------------------------------------------------------------------------------

TEST_F(Fixture, AConsoleThatIsNoStandardOneOrTooOldIsRefused) {
    struct Case {
        bool active;
        const char* version;
        const char* begins;  // nullptr: the form opens
    } cases[] = {
        {false, "4.0.1.0", "TMainBaseForm.CheckConsole: Проверка версии консоли\r\n\"TMainBaseForm\" - запускается"},
        {true, "4.0.0.9", "TMainBaseForm.CheckConsole: Консоль: проверка версии\r\nверсия файла 4.0.0.9;версия продукта"},
        {true, "10.0.0.0", nullptr},
    };
    for (const Case& c : cases) {
        // Without this the form would use the link kept from an earlier one, and neither the new
        // console data nor the request count would be tested.
        ResetConsoleLink();
        Host->Info.Active = c.active;
        Host->Info.FileVerInfo.FileVersion = c.version;
        int before = Host->Requests;
        try {
            TOwned<TFixtureForm> form(Open("111", false));
            // Reached only if the form was constructed, so the case must expect no error text. The
            // form is freed at the end of the block, which sends the one notification checked
            // after the loop.
            EXPECT_EQ(c.begins, nullptr) << c.version;
        } catch (const Exception& e) {
            ASSERT_NE(c.begins, nullptr) << c.version;
            // Only the beginning of the message is compared; whatever follows it is left open.
            EXPECT_EQ(std::string(e.Message()).substr(0, std::string(c.begins).size()), c.begins);
        }
        // A refused console costs one request too, just as an accepted one does.
        EXPECT_EQ(Host->Requests, before + 1);
    }
    // Only the form that opened told the host when it went.
    EXPECT_EQ(Host->Notified.size(), 1u);
}

}  // namespace

namespace {

// --- component set-up ----------------------------------------------------------------------------

TEST_F(Fixture, SetsUpDateFormatsSourcesEditsToolBarsAndNavigators) {
    TOwned<TFixtureForm> form(Open("111", false));
    // Reads Format by its property name, so one helper serves date controls of different classes.
    auto formatOf = [&](const char* name) { return GetPropText(*form->FindComponent(name), "Format"); };
    EXPECT_EQ(formatOf("dtsTime"), GetLocaleTimeFormat());         // "H" only: the time format
    EXPECT_EQ(formatOf("dtsBoth"), GetLocaleDateTimeFormat());     // "H" and "D": the date-time format
    EXPECT_EQ(formatOf("dtpMonth"), GetLocaleDateFormat());        // no "H": the date format
    EXPECT_EQ(formatOf("ScrollDateTime"), "dd.MM.yyyy");           // no Date property: left alone
    auto* period = static_cast<TScrollDateTime*>(form->FindComponent("ScrollDateTime"));
    EXPECT_EQ(period->SourceReference(), form->OrdexSourcesReference());
    EXPECT_EQ(form->OrdexSourcesReference()->OrdexSources(), form->TextSources());
    EXPECT_EQ(form->TextSources()->GetSource(98), "16711680");
    EXPECT_EQ(form->TextSources()->GetSource(108), "Печатать сразу");
    EXPECT_EQ(form->TextSources()->GetSource(145), "Квартал");
    // A number without a text gives an empty string, not an error.
    EXPECT_EQ(form->TextSources()->GetSource(120), "");

    auto* readOnly = static_cast<TEdit*>(form->FindComponent("edRead"));
    // A read-only edit gets a key handler that answers typing with a beep. It is called directly
    // here, and one key must give one beep.
    EXPECT_TRUE(static_cast<bool>(readOnly->OnKeyDown));
    Word key = 'A';
    readOnly->OnKeyDown(readOnly, key, {});
    EXPECT_EQ(Sink.Beeps.size(), 1u);
    EXPECT_EQ(static_cast<TEdit*>(form->FindComponent("edOff"))->Color(), clDisabled);
    auto* bottom = static_cast<TToolBar*>(form->FindComponent("ToolBar1"));
    auto* top = static_cast<TToolBar*>(form->FindComponent("ToolBar2"));
    EXPECT_EQ(bottom->EdgeBorders(), (TEdgeBorders{ebLeft, ebTop, ebRight, ebBottom}));
    EXPECT_EQ(top->EdgeBorders(), (TEdgeBorders{ebTop}));
    EXPECT_FALSE(bottom->Wrapable());
    EXPECT_FALSE(top->Wrapable());
    auto* nav = static_cast<TDBNavigator*>(form->FindComponent("DBNavigator1"));
    // Fatal because the next lines read the hints at positions 0 and 9.
    ASSERT_EQ(nav->Hints()->Count(), 10);
    EXPECT_EQ(nav->Hints()->Get(0), "На первую запись");
    EXPECT_EQ(nav->Hints()->Get(9), "Обновить данные");
    EXPECT_EQ(nav->Glyph(nbRefresh)->ResId, 105);
    EXPECT_EQ(form->ImageList1()->Count(), 12);

    // The grid: options, field tags and the record-count label.
    TDBGrid* grid = form->DBGrid1();
    EXPECT_FALSE(grid->Options().Contains(dgEditing));
    EXPECT_TRUE(grid->Options().Contains(dgAlwaysShowSelection));
    TOraQuery* q = form->OraQuery1();
    EXPECT_EQ(q->FieldByName("NAME")->Tag(), 255);
    EXPECT_EQ(q->FieldByName("RCHECK")->Tag(), 252);
    EXPECT_EQ(q->FieldByName("ROWID_QUERY")->Tag(), 0);  // invisible, no Russian label
    EXPECT_EQ(q->FieldByName("RCHECK")->DisplayWidth(), 7);
    auto* count = static_cast<TLabel*>(form->FindComponent("lblCount"));
    // The label is attached while the query is still closed, so its caption and hint come from
    // opening the query.
    form->CountStates()->SetLabel(count);
    q->Open();
    EXPECT_EQ(count->Caption(), " Записей: " + std::to_string(q->RecordCount()));
    EXPECT_EQ(count->Hint(), "Клиенты");
    // Records can not be deleted from the form's queries.
    EXPECT_THROW(q->Delete(), EAbort);
}

TEST_F(Fixture, TheGridReportGoesToTheViewer) {
    std::string seen;
    // The hook is global and holds a reference to the local string, so it has to be cleared before
    // the test ends.
    SetPreviewHook([&](const std::string& File) { seen = File; });
    TOwned<TFixtureForm> form(Open());
    // With the query closed, the action must end without making a report and leave the string
    // empty.
    form->Action("pReport")->Execute();  // closed: nothing
    EXPECT_EQ(seen, "");
    form->OraQuery1()->Open();
    form->Action("pReport")->Execute();
    SetPreviewHook(nullptr);
    EXPECT_NE(seen.find("GridReport-"), std::string::npos);
}

TEST_F(Fixture, ARadioGroupsChosenFilterStandsOutUnlessItIsAll) {
    TOwned<TFixtureForm> form(Open());
    auto* group = static_cast<TRadioGroup*>(form->FindComponent("rgFilter"));
    // The first button is chosen at the start and gets the highlight colour. Choosing the second,
    // which stands for all records, puts both back to the normal colour. A sender that is no radio
    // group fails an assertion.
    form->FilterRadioButtonClick(group);
    EXPECT_EQ(group->Buttons(0)->Font()->Color(), clHotCaption);
    EXPECT_EQ(group->Buttons(1)->Font()->Color(), clWindowText);
    group->OperatorChoose(1);
    EXPECT_EQ(group->Buttons(0)->Font()->Color(), clWindowText);
    EXPECT_EQ(group->Buttons(1)->Font()->Color(), clWindowText);
    EXPECT_THROW(form->FilterRadioButtonClick(form.get()), EAssertionFailed);
}

TEST_F(Fixture, NavigatesTheActiveGridAndRefusesWithoutOne) {
    TOwned<TFixtureForm> form(Open());
    TOraQuery* q = form->OraQuery1();
    q->Open();
    form->Action("pLast")->Execute();
    EXPECT_TRUE(q->Eof());
    form->Action("pFirst")->Execute();
    EXPECT_EQ(q->RecNo(), 1);
    form->Action("pNext")->Execute();
    EXPECT_EQ(q->RecNo(), 2);
    // Runs the update handlers as an idle application would, since the visibility of an action is
    // worked out there.
    form->ActionList1()->IdleUpdate();
    EXPECT_TRUE(form->Action("pFind")->Visible());
    // The mouse wheel moves the grid's data set.
    EXPECT_TRUE(form->DBGrid1()->OperatorMouseWheel(-120));
    EXPECT_EQ(q->RecNo(), 3);
    // Without an active grid: a warning, and the pop-up menu does not open.
    form->SetActiveControl(static_cast<TWinControl*>(form->FindComponent("Edit1")));
    form->Action("pFirst")->Execute();
    // The record stays at 3, where the wheel left it, so the refused action showed its warning
    // without moving the cursor.
    EXPECT_EQ(q->RecNo(), 3);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Выберите таблицу");
    EXPECT_THROW(form->PopupMenu1()->OnPopup(form->PopupMenu1()), EAbort);
}

TEST_F(Fixture, AMaximisedFormStartsBelowTheHostsMainForm) {
    TOwned<TFixtureForm> form(Open("111", false));
    form->SetBounds(10, 10, 500, 300);
    form->Maximize();
    // The form begins 100 pixels down and takes the rest of the work area, whose height is
    // therefore reduced by the same 100. The width stays at the 500 set before, as only the
    // vertical extent changes.
    EXPECT_EQ(form->Top(), 100);
    EXPECT_EQ(form->Height(), Screen->WorkAreaHeight() - 100);
    EXPECT_EQ(form->Width(), 500);
    // Without a main form, fixed values for top and height are used. The application object is
    // shared, so the host's form is put back at the end.
    Application->SetMainForm(nullptr);
    form->Maximize();
    EXPECT_EQ(form->Top(), 500);
    EXPECT_EQ(form->Height(), 600);
    Application->SetMainForm(Host->MainForm);
}

TEST_F(Fixture, TheServiceInterfaceAndTheSchemaCheck) {
    TOwned<TFixtureForm> form(Open());
    IServiceForm* service = form.get();
    service->RefreshData();
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "TMainBaseForm.RefreshData!");
    // The schema name becomes part of the query through its macro, so text that is not a plain
    // name throws and leaves the old schema in force. Blanks around a good name are trimmed: "  KV
    // " gives "KV".
    EXPECT_THROW(service->SetShema("KV; DROP"), EInvalidOperation);
    EXPECT_EQ(form->GetShema(), "KV");
    service->SetShema("  KV ");
    EXPECT_EQ(form->OraQuery1()->MacroByName("Shema")->Value(), "KV");
    EXPECT_EQ(form->GetTraceFileName(), Home.string() + "/Trace/trace_reports_" + FormatDateTime("yyyy_mm_dd", Date()) + ".log");
}

}  // namespace

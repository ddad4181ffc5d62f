/*
 * Runs the reports checked in a list for the chosen records, then shows them, saves them or queues
 * them for e-mail. LoadReportList fills the list. RunReports guards DoRunReports, which checks the
 * input, filters the datasets and sends each item through RunReportOnDataSet or
 * RunReportOnMasterDetail, ExecReport and ProceedReport. Outcomes collect in FResults until
 * ShowRunSummary shows and empties them. Files for e-mail wait in the queue from FilesForEMail()
 * until SendReports mails them. FormReport and PrepareDataSet yield nothing at this level, so a
 * descendant has to supply the report and its data.
 */
#include "FormReposit/uDecoratedMainBaseForm1.h"

#include "ComUnits/uBaseFormSettings.h"
#include "ComUnits/uComFuncOfServices.h"
#include "ComUnits/uComFormLibInt.h"
#include "ComUnits/uComFunctions.h"
#include "ComUnits/uDBGInt.h"
#include "ComUnits/uDorIderIRA.h"
#include "ComUnits/uINIConfig.h"
#include "ComUnits/uLongPathFunctions.h"
#include "ComUnits/uRCheckingObject.h"
#include "libs/MailSender.h"
#include "libs/Ucomcolors.h"
#include "libs/Ucomresources.h"
#include "libs/uOrdexComFunctions.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/DBClient.h"
#include "win/Files.h"

#include <chrono>
#include <exception>

VCL_IMPLEMENT_CLASS(TDecoratedMainBaseForm_1, TMainBaseForm,
                    TClassBuilder<TDecoratedMainBaseForm_1>(m)
                        .Method("actRunReportsExecute", &TDecoratedMainBaseForm_1::actRunReportsExecute)
                        .Method("actSendReportsExecute", &TDecoratedMainBaseForm_1::actSendReportsExecute)
                        .Method("btnByEmailOperationClick", &TDecoratedMainBaseForm_1::btnByEmailOperationClick)
                        .Method("pmenuEMailItemViewListClick", &TDecoratedMainBaseForm_1::pmenuEMailItemViewListClick)
                        .Method("pmenuEMailItemDelReportsClick", &TDecoratedMainBaseForm_1::pmenuEMailItemDelReportsClick)
                        .Method("pmenuEMailItemCancelSendClick", &TDecoratedMainBaseForm_1::pmenuEMailItemCancelSendClick)
                        .Method("SelBtnClick", &TDecoratedMainBaseForm_1::SelBtnClick)
                        .Method("DisSelBtnClick", &TDecoratedMainBaseForm_1::DisSelBtnClick)
                        .Method("InvertBtnClick", &TDecoratedMainBaseForm_1::InvertBtnClick)
                        .Method("RepItemBoxDblClick", &TDecoratedMainBaseForm_1::RepItemBoxDblClick)
                        .Method("SelectionBoxClick", &TDecoratedMainBaseForm_1::SelectionBoxClick)
                        .Method("ReportSettings1ChangeMode", &TDecoratedMainBaseForm_1::ReportSettings1ChangeMode)
                        .Method("ReportSettings1CurrentRecChange",
                                &TDecoratedMainBaseForm_1::ReportSettings1CurrentRecChange);)

namespace {

const std::string kCrLf = "\r\n";

std::string Tr(std::string_view Text) { return ::TranslateAplText(Text); }

// The components this level's resource declares; they get their texts from code.
const char* const kOwnComponents[] = {
    "RepBtn", "pnlEmailOperation", "btnByEmail", "btnByEmailOperation", "TopPanel", "Bevel1", "sttxtTopPanelL",
    "Bevel2", "MainPageControl", "pnlFilter", "SelectionBox", "labRecCount", "TabSheet2", "Panel4", "Panel5",
    "GroupBox1", "ScrollDateTime", "pnlRepParams", "ParamPageControl", "TabSheet3", "ReportItemBox", "pnlLeft",
    "Panel3", "ST_RepHeader", "ToolBar1", "SelBtn", "DisSelBtn", "InvertBtn", "RepItemBox", "Panel6",
    "stSelectedRep", "ReportSettings1", "actSendReports", "actRunReports", "pmenuByEmailOperation",
    "pmenuEMailItemViewList", "N2", "pmenuEMailItemDelReports", "pmenuEMailItemCancelSend", "OraPackage1",
    "opMENUPACK"};

// The rule line of the run summary.
const std::string kRuleLine = " " + std::string(45, '.') + "  ";

// The monotonic clock of the run throttle.
std::function<int64_t()>& RunClock() {
    // The clock is static, so one set by SetRunClock serves every form of this class. While the
    // function is empty, RunClockNow reads the steady clock.
    static std::function<int64_t()> clock;
    return clock;
}

// A folder exists or is made, with its missing parents; any failure answers False.
bool EnsureFolder(const std::string& Folder) { return SafeForceDirectories(Folder) && LongDirectoryExists(Folder); }

// A text for a one-line message: control characters become blanks.
std::string OneLine(const std::string& Text) {
    std::string out = Text;
    // The cast matters: where char is signed, bytes from 0x80 up are negative and would count as
    // smaller than 0x20, so Cyrillic letters would turn into blanks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

// "a","b" with quotes doubled: the comma text a string list reads back.
std::string QuotedList(const std::vector<std::string>& Names) {
    // The names a"b and c give "a""b","c". The quotes also keep a comma or blank inside a file
    // name from splitting it when SetCommaText reads the text back.
    std::string out;
    for (const std::string& n : Names) {
        if (!out.empty()) out += ',';
        out += '"';
        for (char c : n) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

// The object of a mail job line: the job's files (comma text) and the recipient's real address.
class TMailJobObject : public TStringObject, public IMailJobRecipient {
public:
    // The base object holds the files, which SendReports reads back through Str. The address is
    // kept apart, because the job's name is a folder key and may differ from the real address.
    TMailJobObject(std::string Files, std::string AAddress) : TStringObject(std::move(Files)), Address(std::move(AAddress)) {}
    std::string MailRecipient() const override { return Address; }
    std::string Address;
};

}  // namespace

// --- TRepCaptionItem, TRepCaptionItemList ------------------------------------------------------------

std::string TRepCaptionItem::GetText() const { return Format("[%d] %s", {Index, Caption}); }

// Returns a pointer to an item the list owns. It stays valid when more items are added, because
// the vector moves the unique pointers and not the items.
TRepCaptionItem* TRepCaptionItemList::Add(int AIndex, int AReportIndex, const std::string& AGuid,
                                          const std::string& ACaption) {
    FItems.push_back(std::make_unique<TRepCaptionItem>(AIndex, AReportIndex, AGuid, ACaption));
    return FItems.back().get();
}

TRepCaptionItem* TRepCaptionItemList::Items(int i) const {
    // Turns a bad index into an exception; indexing the vector with it would be undefined
    // behaviour.
    if (i < 0 || i >= Count()) throw EListError("TRepCaptionItemList.Items: List index out of bounds (" + std::to_string(i) + ")");
    return FItems[static_cast<size_t>(i)].get();
}

// --- TReportObject ---------------------------------------------------------------------------------

TReportObject::TReportObject(const TReportListItem& Rec, const TTranslateReportTextsEvent& Translate, int AIndex)
    : Guid(Rec.Guid != nullptr ? Rec.Guid : ""), SourceCaption(Rec.Caption != nullptr ? Rec.Caption : ""), Index(AIndex) {
    std::string hint = Rec.Hint != nullptr ? Rec.Hint : "";
    if (Translate) {
        std::string caption = SourceCaption, pageHint = hint;
        Translate(Rec, AIndex, caption, pageHint, 2);
        PageCaption = caption;
        caption = SourceCaption;
        Hint = hint;
        Translate(Rec, AIndex, caption, Hint, 2);
        Caption = caption;
    } else {
        PageCaption = Caption = SourceCaption;
        Hint = hint;
    }
}

// --- TRunResultList --------------------------------------------------------------------------------

void TRunResultList::Add(const std::string& Line, const std::string& Group) {
    // An unsorted list keeps the order of arrival and takes repeated lines, which keeps the record
    // lines of AddRunResult under their heading.
    if (!FSorted) {
        FLines.push_back(Line);
        FGroups.push_back(Group);
        return;
    }
    // Sorted as the string lists sort (without case); an equal line is not added again.
    auto less = [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; };
    // Finds the place by binary search: with "a" and "c" in the list, "B" goes to index 1. For an
    // equal line the method returns early, and its group is dropped too.
    auto it = std::lower_bound(FLines.begin(), FLines.end(), Line, less);
    if (it != FLines.end() && AnsiCompareText(*it, Line) == 0) return;
    // The groups go first, because inserting into FLines makes the iterator useless for working
    // out the position. Both vectors must stay the same length, as one index serves both.
    FGroups.insert(FGroups.begin() + (it - FLines.begin()), Group);
    FLines.insert(it, Line);
}

void TRunResultList::Clear() {
    FLines.clear();
    FGroups.clear();
}

// --- construction and destruction ----------------------------------------------------------------------

TDecoratedMainBaseForm_1::TDecoratedMainBaseForm_1(const std::string& AMode, IHostCallback* AHost,
                                                   const char* AServiceGuid, const char* AIconName)
    : TMainBaseForm(AMode, AHost, AServiceGuid, AIconName) {}

// Covers a form that is destroyed without FormDestroy having run. After FormDestroy the calls find
// the menu items, the header control and the report objects already released.
TDecoratedMainBaseForm_1::~TDecoratedMainBaseForm_1() {
    RestoreFolderMenus();
    SetHeaderPageControl(nullptr);
    ReleaseReportObjects();
}

void TDecoratedMainBaseForm_1::SetRunClock(std::function<int64_t()> Clock) { RunClock() = std::move(Clock); }

int64_t TDecoratedMainBaseForm_1::RunClockNow() {
    // A clock set from outside must not return 0 either, since RunReports takes 0 to mean that
    // there was no run or request yet.
    if (RunClock()) return RunClock()();
    using namespace std::chrono;
    // Never 0, which stands for "no moment yet".
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

// --- components ----------------------------------------------------------------------------------------

namespace {
template <class T>
T* Comp(const TComponent* Owner, const char* Name) {
    // Gives nullptr both when no component has the name and when it has another class, so callers
    // of the accessors below need one test for either case.
    return dynamic_cast<T*>(Owner->FindComponent(Name));
}
}  // namespace

TBitBtn* TDecoratedMainBaseForm_1::RepBtn() const { return Comp<TBitBtn>(this, "RepBtn"); }
TPanel* TDecoratedMainBaseForm_1::pnlEmailOperation() const { return Comp<TPanel>(this, "pnlEmailOperation"); }
TBitBtn* TDecoratedMainBaseForm_1::btnByEmail() const { return Comp<TBitBtn>(this, "btnByEmail"); }
TBitBtn* TDecoratedMainBaseForm_1::btnByEmailOperation() const { return Comp<TBitBtn>(this, "btnByEmailOperation"); }
TPanel* TDecoratedMainBaseForm_1::TopPanel() const { return Comp<TPanel>(this, "TopPanel"); }
TStaticText* TDecoratedMainBaseForm_1::sttxtTopPanelL() const { return Comp<TStaticText>(this, "sttxtTopPanelL"); }
TPageControl* TDecoratedMainBaseForm_1::MainPageControl() const { return Comp<TPageControl>(this, "MainPageControl"); }
TTabSheet* TDecoratedMainBaseForm_1::TabSheet1() const { return Comp<TTabSheet>(this, "TabSheet1"); }
TTabSheet* TDecoratedMainBaseForm_1::TabSheet2() const { return Comp<TTabSheet>(this, "TabSheet2"); }
TPanel* TDecoratedMainBaseForm_1::pnlFilter() const { return Comp<TPanel>(this, "pnlFilter"); }
TRadioGroup* TDecoratedMainBaseForm_1::SelectionBox() const { return Comp<TRadioGroup>(this, "SelectionBox"); }
TLabel* TDecoratedMainBaseForm_1::labRecCount() const { return Comp<TLabel>(this, "labRecCount"); }
TPanel* TDecoratedMainBaseForm_1::Panel5() const { return Comp<TPanel>(this, "Panel5"); }
TGroupBox* TDecoratedMainBaseForm_1::GroupBox1() const { return Comp<TGroupBox>(this, "GroupBox1"); }
TScrollDateTime* TDecoratedMainBaseForm_1::ScrollDateTime() const { return Comp<TScrollDateTime>(this, "ScrollDateTime"); }
TPageControl* TDecoratedMainBaseForm_1::ParamPageControl() const { return Comp<TPageControl>(this, "ParamPageControl"); }
TStaticText* TDecoratedMainBaseForm_1::ST_RepHeader() const { return Comp<TStaticText>(this, "ST_RepHeader"); }
TCheckListBox* TDecoratedMainBaseForm_1::RepItemBox() const { return Comp<TCheckListBox>(this, "RepItemBox"); }
TStaticText* TDecoratedMainBaseForm_1::stSelectedRep() const { return Comp<TStaticText>(this, "stSelectedRep"); }
TReportSettings* TDecoratedMainBaseForm_1::ReportSettings1() const { return Comp<TReportSettings>(this, "ReportSettings1"); }
TCustomAction* TDecoratedMainBaseForm_1::actSendReports() const { return Comp<TCustomAction>(this, "actSendReports"); }
TCustomAction* TDecoratedMainBaseForm_1::actRunReports() const { return Comp<TCustomAction>(this, "actRunReports"); }
TPopupMenu* TDecoratedMainBaseForm_1::pmenuByEmailOperation() const {
    return Comp<TPopupMenu>(this, "pmenuByEmailOperation");
}
TOraPackage* TDecoratedMainBaseForm_1::OraPackage1() const { return Comp<TOraPackage>(this, "OraPackage1"); }
TOraPackage* TDecoratedMainBaseForm_1::opMENUPACK() const { return Comp<TOraPackage>(this, "opMENUPACK"); }

// --- creation, show, destruction -------------------------------------------------------------------------

void TDecoratedMainBaseForm_1::FormCreate(TObject* Sender) {
    TMainBaseForm::FormCreate(Sender);
    NameField = "NAME";
    PredCheckValue = 0;
    if (TStaticText* header = ST_RepHeader()) header->SetCaption("");
    FStatusTexts.Clear();
    FReportKinds.Clear();
    // The form owns this dataset, so it is freed with the form even after a run has put another
    // pointer into DataForReport.
    DataForReport = New<TClientDataSet>(this);
    for (TRunResultList& list : FResults) list.Clear();
    if (TCheckListBox* box = RepItemBox()) {
        // The handlers bound so far are saved before they are replaced, and ShowReportStatus
        // passes the events on to them.
        FOldRepItemBoxClick = box->OnClick;
        FOldRepItemBoxClickCheck = box->OnClickCheck;
        box->OnClick = [this](TObject* S) { ShowReportStatus(S); };
        box->OnClickCheck = [this](TObject* S) { ShowReportStatus(S); };
        box->OnMouseWheel = [this](TObject* S, TShiftState Shift, int Delta, TPoint Pos, bool& Handled) {
            RepItemBoxMouseWheel(S, Shift, Delta, Pos, Handled);
        };
    }
    if (TPageControl* pc = MainPageControl(); pc != nullptr && pc->PageCount() > 0) pc->SetActivePageIndex(0);
    SetShowFiltered(GetSetting(GetShema(), Name(), "ShowFiltered", false, skBoolean).AsBoolean());
}

void TDecoratedMainBaseForm_1::AfterCreate() {
    TMainBaseForm::AfterCreate();
    FCheckingObject = std::make_unique<TRCheckingObject>(GetSession(), GetShema(), ScrollList());
    FCheckingObject->BindQueries();
    // DoRunReports uses this field to find its way back to the record that was current before a
    // run.
    KeyField = "ROWID_QUERY";
}

// The order matters: the parameter pages get their captions before a row is chosen, the dataset is
// opened before the selection filter goes on it, and the settings panel is set up before the top
// panel takes its visibility from it.
void TDecoratedMainBaseForm_1::FormShow(TObject* Sender) {
    TMainBaseForm::FormShow(Sender);
    SetupParamPages();
    TCheckListBox* box = RepItemBox();
    if (box != nullptr && box->Count() > 0) {
        box->SetItemIndex(0);
        TPageControl* pages = ParamPageControl();
        if (pages != nullptr && pages->ActivePage() == nullptr && pages->PageCount() > 0) pages->SetActivePageIndex(0);
        ShowRowStatus(0);
    }
    LoadDefaultPeriod();
    if (TLabel* label = labRecCount(); label != nullptr && CountStates() != nullptr) CountStates()->SetLabel(label);
    if (ShowFiltered()) Filter();
    if (TDataSet* ds = CurrentDataSet(); ds != nullptr && !ds->Active()) ds->Open();
    ApplySelectionFilter();
    if (TPanel* filter = pnlFilter())
        for (int i = 0; i < filter->ControlCount(); ++i)
            if (auto* group = dynamic_cast<TRadioGroup*>(filter->Controls(i))) FilterRadioButtonClick(group);
    SetupReportSettings();
    if (TPanel* p = pnlEmailOperation()) {
        p->SetBevelInner(bvNone);
        p->SetBevelOuter(bvNone);
    }
    if (TBitBtn* b = btnByEmailOperation()) b->SetCaption("");
    if (TStaticText* t = sttxtTopPanelL()) t->SetCaption("");
    if (TPanel* top = TopPanel(); top != nullptr && ReportSettings1() != nullptr)
        top->SetVisible(ReportSettings1()->CurrentRecordVisible());
    // Forgets the runs and requests of an earlier showing, so that the first request after this
    // one is not ignored.
    FLastRunEnd = 0;
    FLastRequest = 0;
}

void TDecoratedMainBaseForm_1::FormDestroy(TObject* Sender) {
    TMainBaseForm::FormDestroy(Sender);
    RestoreFolderMenus();
    SetHeaderPageControl(nullptr);
    ReleaseReportObjects();
    SetSetting(GetShema(), Name(), "ShowFiltered", ShowFiltered());
    FStatusTexts.Clear();
    FReportKinds.Clear();
    for (TRunResultList& list : FResults) list.Clear();
}

// The rows hold plain pointers to objects that FReportObjects owns. They are cleared first, so
// that no row points to a freed object.
void TDecoratedMainBaseForm_1::ReleaseReportObjects() {
    if (TCheckListBox* box = RepItemBox())
        for (int i = 0; i < box->Count(); ++i) box->Items()->SetObject(i, nullptr);
    FReportObjects.clear();
}

// An empty queue lets the form close without a question. Otherwise Yes deletes the queued files,
// No closes and leaves queue and files as they are, and Cancel keeps the form open.
void TDecoratedMainBaseForm_1::FormCloseQuery(TObject* Sender, bool& CanClose) {
    TMainBaseForm::FormCloseQuery(Sender, CanClose);
    if (!CanClose) return;
    // A run in progress keeps the form, without a word.
    if (FRunning) {
        CanClose = false;
        return;
    }
    TFilesForEMail& queue = FilesForEMail();
    if (queue.Count() == 0) return;
    std::string text = Format(Tr(rstr_fmtmsg_JobsCountOfSending1), {IntToStr(queue.Count())}) + kCrLf +
                       Tr(rstr_cnf_DelJobsNotDelReports1);
    // Enter keeps the prepared files: deleting them takes an explicit Yes.
    int answer = MessageBox(Handle(), text, Tr(rstrJobsStackOfSending), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer == IDYES) ClearEmailQueue();
    else if (answer != IDNO) CanClose = false;
}

// --- report list -----------------------------------------------------------------------------------------

void TDecoratedMainBaseForm_1::TranslateReportTexts(const TReportListItem& Rec, int, std::string& Caption,
                                                    std::string& Hint, int Kind) {
    std::string caption = Rec.Caption != nullptr ? Rec.Caption : "";
    std::string hint = Rec.Hint != nullptr ? Rec.Hint : "";
    // Kind 1 means application texts and 2 report texts, each with its own flag; another kind
    // gives the table's texts unchanged. The caption decides for the hint too: when it has no
    // Russian letters, even a Russian hint stays untranslated.
    bool wanted = Kind == 1 ? TranslationFlags().Contains(tfAplTexts) : Kind == 2 && TranslationFlags().Contains(tfRepTexts);
    if (wanted && RusCharExists(caption)) {
        Caption = Kind == 1 ? TranslateAplStr(caption) : TranslateRepStr(caption);
        Hint = Kind == 1 ? TranslateAplStr(hint) : TranslateRepStr(hint);
        return;
    }
    Caption = caption;
    Hint = hint;
}

void TDecoratedMainBaseForm_1::LoadReportList(const TReportListItem* Table, bool CheckRights) {
    TCheckListBox* box = RepItemBox();
    Assert(box != nullptr, "TDecoratedMainBaseForm_1.LoadReportList: RepItemBox=nil");
    // The rows go before the objects they point to.
    box->Items()->Clear();
    FReportObjects.clear();
    FStatusTexts.Clear();
    if (Table == nullptr) return;
    // The table ends at a row whose three pointers are all null, so a row with only a caption
    // still counts as a report.
    for (int i = 0; Table[i].Guid != nullptr || Table[i].Caption != nullptr || Table[i].Hint != nullptr; ++i) {
        const TReportListItem& rec = Table[i];
        if (CheckRights) {
            TOraPackage* pk = opMENUPACK();
            Assert(pk != nullptr, "TDecoratedMainBaseForm_1.LoadReportList: opMENUPACK=nil");
            Variant granted = pk->ExecProc("GET_ACTIVE_RIGHTS_REP", {Variant(std::string(rec.Guid != nullptr ? rec.Guid : ""))});
            // Only the answer 1 lets the report in; null or another value skips it. The skipped
            // row is still counted by i, so the later objects keep their places in the table.
            if (granted.IsEmptyOrNull() || granted.AsInteger() != 1) continue;
        }
        auto object = std::make_unique<TReportObject>(
            rec,
            [this](const TReportListItem& R, int I, std::string& C, std::string& H, int K) {
                TranslateReportTexts(R, I, C, H, K);
            },
            i);
        // The box stores the raw pointer, which stays valid when the unique pointer moves into
        // FReportObjects below. Row n of the box belongs to line n of FStatusTexts, so both are
        // added in the same round.
        box->Items()->AddObject(object->Caption, object.get());
        FStatusTexts.Add(object->Hint);
        if (PhraseList() != nullptr) PhraseList()->Add(object->Hint);
        FReportObjects.push_back(std::move(object));
    }
}

// Adds one kind text for each row, so it has to be called after LoadReportList has filled the box.
void TDecoratedMainBaseForm_1::FillReportTypes(const std::string& Text) {
    FReportKinds.Clear();
    if (TCheckListBox* box = RepItemBox())
        for (int i = 0; i < box->Count(); ++i) FReportKinds.Add(Text);
}

void TDecoratedMainBaseForm_1::ShowRowStatus(int Row) {
    TCheckListBox* box = RepItemBox();
    if (box == nullptr) return;
    std::string status;
    if (Row >= 0 && Row < FStatusTexts.Count()) status = Tr(FStatusTexts[Row]);
    if (TStaticText* st = stSelectedRep()) st->SetCaption(status);
    if (Row < 0 || Row >= box->Count()) return;
    auto* object = dynamic_cast<TReportObject*>(box->Items()->Objects(Row));
    SetParamPage(object != nullptr ? object->Index : Row);
    TPageControl* pages = ParamPageControl();
    if (pages == nullptr) return;
    if (TCustomGroupBox* group = pages->ActivePage() != nullptr ? GetItemBox(pages->ActivePage()) : nullptr)
        group->SetCaption(" " + (object != nullptr ? object->PageCaption : box->Items()->Get(Row)) + " ");
}

// Serves clicks on a row as well as on its check mark. DoRunReports calls it too, so that the hint
// and the parameter page follow the report being run.
void TDecoratedMainBaseForm_1::ShowReportStatus(TObject* Sender) {
    TCheckListBox* box = RepItemBox();
    if (box != nullptr) ShowRowStatus(box->ItemIndex());
    if (FOldRepItemBoxClick) FOldRepItemBoxClick(Sender);
    if (FOldRepItemBoxClickCheck) FOldRepItemBoxClickCheck(Sender);
}

void TDecoratedMainBaseForm_1::RepItemBoxMouseWheel(TObject* Sender, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    TCheckListBox* box = RepItemBox();
    if (box == nullptr) return;
    // Moves one row for each wheel event, whatever the size of the delta. A move past the first or
    // last row is dropped, and Handled stays as it was.
    int row = box->ItemIndex() + (WheelDelta > 0 ? -1 : 1);
    if (row < 0 || row >= box->Count()) return;
    box->SetItemIndex(row);
    Handled = true;
    ShowReportStatus(Sender);
}

void TDecoratedMainBaseForm_1::RepItemBoxDblClick(TObject*) {
    TCheckListBox* box = RepItemBox();
    if (box == nullptr) return;
    int row = box->ItemIndex();
    if (row >= 0 && row < box->Count() && box->ItemEnabled(row)) box->SetChecked(row, !box->Checked(row));
}

void TDecoratedMainBaseForm_1::SelBtnClick(TObject*) {
    if (TCheckListBox* box = RepItemBox())
        for (int i = 0; i < box->Count(); ++i)
            if (box->ItemEnabled(i)) box->SetChecked(i, true);
}

// Clears disabled rows too, while SelBtnClick and InvertBtnClick leave those alone. After this no
// row is checked, and CheckBeforeRun refuses a run.
void TDecoratedMainBaseForm_1::DisSelBtnClick(TObject*) {
    if (TCheckListBox* box = RepItemBox())
        for (int i = 0; i < box->Count(); ++i) box->SetChecked(i, false);
}

void TDecoratedMainBaseForm_1::InvertBtnClick(TObject*) {
    if (TCheckListBox* box = RepItemBox())
        for (int i = 0; i < box->Count(); ++i)
            if (box->ItemEnabled(i)) box->SetChecked(i, !box->Checked(i));
}

// Takes the first group box that fills the page. Boxes with another alignment are passed over, and
// a page without a match gives nullptr, which ShowRowStatus allows for.
TCustomGroupBox* TDecoratedMainBaseForm_1::GetItemBox(TTabSheet* TabSheet) {
    Assert(TabSheet != nullptr, "TDecoratedMainBaseForm_1.GetItemBox: tb_sheet=nil");
    for (int i = 0; i < TabSheet->ControlCount(); ++i) {
        TControl* c = TabSheet->Controls(i);
        if (c->Align() != alClient) continue;
        if (auto* box = dynamic_cast<TGroupBox*>(c)) return box;
    }
    return nullptr;
}

// --- parameter pages, header, period -------------------------------------------------------------------

void TDecoratedMainBaseForm_1::SetParamPage(int Index) {
    TPageControl* pages = ParamPageControl();
    if (pages == nullptr || Index < 0 || pages->PageCount() == 0) return;
    // Reports past the last page share it: with 3 pages, index 5 shows page 2.
    pages->SetActivePageIndex(Index < pages->PageCount() ? Index : pages->PageCount() - 1);
}

void TDecoratedMainBaseForm_1::SetupParamPages() {
    TPageControl* pages = ParamPageControl();
    if (pages == nullptr) return;
    // With the tabs hidden the user cannot pick a page directly; the page follows the row chosen
    // in the report list.
    for (int i = 0; i < pages->PageCount(); ++i) pages->Pages(i)->SetTabVisible(false);
    TCheckListBox* box = RepItemBox();
    // Captions are matched by position, so they are set only when there are as many pages as rows.
    // When rows were skipped for rights and the counts differ, the pages keep the captions they
    // have.
    if (box == nullptr || box->Count() != pages->PageCount()) return;
    for (int i = 0; i < pages->PageCount(); ++i) {
        TTabSheet* page = pages->Pages(i);
        for (int c = 0; c < page->ControlCount(); ++c)
            if (auto* group = dynamic_cast<TGroupBox*>(page->Controls(c))) group->SetCaption(box->Items()->Get(i));
    }
}

// Leads the user to the records when none is checked for a run. A page control that lies on a
// sheet or panel is reached by activating the sheets around it; elsewhere only its first page is
// chosen.
void TDecoratedMainBaseForm_1::ShowDataPage() {
    TPageControl* pc = FHeaderPageControl;
    if (pc == nullptr) return;
    TWinControl* parent = pc->Parent();
    if (parent != nullptr && (dynamic_cast<TTabSheet*>(parent) != nullptr || dynamic_cast<TCustomPanel*>(parent) != nullptr)) {
        // Showing the page brings every page it lies on to the front, outermost first.
        std::vector<TTabSheet*> sheets;
        // Collects from the inside out. For a control on sheet B, whose page control lies on sheet
        // A, the list is B, A, and the reverse walk activates A first.
        for (TControl* c = pc; c != nullptr; c = c->Parent())
            if (auto* sheet = dynamic_cast<TTabSheet*>(c)) sheets.push_back(sheet);
        for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
            if ((*it)->PageControl() != nullptr) (*it)->PageControl()->SetActivePage(*it);
        if (TTabSheet* active = pc->ActivePage()) {
            active->SetVisible(true);
            if (active->CanFocus()) active->SetFocus();
        }
        return;
    }
    if (pc->PageCount() > 0) pc->SetActivePageIndex(0);
}

void TDecoratedMainBaseForm_1::GetHeaderCaption(std::string& Text) {
    Text.clear();
    if (FHeaderPageControl != nullptr && FHeaderPageControl->ActivePage() != nullptr)
        Text = "\"" + FHeaderPageControl->ActivePage()->Caption() + "\"";
}

void TDecoratedMainBaseForm_1::HeaderPageChange(TObject* Sender) {
    if (TStaticText* header = ST_RepHeader()) {
        std::string text;
        GetHeaderCaption(text);
        header->SetCaption(text);
    }
    if (FOldHeaderPageChange) FOldHeaderPageChange(Sender);
}

// Makes the header follow another page control, or none with nullptr. The old control gets back
// the OnChange it had, so at most one control is hooked at a time and FOldHeaderPageChange belongs
// to that one.
void TDecoratedMainBaseForm_1::SetHeaderPageControl(TPageControl* PageControl) {
    if (FHeaderPageControl == PageControl) return;
    if (FHeaderPageControl != nullptr) {
        FHeaderPageControl->OnChange = FOldHeaderPageChange;
        FOldHeaderPageChange = nullptr;
    }
    FHeaderPageControl = PageControl;
    TStaticText* header = ST_RepHeader();
    if (PageControl == nullptr) {
        // While the form is being destroyed the header is going as well, so it is left alone.
        if (header != nullptr && !ComponentState().Contains(csDestroying)) {
            header->SetVisible(false);
            header->SetCaption("");
        }
        return;
    }
    // Asks the control to announce its own removal even when the form does not own it;
    // Notification then drops the pointers.
    PageControl->FreeNotification(this);
    FOldHeaderPageChange = PageControl->OnChange;
    PageControl->OnChange = [this](TObject* S) { HeaderPageChange(S); };
    if (header != nullptr) {
        header->SetVisible(true);
        std::string text;
        GetHeaderCaption(text);
        header->SetCaption(text);
    }
}

void TDecoratedMainBaseForm_1::Notification(TComponent* AComponent, TOperation Operation) {
    TMainBaseForm::Notification(AComponent, Operation);
    // The control is going, so its OnChange is not put back. Dropping the pointers keeps
    // SetHeaderPageControl from touching a freed control later.
    if (Operation == opRemove && AComponent == FHeaderPageControl) {
        FHeaderPageControl = nullptr;
        FOldHeaderPageChange = nullptr;
    }
}

// Without the period control both dates read as 0 and the setters do nothing, so CheckPeriod sees
// equal dates and does not object.
TDateTime TDecoratedMainBaseForm_1::GetBeginDate() { return ScrollDateTime() != nullptr ? ScrollDateTime()->BeginDate() : 0; }

void TDecoratedMainBaseForm_1::SetBeginDate(TDateTime Value) {
    if (TScrollDateTime* s = ScrollDateTime()) s->SetBeginDate(Value);
}

TDateTime TDecoratedMainBaseForm_1::GetEndDate() { return ScrollDateTime() != nullptr ? ScrollDateTime()->EndDate() : 0; }

void TDecoratedMainBaseForm_1::SetEndDate(TDateTime Value) {
    if (TScrollDateTime* s = ScrollDateTime()) s->SetEndDate(Value);
}

void TDecoratedMainBaseForm_1::LoadDefaultPeriod() {
    TDateTime begin = 0, end = 0;
    GetReportPeriod(begin, end, GetShema());
    SetBeginDate(begin);
    SetEndDate(end);
}

// --- records and filters ---------------------------------------------------------------------------------

void TDecoratedMainBaseForm_1::SetPerRecordMode(bool Value) {
    FPerRecord = Value;
    PerRecordModeChanged(Value, FPerAddress);
}

void TDecoratedMainBaseForm_1::GetRecordCaption(std::string& Text) {
    Text.clear();
    TDataSet* ds = CurrentDataSet();
    if (ds == nullptr) return;
    if (TField* f = ds->FindField(NameField)) Text = f->DisplayLabel();
}

void TDecoratedMainBaseForm_1::UpdateRecordInfo() {
    TDataSet* ds = CurrentDataSet();
    std::string text;
    // A closed or empty dataset shows the no-records text. An open one without the name field
    // leaves the panel blank.
    if (ds == nullptr || !ds->Active() || ds->IsEmpty()) GetNoRecordsText(text);
    else if (TField* f = ds->FindField(NameField)) text = f->DisplayText();
    if (TPanel* top = TopPanel()) top->SetCaption(text);
    std::string caption;
    GetRecordCaption(caption);
    if (TStaticText* t = sttxtTopPanelL()) t->SetCaption(caption);
}

void TDecoratedMainBaseForm_1::GetSelectionFilter(std::string& Text) {
    Text.clear();
    TRadioGroup* box = SelectionBox();
    if (box == nullptr) return;
    const std::string& c = RCheckFld();
    // The cases follow the item order that SetCaptions gives the box: selected, unselected, all,
    // previously selected. Item 2 and no choice (-1) add no condition. Item 3 takes the records
    // checked now and also those whose PREDCHECK equals PredCheckValue.
    switch (box->ItemIndex()) {
        case 0: Text = "(" + c + "='+')"; break;
        case 1: Text = "(" + c + "='-')"; break;
        case 3: Text = "((" + c + "= '+') OR (PREDCHECK = " + IntToStr(PredCheckValue) + "))"; break;
        default: break;
    }
}

void TDecoratedMainBaseForm_1::ApplySelectionFilter() {
    std::string base, selection, extra;
    GetBaseFilter(base);
    GetSelectionFilter(selection);
    GetExtraFilter(extra);
    std::string filter;
    // Joins the parts that are not empty: an empty base, the selection (X='+') and the extra part
    // Y=1 give (X='+') AND Y=1. No brackets are added here, so a part with OR in it has to bring
    // its own, as GetSelectionFilter does.
    for (const std::string* part : {&base, &selection, &extra}) {
        if (part->empty()) continue;
        if (!filter.empty()) filter += " AND ";
        filter += *part;
    }
    TDataSet* ds = CurrentDataSet();
    if (ds == nullptr || ds->Filter() == filter) return;
    // Keeps bound controls from following the dataset while it is filtered again. EnableControls
    // has to run on both ways out, or the controls would stay frozen.
    ds->DisableControls();
    try {
        ds->SetFilter(filter);
        ds->SetFiltered(true);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TDecoratedMainBaseForm_1::SelectionBoxClick(TObject* Sender) {
    if (dynamic_cast<TCustomRadioGroup*>(Sender) != nullptr) FilterRadioButtonClick(Sender);
    ApplySelectionFilter();
}

// Checks a dataset before it becomes the current one. The check field must be named, exist and be
// a real data field, because the selection filter, HasCheckedRecords and the filters of a run all
// work by it. The text grows with the checks, so a later message names the dataset.
void TDecoratedMainBaseForm_1::BeforeSetCurrentDataSet(TDataSet* ADataSet) {
    std::string text = "TDecoratedMainBaseForm_1.BeforeSetCurrentDataSet: CurrentDataSet := ";
    Assert(ADataSet != nullptr, text + "nil");
    text += ADataSet->Name();
    Assert(!Trim(RCheckFld()).empty(), text + kCrLf + "var FRCheckFld is not define");
    TField* field = ADataSet->FindField(RCheckFld());
    Assert(field != nullptr, text + ", \"" + RCheckFld() + "\" field not found");
    Assert(field->FieldKind() == fkData, text + " , " + RCheckFld() + ".FieldKind <> fkData");
}

// --- settings --------------------------------------------------------------------------------------------

void TDecoratedMainBaseForm_1::SetupReportSettings() {
    TReportSettings* rs = ReportSettings1();
    if (rs == nullptr) return;
    ReportSettings1ChangeMode(rs);
    // The default folders are set first, so that LoadReportSettings can replace them with saved
    // ones.
    rs->SetFldrSavingRep(GetAutoSaveFolder());
    rs->SetFldrSendRep(GetSendRepFolder());
    LoadReportSettings(GetShema(), rs);
    // Needs the folders to be set, because each new item is enabled or disabled at once by whether
    // its folder exists.
    AddFolderMenuItems();
    rs->SetShortStyle(GetSetting(GetShema(), Name(), rs->Name(), false, skBoolean).AsBoolean());
    rs->BringToFront();
}

void TDecoratedMainBaseForm_1::SaveSettings() {
    TMainBaseForm::SaveSettings();
    std::string schema = GetShema();
    WriteStartingDate(schema, GetBeginDate());
    WriteEndingDate(schema, GetEndDate());
    WriteClosingDate(schema, Date());
    if (TReportSettings* rs = ReportSettings1()) {
        SetSetting(schema, Name(), rs->Name(), rs->ShortStyle());
        SaveReportSettings(schema, rs);
    }
}

// Keeps the run button in step with the report mode. Glyph 55 serves mode 0 and also modes not
// listed, for which the caption becomes empty. LoadGlyphs calls this during construction, and it
// returns when the panel or the button is not there.
void TDecoratedMainBaseForm_1::ReportSettings1ChangeMode(TObject*) {
    TReportSettings* rs = ReportSettings1();
    TBitBtn* btn = RepBtn();
    if (rs == nullptr || btn == nullptr) return;
    std::string caption;
    int glyph = 55;
    switch (rs->RepMode()) {
        case 0: caption = Tr(rstr_to_View); break;
        case 1: caption = Tr(rstr_to_Save), glyph = 65; break;
        case 2: caption = Tr(rstr_to_Prepare), glyph = 66; break;
        default: break;
    }
    btn->SetCaption(caption);
    if (IsOrdexResLoaded()) {
        TBitmapRes res = LoadResBitmap(glyph);
        btn->Glyph()->LoadFromResource(res.Library, res.ResId, res.NumGlyphs);
    }
}

void TDecoratedMainBaseForm_1::ReportSettings1CurrentRecChange(TObject*) {
    TReportSettings* rs = ReportSettings1();
    if (TPanel* top = TopPanel(); top != nullptr && rs != nullptr)
        top->SetColor(rs->UseCurrentRecord() ? static_cast<TColor>(0xF0CAA6) : static_cast<TColor>(0xC0DCC0));
}

void TDecoratedMainBaseForm_1::SetEmailModeAllowed(bool Allowed) {
    FEmailModeAllowed = Allowed;
    TReportSettings* rs = ReportSettings1();
    if (rs == nullptr) return;
    TReportModes modes = rs->ModeList();
    // Read before the list changes, because taking the active mode out of the list can make the
    // panel switch to another one. Only then does the run button need new looks.
    int mode = rs->RepMode();
    if (Allowed) modes.Include(rmdEMail);
    else modes.Exclude(rmdEMail);
    rs->SetModeList(modes);
    if (rs->RepMode() != mode) ReportSettings1ChangeMode(rs);
}

// --- captions, glyphs, labels, macros ----------------------------------------------------------------

void TDecoratedMainBaseForm_1::SetCaptions() {
    TMainBaseForm::SetCaptions();
    if (TStaticText* h = ST_RepHeader()) {
        h->Font()->SetColor(clHotCaption);
        h->SetColor(clPaleBackground);
    }
    if (TStaticText* s = stSelectedRep()) s->SetColor(clPaleBackground);
    if (TBitBtn* b = btnByEmail()) b->SetCaption(Tr(rstr_to_Send));
    if (TCustomAction* a = actSendReports()) {
        a->SetCaption(Tr(rstr_to_Send));
        a->SetHint("");
    }
    if (TCustomAction* a = actRunReports()) {
        a->SetCaption("");
        a->SetHint("");
    }
    if (TRadioGroup* box = SelectionBox()) {
        box->SetCaption(" " + Tr(rstrIntoReport) + " ");
        TStringList* items = box->Items();
        const TResString* texts[] = {&rstrSelected, &rstrUnSelected, &rstrAll, &rstrPreviouslySelected};
        // Replacing the items can reset the choice in the box, so the index is read before and set
        // again afterwards.
        int index = box->ItemIndex();
        TStringList translated;
        // Only the first four items have resource texts; further ones keep the text they have.
        for (int i = 0; i < items->Count(); ++i) translated.Add(i < 4 ? Tr(*texts[i]) : (*items)[i]);
        items->Assign(translated);
        box->SetItemIndex(index);
    }
    if (TTabSheet* t = TabSheet2()) t->SetCaption(Tr(rstrReportsParams));
    if (TGroupBox* g = GroupBox1()) g->SetCaption(" " + Tr(rstrPeriod) + " ");
    if (TScrollDateTime* s = ScrollDateTime()) s->SetFormat(GetLocaleDateTimeFormat());
    struct THint {
        const char* Name;
        const TResString* Text;
    };
    for (const THint& h : {THint{"SelBtn", &rstr_to_SelectAll}, THint{"DisSelBtn", &rstr_to_Unselect},
                           THint{"InvertBtn", &rstr_to_InvertSelect}})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(h.Name))) c->SetHint(Tr(*h.Text));
    for (const THint& h : {THint{"pmenuEMailItemViewList", &rstrJobsStackOfSending},
                           THint{"pmenuEMailItemDelReports", &rstr_to_DelPreparedReports},
                           THint{"pmenuEMailItemCancelSend", &rstr_to_DelJobs}})
        if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(h.Name))) item->SetCaption(Tr(*h.Text));
    // These controls now show finished translations. The translation pass would look them up once
    // more and could put a "?" or "!" before them.
    ExcludeOwnComponents();
}

void TDecoratedMainBaseForm_1::ExcludeOwnComponents() {
    for (const char* name : kOwnComponents)
        if (TComponent* c = FindComponent(name)) ExcludeFromTranslation(c);
    // The parameter pages after the first, with the box that fills each.
    if (TPageControl* pages = ParamPageControl())
        for (int i = 1; i < pages->PageCount(); ++i) {
            TTabSheet* page = pages->Pages(i);
            ExcludeFromTranslation(page);
            // The filling box counts only when it is the first control of the page. Its caption
            // comes from SetupParamPages and ShowRowStatus, so the pass has to leave it alone.
            if (page->ControlCount() > 0)
                if (auto* box = dynamic_cast<TGroupBox*>(page->Controls(0)); box != nullptr && box->Align() == alClient)
                    ExcludeFromTranslation(box);
        }
}

void TDecoratedMainBaseForm_1::AfterTranslate() {
    // The header repeats the caption of a page, and the top label that of a field. The pass can
    // change what they repeat, so both copies are made again after it.
    TMainBaseForm::AfterTranslate();
    if (FHeaderPageControl != nullptr)
        if (TStaticText* header = ST_RepHeader()) {
            std::string text;
            GetHeaderCaption(text);
            header->SetCaption(text);
        }
    std::string caption;
    GetRecordCaption(caption);
    if (TStaticText* t = sttxtTopPanelL()) t->SetCaption(caption);
}

void TDecoratedMainBaseForm_1::LoadGlyphs() {
    TMainBaseForm::LoadGlyphs();
    ReportSettings1ChangeMode(ReportSettings1());
    if (TBitBtn* b = btnByEmail()) {
        TBitmapRes res = LoadResBitmap(64);
        b->Glyph()->LoadFromResource(res.Library, res.ResId, res.NumGlyphs);
    }
}

void TDecoratedMainBaseForm_1::PrepareQueryMacros(TOraQuery* AQuery, TMacro* AMacro) {
    TMainBaseForm::PrepareQueryMacros(AQuery, AMacro);
    if (AQuery == nullptr || AMacro == nullptr) return;
    // Comes after the base class, so for these two macro names the values set here are the final
    // ones. The names are compared without case.
    if (SameText(AMacro->Name(), "GUID_SERVICE")) AMacro->SetAsString(GetServiceGUID());
    else if (SameText(AMacro->Name(), "NAME_QUERY")) AMacro->SetAsString(AQuery->Name());
}

void TDecoratedMainBaseForm_1::SetupLabel(TLabel* ALabel) {
    // The caption %NoRepParams marks a label that is to say that the report has no parameters;
    // other labels are left to the base class.
    if (ALabel == nullptr || !SameText(ALabel->Caption(), "%NoRepParams")) {
        TMainBaseForm::SetupLabel(ALabel);
        return;
    }
    ALabel->SetCaption(Tr(rstr_msg_NoReportParams));
    // Measured after the new caption is set, as the width can follow the text. A label 120 wide on
    // a parent 300 wide goes to (300 - 120) / 2 = 90.
    if (TWinControl* parent = ALabel->Parent()) ALabel->SetLeft((parent->Width() - ALabel->Width()) / 2);
    ExcludeFromTranslation(ALabel);
}

void TDecoratedMainBaseForm_1::Maximize() {
    TMainBaseForm::Maximize();
    SetWidth(Screen->WorkAreaWidth());
}

// --- the run ---------------------------------------------------------------------------------------------

void TDecoratedMainBaseForm_1::actRunReportsExecute(TObject*) { RunReports(); }

void TDecoratedMainBaseForm_1::SetRunning(bool Value) {
    FRunning = Value;
    if (TBitBtn* ok = OkBtn()) ok->SetEnabled(!Value);
    // No second run can be asked for while one runs.
    if (TCustomAction* run = actRunReports()) {
        if (Value) {
            // Remembered so that the end of a run does not switch on an action that was disabled
            // before it. Calls have to come in pairs: a second true in a row would store the
            // disabled state and keep the action off.
            FRunActionWasEnabled = run->Enabled();
            run->SetEnabled(false);
        } else {
            run->SetEnabled(FRunActionWasEnabled);
        }
    }
}

// The clock counts milliseconds. After a run that ended at 4200 a request at 5000 is ignored,
// since 4200 + 1000 = 5200 is later, and one at 5200 is past this limit. The running state is
// lifted on both ways out of DoRunReports.
void TDecoratedMainBaseForm_1::RunReports() {
    int64_t now = RunClockNow();
    // Requests while a run is in progress (messages are pumped during it), right after a run or
    // right after another request are ignored.
    bool ignore = FRunning || (FLastRunEnd != 0 && FLastRunEnd + 1000 > now) ||
                  (FLastRequest != 0 && FLastRequest + 300 > now);
    // Set for ignored requests too, so quick clicking pushes the limit on. After a request at 5000
    // one at 5250 is ignored, and so is one at 5500, because 5250 + 300 = 5550 is still ahead.
    FLastRequest = now;
    if (ignore) return;
    SetRunning(true);
    try {
        DoRunReports();
    } catch (...) {
        SetRunning(false);
        throw;
    }
    SetRunning(false);
}

// Checks in turn that a report is checked, that the e-mail mode is allowed and that the folders of
// the chosen mode exist or can be made. Each refusal shows a message and opens the place where the
// user can put things right. EnsureFolder creates folders, so even a refused run can leave new
// ones behind.
bool TDecoratedMainBaseForm_1::CheckBeforeRun() {
    TCheckListBox* box = RepItemBox();
    TReportSettings* rs = ReportSettings1();
    Assert(box != nullptr && rs != nullptr, "TDecoratedMainBaseForm_1.CheckBeforeRun: RepItemBox or ReportSettings1 = nil");
    const std::string caption = Tr(rstrCheckParams);
    bool any = false;
    for (int i = 0; i < box->Count() && !any; ++i) any = box->Checked(i);
    if (!any) {
        ShowMsg(Tr(rstr_msg_RepsIsNotSel), caption, 2);
        if (TTabSheet* sheet = TabSheet2(); sheet != nullptr && sheet->PageControl() != nullptr)
            sheet->PageControl()->SetActivePage(sheet);
        box->SetVisible(true);
        if (box->CanFocus()) box->SetFocus();
        return false;
    }
    auto folderWarning = [&](const std::string& Folder) {
        ShowMsg(Format(Tr(rstr_fmtmsg_FldrNotExstsNotCrtd), {Folder}) + kCrLf + Tr(rstr_msg_CheckNameIsCorrect), caption, 0);
        OpenReportSettings();
        return false;
    };
    if (rs->RepMode() == rmdEMail) {
        // The e-mail mode belongs to the operators who have the right.
        if (!FEmailModeAllowed) {
            ShowMsg(Tr(rstr_msg_EMailModeNotAllowed), caption, 0);
            OpenReportSettings();
            return false;
        }
        if (!EnsureFolder(rs->FldrSendRep())) return folderWarning(rs->FldrSendRep());
        // A fixed address is the same for the whole run, so it is tested once here. Addresses
        // taken from records are tested one by one in CanRunReport.
        if (rs->UseCurrentAddress()) {
            std::string address = Trim(rs->CurrentEmail());
            if (address.empty()) {
                ShowMsg(Tr(rstr_msg_ActionOnFixedAddress), caption, 2);
                OpenReportSettings();
                return false;
            }
            if (!IsValidMailAddress(address)) {
                // The address may hold line breaks or other control characters, which OneLine
                // keeps out of the message.
                ShowMsg(Format(Tr(rstr_fmt_IncorrectEMail), {OneLine(address)}), caption, 0);
                OpenReportSettings();
                return false;
            }
            if (!EnsureFolder(rs->FldrEmailAddr())) return folderWarning(rs->FldrEmailAddr());
        }
    }
    // The preview mode writes no file and passes without a folder.
    if (rs->RepMode() == rmdSave && !EnsureFolder(rs->FldrSavingRep())) return folderWarning(rs->FldrSavingRep());
    return true;
}

void TDecoratedMainBaseForm_1::OpenReportSettings() {
    TReportSettings* rs = ReportSettings1();
    if (rs == nullptr) return;
    rs->SetShortStyle(false);
    rs->SetVisible(true);
    if (rs->CanFocus()) rs->SetFocus();
}

// The caller owns the returned list. Each item keeps both the row in the box and the object's
// place in the report table; a row without an object uses its row for both and has an empty GUID.
TRepCaptionItemList* TDecoratedMainBaseForm_1::BuildRunList() {
    auto list = std::make_unique<TRepCaptionItemList>();
    TCheckListBox* box = RepItemBox();
    for (int i = 0; box != nullptr && i < box->Count(); ++i) {
        if (!box->Checked(i)) continue;
        if (auto* object = dynamic_cast<TReportObject*>(box->Items()->Objects(i)))
            list->Add(i, object->Index, object->Guid, object->Caption);
        else
            list->Add(i, i, "", box->Items()->Get(i));
    }
    return list.release();
}

bool TDecoratedMainBaseForm_1::CheckPeriod(TRepCaptionItemList* RunList) {
    TPanel* period = Panel5();
    // The dates count only while the period panel is visible, and equal dates pass. CheckRunList
    // comes afterwards and can refuse with a message of its own.
    if (period != nullptr && period->Visible()) {
        TDateTime begin = GetBeginDate(), end = GetEndDate();
        if (begin > end) {
            ShowReportError(Format(Tr(rstr_fmtmsg_ErrPeriod), {DateTimeToStr(begin), DateTimeToStr(end)}));
            return false;
        }
    }
    std::string message;
    if (!CheckRunList(RunList, message)) {
        ShowReportError(message);
        return false;
    }
    return true;
}

bool TDecoratedMainBaseForm_1::CheckRunList(TRepCaptionItemList*, std::string&) { return true; }

bool TDecoratedMainBaseForm_1::HasCheckedRecords() {
    TDataSet* ds = CurrentDataSet();
    if (ds == nullptr || ds->FindField(RCheckFld()) == nullptr) return false;
    // Lookup gives the check field of a record that holds "+", or null when there is none, and it
    // does not move the current record.
    return !ds->Lookup(RCheckFld(), Variant(std::string("+")), RCheckFld()).IsEmptyOrNull();
}

// Runs the checked reports and then puts the form back as it was. An exception is held in failure,
// so that the clean-up runs first, and is thrown again at the end; only a break by the user ends
// in a message instead.
void TDecoratedMainBaseForm_1::DoRunReports() {
    if (!CheckBeforeRun()) return;
    BeforeRunReports();
    TReportSettings* rs = ReportSettings1();
    // Remembered for SendReports, which puts its parcel there even if the setting has changed
    // since the run.
    FSendFolder = rs->FldrSendRep();

    struct TPosition {
        TDataSet* DataSet = nullptr;
        bool Kept = false;
        std::string Value;
    };
    // Keeps the key as text, but only from an open dataset that has records and the key field.
    // Otherwise Kept stays false and restore does nothing.
    auto remember = [this](TDataSet* ds) {
        TPosition p;
        p.DataSet = ds;
        if (ds != nullptr && ds->Active() && !ds->IsEmpty())
            if (TField* f = ds->FindField(KeyField)) {
                p.Kept = true;
                p.Value = f->AsString();
            }
        return p;
    };
    auto restore = [this](const TPosition& p) {
        if (p.Kept && p.DataSet != nullptr && p.DataSet->Active() && p.DataSet->FindField(KeyField) != nullptr)
            p.DataSet->Locate(KeyField, Variant(p.Value));
    };

    std::exception_ptr failure;
    // Becomes true once both positions are stored. A run that CheckPeriod refuses has nothing to
    // put back, so it skips the restoring and the summary.
    bool pastPositions = false;
    std::unique_ptr<TRepCaptionItemList> runList;
    std::unique_ptr<TRcheckFiltrate> currentFilter, masterFilter;
    TPosition currentPos, masterPos;
    try {
        // True when each record's own address is used. It is reset after the run, so it holds only
        // while reports are being made.
        FPerAddress = rs->ByEmailMode() && !rs->UseCurrentAddress();
        for (TRunResultList& list : FResults) list.Clear();
        runList.reset(BuildRunList());
        if (CheckPeriod(runList.get())) {
            currentPos = remember(CurrentDataSet());
            masterPos = remember(MasterDataSet());
            pastPositions = true;
            TDataSet* current = CurrentDataSet();
            // Records can be lacking in two ways. Either nothing is checked in an open dataset,
            // and the user is led to the data page, or the current record is wanted from a dataset
            // that is absent, closed or empty.
            if (current != nullptr && current->Active() && !rs->UseCurrentRecord() && !HasCheckedRecords()) {
                ShowMsg(Tr(rstr_msg_RecForRepsIsNotSel), Tr(rstrCheckParams), 2);
                ShowDataPage();
            } else if (rs->UseCurrentRecord() && (current == nullptr || !current->Active() || current->IsEmpty())) {
                ShowReportError(Tr(rstr_msg_NoRecForReps));
            } else {
                if (current != nullptr)
                    currentFilter = std::make_unique<TRcheckFiltrate>(current, current->FindField(RCheckFld()));
                if (TDataSet* master = MasterDataSet())
                    masterFilter = std::make_unique<TRcheckFiltrate>(master, master->FindField(RCheckFld()));
                // For a run on the current record the filters are created but not applied, so the
                // datasets go on showing what they did.
                if (!rs->UseCurrentRecord()) {
                    if (currentFilter) currentFilter->Apply();
                    if (masterFilter) masterFilter->Apply();
                }
                // The two debug switches could change while a report runs, so they are put back
                // after the loop, also when it throws.
                bool dbgEnable = DbgIsEnable();
                bool dbgBeforeReport = DbgIsBeforeReport();
                try {
                    for (int i = 0; i < runList->Count(); ++i) {
                        TRepCaptionItem* item = runList->Items(i);
                        if (TCheckListBox* box = RepItemBox()) {
                            box->SetItemIndex(item->Index);
                            ShowReportStatus(box);
                        }
                        // The result is not used here: ExecReport lists a report that was not
                        // created, and the loop goes on with the next item.
                        if (MasterDetail) RunReportOnMasterDetail(item, i, runList->Count(), false);
                        else RunReportOnDataSet(item, i, runList->Count());
                        WriteRunLog(item);
                    }
                } catch (...) {
                    FLastRunEnd = RunClockNow();
                    SetDbgIsEnable(dbgEnable);
                    SetDbgIsBeforeReport(dbgBeforeReport);
                    throw;
                }
                // The one-second pause of RunReports counts from here, before the filters are
                // restored and the summary is shown.
                FLastRunEnd = RunClockNow();
                SetDbgIsEnable(dbgEnable);
                SetDbgIsBeforeReport(dbgBeforeReport);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }

    if (pastPositions) {
        // The form goes back to what it showed; a failure here does not hide the run's own one.
        try {
            // The filters go before the positions, because a record can be located only when it is
            // visible again. The master is located before the current dataset, whose rows may
            // depend on it.
            if (masterFilter) masterFilter->Restore();
            if (currentFilter) currentFilter->Restore();
            masterFilter.reset();
            currentFilter.reset();
            restore(masterPos);
            restore(currentPos);
            ShowRunSummary(Tr(rstrReportsResult));
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    FPerAddress = false;
    runList.reset();
    if (pastPositions) BringToFront();
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // A break by the user arrives as an exception too, but it is no error and does not go on
        // to the caller.
        if (!IsUserBreak(e)) throw;
        ShowAbortedByUser();
    }
}

// Logs the report by its GUID, once for each list item and not for each record. Without a session
// nothing is logged, and a failed write becomes a line of the summary, so it does not stop the
// run.
void TDecoratedMainBaseForm_1::WriteRunLog(TRepCaptionItem* Item) {
    static const std::string kSavepoint = "SRV_REPORTS_RUN";
    TOraSession* session = GetSession();
    if (session == nullptr) return;
    bool savepoint = false;
    try {
        // Only the log write is undone when it fails; what the session did before stays.
        session->Savepoint(kSavepoint);
        savepoint = true;
        TOraPackage* pk = opMENUPACK();
        Assert(pk != nullptr, "TDecoratedMainBaseForm_1.WriteRunLog: opMENUPACK=nil");
        pk->ExecProc("insert_srv_reports_run", {Variant(Item->Guid)});
        session->Commit();
    } catch (const std::exception& e) {
        std::string message = Trim(e.what());
        // If setting the savepoint itself failed, there is none to go back to.
        if (savepoint) {
            try {
                session->RollbackToSavepoint(kSavepoint);
                session->ReleaseSavepoint(kSavepoint);
            } catch (const std::exception&) {
                // The transaction is gone already: nothing is left to undo.
            }
        }
        // The run goes on; the summary tells that this run was not logged.
        std::string record = Item->RecordCaption;
        // After a run record by record the item still holds the caption of its last record. The
        // message is about the report as a whole, so that caption is taken out for this line and
        // put back.
        Item->RecordCaption.clear();
        AddRunResult(FResults[rrkGeneral], Item, Format(Tr(rstr_fmt_RunLogNotWritten), {OneLine(message)}));
        Item->RecordCaption = record;
    }
}

// --- one report ------------------------------------------------------------------------------------------

TDataSet* TDecoratedMainBaseForm_1::PrepareDataSet(TDataSet*, bool) { return nullptr; }

// Makes one report for the current record, one for each record marked "+", or one for the whole
// set. In the second case the result is that of the last report, and it stays false when no record
// is marked.
bool TDecoratedMainBaseForm_1::RunReportOnDataSet(TRepCaptionItem* Item, int Index, int Count) {
    const int index = Item->Index;
    const std::string caption = Item->Caption;
    // Read before the first report, because RecordCaption is written anew for each record. With
    // "North" in it, a record named "Smith" gives "North Smith"; without this copy the next name
    // would be added to that text.
    const std::string prefix = Item->RecordCaption.empty() ? std::string() : Item->RecordCaption + " ";
    TReportSettings* rs = ReportSettings1();
    TDataSet* current = CurrentDataSet();
    Assert(current != nullptr, "TDecoratedMainBaseForm_1.RunReportOnDataSet: CurrentDataSet=nil");
    bool result = false;
    auto one = [&] {
        DataForReport = PrepareDataSet(current, false);
        // Set again for each record, since the report code gets the item by pointer and may have
        // changed it.
        Item->Index = index;
        Item->Caption = caption;
        Item->RecordCaption = prefix + current->FieldByName(NameField)->DisplayText();
        result = ExecReport(Item, Index, Count);
    };
    if (rs->UseCurrentRecord()) {
        one();
    } else if (IsPerRecordMode()) {
        current->First();
        while (!current->Eof()) {
            if (current->FieldByName("RCHECK")->AsString() == "+") one();
            current->Next();
        }
    } else {
        DataForReport = PrepareDataSet(current, true);
        result = ExecReport(Item, Index, Count);
    }
    return result;
}

// Detail tells which dataset gives the records: false goes over the master, true over the detail
// rows. In either case the current-record setting and the per-record mode then choose between
// single records and the whole set.
bool TDecoratedMainBaseForm_1::RunReportOnMasterDetail(TRepCaptionItem* Item, int Index, int Count, bool Detail) {
    const int index = Item->Index;
    const std::string caption = Item->Caption;
    const std::string prefix = Item->RecordCaption.empty() ? std::string() : Item->RecordCaption + " ";
    TReportSettings* rs = ReportSettings1();
    TDataSet* master = MasterDataSet();
    TDataSet* detail = CurrentDataSet();
    Assert(master != nullptr && detail != nullptr,
           "TDecoratedMainBaseForm_1.RunReportOnMasterDetail: MasterDataSet or CurrentDataSet = nil");
    bool result = false;
    auto one = [&](TDataSet* Source) {
        DataForReport = PrepareDataSet(Source, false);
        Item->Index = index;
        Item->Caption = caption;
        Item->RecordCaption = prefix + Source->FieldByName(NameField)->DisplayText();
        result = ExecReport(Item, Index, Count);
    };
    auto marked = [](TDataSet* ds) { return ds->FieldByName("RCHECK")->AsString() == "+"; };
    if (Detail) {
        // Walks the detail rows of the current master record, marked or not, and makes one report
        // for each.
        if (rs->UseCurrentRecord() && IsPerRecordMode()) {
            detail->First();
            while (!detail->Eof()) {
                one(detail);
                detail->Next();
            }
        } else if (rs->UseCurrentRecord()) {
            DataForReport = PrepareDataSet(detail, true);
            // One report covers the detail rows of the current master record. The setting is off
            // meanwhile, so that code which reads it, such as AddRunResult, treats the rows as a
            // set. It comes back on both ways out.
            rs->SetUseCurrentRecord(false);
            try {
                result = ExecReport(Item, Index, Count);
            } catch (...) {
                rs->SetUseCurrentRecord(true);
                throw;
            }
            rs->SetUseCurrentRecord(true);
        } else if (IsPerRecordMode()) {
            master->First();
            while (!master->Eof()) {
                if (marked(master))
                    while (!detail->Eof()) {
                        one(detail);
                        detail->Next();
                    }
                master->Next();
            }
        } else {
            DataForReport = PrepareDataSet(detail, true);
            result = ExecReport(Item, Index, Count);
        }
        return result;
    }
    if (rs->UseCurrentRecord()) {
        DataForReport = PrepareDataSet(master, false);
        result = ExecReport(Item, Index, Count);
    } else if (IsPerRecordMode()) {
        master->First();
        while (!master->Eof()) {
            if (marked(master)) one(master);
            master->Next();
        }
    } else {
        DataForReport = PrepareDataSet(master, true);
        result = ExecReport(Item, Index, Count);
    }
    return result;
}

// Takes one item through the hooks: FormReport builds the report and ProceedReport shows, saves or
// queues it. A report that stays null or a stopped preview is listed as not created. A refusal by
// CanRunReport returns earlier, because it is listed already.
bool TDecoratedMainBaseForm_1::ExecReport(TRepCaptionItem* Item, int Index, int Count) {
    if (ReportSettings1()->RepMode() == rmdEMail) {
        if (DbgIsBeforeReport()) {
            // A confirmed answer of 2 skips this report without a line in the results.
            int answer = 0;
            if (CnfDebugOptionsExt(answer) && answer == 2) return false;
        }
        if (!CanRunReport(CurrentDataSet(), Item)) return false;
    }
    IEXLReportDMPtr report;
    FormReport(Item, report);
    bool result = report ? ProceedReport(Item, report, Index, Count) : false;
    report.Release();
    if (!result) AddRunResult(FResults[rrkNotCreated], Item, "");
    return result;
}

bool TDecoratedMainBaseForm_1::CanRunReport(TDataSet* DataSet, TRepCaptionItem* Item) {
    std::string reason;
    if (!CanRunOnDataSet(DataSet, reason)) {
        AddRunResult(FResults[rrkRefused], Item, reason);
        return false;
    }
    // A report over the whole current dataset has no single record to test. The record and its
    // address are therefore checked only in per-record mode or for a dataset other than the
    // current one.
    if (DataSet != CurrentDataSet() || IsPerRecordMode()) {
        bool ok = CanRunOnRecord(DataSet != nullptr ? &DataSet->Fields() : nullptr, reason);
        if (ok && ReportSettings1()->RepMode() == rmdEMail) {
            std::string address;
            GetEMailAddress(address);
            if (address.empty()) {
                ok = false;
                reason = Tr(rstrNoEMail);
            } else if (!IsValidMailAddress(address)) {
                // A recipient that is no address would be mailed nowhere or misread as a folder.
                ok = false;
                reason = Format(Tr(rstr_fmt_IncorrectEMail), {OneLine(address)});
            }
        }
        if (!ok) {
            AddRunResult(FResults[rrkRefused], Item, reason);
            return false;
        }
    }
    return true;
}

bool TDecoratedMainBaseForm_1::CanRunOnDataSet(TDataSet*, std::string&) { return true; }

bool TDecoratedMainBaseForm_1::CanRunOnRecord(TFields*, std::string&) { return true; }

void TDecoratedMainBaseForm_1::FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report) {
    // Leaves the report null, so ExecReport lists the item as not created until a descendant
    // builds one.
    Report = IEXLReportDMPtr();
    ShowKindMsg("TDecoratedMainBaseForm_1.FormReport: function FormReport not override for \"" + Item->GetText() + "\"", 0);
}

bool TDecoratedMainBaseForm_1::ProceedReport(TRepCaptionItem* Item, IEXLReportDMPtr Report, int Index, int Count) {
    Repaint();
    if (!Report) throw Exception("TDecoratedMainBaseForm_1.ProceedReport: rep=nil");
    bool result = true;
    // An empty report counts as dealt with. It is listed under no data, and the result true keeps
    // ExecReport from listing it as not created too.
    if (Report->IsEmpty()) {
        AddRunResult(FResults[rrkNoData], Item, "");
        return true;
    }
    TReportSettings* rs = ReportSettings1();
    // The index -1 is passed when there are no printers to choose from.
    if (rs->AutoPrint()) Report->SetPrint(rs->Copies(), rs->PrintersExists() ? rs->PrinterIndex() : -1);
    switch (rs->RepMode()) {
        case rmdPreview:
            // ExecuteEx counts from 1: the third of five reports has Index 2 and is called with 3
            // and 5. Only this call can make the result false.
            if (Count == 1) Report->Execute();
            else result = Report->ExecuteEx(Index + 1, Count);
            break;
        // Both file branches tell of their own failures, so their results are not used here and
        // the report is not listed a second time as not created.
        case rmdSave: SaveReportFile(Item, Report.get()); break;
        case rmdEMail: PrepareReportForEmail(Item, Report.get()); break;
        default: break;
    }
    if (!result) ShowAbortedByUser();
    return result;
}

bool TDecoratedMainBaseForm_1::ProceedEXLReport(TRepCaptionItem*, TEXLReport*, const std::string&) { return false; }

void TDecoratedMainBaseForm_1::ShowNotPrepared(IEXLReportDM* Report) {
    ShowKindMsg("TDecoratedMainBaseForm_1.ProceedReport: Title = \"" + Report->GetTitle() + "\" Name = \"" +
                    Report->GetName() + "\"" + kCrLf +
                    CaseMessageTxt("Не удалось сохранить отчет.", "Report saving was failed.") + kCrLf +
                    CaseMessageTxt("Причина: не был вызван метод Prepare", "Reason: method Prepare is not caused"),
                0);
}

bool TDecoratedMainBaseForm_1::SaveReportFile(TRepCaptionItem* Item, IEXLReportDM* Report) {
    if (!Report->IsPrepared()) {
        ShowNotPrepared(Report);
        return false;
    }
    TReportSettings* rs = ReportSettings1();
    // GetReportFileName builds the name from SaveFolder, so the folder has to be set before that
    // call.
    SaveFolder = rs->FldrSavingRep();
    std::string fileName;
    GetReportFileName(Item->Index, fileName);
    if (rs->IsNewFileName()) fileName = GetNewFileName(fileName);
    // The answer 1 means success. The summary then shows the name the report gives back, as it may
    // differ from the one asked for.
    if (Report->Save(fileName) == 1) {
        AddRunResult(FResults[rrkSaved], Item, Report->GetFileName());
        return true;
    }
    // A report that was not written is not listed as saved.
    AddRunResult(FResults[rrkNotSaved], Item, fileName);
    return false;
}

// Makes a folder name out of an address, which also serves as the key of the mail queue. An empty
// address gives an empty key, and its files go straight into the dated folder.
std::string TDecoratedMainBaseForm_1::EMailFolderKey(const std::string& Address) {
    std::string key = MakeValidFileName(Trim(Address), false);
    // No blanks or dots at either end: "." and ".." and hidden names stay out of the folder tree.
    size_t b = key.find_first_not_of(" .");
    // Nothing but blanks and dots is left: ".." becomes "__", while an empty key stays empty,
    // because its size is 0.
    if (b == std::string::npos) return std::string(key.size(), '_');
    size_t e = key.find_last_not_of(" .");
    key = key.substr(b, e - b + 1);
    // A file name has at most 255 bytes; the cut keeps whole characters.
    if (key.size() > 255) {
        // key[cut] is the first byte to be dropped. In UTF-8 the later bytes of a character begin
        // with the bits 10, so the cut moves back to where a character starts. With a two-byte
        // letter in bytes 254 and 255 it goes from 255 to 254, and the letter is dropped whole.
        size_t cut = 255;
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
        key.resize(cut);
    }
    return key;
}

std::string TDecoratedMainBaseForm_1::QueueKeyFor(const std::string& Address) const {
    const std::string base = EMailFolderKey(Address);
    TFilesForEMail& queue = FilesForEMail();
    std::string key = base;
    // Different addresses can give the same folder name K; the first then takes K, the second K_2
    // and the third K_3. An address that is queued already gets its own key again, since the
    // stored address is compared without case, so its files stay in one job.
    for (int n = 2;; ++n) {
        int i = queue.IndexOf(key);
        if (i < 0 || AnsiSameText(queue.GetAddress(i), Address)) return key;
        key = base + "_" + IntToStr(n);
    }
}

// Saves the report under the send folder and queues the file. Each failure returns before the file
// is added, so only files whose saving was reported as successful are queued.
bool TDecoratedMainBaseForm_1::PrepareReportForEmail(TRepCaptionItem* Item, IEXLReportDM* Report) {
    if (!Report->IsPrepared()) {
        ShowNotPrepared(Report);
        return false;
    }
    TReportSettings* rs = ReportSettings1();
    std::string address;
    GetEMailAddress(address);
    // An empty address passes this test. Its key is empty too, so the file goes into the dated
    // folder itself.
    if (!address.empty() && !IsValidMailAddress(address)) {
        AddRunResult(FResults[rrkNotSaved], Item, Format(Tr(rstr_fmt_IncorrectEMail), {OneLine(address)}));
        return false;
    }
    std::string key = QueueKeyFor(address);
    std::string date = FormatDateTime("yyyy-mm-dd", Date());
    SaveFolder = rs->FldrSendRep() + (key.empty() ? date : key + "/" + date);
    std::string fileName;
    GetReportFileName(Item->Index, fileName);
    if (rs->IsNewFileName()) fileName = GetNewFileName(fileName);
    // CheckBeforeRun made only the send folder; the folders for the address and the date are made
    // here.
    if (!EnsureFolder(ExtractFileDir(fileName))) {
        AddRunResult(FResults[rrkNotSaved], Item,
                     fileName + "<" + Format(Tr(rstr_fmt_Reason), {Tr(rstrErrorOfFldrCreation)}) + ">");
        return false;
    }
    if (Report->Save(fileName) != 1) {
        AddRunResult(FResults[rrkNotSaved], Item, fileName);
        return false;
    }
    // The file the report actually wrote is the one that is sent.
    std::string written = Report->GetFileName();
    AddRunResult(FResults[rrkSaved], Item, written);
    FilesForEMail().Add(key, written, address);
    return true;
}

void TDecoratedMainBaseForm_1::GetReportFileName(int Index, std::string& FileName) {
    TCheckListBox* box = RepItemBox();
    std::string name = box != nullptr && Index >= 0 && Index < box->Count() ? box->Items()->Get(Index) : std::string();
    name = MakeValidPathFileName(MakeValidFileName(name + ".xls", false));
    std::string folder = SaveFolder;
    // SaveFolder may come with or without a slash at its end. An empty one stays empty, because a
    // slash alone would point to the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    FileName = ChangeExcelFileExt(LongExpandUNCFileName(folder + name));
}

// --- result lists and the summary --------------------------------------------------------------------

TRunResultList& TDecoratedMainBaseForm_1::RunResults(int Kind) { return FResults[Kind >= 0 && Kind <= 5 ? Kind : 0]; }

void TDecoratedMainBaseForm_1::AddRunResultByKind(int Kind, TRepCaptionItem* Item, const std::string& Text) {
    AddRunResult(RunResults(Kind), Item, Text);
}

void TDecoratedMainBaseForm_1::AddRunResult(TRunResultList& List, TRepCaptionItem* Item, const std::string& Text) {
    std::string mark = Trim(Text).empty() ? std::string() : "<" + Text + ">";
    TReportSettings* rs = ReportSettings1();
    // These three lists put the records under a heading for the report when single records are
    // run; the others keep report, record and reason on one line. A list is recognised by its
    // address, so List has to be an element of FResults and not a copy.
    bool groupList = &List == &FResults[rrkNotCreated] || &List == &FResults[rrkNoData] || &List == &FResults[rrkRefused];
    if (groupList && (IsPerRecordMode() || (rs != nullptr && rs->UseCurrentRecord()))) {
        std::string group = Item->Caption + " " + mark;
        // Compares with the last group only. Two records of report A refused for reason R give the
        // heading "A <R>" and one indented line for each record; another reason starts a new
        // heading.
        if (List.Count() == 0 || List.LastGroup() != group) List.Add(group, group);
        List.Add("\t" + Item->RecordCaption, group);
        return;
    }
    List.Add(Item->Caption + "\t" + Item->RecordCaption + " " + mark);
}

void TDecoratedMainBaseForm_1::ShowRunSummary(const std::string& Title) {
    struct TPart {
        int Kind;
        const TResString* Title;
    };
    const TPart parts[] = {{rrkGeneral, nullptr},           {rrkSaved, &rstrSavedReps},
                           {rrkNotSaved, &rstrNotSaved},    {rrkNoData, &rstrNoDataOnReps},
                           {rrkNotCreated, &rstrRepsIsNotCreated}, {rrkRefused, &rstrRefusedRepsCreation}};
    TStringList summary;
    // The parts appear in the order of the array. Each list is emptied once it is copied, so a
    // second call has nothing to show.
    for (const TPart& part : parts) {
        TRunResultList& list = FResults[part.Kind];
        if (list.Count() == 0) continue;
        summary.Add("");
        summary.Add(kRuleLine + (part.Title != nullptr ? Tr(*part.Title) + ":" : std::string()));
        for (int i = 0; i < list.Count(); ++i) summary.Add(list.Lines(i));
        list.Clear();
    }
    if (summary.Count() == 0) return;
    // Lets the form repaint before the list opens. A request to run that arrives here after a run
    // is ignored, because FRunning is still set.
    Application->ProcessMessages();
    ShowFileList1(summary, Title);
}

// --- e-mail ----------------------------------------------------------------------------------------------

void TDecoratedMainBaseForm_1::GetEMailAddress(std::string& Address) {
    TReportSettings* rs = ReportSettings1();
    // The fixed address comes first and needs no dataset. Otherwise the address is that of the
    // current record, so the caller has to stand on the right one.
    if (rs != nullptr && rs->UseCurrentAddress()) {
        Address = Trim(rs->CurrentEmail());
        return;
    }
    TDataSet* ds = CurrentDataSet();
    Assert(ds != nullptr, "TDecoratedMainBaseForm_1.GetEMailAddress: CurrentDataSet=nil");
    GetEMailFromFields(&ds->Fields(), Address);
    Address = Trim(Address);
}

void TDecoratedMainBaseForm_1::GetEMailFromFields(TFields* Fields, std::string& Address) {
    std::string name;
    GetEMailFieldName(name);
    Address = Trim(Fields->FieldByName(name)->AsString());
}

// Needs a matching UnPrepareByEmail before the next call. SendReports and SendFolderByEmail make
// it on each way out, also after an exception, or the assertion here would stop the next sending.
void TDecoratedMainBaseForm_1::PrepareByEmail() {
    Assert(!FEmailRecordsPrepared, "TDecoratedMainBaseForm_1.PrepareByEmail: Reexecution PrepareByEmail!");
    FSMTPInfo = TSMTPConnectInfo();
    FComInfo = TEMailMessageComInfo();
    FToInfo = TEMailMessageToInfo();
    FEmailRecordsPrepared = true;
}

void TDecoratedMainBaseForm_1::UnPrepareByEmail() {
    Assert(FEmailRecordsPrepared, "TDecoratedMainBaseForm_1.UnPrepareByEmail: Reexecution UnPrepareByEmail!");
    // The password does not outlive the sending.
    std::fill(FSMTPInfo.Password.begin(), FSMTPInfo.Password.end(), '\0');
    // The characters are overwritten before this assignment, because replacing the string alone
    // can leave them in memory.
    FSMTPInfo = TSMTPConnectInfo();
    FComInfo = TEMailMessageComInfo();
    FToInfo = TEMailMessageToInfo();
    FEmailRecordsPrepared = false;
}

void TDecoratedMainBaseForm_1::PruneEmailQueue() {
    TFilesForEMail& queue = FilesForEMail();
    // Goes backwards, because Delete moves the later entries down by one and a forward walk would
    // pass over the next. A job goes only when none of its files is left on disk; one with an
    // empty file text stays.
    for (int i = queue.Count() - 1; i >= 0; --i) {
        if (Trim(queue.GetFiles(i)).empty()) continue;
        bool any = false;
        for (const std::string& f : queue.GetFileList(i))
            if (LongFileExists(f)) {
                any = true;
                break;
            }
        if (!any) queue.Delete(i);
    }
}

void TDecoratedMainBaseForm_1::ActionList1Update(TBasicAction* Action, bool& Handled) {
    TMainBaseForm::ActionList1Update(Action, Handled);
    // The queue is checked against the disk with each action update, so the send button and its
    // panel also vanish when the files were deleted outside the program.
    PruneEmailQueue();
    bool pending = FilesForEMail().Count() > 0;
    if (TCustomAction* send = actSendReports()) {
        send->SetEnabled(pending);
        send->SetVisible(pending);
    }
    if (TPanel* panel = pnlEmailOperation()) panel->SetVisible(pending);
}

// Turns the queue into jobs, copies their files to the temporary folder, sends them and takes the
// sent jobs out of the queue. The local finish clears the mail records and both lists on each way
// out.
void TDecoratedMainBaseForm_1::SendReports() {
    PrepareByEmail();
    TStringList jobs, copies;
    // The lists own the objects added below, so clearing them also frees the job data.
    jobs.SetOwnsObjects(true);
    copies.SetOwnsObjects(true);
    auto finish = [&] {
        UnPrepareByEmail();
        jobs.Clear();
        copies.Clear();
        FSendFolder.clear();
    };
    try {
        TFilesForEMail& queue = FilesForEMail();
        for (int i = 0; i < queue.Count(); ++i) {
            if (Trim(queue.GetFiles(i)).empty()) continue;
            // Only files that still exist go into the job, and a job with none left is passed
            // over.
            std::vector<std::string> left;
            for (const std::string& f : queue.GetFileList(i))
                if (LongFileExists(f)) left.push_back(f);
            if (left.empty()) continue;
            jobs.AddObject(queue.GetName(i), new TMailJobObject(QuotedList(left), queue.GetAddress(i)));
        }
        if (jobs.Count() == 0) {
            MsgBox(Tr(rstrNothingToSend), Tr(rstrJobsStackOfSending), 2);
            // No entry has a file that could be sent, so the whole queue goes.
            queue.Clear();
            finish();
            return;
        }
        // Each job's files are copied into its dated folder under the report temporary folder.
        const std::string date = FormatDateTime("yyyy-mm-dd", Date());
        const std::string temp = IncludeTrailingPathDelimiter(GetRepTempFolder());
        std::string copyFailure;
        for (int j = 0; j < jobs.Count() && copyFailure.empty(); ++j) {
            std::string folder = temp + (jobs[j].empty() ? date : jobs[j] + "/" + date);
            TStringList files;
            files.SetCommaText(static_cast<TStringObject*>(jobs.Objects(j))->Str);
            std::vector<std::string> targets;
            for (int f = 0; f < files.Count(); ++f) {
                std::string target = folder + "/" + ExtractFileName(files[f]);
                if (!EnsureFolder(folder) || !LongCopyFile(files[f], target, false)) {
                    copyFailure = files[f];
                    break;
                }
                targets.push_back(target);
            }
            if (copyFailure.empty()) copies.AddObject(jobs[j], new TStringObject(QuotedList(targets)));
        }
        if (!copyFailure.empty())
            ShowKindMsg(Format(Tr(rstr_fmtmsg_FileNotCopied), {copyFailure, temp}), 1);
        // The parcel goes into the send folder of the last run, or into the configured one.
        std::string parcelFolder = FSendFolder;
        if (parcelFolder.empty() && ReportSettings1() != nullptr) parcelFolder = ReportSettings1()->FldrSendRep();
        if (parcelFolder.empty()) parcelFolder = GetSendRepFolder();
        EnsureFolder(parcelFolder);
        std::string parcel = IncludeTrailingPathDelimiter(parcelFolder) + "Reports.zip";
        try {
            _RunMailSenderEx(jobs, FSMTPInfo, FComInfo, FToInfo, parcel, copies);
        } catch (const EMailSendError& e) {
            // Only what went out leaves the queue.
            for (const std::string& key : e.SentKeys())
                if (int i = queue.IndexOf(key); i >= 0) queue.Delete(i);
            // Jobs that did not go out stay queued while they still have files, so a later sending
            // can take them up again.
            PruneEmailQueue();
            throw;
        }
        // The index is looked up anew for each key, because a Delete shifts the entries behind it.
        // A key that is no longer queued is passed over.
        for (int j = 0; j < jobs.Count(); ++j)
            if (int i = queue.IndexOf(jobs[j]); i >= 0) queue.Delete(i);
        PruneEmailQueue();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Deletes the files first, since the queue holds their names. The menu command for cancelling the
// sending clears only the queue and leaves the files on disk.
void TDecoratedMainBaseForm_1::ClearEmailQueue() {
    TFilesForEMail& queue = FilesForEMail();
    for (int i = 0; i < queue.Count(); ++i) DeleteFilesOfCommaText(queue.GetFiles(i));
    queue.Clear();
}

// Works on a folder and leaves the queue as it is. The folder is tested again here, because it may
// have gone since the menu item was enabled.
void TDecoratedMainBaseForm_1::SendFolderByEmail(const std::string& Folder, bool Flag) {
    if (!LongDirectoryExists(Folder)) {
        ShowKindMsg(Format(Tr(rstr_fmtmsg_FldrNotExstsNotCrtd), {Folder}), 2);
        return;
    }
    PrepareByEmail();
    try {
        _DlgSendingFilesByEMail_A(Folder, Flag, FSMTPInfo, FComInfo, FToInfo, GetEMailToPack(), GetEMailRecyClear());
    } catch (...) {
        UnPrepareByEmail();
        throw;
    }
    UnPrepareByEmail();
}

void TDecoratedMainBaseForm_1::actSendReportsExecute(TObject*) {
    if (AskYesNo(Tr(rstr_cnf_SentPreparedReports), Tr(rstrConfirmation))) SendReports();
}

void TDecoratedMainBaseForm_1::btnByEmailOperationClick(TObject*) {
    if (TPopupMenu* menu = pmenuByEmailOperation()) {
        menu->SetPopupComponent(btnByEmailOperation());
        menu->Popup();
    }
}

void TDecoratedMainBaseForm_1::pmenuEMailItemViewListClick(TObject*) {
    TFilesForEMail& queue = FilesForEMail();
    TStringList lines;
    for (int i = 0; i < queue.Count(); ++i) {
        lines.Add("");
        // Shows the key of the queue, which can differ from the address when that has characters a
        // file name cannot hold.
        lines.Add(Format(Tr(rstr_fmt_ToAddress), {queue.GetName(i)}));
        for (const std::string& f : queue.GetFileList(i)) lines.Add(f);
    }
    ShowFileList1(lines, Tr(rstr_stt_PreparedForSending));
}

void TDecoratedMainBaseForm_1::pmenuEMailItemDelReportsClick(TObject*) {
    if (AskYesNo(Tr(rstr_cnf_DelPreparedReports), Tr(rstrConfirmation))) ClearEmailQueue();
}

void TDecoratedMainBaseForm_1::pmenuEMailItemCancelSendClick(TObject*) {
    if (AskYesNo(Tr(rstr_cnf_DelJobsNotDelReports), Tr(rstrConfirmation))) FilesForEMail().Clear();
}

// Adds a command for mailing a whole folder to the two folder menus of the settings panel.
// FormShow can run more than once, so a form that has the item already returns at once.
void TDecoratedMainBaseForm_1::AddFolderMenuItems() {
    TReportSettings* rs = ReportSettings1();
    if (rs == nullptr || FEmailFolderItem != nullptr) return;
    auto add = [this, rs](TPopupMenu* Menu, bool Fixed, TMenuChangeEvent& Old) -> TMenuItem* {
        if (Menu == nullptr) return nullptr;
        auto* item = New<TMenuItem>(this);
        item->SetCaption(Tr(rstrSendingEMail));
        item->SetImageIndex(-1);
        // The folder is read when it is needed and not when the item is built, so a change in the
        // settings takes effect at once.
        auto folder = [rs, Fixed] { return LongExpandUNCFileName(Fixed ? rs->FldrEmailAddr() : rs->FldrSendRep()); };
        item->OnClick = [this, folder, Fixed](TObject*) { SendFolderByEmail(folder(), Fixed); };
        Menu->Items()->Add(item);
        Old = Menu->OnChange;
        // The earlier handler still runs first. Old is captured by reference and is a member of
        // the form, so RestoreFolderMenus has to take this handler off before the form's members
        // go.
        Menu->OnChange = [&Old, item, folder](TObject* Sender, TMenuItem* Source, bool Rebuild) {
            if (Old) Old(Sender, Source, Rebuild);
            item->SetEnabled(LongDirectoryExists(folder()));
        };
        item->SetEnabled(LongDirectoryExists(folder()));
        return item;
    };
    FEmailFolderItem = add(rs->Mn_EmailFolder(), true, FOldEmailFolderChange);
    FSendRepFolderItem = add(rs->Mn_SendRepFolder(), false, FOldSendRepFolderChange);
}

// Gives the menus back the OnChange handlers they had. The items are not deleted here, as the form
// owns them. With the pointers cleared, the second call that comes from the destructor after
// FormDestroy returns at once.
void TDecoratedMainBaseForm_1::RestoreFolderMenus() {
    if (FEmailFolderItem == nullptr && FSendRepFolderItem == nullptr) return;
    if (TReportSettings* rs = ReportSettings1()) {
        if (rs->Mn_EmailFolder() != nullptr) rs->Mn_EmailFolder()->OnChange = FOldEmailFolderChange;
        if (rs->Mn_SendRepFolder() != nullptr) rs->Mn_SendRepFolder()->OnChange = FOldSendRepFolderChange;
    }
    FEmailFolderItem = FSendRepFolderItem = nullptr;
    FOldEmailFolderChange = nullptr;
    FOldSendRepFolderChange = nullptr;
}

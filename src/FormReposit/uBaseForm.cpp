/*
 * Base behaviour for database forms built on grids: access rights, session and schema binding,
 * set-up of visual controls, row marks, remembered sort orders and the find, sort, filter and
 * report commands. Construct takes over the stored arguments; DoCreate then runs Init, the
 * inherited creation and InitComponents, which sends the components through the handlers
 * registered in FScrollList. SettDBGrid gives supported grids an interface object in FDBIntList,
 * and later lookups by grid or data set go through that list. The commands start from the active
 * grid. DoSaveSettings runs on close, or before destruction if closing has not done it.
 */
#include "FormReposit/uBaseForm.h"

#include "ComUnits/uBaseFormSettings.h"
#include "ComUnits/uComFormLibInt.h"
#include "ComUnits/uComFunctions.h"
#include "ComUnits/uDorIderIRA.h"
#include "ComUnits/uINIConfig.h"
#include "ComUnits/uLongPathFunctions.h"
#include "ComUnits/uOraFunctions.h"
#include "ComUnits/uScrollComponents.h"
#include "libs/DedErarUzavGrid.h"
#include "libs/OrdexComponents.h"
#include "libs/Ucomcolors.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "oracle/OraErrHand.h"
#include "oracle/OraPackage.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/wwDBGrid.h"
#include "win/Windows.h"

#include <algorithm>

// The strings are the handler names by which a form resource refers to these methods, so they must
// keep matching the resources even when a C++ method is renamed. Several of the methods, such as
// FilterRadioButtonClick, are reached only through this table as far as this unit goes.
VCL_IMPLEMENT_CLASS(TBaseForm, TComBaseForm,
                    TClassBuilder<TBaseForm>(m)
                        .Method("FormActivate", &TBaseForm::FormActivate)
                        .Method("FormCloseQuery", &TBaseForm::FormCloseQuery)
                        .Method("ActionList1Update", &TBaseForm::ActionList1Update)
                        .Method("AnotherBeforeConnect", &TBaseForm::AnotherBeforeConnect)
                        .Method("FilterRadioButtonClick", &TBaseForm::FilterRadioButtonClick)
                        .Method("PopupMenu1Popup", &TBaseForm::PopupMenu1Popup)
                        .Method("EmptyActionExecute", &TBaseForm::EmptyActionExecute)
                        .Method("pFindExecute", &TBaseForm::pFindExecute)
                        .Method("pSortExecute", &TBaseForm::pSortExecute)
                        .Method("pReportExecute", &TBaseForm::pReportExecute)
                        .Method("pFilterExecute", &TBaseForm::pFilterExecute)
                        .Method("pFirstExecute", &TBaseForm::pFirstExecute)
                        .Method("pPrevExecute", &TBaseForm::pPrevExecute)
                        .Method("pNextExecute", &TBaseForm::pNextExecute)
                        .Method("pLastExecute", &TBaseForm::pLastExecute)
                        .Method("pRefreshExecute", &TBaseForm::pRefreshExecute);)

namespace {

// LoadGlyphs passes this to AddMasked as the mask colour, so bitmap pixels of exactly this colour
// become transparent in the image list.
constexpr TColor kMaskColor = 0x00FF00FF;  // magenta
// Image index -> bitmap number of the bitmap library.
constexpr int kImageBitmaps[12] = {1, 2, 3, 5, 6, 7, 8, 9, 4, 10, 11, 12};
// SetCaptions excludes these components from translation by name. A name the form does not have is
// skipped, so a derived form may lack some of them.
constexpr const char* kBaseResourceComponents[] = {
    "MainSession", "OraQuery1", "ImageList1", "FrmQSearch1", "ActionList1", "PopupMenu1", "pFind1", "pSort1",
    "pReport1", "pFilter1", "N1", "pFirst1", "pPrev1", "pNext1", "pLast1", "pRefresh1", "EmptyAction",
    "EmptyAction1", "pFind", "pSort", "pReport", "pFilter", "pFirst", "pPrev", "pNext", "pLast", "pRefresh"};

// Decides which fields SetFieldTags may tag. A field of a type not listed here keeps tag 0.
bool IsUsableFieldType(TFieldType t) {
    switch (t) {
    case ftString: case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency:
    case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftBlob: case ftMemo: case ftFmtMemo:
    case ftFixedChar: case ftWideString: case ftLargeint: case ftOraBlob: case ftVariant: case ftTimeStamp:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

// The tag of a set of flags: bit 0 gives 0; bits 1 and 2 give 249, 250 or 251; bit 3 adds 252.
int FieldTagOf(int Flags) {
    // Bit 0 wins over the others, so the result is 0 whatever else is set.
    if (Flags & 1) return 0;
    int tag = 0;
    if ((Flags & 2) && (Flags & 4)) tag = 251;
    else if (Flags & 2) tag = 249;
    else if (Flags & 4) tag = 250;
    // This is a bitwise OR and not a sum. Flags 14 (2, 4 and 8) give 251 | 252 = 255, while flags
    // 8 alone give 0 | 252 = 252; these are the two values SetFieldTags uses.
    if (Flags & 8) tag |= 252;
    return tag;
}

// Accepts 1 to 30 characters: an ASCII letter first, then ASCII letters, digits, underscore,
// dollar or hash. "A1_$" passes; "1A", "A B" and a quoted name fail. SetShema applies it before a
// new name reaches the components.
bool IsSchemaName(const std::string& Name) {
    if (Name.empty() || Name.size() > 30) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(Name[0])) return false;
    for (char c : Name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
    return true;
}

// Reads the data set from the control itself and not through FDBIntList, so Navigate also works on
// a grid that has no interface object. The two grid families share no data set accessor, hence the
// two casts; any other grid gives null.
TDataSet* DataSetOfGrid(TCustomGrid* Grid) {
    if (auto* g = dynamic_cast<TCustomDBGrid*>(Grid)) return g->DataSet();
    if (auto* g = dynamic_cast<TwwCustomDBGrid*>(Grid))
        return g->DataSource() != nullptr ? g->DataSource()->DataSet() : nullptr;
    return nullptr;
}

TDataSource* DataSourceOfGrid(TCustomGrid* Grid) {
    if (auto* g = dynamic_cast<TCustomDBGrid*>(Grid)) return g->DataSource();
    if (auto* g = dynamic_cast<TwwCustomDBGrid*>(Grid)) return g->DataSource();
    return nullptr;
}

}  // namespace

// --- construction -------------------------------------------------------------------------------

TBaseForm::TBaseForm(TComponent* AOwner, const std::string& AMode, TOraSession* ASession, const std::string& AShema)
    : TComBaseForm(AOwner), FArgMode(AMode), FArgSession(ASession), FArgShema(AShema) {}

// Both constructors only store their arguments; Construct reads them later. This one takes no mode
// string, and FillAccess answers an empty mode by denying every access function.
TBaseForm::TBaseForm(TComponent* AOwner, TOraSession* ASession, const std::string& AShema)
    : TComBaseForm(AOwner), FArgSession(ASession), FArgShema(AShema) {}

// The filter buttons go first because each was built on a grid interface obtained from FDBIntList;
// releasing the list earlier would leave them with pointers to objects it may already have
// dropped.
TBaseForm::~TBaseForm() {
    FFilterButtons.clear();
    FDBIntList.reset();
    FAccessList.reset();
    FScrollList.reset();
    FCountStates.reset();
}

// Copies the stored arguments into the working fields before the inherited Construct runs, so that
// session, schema and FComplete are already set for whatever that call triggers. Closing stays
// forbidden until AfterConstruction.
void TBaseForm::Construct() {
    FSessionChangeAllowed = true;
    FMode = FArgMode;
    FCloseAllowed = false;
    FBusyText = CaseMessageTxt("TBaseForm.Create: Приложение занято", "TBaseForm.Create: The application occupied");
    FSession = FArgSession;
    // Only a truly empty argument falls back on the session's schema. An argument of blanks is not
    // empty, so it is trimmed to nothing and leaves FComplete false.
    FShema = Trim(FArgShema.empty() && FArgSession != nullptr ? FArgSession->Schema() : FArgShema);
    if (FSession != nullptr) SetDefaultSession(FSession);
    // With either part missing, Init and DoCreate skip the binding of components, and the form
    // comes up with them as the resource left them.
    FComplete = FSession != nullptr && !FShema.empty();
    // Classes the resources name only.
    (void)TFrmQSearch::StaticClass();
    (void)TOraErrorHandler::StaticClass();
    TComBaseForm::Construct();
}

// Init must come first, since the inherited creation may run form handlers that use the lists, the
// main query and the session set there. InitComponents comes last so that it also sees the
// components those handlers added.
void TBaseForm::DoCreate() {
    Init();
    int before = ComponentCount();
    TComBaseForm::DoCreate();
    // Components the create handlers added are bound like those of the resource.
    for (int i = before; i < ComponentCount(); ++i) {
        // Init bound the components that existed then; these arrived afterwards and would
        // otherwise have neither session nor schema.
        TComponent* c = Components(i);
        if (FComplete) BindComponent(c);
        PrepareMacrosOf(c);
    }
    InitComponents();
}

// FConstructed is set only here, so a form whose construction failed half-way does not save
// settings in BeforeDestruction. From this point FormCloseQuery also lets the form close.
void TBaseForm::AfterConstruction() {
    TComBaseForm::AfterConstruction();
    FConstructed = true;
    FCloseAllowed = true;
}

void TBaseForm::BeforeDestruction() {
    TComBaseForm::BeforeDestruction();
    // FormClose normally saves first and sets FSettingsSaved. This catches a form that is
    // destroyed without having been closed, and keeps the settings from being written twice.
    if (FConstructed && !FSettingsSaved) DoSaveSettings();
}

void TBaseForm::Init() {
    FSettingsSaved = false;
    std::string error;
    // FillAccess can fail in two ways. With an error text the form cannot be created and the
    // exception ends it; with an empty text the user has been told, all access is denied and
    // creation goes on.
    if (!FillAccess(error) && !error.empty()) throw Exception(error);
    FDBIntList = std::make_unique<TDBIntList>();
    // The callback finds a data set's grid through FDBIntList, so that list is created before this
    // one.
    FCountStates = std::make_unique<TChkStateList>(
        [this](TDataSet* ds) -> TControl* { return FindGridOfDataSet(ds); });
    FCountStates->SetUpdateHook([this](TDataSet* ds) { CountStateUpdated(ds); });
    FScrollList = std::make_unique<TScrollComponentList>(this);
    FQueryEntry = FScrollList->FindScrollComponent(TOraQuery::StaticClass());
    // The list may already hold an entry for TOraQuery; a second one is created only when the
    // search finds none. SetupComponents and SaveSortOrders rely on FQueryEntry being set.
    if (FQueryEntry == nullptr) FQueryEntry = new TScrollComponent(FScrollList.get(), TOraQuery::StaticClass());
    FRCheckFld = "RCHECK";
    // Follows the creation of FCountStates, because SetCurrentDataSet activates the data set in
    // that list and would skip the step while the list is null.
    SetCurrentDataSet(OraQuery1());
    FMainQuery = OraQuery1();
    if (TPopupMenu* menu = PopupMenu1()) {
        // The menu's former handler is kept and replaced, so the test for an active grid in
        // PopupMenu1Popup runs before it.
        FOldPopup = menu->OnPopup;
        menu->OnPopup = [this](TObject* Sender) { PopupMenu1Popup(Sender); };
    }
    if (FComplete) {
        ::SetSession(this, FSession);
        fSetShema(this, FShema);
    }
}

// Only these three kinds of component receive the session here; the schema is passed on for any
// component, whatever its class.
void TBaseForm::BindComponent(TComponent* C) {
    if (auto* ds = dynamic_cast<TOraDataSet*>(C)) ds->SetSession(FSession);
    else if (auto* p = dynamic_cast<TOraPackage*>(C)) p->SetSession(FSession);
    else if (auto* h = dynamic_cast<TOraErrorHandler*>(C)) h->SetSession(FSession);
    SetComponentShema(C, FShema);
}

void TBaseForm::PrepareMacrosOf(TComponent* C) {
    auto* q = dynamic_cast<TOraQuery*>(C);
    if (q == nullptr) return;
    for (int m = 0; m < q->MacroCount(); ++m) PrepareQueryMacros(q, q->Macros()->Items(m));
}

// AfterCreate may add queries, so the count is taken before it and the macros of the newcomers are
// prepared before SetupComponents goes through the controls.
void TBaseForm::InitComponents() {
    int before = ComponentCount();
    AfterCreate();
    for (int i = before; i < ComponentCount(); ++i) PrepareMacrosOf(Components(i));
    SetupComponents();
    // The grids have their interfaces once they are set up.
    if (IsDebugIniPresent()) CheckGridHints();
}

// Applies the mode string to the access functions. The first character must be '1', followed by
// one character per function in list order, where '1' grants and anything else denies. With three
// functions, "1101" calls them with true, false and true. An empty function list accepts every
// mode.
bool TBaseForm::FillAccess(std::string& AError) {
    AError.clear();
    if (!FAccessList) FAccessList = std::make_unique<TAccessList>();
    DefineAccessList();
    if (FAccessList->Count() == 0) return true;
    auto denyAll = [this] {
        for (int i = 0; i < FAccessList->Count(); ++i)
            if (const TAccessFunc& f = FAccessList->GetItems(i)) f(false);
    };
    // Tested before FMode[0] is read. An empty mode is a valid request for no rights at all and
    // therefore counts as success.
    if (FMode.empty()) {
        denyAll();
        return true;
    }
    if (FMode[0] != '1') {
        // AError stays empty on this path, which is how Init knows that the message has been shown
        // and that it must not throw.
        ShowReportError(::TranslateAplText(rstr_msg_IncorrectAccessMode) + Format(": FMode = \"%s\"", {FMode}));
        denyAll();
        return false;
    }
    // The leading '1' is not counted: "1101" has length 4 and fits exactly 3 functions. On a
    // mismatch no function is called, since the characters could not be matched to their
    // functions, and Init raises the text.
    if (static_cast<int>(FMode.size()) - 1 != FAccessList->Count()) {
        AError = ::TranslateAplText(rstr_msg_IncorrectAccessRights) + "\r\n" + ::TranslateAplText(rstr_msg_FulfilServiceRewrite);
        return false;
    }
    for (int i = 0; i < FAccessList->Count(); ++i) {
        const TAccessFunc& f = FAccessList->GetItems(i);
        // A null entry would shift nothing but would fail when called; the assertion names its
        // index instead.
        Assert(static_cast<bool>(f), "TBaseForm.FillAccess: FuncAccessList.Items[" + std::to_string(i) + "]=nil");
        f(FMode[static_cast<size_t>(i) + 1] == '1');
    }
    return true;
}

// --- component set-up ----------------------------------------------------------------------------

void TBaseForm::SetupComponents() {
    FScrollList->Refresh();
    // Macros need their values before RunAll, because SettDBGrid prepares the grids' queries and
    // RestoreSortOrder reads the ORDER and FIELD macros.
    for (int i = 0; i < FQueryEntry->Count(); ++i) PrepareMacrosOf(FQueryEntry->GetItem(i));
    RegisterComponentHandlers();
    try {
        // The handlers are registered for this single run only. They are taken off on the error
        // path too, so a later run does not call them twice.
        FScrollList->RunAll();
    } catch (...) {
        UnregisterComponentHandlers();
        throw;
    }
    UnregisterComponentHandlers();
}

void TBaseForm::RegisterComponentHandlers() {
    FScrollList->RegisterHandler(TCustomGrid::StaticClass(), MakeMethod(this, &TBaseForm::HandleGrid));
    FScrollList->RegisterHandler(TToolBar::StaticClass(), MakeMethod(this, &TBaseForm::HandleToolBar));
    FScrollList->RegisterHandler(TDBNavigator::StaticClass(), MakeMethod(this, &TBaseForm::HandleNavigator));
    FScrollList->RegisterHandler(TLabel::StaticClass(), MakeMethod(this, &TBaseForm::HandleLabel));
    FScrollList->RegisterHandler(TCustomEdit::StaticClass(), MakeMethod(this, &TBaseForm::HandleEdit));
    FQueryEntry->AddHandler(MakeMethod(this, &TBaseForm::HandleQuery));
    // Sort orders are restored only when the setting for the schema asks for it. Without this
    // handler no default entry is written, and SaveSortOrders finds nothing to store.
    if (SortMemoryOn()) FQueryEntry->AddHandler(MakeMethod(this, &TBaseForm::HandleSortRestore));
}

void TBaseForm::UnregisterComponentHandlers() {
    FScrollList->UnregisterHandler(TCustomGrid::StaticClass(), MakeMethod(this, &TBaseForm::HandleGrid));
    FScrollList->UnregisterHandler(TToolBar::StaticClass(), MakeMethod(this, &TBaseForm::HandleToolBar));
    FScrollList->UnregisterHandler(TDBNavigator::StaticClass(), MakeMethod(this, &TBaseForm::HandleNavigator));
    FScrollList->UnregisterHandler(TLabel::StaticClass(), MakeMethod(this, &TBaseForm::HandleLabel));
    FScrollList->UnregisterHandler(TCustomEdit::StaticClass(), MakeMethod(this, &TBaseForm::HandleEdit));
    FQueryEntry->RemoveHandler(MakeMethod(this, &TBaseForm::HandleQuery));
    // Removed without asking SortMemoryOn again, so the handler goes even if the setting has
    // changed since registration.
    FQueryEntry->RemoveHandler(MakeMethod(this, &TBaseForm::HandleSortRestore));
}

// The unchecked casts in these adapters rest on the registration: each handler is registered for
// the class it casts to. Registering one for a wider class would make its cast invalid.
void TBaseForm::HandleGrid(TComponent* C) { SettDBGrid(static_cast<TCustomGrid*>(C)); }
void TBaseForm::HandleToolBar(TComponent* C) { SetupToolBar(static_cast<TToolBar*>(C)); }
void TBaseForm::HandleNavigator(TComponent* C) { SetupNavigator(static_cast<TDBNavigator*>(C)); }
void TBaseForm::HandleLabel(TComponent* C) { SetupLabel(static_cast<TLabel*>(C)); }
void TBaseForm::HandleEdit(TComponent* C) { SetupEdit(static_cast<TCustomEdit*>(C)); }
void TBaseForm::HandleQuery(TComponent* C) { SetupQuery(static_cast<TOraQuery*>(C)); }
void TBaseForm::HandleSortRestore(TComponent* C) { RestoreSortOrder(C); }

// Blocks deletion through a query that has no BeforeDelete of its own: AbortAction raises the
// silent abort exception, which cancels the delete. A form that must allow deleting assigns its
// own handler before the set-up runs.
void TBaseForm::SetupQuery(TOraQuery* AQuery) {
    if (AQuery != nullptr && !AQuery->BeforeDelete)
        AQuery->BeforeDelete = [this](TDataSet* ds) { AbortAction(ds); };
}

void TBaseForm::AbortAction(TDataSet*) { Abort(); }

// A disabled edit is only recoloured. An enabled read-only edit beeps on a key press, unless it
// already has a key handler, which is left alone.
void TBaseForm::SetupEdit(TCustomEdit* AEdit) {
    if (!AEdit->Enabled()) {
        AEdit->SetColor(clDisabled);
    } else if (AEdit->ReadOnly() && !AEdit->OnKeyDown) {
        AEdit->OnKeyDown = [](TObject*, Word&, TShiftState) { ::Beep(); };
    }
}

void TBaseForm::SetupToolBar(TToolBar* AToolBar) {
    if (AToolBar->Align() == alBottom) {
        TEdgeBorders borders = AToolBar->EdgeBorders();
        borders.Include(ebLeft).Include(ebRight).Include(ebBottom);
        AToolBar->SetEdgeBorders(borders);
    }
    AToolBar->SetWrapable(false);
}

void TBaseForm::SetupNavigator(TDBNavigator* ANavigator) {
    TNavigatorGlyphs glyphs = LoadSpeedButtonGlyphs();
    // The glyph index is cast straight to the button's enumeration value, so the array must stay
    // in the order of the navigator's buttons.
    for (size_t i = 0; i < glyphs.size(); ++i)
        ANavigator->Glyph(static_cast<TNavigateBtn>(i))
            ->LoadFromResource(glyphs[i].Library, glyphs[i].ResId, glyphs[i].NumGlyphs);
    SetNavigatorHints(ANavigator);
    ExcludeFromTranslation(ANavigator);
}

// The hints are matched to the buttons by position: first, prior, next, last, insert, delete,
// edit, post, cancel, refresh. A text added or moved in the middle shifts all that follow.
void TBaseForm::SetNavigatorHints(TDBNavigator* ANavigator) {
    TStringList* hints = ANavigator->Hints();
    hints->Clear();
    for (const TResString* r : {&rstr_to_FirstRec, &rstr_to_PriorRec, &rstr_to_NextRec, &rstr_to_LastRec, &rstr_to_Add,
                                &rstr_to_Delete, &rstr_to_Change, &rstr_to_Save, &rstr_to_Cancel, &rstr_to_RefreshData})
        hints->Add(::TranslateAplText(*r));
    ANavigator->SetShowHint(true);
}

// Picks the wrapper class for a grid. TGridInterfacedClassOf doubles as the sign that no specific
// wrapper is known, which AssignInterfacedClass tests for.
void TBaseForm::DynamicAssignGridIntClass(TClass AGridClass, TGridInterfacedClass& AIntfClass) {
    AIntfClass = AGridClass != nullptr && AGridClass->InheritsFrom(TDBGrid::StaticClass()) ? TDBGridIntObjClass
                                                                                              : TGridInterfacedClassOf;
}

void TBaseForm::AssignInterfacedClass(TCustomGrid* AGrid, TGridInterfacedClass& AClass) {
    DynamicAssignGridIntClass(AGrid->ClassType(), AClass);
    if (!(AClass == TGridInterfacedClassOf)) return;
    TClass parent = AGrid->ClassType()->Parent;
    // TwwDBGrid is recognised by name, for the class itself or its direct parent, and uses the
    // general wrapper without a message. A class derived further away is reported, yet
    // CreateGridInterface still builds the general wrapper for it.
    bool ww = SameText(AGrid->ClassName(), "TwwDBGrid") || (parent != nullptr && SameText(parent->Name, "TwwDBGrid"));
    if (ww) return;
    std::string name = "\"" + AGrid->ClassName() + "\"";
    ShowReportError(CaseMessageTxt(
        "TBaseForm.AssignInterfacedClass: Класс интерфейса для компонента " + name + " не определен.\r\n"
            "Переопределите процедуру TBaseForm.DynamicAssignGridIntClass",
        "TBaseForm.AssignInterfacedClass: The class of the interface for the component " + name + " is not defined.\r\n"
            "Reassign TBaseForm.DynamicAssignGridIntClass procedure!"));
}

void TBaseForm::CreateGridInterface(TCustomGrid* AGrid) {
    // A grid of neither data-aware family gets no interface object. GetGridInterface then finds
    // none for it, which is why the callers test the result for null.
    if (dynamic_cast<TCustomDBGrid*>(AGrid) == nullptr && dynamic_cast<TwwCustomDBGrid*>(AGrid) == nullptr) return;
    TGridInterfacedClass cls;
    AssignInterfacedClass(AGrid, cls);
    FDBIntList->Add(cls.Create(AGrid));
    IDBGrid* intf = nullptr;
    FDBIntList->GetItem(FDBIntList->Count() - 1, intf);
}

// Prepares one grid: wheel scrolling, interface object, options, drawing, mark handling, record
// counting, filter buttons and field tags. Handlers the form has already assigned are kept, except
// OnMouseWheel, which is always replaced.
void TBaseForm::SettDBGrid(TCustomGrid* AGrid) {
    AGrid->OnMouseWheel = [this](TObject* Sender, TShiftState Shift, int Delta, TPoint Pos, bool& Handled) {
        DBGridMouseWheel(Sender, Shift, Delta, Pos, Handled);
    };
    CreateGridInterface(AGrid);
    IDBGrid* intf = GetGridInterface(AGrid);
    if (intf != nullptr) {
        TDBGridOptions options = intf->GetOptions();
        options.Exclude(dgEditing).Exclude(dgTabs).Include(dgAlwaysShowSelection);
        intf->SetOptions(options);
        intf->SetCheckFieldName(FRCheckFld);
        if (TVclFont* font = intf->GetFont()) font->SetStyle({});
        if (!intf->GetOnDrawColumnCell()) {
            intf->SetOnDrawColumnCell([this](TObject* G, TCanvas* C, TField* F, const TRect& R, TGridDrawState S) {
                return DrawGridCell(G, C, F, R, S);
            });
        }
        TDataSet* ds = intf->GetDataSet();
        TField* check = ds != nullptr ? ds->FindField(FRCheckFld) : nullptr;
        // Key and click handlers for marking are attached only if the mark field exists and is
        // visible at this moment. A field that is made visible later does not bring them in by
        // itself.
        if (check != nullptr && check->Visible()) {
            if (check->DisplayLabel() == ::TranslateAplText(rstrIntoReport)) check->SetDisplayWidth(7);
            if (!intf->GetOnKeyDown())
                intf->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { DBGridKeyPress(Sender, Key, Shift); });
            if (!intf->GetOnCellClick())
                intf->SetOnCellClick([this](TObject* Sender, TField* Field) { DBGridCellClick(Sender, Field); });
        }
    }
    // Taken from the data source and not from the interface, because this part also runs for a
    // grid without an interface object.
    TDataSource* src = DataSourceOfGrid(AGrid);
    TDataSet* ds = src != nullptr ? src->DataSet() : nullptr;
    if (ds != nullptr) {
        if (dynamic_cast<TOraDataSet*>(ds) != nullptr) FCountStates->AddDataSet(ds);
        if (auto* q = dynamic_cast<TOraQuery*>(ds)) {
            // IsQuery is asked of a prepared statement, so an unprepared query is prepared for the
            // question and unprepared again, leaving it as it was found. A failure is shown and
            // the set-up goes on with plain still false, so that grid simply gets no filter
            // buttons.
            bool wasPrepared = q->Prepared();
            bool plain = false;
            try {
                if (!wasPrepared) q->Prepare();
                plain = q->IsQuery();
                if (!wasPrepared) q->UnPrepare();
            } catch (const std::exception& e) {
                ShowSettDBGridError(q, e.what());
            }
            // Filter buttons need three things: a statement that is a query, a FormCreate that has
            // run, and an interface object to attach to.
            if (plain && FCreateHandlerRan && intf != nullptr)
                FFilterButtons.push_back(std::make_unique<TDBGridOfQuery>(this, intf));
        }
        if (intf != nullptr) SetFieldTags(intf->GetDataSet());
    }
}

void TBaseForm::ShowSettDBGridError(TOraQuery* AQuery, const std::string& AError) {
    const std::string crlf = "\r\n";
    std::string name = "\"" + AnsiUpperCase(AQuery->Name()) + "\"";
    std::string text = name + crlf + crlf;
    text += CaseMessageTxt("TBaseForm.SettDBGrid: Ошибка исполнения: ", "TBaseForm.SettDBGrid: Error of  executing: ");
    text += Name() + "." + AQuery->Name() + ".Prepare:" + crlf + crlf;
    text += Trim(AError) + crlf + crlf;
    text += CaseMessageTxt("Возможные причины ошибки:", "Possible reasons of error:") + crlf + "1 - ";
    text += CaseMessageTxt("Таблица или просмотр не существует;", "Table or view does not exist; ");
    text += CaseMessageTxt("Неверно выбрана база данных;", "Data base is not correctly selected; ");
    // The likely causes that concern rights and SQL, the statement itself and the macro values are
    // shown only when GetDbgCan allows it; other users see the error and the first cause.
    if (GetDbgCan()) {
        text += crlf;
        text += CaseMessageTxt(
            "2 - Права пользователя на соответствующие таблицы или просмотры БД не определены;" + crlf +
                "3 - Некорректный SQL текст:" + crlf + "   а) Схема для порсмотра или таблицы не определена;" + crlf +
                "   б) Макросы не определены (пререкройте процедуру \"PrepareQueryMacros\" );",
            "2 - The user rights for DB tables or views is not defined;" + crlf + "3 - The incorrect SQL text:" + crlf +
                "   a) The scheme for table or view is not defined;" + crlf +
                "   b) The macro is not defined (Reassign \"PrepareQueryMacros\" procedure);");
        text += crlf + crlf + "---debug" + std::string(100, '-') + crlf + crlf;
        text += CaseMessageTxt("компонент: ", "component: ") + "\"" + AQuery->Name() + "\"" + crlf + crlf;
        text += "SQL:" + crlf + crlf + AQuery->SQL()->Text() + crlf;
        if (AQuery->MacroCount() > 0) {
            text += CaseMessageTxt("макросы:", "macros:") + crlf + crlf;
            for (int i = 0; i < AQuery->MacroCount(); ++i) {
                TMacro* m = AQuery->Macros()->Items(i);
                text += m->Name() + " = " + m->Value() + crlf;
            }
        }
    }
    ShowKindMsg(text, 1);
}

// Run only when the debug settings file is present. The hint matters because Find, Sort, Filter
// and the report functions receive it along with the grid's data, so a grid without one hands them
// an empty text.
void TBaseForm::CheckGridHints() {
    std::string names;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* grid = dynamic_cast<TCustomGrid*>(Components(i));
        if (grid != nullptr && GetGridInterface(grid) != nullptr && grid->Hint().empty()) names += grid->Name() + "\r\n";
    }
    if (names.empty()) return;
    ShowMsg(names,
            Name() + ":" +
                CaseMessageTxt("У компонента TGrid не назначено свойство \"Hint\"", "For grid is not assigned property \"Hint\""),
            2);
}

void TBaseForm::SetFieldTags(TDataSet* ADataSet) {
    if (ADataSet == nullptr) return;
    for (TField* f : ADataSet->Fields()) {
        // A tag that is not zero was set on purpose elsewhere and is kept, so running this again
        // on the same data set changes nothing already tagged.
        if (f->Tag() != 0) continue;
        std::string label = Trim(f->DisplayLabel());
        if (label.empty()) continue;
        if (!f->Visible() && !RusCharExists(label)) continue;
        if (!IsUsableFieldType(f->DataType())) continue;
        // Stored fields other than RCHECK get flags 14, hence tag 255. Calculated and lookup
        // fields and the mark field get flags 8, hence tag 252.
        bool data = f->FieldKind() == fkData && !SameText(f->FieldName(), "RCHECK");
        f->SetTag(FieldTagOf(data ? 14 : 8));
    }
}

// --- sort memory -------------------------------------------------------------------------------------

bool TBaseForm::SortMemoryOn() const { return GetOrderBySave(FShema); }

// Sort memory handles only queries that have both macros and whose ORDER macro begins with the
// word ORDER. RestoreSortOrder and SaveSortOrders use the FIELD macro without testing it again
// because of this check.
bool TBaseForm::IsSortedQuery(TOraQuery* AQuery) const {
    TMacro* order = AQuery->FindMacro("ORDER");
    return order != nullptr && AQuery->FindMacro("FIELD") != nullptr && StartsText("ORDER", order->Value());
}

// Builds the settings key from owner, query name and a hash of the SQL, so an order saved for one
// statement is not applied after its text has changed.
std::string TBaseForm::GetSortKey(TOraQuery* AQuery) const {
    std::string sql;
    for (int i = 0; i < AQuery->SQL()->Count(); ++i) {
        if (i > 0) sql += "\r\n";
        sql += (*AQuery->SQL())[i];
    }
    std::u32string s = Utf8ToUtf32(sql + " ");
    uint32_t h = 0;
    // Positions 1 .. length - 1 (1-based): the blank added at the end is not counted.
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] == 0 && s[i] == 0) continue;
        // Each character code plus its 1-based position is XORed into the hash. For the SQL "ab"
        // that is (97 + 1) ^ (98 + 2) = 98 ^ 100 = 6, which ends the key as "0006"; larger values
        // take more than four digits.
        h ^= static_cast<uint32_t>(s[i - 1]) + static_cast<uint32_t>(i);
    }
    std::string key = AQuery->Owner() != nullptr ? AQuery->Owner()->Name() + "." : std::string();
    return key + AQuery->Name() + "." + IntToHex(h, 4);
}

void TBaseForm::NotFindFieldForOrder(TOraQuery* AQuery, const std::string& AItem) {
    ShowMsg("TBaseForm.NotFindFieldForOrder: " +
                Format(::TranslateAplText(rstr_fmtmsg_IncorrectSortingField), {AQuery->Name() + "." + AItem}),
            ::TranslateAplText(rstrError), 1);
}

void TBaseForm::RestoreSortOrder(TComponent* AComponent) {
    auto* q = dynamic_cast<TOraQuery*>(AComponent);
    if (q == nullptr || !IsSortedQuery(q)) return;
    TMacro* order = q->FindMacro("ORDER");
    TMacro* field = q->FindMacro("FIELD");
    std::string key = GetSortKey(q);
    // The query's own order is recorded before a stored one replaces it. SaveSortOrders later
    // compares against this entry to tell whether the user changed the order.
    WriteOrderByDef(FShema, key, field->Value());
    std::string stored;
    if (!ReadOrderBy(FShema, key, stored)) return;
    // The stored text comes from a file anybody may edit: it is taken apart into the query's own
    // field names and fixed directions and rebuilt; anything else is refused.
    std::vector<TGridSortKey> keys;
    if (!ParseGridSortOrder(stored, keys)) {
        NotFindFieldForOrder(q, stored);
        // The refused entry is deleted, so the message does not come back each time the form
        // opens; the query keeps its own order.
        DeleteOrderBy(FShema, key);
        return;
    }
    std::vector<std::string> known;
    for (TField* f : q->Fields()) known.push_back(f->FieldName());
    // Fields may not exist while the query is closed; the field definitions then supply the names.
    if (known.empty())
        for (int i = 0; i < q->FieldDefs()->Count(); ++i) known.push_back(q->FieldDefs()->Items(i)->Name());
    for (TGridSortKey& k : keys) {
        if (known.empty()) continue;
        auto it = std::find_if(known.begin(), known.end(), [&](const std::string& n) { return SameText(n, k.FieldName); });
        if (it == known.end()) {
            NotFindFieldForOrder(q, k.FieldName);
            DeleteOrderBy(FShema, key);
            return;
        }
        // The comparison ignores case, so the query's own spelling replaces the stored one before
        // the text is rebuilt.
        k.FieldName = *it;
    }
    // A stored empty text means that the user removed the sorting: both macros are switched off,
    // which drops the clause from the statement.
    bool active = !stored.empty();
    order->SetActive(active);
    field->SetActive(active);
    bool wasOpen = q->Active();
    // A changed macro takes effect only when the statement runs again, so an open query is closed
    // before the change and reopened after it; a closed one stays closed.
    if (wasOpen) q->Close();
    field->SetValue(GridSortOrderText(keys));
    if (wasOpen) q->Open();
}

// Stores an order only if it differs from the default that RestoreSortOrder recorded; an equal one
// removes the stored entry, so a later change of the built-in order shows through. A query without
// a recorded default is skipped. The default is deleted at the end because it serves one life of
// the form.
void TBaseForm::SaveSortOrders() {
    if (!SortMemoryOn() || !FQueryEntry) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* q = dynamic_cast<TOraQuery*>(Components(i));
        if (q == nullptr || !IsSortedQuery(q)) continue;
        std::string key = GetSortKey(q);
        std::string def;
        if (!ReadOrderByDef(FShema, key, def)) continue;
        std::string current = q->FindMacro("FIELD")->Value();
        if (current != def) WriteOrderBy(FShema, key, current);
        else DeleteOrderBy(FShema, key);
        DeleteOrderByDef(FShema, key);
    }
}

void TBaseForm::DoSaveSettings() {
    SaveSortOrders();
    SaveSettings();
    FSettingsSaved = true;
}

// --- session and schema ------------------------------------------------------------------------------

void TBaseForm::SetShema(const std::string& AShema) {
    // While changes are forbidden the call is ignored silently, and SetSession does the same. An
    // empty name falls back on the session's schema; if that is empty as well, the name test is
    // skipped and the schema is cleared.
    if (!FSessionChangeAllowed) return;
    std::string schema = Trim(AShema.empty() && FSession != nullptr ? FSession->Schema() : AShema);
    if (!schema.empty() && !IsSchemaName(schema))
        throw EInvalidOperation("TBaseForm.SetShema: \"" + schema + "\" is no schema name");
    FShema = schema;
    fSetShema(this, FShema);
}

void TBaseForm::SetSession(TOraSession* ASession) {
    if (!FSessionChangeAllowed) return;
    FSession = ASession;
    ::SetSession(this, ASession);
}

// Reports a missing session but still returns null, so the message does not spare callers the
// test. GetShema does the same with an empty string.
TOraSession* TBaseForm::GetSession() {
    if (FSession == nullptr)
        ShowReportError(CaseMessageTxt("TBaseForm.GetSession: Сессия не определена!", "TBaseForm.GetSession: Session is not defined!"));
    return FSession;
}

std::string TBaseForm::GetShema() {
    if (FShema.empty())
        ShowReportError(CaseMessageTxt("TBaseForm.GetShema: Схема не определена!", "TBaseForm.GetShema: Scheme is not defined!"));
    return FShema;
}

void TBaseForm::SetCurrentDataSet(TDataSet* Value) {
    if (Value == FCurrentDataSet) return;
    // Called while FCurrentDataSet still holds the old data set, so an override can compare the
    // two. Setting the same data set again triggers neither this nor the activation below.
    BeforeSetCurrentDataSet(Value);
    FCurrentDataSet = Value;
    if (FCountStates) FCountStates->Activate(Value);
}

// --- lookups -------------------------------------------------------------------------------------

TOraSession* TBaseForm::MainSession() const { return dynamic_cast<TOraSession*>(FindComponent("MainSession")); }
TOraQuery* TBaseForm::OraQuery1() const { return dynamic_cast<TOraQuery*>(FindComponent("OraQuery1")); }
TImageList* TBaseForm::ImageList1() const { return dynamic_cast<TImageList*>(FindComponent("ImageList1")); }
TPopupMenu* TBaseForm::PopupMenu1() const { return dynamic_cast<TPopupMenu*>(FindComponent("PopupMenu1")); }
TCustomAction* TBaseForm::Action(const char* AName) const { return dynamic_cast<TCustomAction*>(FindComponent(AName)); }

IDBGrid* TBaseForm::GetGridInterface(TCustomGrid* AGrid) {
    IDBGrid* intf = nullptr;
    if (FDBIntList) FDBIntList->FindByControl(AGrid, intf);
    return intf;
}

TDataSet* TBaseForm::GetGridDataSet(TCustomGrid* AGrid) {
    IDBGrid* intf = GetGridInterface(AGrid);
    return intf != nullptr ? intf->GetDataSet() : nullptr;
}

// Goes through the form's components in order and returns the first grid showing the data set, so
// of two grids on one data set the earlier one wins. Grids without an interface object are not
// considered.
TCustomGrid* TBaseForm::FindGridOfDataSet(TDataSet* ADataSet) {
    if (ADataSet == nullptr) return nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* grid = dynamic_cast<TCustomGrid*>(Components(i)))
            if (IDBGrid* intf = GetGridInterface(grid); intf != nullptr && intf->GetDataSet() == ADataSet) return grid;
    return nullptr;
}

TCustomGrid* TBaseForm::GetActiveCustomGrid() { return dynamic_cast<TCustomGrid*>(ActiveControl()); }

// Tells the user to pick a table when the active control is no grid. GetActiveCustomGrid is the
// silent variant, used where a message would disturb, as in ActionList1Update.
TCustomGrid* TBaseForm::GetActiveGrid() {
    TCustomGrid* grid = GetActiveCustomGrid();
    if (grid == nullptr) ShowKindMsg(CaseMessageTxt(::TranslateAplText(rstr_SelectTable), "Select the table"), 0);
    return grid;
}

TDataSet* TBaseForm::GetActiveDataSet() {
    TCustomGrid* grid = GetActiveCustomGrid();
    return grid != nullptr ? GetGridDataSet(grid) : nullptr;
}

// Finds a data set shown in a TCustomDBGrid whose master source points at the given one. With
// several candidates the current or the master data set of the form is preferred, otherwise the
// first in component order.
TDataSet* TBaseForm::FindDetailDataSet(TDataSet* ADataSet) {
    std::vector<TDataSet*> details;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* grid = dynamic_cast<TCustomDBGrid*>(Components(i));
        TDataSet* ds = grid != nullptr ? grid->DataSet() : nullptr;
        if (ds != nullptr && ds->MasterSource() != nullptr && ds->MasterSource()->DataSet() == ADataSet)
            details.push_back(ds);
    }
    for (TDataSet* ds : details)
        if (ds == FCurrentDataSet || ds == FMasterDataSet) return ds;
    return details.empty() ? nullptr : details.front();
}

// --- messages ----------------------------------------------------------------------------------------

void TBaseForm::ShowMsg(const std::string& AText, const std::string& ACaption, int AKind) {
    ShowMessageBox(Handle(), AText, ACaption, AKind);
}

void TBaseForm::ShowKindMsg(const std::string& AText, int AKind) { ShowMessageBoxDef(Handle(), AText, AKind); }

void TBaseForm::ShowReportError(const std::string& AText) { ShowMsg(AText, ::TranslateAplText(rstrReports), 1); }

void TBaseForm::ShowAbortedByUser() {
    ShowMsg(::TranslateAplText(rstr_msg_AbortByUser), ::TranslateAplText(rstr_act_DataLoading), 0);
}

bool TBaseForm::AskYesNo(const std::string& AText, const std::string& ACaption) {
    return MessageBox(Handle(), AText, ACaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string TBaseForm::GetNewFileName(const std::string& ABaseName) const { return LongUniqueFileName(ABaseName); }

void TBaseForm::SetBusy(bool AValue) {
    // The state is a flag and not a counter: the first SetBusy(false) enables the form again,
    // however many calls with true came before it.
    if (AValue == FBusy) return;
    FBusy = AValue;
    if (AValue) {
        SetEnabled(false);
        return;
    }
    // Nothing is queued without a screen: the form is enabled again with its active control.
    TWinControl* active = ActiveControl();
    SetEnabled(true);
    if (active != nullptr && active->CanFocus()) SetActiveControl(active);
}

void TBaseForm::Maximize() {
    // Left edge and width are read before the inherited call, since maximizing can change them.
    // The form keeps both and fills the height below the main form: with the main form at top 0
    // and height 120 on a work area of 1040, it gets top 120 and height 920.
    int left = Left(), width = Width();
    TComBaseForm::Maximize();
    TCustomForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    int top = 500, height = 600;
    if (main != nullptr && main != this) {
        top = main->Top() + main->Height();
        height = Screen->WorkAreaHeight() - top;
    }
    SetBounds(left, top, width, height);
}

// --- marks ---------------------------------------------------------------------------------------

bool TBaseForm::GetCheckFldValue(TField* AField) { return ::GetCheckFldValue(AField); }

void TBaseForm::SetCheckFldValue(TField* AField, bool AValue) { ::SetCheckFldValue(AField, AValue); }

// Flips the mark of the current row and posts it. Inactive, empty and read-only Oracle data sets
// are left alone without a message, while a null data set raises an exception.
void TBaseForm::SetRCheck(TDataSet* ADataSet) {
    if (ADataSet == nullptr) throw Exception("TBaseForm.SetRCheck: \r\nDS = nil");
    if (!ADataSet->Active() || ADataSet->IsEmpty()) return;
    if (dynamic_cast<TOraDataSet*>(ADataSet) != nullptr && ADataSet->ReadOnly()) return;
    ADataSet->Edit();
    // Edit on a data set without rows switches to insert. Cancelling here keeps a toggle from
    // creating a new record.
    if (ADataSet->State() == dsInsert) {
        ADataSet->Cancel();
        return;
    }
    TField* field = ADataSet->FieldByName(FRCheckFld);
    SetCheckFldValue(field, !GetCheckFldValue(field));
    if (ADataSet->State() == dsEdit) ADataSet->Post();
}

// Returns false for a field other than the mark field and raises on a null one. True means the
// click belonged to the mark column, even if SetRCheck found nothing it could change.
bool TBaseForm::DoCheckIfNeed(TField* AField) {
    if (AField != nullptr && !SameText(AField->FieldName(), FRCheckFld)) return false;
    if (AField == nullptr) throw Exception("TBaseForm.DoCheckIfNeed: \r\n fld = nil");
    if (AField->DataSet() == nullptr) throw Exception("TBaseForm.DoCheckIfNeed: \r\n fld.DataSet = nil");
    SetRCheck(AField->DataSet());
    return true;
}

// The result tells only that the key was the space bar; the key itself is not changed, and
// DBGridKeyPress leaves it in place too.
bool TBaseForm::CheckOnSpace(Word AKey, TDataSet* ADataSet) {
    if (AKey != VK_SPACE) return false;
    SetRCheck(ADataSet);
    return true;
}

void TBaseForm::DBGridKeyPress(TObject* Sender, Word& Key, TShiftState) {
    auto* grid = dynamic_cast<TCustomGrid*>(Sender);
    TDataSet* ds = grid != nullptr ? GetGridDataSet(grid) : nullptr;
    if (ds != nullptr) CheckOnSpace(Key, ds);
}

void TBaseForm::DBGridCellClick(TObject* Sender, TField* AField) {
    auto* grid = dynamic_cast<TCustomGrid*>(Sender);
    TDataSet* ds = grid != nullptr ? GetGridDataSet(grid) : nullptr;
    if (ds != nullptr && ds->Active() && !ds->IsEmpty()) DoCheckIfNeed(AField);
}

void TBaseForm::DrawCheckBox(TCanvas* ACanvas, const TRect& ARect, bool AChecked) {
    ACanvas->Brush()->SetColor(clMainBackground);
    ACanvas->FillRect(ARect);
    ACanvas->Font()->SetColor(clBlack);
    ACanvas->DrawFrameControl(ARect, DFC_BUTTON, DFCS_BUTTONCHECK | (AChecked ? DFCS_CHECKED : 0));
}

void TBaseForm::DrawCheckHeader(TCanvas* ACanvas, const TRect& ARect) {
    ACanvas->Brush()->SetColor(clMainBackground);
    ACanvas->FillRect(ARect);
    ACanvas->Font()->SetColor(clBlack);
    ACanvas->DrawFrameControl(ARect, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
}

// Returns true when it has painted the cell and false when it has left it untouched. The mark
// column is always painted here: a box with the row's state, or an inactive one when there are no
// records. Other columns are painted only if there are no records and the cell is not selected.
bool TBaseForm::DrawGridCell(TObject*, TCanvas* ACanvas, TField* AField, const TRect& ARect, TGridDrawState AState) {
    bool noRecords = AField != nullptr && AField->DataSet() != nullptr &&
                     (!AField->DataSet()->Active() || AField->DataSet()->IsEmpty());
    if (AField == nullptr) {
        DrawCheckBox(ACanvas, ARect, false);
        return true;
    }
    if (SameText(AField->FieldName(), FRCheckFld)) {
        if (!noRecords) DrawCheckBox(ACanvas, ARect, GetCheckFldValue(AField));
        else DrawCheckHeader(ACanvas, ARect);
        return true;
    }
    if (AState.Contains(gdSelected) || !noRecords) return false;
    ACanvas->Brush()->SetColor(clNotRecord);
    ACanvas->FillRect(ARect);
    ACanvas->TextOut(ARect.Left + 1, ARect.Top + 1, AField->DisplayText());
    return true;
}

// Kind 0 marks all rows, 1 clears them and any other value inverts, which is what
// InvertChecksInGrid relies on with its 3. The form is disabled during the work and enabled again
// on the error path too, since otherwise it would stay locked.
void TBaseForm::BulkGrid(TCustomGrid* AGrid, int AKind) {
    IDBGrid* intf = GetGridInterface(AGrid);
    if (intf == nullptr) {
        ::Beep();
        return;
    }
    SetBusy(true);
    try {
        if (AKind == 0) intf->SelectAll();
        else if (AKind == 1) intf->SelectNone();
        else intf->InvertSelection();
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
}

void TBaseForm::CheckAllInGrid(TCustomGrid* AGrid) { BulkGrid(AGrid, 0); }
void TBaseForm::UncheckAllInGrid(TCustomGrid* AGrid) { BulkGrid(AGrid, 1); }
void TBaseForm::InvertChecksInGrid(TCustomGrid* AGrid) { BulkGrid(AGrid, 3); }

// Works on a data set directly, where BulkGrid needs a grid interface. It and UncheckAllRecords
// differ only in the operation number they give RunSelectDS, and both end the busy state before
// passing an exception on.
void TBaseForm::CheckAllRecords(TDataSet* ADataSet, bool AFlag) {
    SetBusy(true);
    try {
        RunSelectDS(ADataSet, 0, FRCheckFld, AFlag);
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
}

void TBaseForm::UncheckAllRecords(TDataSet* ADataSet, bool AFlag) {
    SetBusy(true);
    try {
        RunSelectDS(ADataSet, 1, FRCheckFld, AFlag);
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
}

// Returns to the former row by the value of the first field, which therefore serves as the key.
// Value and name are copied beforehand, because a refresh replaces the current row. If the value
// was null, no search is made and the cursor stays where the refresh put it.
void TBaseForm::RefreshKeepPosition(TDataSet* ADataSet) {
    if (ADataSet == nullptr || ADataSet->FieldCount() == 0) return;
    TField* first = ADataSet->Fields()[0];
    Variant value = first->IsNull() ? Variant::Null() : first->Value();
    std::string name = first->FieldName();
    ADataSet->DisableControls();
    try {
        ADataSet->Refresh();
    } catch (...) {
        // DisableControls calls are counted by the data set, so each needs its EnableControls;
        // without this one an error would leave the grids frozen.
        ADataSet->EnableControls();
        throw;
    }
    ADataSet->EnableControls();
    if (!value.IsNull()) ADataSet->Locate(name, value, {loPartialKey});
}

void TBaseForm::RefreshToLast(TDataSet* ADataSet) {
    if (ADataSet == nullptr) return;
    ADataSet->DisableControls();
    try {
        ADataSet->Refresh();
        ADataSet->Last();
    } catch (...) {
        ADataSet->EnableControls();
        throw;
    }
    ADataSet->EnableControls();
}

// --- grid services -----------------------------------------------------------------------------------

void TBaseForm::Find() {
    TCustomGrid* grid = GetActiveGrid();
    IDBGrid* intf = grid != nullptr ? GetGridInterface(grid) : nullptr;
    TDataSet* ds = intf != nullptr ? intf->GetDataSet() : nullptr;
    if (ds == nullptr || !ds->Active() || ds->IsEmpty()) return;
    int index = 0;
    // The class name is compared exactly, so only a plain TDBGrid contributes its selected column;
    // for other grids the search starts with index 0.
    auto* dbgrid = grid->ClassName() == "TDBGrid" ? static_cast<TCustomDBGrid*>(grid) : nullptr;
    bool exact = dbgrid != nullptr || grid->ClassName() == "TwwDBGrid";
    if (exact && dbgrid != nullptr && dbgrid->SelectedField() != nullptr) index = dbgrid->SelectedField()->Index();
    _FindByDBGridExB(ds, grid->Hint(), index);
    // The index is checked against the field count again before the column is selected, because
    // the search may leave a value that fits no field.
    if (dbgrid != nullptr && index >= 0 && index < ds->FieldCount()) dbgrid->SetSelectedField(ds->Fields()[index]);
}

void TBaseForm::Sort() {
    TCustomGrid* grid = GetActiveGrid();
    IDBGrid* intf = grid != nullptr ? GetGridInterface(grid) : nullptr;
    if (intf == nullptr) return;
    if (auto* q = dynamic_cast<TOraQuery*>(intf->GetDataSet())) _SortDBGridB(q, grid->Hint());
    else ShowKindMsg(::TranslateAplText(rstr_msg_ImpossibleDatasForSorting), 0);
}

void TBaseForm::Filter() {
    TCustomGrid* grid = GetActiveGrid();
    IDBGrid* intf = grid != nullptr ? GetGridInterface(grid) : nullptr;
    if (intf == nullptr) return;
    TDataSet* ds = intf->GetDataSet();
    bool main = ds == FMainQuery;
    // The main query's filter state is passed in as 1 or 0 and read back from mode afterwards;
    // other data sets use 2 and their state is not remembered.
    int mode = main ? (FShowFiltered ? 1 : 0) : 2;
    _FilterByDBGridD(mode, intf, grid->Hint());
    if (main) FShowFiltered = mode == 1;
}

void TBaseForm::Report() {
    TCustomGrid* grid = GetActiveGrid();
    IDBGrid* intf = grid != nullptr ? GetGridInterface(grid) : nullptr;
    TDataSet* ds = intf != nullptr ? intf->GetDataSet() : nullptr;
    if (ds == nullptr || !ds->Active() || ds->IsEmpty()) return;
    TDataSet* detail = FindDetailDataSet(ds);
    TCustomGrid* detailGrid = detail != nullptr ? FindGridOfDataSet(detail) : nullptr;
    // A detail shown in the very grid the report starts from is dropped, so the same grid is not
    // reported twice.
    IDBGrid* detailIntf = detailGrid != nullptr && detailGrid != grid ? GetGridInterface(detailGrid) : nullptr;
    GridToReport(intf, detailIntf);
}

void TBaseForm::GridToReport(IDBGrid* AGrid1, IDBGrid* AGrid2, const std::string& ATitle) {
    Assert(AGrid1 != nullptr, "grid1 = nil");
    // An empty title falls back on the form's caption. With no rows in the first grid nothing is
    // reported at all, while a missing second data set leads to a report on one grid.
    std::string title = ATitle.empty() ? Caption() : ATitle;
    TDataSet* ds1 = AGrid1->GetDataSet();
    if (ds1 == nullptr || !ds1->Active() || ds1->IsEmpty()) return;
    TDataSet* ds2 = AGrid2 != nullptr ? AGrid2->GetDataSet() : nullptr;
    std::string hint1 = AGrid1->GetGrid() != nullptr ? AGrid1->GetGrid()->Hint() : std::string();
    std::string hint2 = AGrid2 != nullptr && AGrid2->GetGrid() != nullptr ? AGrid2->GetGrid()->Hint() : std::string();
    if (ds2 == nullptr) {
        GridReport(ds1, nullptr, hint1, hint2, title);
        return;
    }
    // The grid's data source is remembered and put back both after success and after an error, so
    // that a report working with two data sets cannot leave the grid attached to another one.
    TDataSource* source = AGrid1->GetDataSource();
    try {
        GridReport(ds1, ds2, hint1, hint2, title);
    } catch (...) {
        if (AGrid1->GetDataSource() != source) AGrid1->SetDataSource(source);
        throw;
    }
    if (AGrid1->GetDataSource() != source) AGrid1->SetDataSource(source);
}

void TBaseForm::UpdateActions(TDataSet* ADataSet) {
    // Bof and Eof both true mean an empty data set. Find and report are hidden in that case, not
    // just disabled.
    bool records = ADataSet != nullptr && ADataSet->Active() && !(ADataSet->Bof() && ADataSet->Eof());
    if (TCustomAction* a = Action("pFind")) a->SetVisible(records);
    if (TCustomAction* a = Action("pReport")) a->SetVisible(records);
}

void TBaseForm::GetAllCaptions(TObject*, TStringList* AList) {
    AList->Add(::TranslateAplText(rstrAll));
    AList->Add("Все");
}

// --- glyphs and captions -------------------------------------------------------------------------

void TBaseForm::LoadGlyphs() {
    TComBaseForm::LoadGlyphs();
    TImageList* images = ImageList1();
    if (images == nullptr) return;
    images->Clear();
    // Images are added in the order of the table, and that order gives them their index: image 3
    // is bitmap 5 and image 8 is bitmap 4. Clearing the list first keeps the indexes right when
    // the glyphs are loaded again.
    for (int id : kImageBitmaps) {
        TBitmapRes res = LoadResBitmap(id);
        TBitmap bitmap(res.Library, res.ResId, res.NumGlyphs);
        images->AddMasked(&bitmap, kMaskColor);
    }
}

void TBaseForm::SetCaptions() {
    TComBaseForm::SetCaptions();
    struct TActionText {
        const char* Name;
        const TResString* Text;
    } texts[] = {{"pFind", &rstr_to_Search},     {"pSort", &rstr_to_Sort},         {"pReport", &rstrReport},
                 {"pFilter", &rstr_to_Filter},   {"pFirst", &rstr_to_FirstRec},    {"pPrev", &rstr_to_PriorRec},
                 {"pNext", &rstr_to_NextRec},    {"pLast", &rstr_to_LastRec},      {"pRefresh", &rstr_to_RefreshData}};
    for (const TActionText& t : texts)
        if (TCustomAction* a = Action(t.Name)) {
            a->SetCaption(::TranslateAplText(*t.Text));
            a->SetHint(t.Text->Text);
        }
    // Runs after the captions have been set, so a later translation pass does not work on texts
    // that are already translated.
    for (const char* name : kBaseResourceComponents)
        if (TComponent* c = FindComponent(name)) ExcludeFromTranslation(c);
}

// --- handlers ------------------------------------------------------------------------------------

void TBaseForm::FormCreate(TObject* Sender) {
    TComBaseForm::FormCreate(Sender);
    // SettDBGrid creates filter buttons only when this is set. Grids are set up after the create
    // handler, so a form whose handler does not reach this method gets none.
    FCreateHandlerRan = true;
}

void TBaseForm::FormShow(TObject* Sender) {
    TComBaseForm::FormShow(Sender);
    TCustomGrid* grid = GetCurrentGrid();
    if (grid != nullptr && grid->CanFocus()) grid->SetFocus();
}

void TBaseForm::FormActivate(TObject*) {}

void TBaseForm::FormClose(TObject* Sender, TCloseAction& Action) {
    TComBaseForm::FormClose(Sender, Action);
    // Saves while the form and its queries still exist, and sets the flag that stops
    // BeforeDestruction from saving again.
    DoSaveSettings();
}

void TBaseForm::FormCloseQuery(TObject*, bool& CanClose) {
    // False from Construct to AfterConstruction, so a form that is still being built refuses to
    // close and shows the busy text.
    CanClose = FCloseAllowed;
    if (!CanClose) ShowMsg(FBusyText, CaseMessageTxt("Закрытие окна", "Closing of the window"), 0);
}

void TBaseForm::FormDestroy(TObject* Sender) { TComBaseForm::FormDestroy(Sender); }

void TBaseForm::ActionList1Update(TBasicAction*, bool&) {
    TCustomGrid* grid = GetActiveCustomGrid();
    IDBGrid* intf = grid != nullptr ? GetGridInterface(grid) : nullptr;
    // Without an active grid the actions keep their last state; they are not hidden.
    if (intf != nullptr) UpdateActions(intf->GetDataSet());
}

// Tells the user that a session other than the expected one is connecting and lists the data sets
// attached to it, which helps to find the component that was not bound. The connection itself is
// not stopped.
void TBaseForm::AnotherBeforeConnect(TObject* Sender) {
    auto* session = dynamic_cast<TOraSession*>(Sender);
    std::string name = session != nullptr ? session->Name() : std::string();
    std::string server = session != nullptr ? session->Server() : std::string();
    std::string text = CaseMessageTxt("ВНИМАНИЕ: " + Name() + ". Прошел лишний коннект (TOraSession = " + name +
                                          ", Server = " + server + ")," + "\r\n" + "для наборов данных: ",
                                      "ATTENTION: " + Name() + ". Superfluous connection (TOraSession = " + name +
                                          ", Server = " + server + ")," + "\r\n" + "for data sets: ");
    text += "\r\n";
    for (int i = 0; session != nullptr && i < session->DataSetCount(); ++i) text += session->DataSets(i)->Name() + "\r\n";
    ShowKindMsg(text, 0);
}

void TBaseForm::FilterRadioButtonClick(TObject* Sender) {
    auto* group = dynamic_cast<TCustomRadioGroup*>(Sender);
    Assert(group != nullptr, "TBaseForm.FilterRadioButtonClick: Sender <> TRadioGroup!!!");
    TStringList all;
    // Find searches a sorted list, so sorting is switched on before the captions are added.
    all.SetSorted(true);
    GetAllCaptions(Sender, &all);
    for (int i = 0; i < group->ButtonCount(); ++i) {
        TGroupButton* b = group->Buttons(i);
        int at = 0;
        bool isAll = all.Find(b->Caption(), at);
        // Only a checked button that really restricts the data is highlighted; a checked "all"
        // button keeps the normal text colour, as the unchecked ones do.
        b->Font()->SetColor(b->Checked() && !isAll ? clHotCaption : clWindowText);
        b->Repaint();
    }
}

void TBaseForm::PopupMenu1Popup(TObject* Sender) {
    // Abort raises the silent exception, so outside a grid the menu does not open and the former
    // handler is not called.
    if (GetActiveCustomGrid() == nullptr) Abort();
    if (FOldPopup) FOldPopup(Sender);
}

void TBaseForm::EmptyActionExecute(TObject*) {}
void TBaseForm::pFindExecute(TObject*) { Find(); }
void TBaseForm::pSortExecute(TObject*) { Sort(); }
void TBaseForm::pReportExecute(TObject*) { Report(); }
void TBaseForm::pFilterExecute(TObject*) { Filter(); }

// Runs one cursor movement on the active grid's data set. Only errors while finding the data set
// are swallowed; an error of the movement itself, such as a failed refresh, reaches the caller.
// The parameter is a plain function pointer, so the lambdas passed in must not capture anything.
void TBaseForm::Navigate(void (*Move)(TDataSet*)) {
    TDataSet* ds = nullptr;
    try {
        TCustomGrid* grid = GetActiveGrid();
        ds = grid != nullptr ? DataSetOfGrid(grid) : nullptr;
    } catch (const std::exception&) {
        return;
    }
    if (ds != nullptr) Move(ds);
}

void TBaseForm::pFirstExecute(TObject*) { Navigate([](TDataSet* ds) { ds->First(); }); }
void TBaseForm::pPrevExecute(TObject*) { Navigate([](TDataSet* ds) { ds->Prior(); }); }
void TBaseForm::pNextExecute(TObject*) { Navigate([](TDataSet* ds) { ds->Next(); }); }
void TBaseForm::pLastExecute(TObject*) { Navigate([](TDataSet* ds) { ds->Last(); }); }
void TBaseForm::pRefreshExecute(TObject*) { Navigate([](TDataSet* ds) { ds->Refresh(); }); }

void TBaseForm::DBGridMouseWheel(TObject* Sender, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    TDataSet* ds = nullptr;
    try {
        auto* grid = dynamic_cast<TCustomGrid*>(Sender);
        TDataSource* src = grid != nullptr ? DataSourceOfGrid(grid) : nullptr;
        ds = src != nullptr ? src->DataSet() : nullptr;
    } catch (const std::exception&) {
        return;
    }
    if (ds == nullptr || !ds->Active()) return;
    // One wheel event moves one record, whatever the size of the delta: 120 and 240 both step back
    // once. Zero counts as downward.
    if (WheelDelta <= 0) ds->Next();
    else ds->Prior();
    // Set only after the cursor has moved, so the grid does not scroll a second time; with a
    // closed or missing data set the event is left to the grid.
    Handled = true;
}

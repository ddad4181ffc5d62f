/*
 * Runs a report module that lives as long as its interface references and feeds it from an Oracle
 * work query. Preparation reads the user and the emitent through stored procedures and puts them
 * into the report's dictionary before the base class prepares. Counting then either walks a list
 * of items, filled from the data sets when none was supplied, or makes a single pass without an
 * item; both go through RunCount, which handles progress, timing and errors. For an item,
 * OnSetParams sets up the work query, the query is run and OnAfterCount receives it. The data sets
 * belong to others, so free notifications clear the pointers to them.
 */
#include "FormReposit/EXLBaseTWComReport.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uOraFunctions.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/Format.h"
#include "win/Files.h"
#include "win/Windows.h"

#include <vector>

// The two handlers are registered under text names, so renaming a method here means changing the
// string that is used to look it up as well.
VCL_IMPLEMENT_CLASS(TEXLBaseTWComReportDM, TEXLOraBaseReportDM,
                    TClassBuilder<TEXLBaseTWComReportDM>(m)
                        .Method("DataModuleCreate", &TEXLBaseTWComReportDM::DataModuleCreate)
                        .Method("DataModuleDestroy", &TEXLBaseTWComReportDM::DataModuleDestroy);)

namespace {

const char* const kCrLf = "\r\n";

std::string MessageOf(const std::exception& E) {
    if (const auto* e = dynamic_cast<const Exception*>(&E)) return e->Message();
    return E.what();
}

}  // namespace

// --- IEXLReportDMPtr ----------------------------------------------------------------------------------

IEXLReportDMPtr::IEXLReportDMPtr(IEXLReportDM* Intf) : FIntf(Intf) {
    // A raw pointer handed in gains a reference of its own; the caller's reference, if there is
    // one, stays the caller's to release.
    if (FIntf != nullptr) FIntf->_AddRef();
}

IEXLReportDMPtr::IEXLReportDMPtr(const IEXLReportDMPtr& Other) : FIntf(Other.FIntf) {
    if (FIntf != nullptr) FIntf->_AddRef();
}

// The reference changes hands without touching the count, and the emptied source then has nothing
// to release.
IEXLReportDMPtr::IEXLReportDMPtr(IEXLReportDMPtr&& Other) noexcept : FIntf(Other.FIntf) { Other.FIntf = nullptr; }

// The parameter is already a copy or a moved value, so after the swap its destructor releases the
// old interface. Assigning a pointer to itself works for the same reason: the copy holds a
// reference meanwhile.
IEXLReportDMPtr& IEXLReportDMPtr::operator=(IEXLReportDMPtr Other) noexcept {
    std::swap(FIntf, Other.FIntf);
    return *this;
}

IEXLReportDMPtr::~IEXLReportDMPtr() {
    // An exception leaving a destructor would end the program, so a failure to free the module is
    // shown in a message box and goes no further.
    try {
        Release();
    } catch (const std::exception& e) {
        MsgBoxDef(MessageOf(e), 1);
    } catch (...) {
        MsgBoxDef("IEXLReportDM._Release: the report module failed to free itself", 1);
    }
}

void IEXLReportDMPtr::Release() {
    IEXLReportDM* intf = FIntf;
    // Cleared before the call, because _Release may destroy the module and run code that comes
    // back to this pointer.
    FIntf = nullptr;
    if (intf != nullptr) intf->_Release();
}

// --- TTickInfo ------------------------------------------------------------------------------------------

void TTickInfo::Start() {
    FRunning = true;
    FStart = std::chrono::steady_clock::now();
}

void TTickInfo::Stop() {
    FStop = std::chrono::steady_clock::now();
    FRunning = false;
}

// While the clock runs, the time up to now is returned; after Stop, the fixed span. The steady
// clock keeps a change of the system time out of the result.
int64_t TTickInfo::Elapsed() const {
    const auto end = FRunning ? std::chrono::steady_clock::now() : FStop;
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - FStart).count();
}

// Minutes, seconds and milliseconds, of which just the last are padded: 125042 ms gives 2, 5 and
// 42, shown as "2:5:042".
std::string TTickInfo::ElapsedText(int64_t Milliseconds) {
    return Format("%d:%d:%.3d", {static_cast<long long>(Milliseconds / 60000),
                                  static_cast<long long>((Milliseconds % 60000) / 1000),
                                  static_cast<long long>(Milliseconds % 1000)});
}

// --- construction ---------------------------------------------------------------------------------------

// The creator does not own the module: the module lives as long as its interface references.
TEXLBaseTWComReportDM::TEXLBaseTWComReportDM(TComponent* AOwner, TOraSession* ASession, const std::string& ASchema,
                                             TDataSet* ADataSet)
    : TEXLOraBaseReportDM(nullptr, ASession, ASchema), FCreator(AOwner), FCreateDataSet(ADataSet) {
    // The base class gets no owner, so nothing else would tell the module that its creator or data
    // set is gone; the notification lets it drop the pointer in time.
    if (FCreator != nullptr) FCreator->FreeNotification(this);
    if (FCreateDataSet != nullptr) FCreateDataSet->FreeNotification(this);
}

TEXLBaseTWComReportDM::~TEXLBaseTWComReportDM() {
    // Pointers to components freed earlier were set to null in Notification, so what is left here
    // can still be called.
    for (TComponent* c : {FCreator, static_cast<TComponent*>(FCreateDataSet), static_cast<TComponent*>(DataSet),
                          static_cast<TComponent*>(MasterDataSet)})
        if (c != nullptr) c->RemoveFreeNotification(this);
}

void TEXLBaseTWComReportDM::Construct() {
    TEXLOraBaseReportDM::Construct();
    MasterDataSet = nullptr;
    SetDataSet(FCreateDataSet);
}

void TEXLBaseTWComReportDM::AfterConstruction() {
    TEXLOraBaseReportDM::AfterConstruction();
    FindWorkQuery();
}

void TEXLBaseTWComReportDM::Notification(TComponent* AComponent, TOperation Operation) {
    TEXLOraBaseReportDM::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Separate tests without else, because one component may sit in several fields, as the data
    // set given at creation does in FCreateDataSet and DataSet.
    if (AComponent == FCreator) FCreator = nullptr;
    if (AComponent == FCreateDataSet) FCreateDataSet = nullptr;
    if (AComponent == DataSet) DataSet = nullptr;
    if (AComponent == MasterDataSet) MasterDataSet = nullptr;
    if (AComponent == FGetUserProc) FGetUserProc = nullptr;
    if (AComponent == FInfEmitentProc) FInfEmitentProc = nullptr;
    if (AComponent == FDefaultQuery) FDefaultQuery = nullptr;
}

// Must be called after the field has its new value: the old data set loses its notification only
// if no other field still holds it. If it stayed in MasterDataSet, for instance, dropping it here
// would leave that pointer dangling later.
void TEXLBaseTWComReportDM::Watch(TDataSet* Old, TDataSet* New) {
    if (Old == New) return;
    if (Old != nullptr && Old != FCreateDataSet && Old != DataSet && Old != MasterDataSet)
        Old->RemoveFreeNotification(this);
    if (New != nullptr) New->FreeNotification(this);
}

void TEXLBaseTWComReportDM::DataModuleCreate(TObject* /*Sender*/) {
    EmitentInfo = std::make_unique<TStringList>();
    ItemList = std::make_unique<TDBItemListEx>();
    OpenMode.Include(omOpen);
    SetCountMode(true);
    CountedItems = 0;
}

void TEXLBaseTWComReportDM::DataModuleDestroy(TObject* /*Sender*/) {
    // Items may point to the module's own list or to one supplied from outside. Just the own list
    // is about to be freed, so only then is the pointer cleared.
    if (Items == ItemList.get()) Items = nullptr;
    ItemList.reset();
    EmitentInfo.reset();
}

void TEXLBaseTWComReportDM::Init() {
    TEXLOraBaseReportDM::Init();
    // Both entries start out blank and receive their values in Prepare.
    AddFieldToDict("Emitent", "");
    AddFieldToDict("UserName", "");
    QueryEntry = new TScrollComponent(ComponentRegistry(), TCustomOraQuery::StaticClass());
}

void TEXLBaseTWComReportDM::Done() {
    TEXLOraBaseReportDM::Done();
    // FreeAndNil leaves null behind, so the getters would create the procedures again if they were
    // asked after this.
    FreeAndNil(FGetUserProc);
    FreeAndNil(FInfEmitentProc);
}

// --- the reference count ---------------------------------------------------------------------------------

int TEXLBaseTWComReportDM::QueryInterface(std::string_view IID, void** Obj) {
    if (Obj == nullptr) return E_NOINTERFACE;
    // Both identifiers yield the same pointer, as COM asks of the identity of an object, and the
    // caller receives a reference it has to release.
    if (SameText(IID, IID_IEXLReportDM) || SameText(IID, IID_IUnknown)) {
        *Obj = static_cast<IEXLReportDM*>(this);
        _AddRef();
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

int TEXLBaseTWComReportDM::_AddRef() {
    DebugTrace("$$ before " + Name() + "." + ClassName() + "._Addref  RefCount=" + IntToStr(RefCount));
    ++RefCount;
    DebugTrace("$$ after " + Name() + "." + ClassName() + "._AddRef  RefCount=" + IntToStr(RefCount));
    return RefCount;
}

int TEXLBaseTWComReportDM::_Release() {
    DebugTrace("$$ Before " + Name() + "." + ClassName() + "._Release  RefCount=" + IntToStr(RefCount));
    // The count stops at zero, so a surplus release can't make it negative.
    if (RefCount > 0) --RefCount;
    // Taken into a local because Free destroys this object; after that call no member may be read,
    // and the last trace uses a plain string.
    const int result = RefCount;
    DebugTrace(Format("_Release: RefCount=%d result=%d", {RefCount, result}));
    // a module already on its way out (a reference taken and dropped while it is freed) is freed once
    if (RefCount == 0 && !ComponentState().Contains(csDestroying)) {
        DebugTrace(Name() + ": RefCount=0, deleting object...");
        Free();
        DebugTrace("object: deleted");
        return 0;
    }
    DebugTrace("$$ After " + Name() + "." + ClassName() + "._Release:  RefCount=" + IntToStr(result));
    return result;
}

// --- interface operations -----------------------------------------------------------------------------------

void TEXLBaseTWComReportDM::SetPeriod(TDateTime Begin, TDateTime End) { TEXLOraBaseReportDM::SetPeriod(Begin, End); }

void TEXLBaseTWComReportDM::SetTitle(const std::string& Value) { TEXLOraBaseReportDM::SetTitle(Value); }

void TEXLBaseTWComReportDM::Execute() { TEXLOraBaseReportDM::Execute(); }

void TEXLBaseTWComReportDM::SetDataSet(TDataSet* Value) {
    TDataSet* old = DataSet;
    DataSet = Value;
    // Runs after the assignment, since Watch compares the old data set with the fields as they are
    // now.
    Watch(old, Value);
}

void TEXLBaseTWComReportDM::SetMasterDataSet(TDataSet* Value) {
    TDataSet* old = MasterDataSet;
    MasterDataSet = Value;
    Watch(old, Value);
    // Setting a master also switches master mode on, and passing null switches it off, so a
    // different choice through SetUseMaster must come after this call.
    SetUseMaster(Value != nullptr);
}

void TEXLBaseTWComReportDM::SetUseMaster(bool Value) { UseMaster = Value; }

int TEXLBaseTWComReportDM::Save(const std::string& AFileName) {
    try {
        return DoSave(AFileName);
    } catch (const std::exception& e) {
        // The handler is told first but can't suppress the error; the caller still receives the
        // exception.
        if (OnSaveError) OnSaveError(MessageOf(e), this);
        throw;
    }
}

int TEXLBaseTWComReportDM::SaveToFolder(const std::string& Folder, const std::string& Ext) {
    // the title is data: it never names a folder of its own
    const std::string name = MakeValidPathFileName(MakeValidFileName(GetTitle(), false));
    // A trailing delimiter is removed and one is added, so a folder given with or without it leads
    // to the same path. Ext is appended as it is and must bring its own dot.
    return Save(ExcludeTrailingPathDelimiter(Folder) + PathDelim + name + Ext);
}

// --- the work query ---------------------------------------------------------------------------------------

TCustomOraQuery* TEXLBaseTWComReportDM::GetWorkQuery() { return FDefaultQuery; }

TClass TEXLBaseTWComReportDM::DefaultQueryClass() { return TCustomOraQuery::StaticClass(); }

bool TEXLBaseTWComReportDM::ShowTiming() { return false; }

void TEXLBaseTWComReportDM::FindWorkQuery() {
    FDefaultQuery = nullptr;
    TClass cls = DefaultQueryClass();
    if (cls == nullptr || QueryEntry == nullptr) return;
    // The search runs from the end, so the last entry of QueryEntry that descends from the wanted
    // class becomes the work query. Without a match it stays null, which CountItem allows for.
    for (int i = QueryEntry->Count() - 1; i >= 0; --i) {
        auto* q = dynamic_cast<TCustomOraQuery*>(QueryEntry->GetItem(i));
        if (q != nullptr && q->InheritsFrom(cls)) {
            FDefaultQuery = q;
            return;
        }
    }
}

// Returns null on any failure, with the half-made component freed. The callers decide what that
// means: ExecGetUser raises an error, ReadEmitentInfo goes on without the data.
TOraStoredProc* TEXLBaseTWComReportDM::CreateStoredProc(const std::string& AName) {
    TOraStoredProc* proc = New<TOraStoredProc>(this);
    try {
        proc->SetSession(Session);
        std::string name = AName;
        fSetShemaName(name, Schema);
        proc->SetStoredProcName(name);
        proc->Prepare();
    } catch (...) {
        proc->Free();
        return nullptr;
    }
    return proc;
}

TOraStoredProc* TEXLBaseTWComReportDM::GetUserProc() {
    // A failed creation leaves the field null, so the next call tries again; a success is kept
    // until Done.
    if (FGetUserProc == nullptr) FGetUserProc = CreateStoredProc("xxxx.GET_USER");
    return FGetUserProc;
}

TOraStoredProc* TEXLBaseTWComReportDM::GetInfEmitentProc() {
    if (FInfEmitentProc == nullptr) FInfEmitentProc = CreateStoredProc("xxxx.PARAM_PACK.INF_EMITENT");
    return FInfEmitentProc;
}

// With both modes set, a stored procedure without a cursor parameter is executed and anything else
// is opened. Open alone opens, exec alone executes, and with neither the query isn't run and the
// result is true. After an open, the result tells whether the query is active.
bool TEXLBaseTWComReportDM::OpenWorkQuery(TCustomOraQuery* Query) {
    const bool open = OpenMode.Contains(omOpen), exec = OpenMode.Contains(omExec);
    if (open && exec) {
        auto* proc = dynamic_cast<TOraStoredProc*>(Query);
        if (proc != nullptr && !proc->HasCursorParam()) {
            proc->ExecProc();
            return true;
        }
        Query->Open();
        return Query->Active();
    }
    if (open) {
        Query->Open();
        return Query->Active();
    }
    if (exec) Query->Execute();
    return true;
}

// --- preparation --------------------------------------------------------------------------------------------

void TEXLBaseTWComReportDM::ExecGetUser() {
    TOraStoredProc* proc = GetUserProc();
    if (proc == nullptr)
        throw Exception("TEXLBaseTWComReportDM.ExecGetUser: the procedure \"" + Schema +
                        ".GET_USER\" is not available");
    proc->ExecProc();
    UserName = proc->ParamByName("RESULT")->AsString();
}

void TEXLBaseTWComReportDM::ReadEmitentInfo() {
    TOraStoredProc* proc = GetInfEmitentProc();
    if (proc == nullptr) return;
    try {
        // The procedure object is kept between calls, so it is closed before it is opened again;
        // otherwise the rows of the former run would be read.
        proc->Close();
        proc->Prepare();
        proc->Open();
        // Without a record the user gets a message and preparation continues, with the firm, code
        // and mark left at their former values.
        if (proc->RecordCount() > 0) {
            proc->First();
            FirmName = proc->FieldByName("FIRM_NAME")->AsString();
            EmitentCode = proc->FieldByName("EMITENT")->AsInteger();
            Mark = proc->FieldByName("MARK")->AsInteger();
            // The whole record is kept as "FIELD=value" lines, so that other fields can be found
            // by name without a new query.
            for (TField* f : proc->Fields()) EmitentInfo->Add(f->FieldName() + "=" + f->AsString());
        } else {
            ShowMessageBox(TranslateAplText(rstrNoRecords), "InfEmitentProc", 0);
        }
    } catch (const std::exception& e) {
        ShowMessageBox(kCrLf + Trim(MessageOf(e)), Name() + ": " + proc->StoredProcName() + ".Open", 0);
        throw;
    }
}

void TEXLBaseTWComReportDM::PrepareData() { TEXLOraBaseReportDM::PrepareData(); }

void TEXLBaseTWComReportDM::Prepare() {
    // The order matters: the user and the emitent are read first, then entered in the dictionary,
    // and only then does the base class prepare with the entries in place.
    ExecGetUser();
    ReadEmitentInfo();
    // The code is put before the firm name in the resource text: code 57 and firm Alpha turn "%s"
    // into "[0057]Alpha", padded to four digits.
    const std::string pattern = StringReplaceAll(std::string(rrstr_fmt_Emitent), "%s", "[%.4d]%s", true);
    AddFieldToDict("Emitent", Format(pattern, {EmitentCode, FirmName}));
    AddFieldToDict("UserName", UserName);
    TEXLOraBaseReportDM::Prepare();
}

// --- the item loop ------------------------------------------------------------------------------------------

void TEXLBaseTWComReportDM::SetCountMode(bool Value) {
    CountMode = Value;
    if (Value)
        CountMethod = [this] { CountData(); };
    else
        CountMethod = [this] { CountSingle(); };
}

void TEXLBaseTWComReportDM::DoCountData() {
    if (CountMethod) CountMethod();
}

// A list already in Items is used as it is; otherwise the own list is filled and Items is pointed
// at it, so a later run counts the same list without loading again.
void TEXLBaseTWComReportDM::CountData() {
    RunCount([this] {
        TDBItemList* list = Items;
        if (list == nullptr) {
            Assert(ItemList != nullptr, "TEXLBaseTWComReportDM.CountData: ItemList = nil");
            ShowProgress(TranslateAplText(rstr_act_DataLoading) + "...", 0);
            FillList(ItemList.get());
            list = ItemList.get();
            Items = ItemList.get();
            RestartProgress(TranslateAplText(rstr_act_DataCounting), list->Count());
        } else {
            ShowProgress(TranslateAplText(rstr_act_DataCounting), list->Count());
        }
        for (int i = 0; i < list->Count(); ++i) {
            TDBItem* item = list->Items(i);
            if (item == nullptr) throw Exception("CountData: item = nil");
            SetProgressText(item->GetText());
            ++CountedItems;
            CountItem(item);
            // A false result is the user's wish to stop. The progress window is closed before
            // UserBreak, and RunCount tells this case from a real error.
            if (!StepProgress(item->GetText())) {
                HideProgress();
                UserBreak();
            }
        }
    });
}

void TEXLBaseTWComReportDM::CountSingle() {
    RunCount([this] {
        ShowProgress(TranslateAplText(rstr_act_DataCounting), 1);
        ++CountedItems;
        // There is no item in this mode, so handlers of OnSetParams and OnAfterCount have to
        // accept null.
        CountItem(nullptr);
        if (!StepProgress(TranslateAplText(rstr_act_DataCounting))) {
            HideProgress();
            UserBreak();
        }
    });
}

// Wraps Body so that hiding the progress and AfterCountData happen after success and after a
// standard exception alike. An error in BeforeCountData comes before that protection and leaves
// without either.
void TEXLBaseTWComReportDM::RunCount(const std::function<void()>& Body) {
    BeforeCountData();
    std::unique_ptr<TTickInfo> tick;
    if (ShowTiming()) {
        tick = std::make_unique<TTickInfo>();
        tick->Start();
        Beep();
    }
    auto finish = [this, &tick] {
        HideProgress();
        AfterCountData();
        if (tick) {
            // The clock stops after AfterCountData, so the time shown includes that step but not
            // BeforeCountData.
            tick->Stop();
            Beep();
            ShowMsg("Class: " + ClassName() + kCrLf + "Report: \"" + Title + "\"" + kCrLf + "Time creation: " + kCrLf +
                        TTickInfo::ElapsedText(tick->Elapsed()),
                    2);
        }
    };
    try {
        Body();
    } catch (const std::exception& e) {
        // A break by the user is passed on without a message, any other error is shown first; in
        // both cases the caller sees the exception.
        if (!IsUserBreak(e)) ShowMessageBox(kCrLf + Trim(MessageOf(e)), "TEXLBaseTWComReportDM.CountData:", 0);
        finish();
        throw;
    }
    finish();
}

void TEXLBaseTWComReportDM::CountItem(TDBItem* Item) {
    TCustomOraQuery* q = GetWorkQuery();
    // Without OnSetParams the query isn't run, but OnAfterCount is still called, and its query
    // argument may be null.
    if (OnSetParams && q != nullptr) {
        // closed first, so that the next item's run is read and not the last one's rows kept
        q->Close();
        q->UnPrepare();
        OnSetParams(Item, q);
        q->Prepare();
        OpenWorkQuery(q);
    }
    if (OnAfterCount) OnAfterCount(Item, q);
}

std::unique_ptr<TDBItem> TEXLBaseTWComReportDM::CreateItem(TDataSet* /*Master*/, TDataSet* ADataSet) {
    return TDBItem::CreateID(static_cast<double>(ADataSet->FieldByName("ID")->AsInteger()),
                             ADataSet->FieldByName("NAME")->AsString());
}

void TEXLBaseTWComReportDM::StepLoading() {
    if (!StepProgress(TranslateAplText(rstr_act_DataLoading))) {
        HideProgress();
        UserBreak();
    }
}

// Four cases: without a master, the current record or the rows marked "+"; with a master, every
// row of DataSet for the current master record, or for each master record marked "+" in turn.
void TEXLBaseTWComReportDM::FillList(TDBItemList* List) {
    Assert(List != nullptr, "TEXLBaseTWComReportDM.FillList: List = nil");
    if (!UseMaster) {
        Assert(DataSet != nullptr, "TEXLBaseTWComReportDM.FillList: DataSet = nil");
        if (UseCurrentRecord)
            List->Add(CreateItem(MasterDataSet, DataSet));
        else
            FillListFromDataSet(List, false);
        return;
    }
    if (UseCurrentRecord) {
        FillListFromDataSet(List, true);
        return;
    }
    if (MasterDataSet == nullptr) throw Exception(std::string("TEXLCorvaneReportDM.FillList:") + kCrLf + "MasterDataSet = nil");
    Assert(DataSet != nullptr, "TEXLBaseTWComReportDM.FillList: DataSet = nil");
    std::vector<TDataSet*> details;
    MasterDataSet->GetDetailDataSets(details);
    std::vector<TBookmark> detailMarks;
    // Moving the master also moves its detail data sets, so their positions are saved along with
    // its own.
    for (TDataSet* d : details) detailMarks.push_back(d->GetBookmark());
    TBookmark masterMark = MasterDataSet->GetBookmark();
    auto restore = [&] {
        // The master goes back first, because its move would reposition the details again and undo
        // what was restored in them.
        if (MasterDataSet->BookmarkValid(masterMark)) GotoBookmarkEx(MasterDataSet, masterMark);
        for (size_t i = 0; i < details.size(); ++i)
            if (details[i]->BookmarkValid(detailMarks[i])) GotoBookmarkEx(details[i], detailMarks[i]);
    };
    try {
        MasterDataSet->First();
        const int n = MasterDataSet->RecordCount();
        for (int i = 0; i < n; ++i) {
            if (MasterDataSet->FieldByName("RCHECK")->AsString() == "+") FillListFromDataSet(List, true);
            // The cursor stays on the last record instead of running past it. Progress steps at
            // records 1, 21, 41 and so on, which also gives the user a chance to stop.
            if (i != n - 1) MasterDataSet->Next();
            if (i % 20 == 0) StepLoading();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TEXLBaseTWComReportDM::FillListFromDataSet(TDBItemList* List, bool AllRows) {
    TBookmark mark = DataSet->GetBookmark();
    auto restore = [&] {
        if (DataSet->BookmarkValid(mark)) DataSet->GotoBookmark(mark);
    };
    try {
        DataSet->First();
        const int n = DataSet->RecordCount();
        int c = 0;
        while (!DataSet->Eof()) {
            // The mark is read only when neither AllRows nor a master data set is given, so in the
            // other cases DataSet needs no RCHECK field.
            if (AllRows || MasterDataSet != nullptr || DataSet->FieldByName("RCHECK")->AsString() == "+")
                List->Add(CreateItem(MasterDataSet, DataSet));
            ++c;
            if (c % 20 == 0) StepLoading();
            // Outside master mode the loop ends after the number of rows counted at the start,
            // without a last Next; in master mode it runs until the end of the data set.
            if (!UseMaster && c == n) break;
            DataSet->Next();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

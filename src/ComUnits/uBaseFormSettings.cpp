/*
 * Shows a filter button on a grid while its query is filtered by SQL, and separately keeps a keyed
 * queue of files to be e-mailed. TDBGridOfQuery chains itself into the grid's data set change and
 * into the data set's AfterOpen and AfterClose, and puts the earlier handlers back when it lets
 * go. Its THolder receives the free notifications and clears the pointers to whatever is freed
 * first. TFilesForEMail gathers files under a key, with one address for each entry.
 */
#include "ComUnits/uBaseFormSettings.h"

#include "ComUnits/uComFunctions.h"

#include "oracle/Ora.h"
#include "vcl/ActnList.h"
#include "vcl/ImgList.h"

// Receives free notifications on behalf of its TDBGridOfQuery and owns the button, so freeing the
// holder frees the button too.
class TDBGridOfQuery::THolder : public TComponent {
public:
    explicit THolder(TDBGridOfQuery* AOwner) : TComponent(nullptr), FOwner(AOwner) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        // FOwner is null during teardown, when the button's own removal can still be reported
        // here.
        if (Operation == opRemove && FOwner != nullptr) {
            if (AComponent == FOwner->FDataSet) FOwner->FDataSet = nullptr;
            if (AComponent == FOwner->FButton) FOwner->FButton = nullptr;
            if (AComponent == FOwner->FForm) FOwner->FForm = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }
    TDBGridOfQuery* FOwner;
};

TDBGridOfQuery::TDBGridOfQuery(TCustomForm* AOwner, IDBGrid* AGrid) : FForm(AOwner), FGrid(AGrid) {
    Assert(AOwner != nullptr, "constructor TDBGridOfQuery.Create: AOwner = nil");
    Assert(AGrid != nullptr, "constructor TDBGridOfQuery.Create: Grig = nil");
    FHolder.reset(New<THolder>(this));
    AOwner->FreeNotification(FHolder.get());
    FButton = New<TSpeedButton>(FHolder.get());
    TCustomGrid* grid = AGrid->GetGrid();
    FButton->SetName((grid != nullptr ? grid->Name() : std::string()) + "_SQLFilterButton");
    FButton->SetAnchors({akRight, akBottom});
    FButton->SetShowHint(true);
    FOldDataSetChange = AGrid->GetOnDataSetChange();
    // The handler captures this object, so the destructor must put the previous one back before
    // the object goes.
    AGrid->SetOnDataSetChange([this](IDBGrid* Sender, TDataSet* ADataSet) {
        if (FOldDataSetChange) FOldDataSetChange(Sender, ADataSet);
        // Release comes first: the saved handlers belong to one data set, and watching the new one
        // would overwrite them before they were put back.
        ReleaseDataSet();
        WatchDataSet(ADataSet);
        // A data set that is already open will not raise AfterOpen now, so the button is settled
        // here.
        if (ADataSet != nullptr && ADataSet->Active()) UpdateButton();
        else ClearButton();
    });
    WatchDataSet(AGrid->GetDataSet());
}

TDBGridOfQuery::~TDBGridOfQuery() {
    ReleaseDataSet();
    if (FGrid != nullptr) FGrid->SetOnDataSetChange(FOldDataSetChange);
    if (FForm != nullptr) FForm->RemoveFreeNotification(FHolder.get());
    // Cut before the holder is freed, so notifications raised while the button goes no longer
    // touch this object.
    FHolder->FOwner = nullptr;
    FHolder.reset();  // frees the button
}

void TDBGridOfQuery::WatchDataSet(TDataSet* ADataSet) {
    FDataSet = ADataSet;
    if (ADataSet == nullptr) return;
    ADataSet->FreeNotification(FHolder.get());
    // Saved before they are replaced below, since the new handlers call them and ReleaseDataSet
    // restores them.
    FOldAfterOpen = ADataSet->AfterOpen;
    FOldAfterClose = ADataSet->AfterClose;
    ADataSet->AfterOpen = [this](TDataSet* ds) {
        if (FOldAfterOpen) FOldAfterOpen(ds);
        UpdateButton();
    };
    ADataSet->AfterClose = [this](TDataSet* ds) {
        ClearButton();
        if (FOldAfterClose) FOldAfterClose(ds);
    };
}

void TDBGridOfQuery::ReleaseDataSet() {
    // Also the way out when the data set was freed first: the holder has nulled the pointer, and
    // there is nothing to restore.
    if (FDataSet == nullptr) return;
    // The previous handlers go back, also when there were none.
    FDataSet->AfterOpen = FOldAfterOpen;
    FDataSet->AfterClose = FOldAfterClose;
    FDataSet->RemoveFreeNotification(FHolder.get());
    FDataSet = nullptr;
    FOldAfterOpen = nullptr;
    FOldAfterClose = nullptr;
}

bool TDBGridOfQuery::IsFiltered() const {
    // The cast gives null for no data set and for one that is not a TOraQuery; both count as
    // unfiltered.
    auto* q = dynamic_cast<TOraQuery*>(FDataSet);
    return q != nullptr && q->IsFilteredBySQL();
}

void TDBGridOfQuery::UpdateButton() {
    if (!IsFiltered()) {
        ClearButton();
        return;
    }
    TCustomGrid* grid = FGrid != nullptr ? FGrid->GetGrid() : nullptr;
    if (grid == nullptr || FButton == nullptr) return;
    // Looked up by name and possibly absent; the button then gets the caption "F" and a hint
    // without the action's text.
    auto* action = FForm != nullptr ? dynamic_cast<TCustomAction*>(FForm->FindComponent("pFilter")) : nullptr;
    FButton->SetParent(grid);
    // A grid hint of Orders and an action hint of Filter give "Orders" Filter, with the quotes and
    // a leading blank.
    std::string hint = " \"" + grid->Hint() + "\"";
    if (action != nullptr) hint += " " + action->Hint();
    FButton->SetHint(hint);
    TCustomImageList* images = action != nullptr && action->ActionList() != nullptr ? action->ActionList()->Images() : nullptr;
    if (images != nullptr) {
        images->GetBitmap(action->ImageIndex(), FButton->Glyph());
        FButton->SetCaption("");
    } else {
        FButton->Glyph()->Clear();
        FButton->SetCaption("F");
    }
    // Flush in the lower right corner: a client area of 300 by 200 puts the button at 276, 176.
    // The anchors set in the constructor hold it there when the grid is resized.
    FButton->SetBounds(grid->ClientWidth() - 24, grid->ClientHeight() - 24, 24, 24);
    FButton->OnClick = [this](TObject*) {
        TCustomGrid* g = FGrid != nullptr ? FGrid->GetGrid() : nullptr;
        if (g == nullptr || !g->CanFocus()) return;
        g->SetFocus();
        // Searched again at the click, because the form or its action may have gone since the
        // button was set up.
        auto* a = FForm != nullptr ? dynamic_cast<TCustomAction*>(FForm->FindComponent("pFilter")) : nullptr;
        if (a != nullptr) a->Execute();
    };
}

void TDBGridOfQuery::ClearButton() {
    if (FButton == nullptr) return;
    FButton->Glyph()->Clear();
    // Only takes the button off the grid; the object stays with the holder, and UpdateButton can
    // show it again.
    FButton->SetParent(nullptr);
    FButton->OnClick = nullptr;
}

// --- the e-mail queue ------------------------------------------------------------------------------

class TFilesForEMail::TEntry : public TObject {
public:
    TEntry(const std::string& FileName, const std::string& AAddress) : Files(FileName), Address(AAddress) {}
    TSDF Files;
    std::string Address;
};

TFilesForEMail::TFilesForEMail() {
    // Find needs the sorted order. Ignoring case makes "Inv1" and "INV1" one key, and owning the
    // objects frees an entry together with its key.
    FKeys.SetSorted(true);
    FKeys.SetCaseSensitive(false);
    FKeys.SetDuplicates(TDuplicates::dupError);
    FKeys.SetOwnsObjects(true);
}

TFilesForEMail::~TFilesForEMail() { Clear(); }

int TFilesForEMail::Add(const std::string& Key, const std::string& FileName, const std::string& Address) {
    int i = IndexOf(Key);
    if (i >= 0) {
        // The address passed with a further file is not used; the first call for a key sets it.
        Entry(i)->Files.Add(FileName);
        return i;
    }
    // The key goes in at its sorted place, so positions returned earlier may shift after an
    // insertion.
    return FKeys.AddObject(Key, new TEntry(FileName, Address));
}

int TFilesForEMail::Count() const { return FKeys.Count(); }

int TFilesForEMail::IndexOf(const std::string& Key) const {
    int i = -1;
    // Find can set i to the insertion place when the key is absent, so its result decides, not i.
    return FKeys.Find(Key, i) ? i : -1;
}

std::string TFilesForEMail::GetName(int i) const { return FKeys[i]; }

std::string TFilesForEMail::GetFiles(int i) const { return Entry(i)->Files.CommaText(); }

std::vector<std::string> TFilesForEMail::GetFileList(int i) const {
    TStringList names;
    // Parsing the comma text again undoes its quoting and gives the names one by one.
    names.SetCommaText(GetFiles(i));
    return names.ToVector();
}

std::string TFilesForEMail::GetAddress(int i) const { return Entry(i)->Address; }

bool TFilesForEMail::Delete(int i) {
    // A bad position is answered with false here, while the getters raise an exception.
    if (i < 0 || i >= FKeys.Count()) return false;
    // Frees the entry as well and moves the later positions down by one, so a loop that deletes
    // should run from the end.
    FKeys.Delete(i);
    return true;
}

void TFilesForEMail::Clear() { FKeys.Clear(); }

TFilesForEMail::TEntry* TFilesForEMail::Entry(int i) const {
    // Called only for its range check, before the object is fetched and cast.
    FKeys.Get(i);  // EListError outside the positions
    return static_cast<TEntry*>(FKeys.Objects(i));
}

TFilesForEMail& FilesForEMail() {
    // Created at the first call and shared by all callers.
    static TFilesForEMail queue;
    return queue;
}

/*
 * Keeps one label in step with the record counts of the active data set and, when it has one, its
 * master. Each watched data set gets a TChkState that wraps its open, close and count-change
 * events and reports to TChkStateList. The list ignores reports from states other than the active
 * one; for that one UpdateState runs the hook, looks up the grids and writes caption and hint. A
 * data set must have been added before UpdateState may be called.
 */
#include "ComUnits/uChkCount.h"

#include "libs/Ucomresources.h"
#include "rtl/Format.h"
#include "vcl/Controls.h"

VCL_IMPLEMENT_CLASS(TChkState, TComponent)

TChkState::TChkState(TDataSet* ADataSet, std::function<void(TChkState*)> AChanged)
    : TComponent(nullptr), FDataSet(ADataSet), FChanged(std::move(AChanged)) {
    Assert(static_cast<bool>(FChanged), "TChkState.Create: pUpdEv=nil");
    Assert(ADataSet != nullptr, "TChkState.Create: ADataSet=nil");
    ADataSet->FreeNotification(this);
    FOldAfterOpen = ADataSet->AfterOpen;
    FOldAfterClose = ADataSet->AfterClose;
    FOldRecordCountChange = ADataSet->OnRecordCountChange;
    // Each wrapper keeps its own copy of the previous handler and runs it first, so the count is
    // read after that handler has done its work. If it throws, the list is not told.
    auto chain = [this](const TDataSetNotifyEvent& previous) {
        return [this, previous](TDataSet* ds) {
            if (previous) previous(ds);
            FChanged(this);
        };
    };
    ADataSet->AfterOpen = chain(FOldAfterOpen);
    ADataSet->AfterClose = chain(FOldAfterClose);
    ADataSet->OnRecordCountChange = chain(FOldRecordCountChange);
}

TChkState::~TChkState() { Release(); }

// Puts back the handlers saved at construction, whatever is assigned by then, so two watchers of
// one data set have to go in reverse order of their creation.
void TChkState::Release() {
    if (FDataSet == nullptr) return;
    FDataSet->AfterOpen = FOldAfterOpen;
    FDataSet->AfterClose = FOldAfterClose;
    FDataSet->OnRecordCountChange = FOldRecordCountChange;
    FDataSet->RemoveFreeNotification(this);
    FDataSet = nullptr;
}

void TChkState::Notification(TComponent* AComponent, TOperation Operation) {
    // The handlers go with the data set, so nothing is given back; the cleared pointer makes
    // Release return at once.
    if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
    TComponent::Notification(AComponent, Operation);
}

TChkStateList::TChkStateList(TGridLookupEvent AGridLookup) : FGridLookup(std::move(AGridLookup)) {
    // The text is formatted twice: here the placeholders are put into the translated message, and
    // UpdateState later fills in the counts.
    FOneCountText = " " + Format(TranslateAplText(rstr_fmtmsg_ReadDBRecords), {"%d"});
    FTwoCountText = " " + Format(TranslateAplText(rstr_fmtmsg_ReadDBRecords), {"%d (%d)"});
}

TChkStateList::~TChkStateList() = default;

TChkState* TChkStateList::Find(TDataSet* ADataSet) const {
    // A state whose data set was freed holds nullptr, so a null argument must not match it.
    for (const auto& s : FItems)
        if (s->DataSet() == ADataSet && ADataSet != nullptr) return s.get();
    return nullptr;
}

void TChkStateList::AddDataSet(TDataSet* ADataSet) {
    if (ADataSet == nullptr || Find(ADataSet) != nullptr) return;
    FItems.emplace_back(New<TChkState>(ADataSet, [this](TChkState* s) { StateChanged(s); }));
    if (FActiveItem == nullptr) FActiveItem = FItems.back().get();
}

void TChkStateList::Activate(TDataSet* ADataSet) {
    TChkState* s = Find(ADataSet);
    if (s == nullptr) return;
    FActiveItem = s;
    UpdateState();
}

void TChkStateList::SetLabel(TControl* ALabel) {
    Assert(ALabel != nullptr, "Value=nil");
    FLabel = ALabel;
    FLabel->SetShowHint(true);
}

TDataSet* TChkStateList::ActiveDataSet() const { return FActiveItem != nullptr ? FActiveItem->DataSet() : nullptr; }

TChkState* TChkStateList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<size_t>(Index)].get();
}

void TChkStateList::StateChanged(TChkState* AState) {
    if (AState == FActiveItem) UpdateState();
}

void TChkStateList::UpdateState() {
    Assert(FActiveItem != nullptr, "TChkStateList.UpdateState: FActiveItem=nil");
    TDataSet* active = FActiveItem->DataSet();
    if (FUpdateHook) FUpdateHook(active);
    if (FLabel == nullptr) return;
    // With a master of 3 records and an active detail of 12, first is the master and second the
    // detail, and the caption carries "3 (12)".
    TDataSet* master = active != nullptr && active->MasterSource() != nullptr ? active->MasterSource()->DataSet() : nullptr;
    TDataSet* first = master != nullptr ? master : active;
    TDataSet* second = master != nullptr ? active : nullptr;
    Assert(first != nullptr, "ds1=nil");
    TControl* grid1 = FGridLookup ? FGridLookup(first) : nullptr;
    if (grid1 == nullptr) return;
    auto count = [](TDataSet* ds) { return ds->Active() ? ds->RecordCount() : 0; };
    if (second == nullptr) {
        FLabel->SetCaption(Format(FOneCountText, {count(first)}));
        FLabel->SetHint(grid1->Hint());
        return;
    }
    FLabel->SetCaption(Format(FTwoCountText, {count(first), count(second)}));
    // The lookup is known to be set here, because grid1 was found through it.
    TControl* grid2 = FGridLookup(second);
    FLabel->SetHint(grid1->Hint() + (grid2 != nullptr ? " (" + grid2->Hint() + ")" : std::string(" ('')")));
}

#pragma once
// The record-count label of a data form: how many records the current data set holds (and, for a
// detail data set, its master), with the hints of the grids that show them. It follows every
// change of the number of records of the data sets it watches.

#include "vcl/DB.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TLabel;
class TChkStateList;

// The grid (a control) that shows a data set, or nullptr.
using TGridLookupEvent = std::function<TControl*(TDataSet* ADataSet)>;
// Called with the active data set before the label is brought up to date.
using TCountStateUpdatedEvent = std::function<void(TDataSet* ADataSet)>;

// One watched data set: it replaces the data set's AfterOpen, AfterClose and OnRecordCountChange,
// runs the previous handlers and then tells the list. The handlers are given back when the state
// goes; a data set freed first is simply forgotten.
class TChkState : public TComponent {
    VCL_CLASS(TChkState)
    // A nil method fails the assertion "TChkState.Create: pUpdEv=nil".
    TChkState(TDataSet* ADataSet, std::function<void(TChkState*)> AChanged);
    ~TChkState() override;

    TDataSet* DataSet() const { return FDataSet; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDataSet* FDataSet = nullptr;
    std::function<void(TChkState*)> FChanged;
    TDataSetNotifyEvent FOldAfterOpen, FOldAfterClose, FOldRecordCountChange;
    void Release();
};

class TChkStateList : public TObject {
public:
    explicit TChkStateList(TGridLookupEvent AGridLookup);
    ~TChkStateList() override;
    TChkStateList(const TChkStateList&) = delete;
    TChkStateList& operator=(const TChkStateList&) = delete;

    // Watches the data set (once); the first one added becomes the active one.
    void AddDataSet(TDataSet* ADataSet);
    // Makes the data set's state the active one and brings the label up to date; nothing for a data
    // set that is not watched.
    void Activate(TDataSet* ADataSet);
    // A nil label fails the assertion "Value=nil". The label shows hints from now on.
    void SetLabel(TControl* ALabel);
    TControl* Label() const { return FLabel; }
    void SetUpdateHook(TCountStateUpdatedEvent AEvent) { FUpdateHook = std::move(AEvent); }
    // The hook, then the label: " <count>" texts with the grids' hints. Without an active state it
    // fails the assertion "TChkStateList.UpdateState: FActiveItem=nil".
    void UpdateState();

    TDataSet* ActiveDataSet() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TChkState* Items(int Index) const;
    const std::string& OneCountText() const { return FOneCountText; }
    const std::string& TwoCountText() const { return FTwoCountText; }

private:
    TControl* FLabel = nullptr;
    TCountStateUpdatedEvent FUpdateHook;
    TChkState* FActiveItem = nullptr;
    std::string FOneCountText;
    std::string FTwoCountText;
    TGridLookupEvent FGridLookup;
    std::vector<TOwned<TChkState>> FItems;

    TChkState* Find(TDataSet* ADataSet) const;
    void StateChanged(TChkState* AState);
};

#pragma once
// The client-group dialog of the host's library ZozODUded.dll (entry "GetSelClientByGroup"): the
// operator picks one client group of a kind, and the rows of a client data set that are members
// of that group are marked. Rows of other clients keep their marks; rows the data set does not
// show (its filter) are left alone.
//
// The dialog is a modal form handed to the message sink (win/MessageSink.h), whose responder works
// on it by component names: grdGroups (the groups of the kind, "[ID] NAME"), btnOk, btnCancel.
// The group's members are read with bound parameters; the schema goes only into the macro Shema.

#include "vcl/DB.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <string>

class TOraSession;
class TOraQuery;

// Marks the current row of a data set (the caller's own marking, so that any other store of the
// marks stays in step). Field is the data set's RCHECK field.
using TGroupClientMarker = std::function<void(TField* Field)>;

class TSelClientByGroupDlg : public TForm {
    VCL_CLASS(TSelClientByGroupDlg)
    // The groups of kind AWho (1 firms, 0 private persons).
    TSelClientByGroupDlg(TOraSession* ASession, const std::string& AShema, int AWho);

    TOraQuery* qGroups() const { return FGroups; }
    TDBGrid* grdGroups() const { return FGrid; }
    TButton* btnOk() const { return FOk; }
    TButton* btnCancel() const { return FCancel; }

private:
    TOraQuery* FGroups = nullptr;
    TDataSource* FSource = nullptr;
    TDBGrid* FGrid = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
};

// Shows the dialog for the groups of kind AWho; after OK every row of ADataSet whose ID and WHO
// belong to the chosen group and whose RCHECK is not "+" is marked through AMarker (by default
// RCHECK := "+"). Returns the number of rows marked; 0 after Cancel. Without groups of the kind an
// information box says so and no dialog opens. The data set's current record and the state of its
// controls are restored.
int GetSelClientByGroup(TOraSession* ASession, const std::string& AShema, TDataSet* ADataSet, int AWho,
                        const TGroupClientMarker& AMarker = {});

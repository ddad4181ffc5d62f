// The client page of the main form: the marking buttons of the client and group grids and the
// marking of a client group's members.

#include "service/uAmountFrm.h"

#include "libs/ZozODUdedSelClient.h"
#include "vcl/DBGrids.h"

// The marking buttons work on the clients on the first page and on the groups (not their
// members) on the second.
TCustomGrid* TAmountFrm::ClientPageGrid() {
    bool groups = Comp<TPageControl>("PageControlClient")->ActivePageIndex() == 1;
    return Comp<TDBGrid>(groups ? "DBGrid_Group" : "DBGrid_Clients");
}

void TAmountFrm::ToolButton1Click(TObject* /*Sender*/) { CheckAllInGrid(ClientPageGrid()); }

void TAmountFrm::ToolButton2Click(TObject* /*Sender*/) { UncheckAllInGrid(ClientPageGrid()); }

void TAmountFrm::ToolButton3Click(TObject* /*Sender*/) { InvertChecksInGrid(ClientPageGrid()); }

void TAmountFrm::SelectClientFromGroupExecute(TObject* /*Sender*/) {
    int who = Comp<TRadioGroup>("WHOBox")->ItemIndex() == 0 ? 1 : 0;
    // The marks go through the form, so that marks kept on the server follow.
    GetSelClientByGroup(GetSession(), GetShema(), CurrentDataSet(), who,
                        [this](TField* Field) { SetCheckFldValue(Field, true); });
}

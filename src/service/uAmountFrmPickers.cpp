// The selection pickers of the main form: the edit panels with their lists, filled through the
// dictionary dialogs of ZozODUded.dll, the account-change reasons and the two card pickers.

#include "service/uAccountChangeReason.h"
#include "service/uAmountFrm.h"

#include "libs/ZozODUdedDialogs.h"
#include "oracle/Ora.h"

#include <functional>

namespace {

// What the panel shows of its list after a pick.
enum class TShown { IDs, Key0, Key1 };
// What a choice of all entries shows: the panel's empty text, or the list's All text.
enum class TAllShown { EmptyText, AllText, NotTested };

using TDialog = std::function<bool(TOraSession*, const std::string&, std::unique_ptr<TDBItemList>&)>;

// A dialog that fills the caller's list object.
template <class F>
TDialog InPlace(F Dialog) {
    // Adapts a dialog that takes a raw list pointer to the TDialog signature. The wrapper passes
    // on List.get(), so such a dialog fills the form's own object and ownership stays with the
    // unique_ptr. GetGroupCard, GetTrnTypeList and GetNoticeTypeList go to Pick unwrapped, because
    // they take the unique_ptr itself by reference.
    return [Dialog](TOraSession* Session, const std::string& Shema, std::unique_ptr<TDBItemList>& List) {
        // A raw pointer gives the dialog no way to hand a new list back, so the object has to
        // exist before the click.
        Assert(List != nullptr, "TAmountFrm: the selection list of the picker is nil");
        return Dialog(Session, Shema, List.get());
    };
}

bool Services(TOraSession* S, const std::string& Sh, TDBItemList* L) { return GetServiceList1(S, Sh, L); }
// The trailing 0 is fixed here to leave the three parameters that InPlace passes on; Acquirers
// does the same.
bool Emitents(TOraSession* S, const std::string& Sh, TDBItemList* L) { return GetEmitList(S, Sh, L, 0); }
bool Acquirers(TOraSession* S, const std::string& Sh, TDBItemList* L) { return GetEmitentFilial(S, Sh, L, 0); }

// All is tested before the entries: with All set and entries 3 and 5 still in the list, AllText
// shows GetAllText() and the two entries stay out of the text. NotTested skips that test and goes
// straight to the form chosen by Shown.
void ShowList(TEditPanel* Panel, const TDBItemList& List, TShown Shown, TAllShown AllShown) {
    if (AllShown != TAllShown::NotTested && List.All) {
        Panel->EditBox()->SetText(AllShown == TAllShown::AllText ? List.GetAllText() : std::string());
        return;
    }
    switch (Shown) {
        case TShown::IDs: Panel->EditBox()->SetText(List.GetsIDList()); break;
        case TShown::Key0: Panel->EditBox()->SetText(List.GetsParamList(0)); break;
        case TShown::Key1: Panel->EditBox()->SetText(List.GetsParamList(1)); break;
    }
}

// The standard delete: no entry chosen stands for all of them again.
void ResetToAll(TDBItemList* List, bool& Flag) {
    // A list that does not exist yet is accepted, and Flag is set all the same. All is set after
    // Clear, so it holds whatever Clear does to it.
    if (List != nullptr) {
        List->Clear();
        List->All = true;
    }
    // The panel text is not touched here. Handlers that clear their edit themselves give back
    // false instead.
    Flag = true;
}

}  // namespace

// --- the family of list pickers -------------------------------------------------------------------

namespace {

// The common path of the list pickers: run the dialog on the form's list, then write the outcome
// to the panel. List is a reference to the form's member, so whatever the dialog stores is at once
// what the form holds. A false result leaves the panel text as it was.
void Pick(TAmountFrm& Form, const char* PanelName, std::unique_ptr<TDBItemList>& List, const TDialog& Dialog,
          TShown Shown, TAllShown AllShown) {
    auto* panel = Form.Comp<TEditPanel>(PanelName);
    if (!Dialog(Form.GetSession(), Form.GetShema(), List)) return;
    // Guards the dereference below: a dialog that receives the unique_ptr by reference could
    // report success and still leave it empty.
    Assert(List != nullptr, std::string("TAmountFrm: the dialog of ") + PanelName + " gave back no list");
    ShowList(panel, *List, Shown, AllShown);
}

}  // namespace

void TAmountFrm::edpSrvCrdClick(TObject*) {
    // ActionList1Update reads this text back. A comma in it, or a text equal to GetAllText(),
    // disables chkShowTotalsCln: "3" leaves the box available, "3,5" does not. The choice of IDs
    // and AllText here is therefore part of that rule and cannot be changed alone.
    Pick(*this, "edpSrvCrd", FSrvCrdList, InPlace(Services), TShown::IDs, TAllShown::AllText);
}
void TAmountFrm::edpSrvCrdDeleteClick(TObject*, bool& Flag) {
    // The earlier items stay beside the All flag; the report decides which wins.
    if (FSrvCrdList) FSrvCrdList->All = true;
    Flag = true;
}

void TAmountFrm::edpnlBalanceOfAccountSRVClick(TObject*) {
    Pick(*this, "edpnlBalanceOfAccountSRV", FBalanceOfAccountSrvList, InPlace(Services), TShown::IDs,
         TAllShown::AllText);
}
void TAmountFrm::edpnlBalanceOfAccountSRVDeleteClick(TObject*, bool& Flag) {
    // Like edpSrvCrd, this marks All without clearing the entries, so code reading the list can
    // meet both at once; ResetToAll would leave the list empty.
    if (FBalanceOfAccountSrvList) FBalanceOfAccountSrvList->All = true;
    Flag = true;
}

void TAmountFrm::edpEmitentSelectClick(TObject*) {
    Pick(*this, "edpEmitentSelect", FEmitentList, InPlace(Emitents), TShown::IDs, TAllShown::EmptyText);
}
void TAmountFrm::edpEmitentSelectDeleteClick(TObject*, bool& Flag) { ResetToAll(FEmitentList.get(), Flag); }

void TAmountFrm::edtpnlCardGroupClick(TObject*) {
    // The dialog gets the unique_ptr itself, so no list needs to exist before the first pick. The
    // panel is enabled only while chkSetFilterByCrdGrp is checked.
    Pick(*this, "edtpnlCardGroup", FCardGroupList, GetGroupCard, TShown::IDs, TAllShown::EmptyText);
}
void TAmountFrm::edtpnlCardGroupDeleteClick(TObject*, bool& Flag) { ResetToAll(FCardGroupList.get(), Flag); }

void TAmountFrm::edpSrvList2Click(TObject*) {
    Pick(*this, "edpSrvList2", FSrvList2, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::edpSrvList2DeleteClick(TObject*, bool& Flag) { ResetToAll(FSrvList2.get(), Flag); }

void TAmountFrm::edpSrvList1Click(TObject*) {
    Pick(*this, "edpSrvList1", FSrvList1, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::edpSrvList1DeleteClick(TObject*, bool& Flag) { ResetToAll(FSrvList1.get(), Flag); }

void TAmountFrm::edpTrnType2Click(TObject*) {
    Pick(*this, "edpTrnType2", FTrnType2List, GetTrnTypeList, TShown::Key0, TAllShown::AllText);
}
void TAmountFrm::edpTrnType2DeleteClick(TObject*, bool& Flag) { ResetToAll(FTrnType2List.get(), Flag); }

void TAmountFrm::edpTrnTypeClick(TObject*) {
    Pick(*this, "edpTrnType", FTrnTypeList, GetTrnTypeList, TShown::Key0, TAllShown::AllText);
}
void TAmountFrm::edpTrnTypeDeleteClick(TObject*, bool& Flag) { ResetToAll(FTrnTypeList.get(), Flag); }

void TAmountFrm::edpNoticeTypeClick(TObject*) {
    Pick(*this, "edpNoticeType", FNoticeTypeList, GetNoticeTypeList, TShown::Key0, TAllShown::AllText);
}
void TAmountFrm::edpNoticeTypeDeleteClick(TObject*, bool& Flag) { ResetToAll(FNoticeTypeList.get(), Flag); }

void TAmountFrm::edpEmployeCrtClick(TObject*) {
    Pick(*this, "edpEmployeCrt", FEmployeCrtList, InPlace(GetEmployeesListNotSet), TShown::Key0, TAllShown::AllText);
}
void TAmountFrm::edpEmployeCrtDeleteClick(TObject*, bool& Flag) { ResetToAll(FEmployeCrtList.get(), Flag); }

void TAmountFrm::edpEmployeNoticeClick(TObject*) {
    Pick(*this, "edpEmployeNotice", FEmployeNoticeList, InPlace(GetEmployeesListNotSet), TShown::Key0,
         TAllShown::AllText);
}
void TAmountFrm::edpEmployeNoticeDeleteClick(TObject*, bool& Flag) { ResetToAll(FEmployeNoticeList.get(), Flag); }

void TAmountFrm::edpFaceClick(TObject*) {
    // Shows the second key of the entries, and the All flag has no influence on the text.
    Pick(*this, "edpFace", FFaceList, InPlace(GetEmployee), TShown::Key1, TAllShown::NotTested);
}
void TAmountFrm::edpFaceDeleteClick(TObject*, bool& Flag) {
    // No person: an empty list, and All stays off.
    if (FFaceList) FFaceList->Clear();
    Flag = true;
}

void TAmountFrm::edpServerListBigTrnClick(TObject*) {
    Pick(*this, "edpServerListBigTrn", FSrvListBigTrn, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::edpServerListBigTrnDeleteClick(TObject*, bool& Flag) { ResetToAll(FSrvListBigTrn.get(), Flag); }

void TAmountFrm::edpanAcquirersClick(TObject*) {
    Pick(*this, "edpanAcquirers", FAcquirersList, InPlace(Acquirers), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::edpanAcquirersDeleteClick(TObject*, bool& Flag) { ResetToAll(FAcquirersList.get(), Flag); }

void TAmountFrm::pnlOdometrServiceClick(TObject*) {
    Pick(*this, "pnlOdometrService", FOdometrServiceList, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::pnlOdometrServiceDeleteClick(TObject*, bool& Flag) { ResetToAll(FOdometrServiceList.get(), Flag); }

void TAmountFrm::edpSrvList3Click(TObject*) {
    Pick(*this, "edpSrvList3", FSrvList3, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::edpSrvList3DeleteClick(TObject*, bool& Flag) { ResetToAll(FSrvList3.get(), Flag); }

void TAmountFrm::edpanAccountOperationsClick(TObject*) {
    Pick(*this, "edpanAccountOperations", FAccountOperationsList, InPlace(GetAccountChangeOperations), TShown::Key0,
         TAllShown::EmptyText);
}
void TAmountFrm::edpanAccountOperationsDeleteClick(TObject*, bool& Flag) {
    ResetToAll(FAccountOperationsList.get(), Flag);
}

void TAmountFrm::pnlOdometr2ServiceClick(TObject*) {
    Pick(*this, "pnlOdometr2Service", FOdometr2ServiceList, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::pnlOdometr2ServiceDeleteClick(TObject*, bool& Flag) {
    ResetToAll(FOdometr2ServiceList.get(), Flag);
}

void TAmountFrm::edpDinamicsServiceClick(TObject*) {
    Pick(*this, "edpDinamicsService", FDinamicsServiceList, InPlace(Services), TShown::Key0, TAllShown::EmptyText);
}
void TAmountFrm::edpDinamicsServiceDeleteClick(TObject*, bool& Flag) {
    ResetToAll(FDinamicsServiceList.get(), Flag);
}

// --- account-change reasons (report 30) -----------------------------------------------------------

// The reasons go to the server at once, whatever the operator did in the dialog.
void TAmountFrm::edtpnlAccCngRsnListFirstClick(TObject*) {
    // The list is created on the first click and then kept, so later clicks hand the dialog the
    // same object with its earlier reasons.
    if (!FAccCngRsnListFirst) FAccCngRsnListFirst = std::make_unique<TDBItemList>();
    SelectAccountChangeReasons(GetSession(), GetShema(), FAccCngRsnListFirst.get());
    // The first and the second picker each pass their own list, target name and panel name. The
    // three belong together, and mixing them would write one choice over the other.
    WriteReasonList(FAccCngRsnListFirst.get(), "c$_acc_cng_rsn_first", "edtpnlAccCngRsnListFirst");
}
void TAmountFrm::edtpnlAccCngRsnListFirstDeleteClick(TObject*, bool& Flag) {
    Comp<TEditPanel>("edtpnlAccCngRsnListFirst")->EditBox()->Clear();
    if (FAccCngRsnListFirst) FAccCngRsnListFirst->Clear();
    // Text and entries are already cleared above, hence false, where the ResetToAll handlers give
    // true. All is not set either: an emptied reason list does not stand for all reasons.
    Flag = false;
}

void TAmountFrm::edtpnlAccCngRsnListSecondClick(TObject*) {
    // Works as the first picker does, on a separate list, so the two choices are independent.
    if (!FAccCngRsnListSecond) FAccCngRsnListSecond = std::make_unique<TDBItemList>();
    SelectAccountChangeReasons(GetSession(), GetShema(), FAccCngRsnListSecond.get());
    WriteReasonList(FAccCngRsnListSecond.get(), "c$_acc_cng_rsn_second", "edtpnlAccCngRsnListSecond");
}
void TAmountFrm::edtpnlAccCngRsnListSecondDeleteClick(TObject*, bool& Flag) {
    Comp<TEditPanel>("edtpnlAccCngRsnListSecond")->EditBox()->Clear();
    if (FAccCngRsnListSecond) FAccCngRsnListSecond->Clear();
    Flag = false;
}

// --- the card pickers (reports 1, 54 and 67) ------------------------------------------------------

std::unique_ptr<TDBItemList> TAmountFrm::PickCards(const std::string& CurrentText) {
    // Runs the card dialog for the client on the current row of OraQuery1. The caller owns the
    // returned list; a null result means the dialog was cancelled, and both callers then keep
    // their earlier cards.
    auto* cards = Comp<TOraQuery>("Q_CardClients");
    auto* clients = Comp<TOraQuery>("OraQuery1");
    TParam* client = cards->ParamByName("PID_CLIENT");
    const int id = clients->FieldByName("ID")->AsInteger();
    // The null test comes first because the parameter has no value before the first use. If it
    // holds 15 and the current row is client 16, the query is closed and given new parameters; if
    // the row is still 15, they stay.
    if (client->IsNull() || client->AsInteger() != id) {
        // An open query would go on showing the former client's cards, since new parameter values
        // take effect at the next opening.
        if (cards->Active()) cards->Close();
        client->SetAsInteger(id);
        cards->ParamByName("PWHO")->SetAsInteger(clients->FieldByName("WHO")->AsInteger());
    }
    // The query is closed again after the dialog, so a repeated pick for the same client also
    // opens it anew and reads current rows.
    if (!cards->Active()) {
        cards->Prepare();
        cards->Open();
    }
    SetFieldTags(cards);
    std::unique_ptr<TDBItemList> chosen;
    try {
        // No list is passed in: the choice comes back as a new object, and the caller's present
        // list stays untouched until the caller replaces it.
        chosen = GetCardsList1(GetSession(), GetShema(), nullptr, cards, CurrentText);
    } catch (...) {
        // The same clean-up as on the normal path, repeated because the exception leaves the
        // function here. Active is tested since the dialog had the query in its hands.
        if (cards->Active()) cards->Close();
        cards->SetFilterSQL("");
        throw;
    }
    if (cards->Active()) cards->Close();
    cards->SetFilterSQL("");
    return chosen;
}

void TAmountFrm::EditPanelCardsClick(TObject*) {
    auto* panel = Comp<TEditPanel>("EditPanelCards");
    std::unique_ptr<TDBItemList> chosen = PickCards(panel->EditBox()->Text());
    // A cancelled dialog keeps the cards chosen before.
    if (!chosen) return;
    // The move frees the former list, so no pointer to it may be kept across a pick.
    FCardsList = std::move(chosen);
    // A confirmed dialog without cards differs from a cancelled one: the empty list is stored and
    // the text is cleared.
    if (FCardsList->Count() > 0) panel->EditBox()->SetText(FCardsList->GetsParamList(1));
    else panel->EditBox()->Clear();
}

void TAmountFrm::EditPanelCardsDeleteClick(TObject*, bool& Flag) {
    // The list object stays, only emptied, whereas edpOdometrCardsDeleteClick drops it altogether.
    if (FCardsList) FCardsList->Clear();
    Flag = true;
}

void TAmountFrm::edpOdometrCardsClick(TObject* Sender) {
    // Sender tells which panel was clicked, and its text goes to the dialog as the current choice.
    // A null Sender, or one that is no edit panel, falls back to edpOdometrCards.
    auto* clicked = dynamic_cast<TEditPanel*>(Sender);
    if (clicked == nullptr) clicked = Comp<TEditPanel>("edpOdometrCards");
    std::unique_ptr<TDBItemList> chosen = PickCards(clicked->EditBox()->Text());
    if (!chosen) return;
    FOdometrCardsList = std::move(chosen);
    const std::string text = FOdometrCardsList->Count() > 0 ? FOdometrCardsList->GetsParamList(1) : std::string();
    // Both panels stand for the single FOdometrCardsList, so both are written whichever was
    // clicked; otherwise one would show cards that are no longer chosen.
    for (const char* name : {"edpOdometrCards", "edtpnlOdometrCards2"}) Comp<TEditPanel>(name)->EditBox()->SetText(text);
}

void TAmountFrm::edpOdometrCardsDeleteClick(TObject*, bool& Flag) {
    // The pointer is null afterwards, as before the first pick, so code that reads the list has to
    // allow for that.
    FOdometrCardsList.reset();
    for (const char* name : {"edpOdometrCards", "edtpnlOdometrCards2"}) Comp<TEditPanel>(name)->EditBox()->Clear();
    Flag = false;
}

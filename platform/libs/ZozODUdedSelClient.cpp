/*
 * Lets the operator choose a group in a modal dialog and marks the matching rows of the caller's
 * data set. The dialog object only builds the group query and the controls. The free function
 * opens that query, shows the form, reads the chosen ID, loads the members' keys and walks the
 * data set twice, collecting bookmarks first and marking afterwards.
 */
#include "libs/ZozODUdedSelClient.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "rtl/SysUtils.h"
#include "win/Windows.h"

#include <set>
#include <utility>
#include <vector>

VCL_IMPLEMENT_CLASS(TSelClientByGroupDlg, TForm)

namespace {

// Edit and Post are called only if the data set was not being edited yet, so an edit begun by the
// caller stays open for the caller to finish.
void MarkPlain(TField* Field) {
    TDataSet* ds = Field->DataSet();
    bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
    if (!editing) ds->Edit();
    Field->SetAsString("+");
    if (!editing) ds->Post();
}

}  // namespace

TSelClientByGroupDlg::TSelClientByGroupDlg(TOraSession* ASession, const std::string& AShema, int AWho)
    : TForm(nullptr) {
    SetName("SelClientByGroupDlg");
    SetCaption(TranslateAplText(rstrSelClientByGroup));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 330);

    FGroups = New<TOraQuery>(this);
    FGroups->SetName("qGroups");
    FGroups->SetSession(ASession);
    FGroups->SQL()->SetText(
        "SELECT g.ID, g.NAME, '[' || g.ID || '] ' || g.NAME AS GROUP_FULL_NAME\n"
        "  FROM &Shema.V_GROUP g\n"
        " WHERE g.WHO = :WHO\n"
        " ORDER BY g.NAME, g.ID");
    // The macro comes into being when the SQL text is set, so this must follow SetText; before it
    // MacroByName would throw.
    FGroups->MacroByName("Shema")->SetValue(AShema);
    FGroups->ParamByName("WHO")->SetAsInteger(AWho);
    FSource = New<TDataSource>(this);
    FSource->SetName("dsGroups");
    FSource->SetDataSet(FGroups);

    FGrid = New<TDBGrid>(this);
    FGrid->SetName("grdGroups");
    FGrid->SetParent(this);
    FGrid->SetBounds(8, 8, 396, 250);
    FGrid->SetDataSource(FSource);
    FGrid->SetReadOnly(true);

    FOk = New<TButton>(this);
    FOk->SetName("btnOk");
    FOk->SetParent(this);
    FOk->SetCaption("OK");
    FOk->SetModalResult(mrOk);
    FOk->SetDefault(true);
    FOk->SetBounds(244, 266, 75, 25);
    FCancel = New<TButton>(this);
    FCancel->SetName("btnCancel");
    FCancel->SetParent(this);
    FCancel->SetCaption(TranslateAplText(rstr_to_Cancel));
    FCancel->SetModalResult(mrCancel);
    FCancel->SetCancel(true);
    FCancel->SetBounds(329, 266, 75, 25);
}

int GetSelClientByGroup(TOraSession* ASession, const std::string& AShema, TDataSet* ADataSet, int AWho,
                        const TGroupClientMarker& AMarker) {
    if (ADataSet == nullptr || !ADataSet->Active()) return 0;
    TOwned<TSelClientByGroupDlg> dlg(New<TSelClientByGroupDlg>(ASession, AShema, AWho));
    TOraQuery* groups = dlg->qGroups();
    groups->Open();
    if (groups->IsEmpty()) {
        MessageBox(nullptr, TranslateAplText(rstrNoRecords), dlg->Caption(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (dlg->ShowModal() != mrOk || groups->IsEmpty()) return 0;
    // The grid and the query share one current record, so the row the operator stopped on is the
    // one read here.
    const int group = groups->FieldByName("ID")->AsInteger();

    // The members of the chosen group, by (ID, WHO).
    TOwned<TOraQuery> members(New<TOraQuery>(nullptr));
    members->SetSession(ASession);
    members->SQL()->SetText("SELECT m.ID, m.WHO FROM &Shema.v_grpclient m WHERE m.ID_GROUP = :ID_GROUP AND m.WHO = :WHO");
    members->MacroByName("Shema")->SetValue(AShema);
    members->ParamByName("ID_GROUP")->SetAsInteger(group);
    members->ParamByName("WHO")->SetAsInteger(AWho);
    members->Open();
    std::set<std::pair<long long, long long>> keys;
    for (members->First(); !members->Eof(); members->Next())
        keys.emplace(members->FieldByName("ID")->AsLargeInt(), members->FieldByName("WHO")->AsLargeInt());
    members->Close();
    if (keys.empty()) return 0;

    TField* check = ADataSet->FieldByName("RCHECK");
    TField* id = ADataSet->FieldByName("ID");
    // FindField gives null where FieldByName would raise, so a data set without WHO is accepted
    // and its rows count as kind AWho.
    TField* who = ADataSet->FindField("WHO");
    ADataSet->CheckBrowseMode();
    TBookmark current = ADataSet->GetBookmark();
    ADataSet->DisableControls();
    int marked = 0;
    try {
        // The rows are taken first: a filter on the marks may hide a row once it is marked.
        std::vector<TBookmark> rows;
        for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next()) {
            long long kind = who != nullptr ? who->AsLargeInt() : AWho;
            // With the key (17, 1) in the set, a row with ID 17, WHO 1 and an empty RCHECK is
            // taken; with RCHECK "+" or WHO 0 it is not.
            if (keys.count({id->AsLargeInt(), kind}) != 0 && check->AsString() != "+")
                rows.push_back(ADataSet->GetBookmark());
        }
        for (const TBookmark& row : rows) {
            // Marking one row may make a later bookmark unusable; such a row is passed over and
            // not counted.
            if (!ADataSet->BookmarkValid(row)) continue;
            ADataSet->GotoBookmark(row);
            if (AMarker)
                AMarker(check);
            else
                MarkPlain(check);
            ++marked;
        }
        if (current && ADataSet->BookmarkValid(current)) ADataSet->GotoBookmark(current);
        else ADataSet->First();
    } catch (...) {
        // The controls were disabled once, so both ways out have to enable them once. Marks
        // already set are not taken back.
        ADataSet->EnableControls();
        throw;
    }
    ADataSet->EnableControls();
    return marked;
}

/*
 * Lists the notices of each client, one row per record of the stored procedure. CreateItem puts
 * the client's caption and contact person into the item's key, and FillData repeats them on each
 * row beside the notice's own fields. NoticeState acts twice: SetParams passes it to the
 * procedure, and the handler run before the build uses it to hide columns.
 */
#include "reports/uEXLClientNotices.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLClientNotices, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientNotices>(m).Method("exlrptMainBeforeBuild",
                                                               &TEXLClientNotices::exlrptMainBeforeBuild);)

namespace {

// Notice types below this one are the system's own, whose descriptions are translated.
constexpr int kFirstUserNoticeType = 100;

}  // namespace

void TEXLClientNotices::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_NOTICES = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_NOTICES");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLClientNotices::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("ClientNotices");
    TEXLBaseAmountRep::Init();
    // Translated once here, as FillData needs the same word for each client.
    FManagerText = TranslateAplText(rrstrManager);
}

void TEXLClientNotices::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgCard});
}

void TEXLClientNotices::PrepareData() {
    // the client symbol line of the legend
    LegendSymbols.Include(8);
    TEXLBaseAmountRep::PrepareData();
}

TCustomOraQuery* TEXLClientNotices::GetWorkQuery() { return ospGET_CLIENT_NOTICES; }

std::unique_ptr<TDBItem> TEXLClientNotices::CreateItem(TDataSet* /*Master*/, TDataSet* ADataSet) {
    TField* id = ADataSet->FieldByName("ID");
    const std::string name = "[" + id->AsString() + "] " + ADataSet->FieldByName(NameField)->AsString();
    // The name in the key already carries the ID, so a client 12 called Shop is stored as "[12]
    // Shop" and written to the rows in that form.
    const Variant key = VarArrayOf({id->AsInteger(), name, ADataSet->FieldByName("CONTACT_FACE")->AsString()});
    return TDBItem::CreateNamed(key, name);
}

void TEXLClientNotices::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("P_STATE")->SetAsFloat(NoticeState);
}

void TEXLClientNotices::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    std::string manager;
    // The manager text stays empty when the option is off or the client has no manager, so no
    // label is printed without a name after it.
    if (ShowManager) {
        const std::string name = q->ParamByName("P_MANAGER_NAME")->AsString();
        if (!name.empty()) manager = FManagerText + ": " + name;
    }
    const std::string contact = Item->Key[2].AsString();
    for (; !q->Eof(); q->Next()) {
        std::string description = q->FieldByName("NOTICE_DESCRIPTION")->AsString();
        // Type 99 is still translated, while type 100 and above keep the text exactly as it was
        // stored.
        if (q->FieldByName("notice_type")->AsInteger() < kFirstUserNoticeType) description = TranslateAplText(description);
        const std::string noticeContact = q->FieldByName("NOTICE_CONTACT_FACE")->AsString();
        // The values go in by position, so their order must match the fields of DS. The notice's
        // contact is written only when it differs from the client's own, which leaves the cell
        // blank for a repeated name.
        DS->AppendRecord({Item->Key[0], Item->Key[1], Item->Key[2], q->FieldByName("PHONE_NUM")->Value(),
                          q->FieldByName("NOTICE_DATA_PLANE")->Value(), q->FieldByName("CREATOR_NAME")->Value(),
                          q->FieldByName("NOTICE_DATA_CLOSE")->AsString(), q->FieldByName("NOTICER_NAME")->Value(),
                          description, q->FieldByName("NOTICE_COMMENT")->Value(),
                          q->FieldByName("NOTICE_DESC")->Value(), noticeContact != contact ? noticeContact : std::string(),
                          manager});
    }
}

// A width of 0 hides the two columns without removing them, so the columns to their right keep
// their letters.
void TEXLClientNotices::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // notices not yet made have neither a moment nor a noticer
    if (NoticeState == 0) exlrptMain->ResultSheet()->Range("E:F").SetColumnWidth(0);
}

/*
 * Reads the operator's two languages, their dictionaries and the list of kept texts from the
 * database while the module is constructed; later lookups use only these copies in memory.
 * Application and report texts share one lookup routine with separate dictionaries. One module at
 * a time can be installed globally, which also makes it the translation provider.
 */
#include "libs/Ulanguagesdm.h"

#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/SysUtils.h"
#include "rtl/System.h"

#include <atomic>

namespace {

std::atomic<TLanguagesDM*> gLanguages{nullptr};

// Runs a stored procedure that returns a cursor and calls Row once for each record. Row reads the
// current record and must not move the cursor, since the loop does that.
void ReadCursor(TOraSession* Session, const std::string& Name, const std::vector<std::pair<std::string, Variant>>& Inputs,
                const std::function<void(TDataSet&)>& Row) {
    TOwned<TOraStoredProc> proc(New<TOraStoredProc>(nullptr));
    proc->SetSession(Session);
    proc->SetStoredProcName(Name);
    proc->Prepare();
    for (const auto& [param, value] : Inputs) proc->ParamByName(param)->SetValue(value);
    proc->Open();
    for (proc->First(); !proc->Eof(); proc->Next()) Row(*proc);
    proc->Close();
}

}  // namespace

TLanguagesDM::TLanguagesDM(TOraSession* Session, const std::string& Schema) : FSession(Session), FSchema(Trim(Schema)) {
    if (Session == nullptr) throw EInvalidOperation("TLanguagesDM.Create: Session = nil");
    if (FSchema.empty()) FSchema = Session->Schema();
    FTextList.SetSorted(true);
    FTextList.SetCaseSensitive(true);
    FTextList.SetDuplicates(TDuplicates::dupIgnore);

    TOwned<TOraPackage> pack(New<TOraPackage>(nullptr));
    pack->SetSession(Session);
    pack->SetPackageName(FSchema + ".LANG_PACK");
    FAplLangId = pack->ExecProc("GET_USER_APL_LANG_ID").AsInteger();
    FRepLangId = pack->ExecProc("GET_USER_REP_LANG_ID").AsInteger();

    auto load = [&](int LangId, TDictionary& Dictionary) {
        // Russian needs no dictionary, so its map stays empty.
        if (LangId == kRussianLanguageId) return;
        ReadCursor(Session, FSchema + ".LANG_PACK.GET_DICTIONARY", {{"P_LANG_ID", Variant(LangId)}}, [&](TDataSet& ds) {
            // If a phrase comes twice, emplace keeps the first translation.
            Dictionary.emplace(ds.FieldByName("PHRASE")->AsString(), ds.FieldByName("TRANSLATION")->AsString());
        });
    };
    load(FAplLangId, FAplDictionary);
    // When both languages are the same, the dictionary is copied rather than read again.
    if (FRepLangId == FAplLangId) FRepDictionary = FAplDictionary;
    else load(FRepLangId, FRepDictionary);
    ReadCursor(Session, FSchema + ".LANG_PACK.GET_KEEP_TEXTS", {},
               [&](TDataSet& ds) { FTextList.Add(ds.FieldByName("PHRASE")->AsString()); });
}

TLanguagesDM::~TLanguagesDM() {
    // The exchange overwrites its first argument on failure, hence the local copy. Destroying a
    // module that is not the installed one leaves the installed one and its provider in place.
    TLanguagesDM* self = this;
    if (gLanguages.compare_exchange_strong(self, nullptr)) SetTranslationProvider(nullptr);
}

bool TLanguagesDM::IsNecessaryAplTrans() const { return FAplLangId != kRussianLanguageId; }

bool TLanguagesDM::IsNecessaryRepTrans() const { return FRepLangId != kRussianLanguageId; }

int TLanguagesDM::GET_USER_APL_LANG_ID() const { return FAplLangId; }

int TLanguagesDM::GET_USER_REP_LANG_ID() const { return FRepLangId; }

std::string TLanguagesDM::Translate(const TDictionary& Dictionary, int LangId, std::string_view Text) const {
    if (LangId == kRussianLanguageId) return std::string(Text);
    auto it = Dictionary.find(std::string(Text));
    if (it != Dictionary.end()) return it->second;
    // The dictionary goes first; the built-in wording serves only for English. TranslateAplEnText
    // returns an unknown text unchanged, so an equal result counts as no translation and gives "".
    if (LangId == kEnglishLanguageId) {
        std::string en = TranslateAplEnText(Text);
        if (en != Text) return en;
    }
    return std::string();
}

std::string TLanguagesDM::RESOURCE_APL_TXT(std::string_view text) const {
    return Translate(FAplDictionary, FAplLangId, text);
}

std::string TLanguagesDM::RESOURCE_REP_TXT(std::string_view text) const {
    return Translate(FRepDictionary, FRepLangId, text);
}

TLanguagesDM* GetComLanguages() { return gLanguages.load(); }

void SetComLanguages(TLanguagesDM* Languages) {
    gLanguages.store(Languages);
    // A null module converts to a null provider, so one call removes both.
    SetTranslationProvider(Languages);
}

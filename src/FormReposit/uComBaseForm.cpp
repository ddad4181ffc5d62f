/*
 * Translates a form's texts each time it is shown, gives its date controls locale formats and
 * copies its Russian phrases into a dictionary for translators. Construct reads the translation
 * flags and creates the exclusion list before it calls the hooks LoadGlyphs and SetCaptions, since
 * SetCaptions puts controls on that list. DoShow then starts TranslationPass, which sends the
 * collected texts through TranslateAplText and ends by dropping the list; later passes use the
 * copy in FKeptExclusions. FTextMemory and both lists refer to components, so Notification has to
 * clear a component from them when it is removed.
 */
#include "FormReposit/uComBaseForm.h"

#include "ComUnits/uComFormLibInt.h"
#include "ComUnits/uComFuncOfServices.h"
#include "ComUnits/uComFunctions.h"
#include "libs/DBG.h"
#include "libs/OrdexComponents.h"
#include "libs/Ucomresources.h"
#include "libs/Ulanguagesdm.h"
#include "libs/uOrdexComFunctions.h"
#include "oracle/Ora.h"
#include "rtl/SysUtils.h"
#include "vcl/DBGrids.h"
#include "vcl/TypInfo.h"
#include "win/Files.h"
#include "win/Program.h"
#include "win/Windows.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TVariantForm, TForm)
VCL_IMPLEMENT_CLASS(TComBaseForm, TVariantForm,
                    TClassBuilder<TComBaseForm>(m)
                        .Method("FormCreate", &TComBaseForm::FormCreate)
                        .Method("FormShow", &TComBaseForm::FormShow)
                        .Method("FormClose", &TComBaseForm::FormClose)
                        .Method("FormDestroy", &TComBaseForm::FormDestroy)
                        .Method("acDBGExistExecute", &TComBaseForm::acDBGExistExecute);)

namespace {

constexpr int kRussian = 25;

// The sources' texts in number order from 101 (120 stays unset).
const TResString* const kSources101[] = {
    &rstr_fmtmsg_ErrorText, &rstrFldrNotExsts, &rstr_fmtcnf_CreteFldr, &rstr_fmtmsg_FldrNotExsts,
    &rstr_fmtmsg_FldrNotCrtd, &rstr_msg_CheckNameIsCorrect, &rstr_fmtmsg_EnableValueRange, &rstrAutoPrint,
    &rstrInCopies, &rstrPrinter, &rstrUseCurrentRecord, &rstrFormUnderNewName, &rstrSaveUnderNewName,
    &rstrFldrSaveReport, &rstrFldrSendReport, &rstr_cnf_FldrSendToChange, &rstr_act_FldrSendChange,
    &rstrAtFixedAddr, &rstrAddresseeSubFldr};
// Entry k becomes source 121 + k, so the 25 entries fill 121 to 145 and rstrDay is 139. An entry
// put in the middle would shift the text of each source after it.
const TResString* const kSources121[] = {
    &rstrIncorrectSymbols, &rstrIncorrectSymbolsInTitle, &rstr_to_Open, &rstr_to_Create, &rstr_to_Minimize,
    &rstr_to_Maximaze, &rstr_to_View, &rstr_act_SavingInFile, &rstrSendingEMail, &rstr_to_FldrOpenCrtd,
    &rstr_to_Clear, &rstr_to_Choice, &rstr_act_SelectOfFldr, &rstr_to_SelectFldr, &rstr_to_DeSelectFldr,
    &rstrSearch, &rstr_fmtmsg_ImpossibleDatasForFinding, &rstr_msg_SearchFieldIsNotSelected, &rstrDay,
    &rstrMonth, &rstrYar, &rstr_subdir_sending_report, &rstr_addresse_subdir, &rstr_subdir_save_report,
    &rstrQuarter};

// Looks for the character as given, so the caller has to pass text that is already in upper case.
bool HasUpper(const std::string& Text, char C) { return Text.find(C) != std::string::npos; }

// A write of the translators' tool, committed on its own: inside a transaction that the session
// has open already it is a savepoint of it, so that nothing of the host's work is committed.
template <class F>
void ScopedWrite(TOraSession* Session, F&& Write) {
    if (Session->InTransaction()) {
        Session->Savepoint("LANG_PHRASES");
        try {
            Write();
        } catch (...) {
            // The savepoint takes back only this write. The host's open transaction goes on, and
            // the caller still gets the exception.
            Session->RollbackToSavepoint("LANG_PHRASES");
            throw;
        }
        Session->ReleaseSavepoint("LANG_PHRASES");
        return;
    }
    Session->StartTransaction();
    try {
        Write();
    } catch (...) {
        Session->Rollback();
        throw;
    }
    Session->Commit();
}

}  // namespace

TComBaseForm::TComBaseForm(TComponent* AOwner) : TVariantForm(AOwner) {}

TComBaseForm::~TComBaseForm() = default;

// Calls the virtual hooks here and not in the constructor, where C++ would not yet reach a
// descendant's overrides. The exclusion list must exist before SetCaptions runs, because
// ExcludeFromTranslation ignores calls while there is no list.
void TComBaseForm::Construct() {
    if (TLanguagesDM* lang = GetLanguages()) {
        if (lang->IsNecessaryAplTrans()) FTranslationFlags.Include(tfAplTexts);
        if (lang->IsNecessaryRepTrans()) FTranslationFlags.Include(tfRepTexts);
    }
    if (FTranslationFlags.Contains(tfAplTexts)) FExclusionList = std::make_unique<std::vector<TComponent*>>();
    TVariantForm::Construct();
    if (IsOrdexResLoaded()) LoadGlyphs();
    SetCaptions();
}

TLanguagesDM* TComBaseForm::GetLanguages() const { return GetComLanguages(); }

TOrdexSourcesReference* TComBaseForm::OrdexSourcesReference() const {
    return dynamic_cast<TOrdexSourcesReference*>(FindComponent("OrdexSourcesReference"));
}

TActionList* TComBaseForm::ActionList1() const { return dynamic_cast<TActionList*>(FindComponent("ActionList1")); }

void TComBaseForm::SetCaptions() {
    // A second call finds the sources in place and returns, so the reference is linked and
    // excluded once.
    if (FSources != nullptr) return;
    // The sources belong to the form: they go with it, not with the host application.
    FSources = New<TOrdexDefSources>(this);
    TranslateSources(FSources);
    if (TOrdexSourcesReference* ref = OrdexSourcesReference()) {
        ref->SetOrdexSources(FSources);
        ExcludeFromTranslation(ref);
    }
}

// The numbers come from array positions: entry 3 of kSources101 becomes source 104. The texts come
// from the resource library's own translation and do not go through MarkTranslation.
void TComBaseForm::TranslateSources(TOrdexDefSources* Sources) {
    if (Sources == nullptr) return;
    Sources->SetSource(98, "16711680");
    Sources->SetSource(99, "16711680");
    for (size_t i = 0; i < std::size(kSources101); ++i)
        Sources->SetSource(101 + static_cast<int>(i), ::TranslateAplText(*kSources101[i]));
    for (size_t i = 0; i < std::size(kSources121); ++i)
        Sources->SetSource(121 + static_cast<int>(i), ::TranslateAplText(*kSources121[i]));
}

// For the text "Отчет" an empty translation gives "?Отчет", an equal one gives "!Отчет", and
// "Report" replaces it. The marks make texts without a proper translation visible on the form.
void TComBaseForm::MarkTranslation(std::string& Text, const std::string& Translated) const {
    if (Translated.empty()) Text = "?" + Text;
    else if (Translated == Text) Text = "!" + Text;
    else Text = Translated;
}

// Each early return leaves Text as it was. The tests stand before the lookup, because a miss there
// would put a "?" before texts that need no translation, such as plain ASCII ones.
void TComBaseForm::TranslateAplText(std::string& Text) const {
    TLanguagesDM* lang = GetLanguages();
    if (lang == nullptr || !NeedsAplTranslation()) return;
    if (lang->TextList().IndexOf(Text) >= 0) return;
    if (!HasNonAsciiChars(Text)) return;
    MarkTranslation(Text, lang->RESOURCE_APL_TXT(Text));
}

std::string TComBaseForm::TranslateAplStr(const std::string& Text) const {
    std::string t = Text;
    TranslateAplText(t);
    return t;
}

// An ASCII text without a translation does get the "?" here, so a caller that wants to spare it
// has to test it first.
void TComBaseForm::TranslateRepText(std::string& Text) const {
    TLanguagesDM* lang = GetLanguages();
    if (lang == nullptr || !FTranslationFlags.Contains(tfRepTexts)) return;
    MarkTranslation(Text, lang->RESOURCE_REP_TXT(Text));
}

std::string TComBaseForm::TranslateRepStr(const std::string& Text) const {
    std::string t = Text;
    TranslateRepText(t);
    return t;
}

// Keeps each component once, so that the single erase in RemoveFromExclusion takes it out
// completely. After the first pass the list is gone and a call has no effect.
void TComBaseForm::ExcludeFromTranslation(TComponent* AComponent) {
    if (FExclusionList == nullptr || AComponent == nullptr) return;
    if (std::find(FExclusionList->begin(), FExclusionList->end(), AComponent) == FExclusionList->end())
        FExclusionList->push_back(AComponent);
}

// The result tells the filter of the pass whether the component was listed; a true answer also
// uses the entry up.
bool TComBaseForm::RemoveFromExclusion(TComponent* AComponent) {
    if (FExclusionList == nullptr) return false;
    auto it = std::find(FExclusionList->begin(), FExclusionList->end(), AComponent);
    if (it == FExclusionList->end()) return false;
    FExclusionList->erase(it);
    return true;
}

bool TComBaseForm::IsExcludedFromTranslation(const TComponent* AComponent) const {
    return FExclusionList != nullptr &&
           std::find(FExclusionList->begin(), FExclusionList->end(), AComponent) != FExclusionList->end();
}

std::string TComBaseForm::GetOwnModuleName() const { return GetModuleFileNameStr(); }

// Walks the whole control tree and goes by published property names, so it needs no knowledge of
// the classes of the date controls.
void TComBaseForm::SetControlFormats(TWinControl* Parent) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (IsPublishedProp(*c, "SourceReference")) {
            if (c->ClassName() == "TScrollDateTime") ExcludeFromTranslation(c);
            SetComponentProp(*c, "SourceReference", OrdexSourcesReference());
        }
        if (IsPublishedProp(*c, "Format") && IsPublishedProp(*c, "Date")) {
            std::string format = AnsiUpperCase(GetPropText(*c, "Format"));
            // Only H and D decide, as M can mean months or minutes. "HH:MM" has H without D and
            // gets the time format, "DD.MM.YYYY HH:MM" gets date and time, and "DD.MM.YYYY" or an
            // empty format gets the date format.
            bool h = HasUpper(format, 'H'), d = HasUpper(format, 'D');
            SetPropText(*c, "Format", !h ? GetLocaleDateFormat() : d ? GetLocaleDateTimeFormat() : GetLocaleTimeFormat());
        }
        if (auto* w = dynamic_cast<TWinControl*>(c)) SetControlFormats(w);
    }
}

void TComBaseForm::FormCreate(TObject*) {
    // Clears the flag that FormClose sets, since DoShow makes no translation pass while it is set.
    FClosing = false;
    FPhraseList = std::make_unique<TStringList>();
    SetControlFormats(this);
}

void TComBaseForm::FormShow(TObject*) {}

void TComBaseForm::FormClose(TObject*, TCloseAction&) { FClosing = true; }

void TComBaseForm::FormDestroy(TObject*) { FPhraseList.reset(); }

void TComBaseForm::DoShow() {
    TVariantForm::DoShow();
    if (!FClosing) TranslationPass();
}

void TComBaseForm::TranslationPass() {
    if (!NeedsAplTranslation()) return;
    auto lang = std::make_unique<TLang>();
    lang->AllowDuplicates = true;
    // The memory belongs to the form and outlives this TLang, so the next pass can still tell a
    // translated text from its design text.
    lang->Memory = &FTextMemory;
    lang->OnFilter = [this](TComponent* C, bool& Skip, TLangCollectFlags&) {
        if (RemoveFromExclusion(C)) Skip = true;
    };
    lang->OnTranslate = [this](TLang*, TLangItem*, std::string& Text) { TranslateAplText(Text); };
    // AfterTranslate runs while the exclusion list still exists, so an override can still ask
    // IsExcludedFromTranslation; after the reset that answers false.
    auto finish = [&] {
        AfterTranslate();
        lang.reset();
        FExclusionList.reset();
    };
    // Copied before Collect, because the filter takes entries out of the list as it meets them.
    // Later passes have no list and work from this copy.
    if (FExclusionList != nullptr) FKeptExclusions = *FExclusionList;
    try {
        TLangCollectFlags flags{lcfOwned};
        if (FOwnCaption) flags.Include(lcfNotRoot);
        lang->Collect(this, FExclusionList != nullptr ? FExclusionList.get() : &FKeptExclusions, flags);
        lang->Translate();
    } catch (...) {
        // An exception from the clean-up is swallowed here, so that the first failure is the one
        // that reaches the caller.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

// Drops the pointers to a component that is being removed. A kept address could later belong to a
// new component, which the pass would then leave out by mistake.
void TComBaseForm::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr) {
        FTextMemory.Forget(AComponent);
        if (FExclusionList != nullptr) RemoveFromExclusion(AComponent);
        FKeptExclusions.erase(std::remove(FKeptExclusions.begin(), FKeptExclusions.end(), AComponent),
                              FKeptExclusions.end());
        if (AComponent == FSources) FSources = nullptr;
    }
    TVariantForm::Notification(AComponent, Operation);
}

// --- the translators' tool -------------------------------------------------------------------------

void TComBaseForm::CollectPhrases(TStringList& Phrases) {
    // Set before the first Add, so that sorting and the dropping of duplicates apply from the
    // start. Phrases that differ only in case give one entry.
    Phrases.SetSorted(true);
    Phrases.SetCaseSensitive(false);
    Phrases.SetDuplicates(TDuplicates::dupIgnore);
    auto take = [&](const std::string& Text) {
        std::string t = Trim(Text);
        if (!t.empty() && HasNonAsciiChars(t)) Phrases.Add(t);
    };
    take(Caption());
    std::function<void(TWinControl*)> walk = [&](TWinControl* Parent) {
        for (int i = 0; i < Parent->ControlCount(); ++i) {
            TControl* c = Parent->Controls(i);
            // The texts of these two classes are not taken, but walk still goes into their child
            // controls.
            bool ownTexts = c->ClassName() != "TReportSettings" && c->ClassName() != "TScrollDateTime";
            if (ownTexts) {
                for (const char* prop : {"Caption", "Hint", "Text"})
                    if (IsPublishedProp(*c, prop)) take(GetPropText(*c, prop));
                for (const char* prop : {"Hints", "Items", "Lines"})
                    if (const TPropInfo* p = GetPropInfo(*c, prop); p != nullptr && p->Kind == TPropKind::pkStrings)
                        if (TStringList* lines = GetStringsProp(*c, prop))
                            for (int k = 0; k < lines->Count(); ++k) take((*lines)[k]);
                if (c->ClassName() == "TDBGrid") {
                    auto* grid = static_cast<TDBGrid*>(c);
                    for (int k = 0; k < grid->Columns()->Count(); ++k) take(grid->Columns()->Items(k)->Title()->Caption());
                }
            }
            if (auto* w = dynamic_cast<TWinControl*>(c)) walk(w);
        }
    };
    walk(this);
    // Adds phrases that code has put into PhraseList, such as the report hints recorded by
    // LoadReportList.
    if (FPhraseList)
        for (int i = 0; i < FPhraseList->Count(); ++i) take((*FPhraseList)[i]);
}

void TComBaseForm::acDBGExistExecute(TObject*) {
    TLanguagesDM* lang = GetLanguages();
    // The tool is there only for translators: with the debug library beside the host and the
    // host's permission.
    if (!DbgLibraryAvailable() || lang == nullptr || !lang->TranslatorTools()) return;
    std::string path = HostProgramFolder() + "/DBG.dll";
    ShowMessage("Библиотека \"" + path + "\" загружена");
    // Phrases are read from the live controls, so the dictionary gets Russian source texts only
    // when the form is showing Russian.
    if (lang->GET_USER_APL_LANG_ID() != kRussian) {
        ShowMessage("Запустите русскую версию!");
        return;
    }
    TStringList phrases;
    CollectPhrases(phrases);
    SavePhrases(phrases);
}

// Finds or creates the rows for the module and for this form, stores each phrase under the form's
// row and then sets IS_TRANSLIT on it. The form row refers to the module row, so the module's id
// has to be known first.
void TComBaseForm::SavePhrases(const TStringList& Phrases) {
    TLanguagesDM* lang = GetLanguages();
    TOraSession* session = lang->Session();
    std::string module = StringReplaceAll(ExtractFileName(GetOwnModuleName()), "dll", "dpr", true);
    std::string formClass = ClassName();

    TOwned<TOraQuery> q(New<TOraQuery>(this));
    q->SetSession(session);
    // The statement is set before the macro and the parameters, because both are looked up in the
    // text just given.
    auto run = [&](const std::string& Sql, std::initializer_list<std::pair<const char*, Variant>> Params, bool Rows) {
        q->Close();
        q->SQL()->SetText(Sql);
        if (TMacro* m = q->FindMacro("Shema")) m->SetValue(lang->Schema());
        for (const auto& [name, value] : Params) q->ParamByName(name)->SetValue(value);
        if (Rows) q->Open();
        else q->ExecSQL();
    };

    run("SELECT id_dpr FROM &Shema.dpr WHERE NAME = :NAME", {{"NAME", Variant(module)}}, true);
    int dpr = q->IsEmpty() ? 0 : q->Fields()[0]->AsInteger();
    if (q->IsEmpty()) {
        // Takes the highest id plus one: with 7 as the highest the new row gets 8, and an empty
        // table gives 0 + 1 = 1.
        run("SELECT coalesce(max(id_dpr), 0) + 1 AS dpr_id_next FROM &Shema.dpr", {}, true);
        dpr = q->FieldByName("dpr_id_next")->AsInteger();
        ScopedWrite(session, [&] {
            run("INSERT INTO &Shema.dpr (id_dpr, name) VALUES (:ID_DPR, :NAME)",
                {{"ID_DPR", Variant(dpr)}, {"NAME", Variant(module)}}, false);
        });
    }
    run("SELECT id_dfm FROM &Shema.dfm WHERE fk_dpr = :FK_DPR AND NAME = :NAME",
        {{"FK_DPR", Variant(dpr)}, {"NAME", Variant(formClass)}}, true);
    int dfm = q->IsEmpty() ? 0 : q->Fields()[0]->AsInteger();
    if (q->IsEmpty()) {
        run("SELECT coalesce(max(id_dfm), 0) + 1 AS dfm_id_next FROM &Shema.dfm", {}, true);
        dfm = q->FieldByName("dfm_id_next")->AsInteger();
        ScopedWrite(session, [&] {
            run("INSERT INTO &Shema.dfm (fk_dpr, name, id_dfm, is_translit) VALUES (:FK_DPR, :NAME, :ID_DFM, 0)",
                {{"FK_DPR", Variant(dpr)}, {"NAME", Variant(formClass)}, {"ID_DFM", Variant(dfm)}}, false);
        });
    }
    q->Close();

    TOwned<TOraStoredProc> save(New<TOraStoredProc>(this));
    save->SetSession(session);
    save->SetStoredProcName(lang->Schema() + ".lang_pack.SAVE_RUSSIAN_PHRASE");
    save->Prepare();
    // Each phrase is a write of its own, so a failure at the fourth does not take back the first
    // three.
    for (int i = 0; i < Phrases.Count(); ++i) {
        if (Phrases[i].empty()) continue;
        ScopedWrite(session, [&] {
            save->ParamByName("TEXT")->SetValue(Variant(Phrases[i]));
            save->ParamByName("ID_DFM")->SetValue(Variant(dfm));
            save->ParamByName("NOTE")->SetValue(Variant(""));
            save->ExecProc();
        });
    }
    ShowMessage("Слова скопированы");
    // Comes after the loop, so a new form row keeps IS_TRANSLIT at 0 when storing a phrase has
    // failed.
    ScopedWrite(session, [&] {
        run("UPDATE &Shema.dfm SET IS_TRANSLIT = 1 WHERE id_dfm = :ID_DFM", {{"ID_DFM", Variant(dfm)}}, false);
    });
}

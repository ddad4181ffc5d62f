#pragma once
// The root of every form of the module: run-time translation of the form's texts into the user's
// language each time it is shown, locale formats on date controls, the link of the maker's controls
// to the form's text sources, the glyph and caption hooks of construction, and the translators' tool
// that copies the form's Russian phrases into the translation dictionary.
//
// Translation works from the design texts: a text that still shows the translation a pass gave it
// is translated again from its design text, and what the first pass left out stays left out, so
// showing the form again changes nothing.

#include "ComUnits/Lang/uLangComp.h"
#include "libs/ResourcePack.h"
#include "FormReposit/VariantForm.h"
#include "vcl/ActnList.h"

#include <memory>
#include <string>
#include <vector>

class TLanguagesDM;
class TOrdexDefSources;
class TOrdexSourcesReference;

enum TTranslationFlag { tfAplTexts, tfRepTexts };
using TTranslationFlags = TSet<TTranslationFlag>;

class TComBaseForm : public TVariantForm {
    VCL_CLASS(TComBaseForm)
    explicit TComBaseForm(TComponent* AOwner);
    ~TComBaseForm() override;

    void Construct() override;

    // Run at the end of every translation pass, also when the pass failed.
    virtual void AfterTranslate() {}
    // Once during construction, only while the bitmap library is loaded.
    virtual void LoadGlyphs() {}
    // Once during construction, after LoadGlyphs: the text sources; descendants set texts from
    // resource strings and exclude those controls from translation.
    virtual void SetCaptions();

    // The language module, nullptr when there is none.
    TLanguagesDM* GetLanguages() const;
    bool NeedsAplTranslation() const { return FTranslationFlags.Contains(tfAplTexts); }
    TTranslationFlags TranslationFlags() const { return FTranslationFlags; }

    // One text as an application text: it stays without a language module or application-text
    // translation, when the module's text list holds it, or when it has no character above 127;
    // otherwise the translation, "?" + text when there is none, "!" + text when it is the same.
    void TranslateAplText(std::string& Text) const;
    // The resource library's translation of a text (what descendants mean by translating a
    // resource text), reachable by its plain name inside the forms.
    static std::string TranslateAplText(std::string_view Text) { return ::TranslateAplText(Text); }
    std::string TranslateAplStr(const std::string& Text) const;
    // One text as a report text: the translation with the same marks (no list, no character test).
    void TranslateRepText(std::string& Text) const;
    std::string TranslateRepStr(const std::string& Text) const;

    // The pass leaves the form's own caption and hint alone.
    void DontTranslateSelf() { FOwnCaption = true; }
    bool OwnCaptionKept() const { return FOwnCaption; }
    // Until the end of the first pass: the component (and what it owns) is not translated.
    void ExcludeFromTranslation(TComponent* AComponent);
    bool RemoveFromExclusion(TComponent* AComponent);
    bool ExclusionListExists() const { return FExclusionList != nullptr; }
    bool IsExcludedFromTranslation(const TComponent* AComponent) const;

    // The full file name of the module itself.
    std::string GetOwnModuleName() const;
    // Fills the numbered texts 98, 99, 101-119 and 121-145.
    void TranslateSources(TOrdexDefSources* Sources);
    TOrdexDefSources* TextSources() const { return FSources; }

    // Extra phrases for the translators' tool.
    TStringList* PhraseList() const { return FPhraseList.get(); }
    bool Closing() const { return FClosing; }

    // Components of the resource.
    TOrdexSourcesReference* OrdexSourcesReference() const;
    TActionList* ActionList1() const;

    // Published handlers; descendants that handle these events call them from their own.
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormClose(TObject* Sender, TCloseAction& Action);
    virtual void FormDestroy(TObject* Sender);
    virtual void acDBGExistExecute(TObject* Sender);

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    // The inherited notification, then the translation pass unless the form is closing.
    void DoShow() override;
    void TranslationPass();
    // The phrases the translators' tool collects (sorted, without duplicates).
    void CollectPhrases(TStringList& Phrases);
    void SetControlFormats(TWinControl* Parent);

private:
    bool FClosing = false;
    TTranslationFlags FTranslationFlags;
    std::unique_ptr<std::vector<TComponent*>> FExclusionList;
    std::vector<TComponent*> FKeptExclusions;  // what the first pass left out, for the later ones
    bool FOwnCaption = false;
    TOrdexDefSources* FSources = nullptr;
    std::unique_ptr<TStringList> FPhraseList;
    TLangTextMemory FTextMemory;

    void MarkTranslation(std::string& Text, const std::string& Translated) const;
    void SavePhrases(const TStringList& Phrases);
};

#pragma once
// The language module of the resource library: the operator's languages and the translation
// dictionary of the user interface, read from the processing database (package LANG_PACK) on the
// host's session when the module is created.
//
// Application texts are translated into the operator's application language and report texts into
// the report language; Russian (kRussianLanguageId) needs no translation. A text the dictionary
// does not hold has no translation (""), except that for English the built-in English wording of a
// resource text serves. The module also keeps the list of texts that stay as they are in every
// language, and offers its session to the translators' phrase tool, which the host allows
// separately (SetTranslatorTools).

#include "libs/ResourcePack.h"
#include "rtl/Classes.h"

#include <string>
#include <string_view>
#include <unordered_map>

class TOraSession;

// The language module numbers English like this.
inline constexpr int kEnglishLanguageId = 9;

class TLanguagesDM : public TTranslationProvider {
public:
    // Reads the languages of the session's operator, the dictionaries of those languages and the
    // kept texts. Schema owns LANG_PACK and the dictionary tables (empty: the session's schema).
    // A nil session raises EInvalidOperation; database errors pass on (EOraError).
    explicit TLanguagesDM(TOraSession* Session, const std::string& Schema = "");
    ~TLanguagesDM() override;
    TLanguagesDM(const TLanguagesDM&) = delete;
    TLanguagesDM& operator=(const TLanguagesDM&) = delete;

    bool IsNecessaryAplTrans() const override;
    bool IsNecessaryRepTrans() const;
    int GET_USER_APL_LANG_ID() const override;
    int GET_USER_REP_LANG_ID() const;
    // The translation of an application or report text, "" when there is none.
    std::string RESOURCE_APL_TXT(std::string_view text) const override;
    std::string RESOURCE_REP_TXT(std::string_view text) const;

    // The texts that stay as they are (sorted, exact).
    const TStringList& TextList() const { return FTextList; }

    // The module's database connection and the owner of the dictionary.
    TOraSession* Session() const { return FSession; }
    const std::string& Schema() const { return FSchema; }

    // Whether the host lets translators save phrases into the dictionary (off by default).
    bool TranslatorTools() const { return FTranslatorTools; }
    void SetTranslatorTools(bool Value) { FTranslatorTools = Value; }

private:
    using TDictionary = std::unordered_map<std::string, std::string>;
    TOraSession* FSession = nullptr;
    std::string FSchema;
    int FAplLangId = kRussianLanguageId;
    int FRepLangId = kRussianLanguageId;
    TDictionary FAplDictionary;
    TDictionary FRepDictionary;
    TStringList FTextList;
    bool FTranslatorTools = false;

    std::string Translate(const TDictionary& Dictionary, int LangId, std::string_view Text) const;
};

// The language module in use, nullptr when none. Installing one also makes it the translation
// provider of the resource library; nullptr takes both away. The module is not owned and must
// outlive its installation.
TLanguagesDM* GetComLanguages();
void SetComLanguages(TLanguagesDM* Languages);

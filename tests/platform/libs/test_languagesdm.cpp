/*
 * Checks how texts are translated for the operator of a database session, whose program and report
 * languages are chosen separately. The tests set both languages in the DEMO employee row, then
 * build a TLanguagesDM on the session and ask it for translations. One test also installs the
 * object as the process-wide translator, which must be withdrawn when the object is destroyed.
 */
#include "libs/Ucomresources.h"
#include "libs/Ulanguagesdm.h"
#include "platform/libs/DemoSessionFixture.h"

#include "oracle/OraError.h"

#include <gtest/gtest.h>

namespace {

class LanguagesDM : public DemoSessionTest {
protected:
    // Called before a TLanguagesDM is built, so that the new object finds these languages in the
    // row.
    void SetLanguages(int Apl, int Rep) {
        Exec("UPDATE KV.employee SET apl_lang_id = " + std::to_string(Apl) + ", rep_lang_id = " + std::to_string(Rep) +
             " WHERE user_name = 'DEMO'");
    }
};

TEST_F(LanguagesDM, ARussianOperatorNeedsNoTranslation) {
    TLanguagesDM lang(Session.get());
    EXPECT_EQ(lang.GET_USER_APL_LANG_ID(), kRussianLanguageId);
    EXPECT_EQ(lang.GET_USER_REP_LANG_ID(), kRussianLanguageId);
    EXPECT_FALSE(lang.IsNecessaryAplTrans());
    EXPECT_FALSE(lang.IsNecessaryRepTrans());
    EXPECT_EQ(lang.Schema(), "KV");
}

TEST_F(LanguagesDM, TranslatesFromTheDictionaryOfTheOperatorsLanguages) {
    SetLanguages(kEnglishLanguageId, kRussianLanguageId);
    TLanguagesDM lang(Session.get());
    EXPECT_TRUE(lang.IsNecessaryAplTrans());
    EXPECT_FALSE(lang.IsNecessaryRepTrans());
    struct Case {
        const char* text;
        const char* apl;
    } cases[] = {
        {"Закрыть", "Close"},
        {"Обратить выделение", "Invert selection"},
        {"Подтверждение", "Confirmation"},  // a resource text: its built-in English wording
        {"Нет такой фразы", ""},            // no translation
        {"закрыть", ""},                    // phrases compare exactly
    };
    for (const Case& c : cases) {
        // A missing translation gives an empty string here. The report call returns the text
        // itself, because Russian reports need no translation.
        EXPECT_EQ(lang.RESOURCE_APL_TXT(c.text), c.apl) << c.text;
        EXPECT_EQ(lang.RESOURCE_REP_TXT(c.text), c.text) << c.text;  // reports stay Russian
    }
}

TEST_F(LanguagesDM, KeepsTheListOfTextsThatStay) {
    TLanguagesDM lang(Session.get());
    EXPECT_GE(lang.TextList().IndexOf("Corvane"), 0);
    EXPECT_LT(lang.TextList().IndexOf("corvane"), 0);
}

TEST_F(LanguagesDM, InstalledModuleTranslatesResourceTextsAndLeavesWhenFreed) {
    // The inner block destroys the installed object. Afterwards no pointer to it may remain, and
    // rstrError comes out in its Russian wording again.
    SetLanguages(kEnglishLanguageId, kEnglishLanguageId);
    {
        TLanguagesDM lang(Session.get());
        SetComLanguages(&lang);
        EXPECT_EQ(GetComLanguages(), &lang);
        EXPECT_EQ(TranslateAplText(rstrError), "Error");
        EXPECT_EQ(CaseMessageTxt("ру", "en"), "en");
    }
    EXPECT_EQ(GetComLanguages(), nullptr);
    EXPECT_EQ(GetTranslationProvider(), nullptr);
    EXPECT_EQ(TranslateAplText(rstrError), "Ошибка");
}

TEST_F(LanguagesDM, NeedsASessionWithTheDictionary) {
    // A null session is refused as a wrong call, while an unknown schema is an error from the
    // database.
    EXPECT_THROW(TLanguagesDM(nullptr), EInvalidOperation);
    EXPECT_THROW(TLanguagesDM(Session.get(), "NOSUCH"), EOraError);
}

}  // namespace

/*
 * Tests the translation lookup and the table of message texts behind it. The translation tests
 * install a recording provider in a global slot for part of their run, so they see the texts with
 * and without a language module. The last test walks the table and holds its entries to common
 * rules on names, lookup and argument lists.
 */
#include "rtl/Format.h"

#include <map>
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"

#include <gtest/gtest.h>

namespace {

class TRecordingProvider : public TTranslationProvider {
public:
    bool Necessary = true;
    int Language = kRussianLanguageId;
    std::map<std::string, std::string> Dictionary;
    // The lookup method is const, so the log must be mutable. It keeps the order of the requests
    // and shows which texts reached the provider.
    mutable std::vector<std::string> Asked;

    bool IsNecessaryAplTrans() const override { return Necessary; }
    std::string RESOURCE_APL_TXT(std::string_view text) const override {
        Asked.emplace_back(text);
        auto it = Dictionary.find(std::string(text));
        return it == Dictionary.end() ? std::string() : it->second;
    }
    int GET_USER_APL_LANG_ID() const override { return Language; }
};

// Takes the provider out again at the end of the scope, also when an assertion leaves the test
// early. Declare it after the provider: it is then destroyed first, and the global slot does not
// point to a dead object.
class ProviderScope {
public:
    explicit ProviderScope(TTranslationProvider* p) { SetTranslationProvider(p); }
    ~ProviderScope() { SetTranslationProvider(nullptr); }
};

TEST(ResourcePack, TranslationGoesThroughTheProviderWhenItAsksForIt) {
    EXPECT_EQ(TranslateAplText(rstrError), "Ошибка");  // no language module: texts stay
    TRecordingProvider p;
    p.Dictionary["Ошибка"] = "Error!";
    ProviderScope scope(&p);
    EXPECT_EQ(TranslateAplText(rstrError), "Error!");
    EXPECT_EQ(TranslateAplText("не в словаре"), "не в словаре");  // no translation: the text itself
    p.Necessary = false;
    EXPECT_EQ(TranslateAplText(rstrError), "Ошибка");
    // Two entries for four lookups: the one before the scope and the one with Necessary off did
    // not reach the provider.
    EXPECT_EQ(p.Asked, (std::vector<std::string>{"Ошибка", "не в словаре"}));
}

TEST(ResourcePack, BuiltInMessagesFollowTheUsersLanguage) {
    EXPECT_EQ(CaseMessageTxt("да", "yes"), "да");
    TRecordingProvider p;
    ProviderScope scope(&p);
    EXPECT_EQ(CaseMessageTxt("да", "yes"), "да");
    p.Language = 9;
    EXPECT_EQ(CaseMessageTxt("да", "yes"), "yes");
}

TEST(ResourcePack, EnglishFormsAndCyrillicTest) {
    EXPECT_EQ(TranslateAplEnText(rstrAll), "All");
    EXPECT_EQ(TranslateAplEnText("Ошибка"), "Error");
    EXPECT_EQ(TranslateAplEnText("plain"), "plain");
    // Ё and ё lie outside the run А to я, so a plain range test would miss them. The bytes D2 82
    // are U+0482, a sign of the Cyrillic block that is no letter and must not count.
    struct Case {
        const char* text;
        bool cyrillic;
    } cases[] = {{"", false}, {"abc 123", false}, {"Ёж", true}, {"x Я", true}, {"ё", true}, {"№ 5", false}, {"\xd2\x82", false}};
    for (const auto& c : cases) EXPECT_EQ(RusCharExists(c.text), c.cyrillic) << c.text;
}

TEST(ResourcePack, TableIsConsistent) {
    ASSERT_FALSE(ResourceStrings().empty());
    for (const TResString* r : ResourceStrings()) {
        std::string name = r->Name;
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.rfind("rstr", 0) == 0 || name.rfind("rrst", 0) == 0);
        // Compares pointers, not texts: if two entries shared a name, the lookup could return only
        // one of them and the other would fail here.
        EXPECT_EQ(FindResourceString(name), r);
        EXPECT_FALSE(std::string(r->Text).empty());
        EXPECT_FALSE(std::string(r->EnText).empty());
        std::vector<char> ru, en;
        ASSERT_NO_THROW(ru = FormatArgumentKinds(r->Text));
        ASSERT_NO_THROW(en = FormatArgumentKinds(r->EnText));
        EXPECT_EQ(ru, en) << "the two wordings take different arguments";
        if (name.find("fmt") != std::string::npos) {
            EXPECT_FALSE(ru.empty()) << "a pattern without placeholders";
        }
    }
    EXPECT_EQ(FindResourceString("rstrNoSuchText"), nullptr);
}

}  // namespace

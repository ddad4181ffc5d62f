/*
 * Builds one static table of texts from the two definition files and indexes it by identifier and
 * by Russian text. Translation at run time goes through a single installed provider, held in an
 * atomic pointer; the English fallback uses the text index alone.
 */
#include "libs/ResourcePack.h"

#include "rtl/SysUtils.h"

#include <atomic>
#include <unordered_map>

namespace {

// Application texts come first, so they win over report texts with the same wording in byText.
const TResString kTable[] = {
#define RSTR(id, ru, en) {#id, ru, en},
#include "libs/Ucomresources.def"
#include "libs/Ucomrepresources.def"
#undef RSTR
};

// Keys and pointers refer to kTable and its literals, which live as long as the program, so
// nothing is copied.
struct TIndex {
    std::vector<const TResString*> all;
    std::unordered_map<std::string_view, const TResString*> byName;
    std::unordered_map<std::string_view, const TResString*> byText;
};

const TIndex& Index() {
    static const TIndex index = [] {
        TIndex ix;
        for (const TResString& r : kTable) {
            ix.all.push_back(&r);
            ix.byName.emplace(r.Name, &r);
            ix.byText.emplace(r.Text, &r);  // the first of equal texts wins
        }
        return ix;
    }();
    return index;
}

std::atomic<TTranslationProvider*>& Provider() {
    static std::atomic<TTranslationProvider*> provider{nullptr};
    return provider;
}

}  // namespace

const std::vector<const TResString*>& ResourceStrings() { return Index().all; }

const TResString* FindResourceString(std::string_view name) {
    auto it = Index().byName.find(name);
    return it == Index().byName.end() ? nullptr : it->second;
}

void SetTranslationProvider(TTranslationProvider* provider) { Provider().store(provider); }

TTranslationProvider* GetTranslationProvider() { return Provider().load(); }

std::string TranslateAplText(std::string_view text) {
    TTranslationProvider* p = GetTranslationProvider();
    if (p && p->IsNecessaryAplTrans()) {
        std::string translated = p->RESOURCE_APL_TXT(text);
        // An empty result means the dictionary has no entry; the original text is then returned.
        if (!translated.empty()) return translated;
    }
    return std::string(text);
}

std::string TranslateAplEnText(std::string_view text) {
    auto it = Index().byText.find(text);
    return it == Index().byText.end() ? std::string(text) : std::string(it->second->EnText);
}

std::string CaseMessageTxt(std::string_view russianText, std::string_view englishText) {
    TTranslationProvider* p = GetTranslationProvider();
    // Every language other than Russian gets the English wording, not only English itself.
    bool english = p && p->GET_USER_APL_LANG_ID() != kRussianLanguageId;
    return std::string(english ? englishText : russianText);
}

bool RusCharExists(std::string_view text) {
    for (char32_t c : Utf8ToUtf32(text))
        if (IsCyrillic(c) && !(c >= 0x482 && c <= 0x489)) return true;  // not the signs and marks
    return false;
}

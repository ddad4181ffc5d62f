#pragma once
// The resource library: the user-visible texts of the system and their translation.
//
// Every text has an identifier (application texts begin with rstr, report texts with rrstr) and a
// Russian and an English wording. The texts live in two tables, Ucomresources.def (application) and
// Ucomrepresources.def (report); include Ucomresources.h or Ucomrepresources.h to use them by name.
// Texts whose identifier holds "fmt" are Format patterns: their placeholders are what the callers
// fill, and both wordings must have the same ones.
//
// Translation into the user's language is done by the language module, which plugs in as a
// TTranslationProvider. Without one, texts stay as they are (Russian).

#include <string>
#include <string_view>
#include <vector>

// One resource string. It reads as its Russian text wherever a text is expected.
struct TResString {
    const char* Name;
    const char* Text;
    const char* EnText;

    constexpr operator std::string_view() const { return Text; }
    operator std::string() const { return Text; }
};

// All resource strings of both tables, in table order.
const std::vector<const TResString*>& ResourceStrings();
// The resource string of an identifier, or nullptr.
const TResString* FindResourceString(std::string_view name);

// The language the system's texts are written in, as the language module numbers languages.
inline constexpr int kRussianLanguageId = 25;

// The language module's side of translation.
class TTranslationProvider {
public:
    virtual ~TTranslationProvider() = default;
    // Application texts are to be translated at run time.
    virtual bool IsNecessaryAplTrans() const = 0;
    // The translation of an application text, or "" when the dictionary has none.
    virtual std::string RESOURCE_APL_TXT(std::string_view text) const = 0;
    // The user's application language (kRussianLanguageId for Russian).
    virtual int GET_USER_APL_LANG_ID() const = 0;
};

// Plugs the language module in (not owned; it must outlive its installation); nullptr unplugs it.
void SetTranslationProvider(TTranslationProvider* provider);
TTranslationProvider* GetTranslationProvider();

// The text in the user's application language: the provider's translation when it asks for
// translation and has one, else the text unchanged. Takes identifiers' texts and plain texts alike.
std::string TranslateAplText(std::string_view text);
// The English form of an application text: the English wording of the resource string whose text
// it is, else the text unchanged.
std::string TranslateAplEnText(std::string_view text);
// One of the two built-in wordings, by the user's language (Russian without a language module).
std::string CaseMessageTxt(std::string_view russianText, std::string_view englishText);
// The text holds a Cyrillic letter.
bool RusCharExists(std::string_view text);

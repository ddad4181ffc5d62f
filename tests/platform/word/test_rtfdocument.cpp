/*
 * Tests TRtfDocument by parsing small RTF texts and comparing both the plain text a reader would
 * see and the RTF written back. Most of the checks are driven by tables: one for reading, one for
 * replacing and one for malformed input, each row being a complete document. After a replacement
 * the written RTF is parsed again, because the text in memory can be right while the bytes have
 * changed meaning. The last tests go through raw byte values and a control word that takes binary
 * data.
 */
#include "word/RtfDocument.h"

#include "platform/word/WordFixtures.h"

#include <gtest/gtest.h>

namespace {

struct TTextCase {
    const char* Name;
    const char* Rtf;
    const char* Text;
};

const TTextCase kTextCases[] = {
    {"paragraphs", R"({\rtf1 Hello\par World})", "Hello\rWorld"},
    {"escaped characters", R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
    {"line ends of the file are not text", "{\\rtf1 ab\r\ncd\n}", "abcd"},
    {"code page bytes", R"({\rtf1\ansi\ansicpg1251 \'c4\'e0})", "Да"},
    {"font charset over the code page",
     R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 A;}{\f1\fcharset0 B;}}\f0 \'c4\f1 \'c4})", "ДÄ"},
    {"unicode with one fallback", R"({\rtf1 \u1046?\u1091 y!})", "Жу!"},
    {"unicode without fallback", R"({\rtf1\uc0 \u1046\u1091 !})", "Жу!"},
    {"unicode with two fallbacks", R"({\rtf1\uc2 \u1046\'c6\'c6x})", "Жx"},
    {"fallback count is scoped to the group", R"({\rtf1{\uc2 \u1046ab}\u1046?c})", "ЖЖc"},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
    {"character words", R"({\rtf1 a\tab b\line c\~d\emdash e\-f})", "a\tb\vc\u00A0d\u2014ef"},
    {"tables and headers hold no text",
     R"({\rtf1{\fonttbl{\f0 Times;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Normal;}}{\info{\title T}}{\*\generator G;}x})",
     "x"},
    {"field code hidden, field result shown",
     R"({\rtf1 a{\field{\*\fldinst PAGE}{\fldrslt 7}}b})", "a7b"},
    {"binary data skipped", "{\\rtf1 A{\\pict\\bin4 {}\\}}B}", "AB"},
    {"page and cell ends", R"({\rtf1 a\cell b\row c\page d})", "a\rb\rc\fd"},
    {"letters after a numbered word", R"({\rtf1 \fs24x\b-y})", "x-y"},
    {"anything after the document", "{\\rtf1 a}\r\ngarbage}", "a"},
};

// GoogleTest picks this up by the argument's type and shows the case name in its reports instead
// of the bytes of the struct.
void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.Name; }

class TextOfRtf : public testing::TestWithParam<TTextCase> {};

TEST_P(TextOfRtf, ReadsAsAReaderShowsIt) {
    const TTextCase& c = GetParam();
    TRtfDocument doc = TRtfDocument::Parse(c.Rtf, "case");
    EXPECT_EQ(doc.Text(), c.Text);
    EXPECT_EQ(doc.Rtf(), c.Rtf) << "unchanged documents are written back byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Rtf, TextOfRtf, testing::ValuesIn(kTextCases), [](const auto& info) {
    std::string name;
    // GoogleTest allows only letters, digits and underscores in these names, so two cases that
    // differ only in punctuation would clash. The cast is needed because isalnum is undefined for
    // negative values, which a plain char can have.
    for (const char* p = info.param.Name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Count is the number of replacements the call must report, and Text is what the document must
// read as afterwards.
struct TReplaceCase {
    const char* Name;
    const char* Rtf;
    const char* Find;
    const char* Replacement;
    int Count;
    const char* Text;
};

// Formatting words, groups, bookmarks and escapes may split a match; a paragraph end or the edge
// of a field may not, even where the plain text reads as if joined. Matches are taken from the
// left without overlap, so aaaaa with aa for b gives bba. Many rows put the replacement right
// behind a control word: 5x straight after \b would turn into \b5, and the blank of " 5" after
// \fs24 would be swallowed as the end of that word.
const TReplaceCase kReplaceCases[] = {
    {"contiguous", R"({\rtf1 N ###num#.})", "###num#", "17", 1, "N 17."},
    {"split by a control word", R"({\rtf1 ###n\b um#})", "###num#", "17", 1, "17"},
    {"split by a group", R"({\rtf1 {\b ###nu}m#})", "###num#", "17", 1, "17"},
    {"split by a bookmark", R"({\rtf1 ###n{\*\bkmkstart b}{\*\bkmkend b}um#})", "###num#", "17", 1, "17"},
    {"split by escapes", R"({\rtf1 ###n\'75\u109?#})", "###num#", "17", 1, "17"},
    {"not across a paragraph", R"({\rtf1 ###nu\par m#})", "###num#", "17", 0, "###nu\rm#"},
    {"not across a field", R"({\rtf1 ###n{\field{\*\fldinst X}{\fldrslt um#}}})", "###num#", "17", 0, "###num#"},
    {"field result replaced, field code kept",
     R"({\rtf1{\field{\*\fldinst HYPERLINK "###mail#"}{\fldrslt ###mail#}}})", "###mail#", "a@b.ru", 1, "a@b.ru"},
    {"document properties untouched", R"({\rtf1{\info{\title ###num#}}x})", "###num#", "17", 0, "x"},
    {"every occurrence, none overlapping", R"({\rtf1 aaaaa})", "aa", "b", 2, "bba"},
    {"case matters", R"({\rtf1 ###NUM# ###num#})", "###num#", "1", 1, "###NUM# 1"},
    {"empty replacement", R"({\rtf1 a###num#b})", "###num#", "", 1, "ab"},
    {"text right after a control word", R"({\rtf1 {\b###num#}})", "###num#", "5x", 1, "5x"},
    {"blank right after a control word", R"({\rtf1 {\b###num#}})", "###num#", " x", 1, " x"},
    {"emptied run after a control word", R"({\rtf1 \b###num#tail})", "###num#", "", 1, "tail"},
    {"minus and digits after a control word", R"({\rtf1 \b-###num#})", "###num#", "5", 1, "-5"},
    {"digits after a numbered word", R"({\rtf1 \fs24###num#})", "###num#", " 5", 1, " 5"},
    {"text after a fallback word", R"({\rtf1 \u1046\emdash###num#})", "###num#", "x", 1, "Жx"},
    {"stray star mark", R"({\rtf1 {\*1\b x}})", "1", "", 1, "x"},
    {"line break after a stray star mark", R"({\rtf1 {\*1x}})", "1", "\n", 1, "\vx"},
    {"digits after a unicode word", R"({\rtf1\uc0 \u1046###num#})", "###num#", "5", 1, "Ж5"},
    {"braces and backslashes", R"({\rtf1 ###num#})", "###num#", "{x}\\y\\par }", 1, "{x}\\y\\par }"},
    {"cyrillic and beyond", R"({\rtf1 ###fio#})", "###fio#", "\"5\" марта 2024 год 😀", 1, "\"5\" марта 2024 год 😀"},
    {"cyrillic without fallbacks", R"({\rtf1{\uc0 ###fio#x}})", "###fio#", "Жук", 1, "Жукx"},
    {"cyrillic with two fallbacks", R"({\rtf1{\uc2 ###fio#x}})", "###fio#", "Жук", 1, "Жукx"},
    {"line breaks", R"({\rtf1 ###tel#})", "###tel#", "1\r\n2\n3\r4", 1, "1\v2\v3\v4"},
    {"tab, paragraph and page", R"({\rtf1 ###t#})", "###t#", "a\tb\u2029c\fd", 1, "a\tb\rc\fd"},
    {"cyrillic text to find", R"({\rtf1\ansi\ansicpg1251 \'c4\'ee\u1075?\'ee\'e2\'ee\'f0 1})", "Договор", "Акт", 1, "Акт 1"},
};

void PrintTo(const TReplaceCase& c, std::ostream* os) { *os << c.Name; }

class ReplaceInRtf : public testing::TestWithParam<TReplaceCase> {};

TEST_P(ReplaceInRtf, ReplacesWhatAReaderSees) {
    const TReplaceCase& c = GetParam();
    TRtfDocument doc = TRtfDocument::Parse(c.Rtf, "case");
    EXPECT_EQ(doc.ReplaceAll(c.Find, c.Replacement), c.Count);
    EXPECT_EQ(doc.Text(), c.Text);
    // What is written must read back as the same text.
    EXPECT_EQ(TRtfDocument::Parse(doc.Rtf(), "written").Text(), c.Text) << doc.Rtf();
}

INSTANTIATE_TEST_SUITE_P(Rtf, ReplaceInRtf, testing::ValuesIn(kReplaceCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.Name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(ReplaceInRtf, EscapesTheReplacement) {
    TRtfDocument doc = TRtfDocument::Parse(R"({\rtf1 ###v#})", "case");
    doc.ReplaceAll("###v#", "{\\field{\\*\\fldinst INCLUDETEXT x}}Ж\n");
    EXPECT_EQ(doc.Rtf(), R"({\rtf1 \{\\field\{\\*\\fldinst INCLUDETEXT x\}\}\u1046?\line })");
}

TEST(ReplaceInRtf, KeepsTheFormattingOfTheFirstCharacter) {
    TRtfDocument doc = TRtfDocument::Parse(R"({\rtf1 {\b ###n}{\i um#}.})", "case");
    doc.ReplaceAll("###num#", "17");
    // The new text goes where the match began, inside the bold group. The rest of the match is
    // removed from the italic group, which stays behind empty so that the groups still balance.
    EXPECT_EQ(doc.Rtf(), R"({\rtf1 {\b 17}{\i }.})");
}

TEST(ReplaceInRtf, NeverSearchesReplacedTextAgain) {
    TRtfDocument doc = TRtfDocument::Parse(R"({\rtf1 ###fio#, ###mail#})", "case");
    EXPECT_EQ(doc.ReplaceAll("###fio#", "x###mail#"), 1);
    // The count is 1, not 2: the ###mail# that came in with the first replacement is passed over,
    // and only the one from the template changes.
    EXPECT_EQ(doc.ReplaceAll("###mail#", "m"), 1);
    EXPECT_EQ(doc.Text(), "x###mail#, m");
    // Nor does an occurrence run through replaced text, even an empty one.
    TRtfDocument joined = TRtfDocument::Parse(R"({\rtf1 XAY})", "case");
    joined.ReplaceAll("A", "");
    EXPECT_EQ(joined.ReplaceAll("XY", "z"), 0);
    EXPECT_EQ(joined.Text(), "XY");
}

TEST(ReplaceInRtf, ContractTemplate) {
    TRtfDocument doc = TRtfDocument::Parse(kContractRtf, "contract");
    // Each placeholder must be found exactly once. ###mail# stands in the template twice, but the
    // copy in the field code is not counted.
    for (const char* p : {"###num#", "###date#", "###fio#", "###passport#", "###registr#", "###tel_list#", "###mail#"})
        EXPECT_EQ(doc.ReplaceAll(p, "[v]"), 1) << p;
    // The two \r after the registration address are the end of its cell and the end of the row.
    EXPECT_EQ(doc.Text(),
              "Договор № [v]\rот [v]\rФИО: [v]\rПаспорт: [v]\rАдрес\r[v]\r\rТел.: [v]\tE-mail: [v]\r");
}

TEST(ReplaceInRtf, RefusesBadTexts) {
    TRtfDocument doc = TRtfDocument::Parse(R"({\rtf1 x})", "case");
    EXPECT_THROW(doc.ReplaceAll("", "y"), EWordError);
    // Texts must be valid UTF-8: the byte FF never occurs in it, and C3 announces a second byte
    // that does not follow. The search text and the replacement are both checked, and the document
    // stays as it was.
    EXPECT_THROW(doc.ReplaceAll("\xff", "y"), EWordError);
    EXPECT_THROW(doc.ReplaceAll("x", "\xc3"), EWordError);
    EXPECT_EQ(doc.Rtf(), R"({\rtf1 x})");
}

struct TBadCase {
    const char* Rtf;
    const char* Message;
};

// "src" is the name given to Parse and opens each message. Positions count from 0: the opening
// brace, \rtf1 and the blank take bytes 0 to 6, so an escape right after them is at 7. The
// overlong number is reported at 10, where its digits begin behind \fs, and not at its backslash.
const TBadCase kBadCases[] = {
    {"", "src: the document is not in RTF"},
    {"PK\x03\x04", "src: the document is not in RTF"},
    {"{\\rtf1 {\\b x}", "src: the document ends inside 1 open group(s)"},
    {"{\\rtf1 \\'4}", "src: malformed RTF: bad \\' escape at byte 7"},
    {"{\\rtf1 \\'", "src: malformed RTF: truncated \\' escape at byte 7"},
    {"{\\rtf1 a\\", "src: malformed RTF: truncated control word at byte 8"},
    {"{\\rtf1 \\bin99 ab}", "src: malformed RTF: binary data past the end at byte 7"},
    {"{\\rtf1 \\u99999 }", "src: malformed RTF: bad \\u value at byte 7"},
    {"{\\rtf1 \\fs12345678901}", "src: malformed RTF: number too long at byte 10"},
};

// Caught by hand to compare the whole message. ADD_FAILURE does not stop the loop, so the
// remaining cases still run.
TEST(ParseRtf, MalformedDocumentsRaiseNamingThePlace) {
    for (const TBadCase& c : kBadCases) {
        try {
            TRtfDocument::Parse(c.Rtf, "src");
            ADD_FAILURE() << "accepted: " << c.Rtf;
        } catch (const EWordError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(ParseRtf, LoadsFiles) {
    TTempFolder folder;
    // The name ends in .doc although the content is RTF; loading must go by the content.
    WriteBytes(folder.File("t.doc"), R"({\rtf1 t})");
    EXPECT_EQ(TRtfDocument::LoadFromFile(folder.File("t.doc")).Text(), "t");
    try {
        TRtfDocument::LoadFromFile(folder.File("missing.doc"));
        ADD_FAILURE();
    } catch (const EWordError& e) {
        EXPECT_EQ(e.Message(), "The document " + folder.File("missing.doc") + " was not found");
    }
    // A folder and an empty name must raise the same type as a missing file.
    EXPECT_THROW(TRtfDocument::LoadFromFile(folder.Path().string()), EWordError);
    EXPECT_THROW(TRtfDocument::LoadFromFile(""), EWordError);
}

}  // namespace

// --- bytes from outside ------------------------------------------------------------------------

// Every byte value in the text is read (a NUL byte once made the reader loop without end).
TEST(RtfBytes, EveryByteValueOfTheTextIsRead) {
    for (int b = 0; b < 256; ++b) {
        // These three are RTF syntax and would change the structure of the document.
        if (b == '{' || b == '}' || b == '\\') continue;
        // The byte is added as a char so that a NUL becomes part of the string; inside a C string
        // it would cut the text short.
        const std::string rtf = std::string("{\\rtf1 a") + static_cast<char>(b) + "b}";
        TRtfDocument doc = TRtfDocument::Parse(rtf, "byte");
        EXPECT_EQ(doc.Rtf(), rtf) << "byte " << b;
        const std::string text = doc.Text();
        // Stops here when the text is empty, because front() and back() are undefined then. Only
        // the two ends are compared, as the byte between need not appear in the text: CR and LF,
        // for example, are dropped.
        ASSERT_FALSE(text.empty()) << "byte " << b;
        EXPECT_EQ(text.front(), 'a') << "byte " << b;
        EXPECT_EQ(text.back(), 'b') << "byte " << b;
    }
}

// A digit put right after "\bin" without data must not become its byte count.
TEST(RtfBytes, ReplacementAfterAnEmptyBinaryWordStaysText) {
    TRtfDocument doc = TRtfDocument::Parse("{\\rtf1\\bin#}", "bin");
    EXPECT_EQ(doc.ReplaceAll("#", "1"), 1);
    // Had the digit joined the word as \bin1, the closing brace would be its one byte of data and
    // this parse would find the group still open.
    TRtfDocument again = TRtfDocument::Parse(doc.Rtf(), "again");
    EXPECT_EQ(again.Text(), "1");
}

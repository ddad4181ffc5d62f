#pragma once
// The text model of a word-processor document kept as RTF. The file's bytes are kept as a token
// stream and written back unchanged except where text was replaced, so everything the template
// carries (styles, tables, pictures, fields) survives. Nothing in a document is ever run: fields,
// objects and pictures are carried as bytes.

#include "rtl/System.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Failures of the word processor: malformed or missing documents, files that cannot be written,
// calls on an application that has quit, printing without a printer.
RTL_DECLARE_EXCEPTION(EWordError, Exception)

class TRtfDocument {
public:
    // Reads RTF text; Source names the document in error messages. Raises EWordError when the
    // text is not RTF or is malformed (unbalanced groups, truncated escapes or binary data).
    static TRtfDocument Parse(std::string_view Rtf, const std::string& Source);
    // Reads the RTF file FileName; a missing or unreadable file raises EWordError.
    static TRtfDocument LoadFromFile(const std::string& FileName);

    // Replaces every occurrence of FindText in the text of the document by ReplaceText and answers
    // how many were replaced. The search is literal and case-sensitive and runs over the text as a
    // reader sees it: an occurrence may be split by formatting (control words, groups, bookmarks)
    // but not by a paragraph, cell or page break, nor by a field, picture, object, comment,
    // footnote, header or footer. Text put in by an earlier
    // replacement is never searched again, and no occurrence runs through it. The replacement is
    // written as RTF: "\", "{" and "}" escaped, other characters beyond ASCII as \uN with "?" for
    // readers without Unicode, line breaks as \line, U+2029 as \par, form feed as \page, tab as
    // \tab. It takes the formatting of the first character it replaces. Both texts are UTF-8;
    // an empty or invalid find text, or an invalid replacement, raises EWordError.
    int ReplaceAll(std::string_view FindText, std::string_view ReplaceText);

    // The document as RTF.
    std::string Rtf() const;
    // The document's text in UTF-8, as a reader shows it: paragraph and cell ends as "\r", page and
    // section breaks as "\f", line breaks as "\v" (U+000B), tabs as "\t".
    std::string Text() const;

private:
    enum class TTokenKind : uint8_t {
        GroupOpen,
        GroupClose,
        Word,     // control word, with its delimiting blank when it had one
        Symbol,   // control symbol
        Text,     // plain characters, one byte each
        Char,     // one character written as an escape (\'hh, or \uN with its fallback)
        Ignored,  // line ends of the file, binary data, anything after the document
        Inserted  // replacement text; never searched again
    };
    struct TToken {
        TTokenKind Kind = TTokenKind::Text;
        bool InText = false;       // inside a destination whose characters are document text
        bool Barrier = false;      // no occurrence runs through this token
        bool HasUnit = false;      // Word, Symbol, Char: stands for the character Unit
        // How the token ends when it ends in a control word without its delimiting blank:
        // 'a' after the name, '0' after the number, 0 otherwise. Text put right after it must
        // not read as part of the word.
        char OpenEnd = 0;
        bool LooseStar = false;    // a "\*" that marks nothing: text or a group came before any word
        uint16_t Uc = 1;           // fallback characters per \uN in force here
        char16_t Unit = 0;         // the character; for barriers, what Text() shows (0: nothing)
        int CodePage = 1252;       // how the bytes of a Text token read
        std::string Raw;           // the bytes as written
        std::u16string Value;      // Inserted: the text it shows
    };
    struct TUnit {
        char16_t Ch = 0;
        bool Barrier = false;
        uint32_t Tok = 0;
        uint32_t Off = 0;
    };

    std::vector<TToken> FTokens;

    std::vector<TUnit> Units() const;
    static std::string EscapeText(std::u32string_view Text, uint16_t Uc, std::u16string& Shown);

    friend class TRtfReader;
};

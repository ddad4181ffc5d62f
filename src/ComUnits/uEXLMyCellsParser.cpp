/*
 * Turns cell texts into templates of fixed text and live fields, then rebuilds a cell's value on
 * demand. Scanning a range makes an item per cell, and the item parses its text at once, resolving
 * component and field names to pointers. GetValue later walks the parsed text and the field
 * pointers side by side and reads the fields as they stand then, so one scan serves many records.
 * An item copies the parser's marker when it is constructed, so the marker has to be set before
 * the scan.
 */
#include "ComUnits/uEXLMyCellsParser.h"

#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TMyCellsParserItem, TCollectionItem, TClassBuilder<TMyCellsParserItem>(m).Item();)
VCL_IMPLEMENT_CLASS(TMyCellsParser, TCollection, )

namespace {

// In UTF-8 the bytes 10xxxxxx follow a lead byte, so skipping them counts characters instead of
// bytes.
bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

}  // namespace

// --- TMyCellsParserItem -----------------------------------------------------------------------------

TMyCellsParserItem::TMyCellsParserItem(TCollection* ACollection) : TCollectionItem(ACollection) {
    if (const auto* parser = dynamic_cast<const TMyCellsParser*>(ACollection)) Marker = parser->Marker;
}

TMyCellsParserItem::~TMyCellsParserItem() = default;

bool TMyCellsParserItem::IsIdentChar(char Ch) {
    return (Ch >= '0' && Ch <= '9') || (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || Ch == '_';
}

void TMyCellsParserItem::SetText(const std::string& AText) {
    // Parsing clears Text and can throw, so Text is assigned last; after a failed parse it stays
    // empty.
    PrepareWorkText(AText);
    Text = AText;
}

// Runs one pass over the characters with a small state machine. "Total: #DS.SUM rub" gives
// WorkText "Total: ~ rub", one field, byte offset 7 and character position 8.
void TMyCellsParserItem::PrepareWorkText(const std::string& AText) {
    WorkText.clear();
    Text.clear();
    TrailingBlanks = 0;
    LeadingBlanks = 0;
    Fields.clear();
    Positions.clear();
    FOffsets.clear();

    enum class TState { Leading, Plain, Component, Field };
    TState state = TState::Leading;
    bool seen = false;
    std::string w;
    int wChars = 0;  // characters of w
    std::string component, field;
    TDataSet* dataSet = nullptr;
    // Keeps the byte length and the character count of w in step: five two-byte letters and a
    // blank before a reference put its "~" at offset 11 but at position 7.
    auto append = [&](char ch) {
        w += ch;
        if (!IsContinuationByte(ch)) ++wChars;
    };
    auto startReference = [&] {
        state = TState::Component;
        component.clear();
    };

    // the blank closes a reference at the very end of the text
    const std::string text = AText + ' ';
    for (char ch : text) {
        if (state == TState::Leading) {
            if (ch == ' ') {
                ++LeadingBlanks;
                continue;
            }
            state = TState::Plain;
        }
        switch (state) {
            case TState::Leading:
            case TState::Plain:
                if (ch == Marker)
                    startReference();
                else
                    append(ch);
                break;
            case TState::Component: {
                // Set by the first character after a marker, so it tells a text with a reference
                // from plain text.
                seen = true;
                if (ch != '.') {
                    component += ch;
                    break;
                }
                Assert(Owner != nullptr, "TMyCellsParserItem.PrepareWorkText: " + component + ".Owner = nil");
                TComponent* found = Owner->FindComponent(component);
                Assert(found != nullptr, "TMyCellsParserItem.PrepareWorkText: \"" + Owner->Name() + "." + component +
                                             "\" component is not found");
                dataSet = dynamic_cast<TDataSet*>(found);
                if (dataSet == nullptr)
                    throw Exception("Invalid class typecast: \"" + Owner->Name() + "." + component + "\" is not a data set");
                state = TState::Field;
                field.clear();
                break;
            }
            case TState::Field: {
                // The name ends at the first character that cannot belong to it, and that
                // character is not lost: a marker opens the next reference, so "#DS.A#DS.B"
                // becomes "~~", and anything else goes on as fixed text.
                if (IsIdentChar(ch) && ch != Marker) {
                    field += ch;
                    break;
                }
                TField* f = dataSet->FindField(field);
                Assert(f != nullptr, "\"" + dataSet->Name() + "." + field + "\" field is not found");
                Fields.push_back(f);
                append('~');
                FOffsets.push_back(w.size() - 1);
                Positions.push_back(wChars);
                if (ch == Marker) {
                    startReference();
                } else {
                    append(ch);
                    state = TState::Plain;
                }
                break;
            }
        }
    }
    // Without a reference WorkText stays empty, which GetValue reads as "no value to write".
    if (!seen) return;
    // Only the closing blank goes; a text that ends inside an unfinished reference has no closing
    // blank in w, and its last real character must stay.
    if (state == TState::Plain) w.pop_back();
    while (!w.empty() && w.back() == ' ') {
        w.pop_back();
        ++TrailingBlanks;
    }
    WorkText = std::move(w);
}

Variant TMyCellsParserItem::GetValue() const {
    // A parsed reference leaves at least its "~" here, so a blank WorkText means there is nothing
    // to compute.
    if (Trim(WorkText).empty()) return Variant();
    Variant v;
    size_t p = 0;
    for (size_t i = 0; i < Fields.size(); ++i) {
        const std::string piece = WorkText.substr(p, FOffsets[i] - p);
        const Variant value = Fields[i]->Value();
        // The first field with no text before it is taken as it is, which keeps a number numeric.
        // Any further piece or field turns the result into text: fields 1 and 2 in "~~" give "12".
        if (v.IsEmpty() && piece.empty())
            v = value;
        else
            v = Variant(VarToStr(v) + piece + VarToStr(value));
        // Steps over the one-byte "~". Pieces are cut by stored offsets, not by searching, so a
        // "~" typed in the fixed text does no harm.
        p = FOffsets[i] + 1;
    }
    const std::string tail = WorkText.substr(p);
    if (!tail.empty()) v = Variant(VarToStr(v) + tail);
    // A numeric result is returned without the outer blanks, since adding them would make it a
    // text.
    if (v.IsEmpty() || !v.IsNumeric())
        v = Variant(std::string(static_cast<size_t>(LeadingBlanks), ' ') + VarToStr(v) +
                    std::string(static_cast<size_t>(TrailingBlanks), ' '));
    return v;
}

// --- TMyCellsParser -----------------------------------------------------------------------------------

TMyCellsParser::TMyCellsParser() : TCollection(nullptr, TMyCellsParserItem::StaticClass()) {}

TMyCellsParserItem* TMyCellsParser::Items(int Index) const {
    // The cast relies on the item class handed to TCollection in the constructor and used by
    // AddItem.
    return static_cast<TMyCellsParserItem*>(TCollection::Items(Index));
}

TMyCellsParserItem* TMyCellsParser::AddItem(TComponent* AOwner, const std::string& AText) {
    auto* item = new TMyCellsParserItem(this);
    item->Owner = AOwner;
    item->SetText(AText);
    return item;
}

void TMyCellsParser::ScanRange(TComponent* AOwner, const TRange& ARange) {
    Scan(AOwner, ARange, nullptr, nullptr, nullptr, nullptr);
}

void TMyCellsParser::ScanRangeEx(TComponent* AOwner, const TRange& ARange, const std::string& Label1,
                                 const std::string& Label2, int& Col1, int& Col2) {
    Scan(AOwner, ARange, &Label1, &Label2, &Col1, &Col2);
}

void TMyCellsParser::Scan(TComponent* AOwner, const TRange& ARange, const std::string* Label1,
                          const std::string* Label2, int* Col1, int* Col2) {
    const int rows = ARange.Rows().Count();
    const int cols = ARange.Columns().Count();
    const int top = ARange.Row();
    const int left = ARange.Column();
    const std::string label1 = Label1 != nullptr ? AnsiUpperCase(*Label1) : std::string();
    const std::string label2 = Label2 != nullptr ? AnsiUpperCase(*Label2) : std::string();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            std::string text;
            // A cell whose value has no text form counts as empty but still gets its item, so the
            // items keep matching the cells row by row.
            try {
                text = VarToStr(ARange.Item(r, c).Value());
            } catch (const EVariantError&) {
                text.clear();
            }
            TMyCellsParserItem* item = AddItem(AOwner, text);
            // Item indexes are relative to the range and 1-based: in a range starting at column 3,
            // c = 1 gives sheet column 3.
            item->Row = top + r - 1;
            item->Col = left + c - 1;
            // ScanRange passes null for the labels and the columns alike, so the column pointers
            // must not be touched past this point.
            if (Label1 == nullptr) continue;
            const std::string upper = AnsiUpperCase(text);
            // Zero means "not found yet", so the first match in row order wins, and a column the
            // caller has already set is kept.
            if (*Col1 == 0 && upper == label1) *Col1 = item->Col;
            if (*Col2 == 0 && upper == label2) *Col2 = item->Col;
        }
    }
}

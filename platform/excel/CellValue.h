#pragma once
// The value a cell holds or a formula yields.

#include <cstdint>
#include <string>

enum class TCellKind : uint8_t { Empty, Number, String, Boolean, Error };

struct TCellValue {
    TCellKind Kind = TCellKind::Empty;
    double Num = 0;    // number; 1 or 0 for a Boolean
    std::string Str;   // text, or the error text ("#REF!", "#DIV/0!" ...)

    static TCellValue Number(double v) { return {TCellKind::Number, v, {}}; }
    static TCellValue String(std::string s) { return {TCellKind::String, 0, std::move(s)}; }
    static TCellValue Boolean(bool b) { return {TCellKind::Boolean, b ? 1.0 : 0.0, {}}; }
    static TCellValue Error(std::string e) { return {TCellKind::Error, 0, std::move(e)}; }
    bool IsEmpty() const { return Kind == TCellKind::Empty; }
    friend bool operator==(const TCellValue& a, const TCellValue& b) {
        return a.Kind == b.Kind && a.Num == b.Num && a.Str == b.Str;
    }
};

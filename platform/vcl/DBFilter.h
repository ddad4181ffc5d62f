#pragma once
// Parsed text filters of data sets (internal to this layer).

#include "vcl/DBStore.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFilterExpr {
public:
    // Parses a filter text against the fields of an open data set; EDatabaseError names the data
    // set and says what is wrong.
    static std::unique_ptr<TFilterExpr> Parse(std::string_view text, const TDataSet& ds);
    bool Eval(const TDataSetStore& store, const uint64_t* row) const;
    // True when the expression reads a calculated field.
    bool UsesCalcFields() const { return FUsesCalc; }

    enum class TOp { Eq, Ne, Lt, Le, Gt, Ge };
    struct TOperand {
        enum class Kind { Field, Number, Text } K = Kind::Number;
        int Slot = -1;
        TStorageKind Storage = skNone;
        double Num = 0;
        std::string Text;
        bool TextIsNumber = false;  // a text literal that reads as a number
    };
    struct TNode {
        enum class Kind { Or, And, Not, Compare } K = Kind::Compare;
        int A = -1, B = -1;
        TOp Op = TOp::Eq;
        TOperand L, R;
    };

private:
    std::vector<TNode> FNodes;
    int FRoot = -1;
    bool FUsesCalc = false;
    bool EvalNode(const TDataSetStore& store, const uint64_t* row, int n) const;
    friend class TFilterParser;
};

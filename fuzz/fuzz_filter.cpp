// Filter texts of data sets: any text is taken or refused with EDatabaseError, and a taken one
// filters the records.
#include "FuzzSupport.h"
#include "rtl/DateUtils.h"
#include "vcl/DBClient.h"

namespace {

// Sets the input as the filter of a small fixed data set and walks the records that pass it.
// Records builds the data set on its first call, and the same object serves every later input, so
// the filter state of one input is still there when the next one starts.
TClientDataSet* Records() {
    static TClientDataSet* ds = [] {
        auto* d = new TClientDataSet(nullptr);
        d->SetName("DS");
        d->FieldDefs()->Add("ID", ftInteger);
        d->FieldDefs()->Add("RCHECK", ftString, 1);
        d->FieldDefs()->Add("NAME", ftString, 20);
        d->FieldDefs()->Add("AMOUNT", ftFloat);
        d->FieldDefs()->Add("DT", ftDateTime);
        d->FieldDefs()->Add("FLAG", ftBoolean);
        d->FieldDefs()->Add("BIG", ftLargeint);
        d->CreateDataSet();
        Variant n = Variant::Null();
        d->AppendRecord({1, "+", "O'Brien", 10.5, EncodeDate(2026, 1, 31), true, 1});
        d->AppendRecord({2, "-", "Иванов", -7.0, EncodeDate(2026, 2, 1), false, 5000000000LL});
        // Null in each field but ID, so that comparisons with a missing value are run as well.
        d->AppendRecord({3, n, n, n, n, n, n});
        return d;
    }();
    return ds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TClientDataSet* ds = Records();
    try {
        // The last input may have left its filter active; it is switched off so that the new text
        // is set first and applied afterwards.
        ds->SetFiltered(false);
        ds->SetFilter(std::string(fuzz::Bytes(data, size)));
        ds->SetFiltered(true);
        for (ds->First(); !ds->Eof(); ds->Next()) ds->FieldByName("ID")->AsString();
    } catch (const EDatabaseError&) {
    }
    return 0;
}

// Form resources: any text is read into a form or refused with EReadError, and the form it leaves
// is freed without fault. The root's class in the first line is read as TForm, so that the bodies
// of every resource of the tree reach the reader.
#include "FuzzSupport.h"
#include "exlreport/EXLReport.h"
#include "libs/OrdexComponents.h"
#include "oracle/Ora.h"
#include "vcl/DBClient.h"
#include "vcl/Forms.h"
#include "vcl/Resources.h"

namespace {

std::string AsForm(std::string_view text) {
    size_t eol = text.find('\n');
    std::string_view first = text.substr(0, eol);
    size_t colon = first.find(':');
    if (colon == std::string_view::npos) return std::string(text);
    std::string out(first.substr(0, colon));
    out += ": TForm";
    if (eol != std::string_view::npos) out += text.substr(eol);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Keeps the component libraries loaded, so that their classes are registered.
    static const void* classes[] = {TEXLReport::StaticClass(), TOraStoredProc::StaticClass(),
                                    TClientDataSet::StaticClass(), TFrmQSearch::StaticClass()};
    (void)classes;
    std::string text = AsForm(fuzz::Bytes(data, size));
    TOwned<TForm> root(New<TForm>(nullptr));
    try {
        ReadComponentResText(root.get(), text, "uFuzz.dfm");
    } catch (const EFilerError&) {
    } catch (const EComponentError&) {
    } catch (const EPropertyError&) {
    }
    return 0;
}

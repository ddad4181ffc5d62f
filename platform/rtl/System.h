#pragma once
// Root object class and basic exceptions of the language run time.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Root of every class that is looked up by class name or kept in object lists.
class TObject {
public:
    virtual ~TObject() = default;
    // The class name without namespaces, as the code spells it ("TDBItem").
    std::string ClassName() const;
    template <class T> bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }
};

// Demangled name of a type, without namespaces or template arguments' scopes.
std::string DemangledName(const char* mangled);

// Base of every exception the system raises.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string m) { FMessage = std::move(m); }
    virtual std::string ClassName() const;

private:
    std::string FMessage;
};

#define RTL_DECLARE_EXCEPTION(Name, Base)                                                          \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        std::string ClassName() const override { return #Name; }                                   \
    };

RTL_DECLARE_EXCEPTION(EAssertionFailed, Exception)
RTL_DECLARE_EXCEPTION(EConvertError, Exception)
// Ends a long operation at the user's request; never reported as an error.
RTL_DECLARE_EXCEPTION(ETerminated, Exception)
// The silent exception: cancels an operation without a message.
RTL_DECLARE_EXCEPTION(EAbort, Exception)
RTL_DECLARE_EXCEPTION(EVariantError, Exception)
RTL_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError)
RTL_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError)
RTL_DECLARE_EXCEPTION(EListError, Exception)
RTL_DECLARE_EXCEPTION(EStringListError, EListError)
RTL_DECLARE_EXCEPTION(EInOutError, Exception)
RTL_DECLARE_EXCEPTION(EFOpenError, EInOutError)
RTL_DECLARE_EXCEPTION(EFCreateError, EInOutError)
RTL_DECLARE_EXCEPTION(EOSError, Exception)
RTL_DECLARE_EXCEPTION(EInvalidOperation, Exception)
RTL_DECLARE_EXCEPTION(EInvalidPointer, Exception)
RTL_DECLARE_EXCEPTION(EZeroDivide, Exception)
RTL_DECLARE_EXCEPTION(EMathError, Exception)

// Raises EAbort with the text "Operation aborted".
[[noreturn]] void Abort();

// Raises EAssertionFailed with the message when the condition is false.
inline void Assert(bool condition, const std::string& message = "Assertion failed") {
    if (!condition) throw EAssertionFailed(message);
}

// The text of the user's cancel signal.
inline constexpr std::string_view kUserBreakText = "user break";

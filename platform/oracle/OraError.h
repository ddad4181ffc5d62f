#pragma once
// Errors of the Oracle data-access components: everything the database or the routine catalogue
// raises, with the SQLite extended result code and the SQLite message.

#include "vcl/DB.h"

#include <string>

class EOraError : public EDatabaseError {
public:
    EOraError(int ErrorCode, std::string Message) : EDatabaseError(std::move(Message)), FErrorCode(ErrorCode) {}
    std::string ClassName() const override { return "EOraError"; }
    // The SQLite extended result code (SQLITE_ERROR for errors of the catalogue and of binding).
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

#pragma once
// Errors of the data layer. EDatabaseError: misuse of a dataset or connection (wrong state, unknown field,
// closed connection). EDBEngineError: a statement the server refused, with its message and native code.
#include "platform/core/Exceptions.h"

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(const QString& message, int errorCode) : EDatabaseError(message), FErrorCode(errorCode) {}
    // MySQL/MariaDB native code (1062 duplicate key, 2006/2013/2055 lost connection ...); 0 when unknown.
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode = 0;
};

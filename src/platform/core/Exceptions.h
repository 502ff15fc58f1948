#pragma once
// The platform's exception family. Every failure a user may see carries a Portuguese or platform message.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& message) { FMessage = message; FUtf8 = message.toUtf8(); }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define VIREO_EXCEPTION(Name, Base) \
    class Name : public Base { \
    public: \
        using Base::Base; \
    };

VIREO_EXCEPTION(EConvertError, Exception)
// What a control refused of the text typed into it, in the words the user is told as they stand.
VIREO_EXCEPTION(ETextoDigitado, EConvertError)
VIREO_EXCEPTION(EInvalidOp, Exception)
VIREO_EXCEPTION(EListError, Exception)
VIREO_EXCEPTION(EInOutError, Exception)

#undef VIREO_EXCEPTION

// The silent exception: ends an operation whose message has already been shown; handlers show nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QString()) {}
};

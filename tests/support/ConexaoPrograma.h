#pragma once
// A connection of the program's own data layer to a database of the private server, as a second program
// instance or a test's own session opens it.
#include "TestServer.h"
#include "platform/data/Connection.h"

#include <memory>

namespace vireo::test {

inline std::unique_ptr<Connection> ConexaoPrograma(const QString& Nome, const QString& Banco)
{
    auto c = std::make_unique<Connection>(Nome);
    ConnectionParams p;
    p.Socket = serverSocket();
    p.Database = Banco;
    p.User = QStringLiteral("root");
    c->SetParams(p);
    c->Open();
    return c;
}

} // namespace vireo::test

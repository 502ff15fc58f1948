#pragma once
// Connection settings of both databases, read from "QuordaEFD.ini". No account or password lives in the code:
//   [ERP]              Servidor, Porta, Socket, Banco, Usuario, Senha
//   [SPED]             the same, production SPED database
//   [SPED HOMOLOGACAO] the same, test SPED database ([HOMOLOGACAO] VALOR=1); its Usuario/Senha only with ROOT=1
// A socket given with an empty server means the local socket.
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"

#include <QString>

class TIniFile;

// A setting that is missing or unusable; the message names the file, section and key, never a value.
class EConfiguracao : public Exception {
public:
    using Exception::Exception;
};

// ERP connection settings.
struct TAcessoDB {
    QString UsuarioEmpresa;
    QString SenhaEmpresa;
    QString BancoEmpresa;
    QString ServidorEmpresa;
    int PortaEmpresa = 0;
    QString SocketEmpresa;
};

extern const char* const kArquivoConfiguracao;  // "QuordaEFD.ini"
extern const char* const kArquivoEmpresa;       // "Vireo.ini"

TAcessoDB LerAcessoERP(const TIniFile& ini);
ConnectionParams ParametrosERP(const TAcessoDB& dados);
// The SPED database: [SPED] in production; with [HOMOLOGACAO] VALOR=1 the test database of
// [SPED HOMOLOGACAO], entered with that section's account when ROOT=1, else with the ERP account.
ConnectionParams ParametrosSped(const TIniFile& ini, const TAcessoDB& dados);

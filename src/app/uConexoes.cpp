/*
 * Reads the connection settings of the ERP and SPED databases from the configuration file and
 * turns them into connection parameters. LerAcessoERP reads the [ERP] section into a TAcessoDB.
 * ParametrosERP converts that record. ParametrosSped picks the production or the test section, and
 * for the test one without ROOT=1 it reuses the ERP account held in that same record, so it needs
 * LerAcessoERP's result first. Obrigatoria and LerEndereco share the checks: a missing or
 * malformed key raises EConfiguracao naming file, section and key.
 */
#include "app/uConexoes.h"

#include "platform/core/Format.h"
#include "platform/data/IniFile.h"

const char* const kArquivoConfiguracao = "QuordaEFD.ini";
const char* const kArquivoEmpresa = "Vireo.ini";

namespace {
const char* const kFaltaChave = "Configuração ausente no arquivo \"%s\": informe [%s] %s.";
const char* const kChaveInvalida = "Configuração inválida no arquivo \"%s\": [%s] %s deve ser um número.";

// The message carries only the file, section and key names, so a password never shows up in it.
[[noreturn]] void Falta(const QString& secao, const QString& chave)
{
    throw EConfiguracao(Format(QString::fromUtf8(kFaltaChave), {kArquivoConfiguracao, secao, chave}));
}

// A key is required twice over: it must exist, and unless podeVazia is set it must not be empty.
// Passwords pass podeVazia=true, so an empty Senha is accepted while a missing Senha key still
// raises.
QString Obrigatoria(const TIniFile& ini, const QString& secao, const QString& chave, bool podeVazia = false)
{
    if (!ini.ValueExists(secao, chave))
        Falta(secao, chave);
    const QString valor = ini.ReadString(secao, chave);
    if (valor.isEmpty() && !podeVazia)
        Falta(secao, chave);
    return valor;
}

// Server, port and socket of one section (the account is read apart).
void LerEndereco(const TIniFile& ini, const QString& secao, QString& servidor, int& porta, QString& socket,
                 QString& banco)
{
    // Either Servidor or Socket is enough. With both empty the message asks for Servidor. Values
    // are trimmed, so a key holding only spaces counts as empty.
    servidor = ini.ReadString(secao, "Servidor").trimmed();
    socket = ini.ReadString(secao, "Socket").trimmed();
    if (servidor.isEmpty() && socket.isEmpty())
        Falta(secao, "Servidor");
    // Porta is optional and stays 0 when blank. Text such as "abc" fails toInt, and "70000" fails
    // the range check; both raise kChaveInvalida.
    porta = 0;
    const QString textoPorta = ini.ReadString(secao, "Porta").trimmed();
    if (!textoPorta.isEmpty()) {
        bool ok = false;
        porta = textoPorta.toInt(&ok);
        if (!ok || porta < 0 || porta > 65535)
            throw EConfiguracao(Format(QString::fromUtf8(kChaveInvalida), {kArquivoConfiguracao, secao, "Porta"}));
    }
    banco = Obrigatoria(ini, secao, "Banco");
}

ConnectionParams Parametros(const QString& servidor, int porta, const QString& socket, const QString& banco,
                            const QString& usuario, const QString& senha)
{
    ConnectionParams p;
    // A socket with no server is the local server; with a server the network is used.
    if (servidor.isEmpty())
        p.Socket = socket;
    else
        p.Server = servidor;
    p.Port = porta;
    p.Database = banco;
    p.User = usuario;
    p.Password = senha;
    return p;
}
}  // namespace

TAcessoDB LerAcessoERP(const TIniFile& ini)
{
    TAcessoDB dados;
    LerEndereco(ini, "ERP", dados.ServidorEmpresa, dados.PortaEmpresa, dados.SocketEmpresa, dados.BancoEmpresa);
    dados.UsuarioEmpresa = Obrigatoria(ini, "ERP", "Usuario");
    dados.SenhaEmpresa = Obrigatoria(ini, "ERP", "Senha", true);
    return dados;
}

ConnectionParams ParametrosERP(const TAcessoDB& dados)
{
    return Parametros(dados.ServidorEmpresa, dados.PortaEmpresa, dados.SocketEmpresa, dados.BancoEmpresa,
                      dados.UsuarioEmpresa, dados.SenhaEmpresa);
}

ConnectionParams ParametrosSped(const TIniFile& ini, const TAcessoDB& dados)
{
    QString servidor, socket, banco;
    int porta = 0;
    // Only VALOR exactly 1 selects the test database. A missing key reads as 0, which means
    // production.
    if (ini.ReadInteger("HOMOLOGACAO", "VALOR", 0) == 1) {
        const QString secao = "SPED HOMOLOGACAO";
        LerEndereco(ini, secao, servidor, porta, socket, banco);
        if (ini.ReadInteger("HOMOLOGACAO", "ROOT", 0) == 1)
            return Parametros(servidor, porta, socket, banco, Obrigatoria(ini, secao, "Usuario"),
                              Obrigatoria(ini, secao, "Senha", true));
        // Test database without ROOT=1: the address comes from [SPED HOMOLOGACAO], but the account
        // is the ERP one already read into dados.
        return Parametros(servidor, porta, socket, banco, dados.UsuarioEmpresa, dados.SenhaEmpresa);
    }
    const QString secao = "SPED";
    LerEndereco(ini, secao, servidor, porta, socket, banco);
    return Parametros(servidor, porta, socket, banco, Obrigatoria(ini, secao, "Usuario"),
                      Obrigatoria(ini, secao, "Senha", true));
}

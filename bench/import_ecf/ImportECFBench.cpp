// Memory of the ECF import against the size of the printer file (bench/import_ecf/run-bench.sh runs it on a
// private server for several sizes). Every run prints lines
//   RESULT fase=F seconds=S peak_kb=K [...]
// where peak_kb is the process's peak resident memory so far.
//
//   bench_import_ecf gerar --arquivo F --mb N [--period YYYY-MM] [--socket S --erp DB]
//       writes a printer file of about N MB: one month of reductions Z of as many printers as it takes, each day
//       with the same load (coupons with their items, totalisers with theirs); item codes and CNPJ from the ERP
//       database when one is given
//   bench_import_ecf ler --arquivo F
//       the reader alone: the first reading (checks and summary), then the stream of registers
//   bench_import_ecf importar --socket S --erp DB --sped DB --pasta DIR [--period YYYY-MM] [--perfil 0|1|2]
//                             [--tipo icms|contribuicoes]
//       the "Importar TXT (CF)" command of the main window on every file of DIR into a new filing of the period:
//       "fase=leitura" when the files are read and the question is asked, "fase=importacao" at the report
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "app_common/uRotinas.h"
#include "import_ecf/USpedFiscalTXT.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QElapsedTimer gRelogio;

void Resultado(const char* fase, const QString& extra = QString())
{
    std::printf("RESULT fase=%s seconds=%.3f peak_kb=%ld%s%s\n", fase, gRelogio.nsecsElapsed() / 1e9, PeakKb(),
                extra.isEmpty() ? "" : " ", qPrintable(extra));
    std::fflush(stdout);
}

struct Opcoes {
    QString comando, arquivo, pasta, socket, erp, sped, tipo = "icms";
    QString periodo = "2024-03";
    int mb = 20;
    int perfil = 1;
};

Opcoes LerOpcoes(const QStringList& args)
{
    Opcoes o;
    if (args.size() < 2)
        throw std::runtime_error("usage: bench_import_ecf gerar|ler|importar [options]");
    o.comando = args[1];
    for (int i = 2; i + 1 < args.size(); i += 2) {
        const QString& k = args[i];
        const QString& v = args[i + 1];
        if (k == "--arquivo") o.arquivo = v;
        else if (k == "--pasta") o.pasta = v;
        else if (k == "--socket") o.socket = v;
        else if (k == "--erp") o.erp = v;
        else if (k == "--sped") o.sped = v;
        else if (k == "--tipo") o.tipo = v;
        else if (k == "--period") o.periodo = v;
        else if (k == "--mb") o.mb = v.toInt();
        else if (k == "--perfil") o.perfil = v.toInt();
        else throw std::runtime_error(("unknown option " + k).toStdString());
    }
    return o;
}

TDateTime Inicio(const Opcoes& o)
{
    const QStringList partes = o.periodo.split('-');
    if (partes.size() != 2)
        throw std::runtime_error("--period YYYY-MM");
    return EncodeDate(partes[0].toInt(), partes[1].toInt(), 1);
}

std::unique_ptr<Connection> Conectar(const QString& nome, const QString& socket, const QString& banco)
{
    auto c = std::make_unique<Connection>(nome);
    ConnectionParams p;
    p.Socket = socket;
    p.Database = banco;
    p.User = "root";
    c->SetParams(p);
    c->Open();
    return c;
}

// --- gerar ---------------------------------------------------------------------------------------------------

// Writes lines and counts them per register, for block 9.
class TArquivo {
public:
    explicit TArquivo(const QString& caminho) : FArquivo(caminho)
    {
        if (!FArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(("cannot write " + caminho).toStdString());
    }
    void Linha(const char* registro, const QByteArray& campos)
    {
        FBuffer += '|';
        FBuffer += registro;
        FBuffer += '|';
        FBuffer += campos;
        FBuffer += "|\r\n";
        ++FContagem[registro];
        ++FLinhas;
        if (FBuffer.size() > (1 << 20))
            Esvaziar();
    }
    qint64 Bytes() const { return FArquivo.pos() + FBuffer.size(); }
    void Fechar()
    {
        Linha("9001", "0");
        // One 9900 per register of the file, theirs included, with 9990 and 9999 once each.
        std::map<QByteArray, qint64> contagem = FContagem;
        const qint64 registros9900 = static_cast<qint64>(contagem.size()) + 3;
        contagem["9900"] = registros9900;
        contagem["9990"] = 1;
        contagem["9999"] = 1;
        for (const auto& [registro, n] : contagem)
            Linha("9900", registro + "|" + QByteArray::number(n));
        const qint64 bloco9 = 1 + registros9900 + 2;
        Linha("9990", QByteArray::number(bloco9));
        Linha("9999", QByteArray::number(FLinhas + 1));
        Esvaziar();
    }

private:
    void Esvaziar()
    {
        FArquivo.write(FBuffer);
        FBuffer.clear();
    }
    QFile FArquivo;
    QByteArray FBuffer;
    std::map<QByteArray, qint64> FContagem;
    qint64 FLinhas = 0;
};

QByteArray Valor(qint64 centavos)
{
    return QByteArray::number(centavos / 100) + ',' + QByteArray::number(centavos % 100).rightJustified(2, '0');
}

int Gerar(const Opcoes& o)
{
    // Items and establishment: the ERP's own when there is one, so the import finds them there.
    QList<QByteArray> itens;
    QByteArray cnpj = "12345678000195";
    if (!o.socket.isEmpty() && !o.erp.isEmpty()) {
        auto erp = Conectar("erp", o.socket, o.erp);
        Dataset q(erp.get());
        q.SetSQL("SELECT C.CODIGO FROM PRODUTOCODIGO C JOIN PRODUTO P ON P.PRODUTO_CONTROLE = C.PRODUTO_CONTROLE "
                 "WHERE C.STATUS = 1 AND P.STATUS = 1 ORDER BY C.CODIGO LIMIT 300");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            itens << q.FieldByName("CODIGO").AsString().toLatin1();
        q.Close();
        q.SetSQL("SELECT RESGISTROFEDERAL FROM EMPRESA WHERE EMPRESA_CONTROLE = 1");
        q.Open();
        if (!q.IsEmpty())
            cnpj = SomenteNumeros(q.FieldByName("RESGISTROFEDERAL").AsString()).toLatin1();
    }
    for (int i = itens.size(); i < 300; ++i)
        itens << "ITEM" + QByteArray::number(i + 1).rightJustified(5, '0');

    const TDateTime inicio = Inicio(o);
    const int dias = DaysInMonth(inicio);
    const QByteArray ini = FormatDateTime("ddmmyyyy", inicio).toLatin1();
    const QByteArray fim = FormatDateTime("ddmmyyyy", EndOfTheMonth(inicio)).toLatin1();
    const qint64 alvo = qint64(o.mb) << 20;

    TArquivo a(o.arquivo);
    a.Linha("0000", "017|0|" + ini + "|" + fim + "|LOJA DE TESTE LTDA|" + cnpj + "||SP|110042490114|3550308|||B|1");
    a.Linha("0001", "0");
    for (const QByteArray& c : itens)
        a.Linha("0200", c + "|ITEM DE TESTE " + c + "|" + c + "||UN|00|17011400||||18,00");
    a.Linha("0990", QByteArray::number(2 + itens.size() + 1));
    a.Linha("C001", "0");
    // Every day of every printer the same: 400 coupons of 5 items, 200 items in the day's totaliser.
    int ecf = 0, coo = 0;
    qint64 gt = 0;
    while (a.Bytes() < alvo) {
        ++ecf;
        a.Linha("C400", "2D|MP-4200 TH FI|BE" + QByteArray::number(9190000 + ecf) + "|" + QByteArray::number(ecf));
        for (int d = 0; d < dias && a.Bytes() < alvo; ++d) {
            const QByteArray dia = FormatDateTime("ddmmyyyy", IncDay(inicio, d)).toLatin1();
            const qint64 venda = 400 * 5 * 350;
            gt += venda;
            a.Linha("C405", dia + "|1|" + QByteArray::number(d + 1) + "|" + QByteArray::number(coo + 400) + "|" +
                                Valor(gt) + "|" + Valor(venda));
            a.Linha("C410", Valor(venda * 165 / 10000) + "|" + Valor(venda * 760 / 10000));
            a.Linha("C420", "01T1800|" + Valor(venda) + "|1|ICMS 18%");
            for (int i = 0; i < 200; ++i)
                a.Linha("C425", itens[(d * 7 + i) % itens.size()] + "|10,000|UN|" + Valor(venda / 200) + "|" +
                                    Valor(venda / 200 * 165 / 10000) + "|" + Valor(venda / 200 * 760 / 10000));
            for (int c = 0; c < 400; ++c) {
                ++coo;
                a.Linha("C460", "2D|00|" + QByteArray::number(coo).rightJustified(6, '0') + "|" + dia + "|" +
                                    Valor(5 * 350) + "|0,29|1,33||");
                for (int i = 0; i < 5; ++i)
                    a.Linha("C470", itens[(c * 5 + i) % itens.size()] + "|1|0|UN|3,50|000|5102|18,00|0,06|0,27");
            }
            a.Linha("C490", "000|5102|18,00|" + Valor(venda) + "|" + Valor(venda) + "|" + Valor(venda * 18 / 100) + "|");
        }
    }
    a.Linha("C990", "0");
    a.Fechar();
    Resultado("gerar", QStringLiteral("bytes=%1 ecf=%2").arg(QFileInfo(o.arquivo).size()).arg(ecf));
    return 0;
}

// --- ler -----------------------------------------------------------------------------------------------------

int Ler(const Opcoes& o)
{
    class TContar : public ecftxt::TDestinoLeitura {
    public:
        void RegistroC405(const ecftxt::TRegistroC405&) override { ++ReducoesZ; }
        long long ReducoesZ = 0;
    } contar;
    gRelogio.start();
    ecftxt::TSpedFiscalTXT leitor;
    const ecftxt::TArquivoECF& a = leitor.LerArquivoTXT(o.arquivo);
    if (!a.Aceito())
        throw std::runtime_error(a.Recusa.toStdString());
    Resultado("primeira_leitura", QStringLiteral("registros_c=%1").arg(leitor.BlocosContador.TotalBloco_C()));
    leitor.LerRegistros(a, contar);
    Resultado("segunda_leitura", QStringLiteral("reducoes_z=%1").arg(contar.ReducoesZ));
    return 0;
}

// --- importar ------------------------------------------------------------------------------------------------

// The program as the user has it after the login: ini files in a program folder, main window, both connections.
std::unique_ptr<TFrmSPED> Entrar(const QString& pasta, const Opcoes& o)
{
    TIniFile ini(QDir(pasta).filePath("QuordaEFD.ini"));
    for (const QString& secao : {QString("ERP"), QString("SPED")}) {
        ini.WriteString(secao, "Servidor", "");
        ini.WriteString(secao, "Porta", "");
        ini.WriteString(secao, "Socket", o.socket);
        ini.WriteString(secao, "Banco", secao == "ERP" ? o.erp : o.sped);
        ini.WriteString(secao, "Usuario", "root");
        ini.WriteString(secao, "Senha", "");
    }
    ini.WriteInteger("HOMOLOGACAO", "VALOR", 0);
    TIniFile(QDir(pasta).filePath("Vireo.ini")).WriteString("Integrador", "Id_Empresa", EmbaralharTexto(QStringLiteral("1")));

    auto janela = std::make_unique<TFrmSPED>(pasta);
    janela->FormCreate();
    {
        TFrmAcesso acesso(janela.get());
        acesso.edtUsuario->setText("admin");
        acesso.edtSenha->setText("admin");
        if (!acesso.ValidarAcesso())
            throw std::runtime_error("login refused");
    }
    janela->AposLogin();
    return janela;
}

int Importar(const Opcoes& o)
{
    // A new filing of the period; an EFD Contribuições one with its establishment in the individual form.
    const TDateTime inicio = Inicio(o);
    const bool contribuicoes = o.tipo == "contribuicoes";
    int id = 0;
    {
        auto sped = Conectar("sped_prep", o.socket, o.sped);
        sped->ExecSQL(QStringLiteral("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, DT_INI, DT_FIN, "
                                     "PerfilArquivo, Empresa_CNPJ, RegistroC001IND_MOV) VALUES (1, %1, 0, '%2', '%3', "
                                     "%4, '12345678000195', 1)")
                          .arg(contribuicoes ? 0 : 1)
                          .arg(FormatDateTime("yyyy-mm-dd", inicio), FormatDateTime("yyyy-mm-dd", EndOfTheMonth(inicio)))
                          .arg(o.perfil));
        Dataset q(sped.get());
        q.SetSQL("SELECT MAX(Registro0000Id) AS ID FROM REGISTRO0000");
        q.Open();
        id = q.FieldByName("ID").AsInteger();
        if (contribuicoes)
            sped->ExecSQL(QStringLiteral("INSERT INTO REGISTRO0140 (EMPRESA_CONTROLE, Registro0000Id, COD_EST, NOME, "
                                         "CNPJ, UF) VALUES (1, %1, '1', 'Loja', '12345678000195', 'SP')")
                              .arg(id));
    }

    QTemporaryDir programa;
    auto janela = Entrar(programa.path(), o);
    TIniFile(QDir(programa.path()).filePath("VireoEFD.ini")).WriteString("SPED Fiscal", "CaminhoSpedFiscalTXT",
                                                                        QDir(o.pasta).absolutePath());
    Dataset& lista = janela->ListaArquivos();
    lista.Close();
    lista.Open();
    if (!lista.Locate("Registro0000Id", id))
        throw std::runtime_error("the new filing is not in the list");

    QString relatorio;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        if (r.Buttons == TMsgButtons::YesNo) {
            Resultado("leitura");
            return int(mrNo);
        }
        relatorio = r.Text;
        return int(mrOk);
    });
    // The dialog as the user answers it: every file of the folder ticked.
    QTimer::singleShot(0, [] {
        QListWidget* l = FrmSpedImportarTXT->ckbImportaTXT;
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Checked);
        FrmSpedImportarTXT->pnbConfirmar->click();
    });
    gRelogio.start();
    janela->pBtnSPEDFiscalTXT->click();

    auto sped = Conectar("sped_fim", o.socket, o.sped);
    Dataset q(sped.get());
    q.SetSQL("SELECT (SELECT COUNT(*) FROM REGISTROC405) + (SELECT COUNT(*) FROM REGISTROC425) + "
             "(SELECT COUNT(*) FROM REGISTROC470) + (SELECT COUNT(*) FROM REGISTROC481) AS N");
    q.Open();
    Resultado("importacao", QStringLiteral("linhas_gravadas=%1").arg(q.FieldByName("N").AsInteger()));
    std::fprintf(stderr, "%s\n", qPrintable(relatorio));
    return relatorio.startsWith("Arquivos importados:") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    FixarFusoHorarioDoProcesso();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        const Opcoes o = LerOpcoes(app.arguments());
        gRelogio.start();
        if (o.comando == "gerar")
            return Gerar(o);
        if (o.comando == "ler")
            return Ler(o);
        if (o.comando == "importar")
            return Importar(o);
        throw std::runtime_error("usage: bench_import_ecf gerar|ler|importar [options]");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_import_ecf: %s\n", e.what());
        return 1;
    }
}

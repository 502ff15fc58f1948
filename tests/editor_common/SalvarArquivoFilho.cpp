// A "Salvar arquivo" in a process of its own, for the tests of a save that is killed, that runs beside another
// user's, or that fills the disk:
//   vireo-salvar-filho <icms|piscofins> <sped db> <erp db> <filing id> <program folder> [options]
//     --anterior <file>  copies <file> where the filing's file goes before anything else (an earlier file)
//     --esperar          opens the editor, prints "pronto" and waits for a line on its input before saving
//     --listar           after the save, prints every entry of the output folder: name, size, SHA-1
//     --nomeado          writes the unfinished file under a name, as on a file system without unnamed files
//     --parar-colocado   saves a short file of its own through the run frame and, once it is in place (the
//                        earlier file kept aside, the counts not yet committed), prints "colocado" and waits for a
//                        line on its input before it goes on
//     --parar-confirmar  the same, but it stops once the counts are committed, before the earlier file kept aside
//                        goes ("confirmando")
// It prints "gravado" or "erro <message, line breaks as \n>" and ends with 0 or 1.
#include "GravacaoTestSupport.h"

#include "platform/core/Exceptions.h"
#include "sped/txt/OrvoArquivoSaida.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

using namespace gravacaotest;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) {
        std::fprintf(stderr, "uso: %s <icms|piscofins> <sped> <erp> <id> <pasta> [opções]\n", argv[0]);
        return 2;
    }
    const TTipo tipo = a[1] == QLatin1String("icms") ? TTipo::ICMS : TTipo::PISCOFINS;
    const QString pasta = a[5];
    QTextStream saida(stdout);
    int rc = 1;
    if (a.contains(QStringLiteral("--nomeado")))
        TArquivoSaida::SemNomeQuandoPossivel = false;
    try {
        const int opcao = int(a.indexOf(QStringLiteral("--anterior")));
        if (opcao > 0)
            Gravar(Destino(tipo, pasta), Ler(a.value(opcao + 1)));
        TEditor editor(tipo, a[2], a[3], a[4].toInt(), pasta, QStringLiteral("filho"));
        if (a.contains(QStringLiteral("--esperar"))) {
            saida << "pronto\n";
            saida.flush();
            std::string linha;
            std::getline(std::cin, linha);
        }
        try {
            const bool colocado = a.contains(QStringLiteral("--parar-colocado")),
                       confirmar = a.contains(QStringLiteral("--parar-confirmar"));
            // Says where it is and waits for a line on its input.
            const auto parar = [&](const char* onde) {
                saida << onde << '\n';
                saida.flush();
                std::string linha;
                std::getline(std::cin, linha);
            };
            if (colocado || confirmar) {
                gravacaosped::TGravacao* atual = nullptr;
                gravacaosped::TGravacao gravacao(*editor.dbSped, a[4].toInt(), editor.Arquivo(), atual);
                std::unique_ptr<TArquivoSaida> arquivo;
                gravacao.Executar(
                    GerarCurto(gravacao, editor, arquivo, editor.Arquivo(), "|0000|FILHO|\r\n|9999|2|\r\n"),
                    [&] { arquivo->SegurarAnterior(); },
                    [&] {
                        arquivo->Substituir(true);
                        if (colocado)
                            parar("colocado");
                    },
                    [&] {
                        if (confirmar)
                            parar("confirmando");
                        arquivo->Confirmar();
                    },
                    [&] { arquivo->Descartar(); });
            } else {
                editor.Salvar();
            }
            saida << "gravado\n";
            rc = 0;
        } catch (const Exception& e) {
            saida << "erro " << QString(e.Message()).replace(u'\n', QStringLiteral("\\n")) << '\n';
        }
        if (a.contains(QStringLiteral("--listar"))) {
            const QString dir = QFileInfo(Destino(tipo, pasta)).path();
            for (const QString& nome : Conteudo(dir)) {
                const QByteArray bytes = Ler(QDir(dir).filePath(nome));
                saida << "entrada " << nome << ' ' << bytes.size() << ' '
                      << QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex() << '\n';
            }
        }
    } catch (const std::exception& e) {
        saida << "falha " << QString::fromLocal8Bit(e.what()) << '\n';
        rc = 2;
    }
    saida.flush();
    return rc;
}

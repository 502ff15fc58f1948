// Block C writing figures: builds in memory a filing of N C100 documents (3 C170 and 1 C190 each, 50 0150
// participants and 200 0200 items in block 0), writes the whole file through TOrvoSPEDFiscal and prints lines,
// bytes, seconds and peak memory.
// Usage: bench_bloco_c [N] [folder]   (defaults: 300000, /tmp)
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/resource.h>

using namespace efdicms;

namespace {

// Returns the process's peak resident set size, a high-water mark that never goes down, so the
// three readings in main can only grow and each shows the largest footprint reached so far.
long PicoKB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss; // kilobytes on Linux
}

// 2 to 4 decimals, varying with the document.
Currency Valor(int doc, int k, int decimais)
{
    // Indexed by decimais, which callers keep between 2 and 4; entries 0 and 1 are never read.
    // Step 100 keeps the last two raw digits at zero, step 10 the last one, and step 1 none.
    static const int64_t passo[] = {0, 0, 100, 10, 1}; // raw units of the last decimal kept
    // The product stays small: doc % 997 is at most 996, and 996 * 1237 is about 1.2 million
    // before scaling, so int64 cannot overflow.
    const int64_t raw = (int64_t(doc % 997) * 1237 + k * 7919 + 1) * passo[decimais];
    // 500000000 divides evenly by every step, so the remainder stays a multiple of the step, and
    // adding one step keeps the value non-zero. For example, doc 0, k 0, decimais 2 gives raw 100,
    // which becomes 200.
    return Currency::FromRaw(raw % 500000000 + passo[decimais]);
}

// Builds block 0 first so that every code used by block C is registered there: participants P0000
// to P0049 cover COD_PART d % 50, items IT00000 to IT00199 cover (d*3+k) % 200, and the units UN
// and KG appear in 0190.
void Preencher(TOrvoSPEDFiscal& comp, int N)
{
    TBloco_0& b0 = *comp.Bloco_0();
    TRegistro0000& r0 = *b0.Registro0000;
    r0.COD_VER = vlVersao113;
    r0.COD_FIN = raOriginal;
    r0.NOME = QStringLiteral("EMPRESA DE TESTE LTDA");
    r0.CNPJ = QStringLiteral("11222333000181");
    r0.UF = QStringLiteral("SP");
    r0.IE = QStringLiteral("ISENTO");
    r0.COD_MUN = 3550308;
    r0.IND_PERFIL = pfPerfilA;
    r0.IND_ATIV = atOutros;
    b0.Registro0001New()->IND_MOV = imComDados;
    for (const char* u : {"UN", "KG", "CX"}) {
        TRegistro0190* un = b0.Registro0190New();
        un->UNID = QString::fromLatin1(u);
        un->DESCR = QStringLiteral("Unidade %1").arg(un->UNID);
    }
    for (int p = 0; p < 50; ++p) {
        TRegistro0150* r = b0.Registro0150New();
        r->COD_PART = QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'));
        r->NOME = QStringLiteral("Participante %1").arg(p);
        r->COD_PAIS = QStringLiteral("01058");
        r->CNPJ = QStringLiteral("11222333000181");
        r->COD_MUN = 3550308;
        r->ENDERECO = QStringLiteral("Rua Um");
        r->NUM = QString::number(p + 1);
        r->BAIRRO = QStringLiteral("Centro");
    }
    for (int i = 0; i < 200; ++i) {
        TRegistro0200* r = b0.Registro0200New();
        r->COD_ITEM = QStringLiteral("IT%1").arg(i, 5, 10, QLatin1Char('0'));
        r->DESCR_ITEM = QStringLiteral("Produto numero %1").arg(i);
        r->UNID_INV = i % 3 == 0 ? QStringLiteral("KG") : QStringLiteral("UN");
        r->TIPO_ITEM = tiMercadoriaRevenda;
        r->COD_NCM = QStringLiteral("22021000");
    }

    TBloco_C& c = *comp.Bloco_C();
    c.RegistroC001New()->IND_MOV = imComDados;
    // For each document, its three C170 and its one C190 are created on the block right after its
    // C100.
    for (int d = 0; d < N; ++d) {
        TRegistroC100* doc = c.RegistroC100New();
        doc->IND_OPER = d % 2 ? tpSaidaPrestacao : tpEntradaAquisicao;
        doc->IND_EMIT = d % 2 ? edEmissaoPropria : edTerceiros;
        doc->COD_PART = QStringLiteral("P%1").arg(d % 50, 4, 10, QLatin1Char('0'));
        doc->COD_MOD = QStringLiteral("55");
        doc->COD_SIT = sdRegular;
        doc->SER = QStringLiteral("1");
        doc->NUM_DOC = QString::number(d + 1);
        // A 25-character prefix plus d+1 zero-padded to 19 digits gives a 44-character key for any
        // positive int d.
        doc->CHV_NFE = QStringLiteral("3519011122233300018155001%1").arg(d + 1, 19, 10, QLatin1Char('0'));
        // Days 1 to 28 keep every document inside the 2019-01-01 to 2019-01-31 period that main
        // sets.
        doc->DT_DOC = EncodeDate(2019, 1, 1 + d % 28);
        doc->DT_E_S = doc->DT_DOC;
        doc->IND_PGTO = tpPrazo;
        doc->IND_FRT = tfPorContaEmitente;
        Currency total;
        for (int k = 0; k < 3; ++k) {
            TRegistroC170* it = c.RegistroC170New();
            it->NUM_ITEM = QString::number(k + 1);
            it->COD_ITEM = QStringLiteral("IT%1").arg((d * 3 + k) % 200, 5, 10, QLatin1Char('0'));
            // For example, d 5 and k 2 give 1 + 5 * 0.125 + 2 = 3.625.
            it->QTD = 1 + (d % 13) * 0.125 + k;
            it->UNID = QStringLiteral("UN");
            // The decimal count cycles through 2, 3 and 4 with (d + k) % 3, so it always picks a
            // valid step in Valor.
            it->VL_ITEM = Valor(d, k, 2 + (d + k) % 3);
            it->IND_MOV = mfSim;
            it->CST_ICMS = QStringLiteral("000");
            it->CFOP = d % 2 ? QStringLiteral("5102") : QStringLiteral("1102");
            it->VL_BC_ICMS = it->VL_ITEM;
            it->ALIQ_ICMS = Currency(18);
            it->VL_ICMS = it->VL_ITEM * Currency::FromRaw(1800);
            it->IND_APUR = iaMensal;
            it->CST_PIS = QStringLiteral("01");
            it->VL_BC_PIS = it->VL_ITEM;
            it->ALIQ_PIS_PERC = Currency::FromRaw(16500);
            it->VL_PIS = it->VL_ITEM * Currency::FromRaw(165);
            it->CST_COFINS = QStringLiteral("01");
            it->VL_BC_COFINS = it->VL_ITEM;
            it->ALIQ_COFINS_PERC = Currency::FromRaw(76000);
            it->VL_COFINS = it->VL_ITEM * Currency::FromRaw(760);
            // The sum of the three item values feeds both the C100 totals and the C190 summary, so
            // each document agrees with its items.
            total += it->VL_ITEM;
        }
        doc->VL_DOC = total;
        doc->VL_MERC = total;
        doc->VL_BC_ICMS = total;
        doc->VL_ICMS = total * Currency::FromRaw(1800);
        TRegistroC190* an = c.RegistroC190New();
        an->CST_ICMS = QStringLiteral("000");
        an->CFOP = d % 2 ? QStringLiteral("5102") : QStringLiteral("1102");
        an->ALIQ_ICMS = Currency(18);
        an->VL_OPR = total;
        an->VL_BC_ICMS = total;
        an->VL_ICMS = doc->VL_ICMS;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi returns 0 for non-numeric text, and the N <= 0 check below then rejects it.
    const int N = argc > 1 ? std::atoi(argv[1]) : 300000;
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp");
    if (N <= 0) {
        std::fprintf(stderr, "usage: bench_bloco_c [N] [folder]\n");
        return 2;
    }
    try {
        // Taken before the component exists, as the baseline for the two readings that follow.
        const long rssInicio = PicoKB();
        TOrvoSPEDFiscal comp;
        comp.SetPath(pasta);
        comp.SetArquivo(QStringLiteral("bench_bloco_c.txt"));
        comp.SetLinhasBuffer(1000);
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));

        QElapsedTimer t;
        t.start();
        Preencher(comp, N);
        // Nanoseconds converted to seconds; this covers only building the tree, and the timer is
        // restarted before writing.
        const double sMontar = t.nsecsElapsed() / 1e9;
        // Read before SaveFileTXT, so the difference from rssFim isolates the peak growth caused
        // by writing.
        const long rssArvore = PicoKB();

        t.restart();
        comp.SaveFileTXT();
        const double sGravar = t.nsecsElapsed() / 1e9;
        const long rssFim = PicoKB();

        const QString nome = comp.Path() + comp.Arquivo();
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("cannot read ") + nome);
        qint64 linhas = 0;
        // Reads in 1 MiB chunks so that counting lines never holds the whole output in memory;
        // each '\n' counts as one line.
        while (!f.atEnd()) {
            const QByteArray bloco = f.read(1 << 20);
            linhas += bloco.count('\n');
        }
        std::printf("documents              %d\n", N);
        std::printf("file                   %s\n", qPrintable(nome));
        std::printf("lines                  %lld\n", static_cast<long long>(linhas));
        std::printf("bytes                  %lld\n", static_cast<long long>(QFileInfo(nome).size()));
        std::printf("build tree             %.3f s\n", sMontar);
        std::printf("write file             %.3f s\n", sGravar);
        std::printf("peak memory at start   %ld KB\n", rssInicio);
        std::printf("peak memory with tree  %ld KB\n", rssArvore);
        // Both values are peaks, so this is how far writing raised the high-water mark, not the
        // memory the writer currently holds.
        std::printf("peak memory at end     %ld KB (writing added %ld KB)\n", rssFim, rssFim - rssArvore);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Finds rows that the writer will leave out because their block's opener says so, and asks the
 * user before saving. RegistrosForaDoArquivo reads each block's indicator from the filing row. For
 * each block set to "1", it counts the rows of the block's listed datasets, opening any that are
 * closed, and builds one line per block that has rows. ConfirmarRegistrosFora shows those lines
 * and returns the user's answer.
 */
#include "editor_common/RegistrosForaDoArquivo.h"

#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"

namespace forasped {

namespace {

// A block line is "- <opener>: <registers>". A register part is "<code> com <n> <word>", with the
// singular or plural word taken from Contados.
const char* const kBloco = "- %1: %2";
const char* const kRegistro = "%1 com %2 %3";
const char* const kPergunta =
    "Os registros abaixo estão gravados, mas não serão escritos no arquivo porque o registro de abertura do bloco "
    "indica \"Bloco sem dados informados\":\n\n%1\n\nPara escrevê-los, indique \"Bloco com dados informados\" no "
    "registro de abertura.\nDeseja gravar o arquivo sem eles?";

} // namespace

QStringList RegistrosForaDoArquivo(Dataset& Tbl0000, const std::vector<TBlocoIndicador>& Blocos)
{
    QStringList fora;
    for (const TBlocoIndicador& bloco : Blocos) {
        const Field* indicador = Tbl0000.FindField(QLatin1String(bloco.Coluna));
        // A block is examined only when its column exists and reads exactly "1" after trimming;
        // any other value skips it.
        if (!indicador || indicador->AsString().trimmed() != QLatin1String("1"))
            continue;
        QStringList registros;
        for (Dataset* ds : bloco.Registros) {
            if (!ds)
                continue;
            // A closed dataset is opened so it can be counted, and it stays open. A failure to
            // open goes up to the caller.
            if (!ds->Active())
                ds->Open();
            // Only datasets with rows are named: 2 rows under a dataset whose name without its
            // first three characters is "C400" give "C400 com 2 linhas".
            if (const int n = ds->RecordCount(); n > 0)
                registros << QString::fromUtf8(kRegistro)
                                 .arg(ds->Name().mid(3))
                                 .arg(n)
                                 .arg(QString::fromUtf8(Contados(n, "linha", "linhas")));
        }
        if (!registros.isEmpty())
            fora << QString::fromUtf8(kBloco).arg(QLatin1String(bloco.Abertura), registros.join(QStringLiteral(", ")));
    }
    return fora;
}

bool ConfirmarRegistrosFora(QWidget* Form, const QStringList& Fora)
{
    // An empty list returns true without asking; otherwise only Yes lets the file be written.
    return Fora.isEmpty()
           || MessageBox(Form, QString::fromUtf8(kPergunta).arg(Fora.join(QLatin1Char('\n'))), TMsgIcon::Warning,
                         TMsgButtons::YesNo)
                  == mrYes;
}

} // namespace forasped

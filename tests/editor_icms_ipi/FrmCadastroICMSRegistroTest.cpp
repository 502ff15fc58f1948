// The edit dialogs: the member table against the SPED tables, and the save tests of the members whose rules
// differ (order, stored codes, cancelled coupons, positive numbers, trimmed texts, duplicate checks).
#include "FrmEditorTestSupport.h"

#include "editor_common/NumerosDoDialogo.h"
#include "platform/core/Exceptions.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

// A dialog on a new row of the member's dataset, under the current filing.
struct Dialogo {
    Dialogo(Editor& e, const QString& codigo)
    {
        membro = MembroCadastroICMS(codigo);
        if (!membro)
            throw std::runtime_error("no member " + codigo.toStdString());
        ds = DataSetDoMembro(*membro, *e.amb.dm, *e.amb.dm2);
        if (!ds->Active())
            ds->Open();
        ds->Insert();
        if (Field* f = ds->FindField("Registro0000Id"))
            f->SetAsInteger(e.Id);
        d = std::make_unique<TFrmCadastroICMSRegistro>(*membro, *e.amb.dm, *e.amb.dm2);
    }
    ~Dialogo()
    {
        d.reset();
        if (ds->State() != dsBrowse)
            ds->Cancel();
    }
    // The message of "Salvar ", or "" when it ends the dialog with mrOk.
    QString Salvar()
    {
        try {
            d->btnOkClick();
        } catch (const Exception& ex) {
            EXPECT_NE(d->result(), QDialog::Accepted);
            return ex.Message();
        }
        EXPECT_EQ(d->result(), QDialog::Accepted);
        return QString();
    }
    const TMembroCadastro* membro = nullptr;
    Dataset* ds = nullptr;
    std::unique_ptr<TFrmCadastroICMSRegistro> d;
};

void TextoSemGravar(TFrmCadastroICMSRegistro& d, const QString& coluna, const QString& texto)
{
    static_cast<TDBEdit*>(d.Controle(coluna))->setText(texto);
}

// Typed and not yet left: "Salvar " takes it.
void Teclado(TFrmCadastroICMSRegistro& d, const QString& coluna, const QString& texto)
{
    auto* e = static_cast<TDBEdit*>(d.Controle(coluna));
    e->setText(texto);
    e->setModified(true);
}

// What the field refuses of `texto` typed and left; empty when it takes it.
QString Recusa(TFrmCadastroICMSRegistro& d, const QString& coluna, const QString& texto)
{
    try {
        Digitar(d, coluna, texto);
    } catch (const ETextoDigitado& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(FrmCadastroICMSRegistro, EveryMemberBindsColumnsOfItsTable)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;  // the lookup lists of 0200 and C105 have no ERP here
    Editor e;
    ASSERT_EQ(MembrosCadastroICMS().size(), 65u);
    for (const auto& m : MembrosCadastroICMS()) {
        SCOPED_TRACE(m->Codigo.toStdString());
        Dataset* ds = DataSetDoMembro(*m, *e.amb.dm, *e.amb.dm2);
        if (!ds->Active())
            ds->Open();
        EXPECT_NE(ds->FindField(m->ColunaId), nullptr) << m->ColunaId.toStdString();
        EXPECT_EQ(ds->FindField(m->ColunaId), ds->FindField(ds->KeyField())) << "the id field shows the key";
        bool algumObrigatorio = false;
        for (const TCampoCadastro& c : m->Campos) {
            EXPECT_NE(ds->FindField(c.Coluna), nullptr) << c.Coluna.toStdString();
            if (!c.Mensagem.isEmpty()) {
                algumObrigatorio = true;
                EXPECT_TRUE(c.Mensagem.startsWith("Informe")) << c.Mensagem.toStdString();
            }
            EXPECT_EQ(c.Tipo == TTipoControle::Codificado, c.Itens != nullptr) << c.Coluna.toStdString();
        }
        EXPECT_TRUE(algumObrigatorio);
        // Every column has its control; the dialog opens on a new row with an empty id.
        ds->Insert();
        {
            TFrmCadastroICMSRegistro d(*m, *e.amb.dm, *e.amb.dm2);
            EXPECT_EQ(d.windowTitle(), m->Caption);
            for (const TCampoCadastro& c : m->Campos)
                EXPECT_NE(d.Controle(c.Coluna), nullptr) << c.Coluna.toStdString();
            EXPECT_TRUE(d.edtId()->text().isEmpty());
            EXPECT_FALSE(d.edtId()->isEnabled());
        }
        ds->Cancel();
    }
}

TEST(FrmCadastroICMSRegistro, SaveTestsInTheMembersOrder)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    struct Caso {
        const char* codigo;
        std::function<void(TFrmCadastroICMSRegistro&)> preencher;
        QString esperado;  // "" = accepted
        const char* foco;  // control focused by a failure
    };
    const std::vector<Caso> casos = {
        // 1010 names the register of the first indicator left empty; some messages hold a line break.
        {"1010", [](auto&) {},
         QString::fromUtf8("Informe o Reg. 1100 - Ocorreu averbação (conclusão) de exportação no período."), "IND_EXP"},
        {"1010",
         [](auto& d) {
             for (const char* c : {"IND_EXP", "IND_CCRF", "IND_COMB", "IND_USINA"})
                 Escolher(d, c, "N");
         },
         QString::fromUtf8("Informe o Reg 1400 – Existem informações a serem prestadas neste registro e \r\n o "
                           "registro é obrigatório em sua Unidade da Federação."),
         "IND_VA"},
        // C100 reads its indicators by stored code, participant first.
        {"C100", [](auto& d) { Digitar(d, "COD_PART", "P"); },
         QString::fromUtf8("Informe o Indicador da operação."), "IND_OPER"},
        // C105: the message has two blanks after "UF".
        {"C105", [](auto& d) { Escolher(d, "OPER", "0"); }, QString::fromUtf8("Informe a UF  do ICMS ST."), "UF"},
        // A cancelled SAT coupon needs only its identification; any other situation the date and values too.
        {"C800",
         [](auto& d) {
             Escolher(d, "COD_MOD", "59");
             Escolher(d, "COD_SIT", "02");
             for (const char* c : {"NR_SAT", "NUM_CFE", "CHV_CFE"})
                 Digitar(d, c, "1");
         },
         QString(), nullptr},
        {"C800",
         [](auto& d) {
             Escolher(d, "COD_MOD", "59");
             Escolher(d, "COD_SIT", "00");
             for (const char* c : {"NR_SAT", "NUM_CFE", "CHV_CFE"})
                 Digitar(d, c, "1");
         },
         QString::fromUtf8("Informe a data de emissão."), "DT_DOC"},
        // C850 tests CFOP before CST.
        {"C850", [](auto&) {}, "Informe o CFOP.", "CFOP"},
        // E250: the value must be a number above 0; code and month must not be blank.
        {"E250", [](auto& d) { Escolher(d, "COD_OR", "001"); Digitar(d, "VL_OR", "0"); },
         QString::fromUtf8("Informe o valor da obrigação."), "VL_OR"},
        // A sign the file cannot write is refused as "Salvar " takes what was typed, naming the field.
        {"E250", [](auto& d) { Escolher(d, "COD_OR", "001"); Teclado(d, "VL_OR", "-5"); },
         QString::fromUtf8("Registro E250 (linha nova), campo VL_OR: ") + numerosdodialogo::Negativo("-5"), "VL_OR"},
        {"E250", [](auto& d) { Escolher(d, "COD_OR", "001"); TextoSemGravar(d, "VL_OR", "abc"); },
         QString::fromUtf8("Informe o valor da obrigação."), "VL_OR"},
        {"E250",
         [](auto& d) {
             Escolher(d, "COD_OR", "001");
             Digitar(d, "VL_OR", "10,5");
             Digitar(d, "COD_REC", "  ");
         },
         QString::fromUtf8("Informe o código da receita."), "COD_REC"},
        // E116 accepts 0 and blanks.
        {"E116",
         [](auto& d) {
             Escolher(d, "COD_OR", "7");
             Datar(d, "DT_VCTO", 2024, 2, 10);
             Digitar(d, "VL_OR", "0");
             Digitar(d, "COD_REC", "  ");
         },
         QString::fromUtf8("Informe o mês e ano de referência (mmaaaa)."), "MES_REF"},
        // A number holding 0 passes, a cleared one fails.
        {"E510",
         [](auto& d) {
             Digitar(d, "CFOP", "5101");
             Digitar(d, "CST_IPI", "50");
             Digitar(d, "VL_BC_IPI", "0");
             Digitar(d, "VL_CONT_IPI", "");
         },
         QString::fromUtf8("Informe o valor contábil do IPI."), "VL_CONT_IPI"},
        // K280: both quantities before the stock type, 0 passes, the participant always required.
        {"K280",
         [](auto& d) {
             Datar(d, "DT_EST", 2023, 12, 31);
             Digitar(d, "COD_ITEM", "I");
             Digitar(d, "QTD_COR_POS", "0");
             Digitar(d, "QTD_COR_NEG", "0");
             Escolher(d, "IND_EST", "0");
         },
         QString::fromUtf8("Informe o código do participante."), "COD_PART"},
        // The framed groups of 0200 and the unit are never required.
        {"0200",
         [](auto& d) {
             Digitar(d, "COD_ITEM", "1");
             Digitar(d, "DESCR_ITEM", "Item");
             Escolher(d, "TIPO_ITEM", "00");
         },
         QString(), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.esperado.toStdString());
        Dialogo dlg(e, c.codigo);
        c.preencher(*dlg.d);
        EXPECT_EQ(dlg.Salvar(), c.esperado);
        if (c.foco) {
            EXPECT_EQ(dlg.d->focusWidget(), dlg.d->Controle(c.foco));
        }
    }
}

TEST(FrmCadastroICMSRegistro, UnitDuplicateIgnoresCaseWithinTheFilingOnly)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const qlonglong outro = e.amb.NovoArquivo();
    e.amb.ExecSped("INSERT INTO REGISTRO0190 (Registro0000Id, UNID, DESCR) VALUES (" + QString::number(outro)
                   + ", 'CX', 'Caixa')");
    e.amb.ExecSped("INSERT INTO REGISTRO0190 (Registro0000Id, UNID, DESCR) VALUES (" + e.IdTexto()
                   + ", 'UN', 'Unidade')");
    const qlonglong un = e.Sped("SELECT Registro0190Id FROM REGISTRO0190 WHERE UNID = 'UN'");
    ASSERT_TRUE(e.amb.dm->Tbl0000->Locate("Registro0000Id", e.Id));

    for (const auto& [unid, esperado] :
         {std::pair{"un", QString::fromUtf8("Unidade já cadastrada (Id %1)").arg(un)}, std::pair{"cx", QString()}}) {
        Dialogo dlg(e, "0190");
        Digitar(*dlg.d, "DESCR", "Nova");
        Digitar(*dlg.d, "UNID", unid);
        EXPECT_EQ(dlg.Salvar(), esperado) << unid;
    }
}

TEST(FrmCadastroICMSRegistro, PeriodDuplicateNeedsBothDates)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    e.amb.ExecSped("INSERT INTO REGISTROK100 (Registro0000Id, DataInicial, DataFinal) VALUES (" + e.IdTexto()
                   + ", '2024-01-01', '2024-01-31')");
    const qlonglong k100 = e.Sped("SELECT RegistroK100Id FROM REGISTROK100");
    for (const auto& [fim, esperado] :
         {std::pair{31, QString::fromUtf8("Documento já cadastrado (Id %1)").arg(k100)}, std::pair{30, QString()}}) {
        Dialogo dlg(e, "K100");
        Datar(*dlg.d, "DataInicial", 2024, 1, 1);
        Datar(*dlg.d, "DataFinal", 2024, 1, fim);
        EXPECT_EQ(dlg.Salvar(), esperado) << fim;
    }
}

TEST(FrmCadastroICMSRegistro, ListsThatTakeTypedTextStoreAndShowIt)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    {
        // A typed inventory reason goes in as typed.
        Dialogo dlg(e, "H005");
        auto* c = dynamic_cast<QComboBox*>(dlg.d->Controle("MOT_INV"));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isEditable());
        c->setEditText("06");
        Datar(*dlg.d, "DT_INV", 2023, 12, 31);
        Digitar(*dlg.d, "VL_INV", "10");
        EXPECT_EQ(dlg.Salvar(), QString());
        EXPECT_EQ(dlg.ds->FieldByName("MOT_INV").AsString(), "06");
        // Picking an item stores its code.
        Escolher(*dlg.d, "MOT_INV", "02");
        EXPECT_EQ(dlg.ds->FieldByName("MOT_INV").AsString(), "02");
    }
    {
        // E116 keeps the position of the code: stored 7 shows "090", a stored value of no item shows as it is.
        Dialogo dlg(e, "E116");
        auto* c = dynamic_cast<QComboBox*>(dlg.d->Controle("COD_OR"));
        ASSERT_NE(c, nullptr);
        dlg.ds->FieldByName("COD_OR").SetAsString("7");
        EXPECT_EQ(c->currentText(), QString::fromUtf8("090 - Outras obrigações do ICMS"));
        dlg.ds->FieldByName("COD_OR").SetAsString("12");
        EXPECT_EQ(c->currentText(), "12");
        dlg.ds->FieldByName("COD_OR").Clear();
        EXPECT_EQ(dlg.Salvar(), QString::fromUtf8("Informe o código da ICMS a recolher."));
    }
    {
        // A typed code outside the layout's list is refused naming register, row and field; nothing else is
        // stored in its place.
        Dialogo dlg(e, "H005");
        dynamic_cast<QComboBox*>(dlg.d->Controle("MOT_INV"))->setEditText("07");
        Datar(*dlg.d, "DT_INV", 2023, 12, 31);
        Digitar(*dlg.d, "VL_INV", "10");
        EXPECT_EQ(dlg.Salvar(), QString::fromUtf8("Registro H005 (linha nova), campo MOT_INV: \"07\" não é um código "
                                                  "da lista (01, 02, 03, 04, 05, 06)."));
        EXPECT_EQ(dlg.d->focusWidget(), dlg.d->Controle("MOT_INV"));
        EXPECT_EQ(dlg.ds->FieldByName("MOT_INV").AsString(), "07");
    }
    {
        // The same in a number column, tested right after its own required test.
        Dialogo dlg(e, "K200");
        Datar(*dlg.d, "DataEstoqueFinal", 2024, 1, 31);
        Digitar(*dlg.d, "CodigoItem", "ITEM1");
        Digitar(*dlg.d, "Quantidade", "3");
        dynamic_cast<QComboBox*>(dlg.d->Controle("TipoEstoque"))->setEditText("5");
        EXPECT_EQ(dlg.Salvar(), QString::fromUtf8("Registro K200 (linha nova), campo TipoEstoque: \"5\" não é um "
                                                  "código da lista (0, 1, 2)."));
        dynamic_cast<QComboBox*>(dlg.d->Controle("TipoEstoque"))->setEditText("1");
        EXPECT_EQ(dlg.Salvar(), QString());
        EXPECT_EQ(dlg.ds->FieldByName("TipoEstoque").AsInteger(), 1);
    }
    // A list without typed text does not take it.
    Dialogo dlg(e, "1010");
    EXPECT_FALSE(dynamic_cast<QComboBox*>(dlg.d->Controle("IND_EXP"))->isEditable());
}

// Every dialog shows a number as the file writes it: money with two decimals rounded half up on its value at four,
// rates and quantities with the decimals of their field, also where the dialog keeps a child register's fields on its
// row (E110 under E100, C178 under C170) or names a field otherwise (K200 "Quantidade" is QTD); a counter the layout
// writes as digits (C405 CRZ) without decimals. What is typed is stored as typed as long as the field shows it whole:
// a figure with more decimals than that, or with a sign the file does not write, is refused and nothing is stored;
// what the field shows, typed, is stored as shown.
TEST(FrmCadastroICMSRegistro, NumbersShowAsTheFileWritesThem)
{
    using numerosdodialogo::Casas;
    using numerosdodialogo::Negativo;
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    struct Caso {
        const char* codigo;
        const char* coluna;
        const char* guardado;
        const char* mostrado;
        QString recusa;  // of `guardado` typed back with its comma; empty: stored
    };
    const Caso casos[] = {
        {"C100", "VL_DOC", "250.015", "250,02", Casas(2, "250,015", 3)},
        {"C100", "VL_DESC", "49.995", "50,00", Casas(2, "49,995", 3)},
        // More than money holds, which the server refuses as the row is posted: shown all the same.
        {"C100", "VL_DOC", "1000000000000000", "1000000000000000,00", {}},
        {"C170", "VL_ITEM", "100.005", "100,01", Casas(2, "100,005", 3)},
        {"C170", "QTD", "1234.567891", "1234,56789", Casas(5, "1234,567891", 6)},
        {"C170", "ALIQ_ICMS", "18", "18,00", {}},
        {"C170", "ALIQ_PIS", "1.65", "1,6500", {}},
        {"C170", "QUANT_BC_PIS", "10.0005", "10,001", Casas(3, "10,0005", 4)},
        {"C170", "C178_VL_UNID", "2.345", "2,35", Casas(2, "2,345", 3)},
        {"C120", "VL_PIS_IMP", "16.505", "16,51", Casas(2, "16,505", 3)},
        {"C405", "CRZ", "12", "12", {}},
        {"E100", "VL_TOT_DEBITOS", "2642.6403", "2642,64", Casas(2, "2642,6403", 4)},
        {"E200", "VL_SLD_CRED_ST_TRANSPORTA", "0.125", "0,13", Casas(2, "0,125", 3)},
        {"E500", "VL_SD_IPI", "-10.005", "-10,01", Negativo("-10,005")},
        {"H010", "VL_UNIT", "1.2345678", "1,234568", Casas(6, "1,2345678", 7)},
        {"K200", "Quantidade", "3.5", "3,500", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.coluna);
        Dialogo dlg(e, c.codigo);
        auto* edit = dynamic_cast<TDBEdit*>(dlg.d->Controle(c.coluna));
        ASSERT_NE(edit, nullptr);
        Field& f = dlg.ds->FieldByName(c.coluna);
        f.SetAsString(c.guardado);
        EXPECT_EQ(edit->text(), c.mostrado);
        EXPECT_EQ(f.AsString().replace(u',', u'.'), c.guardado) << "only shown";
        const QString digitado = QString::fromLatin1(c.guardado).replace(u'.', u',');
        EXPECT_EQ(Recusa(*dlg.d, c.coluna, digitado), c.recusa);
        EXPECT_EQ(f.AsString().replace(u',', u'.'), c.guardado) << "typed, or refused and left as it was";
        EXPECT_EQ(edit->text(), c.recusa.isEmpty() ? QString::fromUtf8(c.mostrado) : digitado);
        if (c.recusa.isEmpty() || c.mostrado[0] == '-')
            continue;  // a negative figure, which only the program stores, is not typed
        EXPECT_EQ(Recusa(*dlg.d, c.coluna, c.mostrado), QString());
        EXPECT_DOUBLE_EQ(f.AsFloat(), QString::fromUtf8(c.mostrado).replace(u',', u'.').toDouble());
        EXPECT_EQ(edit->text(), c.mostrado);
    }
}

// Where the file leaves a number field empty the dialog shows it empty, and where it writes an empty column as zero it
// shows zero: C170's PIS and COFINS fields are empty at zero (an entry credited by unit has no base nor rate in
// percent, and where the columns are NULL), its ICMS ones are not; C190's ST, IPI and reduction, which the generation
// leaves NULL where a document has none, are 0,00, so a generated row passes the dialog's required tests as it is. A
// zero typed there is shown as the file writes it.
TEST(FrmCadastroICMSRegistro, EmptyAndZeroShowAsTheFileWritesThem)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    struct Caso {
        const char* codigo;
        const char* coluna;
        const char* guardado;  // nullptr: NULL
        const char* mostrado;
    };
    const Caso casos[] = {
        {"C170", "VL_BC_PIS", "0", ""},
        {"C170", "ALIQ_PIS", "0", ""},
        {"C170", "ALIQ_PIS", nullptr, ""},
        {"C170", "QUANT_BC_PIS", "100", "100,000"},
        {"C170", "ALIQ_PIS_QUANT", "0.1234", "0,1234"},
        {"C170", "VL_PIS", "12.34", "12,34"},
        {"C170", "VL_BC_COFINS", "0", ""},
        {"C170", "ALIQ_COFINS", nullptr, ""},
        {"C170", "QUANT_BC_COFINS", "0", ""},
        {"C170", "VL_COFINS", "0", ""},
        {"C170", "VL_ABAT_NT", "0", ""},
        {"C170", "VL_BC_ICMS", "0", "0,00"},
        {"C170", "VL_BC_ICMS", nullptr, ""},
        {"C190", "VL_RED_BC", nullptr, "0,00"},
        {"C190", "VL_RED_BC", "0", "0,00"},
        {"C190", "VL_BC_ICMS_ST", nullptr, "0,00"},
        {"C190", "VL_ICMS_ST", nullptr, "0,00"},
        {"C190", "VL_IPI", nullptr, "0,00"},
        {"C190", "VL_OPR", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.coluna + " " + (c.guardado ? c.guardado : "NULL"));
        Dialogo dlg(e, c.codigo);
        auto* edit = dynamic_cast<TDBEdit*>(dlg.d->Controle(c.coluna));
        ASSERT_NE(edit, nullptr);
        Field& f = dlg.ds->FieldByName(c.coluna);
        f.SetAsString(c.guardado ? c.guardado : "1");
        if (!c.guardado)
            f.Clear();
        EXPECT_EQ(edit->text(), c.mostrado);
    }
    {
        Dialogo dlg(e, "C170");
        Digitar(*dlg.d, "VL_BC_PIS", "0,00");
        EXPECT_FALSE(dlg.ds->FieldByName("VL_BC_PIS").IsNull());
        EXPECT_EQ(static_cast<TDBEdit*>(dlg.d->Controle("VL_BC_PIS"))->text(), QString());
    }
    {
        // Emptied, a reduction is none, which the file writes 0,00: the required test passes.
        Dialogo dlg(e, "C190");
        Digitar(*dlg.d, "VL_RED_BC", "");
        EXPECT_TRUE(dlg.ds->FieldByName("VL_RED_BC").IsNull());
        EXPECT_EQ(static_cast<TDBEdit*>(dlg.d->Controle("VL_RED_BC"))->text(), "0,00");
        for (const char* c : {"CST_ICMS", "CFOP", "VL_OPR", "VL_BC_ICMS", "VL_ICMS"})
            Digitar(*dlg.d, c, "1");
        EXPECT_EQ(dlg.Salvar(), QString());
    }
}

// Every C190 of a generated month (entries with and without reduction, own invoices, NFC-e) opens in its dialog and
// is saved unchanged: nothing is asked and the stored row is the same, NULL columns included.
TEST(FrmCadastroICMSRegistro, AGeneratedC190SavesUnchanged)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    geracaotest::Ambiente amb;
    amb.Entrar();
    const TDateTime inicio = EncodeDate(2024, 1, 1), fim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
    int id = 0;
    {
        TDMSPEDFiscal dm;
        TDMSPEDFiscal2 dm2;
        dm._AbreQuery(inicio, fim, true);
        id = dm.GerarEFDFiscal(inicio, fim, 0, 0, 0, false, true, false, 3);
    }
    ASSERT_GT(id, 0);
    const QString linhas =
        "SELECT GROUP_CONCAT(CONCAT_WS('|', C.RegistroC190Id, C.CST_ICMS, C.CFOP, COALESCE(C.ALIQ_ICMS, 'NULL'), "
        "COALESCE(C.VL_OPR, 'NULL'), COALESCE(C.VL_BC_ICMS, 'NULL'), COALESCE(C.VL_ICMS, 'NULL'), "
        "COALESCE(C.VL_BC_ICMS_ST, 'NULL'), COALESCE(C.VL_ICMS_ST, 'NULL'), COALESCE(C.VL_RED_BC, 'NULL'), "
        "COALESCE(C.VL_IPI, 'NULL'), COALESCE(C.COD_OBS, 'NULL')) ORDER BY C.RegistroC190Id SEPARATOR '\n') "
        "FROM REGISTROC190 C JOIN REGISTROC100 D ON D.RegistroC100Id = C.RegistroC100Id WHERE D.Registro0000Id = " +
        QString::number(id);
    const QString antes = amb.Sped(linhas).toString();
    // What the test is about: the columns the generation leaves NULL, an entry's reduction and an NFC-e's.
    ASSERT_GT(amb.SpedNum("SELECT COUNT(*) FROM REGISTROC190 C JOIN REGISTROC100 D ON D.RegistroC100Id = "
                          "C.RegistroC100Id WHERE D.COD_MOD = '55' AND D.IND_OPER = 0 AND C.VL_RED_BC IS NULL"),
              0);
    ASSERT_GT(amb.SpedNum("SELECT COUNT(*) FROM REGISTROC190 C JOIN REGISTROC100 D ON D.RegistroC100Id = "
                          "C.RegistroC100Id WHERE D.COD_MOD = '65' AND C.VL_IPI IS NULL AND C.VL_ICMS_ST IS NULL"),
              0);

    // The modules as the edit command leaves them, on the main window's list read again.
    amb.janela->qryRegistro0000->Close();
    amb.janela->qryRegistro0000->Open();
    TDMSPEDFiscal dm;
    TDMSPEDFiscal2 dm2;
    dm._AbreQuery(inicio, fim, false);
    dm.Tbl0000->Close();
    dm.Tbl0000->Open();
    dm.Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
    dm.Tbl0000->SetFiltered(true);
    for (Dataset* ds : dm.RegisterDatasets())
        if (!ds->Active())
            ds->Open();
    const TMembroCadastro* membro = MembroCadastroICMS("C190");
    ASSERT_NE(membro, nullptr);
    Dataset& c100 = *dm.TblC100;
    Dataset& c190 = *dm.TblC190;
    int salvos = 0;
    for (c100.First(); !c100.Eof(); c100.Next())
        for (c190.First(); !c190.Eof(); c190.Next()) {
            SCOPED_TRACE(c190.FieldByName("RegistroC190Id").AsString().toStdString());
            c190.Edit();
            {
                TFrmCadastroICMSRegistro d(*membro, dm, dm2);
                try {
                    d.btnOkClick();
                } catch (const Exception& ex) {
                    ADD_FAILURE() << ex.Message().toStdString();
                }
                EXPECT_EQ(d.result(), QDialog::Accepted);
            }
            c190.Post();
            ++salvos;
        }
    EXPECT_EQ(salvos, int(amb.SpedNum("SELECT COUNT(*) FROM REGISTROC190")));
    EXPECT_TRUE(caixas.Pedidos.empty()) << caixas.Ultima().toStdString();
    EXPECT_EQ(amb.Sped(linhas).toString(), antes);
}

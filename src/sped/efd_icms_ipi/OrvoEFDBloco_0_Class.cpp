/*
 * Writes block 0 of the EFD ICMS/IPI text file and looks up codes in its register lists.
 * PreparaRegistros creates the roots: 0000, 0002, the 0001 tree and 0990. Callers fill them
 * through the New methods; children always attach to the last 0150, 0200 or 0300 created.
 * EscreveAbertura writes 0000, then 0001, which walks its children depth first, and
 * EscreveEncerramento writes 0990. Every line written adds one to Registro0990->QTD_LIN_0 and, for
 * list registers, to the counter passed with it. The period start DT_INI and the 0000 layout
 * version decide which registers and fields appear.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

#include "sped/txt/OrvoSPEDCodigos.h"
#include "sped/txt/OrvoTXTRotinas.h"

namespace efdicms {

namespace {

// For list writers with events and no children.
constexpr auto SemFilhos = [](auto&) {};

// Day/month/year text for messages; only the 0175 date range message uses it.
QString DataCurta(TDateTime Data) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data); }

// Position (1-based, as text) of the first item whose chosen field equals AValue; "" when none does.
template <class List, class Campo>
QString Posicao(const List& Lista, const QString& AValue, Campo&& campo)
{
    // The counter goes up before the comparison, so the first item is "1": with COD_INF "A", "B",
    // searching "B" gives "2".
    int i = 0;
    for (const auto& r : Lista) {
        ++i;
        if (campo(r) == AValue) return QString::number(i);
    }
    // An empty string, not "0", marks no match; callers test it with isEmpty.
    return QString();
}

// Linear scan that stops at the first match; an empty list gives false.
template <class List, class Campo>
bool Existe(const List& Lista, const QString& Valor, Campo&& campo)
{
    for (const auto& r : Lista)
        if (campo(r) == Valor) return true;
    return false;
}

} // namespace

bool TRegistro0150List::LocalizaRegistro(const QString& Value) const
{
    // The length of the value picks the one field compared. A 14-character value is matched only
    // against CNPJ and an 11-character one only against CPF, whatever the COD_PART fields hold.
    // Any other length, including empty, is matched against COD_PART.
    switch (Value.length()) {
    case 14: return Existe(*this, Value, [](const TRegistro0150& r) -> const QString& { return r.CNPJ; });
    case 11: return Existe(*this, Value, [](const TRegistro0150& r) -> const QString& { return r.CPF; });
    default: return Existe(*this, Value, [](const TRegistro0150& r) -> const QString& { return r.COD_PART; });
    }
}

bool TRegistro0190List::LocalizaRegistro(const QString& pUNID) const
{
    return Existe(*this, pUNID, [](const TRegistro0190& r) -> const QString& { return r.UNID; });
}

// Answers from FPosicoes, which maps each code to its position. A hit counts only if that position
// still holds the same code. On a miss the map is rebuilt from the whole list and asked once more,
// so a code that is not in the list walks every item on each call. With duplicate codes, insert
// keeps the later position.
bool TRegistro0200List::LocalizaRegistro(const QString& pCOD_ITEM) const
{
    auto achado = [&] {
        const auto it = FPosicoes.constFind(pCOD_ITEM);
        // The bound check covers items removed since indexing, and the code comparison covers
        // items whose COD_ITEM changed or that moved position.
        return it != FPosicoes.cend() && *it < Count() && Items(*it).COD_ITEM == pCOD_ITEM;
    };
    auto indexar = [&] {
        // FIndexados stays at Count when the loop ends, so the next call starts at the first
        // appended item. With 3 items indexed and 2 appended, only positions 3 and 4 are inserted.
        for (; FIndexados < Count(); ++FIndexados)
            FPosicoes.insert(Items(FIndexados).COD_ITEM, FIndexados);
    };
    // The incremental pass runs before the lookup, so items appended since the last search are
    // found without a rebuild.
    indexar();
    if (achado())
        return true;
    // Clearing first drops stale keys (removed or renamed items); resetting FIndexados to 0 makes
    // indexar walk the full list.
    FPosicoes.clear();
    FIndexados = 0;
    indexar();
    return achado();
}

bool TRegistro0206List::LocalizaRegistro(const QString& pCOD_COMB) const
{
    return Existe(*this, pCOD_COMB, [](const TRegistro0206& r) -> const QString& { return r.COD_COMB; });
}

bool TRegistro0300List::LocalizaRegistro(const QString& pCOD_IND_BEM) const
{
    return Existe(*this, pCOD_IND_BEM, [](const TRegistro0300& r) -> const QString& { return r.COD_IND_BEM; });
}

bool TRegistro0400List::LocalizaRegistro(const QString& pCOD_NAT) const
{
    return Existe(*this, pCOD_NAT, [](const TRegistro0400& r) -> const QString& { return r.COD_NAT; });
}

bool TRegistro0450List::LocalizaRegistro(const QString& pCOD_INF) const
{
    return Existe(*this, pCOD_INF, [](const TRegistro0450& r) -> const QString& { return r.COD_INF; });
}

// ABuscaTxt is fixed for the whole scan: each item is compared on TXT when it is true and on
// COD_INF otherwise.
QString TRegistro0450List::LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const
{
    return Posicao(*this, AValue,
                   [ABuscaTxt](const TRegistro0450& r) -> const QString& { return ABuscaTxt ? r.TXT : r.COD_INF; });
}

bool TRegistro0460List::LocalizaRegistro(const QString& pCOD_OBS) const
{
    return Existe(*this, pCOD_OBS, [](const TRegistro0460& r) -> const QString& { return r.COD_OBS; });
}

// Same shape as the 0450 lookup: TXT or COD_OBS, and a 1-based position as text.
QString TRegistro0460List::LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const
{
    return Posicao(*this, AValue,
                   [ABuscaTxt](const TRegistro0460& r) -> const QString& { return ABuscaTxt ? r.TXT : r.COD_OBS; });
}

// The qualified call runs this class's preparation, so the four root objects exist as soon as
// construction ends.
TBloco_0::TBloco_0() { TBloco_0::PreparaRegistros(); }

TBloco_0::~TBloco_0() = default;

// New objects replace any earlier tree, so registers filled before this call are discarded.
// Counters and the written flags go back to zero, so a new file starts with clean totals.
void TBloco_0::PreparaRegistros()
{
    Registro0000 = std::make_unique<TRegistro0000>();
    Registro0001 = std::make_unique<TRegistro0001>();
    Registro0002 = std::make_unique<TRegistro0002>();
    Registro0990 = std::make_unique<TRegistro0990>();
    ZeraContadores();
    Escrito0000 = Escrito0002 = false;
}

// With the roots null, WriteRegistro0000, WriteRegistro0001 and WriteRegistro0990 return at their
// null checks.
void TBloco_0::DescartaRegistros()
{
    Registro0000.reset();
    Registro0001.reset();
    Registro0002.reset();
    Registro0990.reset();
}

// The 0175 goes under the last 0150 appended, so a participant's changes must be created right
// after that participant and before the next 0150.
TRegistro0175* TBloco_0::Registro0175New()
{
    if (Registro0001->Registro0150.IsEmpty())
        throw EOrvoSPEDFiscalException(ConverterTexto(
            QStringLiteral("O registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!")));
    return Registro0001->Registro0150.Last().Registro0175.New();
}

// Shared by the 0205/0206/0210/0220 creators. The message goes through ConverterTexto before the
// exception is thrown.
TRegistro0200& TBloco_0::Ultimo0200(const QString& Mensagem)
{
    if (Registro0001->Registro0200.IsEmpty()) throw EOrvoSPEDFiscalException(ConverterTexto(Mensagem));
    return Registro0001->Registro0200.Last();
}

TRegistro0205* TBloco_0::Registro0205New()
{
    return Ultimo0200(QStringLiteral("O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"))
        .Registro0205.New();
}

TRegistro0206* TBloco_0::Registro0206New()
{
    return Ultimo0200(QStringLiteral("O registro 0206 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"))
        .Registro0206.New();
}

TRegistro0210* TBloco_0::Registro0210New()
{
    return Ultimo0200(QStringLiteral("O registro 0210 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"))
        .Registro0210.New();
}

TRegistro0220* TBloco_0::Registro0220New()
{
    return Ultimo0200(QStringLiteral("O registro 0220 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"))
        .Registro0220.New();
}

void TBloco_0::WriteRegistro0000()
{
    if (!Registro0000) return;
    const TRegistro0000& r = *Registro0000;
    // The before-event receives the line total as it stands, before 0000 is counted.
    EscreverEvento(&OnBeforeWriteRegistro0000, Registro0990->QTD_LIN_0);
    Check(CNPJValido(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"), {r.CNPJ});
    Check(CPFValido(r.CPF), QStringLiteral("(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!"), {r.CPF});
    Check(UFValida(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    Check(IEValidaParaUF(r.IE, r.UF), QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!"),
          {r.IE});
    Check(CodigoMunicipioValido(r.COD_MUN),
          QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"), {QString::number(r.COD_MUN)});
    // EscreverLinha reports whether the line reached the file. Only then is it counted, and only
    // then is Escrito0000 set.
    const bool written = EscreverLinha(Linha(QStringLiteral("0000"))
                                           .t(VersaoLeiauteParaTexto(r.COD_VER))
                                           .i(r.COD_FIN, 1)
                                           .dq(r.DT_INI)
                                           .dq(r.DT_FIN)
                                           .t(r.NOME)
                                           .t(r.CNPJ)
                                           .t(r.CPF)
                                           .t(r.UF)
                                           .t(r.IE)
                                           .i(r.COD_MUN, 7)
                                           .t(r.IM)
                                           .t(r.SUFRAMA)
                                           .t(PerfilParaTexto(r.IND_PERFIL))
                                           .i(r.IND_ATIV, 1),
                                       &OnWriteRegistro0000);
    if (written) Registro0990->QTD_LIN_0 += 1;
    // RegistraAbertura reads this flag to book 0000 in 9900.
    Escrito0000 = written;
    EscreverEvento(&OnAfterWriteRegistro0000, Registro0990->QTD_LIN_0);
}

void TBloco_0::WriteRegistro0001()
{
    if (!Registro0001) return;
    // The opener goes out through Add, without events, and is counted at the end of this method.
    Add(Linha(QStringLiteral("0001")).i(Registro0001->IND_MOV));
    // 0002 is written only for industrial activity and a period starting in 2020 or later, right
    // after 0001 and before its children. The test reads Registro0000, so 0000 must exist whenever
    // 0002 does.
    if (Registro0002 && DT_INI >= Data(2020, 1, 1) && Registro0000->IND_ATIV == atIndustrial) WriteRegistro0002();
    // Children are written only when 0001 declares data. This call order is the order of the lines
    // in the file.
    if (Registro0001->IND_MOV == imComDados) {
        TRegistro0001& r = *Registro0001;
        WriteRegistro0005(r);
        WriteRegistro0015(r);
        WriteRegistro0100(r);
        WriteRegistro0150(r);
        WriteRegistro0190(r);
        WriteRegistro0200(r);
        WriteRegistro0300(r);
        WriteRegistro0400(r);
        WriteRegistro0450(r);
        WriteRegistro0460(r);
        WriteRegistro0500(r);
        WriteRegistro0600(r);
    }
    // 0001 is counted after its children, but only the total matters, so the position of this
    // increment does not change QTD_LIN_0.
    Registro0990->QTD_LIN_0 += 1;
}

void TBloco_0::WriteRegistro0002()
{
    const TRegistro0002& r = *Registro0002;
    Check(!r.CLAS_ESTAB_IND.isEmpty(),
          QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                         "classificação do estabelecimento conforme tabela 4.5.5!"));
    // The line is added after the check, counted, and flagged for RegistraAbertura.
    Add(Linha(QStringLiteral("0002")).t(r.CLAS_ESTAB_IND));
    Registro0990->QTD_LIN_0 += 1;
    Escrito0002 = true;
}

void TBloco_0::RegistraAbertura(const TEntrada9900& Entrada) const
{
    // 0001 is booked with a count of 1 whether or not the block has data; 0000 and 0002 only when
    // their lines were written.
    if (Escrito0000) Entrada(QStringLiteral("0000"), 1);
    Entrada(QStringLiteral("0001"), 1);
    if (Escrito0002) Entrada(QStringLiteral("0002"), 1);
}

void TBloco_0::WriteRegistro0005(TRegistro0001& r0001)
{
    const TRegistro0005& r = r0001.Registro0005;
    // The CEP is checked against the UF of 0000, so 0000 must be filled before the opener is
    // written.
    const QString& UF = Registro0000->UF;
    Check(CEPValidoParaUF(r.CEP, UF),
          QStringLiteral("(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade de "
                         "federação \"%s\"!"),
          {r.FANTASIA, r.CEP, UF});
    // Only a written line increases both the block total and Registro0005Count.
    if (EscreverLinha(Linha(QStringLiteral("0005"))
                          .t(r.FANTASIA)
                          .t(r.CEP, 8)
                          .t(r.ENDERECO)
                          .t(r.NUM)
                          .t(r.COMPL)
                          .t(r.BAIRRO)
                          .t(r.FONE)
                          .t(r.FAX)
                          .t(r.EMAIL))) {
        Registro0990->QTD_LIN_0 += 1;
        Registro0005Count += 1;
    }
}

void TBloco_0::WriteRegistro0015(TRegistro0001& r0001)
{
    // EscreverLista gets the list, its counter and the block total. The lambda checks each item
    // and builds its line.
    EscreverLista(r0001.Registro0015, Registro0015Count, Registro0990->QTD_LIN_0, [&](const TRegistro0015& r) {
        Check(UFValida(r.UF_ST), QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!"),
              {r.UF_ST});
        Check(IEValidaParaUF(r.IE_ST, r.UF_ST),
              QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!"),
              {r.IE_ST});
        return Linha(QStringLiteral("0015")).t(r.UF_ST).t(r.IE_ST);
    });
}

void TBloco_0::WriteRegistro0100(TRegistro0001& r0001)
{
    const TRegistro0100& r = r0001.Registro0100;
    // All four checks run before the line is built; the name and CPF or CNPJ go into the message.
    Check(CPFValido(r.CPF), QStringLiteral("(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!"), {r.NOME, r.CPF});
    Check(CNPJValido(r.CNPJ), QStringLiteral("(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!"),
          {r.NOME, r.CNPJ});
    Check(CodigoMunicipioValido(r.COD_MUN),
          QStringLiteral("(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!"),
          {r.NOME, QString::number(r.COD_MUN)});
    Check(!r.NOME.isEmpty(), QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"));
    if (EscreverLinha(Linha(QStringLiteral("0100"))
                          .t(r.NOME)
                          .t(r.CPF)
                          .t(r.CRC)
                          .t(r.CNPJ)
                          .t(r.CEP, 8)
                          .t(r.ENDERECO)
                          .t(r.NUM)
                          .t(r.COMPL)
                          .t(r.BAIRRO)
                          .t(r.FONE)
                          .t(r.FAX)
                          .t(r.EMAIL)
                          .i(r.COD_MUN, 7))) {
        Registro0990->QTD_LIN_0 += 1;
        Registro0100Count += 1;
    }
}

void TBloco_0::WriteRegistro0150(TRegistro0001& r0001)
{
    EscreverLista(
        r0001.Registro0150, Registro0150Count, Registro0990->QTD_LIN_0,
        [&](const TRegistro0150& r) {
            // CNPJ and CPF are validated only when filled. Name and address are always required.
            // The message joins CNPJ and CPF, so whichever one is filled appears.
            if (!r.CNPJ.isEmpty())
                Check(CNPJValido(r.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                      {r.COD_PART, r.NOME, r.CNPJ});
            if (!r.CPF.isEmpty())
                Check(CPFValido(r.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                      {r.COD_PART, r.NOME, r.CPF});
            Check(!r.NOME.isEmpty(), QStringLiteral("(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!"),
                  {r.CNPJ + r.CPF});
            Check(!r.ENDERECO.isEmpty(),
                  QStringLiteral("(0-150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!"),
                  {r.COD_PART, r.NOME, r.CNPJ + r.CPF});
            // A participant outside Brazil (an empty country counts as such) has the municipality "exterior".
            const bool estrangeiro = r.COD_PAIS != u"01058" && r.COD_PAIS != u"1058";
            // The line is built in field order, so the municipality field must be appended between
            // IE and SUFRAMA.
            TLinha l = Linha(QStringLiteral("0150")).t(r.COD_PART).t(r.NOME).t(r.COD_PAIS).t(r.CNPJ).t(r.CPF).t(r.IE);
            // Country "1058" or "01058" writes COD_MUN padded to 7 digits. Any other value, empty
            // included, writes "9999999" and ignores COD_MUN.
            if (estrangeiro)
                l.t(QStringLiteral("9999999"));
            else
                l.i(r.COD_MUN, 7);
            return l.t(r.SUFRAMA).t(r.ENDERECO).t(r.NUM).t(r.COMPL).t(r.BAIRRO);
        },
        [&](TRegistro0150& r) { WriteRegistro0175(r); });
}

void TBloco_0::WriteRegistro0175(TRegistro0150& r0150)
{
    EscreverLista(r0150.Registro0175, Registro0175Count, Registro0990->QTD_LIN_0, [&](const TRegistro0175& r) {
        // DT_ALT must lie within the period, with both ends included.
        Check(DT_INI <= r.DT_ALT && r.DT_ALT <= DT_FIN,
              QStringLiteral("(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no "
                             "intervalo de: %s a %s!"),
              {DataCurta(DT_INI), DataCurta(DT_FIN)});
        return Linha(QStringLiteral("0175")).dq(r.DT_ALT).t(r.NR_CAMPO, 2).t(r.CONT_ANT);
    });
}

// 0190 lines come straight from the list, with no checks and no children.
void TBloco_0::WriteRegistro0190(TRegistro0001& r0001)
{
    EscreverLista(r0001.Registro0190, Registro0190Count, Registro0990->QTD_LIN_0,
                  [&](const TRegistro0190& r) { return Linha(QStringLiteral("0190")).t(r.UNID).t(r.DESCR); });
}

void TBloco_0::WriteRegistro0200(TRegistro0001& r0001)
{
    // The row lambda takes a non-const reference because it rewrites COD_GEN.
    EscreverLista(
        r0001.Registro0200, Registro0200Count, Registro0990->QTD_LIN_0,
        [&](TRegistro0200& r) {
            // The padded genre stays in the tree: a second write sees "05", not "5".
            if (!r.COD_GEN.isEmpty()) {
                // For example "5" becomes "05" before validation and before the line is written.
                r.COD_GEN = CompletarZerosEsquerda(r.COD_GEN, 2);
                Check(CodigoGeneroValido(r.COD_GEN),
                      QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s"),
                      {r.COD_GEN, r.COD_BARRA, r.DESCR_ITEM});
            }
            // tiOutras is written as "99"; every other type goes through
            // OrdinalParaTextoDoisDigitos.
            const QString TIPO_ITEM =
                r.TIPO_ITEM == tiOutras ? QStringLiteral("99") : OrdinalParaTextoDoisDigitos(r.TIPO_ITEM);
            TLinha l = Linha(QStringLiteral("0200"))
                           .t(r.COD_ITEM)
                           .t(r.DESCR_ITEM)
                           .t(r.COD_BARRA)
                           .t(r.COD_ANT_ITEM)
                           .t(r.UNID_INV)
                           .t(TIPO_ITEM)
                           .t(r.COD_NCM)
                           .t(r.EX_IPI)
                           .t(r.COD_GEN)
                           .t(r.COD_LST)
                           .vn(r.ALIQ_ICMS);
            // Before 2017 the line ends at ALIQ_ICMS, one field shorter.
            if (DT_INI >= Data(2017, 1, 1)) l.t(r.CEST); // the field exists from 2017 on
            return l;
        },
        [&](TRegistro0200& r) {
            // Children follow their item in the order 0205, 0206, 0210, 0220.
            WriteRegistro0205(r);
            WriteRegistro0206(r);
            // 0210 belongs to the layouts of 2016 to 2021; an earlier or a later file has no place for it.
            if (DT_INI >= Data(2022, 1, 1))
                Check(r.Registro0210.IsEmpty(),
                      QStringLiteral("(0-0210) ITEM %s: os leiautes a partir de 2022 não têm o registro 0210; "
                                     "%d linha(s) não gravada(s)."),
                      {r.COD_ITEM, r.Registro0210.Count()});
            else if (DT_INI < Data(2016, 1, 1))
                Check(r.Registro0210.IsEmpty(),
                      QStringLiteral("(0-0210) ITEM %s: os leiautes anteriores a 2016 não têm o registro 0210; "
                                     "%d linha(s) não gravada(s)."),
                      {r.COD_ITEM, r.Registro0210.Count()});
            else
                WriteRegistro0210(r);
            // 0220 lines are written for every period; only their field count depends on the
            // version.
            WriteRegistro0220(r);
        },
        &OnBeforeWriteRegistro0200, &OnWriteRegistro0200, &OnAfterWriteRegistro0200);
}

void TBloco_0::WriteRegistro0205(TRegistro0200& r0200)
{
    EscreverLista(r0200.Registro0205, Registro0205Count, Registro0990->QTD_LIN_0, [&](const TRegistro0205& r) {
        return Linha(QStringLiteral("0205")).t(r.DESCR_ANT_ITEM).dq(r.DT_INI).dq(r.DT_FIN).t(r.COD_ANT_ITEM);
    });
}

void TBloco_0::WriteRegistro0206(TRegistro0200& r0200)
{
    EscreverLista(
        r0200.Registro0206, Registro0206Count, Registro0990->QTD_LIN_0,
        [&](const TRegistro0206& r) { return Linha(QStringLiteral("0206")).t(r.COD_COMB); }, SemFilhos,
        &OnBeforeWriteRegistro0206,
        &OnWriteRegistro0206, &OnAfterWriteRegistro0206);
}

void TBloco_0::WriteRegistro0210(TRegistro0200& r0200)
{
    EscreverLista(r0200.Registro0210, Registro0210Count, Registro0990->QTD_LIN_0, [&](const TRegistro0210& r) {
        // Quantity with 6 decimals and loss with 4.
        return Linha(QStringLiteral("0210")).t(r.COD_ITEM_COMP).f(r.QTD_COMP, 6).f(r.PERDA, 4);
    });
}

void TBloco_0::WriteRegistro0220(TRegistro0200& r0200)
{
    // The test relies on the declared order of the version enum and is taken once for all lines of
    // this item.
    const bool comCodBarra = Registro0000->COD_VER >= vlVersao115; // COD_BARRA exists from layout "016" on
    EscreverLista(r0200.Registro0220, Registro0220Count, Registro0990->QTD_LIN_0, [&](const TRegistro0220& r) {
        TLinha l = Linha(QStringLiteral("0220")).t(r.UNID_CONV).f(r.FAT_CONV, 6);
        if (comCodBarra) l.t(r.COD_BARRA);
        return l;
    });
}

void TBloco_0::WriteRegistro0300(TRegistro0001& r0001)
{
    // For earlier periods neither 0300 nor its 0305 is written, and no events fire.
    if (DT_INI < Data(2010, 7, 1)) return; // 0300 and 0305 exist from 2010-07 on
    EscreverLista(
        r0001.Registro0300, Registro0300Count, Registro0990->QTD_LIN_0,
        [&](const TRegistro0300& r) {
            return Linha(QStringLiteral("0300"))
                .t(r.COD_IND_BEM)
                .i(r.IDENT_MERC, 1)
                .t(r.DESCR_ITEM)
                .t(r.COD_PRNC)
                .t(r.COD_CTA)
                .f(r.NR_PARC, 0);
        },
        [&](TRegistro0300& r) { WriteRegistro0305(r); });
}

void TBloco_0::WriteRegistro0305(TRegistro0300& r0300)
{
    const TRegistro0305& r = r0300.Registro0305;
    // Without cost centre or function the good has no 0305 line, and no message.
    if (DT_INI < Data(2010, 7, 1) || r.COD_CCUS.isEmpty() || r.FUNC.isEmpty()) return;
    if (EscreverLinha(
            Linha(QStringLiteral("0305")).t(r.COD_CCUS).t(r.FUNC).f(static_cast<double>(r.VIDA_UTIL), 0))) {
        Registro0990->QTD_LIN_0 += 1;
        Registro0305Count += 1;
    }
}

void TBloco_0::WriteRegistro0400(TRegistro0001& r0001)
{
    EscreverLista(r0001.Registro0400, Registro0400Count, Registro0990->QTD_LIN_0,
                  [&](const TRegistro0400& r) { return Linha(QStringLiteral("0400")).t(r.COD_NAT).t(r.DESCR_NAT); });
}

void TBloco_0::WriteRegistro0450(TRegistro0001& r0001)
{
    EscreverLista(r0001.Registro0450, Registro0450Count, Registro0990->QTD_LIN_0,
                  [&](const TRegistro0450& r) { return Linha(QStringLiteral("0450")).t(r.COD_INF).t(r.TXT); });
}

void TBloco_0::WriteRegistro0460(TRegistro0001& r0001)
{
    EscreverLista(r0001.Registro0460, Registro0460Count, Registro0990->QTD_LIN_0,
                  [&](const TRegistro0460& r) { return Linha(QStringLiteral("0460")).t(r.COD_OBS).t(r.TXT); });
}

void TBloco_0::WriteRegistro0500(TRegistro0001& r0001)
{
    if (DT_INI < Data(2010, 7, 1)) return; // before 2010-07 neither the lines nor their events
    EscreverLista(
        r0001.Registro0500, Registro0500Count, Registro0990->QTD_LIN_0,
        [&](const TRegistro0500& r) {
            // A substring of the code list, as the rule has always read: "1" passes, "" does not.
            Check(!r.COD_NAT_CC.isEmpty() && QStringLiteral("01,02,03,04,05,09,10,99").contains(r.COD_NAT_CC),
                  QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
                  {r.COD_NAT_CC});
            // The comparison is exact and case-sensitive, so "s" or "a" is rejected.
            Check(r.IND_CTA == u"S" || r.IND_CTA == u"A",
                  QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"), {r.IND_CTA});
            return Linha(QStringLiteral("0500"))
                .dq(r.DT_ALT)
                .t(r.COD_NAT_CC, 2)
                .t(r.IND_CTA, 1)
                .t(r.NIVEL)
                .t(r.COD_CTA)
                .t(r.NOME_CTA);
        },
        SemFilhos, &OnBeforeWriteRegistro0500, &OnWriteRegistro0500, &OnAfterWriteRegistro0500);
}

// 0600 has no date gate, unlike 0300 and 0500.
void TBloco_0::WriteRegistro0600(TRegistro0001& r0001)
{
    EscreverLista(
        r0001.Registro0600, Registro0600Count, Registro0990->QTD_LIN_0,
        [&](const TRegistro0600& r) { return Linha(QStringLiteral("0600")).dq(r.DT_ALT).t(r.COD_CCUS).t(r.CCUS); },
        SemFilhos, &OnBeforeWriteRegistro0600, &OnWriteRegistro0600, &OnAfterWriteRegistro0600);
}

void TBloco_0::WriteRegistro0990()
{
    // After DescartaRegistros there is nothing to close.
    if (!Registro0990) return;
    // The closer receives the total accumulated by every write above, so it must run after
    // EscreveAbertura and all the list writers.
    EscreverEncerramento(QStringLiteral("0990"), Registro0990->QTD_LIN_0, &OnBeforeWriteRegistro0990,
                         &OnWriteRegistro0990, &OnAfterWriteRegistro0990);
}

} // namespace efdicms

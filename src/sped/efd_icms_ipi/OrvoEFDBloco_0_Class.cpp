#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdicms {

TBloco_0::TBloco_0() { TBloco_0::PreparaRegistros(); }

TBloco_0::~TBloco_0() = default;

void TBloco_0::PreparaRegistros()
{
    Registro0000 = std::make_unique<TRegistro0000>();
    Registro0001 = std::make_unique<TRegistro0001>();
    Registro0002 = std::make_unique<TRegistro0002>();
    Registro0990 = std::make_unique<TRegistro0990>();
    Registro0005Count = 0;
    Registro0015Count = 0;
    Registro0150Count = 0;
    Registro0175Count = 0;
    Registro0200Count = 0;
    Registro0190Count = 0;
    Registro0205Count = 0;
    Registro0206Count = 0;
    Registro0210Count = 0;
    Registro0220Count = 0;
    Registro0400Count = 0;
    Registro0300Count = 0;
    Registro0305Count = 0;
    Registro0450Count = 0;
    Registro0460Count = 0;
    Registro0500Count = 0;
    Registro0600Count = 0;
}

void TBloco_0::DescartaRegistros()
{
    Registro0000.reset();
    Registro0001.reset();
    Registro0002.reset();
    Registro0990.reset();
}

void TBloco_0::WriteRegistro0000()
{
    if (!Registro0000) return;
    const TRegistro0000& r = *Registro0000;
    EscreverEvento(&OnBeforeWriteRegistro0000);
    Check(CNPJValido(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"), {r.CNPJ});
    Check(CPFValido(r.CPF), QStringLiteral("(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!"), {r.CPF});
    Check(UFValida(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    Check(IEValidaParaUF(r.IE, r.UF), QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!"),
          {r.IE});
    Check(CodigoMunicipioValido(r.COD_MUN),
          QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"), {QString::number(r.COD_MUN)});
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
    EscreverEvento(&OnAfterWriteRegistro0000);
}

void TBloco_0::WriteRegistro0001()
{
    if (!Registro0001) return;
    Add(Linha(QStringLiteral("0001")).i(Registro0001->IND_MOV));
    if (Registro0002 && DT_INI >= Data(2020, 1, 1) && Registro0000->IND_ATIV == atIndustrial) WriteRegistro0002();
    if (Registro0001->IND_MOV == imComDados) {
        // Child writers in file order: 0005, 0015, 0100, 0150, 0190, 0200, 0300, 0400, 0450, 0460, 0500, 0600.
    }
    Registro0990->QTD_LIN_0 += 1;
}

void TBloco_0::WriteRegistro0002()
{
    const TRegistro0002& r = *Registro0002;
    Check(!r.CLAS_ESTAB_IND.isEmpty(),
          QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                         "classificação do estabelecimento conforme tabela 4.5.5!"));
    Add(Linha(QStringLiteral("0002")).t(r.CLAS_ESTAB_IND));
    Registro0990->QTD_LIN_0 += 1;
}

void TBloco_0::WriteRegistro0990()
{
    EscreverEvento(&OnBeforeWriteRegistro0990);
    if (Registro0990) {
        Registro0990->QTD_LIN_0 += 1; // the closer counts itself
        if (!EscreverLinha(Linha(QStringLiteral("0990")).i(Registro0990->QTD_LIN_0), &OnWriteRegistro0990))
            Registro0990->QTD_LIN_0 -= 1; // emptied by the event: not in the file, not counted
    }
    EscreverEvento(&OnAfterWriteRegistro0990);
}

} // namespace efdicms

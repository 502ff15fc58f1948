#pragma once
// Documents a road adds to the demo ERP at an edge of time (a month's end, the hour a clock skips): a supplier's NF-e
// of goods, CF-e SAT on a till of the shop and NFC-e on a till of the forecourt, each at the moment given.
#include "ChaveDeAcesso.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace estrada {

// The company's CNPJ in the demo ERP.
inline constexpr const char* kCNPJDaDemo = "14714897000120";

// One document at the edge and where its file carries it.
struct Documento {
  const char* nome;
  const char* tipo;      // "entrada", "CF-e", "NFC-e"
  int numero;
  const char* emissao;   // SQL values
  const char* entrada;   // the entry's arrival, the NFC-e's closing ("NULL": none)
  Mes mes;               // the month whose file carries it
  const char* dtDoc;     // its DT_DOC there ("ddmmyyyy")
  const char* dtES;      // its C100 DT_E_S ("" for none)
  int itens = 1;         // the coupon's items, of 10,00 each
};

// The key a document carries (the CF-e's without the "CFe" prefix the ERP gives it).
inline QString Chave(const Documento& d) {
  using vireo::test::ChaveComDigito;
  const QString tipo = d.tipo;
  const QString aamm = QString(d.emissao).mid(3, 2) + QString(d.emissao).mid(6, 2);
  const QString numero9 = QString("%1").arg(d.numero, 9, 10, QChar('0'));
  if (tipo == "entrada") return ChaveComDigito("35" + aamm + "03401308000137" + "55" + "001" + numero9 + "1" + "00000001");
  if (tipo == "NFC-e") return ChaveComDigito("35" + aamm + kCNPJDaDemo + "65" + "001" + numero9 + "1" + "00000001");
  // CF-e: the equipment's serial and the coupon's number of six digits.
  return ChaveComDigito("35" + aamm + kCNPJDaDemo + "59" + "900012345" + QString("%1").arg(d.numero, 6, 10, QChar('0')) +
                        "123456");
}

// Whether a line of an EFD ICMS/IPI file carries the document: its C100 (by model, issuer and number) or, for a
// CF-e, its C800 (by key).
inline bool LinhaDoDocumento(const QStringList& l, const Documento& d) {
  const QString tipo = d.tipo;
  if (tipo == "CF-e") return l.value(1) == "C800" && l.value(11) == Chave(d);
  return l.value(1) == "C100" && l.value(5) == (tipo == "NFC-e" ? "65" : "55") &&
         l.value(3) == (tipo == "entrada" ? "1" : "0") && l.value(8) == QString::number(d.numero);
}

// Writes the documents into the ERP at connection `conexao`: the entries with one item of a goods product of the
// demo (CFOP 1102, 18,00 of ICMS), the coupons on the tills 97001 (the shop's SAT, point of sale 2) and 97002 (the
// forecourt's NFC-e, point of sale 1), both of day `diaCaixa` opened at `abertura` and closed at `fechamento`.
inline void InserirDocumentos(const QString& conexao, const std::vector<Documento>& documentos, const char* diaCaixa,
                              const char* abertura, const char* fechamento) {
  QSqlDatabase banco = QSqlDatabase::database(conexao);
  const auto exec = [&](const QString& sql) {
    QSqlQuery q(banco);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  };
  // A goods product of the demo with its code, a supplier and the CFOP of the entries (1102) and sales (5102).
  const QString produto = "(SELECT MIN(P.PRODUTO_CONTROLE) FROM PRODUTO P WHERE P.TIPO_PRODUTO = 1)";
  const QString codigo = "(SELECT MIN(C.PRODUTOCODIGO_CONTROLE) FROM PRODUTOCODIGO C WHERE C.TIPO = 1 AND "
                         "C.PRODUTO_CONTROLE = " + produto + ")";
  exec("CREATE TEMPORARY TABLE REF SELECT " + produto + " AS PRODUTO, " + codigo +
       " AS CODIGO_ID, (SELECT CODIGO FROM PRODUTOCODIGO WHERE PRODUTOCODIGO_CONTROLE = " + codigo +
       ") AS CODIGO, (SELECT MIN(PESSOA_CONTROLE) FROM PESSOA WHERE FORNECEDOR = 1 AND STATUS = 1) AS FORNECEDOR, "
       "(SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '1102') AS ENTRADA, (SELECT MIN(CFOP_CONTROLE) FROM CFOP "
       "WHERE CODIGO = '5102') AS VENDA");
  exec(QString("INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) "
               "VALUES (97001, 2, '%1', '%2', '%3', 1, 1), (97002, 1, '%1', '%2', '%3', 1, 1)")
           .arg(diaCaixa, abertura, fechamento));
  int nf = 97000, cupom = 97000, item = 97000;
  for (const Documento& d : documentos) {
    const QString tipo = d.tipo, chave = Chave(d);
    if (tipo == "entrada") {
      exec(QString("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                   "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, "
                   "VALORNF, MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR) SELECT %1, 0, 0, 1, 1, 1, FORNECEDOR, "
                   "ENTRADA, '55', '1', %2, '%3', %4, %5, 100, 100, 100, 18 FROM REF")
               .arg(++nf)
               .arg(d.numero)
               .arg(chave, d.emissao, d.entrada));
      exec(QString("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                   "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, "
                   "ICMSALIQUOTA, ICMSVALOR) SELECT %1, %2, PRODUTO, VENDA, ENTRADA, 1, CODIGO, 1, 100, '000', 100, "
                   "18, 18 FROM REF")
               .arg(++item)
               .arg(nf));
      continue;
    }
    const bool cfe = tipo == "CF-e";
    const QString emissao = QString(d.emissao).remove(QRegularExpression("[^0-9]"));
    const QString valor = QString::number(10 * d.itens);
    exec(QString("INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
                 "SAT, OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, VALORPRODUTOS, "
                 "VALORDESCONTO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) VALUES (%1, %2, '%3', '%4', %5, 2, 1, %6, %7, "
                 "%8, %9, 0, %9, %10, 1)")
             .arg(++cupom)
             .arg(cfe ? 97001 : 97002)
             .arg(d.numero)
             .arg(cfe ? "CFe" + chave : chave)
             .arg(cfe ? 1 : 3)
             .arg(d.emissao)
             .arg(cfe ? QString(d.emissao) : QString(d.entrada))
             .arg(cfe ? "'" + emissao + "'" : QString("NULL"))
             .arg(valor)
             .arg(cfe ? valor : QString("NULL")));
    for (int i = 0; i < d.itens; ++i)
      exec(QString("INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "
                   "PRODUTO_CODIGO_CONTROLE, CODIGO, TIPO, CFOP, ICMSCST, ICMSALIQUOTA, PISCST, PISALIQUOTA, "
                   "COFINSCST, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
                   "VALORACRESCUNITTOTAL, VALORDESCUNITTOTAL, STATUS) SELECT %1, %2, PRODUTO, CODIGO_ID, CODIGO, 1, "
                   "'5102', '000', 18, '01', 1.65, '01', 7.6, 1, 1, 10, 0, 0, 1 FROM REF")
               .arg(++item)
               .arg(cupom));
  }
}

}  // namespace estrada

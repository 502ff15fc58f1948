#pragma once
// Building the member table of both filing kinds' edit dialogs: one short chain per register.
#include "editor_common/uFrmCadastroBase.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

using TListaMembros = std::vector<std::unique_ptr<TMembroCadastro>>;

class TMembro {
public:
    TMembro(TListaMembros& lista, const QString& codigo, const QString& caption, int modulo, const QString& dataSet,
            const QString& colunaId = QString())
    {
        lista.push_back(std::make_unique<TMembroCadastro>());
        m = lista.back().get();
        m->Codigo = codigo;
        m->Caption = caption;
        m->Modulo = modulo;
        m->DataSet = dataSet;
        m->ColunaId = colunaId.isEmpty() ? "Registro" + codigo + "Id" : colunaId;
    }

    // Required fields, in test order.
    TMembro& Req(const QString& coluna, const QString& mensagem) { return Add(coluna, TTipoControle::Texto, mensagem); }
    TMembro& ReqData(const QString& coluna, const QString& mensagem) { return Add(coluna, TTipoControle::Data, mensagem); }
    TMembro& ReqMemo(const QString& coluna, const QString& mensagem) { return Add(coluna, TTipoControle::Memo, mensagem); }
    TMembro& ReqCod(const QString& coluna, const QString& mensagem, const TItensCodigo& itens)
    {
        return Add(coluna, TTipoControle::Codificado, mensagem, &itens);
    }
    // A coded combo read by the stored code of the item it shows.
    TMembro& ReqCodArm(const QString& coluna, const QString& mensagem, const TItensCodigo& itens)
    {
        Add(coluna, TTipoControle::Codificado, mensagem, &itens);
        m->Campos.back().Leitura = TLeitura::CodigoArmazenado;
        return *this;
    }
    TMembro& ReqLookup(const QString& coluna, const QString& mensagem) { return Add(coluna, TTipoControle::Lookup, mensagem); }

    // Further columns.
    TMembro& Txt(std::initializer_list<const char*> colunas)
    {
        for (const char* c : colunas)
            Add(QString::fromUtf8(c), TTipoControle::Texto, QString());
        return *this;
    }
    TMembro& Data(const QString& coluna) { return Add(coluna, TTipoControle::Data, QString()); }
    TMembro& Memo(const QString& coluna) { return Add(coluna, TTipoControle::Memo, QString()); }
    TMembro& Cod(const QString& coluna, const TItensCodigo& itens)
    {
        return Add(coluna, TTipoControle::Codificado, QString(), &itens);
    }
    TMembro& Lookup(const QString& coluna) { return Add(coluna, TTipoControle::Lookup, QString()); }

    // Marks on the last column.
    TMembro& SomenteLeitura() { m->Campos.back().SomenteLeitura = true; return *this; }
    TMembro& Max(int n) { m->Campos.back().TamanhoMaximo = n; return *this; }
    TMembro& Leitura(TLeitura l) { m->Campos.back().Leitura = l; return *this; }
    TMembro& SeNaoCancelado() { return Se({NaoCancelado, {"COD_SIT"}}); }
    TMembro& SeParticipanteExigido() { return Se({ParticipanteExigido, {"COD_MOD", "COD_SIT"}}); }
    // Asked only where the rule holds for the row.
    TMembro& Se(TExigencia exigencia) { m->Campos.back().Exigencia = std::move(exigencia); return *this; }
    // A coded list that also takes typed text; the text must be one of the list's codes or of `Outros`, codes of
    // the layout the list does not show.
    TMembro& Digitado(std::initializer_list<const char*> Outros = {})
    {
        TCampoCadastro& c = m->Campos.back();
        c.AceitaDigitado = true;
        for (const auto& item : *c.Itens)
            c.CodigosAceitos << item.second;
        for (const char* codigo : Outros)
            c.CodigosAceitos << QString::fromUtf8(codigo);
        return *this;
    }

    // The columns that follow go into a framed group with this caption (empty: none).
    TMembro& Grupo(const QString& caption) { FGrupo = caption; return *this; }
    // The columns that follow are written in this register of the file, a child kept on the member's row (empty: the
    // member's own).
    TMembro& NoRegistro(const QString& registro) { FRegistro = registro; return *this; }
    // The last column is written as this field of the layout, whose name it does not bear.
    TMembro& NoArquivo(const QString& campo) { m->Campos.back().CampoNoArquivo = campo; return *this; }
    // Columns the file writes as the empty field when they hold zero, or as zero when they hold NULL (the writer's
    // choice, which the dialog shows).
    TMembro& ZeroEmBranco(std::initializer_list<const char*> colunas)
    {
        for (const char* c : colunas)
            Campo(c).ZeroEmBranco = true;
        return *this;
    }
    TMembro& NuloComoZero(std::initializer_list<const char*> colunas)
    {
        for (const char* c : colunas)
            Campo(c).NuloComoZero = true;
        return *this;
    }

    TMembro& Duplicidade(std::initializer_list<const char*> sql, std::initializer_list<const char*> colunas,
                         const QString& mensagem, bool maiusculas = false)
    {
        m->Duplicidade = std::make_unique<TDuplicidade>();
        for (const char* l : sql)
            m->Duplicidade->Sql << QString::fromUtf8(l);
        for (const char* c : colunas)
            m->Duplicidade->Colunas << QString::fromUtf8(c);
        m->Duplicidade->Mensagem = mensagem;
        m->Duplicidade->Maiusculas = maiusculas;
        return *this;
    }
    // The ERP's active units and states, ordered by their code and shown with their names beside it; the code is
    // stored.
    TMembro& ListaUnidades()
    {
        return ListaLookup({"SELECT SIGLA, CONCAT(SIGLA, ' - ', COALESCE(NOME, '')) AS DESCRICAO", "  FROM UNIDADE",
                            "  WHERE STATUS = 1", "  ORDER BY SIGLA"},
                           "SIGLA", "DESCRICAO");
    }
    TMembro& ListaEstados()
    {
        return ListaLookup({"SELECT SIGLA, CONCAT(SIGLA, ' - ', COALESCE(NOME, '')) AS DESCRICAO", "  FROM UF",
                            "  WHERE STATUS = 1", "  ORDER BY SIGLA"},
                           "SIGLA", "DESCRICAO");
    }
    TMembro& ListaLookup(std::initializer_list<const char*> sql, const QString& chave, const QString& exibida)
    {
        m->Lookup = std::make_unique<TListaLookup>();
        for (const char* l : sql)
            m->Lookup->Sql << QString::fromUtf8(l);
        m->Lookup->Chave = chave;
        m->Lookup->Exibida = exibida;
        return *this;
    }

private:
    TCampoCadastro& Campo(const char* coluna)
    {
        for (TCampoCadastro& c : m->Campos)
            if (c.Coluna == QLatin1String(coluna))
                return c;
        throw std::logic_error(std::string("no column ") + coluna + " in " + m->Codigo.toStdString());
    }
    TMembro& Add(const QString& coluna, TTipoControle tipo, const QString& mensagem,
                 const TItensCodigo* itens = nullptr)
    {
        TCampoCadastro c;
        c.Coluna = coluna;
        c.Tipo = tipo;
        c.Mensagem = mensagem;
        c.Itens = itens;
        c.Grupo = FGrupo;
        c.RegistroNoArquivo = FRegistro;
        m->Campos.push_back(std::move(c));
        return *this;
    }
    TMembroCadastro* m;
    QString FGrupo;
    QString FRegistro;
};

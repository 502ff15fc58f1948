#pragma once
// The steps both file components take to write their blocks in the file's order and book them into 9900,
// driven by each component's table of blocks, and the file they write: new, beside the earlier one, which it
// replaces only once complete.
#include "sped/txt/OrvoArquivoSaida.h"
#include "sped/txt/OrvoSped.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// B9 is the component's block 9 writer; its list of 9900 entries is the book.
template <class B9>
class TBlocosDoArquivo {
public:
    struct TBloco {
        std::function<TOrvoSPED&()> Escritor; // the writer held now: a caller may replace it
        std::function<bool()> NoArquivo;      // empty: always in the file
    };

    // AusenteGravado: a block left out of the file counts as written (EFD ICMS/IPI) or stays unwritten
    // (EFD Contribuições).
    TBlocosDoArquivo(std::vector<TBloco> Blocos, std::function<B9&()> Bloco9, bool AusenteGravado)
        : FBlocos(std::move(Blocos)), FBloco9(std::move(Bloco9)), FAusenteGravado(AusenteGravado)
    {
    }

    // Writes block Indice of the table after any unwritten block before it. Fecha false leaves a block with
    // data open for a later pass: what it holds so far is written, nothing is booked yet.
    void Escreve(int Indice, bool Fecha = true)
    {
        const TBloco& bloco = FBlocos[size_t(Indice)];
        TOrvoSPED& b = bloco.Escritor();
        if (b.Gravado) return;
        if (Indice > 0 && !FBlocos[size_t(Indice) - 1].Escritor().Gravado) Escreve(Indice - 1);
        if (bloco.NoArquivo && !bloco.NoArquivo()) {
            if (FAusenteGravado) {
                b.Conteudo().clear();
                b.Gravado = true;
            }
            return;
        }
        const bool fechado = EscreveERegistra(b, Fecha);
        b.WriteBuffer();
        b.Conteudo().clear();
        b.Gravado = fechado;
    }

    // Block 9 after every other block: one 9900 per entry booked (itself, 9990 and 9999 included) and the
    // file's line count, which is the sum of the closers' counts and block 9's own.
    void EscreveBloco9()
    {
        B9& b = FBloco9();
        if (b.Gravado) return;
        Escreve(int(FBlocos.size()) - 1);
        Registra(QStringLiteral("9001"), 1);
        b.WriteRegistro9001();
        Registra(QStringLiteral("9900"), b.Registro9900->Count() + 1 + 2);
        Registra(QStringLiteral("9990"), 1);
        Registra(QStringLiteral("9999"), 1);
        b.WriteRegistro9900();
        b.WriteRegistro9990();
        int total = b.Registro9990->QTD_LIN_9;
        for (const TBloco& bloco : FBlocos)
            if (const int* linhas = bloco.Escritor().LinhasDoBloco()) total += *linhas;
        b.Registro9999->QTD_LIN += total;
        b.WriteRegistro9999();
        b.WriteBuffer();
        b.Conteudo().clear();
        b.Gravado = true;
        // Every line is in the file: it reaches the disk, and takes the earlier file's place unless the caller
        // has more to do first.
        if (FSaida) {
            FSaida->Sincronizar();
            if (SubstituiAoConcluir) Substitui();
        }
    }

    // A new file beside Destino: every block unwritten, writing into it, with its closer's count at zero, and an
    // empty book. The earlier file of that name stays until the new one replaces it.
    void Inicia(const QString& Destino)
    {
        FSaida = std::make_unique<TArquivoSaida>(Destino);
        Ligar(FSaida.get());
        for (const TBloco& bloco : FBlocos)
            if (int* linhas = bloco.Escritor().LinhasDoBloco()) *linhas = 0;
        B9& b = FBloco9();
        b.Registro9990->QTD_LIN_9 = 0;
        b.Registro9999->QTD_LIN = 0;
        b.Registro9900->Clear();
    }

    // The file being written (null outside a generation).
    TArquivoSaida* Saida() const { return FSaida.get(); }
    // The complete file replaces the earlier one; raises EArquivoSaida when it cannot (the earlier file stays).
    // GuardaAnterior: the earlier file is kept aside until Confirma, and Descarta puts it back.
    void Substitui(bool GuardaAnterior = false)
    {
        if (!FSaida || !FBloco9().Gravado)
            throw EOrvoSPEDException(QStringLiteral("O arquivo ainda não foi concluído: o bloco 9 não foi escrito."));
        FSaida->Substituir(GuardaAnterior);
        if (!GuardaAnterior)
            Descarta();
    }
    // Holds the earlier file that Substitui(true) will keep aside, until Confirma or Descarta; raises
    // EArquivoSaida when another program keeps it locked too long (nothing changed).
    void SeguraAnterior()
    {
        if (FSaida)
            FSaida->SegurarAnterior();
    }
    // The file put in place by Substitui(true) stays for good.
    void Confirma()
    {
        if (FSaida)
            FSaida->Confirmar();
        Descarta();
    }
    // Drops the file being written, or puts the earlier file back over one put in place unconfirmed.
    void Descarta()
    {
        Ligar(nullptr);
        FSaida.reset();
    }

    // Block 9 puts the complete file in place at once; a caller that has to store what the file counted first
    // turns it off and calls Substitui(true) and then Confirma itself.
    bool SubstituiAoConcluir = true;

    void Registra(const QString& REG_BLC, int QTD_REG_BLC)
    {
        auto* r = FBloco9().Registro9900->New();
        r->REG_BLC = REG_BLC;
        r->QTD_REG_BLC = QTD_REG_BLC;
    }

private:
    void Ligar(TArquivoSaida* Saida)
    {
        for (const TBloco& bloco : FBlocos) bloco.Escritor().SetSaida(Saida);
        FBloco9().SetSaida(Saida);
    }

    // The opener with the tree below it; when the block closes: what it books ahead of its registers, its
    // registers with lines when it has data, the lines its Before/After events added (into the block's entry
    // of their register when it has one) and the closer, booked only when its line reached the file.
    bool EscreveERegistra(TOrvoSPED& b, bool Fecha)
    {
        const int inicio = FBloco9().Registro9900->Count();
        b.EscreveAbertura();
        if (!b.ComDados()) Fecha = true;
        if (!Fecha) return false;
        b.RegistraAbertura([&](const QString& REG, int QTD) { Registra(REG, QTD); });
        if (b.ComDados())
            b.ParaCadaEntrada([&](const QString& REG, int QTD) {
                if (QTD > 0) Registra(REG, QTD);
            });
        const int* linhas = b.LinhasDoBloco();
        const int antes = linhas ? *linhas : 0;
        const int eventos = b.QuantidadeDeLinhasDeEvento();
        b.EscreveEncerramento();
        const bool comEncerramento = (linhas ? *linhas : 0) - antes > b.QuantidadeDeLinhasDeEvento() - eventos;
        RegistraLinhasDeEvento(b, inicio);
        if (comEncerramento) Registra(QString(b.Letra()) + QStringLiteral("990"), 1);
        return true;
    }

    void RegistraLinhasDeEvento(TOrvoSPED& b, int Inicio)
    {
        auto& lista = *FBloco9().Registro9900;
        for (const auto& l : b.LinhasDeEvento) {
            bool somada = false;
            for (int i = Inicio; i < lista.Count() && !somada; ++i)
                if (lista[i].REG_BLC == l.REG) {
                    lista[i].QTD_REG_BLC += l.Quantidade;
                    somada = true;
                }
            if (!somada) Registra(l.REG, l.Quantidade);
        }
        b.LinhasDeEvento.clear();
    }

    std::vector<TBloco> FBlocos;
    std::function<B9&()> FBloco9;
    bool FAusenteGravado;
    std::unique_ptr<TArquivoSaida> FSaida;
};

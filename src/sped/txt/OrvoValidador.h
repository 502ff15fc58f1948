/*
 * Declares the validator and its digit calculator. The caller sets TipoDocto, Documento and, for
 * CEP and Inscrição Estadual, the UF in Complemento, then calls Validar. Validar leaves the
 * normalized text in DoctoValidado, the message in MsgErro and the computed check digits in
 * DigitoCalculado. It reports a failure through OnMsgErro and, when RaiseExcept is set, through an
 * exception. TOrvoCalcDigito is held by value as Modulo, and the CPF and CNPJ rules overwrite its
 * settings on each run.
 */
#pragma once
// Brazilian document numbers: CPF, CNPJ, UF, Inscrição Estadual (one rule per state) and CEP (range per state).
// A validation yields an empty message (valid) or the Portuguese message of the first failure found.
#include <QString>
#include <functional>

// Validar handles only docCPF, docCNPJ, docUF, docCEP and docInscEst; any other value makes it
// throw, though every value has a name for messages.
enum class TOrvoValTipoDocto : int {
    docCPF,
    docCNPJ,
    docUF,
    docInscEst,
    docNumCheque,
    docPIS,
    docCEP,
    docCartaoCredito,
    docSuframa,
    docGTIN,
    docRenavam,
    docEmail,
    docCNH,
    docPrefixoGTIN,
    docCAEPF,
    docPlacaMercosul,
    docCNS,
};

// frModulo11 maps remainders 0 and 1 to digit 0. frModulo10PIS maps a result of 10 or 11 to 0.
// frModulo10 adds the two digits of each product above 9.
enum class TOrvoCalcDigFormula : int { frModulo11, frModulo10PIS, frModulo10 };

// Weighted check-digit calculator: digits are taken from the right, each times a multiplier that cycles
// between MultiplicadorInicial and MultiplicadorFinal.
class TOrvoCalcDigito {
public:
    TOrvoCalcDigito() = default;

    int MultiplicadorInicial() const { return fsMultIni; }
    void SetMultiplicadorInicial(int value) { fsMultIni = value; }
    int MultiplicadorFinal() const { return fsMultFim; }
    void SetMultiplicadorFinal(int value) { fsMultFim = value; }
    int MultiplicadorAtual() const { return fsMultAtu; }
    // Start multiplier for the next Calcular; a value outside the
    // MultiplicadorInicial..MultiplicadorFinal range is ignored there.
    void SetMultiplicadorAtual(int value) { fsMultAtu = value; }
    TOrvoCalcDigFormula FormulaDigito() const { return fsFormulaDigito; }
    void SetFormulaDigito(TOrvoCalcDigFormula value) { fsFormulaDigito = value; }
    const QString& Documento() const { return fsDocto; }
    void SetDocumento(const QString& value) { fsDocto = value; }

    int DigitoFinal() const { return fsDigitoFinal; }
    int SomaDigitos() const { return fsSomaDigitos; }
    int ModuloFinal() const { return fsModuloFinal; }

    void CalculoPadrao();
    void Calcular();

private:
    int fsMultIni = 2;
    int fsMultFim = 9;
    // 0 lies outside the default 2..9 range, so Calcular starts at fsMultIni.
    int fsMultAtu = 0;
    TOrvoCalcDigFormula fsFormulaDigito = TOrvoCalcDigFormula::frModulo11;
    QString fsDocto;
    // Results of the last Calcular; all three are reset to 0 at its start.
    int fsDigitoFinal = 0;
    int fsSomaDigitos = 0;
    int fsModuloFinal = 0;
};

using TOrvoValidadorMsg = std::function<void(const QString& Mensagem)>;

class TOrvoValidador {
public:
    TOrvoValidador() = default;
    TOrvoValidador(const TOrvoValidador&) = delete;
    TOrvoValidador& operator=(const TOrvoValidador&) = delete;

    const QString& IgnorarChar() const { return fsIgnorarChar; }
    void SetIgnorarChar(const QString& value) { fsIgnorarChar = value; }
    const QString& Documento() const { return fsDocumento; }
    void SetDocumento(const QString& value);
    const QString& Complemento() const { return fsComplemento; }
    void SetComplemento(const QString& value) { fsComplemento = value; }
    const QString& DoctoValidado() const { return fsDocto; }
    const QString& MsgErro() const { return fsMsgErro; }
    bool RaiseExcept() const { return fsRaiseExcept; }
    void SetRaiseExcept(bool value) { fsRaiseExcept = value; }
    const TOrvoValidadorMsg& OnMsgErro() const { return fsOnMsgErro; }
    void SetOnMsgErro(TOrvoValidadorMsg value) { fsOnMsgErro = std::move(value); }
    TOrvoValTipoDocto TipoDocto() const { return fsTipoDocto; }
    void SetTipoDocto(TOrvoValTipoDocto value) { fsTipoDocto = value; }
    bool PermiteVazio() const { return fsPermiteVazio; }
    void SetPermiteVazio(bool value) { fsPermiteVazio = value; }
    bool AjustarTamanho() const { return fsAjustarTamanho; }
    void SetAjustarTamanho(bool value) { fsAjustarTamanho = value; }
    TOrvoCalcDigito& Modulo() { return fsModulo; }
    bool ExibeDigitoCorreto() const { return fsExibeDigitoCorreto; }
    void SetExibeDigitoCorreto(bool value) { fsExibeDigitoCorreto = value; }
    const QString& DigitoCalculado() const { return fsDigitoCalculado; }

    // Runs the rule of TipoDocto; False (or, with RaiseExcept, an Exception) when the document is invalid.
    bool Validar();

private:
    QString Normalizado(const QString& texto) const;
    void ValidarCPF();
    void ValidarCNPJ();
    void ValidarUF(const QString& uf);
    void ValidarCEP();
    void ValidarIE();
    int CalcularDigito(const QString& digitos);

    // Characters dropped from the document before validation, for every type except e-mail.
    QString fsIgnorarChar = QStringLiteral("./-");
    QString fsDocumento;
    QString fsComplemento;
    // Normalized text of the last validation, possibly padded.
    QString fsDocto;
    QString fsMsgErro;
    bool fsRaiseExcept = false;
    TOrvoValidadorMsg fsOnMsgErro;
    TOrvoValTipoDocto fsTipoDocto = TOrvoValTipoDocto::docCPF;
    bool fsPermiteVazio = false;
    // Pads with leading zeros to the length the rule expects: 11 for CPF, 14 for CNPJ, 8 for CEP,
    // and the state's length for Inscrição Estadual.
    bool fsAjustarTamanho = false;
    TOrvoCalcDigito fsModulo;
    bool fsExibeDigitoCorreto = false;
    // Both check digits for CPF and CNPJ; for Inscrição Estadual, the last digit computed.
    QString fsDigitoCalculado;
};

// One validator per call, RaiseExcept and PermiteVazio False: "" when valid, else the message.
QString ValidarDocumento(TOrvoValTipoDocto tipo, const QString& documento, const QString& complemento);
QString ValidarCPF(const QString& documento);
QString ValidarCNPJ(const QString& documento);
QString ValidarIE(const QString& documento, const QString& uf);

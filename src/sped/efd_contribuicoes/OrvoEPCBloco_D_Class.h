/*
 * Declares TBloco_D, a TOrvoSPED subclass that owns the block D tree through D001 and the line
 * total through D990. Callers build records with the RegistroDxxxNew methods, each of which
 * attaches the new record to the most recent parent. EscreveAbertura and EscreveEncerramento
 * forward to the D001 and D990 writers, and SPED_CONTADORES generates one counter for each
 * register in the macro list.
 */
#pragma once
// Writer of block D (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_D.h"

#include <memory>

namespace efdpc {

// Only a pointer to TBloco_0 is held here, so a forward declaration is enough; the .cpp includes
// the full class to read DT_INI.
class TBloco_0;

// The registers of block D that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_D(X, COMO, SE) \
    X(D010) X(D100) X(D101) X(D105) X(D111) X(D200) X(D201) X(D205) X(D209) X(D300) X(D309) X(D350) X(D359) \
    X(D500) X(D501) X(D505) X(D509) X(D600) X(D601) X(D605) X(D609)

class TBloco_D : public TOrvoSPED {
public:
    TBloco_D();
    ~TBloco_D() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Returns the D001 created by PreparaRegistros rather than a new one, and null after
    // DescartaRegistros.
    TRegistroD001* RegistroD001New() { return RegistroD001.get(); }
    TRegistroD010* RegistroD010New();
    TRegistroD100* RegistroD100New();
    TRegistroD101* RegistroD101New();
    TRegistroD105* RegistroD105New();
    TRegistroD111* RegistroD111New();
    TRegistroD200* RegistroD200New();
    TRegistroD201* RegistroD201New();
    TRegistroD205* RegistroD205New();
    TRegistroD209* RegistroD209New();
    TRegistroD300* RegistroD300New();
    TRegistroD309* RegistroD309New();
    TRegistroD350* RegistroD350New();
    TRegistroD359* RegistroD359New();
    TRegistroD500* RegistroD500New();
    TRegistroD501* RegistroD501New();
    TRegistroD505* RegistroD505New();
    TRegistroD509* RegistroD509New();
    TRegistroD600* RegistroD600New();
    TRegistroD601* RegistroD601New();
    TRegistroD605* RegistroD605New();
    TRegistroD609* RegistroD609New();

    void WriteRegistroD001();
    void WriteRegistroD990();

    QChar Letra() const override { return u'D'; }
    void EscreveAbertura() override { WriteRegistroD001(); }
    void EscreveEncerramento() override { WriteRegistroD990(); }
    // True only while D001 exists and declares data.
    bool ComDados() const override { return RegistroD001 && RegistroD001->IND_MOV == imComDados; }
    // Points into D990, so the pointer stops being valid once PreparaRegistros or
    // DescartaRegistros replaces that record.
    int* LinhasDoBloco() override { return RegistroD990 ? &RegistroD990->QTD_LIN_D : nullptr; }

    std::unique_ptr<TRegistroD001> RegistroD001;
    std::unique_ptr<TRegistroD990> RegistroD990;
    TBloco_0* Bloco_0 = nullptr; // not owned: the period start of 0000 decides the D100 freight codes

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_D)

private:
    // The last D010 under D001; every builder below D010 goes through it.
    TRegistroD010& UltimoD010();

    void WriteRegistroD010(TRegistroD001& D001);
    void WriteRegistroD100(TRegistroD010& D010);
    void WriteRegistroD101(TRegistroD100& D100);
    void WriteRegistroD105(TRegistroD100& D100);
    void WriteRegistroD111(TRegistroD100& D100);
    void WriteRegistroD200(TRegistroD010& D010);
    void WriteRegistroD201(TRegistroD200& D200);
    void WriteRegistroD205(TRegistroD200& D200);
    void WriteRegistroD209(TRegistroD200& D200);
    void WriteRegistroD300(TRegistroD010& D010);
    void WriteRegistroD309(TRegistroD300& D300);
    void WriteRegistroD350(TRegistroD010& D010);
    void WriteRegistroD359(TRegistroD350& D350);
    void WriteRegistroD500(TRegistroD010& D010);
    void WriteRegistroD501(TRegistroD500& D500);
    void WriteRegistroD505(TRegistroD500& D500);
    void WriteRegistroD509(TRegistroD500& D500);
    void WriteRegistroD600(TRegistroD010& D010);
    void WriteRegistroD601(TRegistroD600& D600);
    void WriteRegistroD605(TRegistroD600& D600);
    void WriteRegistroD609(TRegistroD600& D600);

    // Reads Bloco_0, which must be set before any D100 is written.
    QString IndFrtD100(const TRegistroD100& r) const;
    void CheckModelo(const QString& COD_MOD, const char16_t* Lista, const char16_t* Mensagem) const;
};

} // namespace efdpc

/*
 * Holds a fixed table of parent/child register table pairs, each with a progress bar number and a
 * message. MensagensDaCascata matches every table of the list against each entry by its master and
 * its own name, and copies the bar and message of the entry that matches. The bar number grows
 * with depth: 3 for a first-level child, then 4, 5 and 6 further down (tblC001→tblC400 is 3,
 * tblC400→tblC405 is 4, tblC405→tblC420 is 5, tblC420→tblC425 is 6). Tables that match no entry
 * are left as they were.
 */
#include "store_icms_ipi/CascatasRegistro.h"

namespace regras {

namespace {

// What the progress window shows while a row of `Pai` is deleted, for each table `Filho` below it.
const TDefCascata kCascatas[] = {
    {"Tbl0200", "Tbl0210", 3, "Deletando bloco 0200 e 0210 "},
    {"tblC001", "tblC400", 3, "Deletando bloco C001 e C400"},
    {"tblC001", "tblC990", 3, "Deletando bloco C001 e C990"},
    {"tblC400", "tblC405", 4, "Deletando bloco C001 e C400 e C405"},
    {"tblC405", "tblC410", 5, "Deletando bloco C001 e C400 e C405 e C410"},
    {"tblC405", "tblC420", 5, "Deletando bloco C001 e C400 e C405 e C420"},
    {"tblC405", "tblC460", 5, "Deletando bloco C001 e C400 e C405 e C460"},
    {"tblC405", "tblC490", 5, "Deletando bloco C001 e C400 e C405 e C490"},
    {"tblC420", "tblC425", 6, "Deletando bloco C001 e C400 e C405 e C420 e C425"},
    {"tblC460", "tblC470", 6, "Deletando bloco C001 e C400 e C405 e C460 e C470"},
    {"TblC100", "TblC105", 3, "Deletando bloco C100 e C105"},
    {"TblC100", "TblC110", 3, "Deletando bloco C100 e C110"},
    {"TblC100", "TblC120", 3, "Deletando bloco C100 e C120"},
    // C130 rows go with their document like every other child (none would be left behind).
    {"TblC100", "TblC130", 3, "Deletando bloco C100 e C130"},
    {"TblC100", "TblC140", 3, "Deletando bloco C100 e C140"},
    {"TblC100", "TblC170", 3, "Deletando bloco C100 e C170"},
    {"TblC100", "TblC190", 3, "Deletando bloco C100 e C190"},
    {"TblC110", "TblC114", 4, "Deletando bloco C100 e C110 e C114"},
    {"TblC110", "TblC115", 4, "Deletando bloco C100 e C110 e C115"},
    {"TblC110", "TblC116", 4, "Deletando bloco C100 e C110 e C116"},
    {"TblC140", "TblC141", 4, "Deletando bloco C100 e C140 e C141"},
    {"TblC170", "TblC171", 4, "Deletando bloco C100 e C170 e C171"},
    {"TblC170", "TblC176", 4, "Deletando bloco C100 e C170 e C176"},
    {"TblC500", "TblC510", 3, "Deletando bloco C500 e C510"},
    {"TblC500", "TblC590", 3, "Deletando bloco C500 e C590"},
    {"TblC800", "TblC850", 3, "Deletando bloco C800 e C850"},
    {"TblC860", "TblC890", 3, "Deletando bloco C860 e C890"},
    {"TblD100", "TblD190", 3, "Deletando bloco D100 e D190"},
    {"TblD100", "TblD195", 3, "Deletando bloco D100 e D195"},
    {"TblD195", "TblD197", 4, "Deletando bloco D100 e D195 e D197"},
    {"TblD500", "TblD590", 3, "Deletando bloco D500 e D590"},
    {"TblE100", "TblE116", 3, "Deletando bloco E100 e E116"},
    {"TblE200", "TblE250", 3, "Deletando bloco E200 e E250"},
    {"TblE500", "TblE510", 3, "Deletando bloco E500 e E510"},
    {"TblH005", "TblH010", 3, "Deletando bloco H005 e H010"},
    {"TblH010", "TblH020", 4, "Deletando bloco H005 e H010 e H020"},
    {"Tbl1300", "Tbl1310", 3, "Deletando bloco 1300 e 1310"},
    {"Tbl1310", "Tbl1320", 4, "Deletando bloco 1300 e 1310 e 1320"},
    {"Tbl1350", "Tbl1360", 3, "Deletando bloco 1350 e 1360"},
    {"Tbl1350", "Tbl1370", 3, "Deletando bloco 1350 e 1370"},
    {"TblK100", "TblK200", 3, "Deletando bloco K100 e K200"},
    {"TblK100", "TblK220", 3, "Deletando bloco K100 e K220"},
    {"TblK100", "TblK230", 3, "Deletando bloco K100 e K230"},
    {"TblK100", "TblK250", 3, "Deletando bloco K100 e K250"},
    {"TblK100", "TblK280", 3, "Deletando bloco K100 e K280"},
    {"TblK230", "TblK235", 4, "Deletando bloco K100 e K230 e K235"},
    {"TblK250", "TblK255", 4, "Deletando bloco K100 e K250 e K255"},
};

} // namespace

void MensagensDaCascata(std::vector<TTabelaArquivo>& tabelas)
{
    // Each table is checked against all 47 entries; no parent/child pair appears twice, so at most
    // one entry sets a given table.
    for (TTabelaArquivo& t : tabelas)
        for (const TDefCascata& c : kCascatas)
            if (t.Mestre == QLatin1String(c.Pai) && t.Nome == QLatin1String(c.Filho)) {
                t.Barra = c.Barra;
                // The messages are UTF-8 literals and become QStrings here.
                t.Mensagem = QString::fromUtf8(c.Mensagem);
            }
}

} // namespace regras

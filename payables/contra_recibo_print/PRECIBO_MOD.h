#pragma once
// The two prints of a payables contra-recibo, both on the one contra-recibo
// form (ContraReciboForm) in the screen viewer, with the same fifteen
// arguments, by reference:
//   SucCve, UopCve, Recibo, ProvCls, ProvNum, ProvNom (in and out: the
//   catalog's name), Iden ("C" central / "L" local paying level), Observ (in
//   and out), Ob (1: store Observ on every line; otherwise Observ comes back
//   with the stored one), AutoNombre, AutoPuesto, ElabNombre, ElabPuesto
//   (printed only), Status (not used), Impfactura (draft: 1 books the bonus
//   and queues its fee invoice).
//
// PRECIBO_MOD, the draft ("CR   Previo"): refuses with a printed message a
// contra-recibo that is already definitive (marked for publication,
// published or paid); otherwise marks the lines as in a contra-recibo to pay
// ("I"), works out the supplier's bonus and the totals, books the bonus as a
// type-19 line with its fee invoice draft for the revenue program (ZEP.FACTTMP
// and FACTTMP1, folio of the series (branch, unit, 6, 6)) when asked, records
// the contra-recibo in ZEP.CORE / ZEP.CORE1 and prints the draft. Everything
// it writes is one unit of work, committed before the draft shows: a due date
// outside every week of ZEP.PERIODOS, a line that vanished meanwhile or a fee
// folio that cannot be taken leave nothing written and print nothing.
//
// PCRECIBO_MOD, the definitive print ("CR   Definitivo"): prints a
// contra-recibo marked for publication, published or paid, and refuses a
// draft with a printed message ("BORRADOR"); it only writes the lines'
// observation (when asked) and a draft's paying level.

#include <QString>

#include <cstdint>

namespace PRECIBO_MOD {

void Execute(short& SucCve, short& UopCve, std::int32_t& Recibo, short& ProvCls, std::int32_t& ProvNum,
             QString& ProvNom, QString& Iden, QString& Observ, short& Ob, QString& AutoNombre, QString& AutoPuesto,
             QString& ElabNombre, QString& ElabPuesto, QString& Status, short& Impfactura);

// The eight-character number of a fee invoice draft: the folio padded with
// zeros ("00000042").
QString FolioText(std::int32_t folio);

} // namespace PRECIBO_MOD

namespace PCRECIBO_MOD {

void Execute(short& SucCve, short& UopCve, std::int32_t& Recibo, short& ProvCls, std::int32_t& ProvNum,
             QString& ProvNom, QString& Iden, QString& Observ, short& Ob, QString& AutoNombre, QString& AutoPuesto,
             QString& ElabNombre, QString& ElabPuesto, QString& Status, short& Impfactura);

} // namespace PCRECIBO_MOD

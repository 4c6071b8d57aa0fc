/*
 * Builds the maize lines of a national ZAVOD from three sources: its contra-recibo gives supplier,
 * number and dates, its movements give the amounts, and the year's concepts decide which amount
 * field of the line each movement fills. The header is searched first because its CGAYO is needed
 * to find the movements. WritePass then writes the document and all lines and commits. An early
 * return of 0 happens before anything is written.
 */
#include "single_window/maize_zavod/PAGREGAREGMAIZ_MOD.h"

#include "single_window/maize_payment/PPROVEEDORES_MOD.h"
#include "single_window/maize_zavod/MaizeZavod.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QMap>
#include <optional>

using qv::data::Cursor;
using namespace single_window::maize_zavod;

namespace PAGREGAREGMAIZ_MOD {

namespace {

const QString kObject = QStringLiteral("PAGREGAREGMAIZ");

// `branch` and `unit` come from CGMSUCCVE and CGMUNICVE and go onto the line; `voucherBranch` is
// the row's own SUCCVE and serves only to find the invoice number.
struct Movement {
    qv::Currency amount, vat;
    int commitment = 0, budgetItem = 0;
    short branch = 0, unit = 0, voucherBranch = 0;
    QString folio, uuid;
};

// Builds the rate from decimal text, so a value such as 0.16 does not pass through a binary
// double.
qv::Currency Rate(const char* text) { return qv::Currency::fromText(QString::fromLatin1(text)); }

} // namespace

int Execute(short headerBranch, short headerUnit, short year, int zavod, const qv::Date& reception,
            const QString& contract, QString* refusal)
{
    qvcsgral_MOD::ConnectOnce();
    const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
    qv::data::UnitOfWork work;

    const ContraRecibo cr = ContraReciboOfZavod(year, zavod);
    QString name, rfc = cr.rfc;
    short group = 0;
    QString catalogRfc;
    PPROVEEDORES_MOD::Execute(cr.supplier, name, catalogRfc, group);
    // The catalog's RFC wins over the one on the contra-recibo unless it is blank. It is used for
    // the maize document only, since a PassLine has no RFC.
    if (!qv::Trim(catalogRfc).isEmpty())
        rfc = catalogRfc;

    // The ZAVOD of head office elaborated in the year: the year of its movements.
    Cursor& header = Cursor::Declare(
        fin, QStringLiteral("P02033"), kObject,
        QStringLiteral("SELECT CGAYO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND CGFCHELAB >= ? AND CGFCHELAB < ? "
                       "AND CGFOLIO = ? AND CGTPODOC = 12 ORDER BY SUCCVE, UNICVE"));
    // A year no date can have has no ZAVOD.
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
    // The range is half-open, from the first bound up to but not including `end`, so a time of day
    // on the year's last day still falls inside. Without bounds the empty strings are bound but
    // the query is not run.
    header.SetDateTime(1, dates ? dates->first : QString()).SetDateTime(2, dates ? dates->end : QString());
    header.SetLong(3, zavod);
    bool found = false;
    short movementYear = 0;
    // 101 is the status for no row. Starting with it when the year has no bounds skips the loop,
    // leaves `found` false and ends in the return of 0.
    for (int st = dates ? header.FetchFirst() : 101; st == 0; st = header.FetchNext()) {
        // The header is chosen by elaboration date, so its CGAYO can differ from `year`: one
        // elaborated in January 2025 may carry 2024, and its movements are then read under 2024.
        // With several rows the last one counts.
        movementYear = header.GetShort(1);
        found = true;
    }
    header.SetClosable();
    if (!found)
        return 0;

    Cursor& moves = Cursor::Declare(
        fin, QStringLiteral("P02034"), kObject,
        QStringLiteral("SELECT CGMIMPORTE, CGMIMPORTEIVA, CgmFolioCECOPRE, CGMPARTCVE, CGMSUCCVE, CGMUNICVE, "
                       "CGMFACTFOLIO, CGMFACTFOLIOCFDI, SUCCVE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE SUCCVE = 1 "
                       "AND CGFOLIO = ? AND CGAYO = ? AND CGTPODOC = 12 "
                       "ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC"));
    moves.SetFetchSize(10).SetLong(1, zavod).SetShort(2, movementYear);
    QList<Movement> movements;
    for (int st = moves.FetchFirst(); st == 0; st = moves.FetchNext())
        movements.append({.amount = moves.GetCurrency(1),
                          .vat = moves.GetCurrency(2),
                          .commitment = moves.GetLong(3),
                          .budgetItem = moves.GetLong(4),
                          .branch = moves.GetShort(5),
                          .unit = moves.GetShort(6),
                          .voucherBranch = moves.GetShort(9),
                          .folio = qv::Trim(moves.GetText(7)).left(20),
                          .uuid = qv::Trim(moves.GetText(8))});
    moves.SetClosable();
    if (movements.isEmpty())
        return 0;

    // Loaded once for the whole pass, so the loop needs no concept query per movement.
    const QMap<int, Concept> concepts = ConceptsOfYear(year);
    QList<PassLine> lines;
    for (const Movement& m : movements) {
        // A budget item missing from the map yields a default Concept, so its line is stored with
        // type 19 (NoConcept). The branch and unit are the movement's own and may differ from
        // those of the document.
        PassLine line{.contract = contract,
                      .branch = m.branch,
                      .unit = m.unit,
                      .supplier = cr.supplier,
                      .document = MovementDocument(QStringLiteral("P02036"), kObject, m.voucherBranch, m.uuid,
                                                   m.folio),
                      .conceptType = concepts.value(m.budgetItem).type,
                      .budgetItem = m.budgetItem,
                      .documentDate = cr.date,
                      .reception = reception,
                      .due = cr.due,
                      .contraRecibo = cr.number,
                      .status = QStringLiteral("C"),
                      .zavod = zavod,
                      .uuid = m.uuid,
                      .commitment = m.commitment};
        // Each movement fills one class of amount. A movement of 160.00 with a VAT concept gives
        // vatRate 0.16 and vat 160.00 and leaves volume and unit cost at 0. The rates are fixed
        // labels; the amounts are not recalculated from them.
        switch (ClassOf(line.conceptType)) {
        case AmountClass::Vat:
            line.vatRate = Rate("0.16");
            line.vat = m.amount;
            break;
        case AmountClass::Ieps:
            line.iepsRate = Rate("0.08");
            line.ieps = m.amount;
            break;
        case AmountClass::Retention:
            line.retentionRate = Rate("0.04");
            // The sign is turned round: a movement of -40.00 is stored as a retention of 40.00.
            line.retention = qv::Currency() - m.amount;
            break;
        // The only class that reads the movement's own VAT. An amount of 1,000.00 with VAT 160.00
        // becomes volume 1, unit cost 1,000.00, vatRate 0.16 and vat 160.00 on a single line.
        case AmountClass::Subtotal:   // also a budget item without a concept
            line.volume = qv::Currency::fromInt(1);
            line.unitCost = m.amount;
            if (!m.vat.isZero()) {
                line.vatRate = Rate("0.16");
                line.vat = m.vat;
            }
            break;
        }
        lines.append(line);
    }
    // The header's branch and unit go to the document only. The empty braces mean this pass has
    // nothing to write before it.
    return WritePass(work, contract, zavod, lines, headerBranch, headerUnit, rfc, kObject, {}, refusal);
}

} // namespace PAGREGAREGMAIZ_MOD

/*
 * Turns the movements of one basic-basket ZAVOD into maize lines and hands them to WritePass,
 * which does the writing and the commit. The header, found by definitive folio, supplies the year;
 * that year and `folio` then select the movements, and each movement becomes one PassLine. The
 * `concepts` lambda is only defined here: WritePass runs it inside the same unit of work, so new
 * concept rows are kept or dropped together with the lines. Leaving before WritePass commits
 * nothing.
 */
#include "single_window/maize_zavod/PAGREGAREGCANASTA_MOD.h"

#include "single_window/maize_zavod/MaizeZavod.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using qv::data::Cursor;
using namespace single_window::maize_zavod;

namespace PAGREGAREGCANASTA_MOD {

namespace {

const QString kObject = QStringLiteral("PAGREGAREGCANASTA");
constexpr short kBasketType = 15;

struct Movement {
    qv::Currency amount, vat;
    int commitment = 0, budgetItem = 0;
    QString folio, uuid;
};

} // namespace

int Execute(short branch, short unit, short year, int zavod, int folio, const qv::Date& reception,
            const QString& contract, int supplier, short, const qv::Date& payment, QString* refusal)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
    qv::data::UnitOfWork work;

    // `zavod` is compared with CGFOLIODEF here, while the movements below are found by CGFOLIO.
    // The two numbers are not interchangeable.
    Cursor& header = Cursor::Declare(
        fin, QStringLiteral("P02202"), kObject,
        QStringLiteral("SELECT CGAYO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? AND CGFOLIODEF = ? "
                       "AND CGAYO = ? AND CGTPODOC IN (4, 12) ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"));
    header.SetShort(1, branch).SetShort(2, unit).SetLong(3, zavod).SetShort(4, year);
    bool found = false;
    short movementYear = 0;
    for (int st = header.FetchFirst(); st == 0; st = header.FetchNext()) {
        movementYear = header.GetShort(1);
        found = true;
    }
    header.SetClosable();
    // A missing header shows a message, whereas a header without movements returns the same 0
    // silently further down.
    if (!found) {
        qv::ShowMessage(QStringLiteral("No Existen Zavod"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return 0;
    }

    Cursor& moves = Cursor::Declare(
        fin, QStringLiteral("P02203"), kObject,
        QStringLiteral("SELECT CGMIMPORTE, CGMIMPORTEIVA, CgmFolioCECOPRE, CGMPARTCVE, CGMFACTFOLIO, CGMFACTFOLIOCFDI "
                       "FROM ZOZIDIZER3.CEGAPMOVTOS WHERE SUCCVE = ? AND UNICVE = ? AND CGFOLIO = ? AND CGAYO = ? "
                       "AND CGTPODOC IN (4, 12) ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC"));
    // `folio` goes here, not `zavod`: the movement table is searched by CGFOLIO, and the
    // definitive folio could select the movements of another document.
    moves.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetLong(3, folio).SetShort(4, movementYear);
    QList<Movement> movements;
    for (int st = moves.FetchFirst(); st == 0; st = moves.FetchNext())
        movements.append({.amount = moves.GetCurrency(1),
                          .vat = moves.GetCurrency(2),
                          .commitment = moves.GetLong(3),
                          .budgetItem = moves.GetLong(4),
                          .folio = qv::Trim(moves.GetText(5)).left(20),
                          .uuid = qv::Trim(moves.GetText(6))});
    moves.SetClosable();
    if (movements.isEmpty())
        return 0;

    // The ZAVOD and its movements are read through `fin`, but the concept table is read and
    // written through `conn`.
    Cursor& conceptRow = Cursor::Declare(
        conn, QStringLiteral("P02204"), kObject,
        QStringLiteral("SELECT MaCatConcTipo FROM ZEP.MACATCONCEPTO WHERE MaCatConcAyo = ? AND MaCatConcPart = ? "
                       "AND MaCatConcTipo = 15"));
    Cursor& addConcept = Cursor::Declare(
        conn, QStringLiteral("P02205"), kObject,
        QStringLiteral("INSERT INTO ZEP.MACATCONCEPTO (MaCatConcAyo, MaCatConcPart, MaCatConcTipo, MaCatConcDesc) "
                       "VALUES (?, ?, ?, ?)"));
    QList<PassLine> lines;
    for (const Movement& m : movements) {
        // Volume is fixed at 1 so that volume × unit cost gives the movement's amount: 1,500.00 is
        // stored as 1 × 1,500.00. The document date, due date and contra-recibo are not set and
        // keep their PassLine defaults.
        PassLine line{.contract = contract,
                      .branch = branch,
                      .unit = unit,
                      .supplier = supplier,
                      .document = m.folio,
                      .conceptType = kBasketType,
                      .budgetItem = m.budgetItem,
                      .reception = reception,
                      .paid = payment,
                      .volume = qv::Currency::fromInt(1),
                      .unitCost = m.amount,
                      .status = QStringLiteral("P"),
                      .zavod = zavod,
                      .uuid = m.uuid,
                      .commitment = m.commitment};
        // The VAT amount is copied from the movement and not computed from the rate. With a VAT of
        // zero both fields stay 0, so a line never carries a rate without an amount.
        if (!m.vat.isZero()) {
            line.vatRate = qv::Currency::fromText(u"0.16");
            line.vat = m.vat;
        }
        lines.append(line);
    }
    // The basic-basket concept of each budget item of the year that lacks one.
    const auto concepts = [&]() -> int {
        // Runs once per movement, so a budget item used by several movements is looked up again
        // each time. The lookup asks only for type 15: an item whose row has another type counts
        // as lacking the concept, the insert is tried, and status 1 is accepted.
        for (const Movement& m : movements) {
            conceptRow.SetShort(1, year).SetLong(2, m.budgetItem);
            const bool hasConcept = conceptRow.FetchFirst() == 0;
            conceptRow.SetClosable();
            if (!hasConcept) {
                addConcept.SetShort(1, year).SetLong(2, m.budgetItem).SetShort(3, kBasketType);
                addConcept.SetText(4, QStringLiteral("CANASTA BASICA"));
                // A row of another type for the item stays as it is.
                if (const int st = addConcept.Execute(); st != 0 && st != 1)
                    return st;
            }
        }
        // Zero tells WritePass to go on to the document and the lines; another status makes it
        // give up the whole pass.
        return 0;
    };
    // The document gets this ZAVOD's branch and unit, as its lines do, and an empty RFC. The
    // result goes to the caller unchanged, so AlreadyPassed and -1 must be told apart from a line
    // count.
    return WritePass(work, contract, zavod, lines, branch, unit, QString(), kObject, concepts, refusal);
}

} // namespace PAGREGAREGCANASTA_MOD

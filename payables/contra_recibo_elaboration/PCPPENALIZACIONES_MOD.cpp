/*
 * Imports the active penalties of a branch and unit: each becomes a negative payables line in
 * ZEP.CARGA1 and an invoice draft in ZEP.FACTTMP and ZEP.FACTTMP1. Execute loads the whole list
 * first, then for each penalty looks up the supplier, branch and unit, checks whether the line
 * exists, imports it if not, and sends a confirmation to a web service. Line and draft share one
 * unit of work per penalty, so a stop halfway keeps the earlier penalties. The existence check is
 * what makes a repeated start harmless for penalties already imported, and it relies on the same
 * key values that insertLine writes.
 */
#include "payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.h"

#include "payables/contra_recibo_elaboration/Pelvanox_PenaContra.h"
#include "common/drafts/PFOLFAC2_MOD.h"
#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/MainForm.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace PCPPENALIZACIONES_MOD {

namespace {

using qv::data::Cursor;

const QString kObject = QStringLiteral("PCPPENALIZACIONES");
// Goes into parpre of the payables line and into ppartida of the draft's detail, so both carry the
// same item.
constexpr std::int32_t kBudgetItem = 7232041;

// One row of ZEP.CONSULTA_PENALIZACION. The amounts keep the sign they were read with; insertLine
// turns them negative, while insertDraft bills amount as it is.
struct Penalty {
    short warehouse = 0;
    std::int32_t folio = 0;
    QString document, negotiation, link;
    qv::Currency amount, vat;
    std::int32_t order = 0;
    qv::Date ordered, delivered;
    std::int32_t supplier = 0;
};

// The fields stand in the column order of the SELECT in findSupplier, which fills them by
// position. Swapping two of the texts would compile and mix up the address on the invoice.
struct Supplier {
    QString name, rfc, address, town, colony, postcode;
    short paymentMethod = 0;
};

// Progress text only: without a main form it is dropped and the import runs on.
void status(const QString& text)
{
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(3, text);
}

// Trimming removes any padding that comes with the width of 10, so warehouse 7 becomes "7".
// lineExists and insertLine both build empralma with it, and the two must agree for a line to be
// found again.
QString digits(long long v) { return qv_stdfu_mod::StrNumber(double(v), 10, 0).trimmed(); }

// Only the first ten characters, yyyy-mm-dd, are read; a time after them is ignored.
qv::Date dateOf(const QString& text) { return qvdtfun_mod::IsoToDate(text.left(10)); }

// The rows are copied out and the cursor is closed before the first import, so the commits made
// for each penalty never meet this read still open. The order by supplier number decides which
// penalties are done before a stop.
std::vector<Penalty> activePenalties(short branch, short unit)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07401"), kObject,
        QStringLiteral("SELECT NEALM, NEFOLIO, NEDOCTOPENA, NEMONTOP, NEMONTOIVA, NENEGOCIACION, NEPEDIDO, NEFPEDIDO, "
                       "NEFECENT, LINKPENADOCTO, NEPROV FROM ZEP.CONSULTA_PENALIZACION WHERE NESUC = ? AND NEUNI = ? "
                       "AND PENAESTATUS = 'A' AND NEMONTOP <> 0 AND NEMONTOIVA <> 0 ORDER BY NESUC, NEUNI, NEPROV"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit);
    std::vector<Penalty> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Penalty p;
        p.warehouse = c.GetShort(1);
        p.folio = std::int32_t(c.GetDouble(2));
        p.document = c.GetText(3);
        p.amount = c.GetCurrency(4);
        p.vat = c.GetCurrency(5);
        p.negotiation = c.GetText(6);
        p.order = c.GetLong(7);
        p.ordered = dateOf(c.GetDate(8));
        p.delivered = dateOf(c.GetDate(9));
        p.link = c.GetText(10);
        p.supplier = c.GetLong(11);
        // The query already leaves out zero amounts. This tests the values as Currency holds them,
        // so an amount that becomes zero in the conversion is skipped too.
        if (p.amount == qv::Currency() || p.vat == qv::Currency())
            continue;
        rows.push_back(p);
    }
    c.SetClosable();
    return rows;
}

// Looks only among suppliers of class 1, the class written into the line. s is filled only when
// the row is there; any other status counts as not found and makes Execute stop.
bool findSupplier(std::int32_t number, Supplier& s)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P07402"), kObject,
                                QStringLiteral("SELECT provnom, provrfc, provdir, provpob, provcol, provcp, "
                                               "provmetodopago FROM ZEP.PROV WHERE provcls = 1 AND provnum = ?"));
    c.SetLong(1, number);
    const bool found = c.FetchFirst() == 0;
    if (found)
        s = {c.GetText(1), c.GetText(2), c.GetText(3), c.GetText(4), c.GetText(5), c.GetText(6), c.GetShort(7)};
    c.SetClosable();
    return found;
}

bool findBranch(short branch, QString& name)
{
    const auto found = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::Catalog,
                                                   {QStringLiteral("P07403"), kObject});
    if (found)
        name = *found;
    return found.has_value();
}

bool findUnit(short branch, short unit, QString& name, QString& series)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P07404"), kObject,
                                QStringLiteral("SELECT UopRazon, UopSerFact FROM ZEP.BCUOPERATIVAS "
                                               "WHERE SucCve = ? AND UopCve = ?"));
    c.SetShort(1, branch).SetShort(2, unit);
    bool found = c.FetchFirst() == 0;
    // Both texts are set as soon as the row exists, even when the series turns out blank and the
    // method returns false, so a caller must go by the result and not by the name.
    if (found) {
        name = c.GetText(1);
        series = c.GetText(2).trimmed();
    }
    c.SetClosable();
    // A unit without an invoice series cannot key a draft: its penalties wait
    // like those of a unit not in the catalog.
    return found && !series.isEmpty();
}

// Whether the payables line of the penalty is there already (an earlier
// start wrote it, its folio and its draft in one step): the read's status, 0
// there, 101 not there, anything else not known.
int lineExists(short year, short branch, short unit, const Penalty& p)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07405"), kObject,
        QStringLiteral("SELECT linea FROM ZEP.CARGA1 WHERE aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = 1 "
                       "AND provnum = ? AND empralma = ? AND tiporne = 20 AND notent = ? AND linea = 99"));
    // These values, with the fixed class 1, type 20 and linea 99, are the key insertLine writes. A
    // change to one of the two methods must be made in the other, or imported penalties would no
    // longer be recognised.
    c.SetShort(1, year).SetShort(2, branch).SetShort(3, unit).SetLong(4, p.supplier).SetText(5, digits(p.warehouse))
        .SetLong(6, p.folio);
    const int st = c.FetchFirst();
    c.SetClosable();
    return st;
}

// Returns the insert's status without telling anyone: importPenalty reads 1 as a line that is
// there already and other non-zero values as a failure. It needs the caller's unit of work, since
// it does not commit.
int insertLine(const qv::Date& today, short branch, short unit, const Penalty& p)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07406"), kObject,
        QStringLiteral(
            "INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
            "rubro, fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, "
            "FechaPedido, dplazo, selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, "
            "cpordensuministro, facfec, facven, parpre, RneTasa, impieps, Tasaieps, FacturUUID, FacturUUID2, "
            "FacturUUID3, LinkDocumento, rnenedoctopena, rnececopre, rneareacecopre, impisr, Tasaisr) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"));
    const qv::Date none;
    const qv::Currency zero;
    // The penalty lowers what is owed, so amount and VAT are subtracted from zero: 500 and 80 are
    // stored as -500 and -80. Status "C" is the one PCPACTFACTURA_MOD requires of a line that
    // still waits for its contra-recibo. The due date is 730 days after today, and the last four
    // columns are literal zeros in the statement, so the parameters end at 43.
    c.SetShort(1, short(today.year())).SetShort(2, branch).SetShort(3, unit).SetShort(4, 1).SetLong(5, p.supplier)
        .SetText(6, digits(p.warehouse)).SetShort(7, 20).SetLong(8, p.folio).SetShort(9, 99).SetShort(10, 110)
        .SetDate(11, p.delivered).SetCurrency(12, zero - p.amount).SetCurrency(13, zero - p.vat)
        .SetText(14, QStringLiteral(" ")).SetCurrency(15, zero).SetCurrency(16, zero).SetCurrency(17, zero)
        .SetDate(18, none).SetLong(19, 0).SetDate(20, none).SetText(21, p.negotiation.trimmed().left(10))
        .SetDate(22, p.ordered).SetShort(23, 0).SetText(24, QString()).SetText(25, QStringLiteral("C"))
        .SetText(26, QStringLiteral(" ")).SetDate(27, none).SetText(28, QStringLiteral(" "))
        .SetText(29, QStringLiteral(" ")).SetCurrency(30, zero).SetCurrency(31, zero).SetLong(32, p.order)
        .SetDate(33, today).SetDate(34, qv::Date::fromQDate(today.toQDate().addDays(730))).SetLong(35, kBudgetItem)
        .SetCurrency(36, zero).SetCurrency(37, zero).SetCurrency(38, zero).SetText(39, QString())
        .SetText(40, QString()).SetText(41, QString()).SetText(42, p.link).SetText(43, p.document);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// Writes the draft's header and then its single detail row, returning the first status that is not
// 0. It commits nothing: a header whose detail was refused is undone only because the caller
// leaves its unit of work uncommitted.
int insertDraft(const qv::Date& today, short branch, short unit, const QString& series, const QString& number,
                std::int32_t consecutive, const QString& branchName, const QString& unitName, const Supplier& s, const Penalty& p)
{
    Cursor& h = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07407"), kObject,
        QStringLiteral(
            "INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
            "ctrlinttmp, ctrlint2tmp, fcnomemptmp, fcnomsuctmp, fcnomalmtmp, fecfacttmp, nbancotmp, ncuentatmp, "
            "cvecantmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, domicilio2tmp, "
            "ciudadfacttmp, condictmp, consecfactmp, paringretmp, folcore, ultconsetmp, retbantmp, cancelfactmp, "
            "fecflujotmp, pasoflujotmp, fpolitmp, factmetodopagotmp, c_CveRegimenFiscal, c_CveUsoCFDI, "
            "c_CveFormaPago, c_CveMetodoPago, c_CodigoPostalTMP, TipoCoreNE, ComentFactTmp) VALUES (?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));
    // Branch 3, unit 1, warehouse 7 and folio 120 give "SUC.3 Uni.1 ALM.7 NE.120", which lets a
    // reader of the draft trace it back to the penalty.
    const QString comment = QStringLiteral("SUC.") + digits(branch) + QStringLiteral(" Uni.") + digits(unit)
                            + QStringLiteral(" ALM.") + digits(p.warehouse) + QStringLiteral(" NE.") + digits(p.folio);
    // Type 20 and the folio repeat tiporne and notent of the payables line and tie the draft to
    // it. PCPACTUALIZAPENALIZACION_MOD searches issued invoices by such a type and folio, together
    // with client type 3 and document type 1, the values also set here. The names are cut to 35
    // and 30 characters, and the supplier's payment method fills two columns.
    h.SetShort(1, branch).SetShort(2, unit).SetShort(3, 0).SetText(4, series).SetText(5, number).SetShort(6, 3)
        .SetShort(7, 1).SetLong(8, 99).SetLong(9, 99).SetText(10, branchName.left(35)).SetText(11, unitName.left(30))
        .SetText(12, QString()).SetDate(13, today).SetShort(14, 0).SetText(15, QString()).SetShort(16, 0)
        .SetLong(17, p.supplier).SetLong(18, p.supplier).SetText(19, s.name).SetText(20, s.rfc)
        .SetText(21, s.address).SetText(22, s.colony.trimmed() + u' ' + s.postcode.trimmed()).SetText(23, s.town)
        .SetShort(24, 0).SetLong(25, consecutive).SetLong(26, 0).SetLong(27, p.folio).SetShort(28, 0).SetShort(29, 0)
        .SetText(30, QString()).SetDate(31, qv::Date()).SetShort(32, 0).SetShort(33, 0).SetShort(34, s.paymentMethod)
        .SetShort(35, 601).SetText(36, QStringLiteral("P01")).SetShort(37, s.paymentMethod)
        .SetText(38, QStringLiteral("PPD")).SetText(39, s.postcode).SetShort(40, 20).SetText(41, comment);
    // A draft of that key is someone else's: it is never added to.
    int st = h.Execute();
    // Closed before the status is looked at, so the cursor is released on the failing path as
    // well.
    h.SetClosable();
    if (st != 0)
        return st;
    Cursor& l = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07408"), kObject,
        QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                       "tipdoctmp, consfactmp, cantidadtmp, descriptmp, punitmp, suctmp, uoptmp, ppartida, ivalintmp, "
                       "c_ClaveProdServTMP, c_ClaveUnidadTMP, CveArtTmp, UnidadMedTmp) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The first seven values repeat the header's key and must stay equal to it, or the detail
    // would belong to no draft. The quantity is 1 at the positive penalty amount; the VAT read
    // with the penalty is not passed on, only the fixed value in ivalintmp.
    l.SetShort(1, branch).SetShort(2, unit).SetShort(3, 0).SetText(4, series).SetText(5, number).SetShort(6, 3)
        .SetShort(7, 1).SetShort(8, 99).SetLong(9, 1).SetText(10, QStringLiteral("PENALIZACION POR INCUMPLIMIENTO."))
        .SetCurrency(11, p.amount).SetShort(12, branch).SetShort(13, unit).SetLong(14, kBudgetItem)
        .SetCurrency(15, qv::Currency::fromRaw(1600)).SetText(16, QStringLiteral("80141623"))
        .SetText(17, QStringLiteral("ZZ")).SetLong(18, 9999999).SetText(19, QStringLiteral("NA"));
    st = l.Execute();
    l.SetClosable();
    return st;
}

// A penalty the database did not take, told with why; it and the later ones
// wait for the next start.
bool notImported(const Penalty& p, int status)
{
    qv::ShowMessage(QStringLiteral("No se importó la penalización %1 del proveedor %2: %3; se importará, con las que "
                                   "siguen, al iniciar el programa otra vez.")
                        .arg(p.document.trimmed(), QString::number(p.supplier), qv::data::RefusalCause(status)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // The result is always false, so a caller can tell the failure and stop the import in one
    // return statement.
    return false;
}

// Line and draft of one penalty, all or nothing. The draft takes the next
// number of the unit's invoice drafts, reserved (and committed) first by the
// drafts' own numbering, so it never meets a draft a clerk is capturing, and
// a number a draft sits on already is passed by the next start. False when
// the import cannot go on (told; nothing of this penalty is left behind but,
// at most, a reserved number).
bool importPenalty(const qv::Date& today, short branch, short unit, const QString& series, const QString& branchName,
                   const QString& unitName, const Supplier& s, const Penalty& p)
{
    status(QStringLiteral("Asignando folio a la factura de penalización"));
    short invoiceType = 1;
    QString number;
    int consecutive = 0;
    // Has to run before the unit of work opens: the numbering commits by itself, and the line and
    // draft must not fall into that commit. A consecutive of 0 or an empty number means nothing
    // was reserved.
    PFOLFAC2_MOD::Execute(branch, unit, 0, invoiceType, number, consecutive);
    if (consecutive == 0 || number.isEmpty())
        return false;   // the numbering told why
    qv::data::UnitOfWork work;
    status(QStringLiteral("Importando penalizaciones por incumplimiento"));
    // The line goes in before the draft because its key shows whether the penalty was already
    // imported. On a duplicate the method leaves before a second draft is written; the number just
    // reserved stays unused, and the true result lets the caller still send the confirmation.
    const int line = insertLine(today, branch, unit, p);
    if (line == 1)
        return true;   // another program imported it meanwhile: its draft is there
    if (line != 0)
        return notImported(p, line);
    status(QStringLiteral("Exportando penalizaciones al modulo de facturación"));
    // A refused draft returns without a commit, which also undoes the line inserted just before.
    // Otherwise the next start would find the line and never create its draft.
    if (const int draft = insertDraft(today, branch, unit, series, number, consecutive, branchName, unitName, s, p);
        draft != 0)
        return notImported(p, draft);
    if (const int committed = work.Commit(); committed != 0)
        return notImported(p, committed);
    return true;
}

} // namespace

void Execute(short& branch, short& unit)
{
    const std::vector<Penalty> penalties = activePenalties(branch, unit);
    // The date comes from the database server and is read once, so the existence check and the
    // insert use the same year for the whole run, even past midnight or with a wrong workstation
    // clock.
    const qv::Date today = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10));
    for (const Penalty& p : penalties) {
        status(QStringLiteral("Buscando datos fiscales"));
        Supplier s;
        QString branchName, unitName, series;
        // The tests stop at the first that fails. With penalties of suppliers 5, 8 and 9 and no
        // row for 8, the one of 5 is imported and those of 8 and 9 are left.
        if (!findSupplier(p.supplier, s) || !findBranch(branch, branchName)
            || !findUnit(branch, unit, unitName, series))
            break;   // this penalty and the later ones wait for the next start
        // A penalty imported at an earlier start keeps its line, folio and
        // draft: only its confirmation is sent again.
        const int there = lineExists(short(today.year()), branch, unit, p);
        // Of the possible answers, 0 passes both tests and goes straight to the confirmation, 101
        // imports first, and anything else ends the loop.
        if (there != 0 && there != 101)
            break;   // not known whether it was imported: it waits for the next start
        if (there == 101 && !importPenalty(today, branch, unit, series, branchName, unitName, s, p))
            break;
        // The confirmation follows the commit; a service that fails is only
        // recorded as the last web-service error and the import goes on.
        try {
            // Sent for each penalty whose line exists, whether written now, earlier or by another
            // program. A confirmation that failed is therefore tried again at a later start, as
            // long as the view still lists the penalty as active.
            Pelvanox_PenaContra().execute(p.document, 1);
        } catch (const qv::QvError& e) {
            // Only a QvError is caught here. A later failure overwrites these two shared values,
            // so after the run they describe the last one.
            qv::net::SOAPParm_mod::SoapErrCode = e.number();
            qv::net::SOAPParm_mod::SoapErrText = e.text();
        }
    }
    // Reached after a break as well as after the last penalty, so the transaction of the lookups
    // is ended in both cases.
    qv::data::IgnoreStatus(qv::data::CommitAll(),
                           "read-only end: each penalty's line and draft were committed by its own unit of work");
}

} // namespace PCPPENALIZACIONES_MOD

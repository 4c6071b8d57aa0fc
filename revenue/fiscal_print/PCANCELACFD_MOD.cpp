/*
 * Cancels an invoice by marking it and writing a credit-note draft copied from it. Execute first
 * reads the matching headers into memory, then takes the unit's series and a draft number, and
 * only then opens the unit of work that holds the mark and the inserts. Each stage that can't go
 * on returns the Result with the outcome reached so far. The order matters: the reads and the
 * number come before the unit of work, and Done is set only after its commit.
 */
#include "revenue/fiscal_print/PCANCELACFD_MOD.h"

#include "common/drafts/PFOLFAC2_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <vector>

using qv::data::Cursor;

namespace PCANCELACFD_MOD {

namespace {

const QString kObject = QStringLiteral("PCANCELACFD");

// One invoice header held in memory, with the columns the draft takes over. The document type
// isn't kept because the query fixes it at 1, while numser and numfact are kept to find the lines.
struct Invoice {
    short emfc = 0, scfc = 0, alfc = 0, tipcte = 0;
    QString numser, numfact;
    int ctrlint = 0, ctrlint2 = 0;
    QString fcnomemp, fcnomsuc, fcnomalm, ncuenta, nomcliente, rfcfact, domicilio, domicilio2, ciudadfact,
        comentfact;
    short nbanco = 0, condic = 0, ultconse = 0, retban = 0, pasoflujo = 0, fpoli = 0, banpagare = 0;
    int ncliente = 0, ncliente2 = 0, consecfac = 0, paringre = 0;
    QString fecflujo;
};

} // namespace

// Trims the text and fills it on the left to eight characters: "1234" gets four zeros and becomes
// "00001234". An empty text stays empty, and one of eight or more characters comes back trimmed
// but uncut. Digits aren't checked.
QString NumberText(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() >= 8)
        return t;
    return QString(8 - t.size(), u'0') + t;
}

Result Execute(short branch, short unit, const QString& series, const QString& number)
{
    // A new Result already says NotFound, so the return for an empty list further down sets
    // nothing.
    Result r;
    const QString ser = series.trimmed().toUpper();
    const QString num = NumberText(number);
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // The key leaves out alfc and tipcte, so more than one header can match; that is why the
    // result is a list. The order of the columns is the order of the getters below: tipdoc is
    // column 1 and isn't read, so they start at 2.
    Cursor& c = Cursor::Declare(
        conn, QStringLiteral("P08554"), kObject,
        QStringLiteral("SELECT tipdoc, numfact, numser, emfc, scfc, alfc, tipcte, ctrlint, fcnomemp, fcnomsuc, "
                       "fcnomalm, nbanco, ncuenta, ncliente, ncliente2, nomcliente, rfcfact, domicilio, domicilio2, "
                       "ciudadfact, condic, consecfac, paringre, ultconse, retban, fecflujo, pasoflujo, fpoli, "
                       "ctrlint2, comentfact, banpagare FROM ZEP.FACT WHERE (emfc = ? and scfc = ?) AND "
                       "(numser = ?) AND (numfact = ?) AND (tipdoc = 1) ORDER BY emfc, scfc, alfc, numser, numfact, "
                       "tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, ser).SetText(4, num);
    std::vector<Invoice> invoices;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Invoice i;
        i.numfact = c.GetText(2);
        i.numser = c.GetText(3);
        i.emfc = c.GetShort(4);
        i.scfc = c.GetShort(5);
        i.alfc = c.GetShort(6);
        i.tipcte = c.GetShort(7);
        i.ctrlint = c.GetLong(8);
        i.fcnomemp = qv::RTrim(c.GetText(9));
        i.fcnomsuc = qv::RTrim(c.GetText(10));
        i.fcnomalm = qv::RTrim(c.GetText(11));
        i.nbanco = c.GetShort(12);
        i.ncuenta = qv::RTrim(c.GetText(13));
        i.ncliente = c.GetLong(14);
        i.ncliente2 = c.GetLong(15);
        i.nomcliente = qv::RTrim(c.GetText(16));
        i.rfcfact = qv::RTrim(c.GetText(17));
        i.domicilio = qv::RTrim(c.GetText(18));
        i.domicilio2 = qv::RTrim(c.GetText(19));
        i.ciudadfact = qv::RTrim(c.GetText(20));
        i.condic = c.GetShort(21);
        i.consecfac = c.GetLong(22);
        i.paringre = c.GetLong(23);
        i.ultconse = c.GetShort(24);
        i.retban = c.GetShort(25);
        i.fecflujo = c.GetDate(26);
        i.pasoflujo = c.GetShort(27);
        i.fpoli = c.GetShort(28);
        i.ctrlint2 = c.GetLong(29);
        i.comentfact = qv::RTrim(c.GetText(30));
        i.banpagare = c.GetShort(31);
        invoices.push_back(std::move(i));
    }
    c.SetClosable();
    if (invoices.empty())
        return r;

    // Column 4 of this query is UopSerNoCre, the credit-note series, which the draft's headers and
    // lines carry.
    Cursor& u = Cursor::Declare(conn, QStringLiteral("P08553"), kObject,
                                QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar FROM "
                                               "ZEP.BCUOPERATIVAS WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, "
                                               "UopCve"));
    u.SetShort(1, branch).SetShort(2, unit);
    if (u.FetchFirst() == 0)
        r.draftSeries = qv::RTrim(u.GetText(4));
    u.SetClosable();

    // The number is reserved (and the reservation committed) before the work
    // begins: a failed cancellation leaves a gap, never a number used twice.
    short type = 3;
    // The type 3 handed to the allocator is the same one that both inserts write into tipdoctmp;
    // they must stay equal.
    int draft = 0;
    PFOLFAC2_MOD::Execute(branch, unit, 0, type, r.draftNumber, draft);
    // An empty number is the sign that none was had. The invoice isn't marked yet, so there is
    // nothing to undo here.
    if (r.draftNumber.isEmpty()) {
        r.outcome = Outcome::NoNumber;
        return r;
    }

    // The clock is read once and gives both dates of the draft, fecfacttmp without the time and
    // fecfacttmp2 with it, so they can't fall on different days around midnight.
    const qv::Date now = qv::Date::Now();
    const qv::Date today = qv::Date::fromYmd(now.year(), now.month(), now.day());
    qv::data::UnitOfWork work;
    // A statement that did not do its part ends the work (the unit of work
    // undoes it): busy when another program holds the invoice, otherwise the
    // database's refusal, its cause read at once.
    const auto stopped = [&r](int status) {
        // Status 103 is the one told as Busy; any other status becomes Failed with a cause.
        if (status == 103) {
            r.outcome = Outcome::Busy;
        } else {
            r.outcome = Outcome::Failed;
            // This runs while the unit of work is still open, since its destructor comes after the
            // return value is made. Undoing first could replace the error that the cause is read
            // from.
            r.cause = qv::data::RefusalCause(status);
        }
        // The draft series and number stay filled in this copy although no draft remains, so a
        // caller must go by the outcome.
        return r;
    };
    // Marking comes before the inserts, so an invoice held elsewhere stops the work before any
    // draft row is written. The key is that of the first query, so one statement marks all the
    // headers read there.
    Cursor& mark = Cursor::Declare(conn, QStringLiteral("P08552"), kObject,
                                   QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X', cvemovcan = 5 WHERE (emfc = ? "
                                                  "and scfc = ?) AND (numser = ?) AND (numfact = ?) AND (tipdoc = 1)"));
    mark.SetLockRetry(true);
    mark.SetShort(1, branch).SetShort(2, unit).SetText(3, ser).SetText(4, num);
    if (const int st = mark.Execute(); st != 0)
        return stopped(st);
    // The literal 3 for tipdoctmp takes no parameter number, so from there on a parameter is one
    // less than its column's place: ctrlinttmp is the eighth column but parameter 7. After
    // numfacttmpx, parameter 34, the values are constants.
    Cursor& head = Cursor::Declare(
        conn, QStringLiteral("P08555"), kObject,
        QStringLiteral(
            "INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
            "ctrlinttmp, ctrlint2tmp, fcnomemptmp, fcnomsuctmp, fcnomalmtmp, fecfacttmp, nbancotmp, ncuentatmp, "
            "nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, domicilio2tmp, ciudadfacttmp, "
            "condictmp, consecfactmp, paringretmp, ultconsetmp, retbantmp, fecflujotmp, pasoflujotmp, fpolitmp, "
            "fecfacttmp2, comentfacttmp, banpagaretmp, numsertmpx, numfacttmpx, cancelcfdtmp, cancelfactmp, "
            "cvecantmp, folcore, factretentmp, fareacvetmp, fctecvetmp, fbonidtmp, fperiodotmp, factayotmp, "
            "fprocesadossftmp, numerbcopgotmp, numerctapgotmp, factmetodopagotmp, DesctoTmp, FactCodPosTmp, "
            "ConsecutivoFactTmp, OrdenDoctoFactTmp, FolioFiscalOrigenTmp, c_CveFormaPago, c_CveMetodoPago, "
            "c_CveUsoCFDI, c_CodigoPostalTMP, TipoRelacionTMP, TipoCoreNE, UsrCapturaTMP, UsrTimbraTMP) VALUES (?, ?, "
            "?, ?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ' ', "
            "0, 0, 0, 0, 0, 0, ' ', 0, ' ', 0, ' ', 0, 0, ' ', ' ', 0, ' ', 0, ' ', ' ', ' ', ' ', 0, ' ', ' ')"));
    // Unlike the header query, this one uses the whole key with alfc and tipcte, so each header
    // gets only its own lines.
    Cursor& line = Cursor::Declare(
        conn, QStringLiteral("P08556"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, puni, ivalin, "
                       "ppartida FROM ZEP.FACT1 WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = "
                       "? AND tipcte = ? AND tipdoc = ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, "
                       "consfac"));
    line.SetFetchSize(10);
    // The literal 3 shifts the numbers here too: consfactmp is the eighth column and parameter 7.
    // The branch and unit are written twice, in emfctmp and scfctmp and again in suctmp and
    // uoptmp.
    Cursor& add = Cursor::Declare(
        conn, QStringLiteral("P08557"), kObject,
        QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                       "tipdoctmp, consfactmp, cantidadtmp, descriptmp, punitmp, ivalintmp, suctmp, uoptmp, ppartida, "
                       "impnvoivatmp, TasaIepsTmp, IvaIepsTmp, UnidadMedTmp, CveArtTmp, AreaZavodTmp, "
                       "c_ClaveProdServTMP, c_ClaveUnidadTMP) VALUES (?, ?, ?, ?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                       "0, 0, ' ', 0, 0, ' ', ' ')"));
    // Series "A" and number "123" give "CANCELACION DEL CFD:A-00000123". All the draft's lines
    // share this text; the invoice's own descriptions aren't read.
    const QString description = QStringLiteral("CANCELACION DEL CFD:") + ser + QStringLiteral("-") + num;
    for (const Invoice& i : invoices) {
        // All the headers get the same draft series and number and stay apart by the alfc and
        // tipcte kept from the invoice. Parameters 33 and 34 tie the draft back to the invoice.
        head.SetShort(1, i.emfc).SetShort(2, i.scfc).SetShort(3, i.alfc).SetText(4, r.draftSeries)
            .SetText(5, r.draftNumber).SetShort(6, i.tipcte).SetLong(7, i.ctrlint).SetLong(8, i.ctrlint2)
            .SetText(9, i.fcnomemp).SetText(10, i.fcnomsuc).SetText(11, i.fcnomalm).SetDate(12, today)
            .SetShort(13, i.nbanco).SetText(14, i.ncuenta).SetLong(15, i.ncliente).SetLong(16, i.ncliente2)
            .SetText(17, i.nomcliente).SetText(18, i.rfcfact).SetText(19, i.domicilio).SetText(20, i.domicilio2)
            .SetText(21, i.ciudadfact).SetShort(22, i.condic).SetLong(23, i.consecfac).SetLong(24, i.paringre)
            .SetShort(25, i.ultconse).SetShort(26, i.retban).SetDate(27, i.fecflujo.left(10))
            .SetShort(28, i.pasoflujo).SetShort(29, i.fpoli).SetDateTime(30, now).SetText(31, i.comentfact)
            .SetShort(32, i.banpagare).SetText(33, ser).SetText(34, num);
        if (const int st = head.Execute(); st != 0)
            return stopped(st);
        struct Row {
            short consfac;
            qv::Currency cantidad, puni, ivalin;
            int ppartida;
        };
        std::vector<Row> rows;
        // The series and number are passed as read from the header, and the type is 1, the
        // invoice's, not the draft's 3.
        line.SetShort(1, i.emfc).SetShort(2, i.scfc).SetShort(3, i.alfc).SetText(4, i.numser).SetText(5, i.numfact)
            .SetShort(6, i.tipcte).SetShort(7, 1);
        // Columns 1 to 7 repeat the key, so the values start at column 8.
        for (int st = line.FetchFirst(); st == 0; st = line.FetchNext())
            rows.push_back({line.GetShort(8), line.GetCurrency(9), line.GetCurrency(10), line.GetCurrency(11),
                            line.GetLong(12)});
        // The cursor is used again for the next header with other parameters, so it is closed on
        // each turn, before the inserts.
        line.SetClosable();
        // An invoice without lines passes this loop untouched and gives a draft with a header
        // only.
        for (const Row& l : rows) {
            add.SetShort(1, i.emfc).SetShort(2, i.scfc).SetShort(3, i.alfc).SetText(4, r.draftSeries)
                .SetText(5, r.draftNumber).SetShort(6, i.tipcte).SetShort(7, l.consfac).SetCurrency(8, l.cantidad)
                .SetText(9, description).SetCurrency(10, l.puni).SetCurrency(11, l.ivalin).SetShort(12, i.emfc)
                .SetShort(13, i.scfc).SetLong(14, l.ppartida);
            if (const int st = add.Execute(); st != 0)
                return stopped(st);
        }
    }
    // RolledBack is a result of the unit of work, not a database status, so the status is then
    // taken from StatusCode; any other nonzero result is passed on as it is. A 103 found either
    // way is told as Busy.
    if (const int committed = work.Commit(); committed != 0)
        return stopped(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed);
    r.outcome = Outcome::Done;
    return r;
}

} // namespace PCANCELACFD_MOD

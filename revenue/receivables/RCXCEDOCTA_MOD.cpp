#include "revenue/receivables/RCXCEDOCTA_MOD.h"

#include "revenue/receivables/StatementMovements.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"

#include <QDateTime>

namespace revenue::receivables {

using qv::Currency;
using qv::data::Cursor;

namespace {

int& Destination()
{
    static int d = 1;
    return d;
}

constexpr int BandHeight = 16;
constexpr int HeadingHeight = 171;
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");

struct StatementRun {
    bool perUnit;
    short branch, unit;
    qv::Date first, last;
    QString rfc, clientName;
    Currency opening;
    QString branchName, unitName;
    QString runDate, runTime;
    int pages = 0;
    int line = 0;
    int pageLines = 0;
    bool headingPending = true;

    void font(const char* name, int size, bool bold)
    {
        QVRView::Instance().QVAttris(QString::fromLatin1(name), size, bold ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    void text(const QString& t, int l, int tp, int r, int b, int align, int base = 0)
    {
        QVRView::Instance().QVDrawText(t, l, base + tp, r, base + b, align);
    }
    // Starts a new page with the heading when the band does not fit.
    void fit(int height)
    {
        if (!headingPending && line + height <= pageLines)
            return;
        headingPending = false;
        QVRView& v = QVRView::Instance();
        v.QVNewPage();
        ++pages;
        v.QvDrawLine(0, 103, 1003, 103, 1, 0, 0, 0);
        v.QvDrawLine(0, 166, 1003, 166, 1, 0, 0, 0);
        font("Courier New", 9, false);
        text(runDate, 939, 6, 994, 20, 258);
        text(runTime, 939, 21, 994, 35, 258);
        text(qv_stdfu_mod::FormatNumber(pages, QStringLiteral("#####0;-####0")), 953, 36, 994, 50, 258);
        text(rfc, 112, 85, 202, 99, 256);
        text(clientName, 207, 86, 766, 100, 256);
        text(qvdtfun_mod::FormatDate(last, QStringLiteral("dd/mm/yyyy")), 279, 110, 348, 124, 256);
        text(qvdtfun_mod::FormatDate(first, QStringLiteral("dd/mm/yyyy")), 174, 111, 243, 125, 256);
        text(qv_stdfu_mod::FormatNumber(opening, AmountPicture), 890, 86, 987, 100, 258);
        font("Courier New", 9, true);
        text(QStringLiteral("Razon Social :"), 7, 84, 104, 99, 256);
        text(QStringLiteral("Saldo Inicial :"), 778, 86, 882, 101, 256);
        text(QStringLiteral("Periodo de Informacion :"), 3, 111, 170, 126, 256);
        text(QStringLiteral("Al :"), 249, 110, 276, 125, 256);
        font("Courier New", 11, false);
        text(branchName, 297, 1, 746, 17, 257);
        text(unitName.toUpper(), 344, 20, 703, 36, 257);
        font("Courier New", 12, true);
        text(QStringLiteral("GERENCIA DE TESORERÍA"), 412, 46, 621, 63, 256);
        text(QStringLiteral("ESTADO DE CUENTA"), 433, 65, 592, 82, 256);
        font("MS Sans Serif", 8, true);
        text(QStringLiteral("Fecha:"), 886, 7, 925, 19, 256);
        text(QStringLiteral("Hora:"), 886, 22, 917, 34, 256);
        text(QStringLiteral("Página:"), 886, 37, 929, 49, 256);
        text(QStringLiteral("Fecha"), 15, 152, 50, 164, 256);
        text(QStringLiteral("Documento"), 68, 153, 132, 165, 256);
        text(QStringLiteral("Serie"), 157, 152, 186, 164, 256);
        text(QStringLiteral("Folio"), 209, 151, 236, 163, 256);
        text(QStringLiteral("Met. Pago"), 258, 152, 316, 164, 256);
        text(QStringLiteral("F o l i o    F i s c a l"), 381, 152, 493, 164, 256);
        text(QStringLiteral("Total"), 586, 153, 615, 165, 256);
        text(QStringLiteral("Cargo"), 693, 151, 726, 163, 256);
        text(QStringLiteral("Abono"), 813, 152, 849, 164, 256);
        text(QStringLiteral("Saldo Final"), 913, 151, 976, 163, 256);
        line = HeadingHeight;
    }
};

QString BranchName(const QString& cursor, const QString& object, short branch)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                               "ORDER BY SucCve"));
    c.SetShort(1, branch);
    QString name;
    if (c.FetchFirst() == 0)
        name = qv::RTrim(c.GetText(2));
    c.SetClosable();
    return name;
}

bool Run(bool perUnit, short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
         const QString& clientName, const Currency& opening, const QStringList& series)
{
    const QString object = perUnit ? QStringLiteral("RCXCEDOCTA") : QStringLiteral("RCXCEDOCTAGLOBAL");
    StatementRun r{.perUnit = perUnit, .branch = branch, .unit = unit, .first = first, .last = last, .rfc = rfc,
                   .clientName = clientName, .opening = opening};
    const QDateTime now = QDateTime::currentDateTime();
    r.runDate = now.toString(QStringLiteral("dd/MM/yy"));
    r.runTime = now.toString(QStringLiteral("hh:mm:ss"));

    QVRView& v = QVRView::Instance();
    std::int32_t px = 96, py = 96;
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    if (!v.QVPrintInit(Destination(), px, py, QStringLiteral("QVPRN.INI"), QString(), QString(), 1, 2, 1, 15840, 12240,
                       0, 1, 1, 0, 1, 1))
        return false;
    if (!v.QVSetDocName(QStringLiteral("Estado de Cuenta"))) {
        v.QVEndPrinter();
        return false;
    }
    r.pageLines = QV_RPRIN_MOD::GraphicPageLines(py, 15);
    v.PageLines = r.pageLines;
    v.LineHeight = 15;
    v.Output = Destination() == 0 ? QStringLiteral("PRN") : Destination() == 1 ? QStringLiteral("SCR") : QStringLiteral("FIL");

    qvcsgral_MOD::ConnectOnce();
    r.branchName = BranchName(perUnit ? QStringLiteral("R10092") : QStringLiteral("R10142"), object, branch);
    UnitSeries(branch, unit, perUnit ? QStringLiteral("R10093") : QStringLiteral("R10143"), object, &r.unitName);

    StatementQuery q{.rfc = rfc, .first = first, .last = last, .series = series, .perUnit = perUnit};
    Currency balance = opening;
    for (const Movement& m : LoadMovements(q, perUnit ? QStringLiteral("R10094") : QStringLiteral("R10144"), object, true)) {
        const Currency charge = m.charge();
        const Currency credit = m.credit();
        balance += charge - credit;
        // Charges print as "Factura" (charge notes too), credits as "Recibo".
        const QString label = m.tipo == 1 || m.tipo == 4 ? QStringLiteral("Factura")
                              : m.tipo == 2 || m.tipo == 3 ? QStringLiteral("Recibo")
                                                          : QString();
        r.fit(BandHeight);
        r.font("Courier New", 9, false);
        const int b = r.line;
        r.text(qvdtfun_mod::FormatDate(m.fecha, QStringLiteral("dd/mm/yyyy")), 2, 0, 71, 14, 256, b);
        r.text(label, 75, 0, 144, 14, 256, b);
        r.text(m.serie, 148, 0, 196, 14, 256, b);
        r.text(m.folio, 200, 0, 255, 14, 256, b);
        r.text(m.metodoPago, 272, 0, 292, 14, 256, b);
        r.text(m.folioFiscal, 303, 1, 554, 15, 256, b);
        r.text(qv_stdfu_mod::FormatNumber(m.total, AmountPicture), 560, 0, 657, 14, 258, b);
        r.text(qv_stdfu_mod::FormatNumber(charge, AmountPicture), 661, 0, 758, 14, 258, b);
        r.text(qv_stdfu_mod::FormatNumber(credit, AmountPicture), 762, 0, 859, 14, 258, b);
        r.text(qv_stdfu_mod::FormatNumber(balance, AmountPicture), 882, 1, 979, 15, 258, b);
        r.line += BandHeight;
    }
    v.QVEndPage();
    const bool done = v.QVEndDocument() != 0;
    v.QVEndPrinter();
    return done;
}

} // namespace

void SetStatementDestination(int destination) { Destination() = destination; }

} // namespace revenue::receivables

namespace RCXCEDOCTA_MOD {
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
             const QString& clientName, const qv::Currency& opening, const QString& serFact, const QString& serNoCre,
             const QString& serNoCar, const QString& serRec)
{
    return revenue::receivables::Run(true, branch, unit, first, last, rfc, clientName, opening,
                                     {serFact, serNoCre, serNoCar, serRec});
}
} // namespace RCXCEDOCTA_MOD

namespace RCXCEDOCTAGLOBAL_MOD {
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
             const QString& clientName, const qv::Currency& opening, const QString&, const QString&, const QString&,
             const QString&)
{
    return revenue::receivables::Run(false, branch, unit, first, last, rfc, clientName, opening, {});
}
} // namespace RCXCEDOCTAGLOBAL_MOD

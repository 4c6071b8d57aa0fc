#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"

#include "revenue/collections/CollectionExport.h"
#include "revenue/collections/CollectionReports.h"
#include "revenue/collections/Collections.h"
#include "revenue/collections/ListedDocuments.h"
#include "revenue/collections/PREPORTEPDF_MOD.h"
#include "revenue/collections/RRPTCOBROFACTURACION_MOD.h"
#include "revenue/collections/WWPSELECTFORMATO.h"
#include "revenue/collections/WASIGNARFECHAREVISION.h"
#include "revenue/collections/WWPAPLICACOBROFACTURA.h"
#include "revenue/collections/WWPCANCELAFACT.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/workbook/Workbook.h"
#include "security/SecurityProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace revenue {

using qv::data::Cursor;
using qv::screens::Bookmark;
namespace col = revenue::collections;

namespace {

const QString kObject = QStringLiteral("WWPCONTROLCOBRANZAVW");
const QString kAmount = QStringLiteral("#,###,###,##0.00;-####,###,##0.00");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const auto num = [](const char* f, const char* cap, bool visible = true, int len = 4) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Number,
                           .length = len, .picture = QStringLiteral("###0;-##0"), .visible = visible};
    };
    const auto text = [](const char* f, const char* cap, int len, bool visible = true) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Text,
                           .length = len, .visible = visible};
    };
    const auto date = [](const char* f, const char* cap) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Date,
                           .length = 10, .picture = QStringLiteral("dd/mm/yy")};
    };
    const auto money = [](const char* f, const char* cap) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Money,
                           .length = 16, .picture = kAmount};
    };
    return {
        text("SISNOM_V01", "Sistema", 4),
        num("SISCVE_V01", "CLAVE DEL SISTEMA. 1 - KELD, 2 - ZEP", false),
        num("SUCCVE_V01", "Suc.", false),
        text("SUCDESC_V01", "Sucursal", 60, false),
        num("UOPCVE_V01", "U.O."),
        text("UOPRAZON_V01", "Unidad Operativa", 50),
        num("NUMALM_V01", "Alm."),
        text("ALMDES_V01", "Almacén", 40),
        num("TIPCTE_V01", "TIPO DE CLIENTE", false),
        PanelColumn{.field = QStringLiteral("vSelectFactZEP"), .caption = QStringLiteral("Selecc."), .kind = K::Check,
                    .length = 1, .editable = true},
        text("TIPDOC_TEXT", "Tipo Documento", 15),
        text("SERIE_V01", "Serie", 7),
        text("FOLIO_V01", "Folio", 8),
        date("FECHA_V01", "Fecha"),
        PanelColumn{.field = QStringLiteral("CTECVE_V01"), .caption = QStringLiteral("CLAVE DEL CLIENTE"), .kind = K::Number,
                    .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        text("RFC_V01", "R.F.C.", 13),
        text("CTENOM_V01", "Cliente", 100),
        money("SUBTOTAL_V01", "Subtotal"),
        money("IVA_V01", "I.V.A"),
        money("RETENCION_V01", "Retención"),
        money("TOTAL_V01", "Total"),
        date("FECHAREVISION_V01", "Fecha Revisión"),
        num("CANCVE_V01", "Programa"),
        text("DESCCAN_V01", "Programa", 40),
        date("FECHAPAGO_V01", "Fecha Cobro"),
        text("FORMAPAGO_TEXT", "Forma Cobro", 13),
        PanelColumn{.field = QStringLiteral("REFPAGO_V01"), .caption = QStringLiteral("Referencia Cobro"),
                    .kind = K::Money, .length = 10, .picture = QStringLiteral("#########0;-########0")},
        num("CVEBANPAGO_V01", "CLAVE BANCO ABONO", false),
        text("NOMBANPAGO_V01", "Banco Abono", 15),
        text("CUENTAPAGO_V01", "Cuenta Abono", 18),
        text("STATUS_TEXT", "Status", 15),
        num("TIPDOC_V01", "Tipo Documento", false),
        num("FORMAPAGO_V01", "Forma Cobro", false),
        num("STATUS_V01", "Status", false),
        text("NUMSERX_V01", "Cancelada", 7, false),
        text("NUMFACTX_V01", "Con", 8, false),
    };
}

QString TipdocText(int t)
{
    switch (t) {
    case 1: return QStringLiteral("Factura");
    case 3: return QStringLiteral("Nota de Crédito");
    case 4: return QStringLiteral("Nota de Cargo");
    }
    return {};
}
QString FormText(int f)
{
    switch (f) {
    case 1: return QStringLiteral("Cheque");
    case 2: return QStringLiteral("Transferencia");
    case 3: return QStringLiteral("Efectivo");
    }
    return {};
}
QString StatusText(int s)
{
    switch (s) {
    case -1: return QStringLiteral("Cancelada");
    case 0: return QStringLiteral("Pendiente Cobro");
    case 1: return QStringLiteral("Cobrada");
    }
    return {};
}

// The grid statement is written for the filters actually given: a filter
// left at "all" adds no condition, a single value is an equality, a range
// its two bounds, and the documents' dates are a range of days, so that the
// engine goes to the rows through the indexes of ZEP.FACT. The system's own
// documents (ZEP.FACT) take their amounts from their own lines, read in the
// same statement for the listed documents only; the commercial system's
// copies (ZEP.FACTURACIONKELD) carry theirs. A filter on the system leaves
// the other one out. Every value is bound.

// The columns of the grid as each source gives them.
struct Source {
    const char* alias;
    // column of the grid -> expression over the source (nullptr: a constant)
    QMap<QString, QString> columns;
    int system;   // SISCVE_V01
    int tipdoc;   // TIPDOC_V01 when constant, else 0
};

const Source& OwnDocuments()
{
    static const Source s{"F",
                          {{QStringLiteral("SUCCVE_V01"), QStringLiteral("F.emfc")},
                           {QStringLiteral("UOPCVE_V01"), QStringLiteral("F.scfc")},
                           {QStringLiteral("NUMALM_V01"), QStringLiteral("F.alfc")},
                           {QStringLiteral("TIPDOC_V01"), QStringLiteral("F.tipdoc")},
                           {QStringLiteral("SERIE_V01"), QStringLiteral("F.numser")},
                           {QStringLiteral("FOLIO_V01"), QStringLiteral("F.numfact")},
                           {QStringLiteral("FECHA_V01"), QStringLiteral("F.fecfact")},
                           {QStringLiteral("STATUS_V01"),
                            QStringLiteral("CASE WHEN F.cancelfac = 'X' THEN -1 ELSE COALESCE(F.statuspago, 0) END")},
                           {QStringLiteral("CANCVE_V01"), QStringLiteral("COALESCE(F.cvecanxx, 0)")},
                           {QStringLiteral("CTENOM_V01"), QStringLiteral("SUBSTR(COALESCE(F.nomcliente, ' '), 1, 100)")},
                           {QStringLiteral("RFC_V01"), QStringLiteral("F.rfcfact")},
                           {QStringLiteral("FECHAREVISION_V01"), QStringLiteral("F.fecrevision")},
                           {QStringLiteral("FECHAPAGO_V01"), QStringLiteral("F.fechapago")}},
                          2,
                          0};
    return s;
}

const Source& CommercialCopies()
{
    static const Source s{"K",
                          {{QStringLiteral("SUCCVE_V01"), QStringLiteral("K.SucCve")},
                           {QStringLiteral("UOPCVE_V01"), QStringLiteral("K.UopCve")},
                           {QStringLiteral("NUMALM_V01"), QStringLiteral("K.numalm")},
                           {QStringLiteral("SERIE_V01"), QStringLiteral("K.numseriesc")},
                           {QStringLiteral("FOLIO_V01"), QStringLiteral("K.numfactsc")},
                           {QStringLiteral("FECHA_V01"), QStringLiteral("K.fecfactsc")},
                           {QStringLiteral("STATUS_V01"), QStringLiteral("CASE WHEN COALESCE(K.formapagosc, 0) > 0 "
                                                                         "THEN COALESCE(K.Statussc, 0) ELSE 0 END")},
                           {QStringLiteral("CANCVE_V01"), QStringLiteral("COALESCE(K.canalsc, 0)")},
                           {QStringLiteral("CTENOM_V01"),
                            QStringLiteral("SUBSTR(COALESCE(K.nomclientesc, ' '), 1, 100)")},
                           {QStringLiteral("RFC_V01"), QStringLiteral("K.rfcsc")},
                           {QStringLiteral("FECHAREVISION_V01"), QStringLiteral("K.fecrevisionsc")},
                           {QStringLiteral("FECHAPAGO_V01"), QStringLiteral("K.fechapagosc")}},
                          1,
                          1};
    return s;
}

// One line's share of an own document's amounts, each line rounded to the
// cent as the documents round them (P: the page's row, with the document's
// discount and withholding; D: the line).
QString LineAmount(const char* which)
{
    const QString amount = QStringLiteral("ROUND(D.cantidad * D.puni, 2)");
    const QString net = QStringLiteral("(%1 - ROUND(%1 * COALESCE(P.DESCTO_V01, 0) / 100, 2))").arg(amount);
    const QString rate = QStringLiteral("COALESCE(D.TasaIeps, 0)");
    const QString ieps = QStringLiteral("(CASE WHEN %1 >= 0.005 AND %1 <= 0.125 THEN ROUND(%2 * %1, 2) ELSE 0 END)")
                             .arg(rate, net);
    const QString vat = QStringLiteral("(CASE WHEN COALESCE(D.ivalin, 0) = 0.16 THEN ROUND((%1 + CASE WHEN "
                                       "COALESCE(D.IvaIeps, 0) = 1 THEN %2 ELSE 0 END) * 0.16, 2) ELSE 0 END)")
                            .arg(net, ieps);
    const QString withheld = QStringLiteral("(CASE WHEN COALESCE(P.RETBAN_V01, 0) = 1 THEN ROUND(%1 * 0.04, 2) "
                                            "WHEN COALESCE(P.FACTRETEN_V01, 0) = 1 THEN %2 ELSE 0 END)")
                                 .arg(amount, vat);
    const QString what = QString::fromLatin1(which);
    return what == u"net" ? net : what == u"vat" ? vat : what == u"ieps" ? ieps : withheld;
}

// The page's order: the list's (series, folio), then what makes each row one.
const char* const PageOrder = "SERIE_V01, FOLIO_V01, SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                              "TIPDOC_V01";

QString Folio8(int n);
QString OneBlankIfEmpty(const QString& s);

// How the own documents of one year of the period are read: the whole year
// by its year; a part of it by its year in the list's order, or by its dates.
enum class YearRead { Whole, InOrder, ByDate };

YearRead ReadOfYear(const qv::Date& from, const qv::Date& to, int year)
{
    const qv::Date first = qv::Date::fromYmd(year, 1, 1), last = qv::Date::fromYmd(year, 12, 31);
    if (from <= first && to >= last)
        return YearRead::Whole;
    const qv::Date start = std::max(from, first), end = std::min(to, last);
    return start.daysTo(end) + 1 < first.daysTo(start) ? YearRead::ByDate : YearRead::InOrder;
}

} // namespace

// The conditions of one source and the values they take, in marker order.
struct WWPCONTROLCOBRANZAVW::GridConditions {
    QStringList where;
    QList<std::function<void(Cursor&, int&)>> values;
    QString shape;       // one letter per condition: the statement's part of the cursor name
    bool none = false;   // no row of the source can pass
};

WWPCONTROLCOBRANZAVW::GridConditions WWPCONTROLCOBRANZAVW::gridConditions(bool ownDocuments, bool withPeriod) const
{
    const Source& src = ownDocuments ? OwnDocuments() : CommercialCopies();
    GridConditions g;
    const auto expr = [&](const char* column) { return src.columns.value(QString::fromLatin1(column)); };
    // A number range: nothing at its "all" bounds, an equality for one value.
    const auto numbers = [&](const char* column, int lo, int hi, int allLo, int allHi, char letter) {
        if (lo <= allLo && hi >= allHi) {
            g.shape += u'-';
            return;
        }
        const QString e = expr(column);
        if (e.isEmpty()) {   // a constant of the source
            const int value = QString::fromLatin1(column) == u"SISCVE_V01" ? src.system : src.tipdoc;
            if (value < lo || value > hi)
                g.none = true;
            g.shape += u'-';
            return;
        }
        g.shape += QLatin1Char(letter);
        if (lo == hi) {
            g.where << e + QStringLiteral(" = ?");
            g.values << [lo](Cursor& c, int& p) { c.SetLong(++p, lo); };
        } else {
            g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?");
            g.values << [lo, hi](Cursor& c, int& p) { c.SetLong(p + 1, lo).SetLong(p + 2, hi); p += 2; };
        }
    };
    const auto texts = [&](const char* column, const QString& lo, const QString& hi, bool all, char letter) {
        if (all) {
            g.shape += u'-';
            return;
        }
        const QString e = expr(column);
        g.shape += QLatin1Char(letter);
        if (lo == hi) {
            g.where << e + QStringLiteral(" = ?");
            g.values << [lo](Cursor& c, int& p) { c.SetText(++p, lo); };
        } else {
            g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?");
            g.values << [lo, hi](Cursor& c, int& p) { c.SetText(p + 1, lo).SetText(p + 2, hi); p += 2; };
        }
    };
    numbers("SISCVE_V01", b_.sisLo, b_.sisHi, 0, 99, 'Y');
    // The documents' dates: from the first day to the last one, whatever the time stored.
    if (withPeriod) {
        const QString e = expr("FECHA_V01");
        const qv::Date from = b_.fecIni, to = b_.fecFin.addDays(1);
        g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" < ?");
        g.values << [from, to](Cursor& c, int& p) { c.SetDate(p + 1, from).SetDate(p + 2, to); p += 2; };
    }
    numbers("SUCCVE_V01", b_.sucLo, b_.sucHi, 0, 99, 'S');
    numbers("UOPCVE_V01", b_.uopLo, b_.uopHi, 0, 99, 'U');
    numbers("NUMALM_V01", b_.almLo, b_.almHi, 0, 9999, 'A');
    numbers("TIPDOC_V01", b_.docLo, b_.docHi, 0, 99999, 'D');
    numbers("STATUS_V01", b_.stLo, b_.stHi, -1, 9, 'E');
    numbers("CANCVE_V01", b_.canLo, b_.canHi, 0, 99999, 'P');
    // Series and folio as text; the commercial system's folio is a number.
    texts("SERIE_V01", OneBlankIfEmpty(b_.serLo), OneBlankIfEmpty(b_.serHi),
          b_.serLo.isEmpty() && b_.serHi == QStringLiteral("ZZZZZZZ"), 'R');
    if (b_.folLo <= 0 && b_.folHi >= 99999999) {
        g.shape += u'-';
    } else if (ownDocuments && b_.folLo != b_.folHi) {
        // A folio range is checked on the rows of the period, never walked
        // through the series-and-folio index: that index would give the list's
        // order but read every folio of the series, whatever the period.
        g.shape += u'F';
        const QString lo = Folio8(b_.folLo), hi = Folio8(b_.folHi);
        g.where << QStringLiteral("RTRIM(F.numfact) >= ? AND RTRIM(F.numfact) <= ?");
        g.values << [lo, hi](Cursor& c, int& p) { c.SetText(p + 1, lo).SetText(p + 2, hi); p += 2; };
    } else if (ownDocuments) {
        texts("FOLIO_V01", Folio8(b_.folLo), Folio8(b_.folHi), false, 'F');
    } else {
        numbers("FOLIO_V01", b_.folLo, b_.folHi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                'F');
    }
    texts("CTENOM_V01", OneBlankIfEmpty(b_.cteLo), OneBlankIfEmpty(b_.cteHi),
          b_.cteLo.isEmpty() && b_.cteHi == QString(300, QLatin1Char('Z')), 'N');
    if (ownDocuments)
        g.where << QStringLiteral("F.tipdoc <> 2");
    if (variant_ != Variant::Query) {
        // Neither cancelled nor collected.
        g.where << expr("STATUS_V01") + QStringLiteral(" <> -1");
        g.where << QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(expr("FECHAPAGO_V01"));
        g.values << [](Cursor& c, int& p) { c.SetDate(++p, qv::Date::fromYmd(1, 1, 2)); };
    }
    if (variant_ == Variant::FollowUp) {
        // Without review date.
        g.where << QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(expr("FECHAREVISION_V01"));
        g.values << [](Cursor& c, int& p) { c.SetDate(++p, qv::Date::fromYmd(1, 1, 2)); };
    }
    if (!rfc_.isEmpty()) {
        g.shape += u'T';
        const QString rfc = rfc_;
        g.where << expr("RFC_V01") + QStringLiteral(" = ?");
        g.values << [rfc](Cursor& c, int& p) { c.SetText(++p, rfc); };
    } else {
        g.shape += u'-';
    }
    if (!b_.revIni.isEmpty() || !b_.revFin.isEmpty()) {
        const QString e = expr("FECHAREVISION_V01");
        if (b_.revIni.isEmpty() || b_.revFin.isEmpty()) {
            g.shape += u'V';
            const qv::Date day = b_.revIni.isEmpty() ? b_.revFin : b_.revIni;
            g.where << e + QStringLiteral(" = ?");
            g.values << [day](Cursor& c, int& p) { c.SetDate(++p, day); };
        } else {
            g.shape += u'W';
            const qv::Date from = b_.revIni, to = b_.revFin;
            g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?");
            g.values << [from, to](Cursor& c, int& p) { c.SetDate(p + 1, from).SetDate(p + 2, to); p += 2; };
        }
    } else {
        g.shape += u'-';
    }
    return g;
}

namespace {

QString Folio8(int n)
{
    return n < 0 ? QStringLiteral("-") + QStringLiteral("%1").arg(-qint64(n), 7, 10, QLatin1Char('0'))
                 : QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

QString OneBlankIfEmpty(const QString& s)
{
    QString t = s;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

} // namespace

const qv::screens::FormDecl& WWPCONTROLCOBRANZAVW::Declaration(Variant variant)
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormButtonDecl;
    using qv::screens::FormDecl;
    using qv::screens::FormEntry;
    using qv::screens::FormFieldDecl;
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // A list the panel reads itself: "<Seleccione>" until it is read.
    const auto read = [s](const char* name, const QVariant& none) {
        return FormFieldDecl{
            .name = s(name),
            .kind = FormFieldKind::List,
            .entries = {{.key = none, .caption = s("<Seleccione>")}},
            .source = {.read = [list = s(name)](const DeclaredForm& f) {
                           const auto* panel = qobject_cast<const WWPCONTROLCOBRANZAVW*>(f.parent());
                           return panel ? panel->rows_.value(list) : QList<FormEntry>();
                       },
                       .fixedUntilFilled = true}};
    };
    const auto fixed = [s](const char* name, QList<FormEntry> entries) {
        return FormFieldDecl{.name = s(name), .kind = FormFieldKind::List, .entries = std::move(entries)};
    };
    // The caption, the "all" tick and its list (or box).
    const auto all = [s](const char* tick, const char* text, FormFieldDecl of, const char* caption,
                         bool newRow = true) {
        of.caption = s(caption);
        of.newRow = false;
        return QList<FormFieldDecl>{{.name = s(tick), .caption = s(text), .kind = FormFieldKind::Tick,
                                     .newRow = newRow, .allOf = of.name},
                                    of};
    };
    const auto date = [s](const char* name, const char* caption, bool newRow = false) {
        return FormFieldDecl{.name = s(name), .caption = s(caption), .kind = FormFieldKind::Date, .calendar = true,
                             .newRow = newRow};
    };
    const auto folio = [s](const char* name, const char* caption) {
        return FormFieldDecl{.name = s(name), .caption = s(caption), .kind = FormFieldKind::Whole, .digits = 8,
                             .calculator = true, .tooLong = TooLong::ClampWithBeep, .newRow = false};
    };
    const auto make = [&](Variant v) {
        QList<FormFieldDecl> fields;
        fields << all("chkQVVVallsistema", "Todos",
                      fixed("cmbQVVVsistemafin", {{.key = 2, .caption = s("ZEP")}, {.key = 1, .caption = s("KELD")}}),
                      "Sistema:")
               << date("edtQVVVfechainicio", "Período facturación del:") << date("edtQVVVfechafin", "al");
        fields << all("chkQVVVallsuc", "Todas", read("cmbQVVVsuccvefin", -1), "Sucursal:")
               << all("chkQVVValluo", "Todas", read("cmbQVVVcveuofin", -1), "U. Operativa:", false);
        fields << all("chkQVVVallalm", "Todos", read("cmbQVVValmcvefin", -1), "Almacén:")
               << all("chkQVVVallseries", "Todas", FormFieldDecl{.name = s("edtQVVVseriefin"), .length = 8}, "Serie:",
                      false)
               << folio("edtQVVVfolioini", "Folio del:") << folio("edtQVVVfoliofin", "al");
        fields << all("chkQVVVallstatus", "Todos",
                      fixed("cmbQVVVstatusfacturafin", {{.key = 0, .caption = s("Pendiente de Cobro")},
                                                        {.key = 1, .caption = s("Cobradas")},
                                                        {.key = -1, .caption = s("Canceladas")}}),
                      "Estatus:")
               << all("chkQVVValltipdocto", "Todos",
                      fixed("cmbQVVVtipodocumentofin", {{.key = 1, .caption = s("Facturas")},
                                                        {.key = 3, .caption = s("Notas de Crétido")},
                                                        {.key = 4, .caption = s("Notas de Cargo")}}),
                      "Tipo documento:", false);
        fields << all("chkQVVVallcanal", "Todos", read("cmbQVVVcanalfin", -1), "Programa:")
               << date("edtQVVVfecharevini", "Período de revisión del:") << date("edtQVVVfecharevfin", "al");
        FormFieldDecl clients = read("cmbQVVVctenomini", s("all"));
        clients.chars = 40;
        fields << all("chkQVVVallcte", "Todos", clients, "Cliente:");
        if (v != Variant::Collections)
            fields << FormFieldDecl{.name = s("edtQVVRfc"), .caption = s("R.F.C.:"), .length = 13, .newRow = false};

        const auto button = [s](const char* name, const char* text, const char* action) {
            return FormButtonDecl{.name = s(name), .text = s(text), .action = s(action), .checksFirst = false};
        };
        QList<FormButtonDecl> buttons{button("Btnmarcar", "Marcar Todas", "markAll")};
        if (v == Variant::Collections)
            buttons << button("Btn_cance1", "Aplicar Cobro", "apply")
                    << button("Btnundo", "Quitar datos de Cobro", "undo")
                    << button("qvBtn80", "Quita Fecha de Revisión", "clearReview")
                    << button("Btnexcel", "Imprimir", "printOrExport");
        else if (v == Variant::FollowUp)
            buttons << button("Btn_cance1", "Asignar Fecha de Revisión", "assignReview")
                    << button("qvBtn81", "Cancelar Documento", "cancel") << button("Btnexcel", "Enviar a Excel", "export")
                    << button("qvBtn79", "PDF", "print");
        else
            buttons << button("Btnexcel", "Enviar a Excel", "export") << button("qvBtn78", "PDF", "print");
        buttons << button("Btn_refres", "Renovar", "reload")
                << FormButtonDecl{.name = s("Btn_cancel"), .text = s("Salir"), .closes = true};
        QStringList actions;
        for (const FormButtonDecl& b : buttons)
            if (!b.closes)
                actions << b.action;
        return FormDecl{.object = v == Variant::Collections ? kObject
                                  : v == Variant::FollowUp  ? s("WWSEGUIMIENTOX")
                                                            : s("WWCONSULTASX"),
                        .caption = v == Variant::Collections ? s("Control Cobranza")
                                   : v == Variant::FollowUp  ? s("Seguimiento")
                                                             : s("Consultas"),
                        .helpTopic = s("HLP_WwpControlCobranzaVW.htm"),
                        .dateTitle = s("wpControlCobranzaVW"),
                        .left = 45,
                        .top = 360,
                        .width = 15315,
                        .height = 8550,
                        .fields = fields,
                        .ranges = {{.from = s("edtQVVVfechainicio"), .to = s("edtQVVVfechafin")},
                                   {.from = s("edtQVVVfolioini"), .to = s("edtQVVVfoliofin")},
                                   {.from = s("edtQVVVfecharevini"), .to = s("edtQVVVfecharevfin")}},
                        .buttons = buttons,
                        .actions = actions};
    };
    static const FormDecl collections = make(Variant::Collections);
    static const FormDecl followUp = make(Variant::FollowUp);
    static const FormDecl query = make(Variant::Query);
    return variant == Variant::Collections ? collections : variant == Variant::FollowUp ? followUp : query;
}

WWPCONTROLCOBRANZAVW::WWPCONTROLCOBRANZAVW() : WWPCONTROLCOBRANZAVW(kObject, Variant::Collections) {}

WWPCONTROLCOBRANZAVW::WWPCONTROLCOBRANZAVW(const QString& name, Variant variant)
    : QVScreen(name), variant_(variant),
      actions_(this, Declaration(variant), qv::screens::FormActions::Rules{.traps = false}),
      store_(PanelGridModel::StoreFields(Columns()))
{
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    form_->changed = [this](const QString& field) { fieldChanged(field); };
    form_->left = [this](const QString& field) {
        storeField(field);
        showFilters();
    };
    // A date from the calendar or a folio from the calculator goes into the
    // filter at once and asks no reload: the list shows it at the next refresh.
    form_->picked = [this](const QString& field) {
        const bool pending = reloadRequested_;
        storeField(field);
        reloadRequested_ = pending;
    };
    // A list left takes what it shows.
    for (const qv::screens::FormFieldDecl& f : actions_.decl().fields)
        if (f.kind == qv::screens::FormFieldKind::List)
            form_->Widget(f.name)->installEventFilter(this);

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS36gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        loadRest();
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    // Further pages as the grid scrolls.
    model_->setPager([this] { return gridOnRow_; },
                     [this] { qv::screens::Trapped([&] { loadPage(store_.rowCount() + PageSize); }); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        if (from.column() == ColMark && !checking_)
            markChanged(from.row());
    });

    actions_.AddGridAndButtons(outer, grid_);
    const QMap<QString, void (WWPCONTROLCOBRANZAVW::*)()> hooks{
        {QStringLiteral("markAll"), &WWPCONTROLCOBRANZAVW::MarkAll},
        {QStringLiteral("apply"), &WWPCONTROLCOBRANZAVW::ApplyCollection},
        {QStringLiteral("undo"), &WWPCONTROLCOBRANZAVW::UndoCollection},
        {QStringLiteral("clearReview"), &WWPCONTROLCOBRANZAVW::ClearReview},
        {QStringLiteral("printOrExport"), &WWPCONTROLCOBRANZAVW::PrintOrExport},
        {QStringLiteral("assignReview"), &WWPCONTROLCOBRANZAVW::AssignReview},
        {QStringLiteral("cancel"), &WWPCONTROLCOBRANZAVW::CancelDocuments},
        {QStringLiteral("export"), &WWPCONTROLCOBRANZAVW::ExportWorkbook},
        {QStringLiteral("print"), &WWPCONTROLCOBRANZAVW::PrintReport},
        {QStringLiteral("reload"), &WWPCONTROLCOBRANZAVW::Reload},
    };
    for (const QString& a : actions_.decl().actions)
        if (const auto hook = hooks.value(a))
            actions_.On(a, [this, hook] { (this->*hook)(); });
}

WWPCONTROLCOBRANZAVW::~WWPCONTROLCOBRANZAVW() = default;

void WWPCONTROLCOBRANZAVW::qv_Init_all()
{
    b_ = Bounds();
    today_ = qv::Date::Today().datePart();
    reloadRequested_ = false;
    loads_ = 0;
    markAllValue_ = 1;
    releaseGrid();
    store_.clear();
    model_->rebind();
    rows_.clear();
    form_->Start();   // the fixed lists, "<Seleccione>" in those read later
}

void WWPCONTROLCOBRANZAVW::QVStart()
{
    for (const qv::screens::FormFieldDecl& f : actions_.decl().fields)
        form_->SetEnabled(f.name, true);
    const auto tick = [this](const char* name, bool on) { form_->SetTicked(QString::fromLatin1(name), on); };
    const auto enable = [this](const char* name, bool on) { form_->SetEnabled(QString::fromLatin1(name), on); };
    const bool pinned = frAV70pSucCv > 1 || frAV71pUOCve > 1;
    if (pinned) {
        b_.sucLo = b_.sucHi = frAV70pSucCv;
        b_.uopLo = b_.uopHi = frAV71pUOCve;
        tick("chkQVVVallsuc", false);
        tick("chkQVVValluo", false);
        tick("chkQVVVallalm", false);
        enable("chkQVVVallsuc", false);
        enable("chkQVVValluo", false);
        fillUnits();
        b_.uopLo = b_.uopHi = frAV71pUOCve;
        fillWarehouses();
    } else {
        for (const char* n : {"chkQVVVallsuc", "chkQVVValluo", "chkQVVVallalm"})
            tick(n, true);
        b_.sucHi = b_.uopHi = 99;
        b_.almLo = 0;
        b_.almHi = 9999;
    }
    tick("chkQVVVallcte", true);
    enable("chkQVVVallcte", false);
    b_.cteLo.clear();
    b_.cteHi = QString(300, QLatin1Char('Z'));
    enable("cmbQVVVctenomini", false);
    b_.fecIni = qv::Date::fromYmd(today_.year(), today_.month(), 1);
    b_.fecFin = today_;
    if (variant_ == Variant::Collections) {
        b_.revIni = qv::Date::fromYmd(today_.year(), 1, 1);
        b_.revFin = today_;
    } else {
        // no review window: the follow-up lists documents without review date
        b_.revIni = b_.revFin = qv::Date();
        b_.folHi = 99999999;
        rfc_.clear();
    }
    for (const char* n : {"chkQVVVallstatus", "chkQVVValltipdocto", "chkQVVVallseries", "chkQVVVallsistema",
                          "chkQVVVallcanal"})
        tick(n, true);
    for (const char* n : {"cmbQVVVstatusfacturafin", "cmbQVVVtipodocumentofin", "cmbQVVVsistemafin", "cmbQVVVcanalfin"})
        enable(n, false);
    enable("edtQVVVseriefin", false);
    markAllValue_ = 1;
    Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Marcar Todas"));
    fillBranches();
    fillChannels();
    for (const char* n : {"cmbQVVVsuccvefin", "cmbQVVVcveuofin", "cmbQVVValmcvefin"})
        enable(n, false);
    showFilters();
}

void WWPCONTROLCOBRANZAVW::QVRelease()
{
    releaseGrid();
    store_.clear();
    model_->rebind();
}

// --- filters -------------------------------------------------------------------

void WWPCONTROLCOBRANZAVW::fieldChanged(const QString& field)
{
    if (field.startsWith(u"chk")) {
        allBoxChanged(field);
    } else {
        storeField(field);
        if (field.startsWith(u"cmb"))
            listChosen(field);
    }
    showFilters();
}

// The field that has the focus, taken as leaving it would (a date that is no
// date told).
void WWPCONTROLCOBRANZAVW::takeFocused()
{
    QWidget* f = QApplication::focusWidget();
    if (!f || !isAncestorOf(f) || form_->Widget(f->objectName()) != f)
        return;
    form_->Check();
    storeField(f->objectName());
}

void WWPCONTROLCOBRANZAVW::readDateField(const QString& field, qv::Date& bound)
{
    const qv::Date before = bound;
    bound = form_->DateOf(field);   // the empty date for one that is no date
    if (!(bound == before))
        reloadRequested_ = true;
}

void WWPCONTROLCOBRANZAVW::storeField(const QString& n)
{
    if (n.startsWith(u"cmb")) {
        const QVariant key = form_->KeyOf(n);
        const auto set = [&](auto& bound, auto value) {
            if (bound != value)
                reloadRequested_ = true;
            bound = value;
        };
        if (n == u"cmbQVVVctenomini")
            set(b_.cteLo, key.isValid() ? key.toString() : QString());
        else if (n == u"cmbQVVVsuccvefin")
            set(b_.sucHi, short(key.toInt()));
        else if (n == u"cmbQVVVcveuofin")
            set(b_.uopHi, short(key.toInt()));
        else if (n == u"cmbQVVValmcvefin")
            set(b_.almHi, short(key.toInt()));
        else if (n == u"cmbQVVVsistemafin")
            set(b_.sisHi, short(key.toInt()));
        else if (n == u"cmbQVVVstatusfacturafin")
            set(b_.stHi, short(key.toInt()));
        else if (n == u"cmbQVVVtipodocumentofin")
            set(b_.docHi, key.toInt());
        else if (n == u"cmbQVVVcanalfin")
            set(b_.canHi, key.toInt());
        return;
    }
    if (n == u"edtQVVVfechainicio")
        readDateField(n, b_.fecIni);
    else if (n == u"edtQVVVfechafin")
        readDateField(n, b_.fecFin);
    else if (n == u"edtQVVVfecharevini")
        readDateField(n, b_.revIni);
    else if (n == u"edtQVVVfecharevfin")
        readDateField(n, b_.revFin);
    else if (n == u"edtQVVVfolioini" || n == u"edtQVVVfoliofin") {
        int& bound = n == u"edtQVVVfolioini" ? b_.folLo : b_.folHi;
        const int v = form_->WholeOf(n);
        if (v != bound)
            reloadRequested_ = true;
        bound = v;
    } else if (n == u"edtQVVRfc") {
        const QString v = form_->TextOf(n).trimmed().toUpper();
        if (v != rfc_)
            reloadRequested_ = true;
        rfc_ = v;
    } else if (n == u"edtQVVVseriefin") {
        const QString v = form_->TextOf(n);
        if (OneBlankIfEmpty(v) != OneBlankIfEmpty(b_.serLo))
            reloadRequested_ = true;
        b_.serLo = v;
        if (!form_->Ticked(QStringLiteral("chkQVVVallseries")))
            b_.serHi = v;
    }
}

void WWPCONTROLCOBRANZAVW::listChosen(const QString& n)
{
    const auto ticked = [this](const char* box) { return form_->Ticked(QString::fromLatin1(box)); };
    if (n == u"cmbQVVVsuccvefin") {
        if (ticked("chkQVVVallsuc")) {
            b_.sucLo = 0;
            b_.sucHi = 99;
        } else {
            b_.sucLo = b_.sucHi;
            fillUnits();
        }
    } else if (n == u"cmbQVVVcveuofin") {
        if (ticked("chkQVVValluo")) {
            b_.uopLo = 0;
            b_.uopHi = 99;
        } else {
            b_.uopLo = b_.uopHi;
            fillWarehouses();
        }
    } else if (n == u"cmbQVVValmcvefin") {
        b_.almLo = b_.almHi;
    } else if (n == u"cmbQVVVsistemafin") {
        markAllValue_ = 1;
        Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Marcar Todas"));
        b_.sisLo = b_.sisHi;
    } else if (n == u"cmbQVVVstatusfacturafin") {
        b_.stLo = b_.stHi;
    } else if (n == u"cmbQVVVtipodocumentofin") {
        b_.docLo = b_.docHi;
    } else if (n == u"cmbQVVVcanalfin") {
        b_.canLo = b_.canHi;
    } else if (n == u"cmbQVVVctenomini") {
        b_.cteHi = b_.cteLo;
    }
}

// An "all" tick changed by the user; the form has already emptied and
// disabled its list when ticked, and enabled it when cleared.
void WWPCONTROLCOBRANZAVW::allBoxChanged(const QString& n)
{
    const bool set = form_->Ticked(n);
    const auto tick = [this](const char* name) { form_->SetTicked(QString::fromLatin1(name), true); };
    const auto enable = [this](const char* name, bool on) { form_->SetEnabled(QString::fromLatin1(name), on); };
    const auto allWarehouses = [&] {
        tick("chkQVVVallalm");
        setRows(QStringLiteral("cmbQVVValmcvefin"), {});
        b_.almLo = 0;
        b_.almHi = 9999;
        enable("cmbQVVValmcvefin", false);
    };
    if (n == u"chkQVVVallsuc") {
        if (set) {
            b_.sucLo = 0;
            b_.sucHi = 99;
            setRows(QStringLiteral("cmbQVVVcveuofin"), {});
            tick("chkQVVValluo");
            b_.uopLo = 0;
            b_.uopHi = 99;
            enable("cmbQVVVcveuofin", false);
            allWarehouses();
        } else {
            b_.sucLo = b_.sucHi;
        }
    } else if (n == u"chkQVVValluo") {
        if (set) {
            b_.uopLo = 0;
            b_.uopHi = 99;
            allWarehouses();
        } else {
            b_.uopLo = b_.uopHi;
        }
    } else if (n == u"chkQVVVallalm") {
        if (set) {
            b_.almLo = 0;
            b_.almHi = 9999;
        } else {
            b_.almLo = b_.almHi;
        }
    } else if (n == u"chkQVVVallsistema") {
        if (set) {
            b_.sisLo = 0;
            b_.sisHi = 99;
            tick("chkQVVVallcte");
            enable("chkQVVVallcte", false);
            enable("cmbQVVVctenomini", false);
            b_.cteLo.clear();
            b_.cteHi = QString(300, QLatin1Char('Z'));
        } else {
            enable("chkQVVVallcte", true);
        }
    } else if (n == u"chkQVVVallstatus") {
        if (set) {
            b_.stLo = -1;
            b_.stHi = 9;
        }
    } else if (n == u"chkQVVValltipdocto") {
        if (set) {
            b_.docLo = 0;
            b_.docHi = 99999;
        }
    } else if (n == u"chkQVVVallcanal") {
        if (set) {
            b_.canLo = 0;
            b_.canHi = 99999;
        } else {
            b_.canLo = b_.canHi;
        }
    } else if (n == u"chkQVVVallseries") {
        if (set) {
            b_.serHi = QStringLiteral("ZZZZZZZ");
            b_.serLo.clear();
        } else {
            b_.serHi = b_.serLo;
        }
    } else if (n == u"chkQVVVallcte") {
        if (set) {
            b_.cteLo.clear();
            b_.cteHi = QString(300, QLatin1Char('Z'));
        } else {
            b_.cteHi = b_.cteLo;
            fillClients();
        }
    }
}

// The filters' values shown again (only those that differ from what the
// fields hold: a date the user is being told about stays as it is).
void WWPCONTROLCOBRANZAVW::showFilters()
{
    const auto select = [this](const char* name, const QVariant& key) {
        const QString n = QString::fromLatin1(name);
        if (form_->KeyOf(n) != key)
            form_->SetKey(n, key);
    };
    select("cmbQVVVsistemafin", int(b_.sisHi));
    select("cmbQVVVsuccvefin", int(b_.sucHi));
    select("cmbQVVVcveuofin", int(b_.uopHi));
    select("cmbQVVValmcvefin", int(b_.almHi));
    select("cmbQVVVstatusfacturafin", int(b_.stHi));
    select("cmbQVVVtipodocumentofin", b_.docHi);
    select("cmbQVVVcanalfin", b_.canHi);
    select("cmbQVVVctenomini", b_.cteLo);
    const auto date = [this](const char* name, const qv::Date& d) {
        const QString n = QString::fromLatin1(name);
        if (!(form_->DateOf(n) == d))
            form_->SetDate(n, d);
    };
    date("edtQVVVfechainicio", b_.fecIni);
    date("edtQVVVfechafin", b_.fecFin);
    date("edtQVVVfecharevini", b_.revIni);
    date("edtQVVVfecharevfin", b_.revFin);
    const auto whole = [this](const char* name, int v) {
        const QString n = QString::fromLatin1(name);
        if (form_->WholeOf(n) != v)
            form_->SetWhole(n, v);
    };
    whole("edtQVVVfolioini", b_.folLo);
    whole("edtQVVVfoliofin", b_.folHi);
    const auto text = [this](const QString& n, const QString& v) {
        if (form_->Widget(n) && form_->TextOf(n) != v)
            form_->SetText(n, v);
    };
    text(QStringLiteral("edtQVVVseriefin"), b_.serLo);
    text(QStringLiteral("edtQVVRfc"), rfc_);
}

void WWPCONTROLCOBRANZAVW::setRows(const QString& list, const QList<qv::screens::FormEntry>& rows)
{
    rows_.insert(list, rows);
    form_->FillList(list);
}

void WWPCONTROLCOBRANZAVW::fillBranches()
{
    QList<qv::screens::FormEntry> rows;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06003"), kObject,
                                    QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK WHERE "
                                                   "NOT (RTRIM(SucDesc) IS NULL AND SucDesc IS NOT NULL) ORDER BY SucDesc"));
        q.SetFetchSize(15);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            rows << qv::screens::FormEntry{.key = int(q.GetShort(2)), .caption = q.GetText(1).left(60)};
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVsuccvefin"), rows);
}

void WWPCONTROLCOBRANZAVW::fillUnits()
{
    QList<qv::screens::FormEntry> rows;
    b_.uopHi = 99;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W06004"), kObject,
            QStringLiteral("SELECT UopCve, UopRazon, SucCve FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                           "AND RTRIM(UopRazon) IS NOT NULL AND INSTR(UPPER(UopRazon), 'ALIMENTARIO') = 0 "
                           "AND UopCve > 0 ORDER BY UopRazon"));
        q.SetFetchSize(15);
        q.SetShort(1, b_.sucHi);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            rows << qv::screens::FormEntry{.key = int(q.GetShort(1)), .caption = q.GetText(2).left(50)};
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVcveuofin"), rows);
}

void WWPCONTROLCOBRANZAVW::fillWarehouses()
{
    QList<qv::screens::FormEntry> rows;
    b_.almHi = 9999;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06006"), kObject,
                                    QStringLiteral("SELECT SucCve, UopCve, AlmCve, AlmDes FROM ZEP.VW_ALM_VOSK "
                                                   "WHERE SucCve = ? AND UopCve = ? ORDER BY AlmDes"));
        q.SetFetchSize(15);
        q.SetShort(1, b_.sucHi).SetShort(2, b_.uopHi);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            rows << qv::screens::FormEntry{.key = int(q.GetShort(3)), .caption = q.GetText(4).left(40)};
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVValmcvefin"), rows);
}

void WWPCONTROLCOBRANZAVW::fillChannels()
{
    QList<qv::screens::FormEntry> rows;
    b_.canHi = 99999;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
        Cursor& q = Cursor::Declare(conn, QStringLiteral("W06007"), kObject,
                                    QStringLiteral("SELECT CanalDes, CanalCve FROM CATALOGOS.CANAL ORDER BY CanalCve"));
        q.SetFetchSize(15);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
            const int key = q.GetLong(2);
            rows << qv::screens::FormEntry{.key = key, .caption = QString::number(key) + QStringLiteral(" - ") + q.GetText(1).left(35)};
        }
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVcanalfin"), rows);
}

void WWPCONTROLCOBRANZAVW::fillClients()
{
    QList<qv::screens::FormEntry> rows;
    if (form_->Ticked(QStringLiteral("chkQVVVallsistema"))) {
        setRows(QStringLiteral("cmbQVVVctenomini"), rows);
        return;
    }
    const bool pinned = frAV70pSucCv > 1 || frAV71pUOCve > 1;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W06005"), kObject,
            QStringLiteral("SELECT NOMCLIENTESC, FactDate, numalm, UopCve, SucCve, SISCVE_V01 FROM ZEP.VW_CATCTEKELD "
                           "WHERE SISCVE_V01 <= ? AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? AND UopCve <= ? "
                           "AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? AND UopCve <= ? "
                           "AND numalm >= ? AND numalm <= ? AND FactDate >= ? "
                           "AND RTRIM(LTRIM(NOMCLIENTESC)) IS NOT NULL AND RTRIM(REPLACE(NOMCLIENTESC, '*', '')) IS NOT NULL "
                           "AND RTRIM(REPLACE(NOMCLIENTESC, '.', '')) IS NOT NULL AND SISCVE_V01 >= ? "
                           "ORDER BY SISCVE_V01 DESC, NOMCLIENTESC, FactDate DESC, SucCve, UopCve, numalm"));
        q.SetFetchSize(15);
        q.SetShort(1, b_.sisHi).SetShort(2, b_.sucLo).SetShort(3, b_.sucHi).SetShort(4, b_.uopLo).SetShort(5, b_.uopHi)
            .SetShort(6, pinned ? frAV70pSucCv : short(0)).SetShort(7, pinned ? frAV70pSucCv : short(99))
            .SetShort(8, pinned ? frAV71pUOCve : short(0)).SetShort(9, pinned ? frAV71pUOCve : short(99))
            .SetShort(10, b_.almLo).SetShort(11, b_.almHi).SetDate(12, b_.fecIni).SetShort(13, b_.sisLo);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
            const QString name = q.GetText(1);
            rows << qv::screens::FormEntry{.key = name, .caption = name.trimmed()};
        }
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVctenomini"), rows);
}

// --- grid ----------------------------------------------------------------------

void WWPCONTROLCOBRANZAVW::loadGrid()
{
    ++loads_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    releaseGrid();
    store_.clear();
    loaded_ = 0;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const GridConditions own = gridConditions(true), copies = gridConditions(false);
        const GridConditions ownWholeYear = gridConditions(true, false);
        const QString ownSql = QStringLiteral(
            "SELECT 'ZEP' AS SISNOM_V01, 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, "
            "F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, "
            "F.numfact AS FOLIO_V01, F.fecfact AS FECHA_V01, COALESCE(F.ncliente, 0) AS CTECVE_V01, "
            "COALESCE(F.rfcfact, ' ') AS RFC_V01, SUBSTR(COALESCE(F.nomcliente, ' '), 1, 100) AS CTENOM_V01, "
            "0 AS SUBTOTAL_V01, 0 AS IVA_V01, 0 AS RETENCION_V01, 0 AS TOTAL_V01, "
            "F.fecrevision AS FECHAREVISION_V01, COALESCE(F.cvecanxx, 0) AS CANCVE_V01, F.fechapago AS FECHAPAGO_V01, "
            "COALESCE(F.formapago, 0) AS FORMAPAGO_V01, COALESCE(F.numcheqpago, 0) AS REFPAGO_V01, "
            "COALESCE(F.bancopago, 0) AS CVEBANPAGO_V01, COALESCE(F.cuentapago, ' ') AS CUENTAPAGO_V01, "
            "CASE WHEN F.cancelfac = 'X' THEN -1 ELSE COALESCE(F.statuspago, 0) END AS STATUS_V01, "
            "COALESCE(F.numserx, ' ') AS NUMSERX_V01, COALESCE(F.numfactx, ' ') AS NUMFACTX_V01, "
            "F.DesctoFact AS DESCTO_V01, F.retban AS RETBAN_V01, F.factreten AS FACTRETEN_V01 "
            "FROM X JOIN ZEP.FACT F ON F.emfc = X.SUCCVE_V01 AND F.scfc = X.UOPCVE_V01 AND F.alfc = X.NUMALM_V01 "
            "AND F.numser = X.SERIE_V01 AND F.numfact = X.FOLIO_V01 AND F.tipcte = X.TIPCTE_V01 "
            "AND F.tipdoc = X.TIPDOC_V01 WHERE X.SISCVE_V01 = 2");
        const QString ownKeys = QStringLiteral(
            "SELECT 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, "
            "F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, "
            "0 AS KFOLIO_V01 FROM ZEP.FACT F WHERE %1")
            .arg(own.where.join(QStringLiteral(" AND ")));
        const QString copiesSql = QStringLiteral(
            "SELECT 'KELD' AS SISNOM_V01, 1 AS SISCVE_V01, K.SucCve AS SUCCVE_V01, K.UopCve AS UOPCVE_V01, "
            "K.numalm AS NUMALM_V01, 0 AS TIPCTE_V01, 1 AS TIPDOC_V01, K.numseriesc AS SERIE_V01, "
            "CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)) AS FOLIO_V01, K.fecfactsc AS FECHA_V01, "
            "COALESCE(K.clientesc, 0) AS CTECVE_V01, COALESCE(K.rfcsc, ' ') AS RFC_V01, "
            "SUBSTR(COALESCE(K.nomclientesc, ' '), 1, 100) AS CTENOM_V01, "
            "COALESCE(K.totalfacturasc, 0) - COALESCE(K.totalivasc, 0) AS SUBTOTAL_V01, "
            "COALESCE(K.totalivasc, 0) AS IVA_V01, 0 AS RETENCION_V01, COALESCE(K.totalfacturasc, 0) AS TOTAL_V01, "
            "K.fecrevisionsc AS FECHAREVISION_V01, COALESCE(K.canalsc, 0) AS CANCVE_V01, "
            "K.fechapagosc AS FECHAPAGO_V01, COALESCE(K.formapagosc, 0) AS FORMAPAGO_V01, "
            "COALESCE(K.numcheqsc, 0) AS REFPAGO_V01, COALESCE(K.bancosc, 0) AS CVEBANPAGO_V01, "
            "COALESCE(K.cuentasc, ' ') AS CUENTAPAGO_V01, "
            "CASE WHEN COALESCE(K.formapagosc, 0) > 0 THEN COALESCE(K.Statussc, 0) ELSE 0 END AS STATUS_V01, "
            "' ' AS NUMSERX_V01, ' ' AS NUMFACTX_V01, 0 AS DESCTO_V01, 0 AS RETBAN_V01, 0 AS FACTRETEN_V01 "
            "FROM X JOIN ZEP.FACTURACIONKELD K ON K.SucCve = X.SUCCVE_V01 AND K.UopCve = X.UOPCVE_V01 "
            "AND K.numalm = X.NUMALM_V01 AND K.numfactsc = X.KFOLIO_V01 AND K.numseriesc = X.SERIE_V01 "
            "WHERE X.SISCVE_V01 = 1");
        const QString copiesKeys = QStringLiteral(
            "SELECT 1 AS SISCVE_V01, K.SucCve AS SUCCVE_V01, K.UopCve AS UOPCVE_V01, K.numalm AS NUMALM_V01, "
            "0 AS TIPCTE_V01, 1 AS TIPDOC_V01, K.numseriesc AS SERIE_V01, "
            "CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)) AS FOLIO_V01, K.numfactsc AS KFOLIO_V01 "
            "FROM ZEP.FACTURACIONKELD K WHERE %1")
            .arg(copies.where.join(QStringLiteral(" AND ")));
        QStringList keys, parts;
        QString name = QStringLiteral("W06002") + (variant_ == Variant::Collections ? u'C'
                                                   : variant_ == Variant::FollowUp  ? u'S'
                                                                                    : u'Q');
        // The own documents one year of the period at a time: each year's
        // first rows in the list's order straight from the year's index
        // (FACT_ANIO), as many as the page may take from it; the page is then
        // ordered among those few. A period of many years (or an open one)
        // reads its documents whole and orders them.
        // A year the period covers whole is read by its year alone, so that
        // nothing but the year's index serves it. Folios are handed out in
        // date order, so walking a year in folio order first passes every
        // document dated before the period: a part of a year shorter than the
        // days before it (the current month, say) is read by its dates
        // instead (FACT_FECFACT, the keys from the index) and ordered.
        QList<int> years;
        QList<YearRead> reads;
        if (!b_.fecIni.isEmpty() && !b_.fecFin.isEmpty() && b_.fecFin.year() - b_.fecIni.year() < MaxYearsApart)
            for (int y = b_.fecIni.year(); y <= b_.fecFin.year(); ++y) {
                years << y;
                reads << ReadOfYear(b_.fecIni, b_.fecFin, y);
            }
        if (!own.none) {
            if (years.isEmpty()) {
                keys << ownKeys;
            } else {
                name += u'Z' + own.shape;
                for (int n = 0; n < years.size(); ++n) {
                    const GridConditions& c = reads[n] == YearRead::InOrder ? own : ownWholeYear;
                    QStringList where = c.where;
                    if (reads[n] == YearRead::ByDate)
                        where << QStringLiteral("F.fecfact >= ? AND F.fecfact < ?");   // the period within the year
                    else
                        where << QStringLiteral("F.AnioFact = ?");
                    keys << QStringLiteral("SELECT * FROM (SELECT 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, "
                                           "F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, "
                                           "F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, "
                                           "0 AS KFOLIO_V01 FROM ZEP.FACT F WHERE %1 "
                                           "ORDER BY F.numser, F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc "
                                           "LIMIT ?) Y%2")
                                .arg(where.join(QStringLiteral(" AND ")))
                                .arg(n);
                    name += reads[n] == YearRead::Whole ? u'y' : reads[n] == YearRead::ByDate ? u'd' : u'p';
                }
            }
            parts << ownSql;
            if (years.isEmpty())
                name += u'Z' + own.shape;
        }
        if (!copies.none) {
            keys << copiesKeys;
            parts << copiesSql;
            name += u'K' + copies.shape;
        }
        if (parts.isEmpty())
            return;   // no source can have such rows
        // The keys of one page of the documents in the list's order (X: only
        // the key and order columns, which an index of the period can give
        // without reading the rows), then the page's rows by their keys (P,
        // read once); the amounts of the own documents of the page from
        // their lines, summed in one pass over those lines (L), and the names
        // of what they refer to.
        const QString pageOrder = QString::fromLatin1(PageOrder);
        const QString sql =
            QStringLiteral("WITH X AS MATERIALIZED (SELECT * FROM (") + keys.join(QStringLiteral(" UNION ALL "))
            + QStringLiteral(") W ORDER BY ") + pageOrder + QStringLiteral(" LIMIT ? OFFSET ?), P AS MATERIALIZED (")
            + parts.join(QStringLiteral(" UNION ALL "))
            + QStringLiteral(") "
                             "SELECT P.SISNOM_V01, P.SISCVE_V01, P.SUCCVE_V01, COALESCE(S.SucDesc, ' '), P.UOPCVE_V01, "
                             "COALESCE(U.UopRazon, ' '), P.NUMALM_V01, COALESCE(A.AlmDes, ' '), P.TIPCTE_V01, "
                             "P.TIPDOC_V01, P.SERIE_V01, P.FOLIO_V01, P.FECHA_V01, P.CTECVE_V01, P.RFC_V01, "
                             "P.CTENOM_V01, CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.NET, 0) ELSE P.SUBTOTAL_V01 END, "
                             "CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.VAT, 0) ELSE P.IVA_V01 END, "
                             "CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.WITHHELD, 0) ELSE P.RETENCION_V01 END, "
                             "CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.NET, 0) + COALESCE(L.VAT, 0) "
                             "+ COALESCE(L.IEPS, 0) - COALESCE(L.WITHHELD, 0) ELSE P.TOTAL_V01 END, "
                             "P.FECHAREVISION_V01, P.CANCVE_V01, C.CanalDes, P.FECHAPAGO_V01, P.FORMAPAGO_V01, "
                             "P.REFPAGO_V01, P.CVEBANPAGO_V01, COALESCE(B.bnomban, ' '), P.CUENTAPAGO_V01, "
                             "P.STATUS_V01, P.NUMSERX_V01, P.NUMFACTX_V01 FROM P "
                             "LEFT JOIN (SELECT P.SUCCVE_V01, P.UOPCVE_V01, P.NUMALM_V01, P.SERIE_V01, P.FOLIO_V01, "
                             "P.TIPCTE_V01, P.TIPDOC_V01, SUM(%1) AS NET, SUM(%2) AS VAT, SUM(%3) AS IEPS, "
                             "SUM(%4) AS WITHHELD FROM P JOIN ZEP.FACT1 D ON D.emfc = P.SUCCVE_V01 "
                             "AND D.scfc = P.UOPCVE_V01 AND D.alfc = P.NUMALM_V01 AND D.numser = P.SERIE_V01 "
                             "AND D.numfact = P.FOLIO_V01 AND D.tipcte = P.TIPCTE_V01 AND D.tipdoc = P.TIPDOC_V01 "
                             "WHERE P.SISCVE_V01 = 2 GROUP BY P.SUCCVE_V01, P.UOPCVE_V01, P.NUMALM_V01, "
                             "P.SERIE_V01, P.FOLIO_V01, P.TIPCTE_V01, P.TIPDOC_V01) L "
                             "ON P.SISCVE_V01 = 2 AND L.SUCCVE_V01 = P.SUCCVE_V01 AND L.UOPCVE_V01 = P.UOPCVE_V01 "
                             "AND L.NUMALM_V01 = P.NUMALM_V01 AND L.SERIE_V01 = P.SERIE_V01 "
                             "AND L.FOLIO_V01 = P.FOLIO_V01 AND L.TIPCTE_V01 = P.TIPCTE_V01 "
                             "AND L.TIPDOC_V01 = P.TIPDOC_V01 "
                             "LEFT JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = P.SUCCVE_V01 "
                             "LEFT JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = P.SUCCVE_V01 AND U.UopCve = P.UOPCVE_V01 "
                             "LEFT JOIN ZEP.VW_ALM_VOSK A ON A.SucCve = P.SUCCVE_V01 AND A.UopCve = P.UOPCVE_V01 "
                             "AND A.AlmCve = P.NUMALM_V01 "
                             "LEFT JOIN ZEP.BCBANCO B ON B.bnumban = P.CVEBANPAGO_V01 "
                             "LEFT JOIN CATALOGOS.CANAL C ON C.CanalCve = P.CANCVE_V01 ORDER BY P.%5")
                  .arg(LineAmount("net"), LineAmount("vat"), LineAmount("ieps"), LineAmount("withheld"),
                       QString(pageOrder).replace(QStringLiteral(", "), QStringLiteral(", P.")));
        const GridConditions ownCopy = own, copiesCopy = copies;
        const qv::Date periodFrom = b_.fecIni, periodTo = b_.fecFin;
        page_ = [name, sql, ownCopy, copiesCopy, ownWholeYear, years, reads, periodFrom,
                 periodTo](int limit, int offset) -> Cursor& {
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject, sql);
            c.SetFetchSize(PageSize + 1);
            int p = 0;
            if (!ownCopy.none && years.isEmpty())
                for (const auto& bind : ownCopy.values)
                    bind(c, p);
            if (!ownCopy.none)
                for (int n = 0; n < years.size(); ++n) {
                    for (const auto& bind : (reads[n] == YearRead::InOrder ? ownCopy : ownWholeYear).values)
                        bind(c, p);
                    if (reads[n] == YearRead::ByDate) {
                        c.SetDate(p + 1, std::max(periodFrom, qv::Date::fromYmd(years[n], 1, 1)))
                            .SetDate(p + 2, std::min(periodTo, qv::Date::fromYmd(years[n], 12, 31)).addDays(1));
                        p += 2;
                    } else {
                        c.SetLong(++p, years[n]);
                    }
                    c.SetLong(++p, std::int32_t(std::min<qint64>(qint64(limit) + offset,
                                                                 std::numeric_limits<std::int32_t>::max())));
                }
            if (!copiesCopy.none)
                for (const auto& bind : copiesCopy.values)
                    bind(c, p);
            c.SetLong(p + 1, limit).SetLong(p + 2, offset);
            return c;
        };
        gridOnRow_ = true;
        loadPage(PageSize);
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColMark));
    QApplication::restoreOverrideCursor();
}

// Rows up to `rows`: the next page of the list, read from where the rows
// loaded end.
void WWPCONTROLCOBRANZAVW::loadPage(int rows)
{
    if (!gridOnRow_ || !page_)
        return;
    const int offset = loaded_;
    const int limit = std::max(rows - store_.rowCount(), int(PageSize));
    Cursor& c = page_(limit, offset);
    qint32 line = store_.rowCount() == 0 ? -1 : store_.maxLine();
    int read = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ++read;
        const int tipdoc = c.GetShort(10), form = c.GetShort(25), status = c.GetShort(30);
        store_.addRow(++line,
                      {c.GetText(1), int(c.GetShort(2)), int(c.GetShort(3)), c.GetText(4), int(c.GetShort(5)),
                       c.GetText(6), int(c.GetShort(7)), c.GetText(8), int(c.GetShort(9)), 0, TipdocText(tipdoc),
                       c.GetText(11), c.GetText(12), PanelGridModel::DateValue(c.GetDate(13)), c.GetLong(14),
                       c.GetText(15), c.GetText(16), PanelGridModel::MoneyValue(c.GetCurrency(17)),
                       PanelGridModel::MoneyValue(c.GetCurrency(18)), PanelGridModel::MoneyValue(c.GetCurrency(19)),
                       PanelGridModel::MoneyValue(c.GetCurrency(20)), PanelGridModel::DateValue(c.GetDate(21)),
                       int(c.GetShort(22)), c.GetText(23), PanelGridModel::DateValue(c.GetDate(24)), FormText(form),
                       PanelGridModel::MoneyValue(c.GetCurrency(26)), int(c.GetShort(27)), c.GetText(28),
                       c.GetText(29), StatusText(status), tipdoc, form, status, c.GetText(31), c.GetText(32)});
    }
    c.SetClosable();
    loaded_ += read;
    if (read < limit)
        releaseGrid();
}

// The rest of the list, for what works on every row (marking all, the
// workbook, a heading's order).
void WWPCONTROLCOBRANZAVW::loadRest()
{
    if (!gridOnRow_)
        return;
    qv::screens::Trapped([&] { loadPage(std::numeric_limits<int>::max() / 2); });
    model_->rebind();
}

void WWPCONTROLCOBRANZAVW::releaseGrid()
{
    page_ = nullptr;
    gridOnRow_ = false;
}

void WWPCONTROLCOBRANZAVW::Refresh()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    takeFocused();
    if (reloadRequested_) {
        reloadRequested_ = false;
        if (!closeRequested())
            loadGrid();
        showFilters();
    }
    refreshing_ = false;
}

void WWPCONTROLCOBRANZAVW::Reload()
{
    takeFocused();
    if (!form_->Ticked(QStringLiteral("chkQVVVallseries")))
        b_.serHi = b_.serLo;
    if (b_.sisLo == b_.sisHi && (b_.sisHi == 1 || b_.sisHi == 2)) {
        grid_->setColumnHidden(6, b_.sisHi == 2);
        grid_->setColumnHidden(7, b_.sisHi == 2);
    }
    reloadRequested_ = true;
    Refresh();
}

QList<Bookmark> WWPCONTROLCOBRANZAVW::markedRows() const
{
    QList<Bookmark> out;
    const int mark = store_.fieldIndex(QStringLiteral("vSelectFactZEP"));
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, mark).toInt() == 1)
            out << bm;
    }
    return out;
}

QList<col::ListedDocument> WWPCONTROLCOBRANZAVW::markedDocuments() const
{
    QList<col::ListedDocument> out;
    for (const Bookmark bm : markedRows())
        out << col::DocumentOfRow(store_, bm);
    return out;
}

void WWPCONTROLCOBRANZAVW::markChanged(int row)
{
    const Bookmark bm = model_->bookmarkAt(row);
    if (bm == qv::screens::NoBookmark)
        return;
    const int status = store_.value(bm, QStringLiteral("STATUS_V01")).toInt();
    const int tipdoc = store_.value(bm, QStringLiteral("TIPDOC_V01")).toInt();
    bool clear = false;
    if (status == -1) {
        clear = true;
        qv::ShowMessage(QStringLiteral("La factura se encuentra cancelada."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    if (tipdoc != 1) {
        clear = true;
        qv::ShowMessage(QStringLiteral("El documento no es una factura."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    if (clear) {
        checking_ = true;
        model_->setTicked(row, ColMark, false);
        checking_ = false;
    }
}

void WWPCONTROLCOBRANZAVW::MarkAll()
{
    loadRest();
    // Only invoices that are not cancelled take a mark (no other row keeps one).
    checking_ = true;
    if (markAllValue_ != 0)
        qv::screens::TickWhere(
            *model_, ColMark,
            [](const qv::screens::GridStore& s, Bookmark bm) {
                return s.value(bm, QStringLiteral("STATUS_V01")).toInt() >= 0
                       && s.value(bm, QStringLiteral("TIPDOC_V01")).toInt() == 1;
            },
            store_);
    else
        qv::screens::TickAll(*model_, ColMark, false);
    checking_ = false;
    model_->rebind();
    if (markAllValue_ != 0) {
        markAllValue_ = 0;
        Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Desmarcar Todas"));
    } else {
        markAllValue_ = 1;
        Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Marcar Todas"));
    }
    Refresh();
}

void WWPCONTROLCOBRANZAVW::ApplyCollection()
{
    takeFocused();
    WWPAPLICACOBROFACTURA dialog;
    short branch = frAV70pSucCv, unit = frAV71pUOCve;
    QString account;
    qv::Date date;
    short form = 0, bank = 0;
    qint64 number = 0;
    dialog.QVObjDsp(branch, unit, account, date, form, number, bank);
    if (form > 0) {
        const col::CollectionData data{.date = date, .form = form, .number = number, .bank = bank, .account = account};
        const QStringList skipped = col::ApplyCollection(
            markedDocuments(), data, [this] { return closeRequested(); },
            [] { qv::ShowMessage(QStringLiteral("Terminado"), qv::MsgButtons::Ok, qv::MsgIcon::Information); });
        if (!skipped.isEmpty())
            qv::ShowMessage(QStringLiteral("Estos documentos ya estaban cobrados y no se modificaron: ") +
                                skipped.join(QStringLiteral(", ")),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        reloadRequested_ = true;
    }
    Refresh();
}

void WWPCONTROLCOBRANZAVW::UndoCollection()
{
    takeFocused();
    // The account that logged in, never one the user can edit.
    if (!col::MayUndoCollections(qv::security::Session::Account())) {
        qv::ShowMessage(QStringLiteral("No cuenta con los privilegios suficientes."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        Refresh();
        return;
    }
    if (qv::ShowMessage(QStringLiteral("¿Está seguro de marcar las facturas seleccionadas como NO cobradas?"),
                        qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) != qv::MsgAnswer::Yes) {
        Refresh();
        return;
    }
    // One press, one unit of work: every marked row or none.
    qv::screens::Trapped([&] { col::UndoCollection(markedDocuments()); });
    reloadRequested_ = true;
    Refresh();
}

void WWPCONTROLCOBRANZAVW::ClearReview()
{
    takeFocused();
    for (const col::ListedDocument& d : markedDocuments()) {
        if (closeRequested())
            break;
        qv::screens::Trapped([&] { col::ClearReview(d); });
        qv::ShowMessage(QStringLiteral("La factura ya no tiene fecha de revisión..."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    }
    reloadRequested_ = true;
    Refresh();
}

void WWPCONTROLCOBRANZAVW::AssignReview()
{
    takeFocused();
    WASIGNARFECHAREVISION dialog;
    qv::Date date;
    short event = 0;
    dialog.QVObjDsp(date, event);
    if (event == 1) {
        // every row of the list, whether the grid has shown it yet or not
        for (const col::ListedDocument& d : markedDocuments()) {
            if (closeRequested())
                break;
            qv::screens::Trapped([&] { col::AssignReview(d, date); });
        }
        reloadRequested_ = true;
    }
    Refresh();
}

void WWPCONTROLCOBRANZAVW::CancelDocuments()
{
    takeFocused();
    QStringList notOwn;
    for (const col::ListedDocument& d : markedDocuments()) {
        if (closeRequested())
            break;
        // The commercial system cancels its own invoices: only own documents here.
        if (!d.own) {
            notOwn << d.Label();
            continue;
        }
        WWPCANCELAFACT screen;
        col::OwnKey k = d.ownKey;
        screen.QVObjDsp(k.branch, k.unit, k.series, k.folio, k.tipdoc, k.warehouse, k.tipcte);
    }
    if (!notOwn.isEmpty())
        qv::ShowMessage(QStringLiteral("Sólo se cancelan aquí documentos propios; no se modificaron: ") +
                            notOwn.join(QStringLiteral(", ")),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    reloadRequested_ = true;
    Refresh();
}

// --- outputs -------------------------------------------------------------------

void WWPCONTROLCOBRANZAVW::PrintOrExport()
{
    takeFocused();
    WWPSELECTFORMATO dialog;
    short format = 0;
    dialog.QVObjDsp(format);
    if (format == 1)
        ExportWorkbook();
    else if (format > 1)
        PrintReport();
    else
        Refresh();
}

void WWPCONTROLCOBRANZAVW::ExportWorkbook()
{
    takeFocused();
    loadRest();
    // The query panel proposes the last file; the others start empty.
    if (variant_ != Variant::Query)
        exportName_.clear();
    QString folder = exportName_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                           : QFileInfo(exportName_).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();   // never a folder the dialog would take for the file's name
    QString chosen;
    QVCMDDLG_MOD::SaveFileDialog(chosen, folder, QFileInfo(exportName_).fileName(), QStringLiteral("xlsx"),
                                 QStringLiteral("Enviar a Excel"));
    const QString path = col::WorkbookPath(chosen);
    if (path.isEmpty()) {
        Refresh();
        return;
    }
    // The dialog asked about the name it gave; a name the extension was added
    // to is asked about here.
    if (path != chosen.trimmed() && QFileInfo::exists(path)
        && qv::ShowMessage(QStringLiteral("El archivo %1 ya existe. ¿Desea reemplazarlo?")
                               .arg(QDir::toNativeSeparators(path)),
                           qv::MsgButtons::YesNo, qv::MsgIcon::Question) != qv::MsgAnswer::Yes) {
        Refresh();
        return;
    }
    exportName_ = path;
    // every row of the list, in the grid's order
    QList<Bookmark> rows;
    for (int r = 0; r < model_->rowCount(); ++r)
        rows << model_->bookmarkAt(r);
    qv::workbook::Workbook book;
    col::FillWorkbook(book,
                      variant_ == Variant::Collections ? col::ExportLayout::Collections
                      : variant_ == Variant::FollowUp  ? col::ExportLayout::FollowUp
                                                       : col::ExportLayout::Query,
                      store_, rows);
    QString error;
    if (book.Save(path, &error))
        qv::ShowMessage(QStringLiteral("El archivo fue generado exitosamente en ") + QDir::toNativeSeparators(path),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else
        qv::ShowMessage(QStringLiteral("No se pudo generar el archivo ") + QDir::toNativeSeparators(path) +
                            QStringLiteral(": ") + error,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    Refresh();
}

void WWPCONTROLCOBRANZAVW::PrintReport()
{
    takeFocused();
    col::ReportBounds r;
    r.sisLo = b_.sisLo;
    r.sisHi = b_.sisHi;
    r.fecIni = b_.fecIni;
    r.fecFin = b_.fecFin;
    r.sucLo = b_.sucLo;
    r.sucHi = b_.sucHi;
    r.uopLo = b_.uopLo;
    r.uopHi = b_.uopHi;
    r.stLo = b_.stLo;
    r.stHi = b_.stHi;
    r.serLo = b_.serLo;
    r.serHi = b_.serHi;
    r.folLo = b_.folLo;
    r.folHi = b_.folHi;
    r.canLo = b_.canLo;
    r.canHi = b_.canHi;
    r.docLo = b_.docLo;
    r.docHi = b_.docHi;
    r.cteLo = b_.cteLo;
    r.cteHi = b_.cteHi;
    qv::screens::Trapped([&] {
        if (variant_ == Variant::Collections)
            RRPTCOBROFACTURACION_MOD::Execute(r);
        else
            PREPORTEPDF_MOD::Execute(r);
    });
    Refresh();
}

void WWPCONTROLCOBRANZAVW::QVMoveMnu(int n)
{
    actions_.Guard([&] {
        if (n == 4)
            Reload();
        else if (n == 7)
            Refresh();
    });
}

bool WWPCONTROLCOBRANZAVW::QVKeyDown(QKeyEvent* e)
{
    if (actions_.Busy())
        return false;
    if (e->key() == Qt::Key_F5) {
        actions_.Guard([this] { Reload(); });
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        actions_.Guard([this] {
            takeFocused();
            Refresh();
        });
        return true;
    }
    return false;
}

bool WWPCONTROLCOBRANZAVW::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && !actions_.Busy() && isOpen()) {
        Refresh();
    } else if (auto* list = qobject_cast<QComboBox*>(watched);
               list && event->type() == QEvent::FocusOut && isOpen() && form_->Widget(list->objectName()) == list) {
        // a list left: what it shows is its filter
        form_->TakeAll();
        storeField(list->objectName());
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue

// The marks of the contra-recibos to pay and their publication at Nacional
// Financiera, on both engines: three suppliers of this file (active, payment
// blocked, inactive) and contra-recibos in every state of publication.

#include "tests/payables/WeeksSums.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/selection/PCPEXPCRFACTORAJE_MOD.h"
#include "payables/selection/PCPSELECCION_MOD.h"
#include "payables/selection/PCPSELMAS_MOD.h"
#include "payables/selection/SelectionKey.h"
#include "payables/selection/WSELEC01.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kActive = 9701, kBlocked = 9702, kInactive = 9703;
constexpr short kYear = 2025;

const QString kClosing = u"Termino el proceso de selección y asignación de Folios a contra recibos para publicar en "
                         "NAFIN con un total de %1 contra recibos. y un importe de %2"_s;

struct Cr {
    std::int32_t number;
    std::int32_t supplier = kActive;
    const char* iden = "C";
    short flow = 1;
    short selected = 1;
    const char* received = "2025-11-03";
    const char* due = "2025-12-10";
    const char* published = "0001-01-01";
    const char* paper = " ";
    const char* status = "C";
    const char* factored = "S";
    const char* pay = " ";
    const char* total = "1000.00";
};

class PaymentSelection : public zeptest::ScreenTest {
protected:
    PaymentSelection() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s}}) {}

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QStringList sql;
        for (std::int32_t s : {kActive, kBlocked, kInactive}) {
            sql << u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(s)
                << u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(s)
                << u"DELETE FROM ZEP.PROV WHERE provnum = %1"_s.arg(s);
        }
        sql << u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'ACTIVO SA', 0)"_s.arg(kActive)
            << u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'BLOQUEADO SA', 1)"_s.arg(kBlocked)
            << u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'INACTIVO SA', 5)"_s.arg(kInactive);
        Exec(sql);
    }

    void Add(const Cr& c) { Exec({Insert(c)}); }
    // The five totals as the panel shows them, in one line.
    static QString Totals(payables::WSELEC01& panel)
    {
        QStringList out;
        for (const char* f : {"edtQVVTotalneto", "edtQVVTotal", "edtQVVTotalfact", "edtQVVTotalnafin",
                              "edtQVVTotalpapel"})
            out << zeptest::LineEdit(&panel, QString::fromLatin1(f))->text().trimmed();
        return out.join(u' ');
    }
    // The default user's list of 120 contra-recibos of 2.00 numbered after
    // `base`, longer than the grid's first page; the first three to be paid.
    void AddPagedList(int base)
    {
        Use({u"Default"_s});
        QStringList rows;
        for (int n = 1; n <= 120; ++n)
            rows << Insert({.number = base + n, .pay = n <= 3 ? "S" : " ", .total = "2.00"});
        Exec(rows);
    }
    // An unpublished one carries a bank that its publication clears; a
    // published one carries none (a bank on it says the bank discounted it).
    static QString Insert(const Cr& c)
    {
        const bool published = QLatin1String(c.published) != QLatin1String("0001-01-01");
        return {QStringLiteral("INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "
                             "corestat, coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot, coreflujo, "
                             "corefpago, corevennafin, coredescontado, corefpagobco, corepapel, corefacto, corepaga, "
                             "corebanco, corefolio) VALUES (%1, 1, 1, 1, %2, 45, %3, '%4', %5, '%6 00:00:00', '%7', "
                             "'%8 00:00:00', '%9 00:00:00', %10, %11, '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
                             "'0001-01-01 00:00:00', '0001-01-01 00:00:00', '%12', '%13', '%14', %15, 0)")
                  .arg(kYear)
                  .arg(c.supplier)
                  .arg(c.number)
                  .arg(QLatin1String(c.status))
                  .arg(c.selected)
                  .arg(QLatin1String(c.published), QLatin1String(c.iden), QLatin1String(c.received),
                       QLatin1String(c.due), QLatin1String(c.total))
                  .arg(c.flow)
                  .arg(QLatin1String(c.paper), QLatin1String(c.factored), QLatin1String(c.pay))
                  .arg(published ? 0 : 7)};
    }
    void Line(std::int32_t cr, short linea, short term, const char* invoice = "F-1", const char* uuid = "UUID-1",
              short type = 1, const char* status = "I")
    {
        Exec({QStringLiteral("INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, "
                             "notent, linea, crecib, status1, dplazo, factur, FacturUUID) VALUES (%1, 1, 1, 1, %2, "
                             "'A01', %3, %4, %5, %4, '%6', %7, '%8', '%9')")
                  .arg(kYear)
                  .arg(kActive)
                  .arg(type)
                  .arg(cr)
                  .arg(linea)
                  .arg(QLatin1String(status))
                  .arg(term)
                  .arg(QLatin1String(invoice), QLatin1String(uuid))});
    }
    QString Col(std::int32_t cr, const QString& column)
    {
        const QString v = Peek(u"SELECT %1 FROM ZEP.CORE1 WHERE anio = %2 AND corenume = %3 AND provnum IN (%4, %5, %6)"_s
                                   .arg(column)
                                   .arg(kYear)
                                   .arg(cr)
                                   .arg(kActive)
                                   .arg(kBlocked)
                                   .arg(kInactive));
        return column.startsWith(u"core"_s) && v.size() >= 19 && v[4] == u'-' ? v.left(10) : v.trimmed();
    }
    // The contra-recibos of this file published with folio 77, in number order.
    QString Published()
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corefolio = 77 AND provnum IN (%1, %2, %3)"_s
                        .arg(kActive)
                        .arg(kBlocked)
                        .arg(kInactive));
    }
    QString Publish(short payment, short publishBy = 1, std::int32_t provnum = 0, short option = 1,
                    short preview = 0)
    {
        messages.clear();
        PCPEXPCRFACTORAJE_MOD::Execute(option, 77, qv::Date::fromYmd(2025, 12, 1), qv::Date::fromYmd(2025, 12, 31),
                                       qv::Date::fromYmd(2025, 12, 5), qv::Date::fromYmd(2026, 1, 20), payment,
                                       preview, publishBy, provnum);
        return messages.join(u'|');
    }
    static QString Closing(int count, const char* total) { return kClosing.arg(count).arg(QLatin1String(total)); }

    // One of each state: open and selected central (1), local (2), DAZ (3);
    // already published (4); blocked (5) and inactive (6) suppliers; received
    // on the cut-off day (7); not selected (8); due outside the range (9);
    // discounted (10); paid (11).
    void Everything()
    {
        Use({u"Default"_s});
        Add({.number = 9101});
        Add({.number = 9102, .iden = "L", .total = "200.00"});
        Add({.number = 9103, .flow = 5, .total = "30.00"});
        Add({.number = 9104, .published = "2025-11-20"});
        Add({.number = 9105, .supplier = kBlocked});
        Add({.number = 9106, .supplier = kInactive});
        Add({.number = 9107, .received = "2007-08-30"});
        Add({.number = 9108, .selected = 0});
        Add({.number = 9109, .due = "2026-01-05"});
        Add({.number = 9110});
        Exec({u"UPDATE ZEP.CORE1 SET coredescontado = '2025-11-25 00:00:00' WHERE corenume = 9110"_s});
        Add({.number = 9111, .status = "P"});
    }

    // The panel opened at branch 1 unit 1 as the clerk opens it, the year
    // and week 45 typed (not yet read).
    void OpenOnWeek45(payables::WSELEC01& panel)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        panel.QVObjDsp(branch, unit);
        Pump();
        ASSERT_TRUE(panel.isOpen());
        zeptest::Type(&panel, u"edtQVVAnio"_s, QString::number(kYear));
        zeptest::Type(&panel, u"edtQVVPeriodo"_s, u"45"_s);
        zeptest::Type(&panel, u"edtQVVPeriodo1"_s, u"45"_s);
    }

    // Opened on week 45 and its list read (F5's button).
    void ListWeek45(payables::WSELEC01& panel)
    {
        OpenOnWeek45(panel);
        if (HasFatalFailure())
            return;
        zeptest::Press(&panel, u"qvBtn54"_s);
        Pump();
    }
};

// The combinations the publication does not serve change nothing and close
// with a count of 0.
TEST_P(PaymentSelection, UnservedCombinationsPublishNothing)
{
    Everything();
    const struct {
        short payment, publishBy;
        std::int32_t provnum;
        short option;
        QString message;
    } cases[] = {
        {1, 3, 0, 1, u"Opción con bloqueo"_s},
        {2, 3, 0, 1, u"Opción con bloqueo"_s},
        {3, 1, 0, 1, u"Seleccione una opción valida..."_s},
        {1, 2, 0, 1, u"Seleccione una opción valida..."_s},
        {1, 1, kActive, 1, u"Seleccione una opción valida..."_s},
        {4, 3, kActive, 1, u"Seleccione una opción valida..."_s},
        {1, 1, 0, 0, u"Seleccione una opción valida..."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.payment << "/" << c.publishBy << "/" << c.provnum << "/" << c.option);
        EXPECT_EQ(Publish(c.payment, c.publishBy, c.provnum, c.option),
                  c.message + u"|"_s + Closing(0, "         0"));
        EXPECT_EQ(Published(), u"0"_s);
    }
}

// Each kind of payment publishes its own open, selected, unpublished
// contra-recibos received after the cut-off and due inside the range, its
// suppliers not blocked nor inactive; "Local" the branch ones.
TEST_P(PaymentSelection, EachKindOfPaymentPublishesItsOwn)
{
    const struct {
        short payment, publishBy;
        std::int32_t provnum;
        QList<int> published;
        const char* total;
    } cases[] = {
        {1, 1, 0, {9101}, "      1000"},
        {2, 1, 0, {9102}, "       200"},
        {4, 1, 0, {9101, 9102, 9103}, "      1230"},
        {1, 2, kActive, {9101}, "      1000"},
        {2, 2, kActive, {9102}, "       200"},
        {4, 2, kBlocked, {}, "         0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.payment << "/" << c.publishBy << "/" << c.provnum);
        Everything();
        EXPECT_EQ(Publish(c.payment, c.publishBy, c.provnum, 1, 1), Closing(int(c.published.size()), c.total));
        EXPECT_EQ(Published(), u"0"_s) << "the preview changes nothing";
        EXPECT_EQ(Publish(c.payment, c.publishBy, c.provnum), Closing(int(c.published.size()), c.total));
        EXPECT_EQ(Published(), QString::number(c.published.size()));
        for (int cr : c.published) {
            EXPECT_EQ(Col(cr, u"corepublicado"_s), u"2025-12-05"_s) << cr;
            EXPECT_EQ(Col(cr, u"corevennafin"_s), u"2026-01-20"_s) << cr;
            EXPECT_EQ(Col(cr, u"corebanco"_s), u"0"_s) << cr;
        }
        EXPECT_EQ(Col(9104, u"corepublicado"_s), u"2025-11-20"_s);
        EXPECT_EQ(Col(9105, u"corebanco"_s), u"7"_s);
        EXPECT_EQ(Publish(c.payment, c.publishBy, c.provnum), Closing(0, "         0")) << "a second run";
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum IN (%1, %2, %3)"_s.arg(kActive).arg(kBlocked).arg(kInactive)});
    }
}

// A contra-recibo another path holds for payment is not published to the
// bank, which could discount it: in a payment request, with a cheque or a
// ZAVOD voucher paying its supplier; each is named to the clerk, the others
// published. Marked to pay in no request yet it holds nothing.
TEST_P(PaymentSelection, AContraReciboHeldForPaymentIsNotPublished)
{
    Use({u"Default"_s});
    Add({.number = 9301});
    Add({.number = 9302, .pay = "S"});
    Add({.number = 9303});
    Add({.number = 9304});
    Add({.number = 9305, .pay = "S"});
    Exec({u"UPDATE ZEP.CORE1 SET coresolicitud = 501 WHERE corenume = 9302"_s,
          u"UPDATE ZEP.CORE1 SET corenuche = 778899 WHERE corenume = 9303"_s,
          u"UPDATE ZEP.CORE1 SET corecegap = 7001 WHERE corenume = 9304"_s});
    const QStringList told = Publish(1).split(u'\n');
    ASSERT_EQ(told.size(), 4) << told.join(u'\n').toStdString();
    EXPECT_EQ(told[0], Closing(2, "      2000"));
    EXPECT_TRUE(told[1].startsWith(u"El contra recibo 9302 está en la solicitud de pago 501"_s)) << told[1].toStdString();
    EXPECT_TRUE(told[2].startsWith(u"El contra recibo 9303 "_s)) << told[2].toStdString();
    EXPECT_TRUE(told[3].startsWith(u"El contra recibo 9304 "_s)) << told[3].toStdString();
    for (int cr : {9301, 9305})
        EXPECT_EQ(Col(cr, u"corefolio"_s), u"77"_s) << cr;
    for (int cr : {9302, 9303, 9304}) {
        EXPECT_EQ(Col(cr, u"corefolio"_s), u"0"_s) << cr;
        EXPECT_EQ(Col(cr, u"corepublicado"_s), u"0001-01-01"_s) << cr;
    }
}

// The NAFIN due date by rule: the contra-recibo's own due date (2), that date
// plus 28 days when its delivery notes run 20 days (3), and the paper-marked
// contra-recibos published alone.
TEST_P(PaymentSelection, NafinDueDateRulesAndPaperMarked)
{
    Use({u"Default"_s});
    Add({.number = 9201, .due = "2025-12-15"});
    Line(9201, 1, 30);
    Line(9201, 2, 20);
    Add({.number = 9202, .due = "2025-12-15"});
    Line(9202, 1, 30);
    Add({.number = 9203, .due = "2025-12-15"});
    Publish(1, 1, 0, 3);
    EXPECT_EQ(Col(9201, u"corevennafin"_s), u"2026-01-12"_s);
    EXPECT_EQ(Col(9202, u"corevennafin"_s), u"2025-12-15"_s);
    EXPECT_EQ(Col(9203, u"corevennafin"_s), u"2025-12-15"_s);

    Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kActive)});
    Add({.number = 9204, .paper = "S", .total = "1234.40"});
    Add({.number = 9205});
    EXPECT_EQ(Publish(4, 3, 0, 2), Closing(1, "      1234"));
    EXPECT_EQ(Col(9204, u"corevennafin"_s), u"2025-12-10"_s);
    EXPECT_EQ(Col(9205, u"corepublicado"_s), u"0001-01-01"_s);
}

// The pay, paper and publication marks of one contra-recibo.
TEST_P(PaymentSelection, OneContraReciboMarks)
{
    Use({u"Default"_s});
    Add({.number = 9301, .selected = 0, .published = "2025-11-20"});   // open, factored, published
    Add({.number = 9302, .selected = 0});                                // open, not published
    Add({.number = 9303, .published = "2025-11-20", .status = "P", .factored = " "});   // paid, not factored
    Add({.number = 9304, .supplier = kInactive, .published = "2025-11-20"});
    Add({.number = 9305, .selected = 0, .published = "2025-11-20", .factored = " "});
    Add({.number = 9306, .selected = 0, .status = "P"});
    const QString blocked = u"Proveedor bloqueado, el contra recibo NO se puede seleccionar. Favor de comunicarse a "
                            "Tesorería de Oficinas Centrales con el Coordinador de Cuentas por Pagar."_s;
    const QString incomplete = u"No puede autorizar el contra recibo para su publicación. Antes debe revisar que "
                               "todos los documentos incluyan su factura correspondiente y que exista "
                               "disponibilidad presupuestal."_s;
    Line(9302, 1, 20, "F-1", "UUID-1");
    Line(9302, 2, 20, "F-2", " ", 22);      // a type left out of the check
    Line(9302, 3, 20, " ", "UUID-3", 1, "P");   // a line not issued
    Line(9305, 1, 20, "F-1", " ");
    const struct {
        short action;
        std::int32_t cr, supplier;
        const char *paga, *papel;
        short selec;
        const char* column;
        const char* expected;
        QString message;
    } cases[] = {
        {1, 9301, kActive, "S", " ", 0, "corepaga", "S", {}},
        {1, 9301, kActive, " ", " ", 0, "corepaga", "", {}},
        {1, 9302, kActive, "S", " ", 0, "corepaga", "", {}},
        {1, 9305, kActive, "S", " ", 0, "corepaga", "", {}},
        {1, 9304, kInactive, "S", " ", 0, "corepaga", "", blocked},
        {4, 9303, kActive, "S", " ", 0, "corepaga", "S", {}},
        {4, 9301, kActive, "S", " ", 0, "corepaga", "", {}},
        {2, 9302, kActive, " ", "S", 0, "corepapel", "S", {}},
        {2, 9306, kActive, " ", "S", 0, "corepapel", "", {}},
        {3, 9302, kActive, " ", " ", 1, "coreselec", "1", {}},
        {3, 9305, kActive, " ", " ", 1, "coreselec", "0", incomplete},
        {3, 9304, kInactive, " ", " ", 0, "coreselec", "1", {}},
        {5, 9301, kActive, "S", " ", 0, "corepaga", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << "/" << c.cr);
        messages.clear();
        PCPSELECCION_MOD::Execute(c.action, kYear, 1, 1, 1, c.supplier, 45, c.cr, QLatin1String(c.paga),
                                  QLatin1String(c.papel), c.selec);
        EXPECT_EQ(Col(c.cr, QLatin1String(c.column)), QLatin1String(c.expected));
        EXPECT_EQ(messages.join(u'|'), c.message);
    }
}

// The panel's three actions are in the menu under the actions, each enabled
// exactly while its button is: publication at the central office only, the
// mass marks for the accounts that may use them.
TEST_P(PaymentSelection, TheMenuOffersTheThreeActionsAsTheButtonsDo)
{
    const struct {
        const char* id;
        const char* button;
    } entries[] = {{"Publicacion_total", "Btn_publicacion"}, {"Marcar_Pago", "Btn_marca_pago"},
                   {"Quitar_marca", "Btn_quitar_marca"}};
    for (const short branch : {short(1), short(2)}) {
        SCOPED_TRACE(branch);
        payables::WSELEC01 panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short unit = 1, at = branch;
        panel.QVObjDsp(at, unit);
        Pump();
        ASSERT_TRUE(panel.isOpen());
        qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
        const int actions = mb.GetLevel(u"Qv_actions"_s);
        for (const auto& e : entries) {
            SCOPED_TRACE(e.id);
            ASSERT_GT(mb.GetLevel(QString::fromLatin1(e.id)), 0);
            auto* button = panel.findChild<QPushButton*>(QString::fromLatin1(e.button));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(mb.Enabled(QString::fromLatin1(e.id)), button->isEnabled());
        }
        EXPECT_GT(actions, 0);
        EXPECT_EQ(mb.Enabled(u"Publicacion_total"_s), branch == 1);
        panel.Unload();
        Pump();
    }
}

// The mass pay mark: published factored contra-recibos of the filters, the
// blocked and inactive suppliers' passed over; its removal takes them all.
TEST_P(PaymentSelection, MassPayMarkAndItsRemoval)
{
    Use({u"Default"_s});
    Add({.number = 9401, .published = "2025-11-20"});
    Add({.number = 9402, .supplier = kBlocked, .published = "2025-11-20", .pay = "S"});
    Add({.number = 9403, .supplier = kInactive, .published = "2025-11-20"});
    Add({.number = 9404});                                                   // not published
    Add({.number = 9405, .published = "2025-11-20", .factored = " "});
    Add({.number = 9406, .flow = 5, .published = "2025-11-20"});
    Add({.number = 9407, .iden = "L", .published = "2025-11-20"});
    const auto marks = [&] {
        QStringList m;
        for (int cr = 9401; cr <= 9407; ++cr)
            m << Col(cr, u"corepaga"_s);
        return m.join(u',');
    };
    PCPSELMAS_MOD::Execute(u"S"_s, kYear, 0, 0, 44, 46, 0, 0, u"C"_s, u"C"_s, 1);
    EXPECT_EQ(marks(), u"S,S,,,,,"_s);
    PCPSELMAS_MOD::Execute(u"S"_s, kYear, 0, 0, 44, 46, 0, 0, u"C"_s, u"C"_s, 3);
    PCPSELMAS_MOD::Execute(u"S"_s, kYear, 0, 0, 46, 47, 0, 0, u"C"_s, u"C"_s, 5);
    PCPSELMAS_MOD::Execute(u"X"_s, kYear, 0, 0, 44, 46, 0, 0, u"C"_s, u"C"_s, 1);
    EXPECT_EQ(marks(), u"S,S,,,,,"_s);
    PCPSELMAS_MOD::Execute(u"S"_s, kYear, 1, 1, 45, 45, 1, kActive, u"C"_s, u"C"_s, 5);
    EXPECT_EQ(marks(), u"S,S,,,,S,"_s);
    PCPSELMAS_MOD::Execute(u"Q"_s, kYear, 0, 0, 1, 53, 0, 0, u"C"_s, u"C"_s, 1);
    EXPECT_EQ(marks(), u",,,,,S,"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // The blocked supplier named: passed over and told, as his box's leave
    // tells; the inactive one named is passed over without a word, as there.
    PCPSELMAS_MOD::Execute(u"S"_s, kYear, 0, 0, 44, 46, 1, kBlocked, u"C"_s, u"C"_s, 1);
    PCPSELMAS_MOD::Execute(u"S"_s, kYear, 0, 0, 44, 46, 1, kInactive, u"C"_s, u"C"_s, 1);
    EXPECT_EQ(marks(), u",,,,,S,"_s);
    EXPECT_EQ(messages, QStringList{payables::selection::BlockedSupplierText()});
}

// The selection panel shows the first page of a long list and its totals
// over the whole selection, the unit missing from the catalog left out of
// "Consulta:"; each combination of filters reads its own rows; the grid
// scrolled to its end shows the next page.
TEST_P(PaymentSelection, ThePanelPagesItsListAndAddsUpTheWholeSelection)
{
    Use({u"Default"_s});
    QStringList rows;
    for (int n = 1; n <= 250; ++n)
        rows << Insert({.number = 10000 + n, .paper = n <= 10 ? "S" : " ", .pay = n <= 40 ? "S" : " ",
                        .total = "2.00"});
    for (int n = 1; n <= 5; ++n)
        rows << Insert({.number = 10500 + n, .supplier = kBlocked, .selected = 0, .total = "2.00"});
    // One of them paid by VAT (not NAFIN), one of a unit the catalog lacks.
    rows << u"UPDATE ZEP.CORE1 SET coreiva = 0.32 WHERE corenume = 10001"_s
         << u"UPDATE ZEP.CORE1 SET emprsuc = 8 WHERE corenume = 10250"_s;
    // A short week, read whole: marked every way, paid by VAT, of the
    // missing unit, and unmarked.
    rows << Insert({.number = 10601, .paper = "S", .pay = "S", .total = "3.00"})
         << Insert({.number = 10602, .pay = "S", .total = "3.00"})
         << Insert({.number = 10603, .selected = 0, .total = "3.00"})
         << Insert({.number = 10604, .selected = 0, .total = "3.00"})
         << u"UPDATE ZEP.CORE1 SET periodo = 46 WHERE corenume IN (10601, 10602, 10603, 10604)"_s
         << u"UPDATE ZEP.CORE1 SET coreiva = 0.32 WHERE corenume = 10602"_s
         << u"UPDATE ZEP.CORE1 SET emprsuc = 8 WHERE corenume = 10603"_s;
    Exec(rows);

    payables::WSELEC01 panel;
    OpenOnWeek45(panel);
    if (HasFatalFailure())
        return;
    const auto shown = [&](const char* field) {
        return zeptest::LineEdit(&panel, QString::fromLatin1(field))->text().trimmed();
    };
    struct Case {
        const char* what;
        std::function<void()> filter;
        int rows;   // rows of the first page
        const char* consulta;
        const char* selected;
        const char* published;
        const char* nafin;
        const char* paper;
    };
    const Case cases[] = {
        {"every supplier", [] {}, 100, "508.00", "80.00", "500.00", "78.00", "20.00"},
        {"one supplier", [&] {
             zeptest::Choose(&panel, u"cmbQVVProvcls"_s, 0);
             Pump();
             zeptest::Type(&panel, u"edtQVVProvnum"_s, QString::number(kActive));
         }, 100, "498.00", "80.00", "500.00", "78.00", "20.00"},
        // the supplier's box left by the click on the button tells the block:
        // the message takes that click
        {"the blocked supplier", [&] {
             zeptest::Type(&panel, u"edtQVVProvnum"_s, QString::number(kBlocked));
             messages.clear();
             zeptest::Press(&panel, u"qvBtn54"_s);
             EXPECT_EQ(messages, QStringList{payables::selection::BlockedSupplierText()});
         }, 5,
         "10.00", "0.00", "0.00", "0.00", "0.00"},
        {"every supplier of the unit", [&] {
             zeptest::Choose(&panel, u"cmbQVVProvcls"_s, 1);
             Pump();
             zeptest::Choose(zeptest::ComboBox(&panel, u"dynQVVSucursal"_s), u"OFICINAS CENTRALES"_s);
             Pump();
             zeptest::Choose(zeptest::ComboBox(&panel, u"cmbQVVUnidad"_s), u"Unidad Central"_s);
         }, 100, "508.00", "80.00", "498.00", "78.00", "20.00"},
        {"the DAZ programme", [&] { zeptest::Choose(zeptest::ComboBox(&panel, u"cmbQVVPrograma"_s), u"DAZ"_s); }, 0, "0.00", "0.00",
         "0.00", "0.00", "0.00"},
        {"a short week of every unit", [&] {
             zeptest::Choose(zeptest::ComboBox(&panel, u"cmbQVVPrograma"_s), u"OTROS"_s);
             Pump();
             zeptest::Choose(zeptest::ComboBox(&panel, u"cmbQVVUnidad"_s), u"TODAS LAS UNIDADES"_s);
             Pump();
             zeptest::Type(&panel, u"edtQVVPeriodo"_s, u"46"_s);
             zeptest::Type(&panel, u"edtQVVPeriodo1"_s, u"46"_s);
         }, 4, "9.00", "6.00", "6.00", "3.00", "3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.filter();
        Pump();
        zeptest::Press(&panel, u"qvBtn54"_s);
        Pump();
        EXPECT_EQ(panel.Model()->rowCount(), c.rows);
        EXPECT_EQ(shown("edtQVVTotalneto"), QString::fromLatin1(c.consulta));
        EXPECT_EQ(shown("edtQVVTotal"), QString::fromLatin1(c.selected));
        EXPECT_EQ(shown("edtQVVTotalfact"), QString::fromLatin1(c.published));
        EXPECT_EQ(shown("edtQVVTotalnafin"), QString::fromLatin1(c.nafin));
        EXPECT_EQ(shown("edtQVVTotalpapel"), QString::fromLatin1(c.paper));
    }

    // The first filters again: the grid scrolled to its end reads on.
    zeptest::Type(&panel, u"edtQVVPeriodo"_s, u"45"_s);
    zeptest::Type(&panel, u"edtQVVPeriodo1"_s, u"45"_s);
    Pump();
    zeptest::Press(&panel, u"qvBtn54"_s);
    Pump();
    QTableView* grid = panel.Grid();
    grid->setFocus();
    grid->setCurrentIndex(panel.Model()->index(0, payables::WSELEC01::ColCorenume));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    Pump();
    EXPECT_GT(panel.Model()->rowCount(), 100);
    panel.Unload();
    Pump();
}

// A tick while the list is still being read: the row shows what was stored
// and the totals change by its amount at once; the grid scrolled to its end
// then reads the rest of the list after it, in order and each row once.
TEST_P(PaymentSelection, ATickKeepsTheListReadingOnInOrder)
{
    Use({u"Default"_s});
    QStringList rows;
    for (int n = 1; n <= 230; ++n)
        rows << Insert({.number = 20000 + n, .published = n == 3 ? "2025-11-20" : "0001-01-01",
                        .total = n == 3 ? "7.00" : "2.00"});
    Exec(rows);

    payables::WSELEC01 panel;
    ListWeek45(panel);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(panel.Model()->rowCount(), 100);
    QTableView* grid = panel.Grid();
    const auto number = [&](int row) {
        return panel.Model()->index(row, payables::WSELEC01::ColCorenume).data().toString().trimmed().toInt();
    };
    const auto ticked = [&](int row, int column) {
        return panel.Model()->index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    const auto totals = [&] { return Totals(panel); };
    EXPECT_EQ(totals(), u"465.00 0.00 465.00 0.00 0.00"_s);
    const struct {
        const char* what;
        int row, column;
        bool shown;   // the box after the tick
        const char* totals;
        const char* stored;   // the column of the mark, as stored
    } cases[] = {
        {"paper marked", 1, payables::WSELEC01::ColCorepapel, true, "465.00 0.00 465.00 0.00 2.00", "S"},
        {"to pay, not published: refused", 4, payables::WSELEC01::ColCorepaga, false,
         "465.00 0.00 465.00 0.00 2.00", ""},
        {"to pay, published", 2, payables::WSELEC01::ColCorepaga, true, "465.00 7.00 465.00 7.00 2.00", "S"},
        {"paper taken back", 1, payables::WSELEC01::ColCorepapel, false, "465.00 7.00 465.00 7.00 0.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int cr = number(c.row);
        zeptest::ClickTick(grid, panel.Model()->index(c.row, c.column));
        Pump();
        EXPECT_EQ(number(c.row), cr);
        EXPECT_EQ(ticked(c.row, c.column), c.shown);
        EXPECT_EQ(totals(), QString::fromLatin1(c.totals));
        EXPECT_EQ(Col(cr, c.column == payables::WSELEC01::ColCorepapel ? u"corepapel"_s : u"corepaga"_s),
                  QLatin1String(c.stored));
        EXPECT_EQ(panel.Model()->rowCount(), 100);
    }

    grid->setFocus();
    grid->setCurrentIndex(panel.Model()->index(0, payables::WSELEC01::ColCorenume));
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        Pump();
    }
    ASSERT_EQ(panel.Model()->rowCount(), 230);
    for (int r = 0; r < 230; ++r)
        ASSERT_EQ(number(r), 20001 + r) << r;
    EXPECT_TRUE(ticked(2, payables::WSELEC01::ColCorepaga));
    panel.Unload();
    Pump();
}

// Each row shows the names of its branch, unit and paying bank whichever
// reading brought it: the first page, the row read again after a tick, and
// the rows read on after it; a unit missing from the catalog shows neither
// branch nor unit, a bank missing from it no name.
TEST_P(PaymentSelection, EachRowShowsItsBranchUnitAndBankOnEveryReading)
{
    Use({u"Default"_s});
    QStringList rows;
    for (int n = 1; n <= 110; ++n)
        rows << Insert({.number = 40000 + n});
    rows << Insert({.number = 40201}) << Insert({.number = 40202}) << Insert({.number = 40203})
         << u"UPDATE ZEP.CORE1 SET corebanco = 10 WHERE corenume = 40001"_s
         << u"UPDATE ZEP.CORE1 SET emprsuc = 8, corebanco = 21 WHERE corenume = 40201"_s
         << u"UPDATE ZEP.CORE1 SET emprempr = 5, corebanco = 10 WHERE corenume = 40202"_s
         << u"UPDATE ZEP.CORE1 SET emprempr = 5, corebanco = 99 WHERE corenume = 40203"_s;
    Exec(rows);

    payables::WSELEC01 panel;
    ListWeek45(panel);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(panel.Model()->rowCount(), 100);
    using W = payables::WSELEC01;
    const auto names = [&](int row) {
        QStringList out;
        for (int column : {W::ColSucDesc, W::ColUopRazon, W::ColCorebanco})
            out << panel.Model()->index(row, column).data().toString().trimmed();
        return out.join(u'|');
    };
    const QString central = u"|d Central|NACIONAL FINANCIERA"_s;
    EXPECT_EQ(names(0), central);
    EXPECT_EQ(names(1), u"|d Central|"_s);   // bank 7, not in the catalog

    // The tick reads its row again, and the rows after the page are read on.
    zeptest::ClickTick(panel.Grid(), panel.Model()->index(0, W::ColCorepapel));
    Pump();
    EXPECT_EQ(Col(40001, u"corepapel"_s), u"S"_s);
    EXPECT_EQ(names(0), central);
    QTableView* grid = panel.Grid();
    grid->setFocus();
    grid->setCurrentIndex(panel.Model()->index(0, W::ColCorenume));
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        Pump();
    }
    ASSERT_EQ(panel.Model()->rowCount(), 113);
    const auto number = [&](int row) {
        return panel.Model()->index(row, W::ColCorenume).data().toString().trimmed().toInt();
    };
    const struct {
        int cr;
        const char* names;
    } tail[] = {
        {40201, "||FACTORAJE DEL BAJIO"},
        {40202, "JALISCO|d Guadalajara|NACIONAL FINANCIERA"},
        {40203, "JALISCO|d Guadalajara|"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tail[i].cr);
        EXPECT_EQ(number(110 + i), tail[i].cr);
        EXPECT_EQ(names(110 + i), QString::fromLatin1(tail[i].names));
    }
    panel.Unload();
    Pump();
}

// The five totals over a list longer than its first page come in a step of
// their own once the grid is shown: F5 pressed again before it takes them
// first, and a panel closed before it drops them (the database written to
// meanwhile, so that they are added up again), the next panel reading and
// adding up as before.
TEST_P(PaymentSelection, TheTotalsFollowTheGridAndAPanelClosedFirstDropsThem)
{
    AddPagedList(30000);
    const auto read = [&](payables::WSELEC01& panel) {
        OpenOnWeek45(panel);
        if (HasFatalFailure())
            return;
        Pump();
        // the button clicked, its events not yet run
        QTest::mouseClick(zeptest::Button(&panel, u"qvBtn54"_s), Qt::LeftButton);
    };
    const QString expected = u"240.00 6.00 240.00 6.00 0.00"_s;
    {
        payables::WSELEC01 panel;
        read(panel);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(panel.Model()->rowCount(), 100);
        EXPECT_TRUE(panel.TotalsPending());
        QTest::mouseClick(zeptest::Button(&panel, u"qvBtn54"_s), Qt::LeftButton);   // again, at once
        EXPECT_EQ(panel.Model()->rowCount(), 100);
        Pump();
        EXPECT_FALSE(panel.TotalsPending());
        EXPECT_EQ(Totals(panel), expected);
        panel.Unload();
        Pump();
    }
    // Another program's write (of a date the totals do not depend on; one
    // that leaves the row as it was writes nothing to the file): the totals
    // known are added up again.
    Exec({u"UPDATE ZEP.CORE1 SET corefrxs = '2025-11-04 00:00:00' WHERE corenume = 30001"_s});
    {
        payables::WSELEC01 panel;
        read(panel);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(panel.TotalsPending());
        panel.Unload();
        EXPECT_FALSE(panel.TotalsPending());
        Pump();
    }
    payables::WSELEC01 panel;
    read(panel);
    ASSERT_FALSE(HasFatalFailure());
    Pump();
    EXPECT_EQ(Totals(panel), expected);
    EXPECT_TRUE(panel.Total(1) == qv::Currency::fromText(u"6.00"));
    panel.Unload();
    Pump();
}

// F5 over a selection nothing was written to since its totals were added up
// shows them with the page at once, in this panel or the next one; a write in
// between, by another program or by this one's tick, has them added up again
// from the database. (A server's mark moves with every commit on it, other
// databases' too, as the tests run at once: there the totals shown at once
// are looked for over a few F5 but not required; their amounts are.)
TEST_P(PaymentSelection, AnUnchangedSelectionShowsItsTotalsAtOnceAndAWriteAddsThemUpAgain)
{
    AddPagedList(30000);
    const auto f5 = [](payables::WSELEC01& panel) {
        QTest::mouseClick(zeptest::Button(&panel, u"qvBtn54"_s), Qt::LeftButton);
    };
    // F5 until the totals come with the page (without the step that takes them).
    const bool embedded = GetParam() == qv::data::Engine::Sqlite;
    const auto shownAtOnce = [&](payables::WSELEC01& panel) {
        for (int i = 0; i < 5; ++i) {
            f5(panel);
            const bool atOnce = !panel.TotalsPending();
            Pump();
            if (atOnce)
                return true;
        }
        return !embedded;
    };
    const QString first = u"240.00 6.00 240.00 6.00 0.00"_s;
    {
        payables::WSELEC01 panel;
        OpenOnWeek45(panel);
        ASSERT_FALSE(HasFatalFailure());
        f5(panel);
        EXPECT_TRUE(panel.TotalsPending());
        Pump();
        EXPECT_EQ(Totals(panel), first);
        EXPECT_TRUE(shownAtOnce(panel));
        EXPECT_EQ(Totals(panel), first);
        panel.Unload();
        Pump();
    }
    payables::WSELEC01 panel;
    OpenOnWeek45(panel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shownAtOnce(panel));
    EXPECT_EQ(Totals(panel), first);

    // Another program marks one more for payment.
    Exec({u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE corenume = 30004"_s});
    f5(panel);
    EXPECT_TRUE(panel.TotalsPending());
    Pump();
    EXPECT_EQ(Totals(panel), u"240.00 8.00 240.00 8.00 0.00"_s);

    // This one marks the first row's paper: the totals follow the tick, and
    // the next F5 adds them up again.
    zeptest::ClickTick(panel.Grid(), panel.Model()->index(0, payables::WSELEC01::ColCorepapel));
    Pump();
    EXPECT_EQ(Col(30001, u"corepapel"_s), u"S"_s);
    const QString ticked = u"240.00 8.00 240.00 8.00 2.00"_s;
    EXPECT_EQ(Totals(panel), ticked);
    f5(panel);
    EXPECT_TRUE(panel.TotalsPending());
    Pump();
    EXPECT_EQ(Totals(panel), ticked);
    EXPECT_TRUE(shownAtOnce(panel));
    EXPECT_EQ(Totals(panel), ticked);
    panel.Unload();
    Pump();
}

// A contra-recibo whose supplier is missing from the catalog stays out of
// the list and of its totals wherever the missing number lies: between two
// suppliers of a class, before its first, after its last, or in a class the
// catalog lacks; one of another year changes nothing either. Each comes
// after a reading that found every supplier, written by another program or
// by this one.
TEST_P(PaymentSelection, ASupplierMissingFromTheCatalogStaysOutOfTheTotals)
{
    AddPagedList(31000);
    const auto number = [&](const char* sql) { return Peek(QString::fromLatin1(sql)).trimmed().toInt(); };
    const int first = number("SELECT MIN(provnum) FROM ZEP.PROV WHERE provcls = 1");
    const int last = number("SELECT MAX(provnum) FROM ZEP.PROV WHERE provcls = 1");
    const int lastClass = number("SELECT MAX(provcls) FROM ZEP.PROV");
    ASSERT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(kInactive + 1)).trimmed(),
              u"0"_s);
    ASSERT_LT(lastClass, 98);
    // Every supplier is in the catalog before the first reading.
    Exec({u"DELETE FROM ZEP.CORE1 WHERE NOT EXISTS (SELECT 1 FROM ZEP.PROV T2 WHERE T2.provcls = "
          "ZEP.CORE1.provcls AND T2.provnum = ZEP.CORE1.provnum)"_s});

    payables::WSELEC01 panel;
    OpenOnWeek45(panel);
    ASSERT_FALSE(HasFatalFailure());
    const auto read = [&] {
        zeptest::Press(&panel, u"qvBtn54"_s);
        Pump();
        return Totals(panel);
    };
    const QString expected = u"240.00 6.00 240.00 6.00 0.00"_s;
    EXPECT_EQ(read(), expected);
    struct Missing {
        const char* where;
        int cls, number, year;
        bool thisProgram = false;
    };
    const Missing missing[] = {
        {"between two suppliers", 1, kInactive + 1, kYear},
        {"before the first of its class", 1, first - 1, kYear},
        {"after the last of its class", 1, last + 1, kYear},
        {"of a class the catalog lacks", lastClass + 1, 5, kYear},
        {"of another year", 1, kInactive + 1, kYear + 1},
        {"between two suppliers, by this program", 1, kInactive + 1, kYear, true},
        {"a supplier taken from the catalog, by this program", 1, kInactive, kYear, true},
    };
    int n = 0;
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.where);
        // Only this one is missing: the one before it is taken away first,
        // and the list read with every supplier in the catalog.
        Exec({u"DELETE FROM ZEP.CORE1 WHERE corenume BETWEEN 32000 AND 32999"_s});
        EXPECT_EQ(read(), expected);
        const int cr = 32000 + ++n;
        const QStringList sql = {
            Insert({.number = cr, .paper = "S", .pay = "S", .total = "7.00"}),
            u"UPDATE ZEP.CORE1 SET provcls = %1, provnum = %2, anio = %3 WHERE corenume = %4"_s.arg(m.cls)
                .arg(m.number)
                .arg(m.year)
                .arg(cr)};
        if (!m.thisProgram) {
            Exec(sql);
        } else {
            int k = 0;
            for (const QString& statement : sql)
                EXPECT_EQ(qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"TMISS%1_%2"_s.arg(n).arg(++k),
                                                    u"WSELEC01TEST"_s, statement)
                              .Execute(),
                          0);
            if (m.number == kInactive)
                EXPECT_EQ(qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"TMISSP%1"_s.arg(n), u"WSELEC01TEST"_s,
                                                    u"DELETE FROM ZEP.PROV WHERE provnum = %1"_s.arg(kInactive))
                              .Execute(),
                          0);
            ASSERT_EQ(qv::data::CommitAll(), 0);
        }
        EXPECT_EQ(read(), expected);
        EXPECT_EQ(panel.Model()->rowCount(), 100);
    }
    panel.Unload();
    Pump();
}

// The ranges of numbers missing from the suppliers' catalog that the panel
// looks for contra-recibos in hold, class by class, exactly the ranges
// between the catalog's suppliers as they stand, whatever writes them: a
// supplier added inside a range, next to another, one number past another
// (a range of one number below it), at either end of its class, as the
// first of a class, several in one statement; taken away inside a run, at an
// end, the last of its class; a class or number changed, and another column
// changed (no range moves).
TEST_P(PaymentSelection, TheCatalogsRangesFollowEveryWriteOfASupplier)
{
    // The ranges worked out from the catalog, against those kept: how many
    // differ, both ways.
    const QString ranges =
        u"SELECT provcls, desde, hasta FROM (SELECT provcls, LAG(provnum, 1, -1000000) OVER (PARTITION BY provcls "
        "ORDER BY provnum) AS desde, provnum AS hasta FROM ZEP.PROV UNION ALL SELECT provcls, MAX(provnum), 1000000 "
        "FROM ZEP.PROV GROUP BY provcls) R WHERE hasta > desde + 1"_s;
    const QString kept = u"SELECT provcls, desde, hasta FROM ZEP.PROVHUECO"_s;
    const auto differing = [&] {
        return Peek(u"SELECT (SELECT COUNT(*) FROM (%1 EXCEPT %2) A) + (SELECT COUNT(*) FROM (%2 EXCEPT %1) B) + "
                    "(SELECT COUNT(*) - COUNT(DISTINCT provcls * 10000000 + desde) FROM ZEP.PROVHUECO)"_s
                        .arg(ranges, kept))
            .trimmed();
    };
    ASSERT_EQ(differing(), u"0"_s) << "the demo's catalog as written";
    const auto supplier = [](int cls, int number) {
        return u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (%1, %2, 'PROVEEDOR %2', 0)"_s
            .arg(cls)
            .arg(number);
    };
    const int last = Peek(u"SELECT MAX(provnum) FROM ZEP.PROV WHERE provcls = 1"_s).trimmed().toInt();
    const int first = Peek(u"SELECT MIN(provnum) FROM ZEP.PROV WHERE provcls = 1"_s).trimmed().toInt();
    ASSERT_GT(first, 3);
    struct Step {
        const char* what;
        QStringList sql;
    };
    const Step steps[] = {
        {"one inside a range", {supplier(1, last + 50)}},
        {"one next to another", {supplier(1, last + 51)}},
        {"one closing a range of one number", {supplier(1, last + 53), supplier(1, last + 52)}},
        {"one leaving a range of one number below it", {supplier(1, last + 55)}},
        {"one after the last of its class", {supplier(1, 999998)}},
        {"the last number of all", {supplier(1, 999999)}},
        {"one before the first of its class", {supplier(1, first - 2)}},
        {"the first of a class", {supplier(97, 500)}},
        {"several in one statement",
         {u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) SELECT 97, provnum + 1000, provnom, 0 "
          "FROM ZEP.PROV WHERE provcls = 1 AND provnum > %1 AND provnum < 990000"_s.arg(last)}},
        {"one taken away inside a run", {u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(last + 51)}},
        {"one taken away at the end of a run",
         {u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(last + 53)}},
        {"the first of its class taken away",
         {u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(first - 2)}},
        {"a number changed", {u"UPDATE ZEP.PROV SET provnum = %1 WHERE provcls = 1 AND provnum = %2"_s.arg(last + 70)
                                  .arg(last + 50)}},
        {"a class changed", {u"UPDATE ZEP.PROV SET provcls = 97 WHERE provcls = 1 AND provnum = 999998"_s}},
        {"a name changed (no range moves)",
         {u"UPDATE ZEP.PROV SET provnom = 'OTRO' WHERE provcls = 1 AND provnum = %1"_s.arg(last)}},
        {"several taken away in one statement", {u"DELETE FROM ZEP.PROV WHERE provcls = 97 AND provnum > 1000"_s}},
        {"the last of a class taken away", {u"DELETE FROM ZEP.PROV WHERE provcls = 97"_s}},
    };
    for (const Step& step : steps) {
        Exec(step.sql);
        EXPECT_EQ(differing(), u"0"_s) << step.what;
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROVHUECO WHERE provcls = 97"_s).trimmed(), u"0"_s);
}

// The weeks' sums the panel totals from hold, group by group, exactly what
// the contra-recibos add up to, whatever writes them: rows added one by one
// and many at once, every column of a group and every column a sum depends
// on changed on one row and on many in one statement, one given no flow (in
// no selection), rows deleted.
TEST_P(PaymentSelection, TheWeeksSumsFollowEveryWriteOfAContraRecibo)
{
    const auto differing = [&] { return zeptest::WeeksSumsDiffering([&](const QString& sql) { return Peek(sql); }); };
    ASSERT_EQ(differing(), u"0"_s) << "the demo's contra-recibos as written";
    struct Step {
        const char* what;
        QStringList sql;
    };
    const Step steps[] = {
        {"rows added one by one",
         {Insert({.number = 33001, .pay = "S", .total = "10.25"}), Insert({.number = 33002, .paper = "S", .total = "0.10"}),
          Insert({.number = 33003, .iden = "L", .selected = 0, .total = "0.20"})}},
        {"many added at once", {u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "
                                "corestat, coreselec, coreiden, coreimtot, coreiva, coreflujo, corepaga, corepapel) "
                                "SELECT anio, emprempr, emprsuc, provcls, provnum, periodo + 1, corenume + 100, "
                                "corestat, coreselec, coreiden, coreimtot, 16, coreflujo, corepaga, corepapel FROM "
                                "ZEP.CORE1 WHERE corenume BETWEEN 33001 AND 33003"_s}},
        {"marks and amounts changed",
         {u"UPDATE ZEP.CORE1 SET corepaga = 'S', coreimtot = 99.99 WHERE corenume = 33002"_s,
          u"UPDATE ZEP.CORE1 SET coreselec = 0, corepapel = 'S', coreiva = NULL WHERE corenume BETWEEN 33101 AND 33103"_s}},
        {"the VAT alone changed on a row marked to pay",
         {u"UPDATE ZEP.CORE1 SET corepaga = 'S', coreiva = 0 WHERE corenume = 33101"_s,
          u"UPDATE ZEP.CORE1 SET coreiva = 16 WHERE corenume = 33101"_s}},
        {"the pay mark written with a column of its group left as it was",
         {u"UPDATE ZEP.CORE1 SET corepaga = CASE WHEN corepaga = 'S' THEN ' ' ELSE 'S' END, periodo = periodo "
          "WHERE corenume BETWEEN 33101 AND 33103"_s}},
        {"the pay mark written with its row moved to another week, and back to its week",
         {u"UPDATE ZEP.CORE1 SET corepaga = CASE WHEN corepaga = 'S' THEN ' ' ELSE 'S' END, periodo = periodo + 1 "
          "WHERE corenume = 33102"_s,
          u"UPDATE ZEP.CORE1 SET corepaga = CASE WHEN corepaga = 'S' THEN ' ' ELSE 'S' END, periodo = periodo - 1 "
          "WHERE corenume = 33102"_s}},
        {"the pay mark written with the paper mark, and with the amount left as it was",
         {u"UPDATE ZEP.CORE1 SET corepaga = CASE WHEN corepaga = 'S' THEN ' ' ELSE 'S' END, corepapel = CASE WHEN "
          "corepapel = 'S' THEN ' ' ELSE 'S' END WHERE corenume BETWEEN 33101 AND 33103"_s,
          u"UPDATE ZEP.CORE1 SET corepaga = CASE WHEN corepaga = 'S' THEN ' ' ELSE 'S' END, coreimtot = coreimtot "
          "WHERE corenume BETWEEN 33101 AND 33103"_s}},
        {"a row moved to another week, status and flow",
         {u"UPDATE ZEP.CORE1 SET periodo = 46, corestat = 'P', coreflujo = 5 WHERE corenume = 33001"_s}},
        {"a row given no flow, then one given back its flow",
         {u"UPDATE ZEP.CORE1 SET coreflujo = NULL WHERE corenume = 33003"_s,
          u"UPDATE ZEP.CORE1 SET coreflujo = 2 WHERE corenume = 33102"_s}},
        {"a row written again as it was", {u"UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE corenume = 33101"_s}},
        {"rows written at once, only one of them changing its mark",
         {u"UPDATE ZEP.CORE1 SET corepaga = CASE WHEN corenume = 33102 THEN 'S' ELSE corepaga END, "
          "corefrxs = corefrxs WHERE corenume BETWEEN 33101 AND 33103"_s}},
        {"rows written at once, none changing what they add",
         {u"UPDATE ZEP.CORE1 SET corefrxs = corefrxs, corepaga = corepaga WHERE corenume BETWEEN 33001 AND 33199"_s}},
        {"rows deleted", {u"DELETE FROM ZEP.CORE1 WHERE corenume IN (33002, 33103)"_s}},
        {"every row of the test deleted", {u"DELETE FROM ZEP.CORE1 WHERE corenume BETWEEN 33001 AND 33199"_s}},
    };
    // Each column a group is made of (year, status, payment kind, flow, week,
    // branch, unit, supplier class) and each that decides a sum (the total,
    // the marks to pay, to publish and of paper, the VAT that keeps a row
    // marked to pay out of the bank's sum), changed on one row and then on
    // many in one statement, rows of several groups moving to others.
    struct Change {
        const char* column;
        const char* value;   // the new value, from the row's own
    };
    const Change changes[] = {
        {"anio", "anio + 1"},
        {"corestat", "CASE WHEN corestat = 'C' THEN 'P' ELSE 'C' END"},
        {"coreiden", "CASE WHEN coreiden = 'C' THEN 'L' ELSE 'C' END"},
        {"coreflujo", "coreflujo + 1"},
        {"periodo", "periodo + 1"},
        {"emprempr", "emprempr + 2"},
        {"emprsuc", "emprsuc + 1"},
        {"provcls", "provcls + 1"},
        {"coreimtot", "coreimtot * 2 + 0.01"},
        {"corepaga", "CASE WHEN corepaga = 'S' THEN 'N' ELSE 'S' END"},
        {"coreselec", "1 - COALESCE(coreselec, 0)"},
        {"corepapel", "CASE WHEN corepapel = 'S' THEN 'N' ELSE 'S' END"},
        {"coreiva", "CASE WHEN COALESCE(coreiva, 0) = 0 THEN 16 ELSE 0 END"},
    };
    const auto run = [&](const Step& step) {
        Exec(step.sql);
        EXPECT_EQ(differing(), u"0"_s) << step.what;
    };
    run(steps[0]);
    run(steps[1]);
    for (const Change& c : changes) {
        const QString set = u"UPDATE ZEP.CORE1 SET %1 = %2 WHERE "_s.arg(QString::fromLatin1(c.column),
                                                                       QString::fromLatin1(c.value));
        run({c.column, {set + u"corenume = 33001"_s}});
        run({c.column, {set + u"corenume BETWEEN 33101 AND 33103"_s}});
        run({c.column, {set + u"corenume IN (33002, 33003, 33101)"_s}});
    }
    for (std::size_t i = 2; i < std::size(steps); ++i)
        run(steps[i]);
    // The mass pay mark and its removal, which write their whole set in a
    // few statements: rows already marked, marked otherwise, with and
    // without VAT, of two weeks and two flows, one of a supplier the mark
    // passes over and its removal does not, one held for payment; then a
    // plain write after them.
    Exec({Insert({.number = 33201, .published = "2025-11-20", .total = "10.25"}),
          Insert({.number = 33202, .published = "2025-11-20", .pay = "S", .total = "20.50"}),
          Insert({.number = 33203, .published = "2025-11-20", .pay = "N", .total = "30.00"}),
          Insert({.number = 33204, .flow = 2, .published = "2025-11-20", .total = "0.10"}),
          Insert({.number = 33205, .supplier = kBlocked, .published = "2025-11-20", .pay = "S", .total = "7.00"}),
          Insert({.number = 33206, .published = "2025-11-20", .total = "5.05"}),
          Insert({.number = 33207, .published = "2025-11-20", .total = "3.00"}),
          u"UPDATE ZEP.CORE1 SET coreiva = 16 WHERE corenume IN (33203, 33204)"_s,
          u"UPDATE ZEP.CORE1 SET coreiva = 0, periodo = 44 WHERE corenume = 33206"_s,
          u"UPDATE ZEP.CORE1 SET corenuche = 81 WHERE corenume = 33207"_s});
    ASSERT_EQ(differing(), u"0"_s) << "the mass marks' rows as written";
    const auto mass = [&](const char* what, const char* action, short from, short to) {
        PCPSELMAS_MOD::Execute(QLatin1String(action), kYear, 0, 0, from, to, 0, 0, u"C"_s, u"C"_s, 1);
        EXPECT_EQ(differing(), u"0"_s) << what;
    };
    mass("the mass pay mark", "S", 1, 53);
    EXPECT_EQ(Col(33201, u"corepaga"_s) + Col(33203, u"corepaga"_s) + Col(33204, u"corepaga"_s)
                  + Col(33205, u"corepaga"_s) + Col(33206, u"corepaga"_s) + Col(33207, u"corepaga"_s),
              u"SSSSS"_s);
    mass("the mass pay mark again", "S", 1, 53);
    mass("its removal from one week", "Q", 44, 44);
    mass("its removal", "Q", 1, 53);
    EXPECT_EQ(Col(33202, u"corepaga"_s) + Col(33205, u"corepaga"_s), u""_s);
    mass("the mass pay mark of one week", "S", 45, 45);
    run({"a mark written after them", {u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE corenume = 33206"_s}});
    messages.clear();
}

// Another program changes a contra-recibo of the set while the mass pay mark
// runs (its amount, or its status), for each status the panel offers: the
// mark reads the set with its rows locked whatever the status, so it waits
// for the other program and takes the row as that one left it: a row whose
// status left the set (a payment made open again, which would have to pass
// the held rule) is not marked. The weeks' sums hold what the contra-recibos
// add up to.
TEST_P(PaymentSelection, TheWeeksSumsFollowTheRowsTheMassMarkWritesWhateverItRead)
{
    const auto differing = [&] { return zeptest::WeeksSumsDiffering([&](const QString& sql) { return Peek(sql); }); };
    struct Case {
        const char* status;   // the panel's status: "C" debts, "P" payments
        const char* change;   // what the other program writes on 34001
        const char* marked;   // 34001's pay mark after the mass pay mark
    };
    const Case cases[] = {
        {"C", "coreimtot = coreimtot + 100", "S"},
        {"P", "coreimtot = coreimtot + 100", "S"},
        {"C", "corestat = 'P'", ""},
        {"P", "corestat = 'C'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + ": " + c.change);
        const char* status = c.status;
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kActive),
              Insert({.number = 34001, .published = "2025-11-20", .status = status, .total = "327316.11"}),
              Insert({.number = 34002, .published = "2025-11-20", .status = status, .total = "50.00"}),
              Insert({.number = 34003, .published = "2025-11-20", .status = status, .pay = "S", .total = "7.25"})});
        ASSERT_EQ(differing(), u"0"_s);
        for (const char* action : {"S", "Q"}) {
            SCOPED_TRACE(action);
            messages.clear();
            WhileOtherHolds(u"UPDATE ZEP.CORE1 SET %1 WHERE anio = %2 AND provnum = %3 AND corenume = 34001"_s.arg(
                                QLatin1StringView(c.change))
                                .arg(kYear)
                                .arg(kActive),
                            [&] {
                                PCPSELMAS_MOD::Execute(QLatin1String(action), kYear, 1, 1, 45, 45, 1, kActive,
                                                       QLatin1String(status), u"C"_s, 1);
                            });
            EXPECT_EQ(messages, QStringList());
            EXPECT_EQ(differing(), u"0"_s);
            EXPECT_EQ(Col(34001, u"corepaga"_s), QLatin1StringView(*action == 'S' ? c.marked : ""));
            Exec({u"UPDATE ZEP.CORE1 SET corestat = '%1', coreimtot = 327316.11 WHERE anio = %2 AND provnum = %3 AND "
                  "corenume = 34001"_s.arg(QLatin1StringView(status))
                      .arg(kYear)
                      .arg(kActive)});
        }
        EXPECT_EQ(differing(), u"0"_s);
    }
    EXPECT_EQ(Col(34002, u"corepaga"_s), u""_s) << "the removal came last";
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentSelection, zeptest::BothEngines(), zeptest::EngineName);

// Another program publishes a contra-recibo while this one waits for its row:
// this one leaves that publication as it stands and does not count it.
class PaymentSelectionTwoPrograms : public PaymentSelection {};

TEST_P(PaymentSelectionTwoPrograms, APublicationMadeMeanwhileIsKept)
{
    Use({u"Default"_s});
    Add({.number = 9501});
    Add({.number = 9502, .total = "50.00"});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CORE1 SET corepublicado = '2025-12-02', corefolio = 12 WHERE anio = 2025 "
                          "AND provnum = %1 AND corenume = 9501"_s.arg(kActive)),
              0);
    const int waited = zeptest::WaitsWhileOtherCommits(other, [&] { Publish(1); });
    EXPECT_GE(waited, 1);
    EXPECT_EQ(messages.join(u'|'), Closing(1, "        50"));
    EXPECT_EQ(Col(9501, u"corepublicado"_s), u"2025-12-02"_s);
    EXPECT_EQ(Col(9501, u"corefolio"_s), u"12"_s);
    EXPECT_EQ(Col(9502, u"corefolio"_s), u"77"_s);
}

// Two programs writing contra-recibos of the same week at once: neither
// waits for the other's unfinished work on the week's sums, and once both
// are done the sums hold both writes.
TEST_P(PaymentSelectionTwoPrograms, TwoWritersOfOneWeekDoNotWaitForEachOther)
{
    Use({u"Default"_s});
    Add({.number = 9511, .total = "10.00"});
    Add({.number = 9512, .total = "20.00"});
    const auto week = [&] {
        return Peek(u"SELECT SUM(neto) || ' ' || SUM(paga) || ' ' || SUM(filas) FROM ZEP.CORE1SUMA WHERE anio = %1 "
                    "AND corestat = 'C' AND coreiden = 'C' AND emprempr = 1 AND emprsuc = 1 AND provcls = 1 AND "
                    "periodo = 45 AND coreflujo = 1"_s.arg(kYear))
            .trimmed();
    };
    const QString before = week();
    auto one = OtherProgram(), two = OtherProgram();
    ASSERT_TRUE(one && two);
    ASSERT_EQ(two->exec(u"SET lock_timeout = '2s'"_s), 0);
    ASSERT_EQ(one->exec(u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE anio = %1 AND corenume = 9511"_s.arg(kYear)), 0);
    // the first still holds its write: the second is not kept waiting
    EXPECT_EQ(two->exec(u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE anio = %1 AND corenume = 9512"_s.arg(kYear)), 0);
    EXPECT_EQ(two->commit(), 0);
    EXPECT_EQ(one->commit(), 0);
    const QStringList parts = before.split(u' ');
    ASSERT_EQ(parts.size(), 3);
    const QStringList after = week().split(u' ');
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(qv::Currency::fromText(after[0]), qv::Currency::fromText(parts[0]));
    EXPECT_EQ(qv::Currency::fromText(after[1]), qv::Currency::fromText(parts[1]) + qv::Currency::fromText(u"30.00"_s));
    EXPECT_EQ(after[2], parts[2]);
}

// The server keeps the plans of a function's statements per session, made
// for the argument types of the first call: a function that takes a record
// or a polymorphic type would refuse a later caller of other types (the
// weeks' sums' group writer, reached by every statement that writes
// contra-recibos). Every function the database holds takes fixed types.
TEST_P(PaymentSelectionTwoPrograms, EveryFunctionOfTheDatabaseTakesArgumentsOfFixedTypes)
{
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE "
                   "(n.nspname IN ('zep', 'catalogos', 'zozidizer3', 'cfd', 'keld2015', 'keld2009', 'plonda', "
                   "'finanzas', 'rec_hum') OR p.proname LIKE 'zep%') AND EXISTS (SELECT 1 FROM pg_type t WHERE t.oid = "
                   "ANY (p.proargtypes) AND t.typtype = 'p')"_s)
                  .trimmed(),
              u"0"_s);
    EXPECT_NE(Peek(u"SELECT COUNT(*) FROM pg_proc WHERE proname = 'core1_suma_pon'"_s).trimmed(), u"0"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentSelectionTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

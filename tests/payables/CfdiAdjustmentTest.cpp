// The CFDI lists of a delivery-note line and the attachment of a CFDI to it,
// and the adjustment and rounding documents of a contra-recibo line, as the
// clerk works them.
#include "tests/payables/ClosedScreens.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/contra_recibo_elaboration/PCPASIGNACFDI_MOD.h"
#include "payables/contra_recibo_elaboration/PCPVALRNEDSCTO2_MOD.h"
#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"
#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"

#include "runtime/core/Clock.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using qv::data::Engine;

namespace {

const QString kLine = u"aniio = 2026 AND emprempr = 5 AND emprsuc = 1 AND provcls = 1 AND provnum = 820 "
                      "AND empralma = 'G01' AND tiporne = 1 AND notent = 7110 AND linea = 1"_s;
const QString kUuid0 = u"3B71C0DE-8200-4A11-9C01-000000007110"_s;
const QString kUuid1 = u"3B71C0DE-8200-4A11-9C01-000000007111"_s;
const QString kUuidOtherOrder = u"3B71C0DE-8200-4A11-9C01-000000007113"_s;
const QString kUuidOrganisation = u"3B71C0DE-8200-4A11-9C01-000000007114"_s;

class CfdiAssignment : public zeptest::ScreenTest {
protected:
    CfdiAssignment()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"CFD.CFDI"_s}},
                     {u"Default"_s, u"CFDI"_s}) {}
    void TearDown() override
    {
        zeptest::CloseScreens(&Pump, supplier, organisation);
        QV_DISP_MOD::IniFile = savedIni;
        ScreenTest::TearDown();
    }
    // The demo line of supplier 820 waiting for its CFDI.
    static payables::CfdiListLine Line(short branch = 5, short unit = 1)
    {
        return {.aniio = 2026, .emprempr = branch, .emprsuc = unit, .provcls = 1, .provnum = 820,
                .empralma = u"G01"_s, .tiporne = 1, .notent = 7110, .linea = 1, .rfc = u" lal880101qr2 "_s,
                .cpordensuministro = 5520};
    }
    void Assign(const QString& uuid)
    {
        PCPASIGNACFDI_MOD::Execute(2026, 5, 1, 1, 820, u"G01"_s, 1, 7110, 1, uuid);
    }
    QString Slots()
    {
        return Peek(u"SELECT COALESCE(RTRIM(FacturUUID), '') || '|' || COALESCE(RTRIM(FacturUUID2), '') || '|' || "
                    "COALESCE(RTRIM(FacturUUID3), '') FROM ZEP.CARGA1 WHERE "_s + kLine);
    }
    void SetSlots(const QString& a, const QString& b, const QString& c)
    {
        const auto v = [](const QString& s) { return s.isNull() ? u"NULL"_s : u"'"_s + s + u"'"_s; };
        Exec({u"UPDATE ZEP.CARGA1 SET FacturUUID = "_s + v(a) + u", FacturUUID2 = "_s + v(b)
              + u", FacturUUID3 = "_s + v(c) + u" WHERE "_s + kLine});
    }
    void OpenSupplier(payables::CfdiListLine line)
    {
        supplier = std::make_unique<payables::WCPREPOSITORIO4>();
        supplier->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        qv::Currency net;
        short kind = 0;
        supplier->Show(line, net, kind);
        Pump();
    }
    void OpenOrganisation(payables::CfdiListLine line, short kind = 2)
    {
        organisation = std::make_unique<payables::WCPREPOSITORIO2>();
        organisation->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        qv::Currency net = qv::Currency::fromRaw(55680000);
        organisation->Show(line, net, kind);
        Pump();
    }
    // The UUIDs the grid shows, in its order.
    static QStringList Listed(payables::CfdiRepositoryList* list)
    {
        QStringList out;
        QAbstractItemModel* m = list->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 1)).toString();
        return out;
    }
    void UseOrganisationRfc(const QString& rfc)
    {
        ASSERT_TRUE(iniDir.isValid());
        const QString ini = iniDir.filePath(u"UMOSKARIN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CFDI]\nOrganisationRfc=" + rfc.toUtf8() + "\n");
        f.close();
        QV_DISP_MOD::IniFile = ini;
    }

    std::unique_ptr<payables::WCPREPOSITORIO4> supplier;
    std::unique_ptr<payables::WCPREPOSITORIO2> organisation;
    QTemporaryDir iniDir;
    QString savedIni = QV_DISP_MOD::IniFile;
};

// The UUID goes into the first free slot and only there; a slot of blanks is
// free; a full line, a line that is not there and an empty UUID are refused
// and change nothing.
TEST_P(CfdiAssignment, FillsTheFirstFreeSlotOrRefuses)
{
    struct Case {
        const char* name;
        QString before[3];
        QString uuid;
        bool missingLine;
        const char* after;
        const char* message;
    };
    const QString x = u"AAAAAAAA-0000-0000-0000-000000000001"_s, y = u"BBBBBBBB-0000-0000-0000-000000000002"_s;
    const std::string full = (x + u"|"_s + y + u"|"_s + x).toStdString();
    const Case cases[] = {
        {"first free", {QString(), QString(), QString()}, kUuid0, false, "U||", "Se asignó UUID Factura a la RNE..."},
        {"free before taken", {u" "_s, y, QString()}, kUuid0, false, "U|Y|", "Se asignó UUID Factura a la RNE..."},
        {"third", {x, y, u"   "_s}, kUuid0, false, "X|Y|U", "Se asignó UUID Factura a la RNE..."},
        {"same again", {kUuid0, QString(), QString()}, kUuid0, false, "U|U|", "Se asignó UUID Factura a la RNE..."},
        {"full", {x, y, x}, kUuid0, false, "X|Y|X",
         "No se puede asignar más CFDI al documento. El limite es de 3 CFDI por documento..."},
        {"no line", {QString(), QString(), QString()}, kUuid0, true, "||", "No se puede asignar CFDI al documento.."},
        {"empty uuid", {QString(), y, QString()}, u"  "_s, false, "|Y|", "No se puede asignar CFDI al documento.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        SetSlots(c.before[0], c.before[1], c.before[2]);
        if (c.missingLine)
            PCPASIGNACFDI_MOD::Execute(2026, 5, 1, 1, 820, u"G02"_s, 1, 7110, 1, c.uuid);
        else
            Assign(c.uuid);
        QString expected = QString::fromLatin1(c.after);
        expected.replace(u'U', u"#"_s).replace(u'X', x).replace(u'Y', y).replace(u"#"_s, kUuid0);
        EXPECT_EQ(Slots(), expected);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(), QString::fromUtf8(c.message));
    }
}

// Another clerk attaching a CFDI to the same line at the same moment: the
// line is held while its slots are read, so the second finds the first slot
// taken once the other commits and fills the next one; nothing is
// overwritten.
TEST_P(CfdiAssignment, AConcurrentAssignmentTakesTheNextSlot)
{
    const QString theirs = u"CCCCCCCC-0000-0000-0000-000000000003"_s;
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA1 SET FacturUUID = '"_s + theirs + u"' WHERE "_s + kLine), 0);
    const int waited = zeptest::WaitsWhileOtherCommits(other, [&] { Assign(kUuid0); });
    EXPECT_GE(waited, 1);
    EXPECT_EQ(Slots(), theirs + u"|"_s + kUuid0 + u"|"_s);
    EXPECT_EQ(Shown(u"Se asignó UUID Factura a la RNE..."_s), 1);
}

// The supplier's list: the kinds 4, 18 and 23 of the supplier's RFC (typed
// with blanks and in small letters) to the organisation for the line's order,
// not yet processed; another order typed in the filter and Enter lists that
// order's; the button attaches the current row and the list stays open for
// another; another organisation RFC in the setting lists nothing.
TEST_P(CfdiAssignment, SupplierListFiltersAndAttachesStayingOpen)
{
    payables::RegisterCfdiAdjustmentScreens();
    OpenSupplier(Line());
    ASSERT_TRUE(supplier->isOpen());
    EXPECT_EQ(Listed(supplier.get()), (QStringList{kUuid0, kUuid1}));
    EXPECT_EQ(zeptest::LineEdit(supplier.get(), u"edtQVVProvrfc1"_s)->text(), u"LAL880101QR2"_s);
    EXPECT_EQ(supplier->Button(u"Btn_enter"_s)->text(), u"Asignación UUID Factura"_s);

    zeptest::ClickCell(supplier->Grid(), supplier->Grid()->model()->index(1, 1));
    zeptest::Press(supplier.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_TRUE(supplier->isOpen());
    EXPECT_EQ(Slots(), kUuid1 + u"||"_s);

    zeptest::Type(supplier.get(), u"edtQVVCpordensuministro1"_s, u"5521"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Listed(supplier.get()), QStringList{kUuidOtherOrder});
    // The line's own order still shows under "Pedido:".
    EXPECT_EQ(zeptest::LineEdit(supplier.get(), u"edtQVVCpordensuministro"_s)->text(), u"5520"_s);
    zeptest::ClickCell(supplier->Grid(), supplier->Grid()->model()->index(0, 1));
    zeptest::Press(supplier.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(Slots(), kUuid1 + u"|"_s + kUuidOtherOrder + u"|"_s);
    EXPECT_EQ(Shown(u"Se asignó UUID Factura a la RNE..."_s), 2);
    supplier->Unload();
    Pump();

    UseOrganisationRfc(u"ABC010101AAA"_s);
    OpenSupplier(Line());
    EXPECT_TRUE(Listed(supplier.get()).isEmpty());
    // An empty list attaches nothing.
    messages.clear();
    zeptest::Press(supplier.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(Shown(u"No se puede asignar CFDI al documento.."_s), 1);
}

// The organisation's list: only the kind given, issued by the organisation
// to the supplier; the button attaches the current row and closes the list;
// branch 15 lists every unit from 1 up.
TEST_P(CfdiAssignment, OrganisationListAttachesAndCloses)
{
    payables::RegisterCfdiAdjustmentScreens();
    OpenOrganisation(Line(), 4);
    EXPECT_TRUE(Listed(organisation.get()).isEmpty());
    organisation->Unload();
    Pump();

    OpenOrganisation(Line());
    ASSERT_EQ(Listed(organisation.get()), QStringList{kUuidOrganisation});
    EXPECT_EQ(organisation->Filter(u"edtQVVProvrfc1"_s), nullptr);
    // Enter in the grid attaches nothing.
    zeptest::ClickCell(organisation->Grid(), organisation->Grid()->model()->index(0, 1));
    QTest::keyClick(organisation->Grid(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Slots(), u"||"_s);
    // Esc closes without attaching.
    QTest::keyClick(organisation->Grid(), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(organisation->isOpen());
    EXPECT_EQ(Slots(), u"||"_s);
    OpenOrganisation(Line());
    zeptest::ClickCell(organisation->Grid(), organisation->Grid()->model()->index(0, 1));
    zeptest::Press(organisation.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_FALSE(organisation->isOpen());
    EXPECT_EQ(Slots(), kUuidOrganisation + u"||"_s);

    Exec({u"UPDATE CFD.CFDI SET CFDiSucursal = 15, CFDiUnidad = 3 WHERE CFDiuUID = '"_s + kUuidOrganisation + u"'"_s});
    OpenOrganisation(Line(15, 1));
    EXPECT_EQ(Listed(organisation.get()), QStringList{kUuidOrganisation});
    organisation->Unload();
    Pump();
    Exec({u"UPDATE CFD.CFDI SET CFDiUnidad = 0 WHERE CFDiuUID = '"_s + kUuidOrganisation + u"'"_s});
    OpenOrganisation(Line(15, 1));
    EXPECT_TRUE(Listed(organisation.get()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CfdiAssignment, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------------ adjustments

// The demo line of supplier 820 on contra-recibo 3105 (dated 2026-11-04),
// and the contra-recibo being elaborated for it (status 'C').
class Adjustments : public zeptest::ScreenTest {
protected:
    Adjustments() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = 820"_s});
        period = Peek(u"SELECT periodo FROM ZEP.PERIODOS WHERE anio = 2026 AND fefi = '2026-11-06 00:00:00'"_s);
        ASSERT_FALSE(period.isEmpty());
    }
    void AddCore(int selected)
    {
        Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "coreselec) VALUES (2026, 5, 1, 1, 820, "_s + period + u", 3105, 'C', "_s
              + (selected < 0 ? u"NULL"_s : QString::number(selected)) + u")"_s});
    }
    QString Cores() { return Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = 820 AND corenume = 3105"_s); }
    static payables::WCPAJUSTE::Params Line()
    {
        payables::WCPAJUSTE::Params p;
        p.frAV6empremp = 5;
        p.frAV7emprsuc = 1;
        p.frAV8provcls = 1;
        p.frAV9provnum = 820;
        p.frAV20empral = u"G01"_s;
        p.frAV21tiporn = 1;
        p.frAV22notent = 7101;
        p.frAV23linea = 1;
        p.frAV33rubro = 20;
        p.frAV34fchrne = qv::Date::fromYmd(2026, 10, 5);
        p.frAV13factur = u"LA-4471"_s;
        p.frAV43factur = u"3B71C0DE-8200-4A11-9C01-000000004471"_s;
        p.frAV14fchint = qv::Date::fromYmd(2026, 11, 4);
        p.frAV10crecib = 3105;
        p.frAV18fechap = qv::Date::fromYmd(2026, 9, 28);
        p.frAV42cporde = 0;
        p.frAV15dplazo = 30;
        p.frAV37selecc = u"S"_s;
        p.frAV38status = u"I"_s;
        p.frAV16presef = qv::Date::fromYmd(2026, 10, 5);
        p.frAV39tipago = u"C"_s;
        p.frAV27parpre = 21102;
        p.frAV31Id = 1;
        return p;
    }
    static PCPVALRNEDSCTO2_MOD::Document Discount(short type = 8, std::int32_t folio = 7150)
    {
        return {.parpre = 21102, .type = type, .folio = folio, .amount = qv::Currency::fromRaw(-1250000)};
    }
    // status1, selecc, crecib, amount in cents and UUID of the recorded document.
    QString Recorded(short type, int folio)
    {
        return Peek(u"SELECT status1 || '|' || selecc || '|' || crecib || '|' || CAST(imprne * 100 AS INTEGER) || '|' || "
                    "COALESCE(RTRIM(FacturUUID), '') FROM ZEP.CARGA1 WHERE aniio = "_s + year
                    + u" AND provnum = 820 AND tiporne = "_s + QString::number(type) + u" AND notent = "_s
                    + QString::number(folio));
    }
    QString period;
    const QString year = QString::number(qv::clock::Today().year());
};

// An adjustment joins the contra-recibo: the contra-recibo being elaborated
// (unmarked, or marked with 0 or nothing) is deleted so it is drawn again,
// one marked for publication refuses it, and so does one another path holds
// for payment, named; none at all records it alone.
TEST_P(Adjustments, AnAdjustmentJoinsTheContraReciboUnlessItIsMarkedForPublication)
{
    struct Case {
        const char* name;
        int core;   // -2 no row, -1 NULL, 0, 1
        const char* cores;
        bool recorded;
        QString marks;   // set on the row: another path holds it for payment
        QString held;    // what the clerk is told then
    };
    const Case cases[] = {{"no row", -2, "0", true},
                          {"null mark", -1, "0", true},
                          {"zero mark", 0, "0", true},
                          {"marked", 1, "1", false},
                          // drawn again, its request's cheque or the bank's
                          // discount would be left without it
                          {"in a payment request", 0, "1", false, u"corepaga = 'S', coresolicitud = 45"_s,
                           u"El contra recibo 3105 está en la solicitud de pago 45; no se aplicó."_s},
                          {"discounted", 0, "1", false, u"corebanco = 21"_s,
                           u"El contra recibo 3105 está descontado al banco 21; no se aplicó."_s}};
    int folio = 7150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        if (c.core > -2)
            AddCore(c.core);
        if (!c.marks.isEmpty())
            Exec({u"UPDATE ZEP.CORE1 SET "_s + c.marks + u" WHERE provnum = 820 AND corenume = 3105"_s});
        PCPVALRNEDSCTO2_MOD::Execute(Line(), Discount(8, ++folio));
        EXPECT_EQ(Cores(), QString::fromLatin1(c.cores));
        if (c.recorded) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            EXPECT_EQ(Recorded(8, folio), u"I|I|3105|-12500|"_s);
        } else if (!c.held.isEmpty()) {
            EXPECT_EQ(messages, QStringList{c.held});
            EXPECT_EQ(Recorded(8, folio), u""_s);
        } else {
            EXPECT_EQ(Shown(u"¡NO SE PUEDE AGREGAR EL AJUSTE! La causa puede ser que el contra recibo ya este "
                            "marcado para publicarse..."_s),
                      1);
            EXPECT_EQ(Recorded(8, folio), u""_s);
        }
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = 820"_s});
    }
    // The header of the current year and the dates of the new line.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CARGA WHERE aniio = "_s + year + u" AND emprempr = 5 AND provnum = 820"_s),
              "1");
    EXPECT_EQ(Peek(u"SELECT fchint FROM ZEP.CARGA1 WHERE aniio = "_s + year + u" AND notent = 7151 AND tiporne = 8"_s)
                  .left(10),
              "2026-11-04");
    const QDate issued = QDate::fromString(
        Peek(u"SELECT facfec FROM ZEP.CARGA1 WHERE aniio = "_s + year + u" AND notent = 7151 AND tiporne = 8"_s).left(10),
        u"yyyy-MM-dd"_s);
    EXPECT_EQ(Peek(u"SELECT facven FROM ZEP.CARGA1 WHERE aniio = "_s + year + u" AND notent = 7151 AND tiporne = 8"_s)
                  .left(10),
              issued.addDays(730).toString(u"yyyy-MM-dd"_s));
}

// A document recorded already is refused before anything is written: the
// contra-recibo being elaborated stays as it is.
TEST_P(Adjustments, ADuplicateChangesNothingNotEvenTheContraRecibo)
{
    PCPVALRNEDSCTO2_MOD::Execute(Line(), Discount());
    ASSERT_EQ(Recorded(8, 7150), u"I|I|3105|-12500|"_s);
    AddCore(0);
    PCPVALRNEDSCTO2_MOD::Execute(Line(), Discount());
    EXPECT_EQ(Shown(u"Este ajuste ya se encuentra capturado..."_s), 1);
    EXPECT_EQ(Cores(), "1");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE notent = 7150"_s), "1");
}

// A contra-recibo dated in no week refuses the adjustment; a rounding needs
// no week and becomes a pending, selected line with the line's CFDI.
TEST_P(Adjustments, RoundingIsAPendingLineAndAnAdjustmentNeedsItsWeek)
{
    AddCore(0);
    auto line = Line();
    line.frAV14fchint = qv::Date::fromYmd(2059, 1, 7);   // a year the demo never lays out
    PCPVALRNEDSCTO2_MOD::Execute(line, Discount());
    EXPECT_EQ(Shown(u"No se puede identificar el año y periodo del contra recibo (TABLA:PERIODOS)..."_s), 1);
    EXPECT_EQ(Recorded(8, 7150), u""_s);
    EXPECT_EQ(Cores(), "1");

    messages.clear();
    PCPVALRNEDSCTO2_MOD::Execute(line, {.parpre = 21102, .type = 10, .folio = 7160,
                                        .amount = qv::Currency::fromRaw(9900)});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Recorded(10, 7160), u"C|S|3105|99|3B71C0DE-8200-4A11-9C01-000000004471"_s);
    EXPECT_EQ(Cores(), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Adjustments, zeptest::BothEngines(), zeptest::EngineName);

// The dialog as the clerk works it on the demo line of contra-recibo 3105.
class AdjustmentDialog : public Adjustments {
protected:
    void TearDown() override
    {
        zeptest::CloseScreens(&Pump, dialog);
        Adjustments::TearDown();
    }
    void Open(const payables::WCPAJUSTE::Params& p)
    {
        if (dialog && dialog->isLoaded())
            dialog->Unload();
        Pump();
        dialog = std::make_unique<payables::WCPAJUSTE>();
        dialog->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        dialog->Show(p);
        Pump();
    }
    QComboBox* Types() { return zeptest::ComboBox(dialog.get(), u"cmbQVVTipodocumento"_s); }
    // Chooses the entry of the list whose caption begins so.
    void ChooseType(const QString& caption)
    {
        QComboBox* box = Types();
        const int i = box->findText(caption, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << caption.toStdString();
        zeptest::Choose(box, i);
        Pump();
    }
    void ChooseRate(const QString& caption)
    {
        QComboBox* box = zeptest::ComboBox(dialog.get(), u"cmbQVVTasaieps"_s);
        zeptest::Choose(box, box->findText(caption));
        Pump();
    }
    // Types into the box and leaves it with Tab.
    void Type(const QString& field, const QString& text)
    {
        zeptest::Type(dialog.get(), field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    QString Text(const QString& field) { return zeptest::LineEdit(dialog.get(), field)->text(); }
    QString Column(const QString& column, int type, int folio)
    {
        return Peek(u"SELECT "_s + column + u" FROM ZEP.CARGA1 WHERE aniio = "_s + year
                    + u" AND provnum = 820 AND tiporne = "_s + QString::number(type) + u" AND notent = "_s
                    + QString::number(folio));
    }
    std::unique_ptr<payables::WCPAJUSTE> dialog;
};

// The dialog refuses a line that is no delivery note or return, a
// contra-recibo whose bonus is invoiced already and a contra-recibo without
// lines, and closes.
TEST_P(AdjustmentDialog, RefusesOnOpeningAndCloses)
{
    struct Case {
        const char* name;
        short type;
        std::int32_t crecib;
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"return line", 3, 3105, nullptr, "Los ajustes se aplican exclusivamente en RNE..."},
        {"invoiced bonus", 1, 3105,
         "UPDATE ZEP.CARGA1 SET tiporne = 19, facturnum = 1 WHERE provnum = 820 AND notent = 7101",
         "¡NO SE PUEDE AGREGAR EL AJUSTE! La bonificación ya esta en el modulo de Facturación..."},
        {"no contra-recibo", 1, 3999, nullptr,
         "¡NO SE PUEDE AGREGAR EL AJUSTE! La causa puede ser que el contra recibo no existe o ya este pagado..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        if (c.setup)
            Exec({QString::fromLatin1(c.setup)});
        auto p = Line();
        p.frAV21tiporn = c.type;
        p.frAV10crecib = c.crecib;
        Open(p);
        EXPECT_FALSE(dialog->isOpen());
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
    }
    // A bonus line not invoiced yet does not block.
    Exec({u"UPDATE ZEP.CARGA1 SET facturnum = 0 WHERE provnum = 820 AND notent = 7101"_s});
    messages.clear();
    Open(Line());
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_TRUE(messages.isEmpty());
}

// An adjustment: the types of its kind with the two group entries, the
// budget item set by type, the amount's sign checked on leaving it, a group
// entry refused on confirm; the recorded line carries what was captured and
// the dialog closes.
TEST_P(AdjustmentDialog, CapturesAnAdjustmentByType)
{
    auto p = Line();
    p.frAV31Id = 2;
    Open(p);
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(Types()->count(), 3);
    EXPECT_EQ(Types()->itemText(2), u"Redondeo por Diferencia en Factura."_s);

    Open(Line());
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(Types()->count(), 14);
    EXPECT_EQ(Text(u"edtQVVDocumento"_s), u"7101"_s);
    EXPECT_FALSE(zeptest::ComboBox(dialog.get(), u"cmbQVVTasaieps"_s)->isEnabled());
    ChooseType(u"Seleccione"_s);
    EXPECT_EQ(Shown(u"Para continuar con la captura del ajuste debe seleccionar primero un tipo de documento..."_s),
              1);
    // Seven digits give the folio's limit.
    Type(u"edtQVVDocumento"_s, u"1234567"_s);
    EXPECT_EQ(Text(u"edtQVVDocumento"_s), u"999999"_s);

    ChooseType(u"Penalización"_s);
    EXPECT_EQ(Text(u"edtQVVPartida"_s), u"7232041"_s);
    Type(u"edtQVVDocumento"_s, u"7170"_s);
    Type(u"edtQVVImprne"_s, u"125.50"_s);
    EXPECT_EQ(Shown(u"El importe debe ser negativo..."_s), 1);
    Type(u"edtQVVImprne"_s, u"-125.509"_s);
    EXPECT_EQ(Text(u"edtQVVImprne"_s), u"-125.50"_s);

    // A group entry cannot be recorded.
    ChooseType(u"=== Documentos que NO"_s);
    messages.clear();
    zeptest::Press(dialog.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(Shown(u"Para continuar con la captura del ajuste debe capturar la partida presupuestal, folio o "
                    "importe correspondiente..."_s),
              1);

    ChooseType(u"Reintegro"_s);
    EXPECT_EQ(Text(u"edtQVVPartida"_s), u"39908033"_s);
    ChooseType(u"Penalización"_s);
    zeptest::Press(dialog.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(Recorded(20, 7170), u"I|I|3105|-12550|"_s);
    EXPECT_EQ(Column(u"parpre"_s, 20, 7170), "7232041");
}

// The amount's sign is the type's rule, told as the clerk leaves the box (the
// keyboard then on the folio) and again at "Confirmar", however it is
// reached: an amount it refuses is never recorded; once corrected, the value
// the box shows is recorded, also with the box never left and the button
// clicked while the window does not have the keyboard.
TEST_P(AdjustmentDialog, AnAmountTheTypesRuleRefusesIsNeverRecorded)
{
    struct Case {
        const char* type;
        short key;
        int folio;
        const char* refused;
        const char* refusal;
        const char* corrected;
        const char* recorded;
    };
    const Case cases[] = {
        {"Penalización", 20, 7171, "50", "El importe debe ser negativo...", "-50", "I|I|3105|-5000|"},
        {"Reintegro", 24, 7172, "-40", "El importe debe ser positivo...", "40", "I|I|3105|4000|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Open(Line());
        ASSERT_TRUE(dialog->isOpen());
        messages.clear();
        const QString refusal = QString::fromUtf8(c.refusal);
        ChooseType(QString::fromUtf8(c.type));
        Type(u"edtQVVDocumento"_s, QString::number(c.folio));
        Type(u"edtQVVImprne"_s, QString::fromUtf8(c.refused));
        ASSERT_EQ(Shown(refusal), 1) << "the leave did not tell the rule";
        EXPECT_TRUE(QTest::qWaitFor([&] { return zeptest::LineEdit(dialog.get(), u"edtQVVDocumento"_s)->hasFocus(); },
                                    2000));

        zeptest::Press(dialog.get(), u"Btn_enter"_s);
        Pump();
        EXPECT_TRUE(dialog->isOpen());
        EXPECT_EQ(Shown(refusal), 2);
        EXPECT_EQ(Recorded(c.key, c.folio), QString()) << "a refused amount was recorded";
        QLineEdit* amount = zeptest::LineEdit(dialog.get(), u"edtQVVImprne"_s);
        EXPECT_TRUE(amount->hasFocus());

        // corrected and not left, "Confirmar" clicked on the window without the keyboard
        amount->selectAll();
        QTest::keyClicks(amount, QString::fromUtf8(c.corrected));
        zeptest::TurnToAnotherProgram();
        zeptest::PressInactive(zeptest::Button(dialog.get(), u"Btn_enter"_s));
        EXPECT_FALSE(dialog->isOpen());
        EXPECT_EQ(Shown(refusal), 2);
        EXPECT_EQ(Recorded(c.key, c.folio), QString::fromUtf8(c.recorded));
        zeptest::BackFromAnotherProgram(frame.get());
    }
}

// IEPS: the type keeps the budget item of the type before it until a rate is
// chosen; the amount goes to the IEPS amount with its rate. A rounding's
// amount must stay within a peso; confirmed, it tells how to apply it.
TEST_P(AdjustmentDialog, IepsByRateAndRoundingWithinAPeso)
{
    Open(Line());
    ChooseType(u"IVA de Ingresos"_s);
    EXPECT_EQ(Text(u"edtQVVPartida"_s), u"7211064"_s);
    ChooseType(u"IEPS."_s);
    EXPECT_EQ(Text(u"edtQVVPartida"_s), u"7211064"_s);
    ASSERT_TRUE(zeptest::ComboBox(dialog.get(), u"cmbQVVTasaieps"_s)->isEnabled());
    ChooseRate(u"IEPS PAGADO 3.5%"_s);
    EXPECT_EQ(Text(u"edtQVVPartida"_s), u"39908076"_s);
    Type(u"edtQVVDocumento"_s, u"7171"_s);
    Type(u"edtQVVImprne"_s, u"12.345"_s);
    zeptest::Press(dialog.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(Column(u"CAST(impieps * 100 AS INTEGER) || '|' || CAST(Tasaieps * 10 AS INTEGER) || '|' || "
                     "CAST(imprne * 100 AS INTEGER)"_s,
                     25, 7171),
              "1234|35|0");

    auto p = Line();
    p.frAV31Id = 2;
    Open(p);
    ChooseType(u"Redondeo"_s);
    EXPECT_EQ(Text(u"edtQVVPartida"_s), u"21102"_s);
    Type(u"edtQVVDocumento"_s, u"7172"_s);
    messages.clear();
    Type(u"edtQVVImprne"_s, u"1.00"_s);
    EXPECT_EQ(Shown(u"El importe debe ser menor a $1.00 "_s), 1);
    Type(u"edtQVVImprne"_s, u"-0.99"_s);
    EXPECT_EQ(messages.size(), 1);
    zeptest::Press(dialog.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(Shown(u"Para aplicar el redondeo, debe seleccionar RNE que no tengan contra recibo..."_s), 1);
    EXPECT_EQ(Recorded(10, 7172), u"C|S|3105|-99|3B71C0DE-8200-4A11-9C01-000000004471"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentDialog, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

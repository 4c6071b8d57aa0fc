// The payables contra-recibo prints on both engines: the draft's record,
// line marks, bonus and fee invoice as one unit of work, its refusals and
// faults, the definitive print, and the print panel as the clerk works it.
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestDb.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/contra_recibo_print/PRECIBO_MOD.h"
#include "payables/contra_recibo_print/WCPIMPOCR.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A line of supplier 820 at branch 1, unit 1 on contra-recibo `number`.
struct Line {
    int number = 7310;
    int note = 7310;
    int line = 1;
    int type = 1;
    int rubro = 200;
    QString amount = u"1000.00"_s, vat = u"160.00"_s, rounding = u"0"_s, rate = u"2"_s;
    QString ordered = u"2009-01-05"_s;
    QString due = u"2026-12-18"_s;   // the Friday of week 50 of 2026
    QString status = u"C"_s;
    QString order = u"P-7310"_s;
};

QString Insert(const Line& l)
{
    return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
           "rubro, fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, FechaPedido, "
           "dplazo, selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, cpordensuministro, facfec, "
           "facven, parpre, RneTasa, impieps, Tasaieps, Tasaisr, impisr, FacturUUID, FacturUUID2, FacturUUID3) VALUES "
           "(2026, 1, 1, 1, 820, 'A01', %1, %2, %3, %4, '2026-11-30 00:00:00', %5, %6, 'F-%2', %5, %6, %7, "
           "'%8 00:00:00', %9, '0001-01-01 00:00:00', '%10', '%11 00:00:00', 21, ' ', '%12', 'RM', "
           "'2026-11-30 00:00:00', 'C', 'LINEA %2', 0, %5, 0, '2026-11-30 00:00:00', '%8 00:00:00', 21101, %13, 0, 0, "
           "0, 0, ' ', ' ', ' ')"_s.arg(l.type)
        .arg(l.note)
        .arg(l.line)
        .arg(l.rubro)
        .arg(l.amount, l.vat, l.rounding, l.due)
        .arg(l.number)
        .arg(l.order, l.ordered, l.status, l.rate);
}

// What the viewer shows: its document's name and pages, and the texts its
// painting cuts.
struct Viewed {
    QString name;
    std::vector<qv::report::ReportPage> pages;
    QStringList cut;
    bool shown = false;
    QString Text(int page) const
    {
        QStringList texts;
        for (const auto& item : pages.at(size_t(page)).items)
            if (item.kind == qv::report::ItemKind::Text && !item.text.isEmpty())
                texts << item.text;
        return texts.join(u' ');
    }
    // The texts drawn in a box starting at (left, band top + top) on page 0.
    QStringList Column(int left, int top) const
    {
        QStringList texts;
        for (const auto& item : pages.at(0).items)
            if (item.kind == qv::report::ItemKind::Text && item.left == left && (item.top - top) % 18 == 252 % 18
                && item.top >= 252 && item.top < 720)
                texts << item.text;
        return texts;
    }
    int Count(const QString& text) const
    {
        int n = 0;
        for (const auto& page : pages)
            for (const auto& item : page.items)
                n += item.kind == qv::report::ItemKind::Text && item.text == text;
        return n;
    }
    QString pdf;
};

Viewed TakeViewer(const QString& pdfFile = QString())
{
    Viewed s;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (viewers.isEmpty())
        return s;
    s.shown = true;
    s.name = viewers.last()->document().name;
    s.pages = viewers.last()->document().pages;
    s.cut = zeptest::CutTexts(viewers.last()->document());
    if (!pdfFile.isEmpty() && qv::report::WritePdf(viewers.last()->document(), pdfFile))
        s.pdf = pdfFile;
    for (auto* v : viewers)
        delete v;
    return s;
}

class ContraReciboPrint : public zeptest::ScreenTest {
protected:
    ContraReciboPrint()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FOLIOS"_s, u"ZEP.CORE1"_s,
                                      u"ZEP.CORE"_s, u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"CFD.CFDI"_s}})
    {
    }
    void TearDown() override
    {
        TakeViewer();
        ScreenTest::TearDown();
    }

    void Draft(int number, short impfactura = 1, short ob = 0, QString observ = {})
    {
        short branch = 1, unit = 1, cls = 1, ob_ = ob;
        std::int32_t recibo = number, supplier = 820;
        QString name, iden = u"C"_s, status = u"C"_s, an = u"MARIA ELENA ROJAS PEREZ"_s, ap = u"JEFA"_s,
                en = u"JORGE LUIS MENDEZ SOTO"_s, ep = u"GERENTE"_s;
        observ_ = observ;
        PRECIBO_MOD::Execute(branch, unit, recibo, cls, supplier, name, iden, observ_, ob_, an, ap, en, ep, status,
                             impfactura);
        name_ = name;
    }
    void Definitive(int number, short ob = 0, QString observ = {})
    {
        short branch = 1, unit = 1, cls = 1, imp = 0;
        std::int32_t recibo = number, supplier = 820;
        QString name, iden = u"L"_s, status = u"I"_s, an, ap, en, ep;
        observ_ = observ;
        PCRECIBO_MOD::Execute(branch, unit, recibo, cls, supplier, name, iden, observ_, ob, an, ap, en, ep, status,
                              imp);
        name_ = name;
    }
    QString Core1(const QString& column, int number)
    {
        return Peek(u"SELECT %1 FROM ZEP.CORE1 WHERE emprempr = 1 AND emprsuc = 1 AND provcls = 1 AND provnum = 820 "
                    "AND corenume = %2"_s.arg(column)
                        .arg(number));
    }
    double Amount(const QString& sql) { return Peek(sql).toDouble(); }
    QString Count(const QString& from) { return Peek(u"SELECT COUNT(*) FROM "_s + from); }

    // The unit's fee invoice counter (branch 1, unit 1, folios 6/6) and the
    // series its fee invoices are drafted in.
    int FeeCounter()
    {
        return Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 6 AND folio2 = 6"_s)
            .toInt();
    }
    QString FeeSeries()
    {
        return Peek(u"SELECT UopSerFact FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1"_s).trimmed();
    }
    static QString NumberText(int folio) { return u"%1"_s.arg(folio, 8, 10, QLatin1Char('0')); }
    // Another clerk's invoice draft of the unit, `folio` of `series`, and one
    // of its lines.
    static QString OtherDraft(const QString& series, int folio)
    {
        return u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
               "ctrlinttmp, nomclientetmp, TipoCoreNE) VALUES (1, 1, 0, '%1', '%2', 3, 1, 0, 'OTRO BORRADOR', 0)"_s
            .arg(series, NumberText(folio));
    }
    static QString OtherDraftLine(const QString& series, int folio, int line)
    {
        return u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
               "consfactmp, cantidadtmp, descriptmp, punitmp) VALUES (1, 1, 0, '%1', '%2', 3, 1, %3, 1, "
               "'ARTICULO DEL OTRO BORRADOR', 10)"_s.arg(series, NumberText(folio))
            .arg(line);
    }
    // The lines of the unit's invoice draft `folio` of `series`: all of them,
    // or those whose description is `description`.
    QString DraftLines(const QString& series, int folio, const QString& description = {})
    {
        QString where = u"ZEP.FACTTMP1 WHERE emfctmp = 1 AND scfctmp = 1 AND numsertmp = '%1' AND numfacttmp = '%2'"_s
                            .arg(series, NumberText(folio));
        if (!description.isEmpty())
            where += u" AND descriptmp = '%1'"_s.arg(description);
        return Count(where);
    }

    QString observ_, name_;
};

TEST_P(ContraReciboPrint, DraftRecordsBonusTotalsAndQueuesTheFeeInvoiceOnce)
{
    Exec({Insert({}), Insert({.note = 7311})});
    const QString feeFolios = u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 6 AND folio2 = 6"_s;
    const int fee = Peek(feeFolios).toInt() + 1;
    const QString feeText = u"%1"_s.arg(fee, 8, 10, QLatin1Char('0'));
    Draft(7310);

    // Two lines of 1000.00 + 160.00 with a 2 % bonus: bonus 40.00, its VAT 6.40.
    EXPECT_EQ(Amount(u"SELECT coreimpbon FROM ZEP.CORE1 WHERE corenume = 7310"_s), -40.00);
    EXPECT_EQ(Amount(u"SELECT coreivabon FROM ZEP.CORE1 WHERE corenume = 7310"_s), -6.40);
    EXPECT_EQ(Amount(u"SELECT coreimtot FROM ZEP.CORE1 WHERE corenume = 7310"_s), 2273.60);
    EXPECT_EQ(Amount(u"SELECT coreimpc FROM ZEP.CORE1 WHERE corenume = 7310"_s), 2000.00);
    EXPECT_EQ(Amount(u"SELECT coreiva FROM ZEP.CORE1 WHERE corenume = 7310"_s), 320.00);
    EXPECT_EQ(Core1(u"periodo"_s, 7310), u"50"_s);
    EXPECT_EQ(Core1(u"corestat"_s, 7310), u"C"_s);
    EXPECT_EQ(Core1(u"coreiden"_s, 7310), u"C"_s);
    EXPECT_EQ(Peek(u"SELECT fefinal FROM ZEP.CORE WHERE provnum = 820 AND periodo = 50"_s).left(10), u"2026-12-18"_s);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 1 AND status1 = 'I' AND selecc = 'I' AND "
                    "tipago = 'C'"_s),
              u"2"_s);
    // The unit's next fee invoice: the folio after its counter's, its bonus line and its draft.
    EXPECT_EQ(Peek(feeFolios).toInt(), fee);
    EXPECT_EQ(Amount(u"SELECT imprne FROM ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19 AND notent = %1"_s.arg(fee)),
              -40.00);
    EXPECT_EQ(Amount(u"SELECT ivafac FROM ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19 AND notent = %1"_s.arg(fee)),
              -6.40);
    EXPECT_EQ(Peek(u"SELECT numfacttmp FROM ZEP.FACTTMP WHERE folcore = 7310"_s), feeText);
    EXPECT_EQ(Peek(u"SELECT ComentFactTmp FROM ZEP.FACTTMP WHERE folcore = 7310"_s), u"SUC.1 Uni.1 ALM.A01 NE.7310"_s);
    EXPECT_EQ(Amount(u"SELECT punitmp FROM ZEP.FACTTMP1 WHERE numfacttmp = '%1' AND descriptmp = "
                     "'SERVICIOS POR USO DE SISTEMA.'"_s.arg(feeText)),
              40.00);
    EXPECT_EQ(name_, u"LACTEOS DE LOS ALTOS SA"_s);

    Viewed first = TakeViewer();
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(first.name, u"Formato del Contrarrecibo"_s);
    ASSERT_EQ(first.pages.size(), 1u);
    EXPECT_EQ(first.Column(156, 3), (QStringList{u"RNE"_s, u"RNE"_s, u"BON"_s}));
    EXPECT_EQ(first.Count(u"-40.00"_s), 1);
    EXPECT_EQ(first.Count(u"2,273.60"_s), 1);
    EXPECT_EQ(first.Count(u"BORRADOR"_s), 2 + 2 * 23);   // header, footer, 23 filler rows
    EXPECT_EQ(first.cut, QStringList());   // the filler rows' status as high as its font

    // A second draft: the booked line prints as a row, no second folio or
    // draft, the same totals.
    Draft(7310);
    EXPECT_EQ(Peek(feeFolios).toInt(), fee);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.FACTTMP WHERE folcore = 7310"_s), u"1"_s);
    EXPECT_EQ(Amount(u"SELECT coreimtot FROM ZEP.CORE1 WHERE corenume = 7310"_s), 2273.60);
    const Viewed second = TakeViewer();
    ASSERT_TRUE(second.shown);
    EXPECT_EQ(second.Column(156, 3), (QStringList{u"RNE"_s, u"RNE"_s, u"BON"_s}));
    EXPECT_EQ(second.Count(u"Los datos están modulo de Ingresos para la elaboración de la Factura"_s), 23);
}

// The unit's other drafts are numbered into the same drafts by a counter of
// their own: a fee invoice number whose draft is there already is passed
// over, and that draft is left as it was.
TEST_P(ContraReciboPrint, AFeeInvoiceNumberAnotherDraftHoldsIsPassedOver)
{
    Exec({Insert({}), Insert({.note = 7311})});
    const QString feeFolios = u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 6 AND folio2 = 6"_s;
    const int fee = Peek(feeFolios).toInt() + 1;
    const auto text = [](int folio) { return u"%1"_s.arg(folio, 8, 10, QLatin1Char('0')); };
    const QString series =
        Peek(u"SELECT UopSerFact FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1"_s).trimmed();
    Exec({u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
          "ctrlinttmp, nomclientetmp, TipoCoreNE) VALUES (1, 1, 0, '%1', '%2', 3, 1, 0, 'OTRO BORRADOR', 0)"_s
              .arg(series, text(fee))});
    Draft(7310);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Peek(feeFolios).toInt(), fee + 1);
    EXPECT_EQ(Peek(u"SELECT numfacttmp FROM ZEP.FACTTMP WHERE folcore = 7310"_s), text(fee + 1));
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19 AND notent = %1"_s.arg(fee + 1)), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.FACTTMP1 WHERE numfacttmp = '%1'"_s.arg(text(fee))), u"0"_s) << "the other draft joined";
    EXPECT_EQ(Peek(u"SELECT nomclientetmp FROM ZEP.FACTTMP WHERE numfacttmp = '%1'"_s.arg(text(fee))),
              u"OTRO BORRADOR"_s);
}

// Only a draft of the fee invoice's own series holds its number: a draft of
// another series with the same number text is left alone, and the fee invoice
// takes that number.
TEST_P(ContraReciboPrint, ADraftOfAnotherSeriesWithTheSameNumberIsNotPassedOver)
{
    Exec({Insert({}), Insert({.note = 7311})});
    const int fee = FeeCounter() + 1;
    const QString series = FeeSeries();
    const QString another = u"FB"_s;
    ASSERT_FALSE(series.isEmpty());
    ASSERT_NE(series, another);
    Exec({OtherDraft(another, fee), OtherDraftLine(another, fee, 1)});
    ASSERT_EQ(Count(u"ZEP.FACTTMP WHERE numsertmp = '%1' AND numfacttmp = '%2'"_s.arg(another, NumberText(fee))),
              u"1"_s);

    Draft(7310);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(FeeCounter(), fee);
    EXPECT_EQ(Count(u"ZEP.FACTTMP WHERE folcore = 7310 AND numsertmp = '%1' AND numfacttmp = '%2'"_s.arg(
                  series, NumberText(fee))),
              u"1"_s);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19 AND notent = %1"_s.arg(fee)), u"1"_s);
    EXPECT_EQ(DraftLines(series, fee, u"SERVICIOS POR USO DE SISTEMA."_s), u"1"_s);
    // The other series' draft as it was: its header and its one line.
    EXPECT_EQ(DraftLines(another, fee), u"1"_s);
    EXPECT_EQ(Peek(u"SELECT nomclientetmp FROM ZEP.FACTTMP WHERE numsertmp = '%1' AND numfacttmp = '%2'"_s.arg(
                  another, NumberText(fee))),
              u"OTRO BORRADOR"_s);
    EXPECT_TRUE(TakeViewer().shown);
}

TEST_P(ContraReciboPrint, DraftWithoutFeeInvoicePrintsTheBonusAndBooksNothing)
{
    Exec({Insert({}), Insert({.note = 7311, .type = 7, .rate = u"0"_s})});
    const QString feeFolios = u"SELECT COUNT(*) || '/' || COALESCE(MAX(CPfolio), 0) FROM ZEP.FOLIOS WHERE folio1 = 6"_s;
    const QString before = Peek(feeFolios);
    Draft(7310, 0);
    EXPECT_EQ(Peek(feeFolios), before);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.FACTTMP WHERE TipoCoreNE = 19"_s), u"0"_s);
    EXPECT_EQ(Amount(u"SELECT coreimpbon FROM ZEP.CORE1 WHERE corenume = 7310"_s), -20.00);
    const Viewed s = TakeViewer();
    ASSERT_TRUE(s.shown);
    // A type of no code of its own prints a blank code, not the row before's.
    EXPECT_EQ(s.Column(156, 3), (QStringList{u"RNE"_s, QString(), u"BON"_s}));
    EXPECT_EQ(s.Column(201, 3), QStringList{u"0"_s});   // the bonus row's folio
}

// Each line's bonus is rounded half up to the cent, then summed; its VAT is
// rounded from the sum.
TEST_P(ContraReciboPrint, EachLinesBonusIsRoundedToTheCent)
{
    struct Case {
        QString amount, rate;
        double bonus, bonusVat;
    };
    const Case cases[] = {
        {u"1000.35"_s, u"2"_s, -20.01, -3.20},       // 20.007
        {u"333.33"_s, u"1.50"_s, -5.00, -0.80},      // 4.99995
        {u"1000.00"_s, u"2.25"_s, -22.50, -3.60},    // exact
    };
    int number = 7320;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString() + " at " + c.rate.toStdString());
        ++number;
        Exec({Insert({.number = number, .note = number, .amount = c.amount, .vat = u"0"_s, .rate = c.rate})});
        Draft(number, 0);
        const QString where = u" FROM ZEP.CORE1 WHERE corenume = %1"_s.arg(number);
        EXPECT_DOUBLE_EQ(Amount(u"SELECT coreimpbon"_s + where), c.bonus);
        EXPECT_DOUBLE_EQ(Amount(u"SELECT coreivabon"_s + where), c.bonusVat);
        TakeViewer();
    }
}

// 26 rows fill a page; a 27th starts a second one, whose footer alone shows
// the total and its words (the first shows the running subtotal).
TEST_P(ContraReciboPrint, TheTwentySeventhRowStartsASecondPage)
{
    QStringList rows;
    for (int i = 0; i < 27; ++i)
        rows << Insert({.note = 7320 + i, .rubro = 150, .amount = u"10.00"_s, .vat = u"0"_s});
    Exec(rows);
    Draft(7310, 0);
    const Viewed s = TakeViewer();
    ASSERT_EQ(s.pages.size(), 2u);
    EXPECT_EQ(s.Column(156, 3).size(), 26);
    EXPECT_TRUE(s.Text(0).contains(u" 260.00 "_s));
    EXPECT_FALSE(s.Text(0).contains(u"270.00"_s));
    EXPECT_TRUE(s.Text(1).contains(u"270.00"_s));
    EXPECT_TRUE(s.Text(1).contains(u"Doscientos Setenta Pesos"_s)) << s.Text(1).toStdString();
    EXPECT_EQ(s.Count(u"BORRADOR"_s), 4);   // two headers and footers; past 26 rows no filler row
    EXPECT_EQ(s.cut, QStringList());
    EXPECT_EQ(Amount(u"SELECT coreimtot FROM ZEP.CORE1 WHERE corenume = 7310"_s), 270.00);
    EXPECT_EQ(Core1(u"coreflujo"_s, 7310), u"1"_s);
}

// Faults that leave the draft unwritten: nothing recorded, no line marked, no
// draft shown, and the clerk told why.
TEST_P(ContraReciboPrint, AnUnfinishedDraftWritesNothing)
{
    struct Case {
        const char* what;
        QStringList setup;
        QString message;
    };
    Line outside;
    outside.due = u"2030-06-14"_s;
    const Case cases[] = {
        {"due date in no week", {Insert(outside)},
         u"No se puede identificar el año y periodo del contra recibo (TABLA:PERIODOS)..."_s},
        {"fee folios used up",
         {Insert({}), u"DELETE FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 6 AND folio2 = 6"_s,
          u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 6, 6, "
                      "999999, 'Folios de facturas')"_s},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE crecib = 7310"_s});
        Exec(c.setup);
        messages.clear();
        Draft(7310);
        if (!c.message.isEmpty())
            EXPECT_EQ(Shown(c.message), 1);
        else
            EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(Count(u"ZEP.CORE1 WHERE corenume = 7310"_s), u"0"_s);
        EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND status1 = 'I'"_s), u"0"_s);
        EXPECT_EQ(Count(u"ZEP.FACTTMP WHERE TipoCoreNE = 19"_s), u"0"_s);
        EXPECT_FALSE(TakeViewer().shown);
    }
    EXPECT_EQ(Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE folio1 = 6"_s), u"999999"_s);
}

TEST_P(ContraReciboPrint, AnEarlierWeeksDraftRecordIsReplacedAndAPublishedOneKept)
{
    Exec({Insert({}),
          u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreselec, "
          "coreimtot, coreimpa) VALUES (2026, 1, 1, 1, 820, 48, 7310, 'C', 0, 99, 5)"_s});
    Draft(7310, 0);
    EXPECT_EQ(Count(u"ZEP.CORE1 WHERE corenume = 7310"_s), u"1"_s);
    EXPECT_EQ(Core1(u"periodo"_s, 7310), u"50"_s);
    EXPECT_EQ(Amount(u"SELECT coreimtot FROM ZEP.CORE1 WHERE corenume = 7310"_s), 1136.80);

    // Adjusted, then drafted again: the adjustment goes back to 0.
    Exec({u"UPDATE ZEP.CORE1 SET coreimpa = 12 WHERE corenume = 7310"_s});
    Draft(7310, 0);
    EXPECT_EQ(Amount(u"SELECT coreimpa FROM ZEP.CORE1 WHERE corenume = 7310"_s), 0.0);
}

TEST_P(ContraReciboPrint, DefinitiveContraRecibosAreRefusedByTheDraftAndPrintedByTheDefinitive)
{
    // The demo's 7301 is marked for publication.
    Draft(7301);
    Viewed refused = TakeViewer();
    ASSERT_TRUE(refused.shown);
    EXPECT_TRUE(refused.Text(0).contains(u"PORQUE YA TIENE CARACTER DE DEFINITIVO"_s));
    EXPECT_EQ(refused.Count(u"MARCADO PARA PUBLICAR"_s), 2);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7301 AND status1 = 'I'"_s), u"2"_s);

    Definitive(7301, 1, u"PAGAR EN VENTANILLA"_s);
    const Viewed printed = TakeViewer();
    ASSERT_TRUE(printed.shown);
    EXPECT_EQ(printed.name, u"Formato contra recibo histórico"_s);
    EXPECT_EQ(printed.Column(156, 3), (QStringList{u"RNE"_s, u"RNE"_s}));
    EXPECT_EQ(printed.Count(u"6,960.00"_s), 1);
    EXPECT_EQ(printed.Count(u"PAGAR EN VENTANILLA"_s), 1);
    EXPECT_EQ(printed.cut, QStringList());
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7301 AND observ = 'PAGAR EN VENTANILLA'"_s), u"2"_s);

    // Published, then paid: the copy says so.
    Exec({u"UPDATE ZEP.CORE1 SET corepublicado = '2026-12-19 00:00:00' WHERE corenume = 7301"_s});
    Definitive(7301);
    const Viewed copy = TakeViewer();
    EXPECT_EQ(copy.Count(u"PUBLICADO - COPIA"_s), 2 + 5 * 24);
    EXPECT_EQ(copy.cut, QStringList());   // the five columns of each filler row
    EXPECT_EQ(observ_, u"PAGAR EN VENTANILLA"_s);
}

// The draft refuses whatever is no longer a draft, with the state as its label.
TEST_P(ContraReciboPrint, TheDraftRefusesEveryDefinitiveState)
{
    struct Case { const char* stat; int selec; const char* published; QString label; };
    const Case cases[] = {
        {"C", 1, "0001-01-01", u"MARCADO PARA PUBLICAR"_s},
        {"C", 1, "2026-12-19", u"PUBLICADO - COPIA"_s},
        {"P", 0, "0001-01-01", u"PAGADO - COPIA"_s},
        {"C", 2, "0001-01-01", QString()},
    };
    Exec({Insert({})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        Exec({u"DELETE FROM ZEP.CORE1 WHERE corenume = 7310"_s,
              u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "coreselec, corepublicado, coreiden, coreimtot) VALUES (2026, 1, 1, 1, 820, 50, 7310, '%1', %2, "
              "'%3 00:00:00', 'L', 5)"_s.arg(QString::fromLatin1(c.stat))
                  .arg(c.selec)
                  .arg(QString::fromLatin1(c.published))});
        Draft(7310);
        const Viewed s = TakeViewer();
        ASSERT_TRUE(s.shown);
        ASSERT_EQ(s.pages.size(), 1u);
        EXPECT_EQ(s.Column(156, 3), QStringList{});
        EXPECT_EQ(s.Text(0).contains(u"PORQUE YA TIENE CARACTER DE DEFINITIVO"_s), !c.label.isEmpty());
        if (!c.label.isEmpty())
            EXPECT_EQ(s.Count(c.label), 2);
        EXPECT_EQ(s.cut, QStringList());
        EXPECT_EQ(Core1(u"coreimtot"_s, 7310).toDouble(), 5.0);
        EXPECT_EQ(Core1(u"coreiden"_s, 7310), u"L"_s);
        EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND status1 = 'I'"_s), u"0"_s);
    }
}

TEST_P(ContraReciboPrint, DefinitivePrintOfADraftPrintsTheBorradorRefusalPage)
{
    Exec({Insert({})});
    Draft(7310, 0);
    TakeViewer();
    QTemporaryDir dir;
    Definitive(7310);
    const Viewed s = TakeViewer(dir.filePath(u"definitivo.pdf"_s));
    ASSERT_FALSE(s.pdf.isEmpty());
    const QString text = zeptest::PdfText(s.pdf).simplified();
    EXPECT_TRUE(text.contains(u"BORRADOR"_s));
    EXPECT_TRUE(text.contains(u"PORQUE NO TIENE ESTATUS DEFINITIVO"_s));
    EXPECT_EQ(s.pages.size(), 1u);
    EXPECT_EQ(s.Column(156, 3), QStringList{});
}

// A line deleted by another program while the draft waits for it: the draft
// stops, naming the line that changed, and leaves nothing written.
TEST_P(ContraReciboPrint, ALineThatVanishesStopsTheDraft)
{
    if (GetParam() != zeptest::Engine::Postgres)
        GTEST_SKIP() << "a row held by another program is the server's";
    Exec({Insert({}), Insert({.note = 7311})});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
    ASSERT_EQ(other->exec(u"DELETE FROM ZEP.CARGA1 WHERE crecib = 7310 AND notent = 7311"_s), 0);
    int waits = 0;
    auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        if (++waits == 1)
            EXPECT_EQ(other->commit(), 0);
        return waits < 5;
    });
    Draft(7310);
    qv::data::SetLockWaitHook(previous);
    EXPECT_EQ(Shown(u"Otro usuario modificó la línea 1 de la nota de entrada 7311 del contra recibo 7310; no se "
                    "registró ni se imprimió, intente de nuevo..."_s),
              1)
        << messages.join(u'|').toStdString();
    EXPECT_EQ(Count(u"ZEP.CORE1 WHERE corenume = 7310"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND status1 = 'I'"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.FACTTMP WHERE TipoCoreNE = 19"_s), u"0"_s);
    EXPECT_FALSE(TakeViewer().shown);
}

// Each print while another program writes the contra-recibo's lines and does
// not commit (on the embedded engine: it holds the database): the draft, whose
// locked read of its lines waits for them on the program's own "Registro
// ocupado" window, and the definitive print, whose write of the lines'
// observation waits where the server waits (the embedded engine refuses it
// at once). Once the clerk gives up, nothing is written and nothing printed,
// and the clerk is told that another user holds the contra-recibo, never
// that its lines changed.
TEST_P(ContraReciboPrint, APrintThatMeetsLinesAnotherProgramHoldsTellsItAndPrintsNothing)
{
    Exec({Insert({})});
    const struct {
        const char* name;
        int number;
        std::function<void()> print;
        QString shown;
        const char* written;   // what the print would have written
    } cases[] = {
        {"the draft", 7310, [&] { Draft(7310); },
         u"Otro usuario está modificando el contra recibo 7310; no se registró ni se imprimió, intente más tarde..."_s,
         "ZEP.CARGA1 WHERE crecib = 7310 AND status1 = 'I'"},
        {"the definitive print", 7301, [&] { Definitive(7301, 1, u"PAGAR EN VENTANILLA"_s); },
         u"Otro usuario está modificando el contra recibo 7301; no se imprimió, intente más tarde..."_s,
         "ZEP.CARGA1 WHERE crecib = 7301 AND observ = 'PAGAR EN VENTANILLA'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA1 SET impcen = impcen WHERE crecib = %1"_s.arg(c.number)), 0);
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            c.print();
            EXPECT_LE(window.Shown(), 1);
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{c.shown});
        EXPECT_FALSE(TakeViewer().shown);
        EXPECT_EQ(Count(QString::fromLatin1(c.written)), u"0"_s);
    }
    EXPECT_EQ(Count(u"ZEP.CORE1 WHERE corenume = 7310"_s), u"0"_s);
}

// The definitive print of a contra-recibo still a draft writes the paying
// level chosen on the panel onto the draft's record before it prints; while
// another program writes that record and does not commit, once the clerk
// gives up the wait, the level is not written, nothing is printed and the
// clerk is told that another user holds the contra-recibo. The next print,
// the record free, writes it and prints the draft's refusal page.
TEST_P(ContraReciboPrint, TheDefinitivePrintOfADraftWhoseRecordIsHeldPrintsNothing)
{
    Exec({Insert({})});
    Draft(7310, 0);
    TakeViewer();
    ASSERT_EQ(Core1(u"coreiden"_s, 7310).trimmed(), u"C"_s);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE corenume = 7310"_s), 0);
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Definitive(7310);
        EXPECT_LE(window.Shown(), 1);
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{u"Otro usuario está modificando el contra recibo 7310; no se imprimió, intente más "
                                    "tarde..."_s});
    EXPECT_FALSE(TakeViewer().shown);
    EXPECT_EQ(Core1(u"coreiden"_s, 7310).trimmed(), u"C"_s);

    messages.clear();
    Definitive(7310);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(TakeViewer().shown);
    EXPECT_EQ(Core1(u"coreiden"_s, 7310).trimmed(), u"L"_s);
}

// The panel as the clerk works it: the lists of signatories, the number
// typed, the check of the lines against their CFDI, and both prints.
TEST_P(ContraReciboPrint, ThePanelChecksTheLinesAgainstTheirCfdiBeforeTheDraft)
{
    const QString uuidA = u"11111111-2222-3333-4444-555555555555"_s;
    const QString uuidB = u"66666666-7777-8888-9999-000000000000"_s;
    Exec({Insert({}), Insert({.note = 7311}),
          u"UPDATE ZEP.CARGA1 SET FacturUUID = '%1' WHERE crecib = 7310"_s.arg(uuidA),
          u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiTipo, CFDiMontoTotal, CFDIComprobanteTipo) VALUES ('%1', 4, 2320, "
          "'ingreso')"_s.arg(uuidA)});
    QStringList elab, autoriza;
    QString elabChosen, autoChosen;
    int viewersAfterMismatch = -1;
    QString draftName, definitiveName;
    QTimer::singleShot(50, zeptest::ThisTest(), [&] {
        payables::WCPIMPOCR* panel = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<payables::WCPIMPOCR*>(w))
                panel = p;
        ASSERT_NE(panel, nullptr);
        QComboBox* e = zeptest::ComboBox(panel, payables::WCPIMPOCR::kElab);
        QComboBox* a = zeptest::ComboBox(panel, payables::WCPIMPOCR::kAuto);
        for (int i = 0; i < e->count(); ++i)
            elab << e->itemText(i);
        for (int i = 0; i < a->count(); ++i)
            autoriza << a->itemText(i);
        elabChosen = e->currentText();
        autoChosen = a->currentText();

        zeptest::Type(panel, payables::WCPIMPOCR::kNumber, u"0"_s);
        zeptest::Press(panel, u"Btn_enter"_s);
        zeptest::Press(panel, u"Btn_cr_historico"_s);

        // The lines add up to 2320.00, the CFDI to 2320.00 only once both
        // UUIDs are there.
        Exec({u"UPDATE ZEP.CARGA1 SET FacturUUID2 = '%1' WHERE crecib = 7310 AND notent = 7311"_s.arg(uuidB),
              u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiTipo, CFDiMontoTotal, CFDIComprobanteTipo) VALUES ('%1', 2, 100, "
              "'INGRESO')"_s.arg(uuidB)});
        zeptest::Type(panel, payables::WCPIMPOCR::kNumber, u"7310"_s);
        zeptest::Press(panel, u"Btn_enter"_s);
        viewersAfterMismatch = int(qv::report::ReportViewer::OpenViewers().size());
        Exec({u"UPDATE CFD.CFDI SET CFDiTipo = 3 WHERE CFDiuUID = '%1'"_s.arg(uuidB)});
        zeptest::Press(panel, u"Btn_enter"_s);
        draftName = TakeViewer().name;

        zeptest::Type(panel, payables::WCPIMPOCR::kNumber, u"7301"_s);
        zeptest::Press(panel, u"Btn_cr_historico"_s);
        definitiveName = TakeViewer().name;
        zeptest::Press(panel, u"Btn_cancel1"_s);
    });
    payables::WCPIMPOCR::QVObjDsp(1, 1, 1, 820, u"C"_s);

    EXPECT_EQ(elab, (QStringList{u"LAURA PATRICIA NUNEZ ORTIZ"_s, u"JORGE LUIS MENDEZ SOTO"_s,
                           u"MARIA ELENA ROJAS PEREZ"_s, u"-"_s}));
    EXPECT_EQ(autoriza, (QStringList{u"-"_s, u"MARIA ELENA ROJAS PEREZ"_s, u"JORGE LUIS MENDEZ SOTO"_s,
                                     u"LAURA PATRICIA NUNEZ ORTIZ"_s}));
    EXPECT_EQ(elabChosen, u"JORGE LUIS MENDEZ SOTO"_s);
    EXPECT_EQ(autoChosen, u"MARIA ELENA ROJAS PEREZ"_s);
    EXPECT_EQ(Shown(u"Para continuar con la impresión debe capturar un número de contra recibo valido..."_s), 1);
    EXPECT_EQ(Shown(u"Para continuar con la impresión del contra recibo debe capturar un número valido..."_s), 1);
    EXPECT_EQ(Shown(u"los importes no coinciden: Total RNE        2320.00  Total Factura Electrónica         2220.00"_s),
              1)
        << messages.join(u'|').toStdString();
    EXPECT_EQ(viewersAfterMismatch, 0);
    EXPECT_EQ(draftName, u"Formato del Contrarrecibo"_s);
    EXPECT_EQ(definitiveName, u"Formato contra recibo histórico"_s);
    EXPECT_EQ(Amount(u"SELECT coreimtot FROM ZEP.CORE1 WHERE corenume = 7310"_s), 2273.60);
    EXPECT_EQ(Core1(u"coreiden"_s, 7310), u"L"_s);   // supplier 820 is paid locally
}

INSTANTIATE_TEST_SUITE_P(Engines, ContraReciboPrint, zeptest::BothEngines(), zeptest::EngineName);

// Two programs writing the same drafts at once: the server's row locks.
class ContraReciboPrintTwoPrograms : public ContraReciboPrint {};

// Another clerk's program writes a draft of the very number the fee invoice
// is about to take and holds it uncommitted, so the number looks free: the
// fee invoice's insert waits for it (the wait told), and once that draft is
// committed the print stops with nothing written, and no line of it joins the
// other clerk's draft.
TEST_P(ContraReciboPrintTwoPrograms, ADraftOfItsNumberCommittedWhileTheFeeInvoiceWaitsStopsThePrint)
{
    Exec({Insert({}), Insert({.note = 7311})});
    const int counter = FeeCounter();
    const int fee = counter + 1;
    const QString series = FeeSeries();
    ASSERT_FALSE(series.isEmpty());
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
    for (const QString& sql : {OtherDraft(series, fee), OtherDraftLine(series, fee, 1), OtherDraftLine(series, fee, 2)})
        ASSERT_EQ(other->exec(sql), 0) << other->error().message.toStdString();

    const int waits = zeptest::WaitsWhileOtherCommits(other, [&] { Draft(7310); });
    ASSERT_GE(waits, 1) << "the fee invoice's insert did not wait for the other draft";
    ASSERT_EQ(Count(u"ZEP.FACTTMP WHERE numsertmp = '%1' AND numfacttmp = '%2'"_s.arg(series, NumberText(fee))),
              u"1"_s)
        << "the other draft was not committed";

    EXPECT_EQ(Shown(u"No se pudo registrar la factura por uso de sistema del contra recibo: ya existe un registro "
                    "con esa llave."_s),
              1)
        << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(TakeViewer().shown);
    EXPECT_EQ(FeeCounter(), counter);
    EXPECT_EQ(Count(u"ZEP.FACTTMP WHERE folcore = 7310 OR TipoCoreNE = 19"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.CARGA1 WHERE crecib = 7310 AND status1 = 'I'"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.CORE1 WHERE corenume = 7310"_s), u"0"_s);
    // The other clerk's draft holds its own two lines and nothing of the fee.
    EXPECT_EQ(DraftLines(series, fee), u"2"_s);
    EXPECT_EQ(DraftLines(series, fee, u"SERVICIOS POR USO DE SISTEMA."_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT nomclientetmp FROM ZEP.FACTTMP WHERE numsertmp = '%1' AND numfacttmp = '%2'"_s.arg(
                  series, NumberText(fee))),
              u"OTRO BORRADOR"_s);
}

INSTANTIATE_TEST_SUITE_P(Server, ContraReciboPrintTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

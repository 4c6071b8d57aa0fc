// The sendings of maize lines to the branches that pay them, on both
// engines: a sending marks only the supplier's pending type-3 lines, stores
// its row and prints its letter after the commit; a folio stored before is
// refused before any mark; the confirmation pays only the lines each
// transferred sending sent, and a second run changes nothing; the selection
// panel's sending and query buttons.
#include "tests/support/ScreenTest.h"

#include "single_window/payment/PMAACTENVSUC_MOD.h"
#include "single_window/payment/PMAENVMAIZSUC_MOD.h"
#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WVUCONENVSUC.h"
#include "single_window/payment/WVUENVSUC.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "runtime/core/Currency.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/data/IgnoreStatus.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kSupplier = u"RAMS701010BB7"_s;   // demo: supplier 103

// One maize line of supplier 103 (contract CM-2026-103, warehouse 3 of 1/1).
QString Line(const char* document, int seq, int kind, const char* volume, const char* price, const char* vat,
             int paymentType, int selected, int branch, int unit, int folio, const char* movement,
             const char* state = "C", int supplier = 103)
{
    return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
           "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, mapartida, mafedocumento, "
           "maferecepcion, mafevencimiento, macorenume, maconcepto, mavolumen, mactounitario, maivatasa, maretension, "
           "matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, maseleccion, masuccve, mauopcve, "
           "manametipag, mafolsolpag, masuccveenv, mauopcveenv, mamovto, macegap, MaIeps, MaFolioFiscal, "
           "MaCeCopreDet) VALUES ('CM-2026-103', 1, 1, 3, %1, 1, '%2', %3, %4, '%5', %6, 0, %7, 22100001, "
           "'2026-12-02 00:00:00', '2026-12-03 00:00:00', '2027-01-02 00:00:00', 0, 1, %8, %9, 0, 0, %10, 0, 0, "
           "'0001-01-01 00:00:00', 0, ' ', %11, %12, %13, ' ', %14, 0, 0, '%15', 0, 0, ' ', 0)"_s
        .arg(supplier)
        .arg(QString::fromLatin1(document))
        .arg(seq)
        .arg(kind)
        .arg(QString::fromLatin1(state))
        .arg(QString::fromLatin1(vat))
        .arg(u"0"_s)
        .arg(QString::fromLatin1(volume))
        .arg(QString::fromLatin1(price))
        .arg(paymentType)
        .arg(selected)
        .arg(branch)
        .arg(unit)
        .arg(folio)
        .arg(QString::fromLatin1(movement));
}

// A sending row of office 1/1 unless told.
QString SendingRow(int branch, int folio, int state, const char* date, const char* documents, int office = 1)
{
    return u"INSERT INTO ZEP.BKVUNICATMP (SucCve, UopCve, bkvufolio, provnum, bkidcontrato, bkvufecha, bkvuimporte, "
           "bkvubanco, bkvucuenta, bkbande, bkfacturas, bksuccvepag, bkuopcvepag, bkvelmbco, bkvelmcta) VALUES (%1, 1, "
           "%2, 103, 'CM-2026-103', '%3', 500.00, 72, '00123456789', %4, '%5', %6, 1, 4, '044180001111111111')"_s
        .arg(branch)
        .arg(folio)
        .arg(QString::fromLatin1(date))
        .arg(state)
        .arg(QString::fromLatin1(documents))
        .arg(office);
}

struct Viewed {
    QString name;
    QString text;
    size_t pages = 0;
    qv::report::ReportDocument document;
};

Viewed TakeViewer()
{
    Viewed s;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty()) {
        s.document = viewers.last()->document();
        s.name = viewers.last()->document().name;
        s.pages = viewers.last()->document().pages.size();
        QStringList texts;
        for (const auto& page : viewers.last()->document().pages)
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text)
                    texts << item.text;
        s.text = texts.join(u'|');
    }
    for (auto* v : viewers)
        delete v;
    return s;
}

class Sendings : public zeptest::ScreenTest {
protected:
    Sendings()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.BKVUNICATMP"_s, u"ZEP.MAIZ1"_s, u"ZEP.PERSONAS"_s, u"ZEP.CONTRAR1"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        Exec({u"DELETE FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 AND numero IN (7, 8, 9)"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 7, "
              "'DIANA ISABEL TORRES LEAL', 'ANALISTA DE VENTANILLA UNICA', 'VENTANILLA UNICA')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 8, "
              "'ROBERTO CARLOS NAVA GIL', 'COORDINADOR DE ACOPIO', 'ACOPIO')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 9, "
              "'CLAUDIA IVETTE SALAS RUIZ', 'JEFA DE TRANSPORTES', 'TRANSPORTES')"_s});
    }
    void TearDown() override
    {
        TakeViewer();
        ScreenTest::TearDown();
    }
    QString Mark(const char* document, int seq = 1, int supplier = 103)
    {
        return Peek(u"SELECT maestatu || '/' || maseleccion || '/' || mafolsolpag || '/' || COALESCE(NULLIF(TRIM(mamovto), ''), '-') || "
                    "'/' || masuccve || '/' || mauopcve FROM ZEP.MAIZ1 WHERE MaProvNum = %1 AND madocumento = '%2' AND "
                    "maconsecutivo = %3"_s.arg(supplier)
                        .arg(QString::fromLatin1(document))
                        .arg(seq));
    }
    QString Sent(int branch, int folio, const QString& columns)
    {
        return Peek(u"SELECT %1 FROM ZEP.BKVUNICATMP WHERE SucCve = %2 AND UopCve = 1 AND bkvufolio = %3"_s.arg(columns)
                        .arg(branch)
                        .arg(folio));
    }
    static PMAENVMAIZSUC_MOD::Sending ToBranch5(const char* total = "1")
    {
        return {.branch = 5, .unit = 1, .fromBranch = 1, .fromUnit = 1, .supplierRfc = u" "_s + kSupplier + u" "_s,
                .bank = 72, .account = u"00999888777"_s,
                .callerTotal = qv::Currency::fromText(QString::fromLatin1(total))};
    }
};

// The supplier's pending type-3 lines are marked with the folio and the
// destination; lines already sent, of another payment type or paid stay as
// they were. The row holds the net total, the documents once each and the
// last line's contract; the letter prints after the commit, its concept and
// signatory by the last line's type.
TEST_P(Sendings, SendMarksPendingLinesStoresTheRowAndPrints)
{
    Exec({Line("RS-0321", 1, 1, "10", "100.00", "16.00", 3, 0, 0, 0, 0, " "),   // 1012.00
          Line("RS-0321", 2, 1, "1", "50.00", "0", 3, 0, 0, 0, 0, " "),
          Line("RS-0322", 1, 2, "2", "25.00", "0", 3, 0, 0, 0, 0, " "),       // freight, last
          Line("RS-0323", 1, 1, "1", "10.00", "0", 3, 1, 1, 1, 77, "C"),       // requested meanwhile
          Line("RS-0324", 1, 1, "1", "10.00", "0", 2, 0, 0, 0, 0, " "),        // to bank
          Line("RS-0325", 1, 1, "1", "10.00", "0", 3, 0, 0, 0, 0, " ", "P"),   // paid
          u"UPDATE ZEP.MAIZ1 SET maimpretension = 4 WHERE MaProvNum = 103 AND madocumento = 'RS-0321' AND "
          "maconsecutivo = 1"_s});
    QString contract = u"CM-OTHER"_s;
    const auto r = PMAENVMAIZSUC_MOD::Send(ToBranch5(), 41, contract);
    ASSERT_TRUE(r.stored);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(contract, u"CM-2026-103"_s);
    EXPECT_EQ(r.total, qv::Currency::fromText(u"1112.00"_s));
    EXPECT_EQ(Mark("RS-0321", 1), u"C/1/41/E/5/1"_s);
    EXPECT_EQ(Mark("RS-0321", 2), u"C/1/41/E/5/1"_s);
    EXPECT_EQ(Mark("RS-0322"), u"C/1/41/E/5/1"_s);
    EXPECT_EQ(Mark("RS-0323"), u"C/1/77/C/1/1"_s);
    EXPECT_EQ(Mark("RS-0324"), u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Mark("RS-0325"), u"P/0/0/-/0/0"_s);
    EXPECT_EQ(Mark("RS-0311"), u"C/0/0/-/0/0"_s);   // the demo's line on "No"
    EXPECT_EQ(Sent(5, 41, u"provnum || '|' || TRIM(bkidcontrato) || '|' || bkbande || '|' || bkfacturas || '|' || "
                          "bksuccvepag || '|' || bkuopcvepag || '|' || bkvubanco || '|' || TRIM(bkvucuenta) || '|' || "
                          "bkvelmbco"_s),
              u"103|CM-2026-103|0|RS-0321,RS-0322.|1|1|72|00999888777|0"_s);
    EXPECT_EQ(Sent(5, 41, u"bkvuimporte"_s).toDouble(), 1112.0);

    const Viewed shown = TakeViewer();
    EXPECT_EQ(shown.name, u"Envío de facturas de maíz para su pago sucursales"_s);
    for (const QString& part :
         {u"Solicitud de pago No. "_s, u"|41|"_s, u"Coordinación de Bancos"_s, u"1,112.00"_s, u"RS-0321,RS-0322"_s,
          u"Solicito a usted se realice transferencia bancaria a la cuenta 00999888777 a nombre de la Sucursal : "
          "DIRECCION DE LA SUCURSAL: JALISCO Unidad Operativa : Unidad Guadalajara"_s,
          u"Por concepto de: Pago por concepto de Fletes  , según contrato CM-2026-103."_s,
          u" así como documentación soporte con base en la solicitud firmada por CLAUDIA IVETTE SALAS RUIZ,  JEFA DE "
          "TRANSPORTES."_s,
          u"DIANA ISABEL TORRES LEAL"_s, u"JORGE LUIS MENDEZ SOTO"_s, u"Elaboró"_s, u"Autorizó"_s})
        EXPECT_TRUE(shown.text.contains(part)) << part.toStdString() << "\n" << shown.text.toStdString();

    // Every text of the page header (drawn above its height, 253) fits its
    // box at its font, descenders included, and nothing of the letter is cut.
    ASSERT_EQ(shown.pages, 1u);
    const auto& items = shown.document.pages[0].items;
    int header = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != qv::report::ItemKind::Text || items[i].bottom > 253)
            continue;
        ++header;
        const qv::report::TextPlacement at = shown.document.placeText(0, i);
        EXPECT_TRUE(at.fits()) << items[i].text.toStdString() << ": box " << at.box.left() << ".." << at.box.right()
                               << " x " << at.box.top() << ".." << at.box.bottom() << ", text " << at.text.left()
                               << ".." << at.text.right() << " x " << at.text.top() << ".." << at.text.bottom();
    }
    EXPECT_EQ(header, 3);
    for (const size_t i : shown.document.cutTexts(0))
        ADD_FAILURE() << "cut: " << items[i].text.toStdString();
}

// A sending leaves the lines of a contra-recibo another path holds for
// payment: 9301 (RS-0331's) discounted to bank 61 before the sending or by
// another program while it runs stays with its line free, and the sending is
// made only from RS-0332 of 9302 (its total, its list, its letter), the clerk
// told. Its line in a cheque request is the same contra-recibo split between
// forms and holds nothing. With nothing left no sending is made, told.
TEST_P(Sendings, ASendingLeavesAContraReciboHeldForPayment)
{
    const auto contraRecibo = [](int number) {
        return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, "
               "CrImpNetoFact, CrStatus, CrNoZAVOD, Crfolsolpag, CrBandera, CrPublicas, CrBanco, CrNuche, CrImpoCheQ, "
               "Crpublicado, CrTipoCR, CrNo_empresa) VALUES (1, 1, 'RAMS701010BB7', %1, '2026-12-01 00:00:00', "
               "'2026-12-31 00:00:00', 100, 'C', 0, 0, 0, 1, 0, 0, 0, '0001-01-01 00:00:00', 3, 1)"_s.arg(number);
    };
    const QString discount = u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrBanco = 61 WHERE Crprovrfc = "
                             "'RAMS701010BB7' AND CrNumCore = 9301"_s;
    const QString discounted = u"El contra recibo 9301 está descontado al banco 61; no se incluyó en la solicitud de pago 41."_s;
    const struct Case {
        const char* name;
        QString statement;  // what the other path writes
        bool held;          // written by another program while the sending runs
        QString note;       // what the clerk is told ("": 9301 is sent)
    } cases[] = {
        {"discounted before", discount, false, discounted},
        {"discounted while it runs", discount, true, discounted},
        {"its line in a cheque request", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.BKVUNICATMP WHERE bkvufolio = 41"_s,
              u"DELETE FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'RAMS701010BB7' AND CrNumCore IN (9301, 9302)"_s,
              u"DELETE FROM ZEP.MAIZ1 WHERE madocumento IN ('RS-0331', 'RS-0332', 'RS-0333')"_s,
              contraRecibo(9301), contraRecibo(9302),
              Line("RS-0331", 1, 1, "1", "100.00", "0", 3, 0, 0, 0, 0, " "),
              Line("RS-0332", 1, 1, "3", "50.00", "0", 3, 0, 0, 0, 0, " "),
              Line("RS-0333", 1, 1, "1", "10.00", "0", 1, 1, 1, 1, 780, "C"),   // 9301's, by cheque
              u"UPDATE ZEP.MAIZ1 SET macorenume = 9301 WHERE madocumento IN ('RS-0331', 'RS-0333')"_s,
              u"UPDATE ZEP.MAIZ1 SET macorenume = 9302 WHERE madocumento = 'RS-0332'"_s});
        messages.clear();
        TakeViewer();
        QString contract;
        PMAENVMAIZSUC_MOD::Result r;
        const auto run = [&] { r = PMAENVMAIZSUC_MOD::Send(ToBranch5(), 41, contract); };
        if (c.held) {
            WhileOtherHolds(c.statement, run);
        } else {
            if (!c.statement.isEmpty())
                Exec({c.statement});
            run();
        }
        ASSERT_TRUE(r.stored);
        const bool left = !c.note.isEmpty();
        EXPECT_EQ(Mark("RS-0331"), left ? u"C/0/0/-/0/0"_s : u"C/1/41/E/5/1"_s);
        EXPECT_EQ(Mark("RS-0332"), u"C/1/41/E/5/1"_s);
        EXPECT_EQ(Sent(5, 41, u"bkvuimporte"_s).toDouble(), left ? 150.0 : 250.0);
        EXPECT_EQ(Sent(5, 41, u"bkfacturas"_s), left ? u"RS-0332."_s : u"RS-0331,RS-0332."_s);
        EXPECT_EQ(messages, left ? QStringList{c.note} : QStringList{});
        const Viewed shown = TakeViewer();
        EXPECT_EQ(shown.text.contains(u"RS-0331"_s), !left) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(u"RS-0332"_s)) << shown.text.toStdString();
    }

    // nothing left: no sending, told
    Exec({u"DELETE FROM ZEP.BKVUNICATMP WHERE bkvufolio = 41"_s,
          u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ', masuccve = 0, mauopcve = 0 WHERE "
          "madocumento IN ('RS-0331', 'RS-0332')"_s,
          u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrBanco = 61 WHERE Crprovrfc = 'RAMS701010BB7' AND CrNumCore IN "
          "(9301, 9302)"_s});
    messages.clear();
    QString contract;
    EXPECT_FALSE(PMAENVMAIZSUC_MOD::Send(ToBranch5(), 41, contract).stored);
    EXPECT_EQ(messages, QStringList{discounted + u'\n'
                                    + u"El contra recibo 9302 está descontado al banco 61; no se incluyó en la "
                                      "solicitud de pago 41.\nNo se hizo la solicitud de pago 41: no quedó ninguna "
                                      "factura de maíz libre para su pago."_s});
    EXPECT_EQ(Sent(5, 41, u"COUNT(*)"_s), u"0"_s);
    EXPECT_EQ(Mark("RS-0332"), u"C/0/0/-/0/0"_s);
    EXPECT_TRUE(TakeViewer().name.isEmpty());
}

// Another program writes the maize line RS-0332 and does not commit; the
// sending meets it through the program's own "Registro ocupado" window and
// the clerk presses its "Cancelar": the window is not shown again, the line
// is left and named, RS-0331 is sent. On the embedded engine the other
// program holds the whole database: both lines are left, named in one
// sentence, and no sending is made.
TEST_P(Sendings, OneCancelLeavesTheLineAnotherProgramWritesNamed)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({Line("RS-0331", 1, 1, "1", "100.00", "0", 3, 0, 0, 0, 0, " "),
          Line("RS-0332", 1, 1, "3", "50.00", "0", 3, 0, 0, 0, 0, " ")});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ1 SET maconcepto = maconcepto WHERE madocumento = 'RS-0332'"_s), 0)
        << other->error().message.toStdString();
    QString contract;
    PMAENVMAIZSUC_MOD::Result r;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        r = PMAENVMAIZSUC_MOD::Send(ToBranch5(), 41, contract);
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the sending met the line the other program holds once";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(r.stored, server);
    EXPECT_EQ(messages,
              QStringList{server ? u"Otro usuario está modificando la factura RS-0332, renglón 1; no se incluyó en la "
                                   "solicitud de pago 41."_s
                                 : u"Otro usuario está modificando la factura RS-0331, renglón 1; la factura RS-0332, "
                                   "renglón 1; no se incluyeron en la solicitud de pago 41.\nNo se hizo la solicitud "
                                   "de pago 41: no quedó ninguna factura de maíz libre para su pago."_s});
    EXPECT_EQ(Mark("RS-0331"), server ? u"C/1/41/E/5/1"_s : u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Mark("RS-0332"), u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Sent(5, 41, u"COUNT(*)"_s), server ? u"1"_s : u"0"_s);
    if (server) {
        EXPECT_EQ(Sent(5, 41, u"bkvuimporte"_s).toDouble(), 100.0);
        EXPECT_EQ(Sent(5, 41, u"bkfacturas"_s), u"RS-0331."_s);
    }
    EXPECT_EQ(TakeViewer().name.isEmpty(), !server);
}

// A folio already stored for the destination is refused before any line is
// marked (the stored row keeps its amount); the same folio for another
// destination is free. A caller's total of zero sends nothing.
TEST_P(Sendings, StoredFolioOrZeroTotalSendsNothing)
{
    Exec({Line("RS-0321", 1, 1, "10", "100.00", "16.00", 3, 0, 0, 0, 0, " ")});
    QString contract;
    EXPECT_FALSE(PMAENVMAIZSUC_MOD::Send(ToBranch5(), 30, contract).stored);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(Mark("RS-0321"), u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Sent(5, 30, u"bkvuimporte"_s).toDouble(), 2160.0);
    EXPECT_TRUE(TakeViewer().name.isEmpty());

    messages.clear();
    EXPECT_FALSE(PMAENVMAIZSUC_MOD::Send(ToBranch5("0"), 42, contract).stored);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Mark("RS-0321"), u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Sent(5, 42, u"COUNT(*)"_s), u"0"_s);

    PMAENVMAIZSUC_MOD::Sending other = ToBranch5();
    other.branch = 1;
    EXPECT_TRUE(PMAENVMAIZSUC_MOD::Send(other, 30, contract).stored);
    EXPECT_EQ(Mark("RS-0321"), u"C/1/30/E/1/1"_s);
}

// What a confirmation of office 1/1 pays and leaves: only the lines each
// transferred sending sent (its supplier and folio, "E", its destination,
// still "C"), with the transfer's data; a second run changes nothing.
TEST_P(Sendings, ConfirmationPaysOnlyTheSendingsLines)
{
    Exec({// of the demo sending 5/1/30 (state 3, transferred 10/12/2026): RS-0301, RS-0302 line 1
          Line("RS-0301", 2, 1, "1", "10.00", "0", 3, 1, 5, 1, 31, "E"),   // same document, another folio
          Line("RS-0301", 3, 1, "1", "10.00", "0", 3, 1, 7, 1, 30, "E"),   // same folio, another destination
          Line("RS-0301", 1, 1, "1", "10.00", "0", 3, 1, 5, 1, 30, "E", "C", 101),   // another supplier
          Line("RS-0331", 1, 1, "1", "10.00", "0", 3, 1, 5, 1, 32, "E"),   // sending in state 0
          Line("RS-0332", 1, 1, "1", "10.00", "0", 3, 1, 5, 1, 33, "E"),   // state 3, no transfer date
          Line("RS-0333", 1, 1, "1", "10.00", "0", 3, 1, 1, 1, 34, "E"),   // sent by another office
          SendingRow(5, 32, 0, "0001-01-01 00:00:00", "RS-0331."),
          SendingRow(5, 33, 3, "0001-01-01 00:00:00", "RS-0332."),
          SendingRow(1, 34, 3, "2026-12-11 00:00:00", "RS-0333.", 5)});

    struct Case {
        const char* document;
        int seq, supplier;
        const char* after;
    };
    const Case cases[] = {
        {"RS-0301", 1, 103, "P/1/30/E/1/1"},   // paid: the sending office as payer
        {"RS-0302", 1, 103, "P/1/30/E/1/1"},
        {"RS-0302", 2, 103, "C/1/731/T/1/1"},  // the document's freight requested by transfer
        {"RS-0301", 2, 103, "C/1/31/E/5/1"},
        {"RS-0301", 3, 103, "C/1/30/E/7/1"},
        {"RS-0301", 1, 101, "C/1/30/E/5/1"},
        {"RS-0331", 1, 103, "C/1/32/E/5/1"},
        {"RS-0332", 1, 103, "C/1/33/E/5/1"},
        {"RS-0333", 1, 103, "C/1/34/E/1/1"},
    };
    qv::data::IgnoreStatus(PMAACTENVSUC_MOD::Execute(1, 1), "the case checks what the run left in the tables and told the clerk");
    for (const Case& c : cases)
        EXPECT_EQ(Mark(c.document, c.seq, c.supplier), QString::fromLatin1(c.after)) << c.document << " " << c.seq;
    const auto paid = [&](const char* column) {
        return Peek(u"SELECT %1 FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND madocumento = 'RS-0302' AND "
                    "maconsecutivo = 1"_s.arg(QString::fromLatin1(column)));
    };
    EXPECT_TRUE(paid("mafecpag").startsWith(u"2026-12-10"_s)) << paid("mafecpag").toStdString();
    EXPECT_EQ(paid("mamonpag").toDouble(), 2160.0);
    EXPECT_EQ(paid("manumbco || '|' || TRIM(manumcta) || '|' || TRIM(manametipag) || '|' || masuccveenv || '|' || "
                   "mauopcveenv || '|' || ma_cheque"),
              u"2|012180001234567890|ENVIO|5|1|0"_s);

    const QString before = Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE maestatu = 'P' AND MaProvNum IN (101, 103)"_s);
    qv::data::IgnoreStatus(PMAACTENVSUC_MOD::Execute(1, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE maestatu = 'P' AND MaProvNum IN (101, 103)"_s), before);
    for (const Case& c : cases)
        EXPECT_EQ(Mark(c.document, c.seq, c.supplier), QString::fromLatin1(c.after)) << c.document << " " << c.seq;
}

// A sending's lines of a contra-recibo that another path holds for payment
// stay as they are, and the clerk is told which and why; the sending's own
// lines, and the contra-recibo's lines in a request of another payment form,
// hold nothing.
TEST_P(Sendings, ConfirmationLeavesAContraReciboHeldForPayment)
{
    struct Case {
        const char* what;
        const char* marks;      // of contra-recibo 77's row
        const char* otherLine;  // another line of it, or none
        const char* why;        // empty: paid
    };
    const Case cases[] = {
        {"free", "", nullptr, ""},
        {"paid", "CrStatus = 'P'", nullptr, "ya está pagado"},
        {"discounted", "CrBanco = 74", nullptr, "banco 74"},
        {"offered", "CrPublicas = 2", nullptr, "ofrecido"},
        {"in a request of its row", "Crfolsolpag = 900", nullptr, "solicitud de pago 900"},
        {"a line in another sending", "", "UPDATE ZEP.MAIZ1 SET maseleccion = 1, mafolsolpag = 31, mamovto = 'E' WHERE "
                                          "MaProvNum = 103 AND madocumento = 'RS-0399'", "solicitud de pago 31"},
        {"a line paid outside a request", "", "UPDATE ZEP.MAIZ1 SET maestatu = 'P' WHERE MaProvNum = 103 AND "
                                              "madocumento = 'RS-0399'", "pag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND madocumento = 'RS-0399'"_s,
              u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND CrNumCore = 77"_s,
              u"UPDATE ZEP.MAIZ1 SET maestatu = 'C', mafecpag = '0001-01-01 00:00:00', masuccve = 5 WHERE "
              "MaProvNum = 103 AND mafolsolpag = 30"_s,
              // The sending's two lines and the freight line of its transfer request.
              u"UPDATE ZEP.MAIZ1 SET macorenume = 77 WHERE MaProvNum = 103 AND madocumento IN ('RS-0301', "
              "'RS-0302')"_s,
              u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrProvcls, CrFecha, Crvencimiento, "
              "Crdiasplazo, CrImpFactB, CrImpIVAFact, CrImpNetoFact, CrStatus, CrNoZAVOD, CrTipoCR) VALUES (1, 1, "
              "'RAMS701010BB7', 77, 2, '2026-12-03 00:00:00', '2027-01-02 00:00:00', 30, 2100, 160, 2260, 'C', 0, 3)"_s,
              Line("RS-0399", 1, 1, "1", "10.00", "0", 3, 0, 0, 0, 0, " "),
              u"UPDATE ZEP.MAIZ1 SET macorenume = 77 WHERE MaProvNum = 103 AND madocumento = 'RS-0399'"_s});
        if (*c.marks)
            Exec({u"UPDATE ZEP.CONTRAR1 SET %1 WHERE SucCve = 1 AND UopCve = 1 AND CrNumCore = 77"_s.arg(
                QString::fromLatin1(c.marks))});
        if (c.otherLine)
            Exec({QString::fromLatin1(c.otherLine)});
        messages.clear();
        EXPECT_TRUE(PMAACTENVSUC_MOD::Execute(1, 1));
        const bool paid = !*c.why;
        EXPECT_EQ(Mark("RS-0301"), paid ? u"P/1/30/E/1/1"_s : u"C/1/30/E/5/1"_s);
        EXPECT_EQ(Mark("RS-0302"), paid ? u"P/1/30/E/1/1"_s : u"C/1/30/E/5/1"_s);
        EXPECT_EQ(Mark("RS-0302", 2), u"C/1/731/T/1/1"_s);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(u"Proceso de Actualización teminado..."_s)) << messages[0].toStdString();
        if (paid) {
            EXPECT_EQ(messages[0], u"Proceso de Actualización teminado..."_s);
        } else {
            EXPECT_TRUE(messages[0].contains(u"El contra recibo 77 de RAMS701010BB7 "_s)) << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.why))) << messages[0].toStdString();
        }
    }
}

// Another program writes contra-recibos 77 and 78, those of the sending's two
// lines, and does not commit; the confirmation meets the first through the
// program's own "Registro ocupado" window and the clerk presses its
// "Cancelar": the window is not shown again (78 is not waited for), neither
// line is paid, and its one message names both in one sentence.
TEST_P(Sendings, OneCancelLeavesTheContraRecibosAnotherProgramWritesNamedTogether)
{
    const QString contraRecibo = u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrProvcls, CrFecha, "
                                 "Crvencimiento, Crdiasplazo, CrImpFactB, CrImpIVAFact, CrImpNetoFact, CrStatus, "
                                 "CrNoZAVOD, CrTipoCR) VALUES (1, 1, 'RAMS701010BB7', %1, 2, '2026-12-03 00:00:00', "
                                 "'2027-01-02 00:00:00', 30, 2100, 160, 2260, 'C', 0, 3)"_s;
    Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND CrNumCore IN (77, 78)"_s,
          u"UPDATE ZEP.MAIZ1 SET maestatu = 'C', mafecpag = '0001-01-01 00:00:00', masuccve = 5 WHERE "
          "MaProvNum = 103 AND mafolsolpag = 30"_s,
          u"UPDATE ZEP.MAIZ1 SET macorenume = 77 WHERE MaProvNum = 103 AND madocumento = 'RS-0301'"_s,
          u"UPDATE ZEP.MAIZ1 SET macorenume = 78 WHERE MaProvNum = 103 AND madocumento = 'RS-0302'"_s,
          contraRecibo.arg(77), contraRecibo.arg(78)});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrStatus = CrStatus WHERE SucCve = 1 AND UopCve = 1 AND CrNumCore IN "
                          "(77, 78)"_s),
              0)
        << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        EXPECT_TRUE(PMAACTENVSUC_MOD::Execute(1, 1));
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the confirmation met the contra-recibos the other program holds once";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{u"Proceso de Actualización teminado...\nOtro usuario está modificando los contra "
                                    "recibos 77 de RAMS701010BB7, 78 de RAMS701010BB7; no se aplicó."_s});
    EXPECT_EQ(Mark("RS-0301"), u"C/1/30/E/5/1"_s);
    EXPECT_EQ(Mark("RS-0302"), u"C/1/30/E/5/1"_s);
}

// The query lists every sending whose branch and unit are in the catalogs;
// "Actualiza Envíos" confirms the caller's office and says so.
TEST_P(Sendings, QueryListsAndConfirms)
{
    Exec({SendingRow(9, 35, 3, "2026-12-11 00:00:00", "RS-0301.")});   // branch 9 is not in the catalog
    single_window::WVUCONENVSUC screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1;
    screen.QVObjDsp(b, u);
    Pump();
    ASSERT_EQ(screen.Model()->rowCount(), 1);
    using S = single_window::WVUCONENVSUC;
    EXPECT_EQ(screen.Model()->cellText(0, S::ColFolio), u"30"_s);
    EXPECT_EQ(screen.Model()->cellText(0, S::ColSucursal), u"JALISCO"_s);
    EXPECT_EQ(screen.Model()->cellText(0, S::ColImporte), u"2,160.00"_s);
    EXPECT_EQ(screen.Model()->cellText(0, S::ColFecha), u"10/12/2026"_s);
    EXPECT_EQ(screen.Model()->cellText(0, S::ColFacturas), u"RS-0301,RS-0302."_s);
    zeptest::Press(&screen, u"Btn_actualiza"_s);
    Pump();
    EXPECT_EQ(messages, QStringList{u"Proceso de Actualización teminado..."_s});
    EXPECT_EQ(Mark("RS-0301"), u"P/1/30/E/1/1"_s);
    screen.close();
}

// The selection's sending button: only head office sends, and only a
// non-zero sending total.
TEST_P(Sendings, SelectionSendsFromHeadOfficeOnly)
{
    struct Case {
        short branch;
        int paymentType;
        const char* message;
    };
    const Case cases[] = {
        {7, 3, "No esta autorizado para usar esta opción del sistema..."},
        {1, 0, "Error: No ha seleccionado ninguna factura para su pago..."},
    };
    for (const Case& c : cases) {
        Exec({u"UPDATE ZEP.MAIZ1 SET matipopago = %1 WHERE MaProvNum = 103 AND madocumento = 'RS-0311'"_s.arg(
            c.paymentType)});
        messages.clear();
        single_window::WMASELPAGO panel;
        short b = c.branch, u = 1;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(b, u);
        Pump();
        zeptest::Type(&panel, u"edtQVVFprovnum"_s, u"103"_s);
        zeptest::Press(&panel, u"Btn_enter"_s);
        Pump();
        zeptest::Press(&panel, u"Btn_envsuc"_s);
        Pump();
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)}) << c.branch;
        panel.close();
        Pump();
    }
}

// The two screens are registered, their declarations sound and every
// declared action given.
TEST_P(Sendings, ScreensAreRegisteredAndSound)
{
    single_window::RegisterSendingScreens();
    for (const QString& object : {u"WVUENVSUC"_s, u"WVUCONENVSUC"_s}) {
        const qv::screens::FormDecl* decl = qv::screens::registry::FindForm(object);
        ASSERT_NE(decl, nullptr) << object.toStdString();
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << object.toStdString();
    }
    single_window::WVUENVSUC send;
    EXPECT_TRUE(send.MissingActions().isEmpty());
    single_window::WVUCONENVSUC query;
    EXPECT_TRUE(query.MissingActions().isEmpty());
}

// Cancelling the folio prompt writes and prints nothing.
TEST_P(Sendings, CancelledFolioSendsNothing)
{
    Exec({Line("RS-0321", 1, 1, "10", "100.00", "16.00", 3, 0, 0, 0, 0, " ")});
    QTimer::singleShot(0, zeptest::ThisTest(), [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"Envío de facturas de maíz para su pago sucursales"_s);
        zeptest::Press(dialog, u"AskBtn1"_s);
    });
    QString contract;
    qv::data::IgnoreStatus(PMAENVMAIZSUC_MOD::Execute(ToBranch5(), contract), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(Mark("RS-0321"), u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.BKVUNICATMP WHERE provnum = 103"_s), u"1"_s);   // the demo's
    EXPECT_TRUE(TakeViewer().name.isEmpty());
}

class SendingsAtOnce : public Sendings {};

// Another program sends under the same folio and destination meanwhile and
// takes one of the lines: that line is waited for and stays its, and this
// run, finding the folio stored at its end, undoes everything and says so.
TEST_P(SendingsAtOnce, FolioStoredMeanwhileUndoesTheRun)
{
    Exec({Line("RS-0321", 1, 1, "10", "100.00", "16.00", 3, 0, 0, 0, 0, " "),
          Line("RS-0322", 1, 1, "1", "10.00", "0", 3, 0, 0, 0, 0, " ")});
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ1 SET maseleccion = 1, mafolsolpag = 43, mamovto = 'E', masuccve = 5, "
                          "mauopcve = 1 WHERE MaProvNum = 103 AND madocumento = 'RS-0322'"_s),
              0);
    ASSERT_EQ(other->exec(SendingRow(5, 43, 0, "0001-01-01 00:00:00", "RS-0322.")), 0);
    QString contract;
    bool stored = true;
    auto watch = OtherProgram();
    EXPECT_TRUE(zeptest::WaitsWhileOtherCommitsOnServer(
        *other, *watch, [&] { stored = PMAENVMAIZSUC_MOD::Send(ToBranch5(), 43, contract).stored; }))
        << "the line the other program held was waited for";
    EXPECT_FALSE(stored);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(Mark("RS-0321"), u"C/0/0/-/0/0"_s);
    EXPECT_EQ(Mark("RS-0322"), u"C/1/43/E/5/1"_s);
    EXPECT_EQ(Sent(5, 43, u"bkfacturas"_s), u"RS-0322."_s);
    EXPECT_TRUE(TakeViewer().name.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Sendings, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, SendingsAtOnce, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

// A maize contra-recibo is paid on its lines: the demo's 7604 of
// NZF900101AB1 (type 3, its line FN-7604 under folio 7604) is paid to its
// supplier by the maize payment feedback of request 7604 or to the bank by
// the summary voucher of the discounted contra-recibos, never by both, on
// both engines: one writer after the other, and with the first writer's
// statement held uncommitted by another program while the second runs.
#include "tests/support/TestDb.h"

#include "single_window/nafin/NafinZavod.h"
#include "single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.h"
#include "single_window/payment/PMAACTUAPAG_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/data/IgnoreStatus.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using single_window::nafin::ZavodRun;
using single_window::nafin::ZavodStatus;

namespace {

const QString kTerminated = u"Proceso de actualización de maíz Terminado..."_s;
const QString kNothing = u"No Existen Contra Recibos Descontados con la Fecha :20/11/26"_s;
// 7604 as the discounted answer leaves it: paid to bank 36 on 20 November.
const QString kDiscount = u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrBanco = 36, CrPublicas = 2, "
                          "Crdescontado = '2026-11-20 00:00:00' WHERE Crprovrfc = 'NZF900101AB1' AND CrNumCore = 7604"_s;

class MaizeHeldForPayment : public zeptest::DbTest {
protected:
    MaizeHeldForPayment()
        : DbTest({.demo = true,
                  .resetTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s, u"ZEP.CONTRAR1"_s,
                                  u"ZEP.CPPROVEEDORES"_s, u"ZEP.TBLPROV"_s, u"ZEP.PROV"_s,
                                  u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s,
                                  u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s}})
    {
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UPELDORIX"_s);
        Exec({u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
              "CPestatus) VALUES (2, 'NZF900101AB1', 2, 7600, 'NORTE ZONA FERRETERA SA DE CV', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, 36, 'BANCO DEL NORTE FACTORAJE SA')"_s,
              u"INSERT INTO ZEP.TBLPROV (provcls, provnum, provusucta, provbanco, provctacbe, provctacve, provusuip, "
              "ProvSucCve, ProvUopCve) VALUES (5, 36, 'ADMIN', 'BANCO DEL NORTE', '072180000360000361', "
              "'0360000361', ' ', 1, 1)"_s,
              // the line's invoice
              u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus) "
              "VALUES (1, 1, 'NZF900101AB1', 'FN-7604', 1, 7604, 'C')"_s});
        QFile f(dir.filePath(u"UPELDORIX.INI"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[UPELDORIX]\nDiscountedZavodType3Users=MAIZ1\n[CFDI]\nOrganisationRfc=VEL850101AB1\n");
        f.close();
        QV_DISP_MOD::IniFile = f.fileName();
    }
    void TearDown() override
    {
        QV_DISP_MOD::IniFile.clear();
        DbTest::TearDown();
    }
    // 7604 before the discount: open, not offered.
    void Open() { Exec({u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'C', CrBanco = 0, CrPublicas = 1 WHERE CrNumCore = 7604"_s}); }
    // Maize request 7604 of branch 1, unit 1 paid by cheque, and the line selected for it.
    void Requested(int cheque)
    {
        Exec({u"INSERT INTO ZEP.VENTAUTEM (tfsuccve, tfuopcve, tffolio, tfprovcls, tfprovrfc, tfprovnume, "
              "tfprovnombre, tfcorenum, tfcorenumt, tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, "
              "tfactnumcta, tfactprovebco, tfactprovecta, tfactstatus, tfactcoreiden, tfactsuccvepag, "
              "tfactuopcvepag, tfpagotxt, tfbandera, tfZAVOD, tfSelec, tfmovto, tfobser11, tfobser22, tfobser33) "
              "VALUES (1, 1, 7604, 2, 'NZF900101AB1', 7600, 'NORTE ZONA FERRETERA', 0, '7604.', 800, "
              "'2026-12-15 00:00:00', %1, 4, '0123456789', 'BANORTE', '7788990011', 'P', ' ', 1, 1, 'CHEQUE', 1, 0, "
              "0, ' ', ' ', ' ', ' ')"_s.arg(cheque),
              u"UPDATE ZEP.MAIZ1 SET maseleccion = 1, mamovto = 'C' WHERE madocumento = 'FN-7604'"_s});
    }
    ZavodRun Voucher(const QString& user = u"MAIZ1"_s)
    {
        return PELABCEGAPDESCONTADOSRESUMEN_MOD::Execute(u"Desarrollo"_s, 1, 1, 36, qv::Date::fromYmd(2026, 11, 20),
                                                         user);
    }
    // A second line of 7604, of another document: its status, request folio,
    // selection, cheque and movement.
    static QString SecondLine(const QString& status, int request, int selected, int cheque,
                              const QString& movement = u"C"_s)
    {
        return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
               "maconsecutivo, matidocumento, maestatu, macorenume, mafolsolpag, maseleccion, mamovto, ma_cheque) "
               "VALUES ('CM-NAFIN-76', 1, 1, 0, 7600, 1, 'FN-7605', 1, 1, %1, 7604, %2, %3, '%5', %4)"_s.arg(status)
            .arg(request)
            .arg(selected)
            .arg(cheque)
            .arg(movement);
    }
    // The line: "<maestatu>/<ma_cheque>".
    QString Line(const char* document = "FN-7604")
    {
        return Peek(u"SELECT TRIM(maestatu) || '/' || COALESCE(ma_cheque, 0) FROM ZEP.MAIZ1 WHERE madocumento = '%1'"_s
                        .arg(QLatin1StringView(document)));
    }
    QString Invoice() { return Peek(u"SELECT Fstatus FROM ZEP.FFACTURAS1 WHERE FactNumero = 'FN-7604'"_s); }
    QString ZavodMark(int number)
    {
        return Peek(u"SELECT COALESCE(CrZavodDescon, 0) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'NZF900101AB1' AND "
                    "CrNumCore = %1"_s.arg(number));
    }

    QTemporaryDir dir;
    qv::ScopedMessageHandler handler{[this](const qv::MessageRequest& r) {
        shown << r.text;
        return qv::MsgAnswer::Ok;
    }};
    QStringList shown;
};

// The summary voucher of the discounted contra-recibos leaves one whose
// supplier payment is recorded, on its maize line or on its row, or whose
// maize line is in a payment request: the line keeps its cheque, the
// contra-recibo its marks, and the clerk is told which and why. The payment
// is recorded before the voucher runs, or by another program while it runs.
TEST_P(MaizeHeldForPayment, TheDiscountedVoucherLeavesAContraReciboPaidOrRequestedForItsSupplier)
{
    const QString paidLine = u"El contra recibo 7604 de NZF900101AB1 ya tiene registrado un pago al proveedor; no "
                             "se aplicó."_s;
    const struct Case {
        const char* name;
        bool held;          // the first writer's statement held while the voucher runs
        const char* first;  // what the first writer records (empty: the feedback of request 7604 runs)
        const char* user;
        const char* line;   // the maize line after the voucher
        QString note;       // what the clerk is told of the contra-recibo left
    } cases[] = {
        {"the feedback paid the line before the discount", false, "", "MAIZ1", "P/778800", paidLine},
        {"the feedback pays the line while the voucher runs", true,
         "UPDATE ZEP.MAIZ1 SET maestatu = 'P', ma_cheque = 778800 WHERE madocumento = 'FN-7604'", "MAIZ1",
         "P/778800", paidLine},
        {"the line is in a payment request", false,
         "UPDATE ZEP.MAIZ1 SET maseleccion = 1, mamovto = 'C' WHERE madocumento = 'FN-7604'", "MAIZ1", "C/0",
         u"El contra recibo 7604 de NZF900101AB1 está en la solicitud de pago 7604; no se aplicó."_s},
        {"the line is selected while the voucher runs", true,
         "UPDATE ZEP.MAIZ1 SET maseleccion = 1, mamovto = 'C' WHERE madocumento = 'FN-7604'", "MAIZ1", "C/0",
         u"El contra recibo 7604 de NZF900101AB1 está en la solicitud de pago 7604; no se aplicó."_s},
        {"another line of it is paid by another cheque while the voucher runs", true,
         "UPDATE ZEP.MAIZ1 SET maestatu = 'P', ma_cheque = 555 WHERE madocumento = 'FN-7605'", "MAIZ1", "C/0",
         paidLine},
        {"a services contra-recibo is paid by cheque while the voucher runs", true,
         "UPDATE ZEP.CONTRAR1 SET CrNuche = 4444, CrImpoCheQ = 500 WHERE Crprovrfc = 'NZF900101AB1' AND "
         "CrNumCore = 7602", "ADMIN", "C/0",
         u"El contra recibo 7602 de NZF900101AB1 ya tiene registrado un pago al proveedor; no se aplicó."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = QString::fromLatin1(c.first);
        Exec({u"DELETE FROM ZEP.VENTAUTEM"_s, u"DELETE FROM ZEP.MAIZ1 WHERE madocumento = 'FN-7605'"_s,
              u"UPDATE ZEP.MAIZ1 SET maestatu = 'C', ma_cheque = 0, maseleccion = 0 WHERE madocumento = 'FN-7604'"_s,
              u"UPDATE ZEP.CONTRAR1 SET CrZavodDescon = 0, CrCorepaga = ' ', CrNuche = 0, CrImpoCheQ = 0 WHERE "
              "Crprovrfc = 'NZF900101AB1'"_s});
        if (first.contains(u"FN-7605"_s))
            Exec({SecondLine(u"'C'"_s, 7000, 0, 0)});
        shown.clear();
        if (first.isEmpty()) {
            // the maize feedback pays the line of the open contra-recibo, then
            // an answer (before its mend) marks it discounted
            Open();
            Requested(778800);
            qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk");
            ASSERT_EQ(shown, QStringList{kTerminated});
            ASSERT_EQ(Line(), u"P/778800"_s);
            Exec({kDiscount});
            shown.clear();
        } else if (!c.held) {
            Exec({first});
        }
        ZavodRun run;
        if (c.held)
            WhileOtherHolds(first, [&] { run = Voucher(QString::fromLatin1(c.user)); });
        else
            run = Voucher(QString::fromLatin1(c.user));
        EXPECT_EQ(Line(), QString::fromLatin1(c.line)) << "the line keeps its own payment";
        if (QByteArrayView(c.user) == "MAIZ1") {
            EXPECT_EQ(run.status, ZavodStatus::Nothing);
            EXPECT_EQ(ZavodMark(7604), u"0"_s);
            EXPECT_EQ(shown, (QStringList{c.note, kNothing}));
        } else {
            ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
            EXPECT_EQ(run.contraRecibos, 1);
            EXPECT_EQ(ZavodMark(7601), QString::number(run.folio));
            EXPECT_EQ(ZavodMark(7602), u"0"_s);
            EXPECT_EQ(shown, QStringList{c.note});
        }
    }

    // nothing holds it: the voucher pays 7604 to the bank, through its line
    Exec({u"DELETE FROM ZEP.VENTAUTEM"_s, u"DELETE FROM ZEP.MAIZ1 WHERE madocumento = 'FN-7605'"_s,
          u"UPDATE ZEP.MAIZ1 SET maestatu = 'C', ma_cheque = 0, maseleccion = 0 WHERE madocumento = 'FN-7604'"_s});
    shown.clear();
    const ZavodRun run = Voucher();
    ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
    EXPECT_EQ(Line(), u"P/%1"_s.arg(run.folio));
    EXPECT_EQ(ZavodMark(7604), QString::number(run.folio));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

// The maize feedback of request 7604 (cheque 778899) pays its line and its
// invoice only while nothing else holds the contra-recibo: discounted or in a
// request of its row (before it runs or by another program while it runs),
// 7604 keeps its line and invoice open, the request stays, and the clerk is
// told which and why under "Terminado", which comes once the rest is
// committed. Another line of 7604 in its transfer request, paid or not, is
// that request's to pay; one in another cheque request, paid or not, is a
// second payment and holds it. A second run of the same request writes the
// same again.
TEST_P(MaizeHeldForPayment, TheMaizeFeedbackLeavesADiscountedContraRecibo)
{
    const QString discounted = u"El contra recibo 7604 de NZF900101AB1 ya está pagado; no se aplicó."_s;
    const QString rowRequested = u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 501 WHERE Crprovrfc = "
                                 "'NZF900101AB1' AND CrNumCore = 7604"_s;
    const struct Case {
        const char* name;
        bool open;       // 7604 open when the run starts
        QString before;  // written before the feedback runs
        QString held;    // held by another program while the feedback runs
        QString other;   // a second line of 7604
        const char* line;  // FN-7604 after the feedback
        QString note;    // what the clerk is told after "Terminado"
    } cases[] = {
        {"discounted before the feedback", false, {}, {}, {}, "C/0", discounted},
        {"discounted while the feedback runs", true, {}, kDiscount, {}, "C/0", discounted},
        {"in a request of its row", true, rowRequested, {}, {}, "C/0",
         u"El contra recibo 7604 de NZF900101AB1 está en la solicitud de pago 501; no se aplicó."_s},
        {"in a request of its row taken while the feedback runs", true, {}, rowRequested, {}, "C/0",
         u"El contra recibo 7604 de NZF900101AB1 está en la solicitud de pago 501; no se aplicó."_s},
        {"another line paid by another cheque request", true, {}, {}, SecondLine(u"'P'"_s, 7000, 1, 555), "C/0",
         u"El contra recibo 7604 de NZF900101AB1 ya tiene registrado un pago al proveedor; no se aplicó."_s},
        {"another line in another cheque request", true, {}, {}, SecondLine(u"'C'"_s, 7700, 1, 0), "C/0",
         u"El contra recibo 7604 de NZF900101AB1 está en la solicitud de pago 7700; no se aplicó."_s},
        {"another line paid by its transfer request", true, {}, {}, SecondLine(u"'P'"_s, 7000, 1, 555, u"T"_s),
         "P/778899", {}},
        {"another line in its transfer request", true, {}, {}, SecondLine(u"'C'"_s, 7700, 1, 0, u"T"_s),
         "P/778899", {}},
        {"a second run of the request", true,
         u"UPDATE ZEP.MAIZ1 SET maestatu = 'P', ma_cheque = 778899 WHERE madocumento = 'FN-7604'"_s, {}, {},
         "P/778899", {}},
        {"nothing holds it", true, {}, {}, {}, "P/778899", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.VENTAUTEM"_s, u"DELETE FROM ZEP.MAIZ1 WHERE madocumento = 'FN-7605'"_s,
              u"UPDATE ZEP.MAIZ1 SET maestatu = 'C', ma_cheque = 0 WHERE madocumento = 'FN-7604'"_s,
              u"UPDATE ZEP.FFACTURAS1 SET Fstatus = 'C' WHERE FactNumero = 'FN-7604'"_s,
              u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0 WHERE CrNumCore = 7604"_s, kDiscount});
        if (c.open)
            Open();
        if (!c.other.isEmpty())
            Exec({c.other});
        Requested(778899);
        if (!c.before.isEmpty())
            Exec({c.before});
        shown.clear();
        if (!c.held.isEmpty())
            WhileOtherHolds(c.held, [] { qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk"); });
        else
            qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk");
        EXPECT_EQ(shown, QStringList{c.note.isEmpty() ? kTerminated : kTerminated + u'\n' + c.note});
        EXPECT_EQ(Line(), QString::fromLatin1(c.line));
        EXPECT_EQ(Invoice(), c.note.isEmpty() ? u"P"_s : u"C"_s) << "the invoice goes with its contra-recibo";
        EXPECT_EQ(Peek(u"SELECT tfactnuchek FROM ZEP.VENTAUTEM WHERE tffolio = 7604"_s), u"778899"_s)
            << "the request and its cheque stay";
        if (!c.other.isEmpty())
            EXPECT_EQ(Line("FN-7605"), c.other.contains(u"555"_s) ? u"P/555"_s : u"C/0"_s)
                << "the other request's line is its own";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeHeldForPayment, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

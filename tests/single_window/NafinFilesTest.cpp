// The single window's files for the factoring platform, on both engines: the
// publication file of a folio and send date (what is written, what is left
// out and named, the marks once the file is whole), and the two answers
// applied alike from .xlsx, .xls and .txt, whole or not at all.
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/WaitWindow.h"

#include "single_window/nafin/NafinFiles.h"
#include "single_window/nafin/PEXPORTANEGOCIABLES_MOD.h"
#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"
#include "single_window/nafin/PVUNODESCONTADOS2_MOD.h"
#include "single_window/nafin/WGENERANAFINSA.h"

#include "common/factoring/ImportReport.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/FormDecl.h"
#include "support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;
using single_window::PEXPORTANEGOCIABLES_MOD;
using single_window::PVUDESCONTADOS1_MOD;
using single_window::PVUNODESCONTADOS2_MOD;

namespace {

const QString kNorth = u"TRA010203MN4"_s;   // supplier 4
const QString kSouth = u"GOLJ750315QX2"_s;   // supplier 2
const qv::Date kSent = qv::Date::fromYmd(2026, 12, 5);

struct Cr {
    int branch = 9, unit = 4;
    QString rfc = kNorth;
    int number = 0;
    const char* amount = "100";
    int folio = 45;
    const char* published = "2026-12-05";
    const char* due = "2027-01-15";
    int zavod = 5001;
    const char* status = "C";
    int type = 0;
    int company = 1;
    int publicas = 1;
    const char* received = "2026-12-03";
    const char* expires = "2026-12-31";
};

QString Insert(const Cr& c)
{
    return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
           "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
           "CrVenNafin, CrFolio, CrPublicas, CrCorepaga, CrBanco, CridNafin, Crdescontado, CrFecheQ, CrFactoraje, "
           "CrPagBco) VALUES (%1, %2, '%3', %4, '2026-12-01 00:00:00', '%5 00:00:00', %6, '%7', %8, 'S', 3000, "
           "'%9 00:00:00', %10, %11, '%12 00:00:00', '%13 00:00:00', %14, %15, ' ', 0, 0, '0001-01-01 00:00:00', "
           "'0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00')"_s.arg(c.branch)
        .arg(c.unit)
        .arg(c.rfc)
        .arg(c.number)
        .arg(QString::fromLatin1(c.expires), QString::fromLatin1(c.amount), QString::fromLatin1(c.status))
        .arg(c.zavod)
        .arg(QString::fromLatin1(c.received))
        .arg(c.type)
        .arg(c.company)
        .arg(QString::fromLatin1(c.published), QString::fromLatin1(c.due))
        .arg(c.folio)
        .arg(c.publicas);
}

QString Supplier(const QString& rfc, int number)
{
    return u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
           "VALUES (2, '%1', 1, %2, 'PROVEEDOR %2')"_s.arg(rfc)
        .arg(number);
}

struct Viewed {
    QString name;
    QStringList texts;
};

Viewed TakeViewer()
{
    Viewed v;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (viewers.isEmpty())
        return v;
    v.name = viewers.last()->document().name;
    for (const auto& p : viewers.last()->document().pages)
        for (const auto& i : p.items)
            if (i.kind == qv::report::ItemKind::Text && !i.text.isEmpty())
                v.texts << i.text;
    for (auto* w : viewers)
        delete w;
    return v;
}

class NafinFiles : public zeptest::ScreenTest {
protected:
    NafinFiles() : ScreenTest({.resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.BANFA"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only this test's contra-recibos and suppliers.
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s,
              u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc IN ('%1', '%2')"_s.arg(kNorth, kSouth),
              u"DELETE FROM ZEP.BANFA WHERE numbco IN (61, 62)"_s, Supplier(kNorth, 4), Supplier(kSouth, 2),
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (61, 'BANCO PRUEBA FACTORAJE')"_s});
        settings_.emplace(u"[UPELDORIX]\nNafinExportType3Users=MAIZ3\nNafinNotDiscountedType3Users=MAIZ3\n"_s);
    }
    void TearDown() override
    {
        settings_.reset();
        ScreenTest::TearDown();
    }
    std::optional<zeptest::TestSettings> settings_;
    // Status / publication mark / bank / id / discount date / CrCorepaga of one contra-recibo.
    QString State(int number, const QString& rfc = kNorth)
    {
        const QString where =
            u" FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = %1 AND Crprovrfc = '%2'"_s.arg(number).arg(rfc);
        QStringList parts;
        for (const QString& column : {u"CrStatus"_s, u"CrPublicas"_s, u"CrBanco"_s, u"CridNafin"_s, u"Crdescontado"_s,
                                      u"CrCorepaga"_s}) {
            const QString value = Peek(u"SELECT "_s + column + where);
            parts << (column == u"Crdescontado"_s ? value.left(10) : value);
        }
        return parts.join(u'/');
    }
    static QString Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The answers' contra-recibos, exported under folio 45.
    void Exported()
    {
        Exec({Insert({.number = 9101, .amount = "1500.50", .publicas = 2}),
              Insert({.number = 9102, .amount = "200", .publicas = 2}),
              Insert({.number = 9103, .amount = "75.25", .publicas = 2}),
              Insert({.rfc = kSouth, .number = 9104, .amount = "310", .publicas = 2}),
              Insert({.rfc = kSouth, .number = 9105, .amount = "310", .type = 3, .publicas = 2})});
    }
    QTemporaryDir dir;
};

// Folio 45 sent on 5 December: three contra-recibos written in their order,
// each line in the twelve-field form, marked once the file is whole; those of
// another folio, date, status, type or company, without ZAVOD or due date,
// already exported, of a unit above 9 or of a supplier not in the catalog
// are not written, and the last two are named; a second run writes nothing.
TEST_P(NafinFiles, ExportWritesTheFoliosNegotiableContraRecibosAndMarksThem)
{
    Exec({Insert({.number = 9101, .amount = "1500.50"}),
          Insert({.number = 9102, .amount = "200", .received = "2027-01-03", .expires = "2026-12-31"}),
          Insert({.rfc = kSouth, .number = 9103, .amount = "75.25"}),
          Insert({.number = 9201, .folio = 46}), Insert({.number = 9202, .published = "2026-12-06"}),
          Insert({.number = 9203, .due = "0001-01-01"}), Insert({.number = 9204, .zavod = 0}),
          Insert({.number = 9205, .status = "P"}), Insert({.number = 9206, .type = 3}),
          Insert({.number = 9207, .company = 2}), Insert({.number = 9208, .publicas = 2}),
          Insert({.unit = 12, .number = 9209}), Insert({.rfc = u"SIN0101019Z9"_s, .number = 9210})});
    const QString path = dir.filePath(u"FB45.txt"_s);
    const auto r = PEXPORTANEGOCIABLES_MOD::Execute(path, 45, kSent, u"CAPTURA"_s, 7, 1);
    ASSERT_TRUE(r.written);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(
        u"Se genero el archivo con éxito. El cual contiene 3 contra recibos con un importe total de 1775.75. El "
        "importe mayor es de 1500.50 y el importe menor es de 75.25."_s))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(u"FB45.txt"_s));
    EXPECT_TRUE(messages.first().contains(u"unidad 12, contra recibo 9209"_s)) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(u"contra recibo 9210 (el R.F.C. SIN0101019Z9"_s)) << messages.first().toStdString();
    EXPECT_EQ(Read(path),
              // by branch, unit, RFC and number
              u"2|09040045/9103|01/12/2026|15/01/2027|1|          75.25|N|GOLJ750315QX2|03/12/2026|S|3000|28\r\n"
              "4|09040045/9101|01/12/2026|15/01/2027|1|        1500.50|N|TRA010203MN4|03/12/2026|S|3000|28\r\n"
              "4|09040045/9102|01/12/2026|15/01/2027|1|         200.00|N|TRA010203MN4|03/01/2027|S|3000|-3\r\n"_s);
    for (int n : {9101, 9102})
        EXPECT_EQ(State(n).section(u'/', 1, 1), u"2"_s) << n;
    EXPECT_EQ(State(9103, kSouth).section(u'/', 1, 1), u"2"_s);
    for (int n : {9201, 9202, 9203, 9204, 9205, 9206, 9207, 9210})
        EXPECT_EQ(State(n, n == 9210 ? u"SIN0101019Z9"_s : kNorth).section(u'/', 1, 1), u"1"_s) << n;
    EXPECT_EQ(Peek(u"SELECT CrPublicas FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND UopCve = 12"_s), u"1"_s);

    messages.clear();
    const auto again = PEXPORTANEGOCIABLES_MOD::Execute(path, 45, kSent, u"CAPTURA"_s, 7, 1);
    EXPECT_EQ(again.records, 0);
    EXPECT_TRUE(messages.value(0).startsWith(
        u"El archivo se genero vació porque NO existen contra recibos para publicar..."_s));
    EXPECT_EQ(Read(path), QString());
}

// Another program holds contra-recibos of the folio (on the embedded engine
// its write holds the whole database) and the clerk gives the wait up in
// the program's own window. With every one held there is nothing to publish
// yet: no file is written (an earlier one stays as it was), none is marked,
// and the clerk is told which are held, never that the folio has none. With
// one held of two the file holds the other, and names the held one.
TEST_P(NafinFiles, ExportWithContraRecibosHeldNamesThemAndWritesNoEmptyFile)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({Insert({.number = 9101, .amount = "1500.50"}), Insert({.number = 9102, .amount = "200"})});
    const QString held = u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = CrCorepaga WHERE SucCve = 9 AND CrNumCore IN (%1)"_s;
    const QString path = dir.filePath(u"FB45.txt"_s);
    const QString everyOne = u"Otro usuario está modificando los contra recibos: sucursal 9, unidad 4, contra recibo "
                             "9101; sucursal 9, unidad 4, contra recibo 9102. No se generó el archivo %1 y no se "
                             "marcó ningún contra recibo como publicado."_s.arg(QDir::toNativeSeparators(path));
    const struct Case {
        const char* what;
        QString numbers;
        bool written;       // on the server
        QString told;       // its start, on the server
    } cases[] = {
        {"every one", u"9101, 9102"_s, false, everyOne},
        {"one of two", u"9102"_s, true,
         u"Se genero el archivo con éxito. El cual contiene 1 contra recibos con un importe total de 1500.50."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("EARLIER\r\n");
        earlier.close();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(held.arg(c.numbers)), 0) << other->error().message.toStdString();
        messages.clear();
        PEXPORTANEGOCIABLES_MOD::Result r;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            r = PEXPORTANEGOCIABLES_MOD::Execute(path, 45, kSent, u"CAPTURA"_s, 7, 1);
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the export met the rows the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        const bool written = server && c.written;
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(server ? c.told : everyOne))
            << messages.first().toStdString();
        EXPECT_FALSE(messages.first().contains(u"NO existen"_s)) << messages.first().toStdString();
        EXPECT_EQ(r.written, written);
        if (written) {
            EXPECT_TRUE(messages.first().contains(u"contra recibo 9102 (lo ocupa otra sesión)"_s))
                << messages.first().toStdString();
            EXPECT_TRUE(Read(path).contains(u"/9101|"_s)) << Read(path).toStdString();
            EXPECT_EQ(State(9101).section(u'/', 1, 1), u"2"_s);
        } else {
            EXPECT_EQ(Read(path), u"EARLIER\r\n"_s);
            EXPECT_EQ(State(9101).section(u'/', 1, 1), u"1"_s);
        }
        EXPECT_EQ(State(9102).section(u'/', 1, 1), u"1"_s);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 1 WHERE SucCve = 9"_s});
    }
}

// The user's type: an account of the list exports type 3, branch 20 type 4.
// A file that cannot be written marks nothing; written later, a contra-recibo
// without a reception date has that field and the term empty.
TEST_P(NafinFiles, ExportTakesTheUsersTypeAndMarksNothingWhenTheFileFails)
{
    Exec({Insert({.number = 9101, .type = 3}), Insert({.number = 9102, .type = 4})});
    auto r = PEXPORTANEGOCIABLES_MOD::Execute(dir.filePath(u"a.txt"_s), 45, kSent, u" MAIZ3 "_s, 7, 1);
    EXPECT_EQ(r.records, 1);
    EXPECT_TRUE(Read(dir.filePath(u"a.txt"_s)).contains(u"/9101|"_s));
    r = PEXPORTANEGOCIABLES_MOD::Execute(dir.filePath(u"b.txt"_s), 45, kSent, u"MAIZ3"_s, 20, 1);
    EXPECT_EQ(r.records, 1);
    EXPECT_TRUE(Read(dir.filePath(u"b.txt"_s)).contains(u"/9102|"_s));

    Exec({Insert({.number = 9103}), Insert({.number = 9104, .received = "0001-01-01"})});
    QFile blocker(dir.filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    r = PEXPORTANEGOCIABLES_MOD::Execute(dir.filePath(u"blocked/FB45.txt"_s), 45, kSent, u"CAPTURA"_s, 7, 1);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(messages.value(0).contains(u"FB45.txt"_s)) << messages.value(0).toStdString();
    EXPECT_EQ(State(9103).section(u'/', 1, 1), u"1"_s);
    // written once the path is sound; without a reception date its field and the term stay empty
    r = PEXPORTANEGOCIABLES_MOD::Execute(dir.filePath(u"c.txt"_s), 45, kSent, u"CAPTURA"_s, 7, 1);
    EXPECT_EQ(r.records, 2);
    EXPECT_TRUE(Read(dir.filePath(u"c.txt"_s)).endsWith(u"|N|TRA010203MN4||S|3000|\r\n"_s))
        << Read(dir.filePath(u"c.txt"_s)).toStdString();
    EXPECT_EQ(State(9103).section(u'/', 1, 1), u"2"_s);
}

// One answer of discounted documents as .xlsx, .xls and .txt applies alike:
// the two rows that match mark their contra-recibos paid with the discount
// date, the institution (named in other letter case and blanks) and the id;
// the row one cent off lists its contra-recibo and changes nothing.
TEST_P(NafinFiles, DiscountedAnswerAppliesAlikeInEachForm)
{
    for (const char* form : {"xlsx", "xls", "txt"}) {
        SCOPED_TRACE(form);
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s});
        Exported();
        messages.clear();
        const auto r = PVUDESCONTADOS1_MOD::Execute(
            zeptest::SourceFile(u"db/demo/nafin/FB45_descontados."_s + QLatin1StringView(form)), u"FB45.txt"_s);
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.rows, 3);
        EXPECT_EQ(r.updated, 2);
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(State(9101), u"P/2/61/700000000009101/2026-12-10/"_s);
        EXPECT_EQ(State(9102), u"P/2/61/700000000009102/2026-12-10/"_s);
        EXPECT_EQ(State(9103), u"C/2/0/0/0001-01-01/"_s);
        EXPECT_EQ(Peek(u"SELECT CrFecheQ FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9101"_s).left(10),
                  u"2026-12-10"_s);
        EXPECT_EQ(Peek(u"SELECT CrFactoraje FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9101"_s).left(10),
                  u"2026-12-10"_s);
        const Viewed v = TakeViewer();
        EXPECT_EQ(v.name, u"VUDescontados1"_s);
        EXPECT_TRUE(v.texts.contains(u"RELACIÓN DE CRS DESCONTADOS EN NAFIN"_s));
        EXPECT_TRUE(v.texts.contains(u"9103"_s));   // the unmatched row's contra-recibo
        EXPECT_TRUE(v.texts.contains(u"75.26"_s));  // with the row's amount
        EXPECT_TRUE(v.texts.contains(u"contra recibos se actualizaron"_s));
        EXPECT_FALSE(v.texts.contains(qv::factoring::kNotValidated));
    }
}

// A row repeated in the answer applies once: the repeat finds the
// contra-recibo paid and is named as not applied. A row whose supplier is
// not the contra-recibo's, or whose institution is unknown, changes nothing
// and lists nothing.
TEST_P(NafinFiles, DiscountedRowsNeedTheirSupplierAndInstitution)
{
    Exported();
    const auto line = [](const char* bank, int supplier, int number, const char* amount) {
        QStringList f(15);
        f[0] = QString::fromLatin1(bank);
        f[1] = u"10/12/26"_s;
        f[3] = QString::number(supplier);
        f[5] = u"09040045/%1"_s.arg(number);
        f[7] = u"15/01/2027"_s;
        f[9] = QString::fromLatin1(amount);
        f[13] = QString::number(number + 1);
        return (f.join(u'|') + u"|\r\n"_s).toLatin1();
    };
    const QString path = dir.filePath(u"filas.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(line("BANCO PRUEBA FACTORAJE", 4, 9101, "1500.50") + line("BANCO PRUEBA FACTORAJE", 4, 9101, "1500.50") +
            line("BANCO PRUEBA FACTORAJE", 2, 9102, "200") + line("OTRO BANCO", 4, 9103, "75.25"));
    f.close();
    const auto r = PVUDESCONTADOS1_MOD::Execute(path, QString());
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.leftPaid, 1);
    EXPECT_EQ(State(9101), u"P/2/61/9102/2026-12-10/"_s);
    EXPECT_EQ(State(9102), u"C/2/0/0/0001-01-01/"_s);
    EXPECT_EQ(State(9103), u"C/2/0/0/0001-01-01/"_s);
    const Viewed v = TakeViewer();
    EXPECT_FALSE(v.texts.contains(u"9102"_s));
    EXPECT_FALSE(v.texts.contains(u"9103"_s));
    EXPECT_TRUE(v.texts.contains(u"contra recibos se actualizaron"_s));
    EXPECT_TRUE(v.texts.contains(u"Renglón 2: el contra recibo 9101 de la sucursal 9, unidad 4, proveedor 4 ya está "
                                 "pagado (10/12/2026); no se aplicó, revíselo."_s))
        << v.texts.join(u" | "_s).toStdString();
}

// Contra-recibo 9101 paid by cheque 4444 on 5 December, before the answer of
// 10 December for bank 61 is imported or while it is (the payment feedback
// of another program holding the row, not yet committed: the import waits
// for it): 9101 keeps its payment, is not marked discounted and is named
// under the closing box as not applied; 9102 is discounted.
TEST_P(NafinFiles, DiscountedAnswerLeavesAContraReciboPaidByCheque)
{
    const QString cheque = u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrFecheQ = '2026-12-05 00:00:00', CrNuche = 4444, "
                           "CrImpoCheQ = 1500.50, CrCveBanco = 2 WHERE SucCve = 9 AND UopCve = 4 AND Crprovrfc = "
                           "'TRA010203MN4' AND CrNumCore = 9101 AND CrStatus = 'C'"_s;
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "paid at the same moment" : "paid before");
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s});
        Exported();
        messages.clear();
        const QString answer = zeptest::SourceFile(u"db/demo/nafin/FB45_descontados.txt"_s);
        PVUDESCONTADOS1_MOD::Result r;
        if (atOnce) {
            WhileOtherHolds(cheque,
                            [&] { r = PVUDESCONTADOS1_MOD::Execute(answer, QString()); },
                            "the import waited for the row the payment held");
        } else {
            Exec({cheque});
            r = PVUDESCONTADOS1_MOD::Execute(answer, QString());
        }
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.updated, 1);
        EXPECT_EQ(r.leftPaid, 1);
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(State(9101), u"P/2/0/0/0001-01-01/"_s);
        const struct {
            const char* column;
            const char* value;
        } kept[] = {{"CrFecheQ", "2026-12-05"}, {"CrFactoraje", "0001-01-01"}, {"CrNuche", "4444"}};
        for (const auto& k : kept)
            EXPECT_EQ(Peek(u"SELECT %1 FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9101"_s.arg(
                               QLatin1StringView(k.column)))
                          .left(10),
                      QString::fromLatin1(k.value))
                << k.column;
        EXPECT_EQ(State(9102), u"P/2/61/700000000009102/2026-12-10/"_s);
        const Viewed v = TakeViewer();
        EXPECT_TRUE(v.texts.contains(u"Renglón 1: el contra recibo 9101 de la sucursal 9, unidad 4, proveedor 4 ya está "
                                     "pagado (05/12/2026); no se aplicó, revíselo."_s))
            << v.texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(v.texts.contains(u"contra recibos se actualizaron"_s));
    }
}

// The answer of documents not discounted: the row naming 9104 by branch,
// unit, RFC (with blanks) and number marks it "S" with its id, counted for a
// user of type 0; the row naming nothing is listed. A type-0 user whose
// answer names only a type-3 contra-recibo gets the error box, and the
// contra-recibo stays as it was.
TEST_P(NafinFiles, NotDiscountedAnswerAppliesAlikeInEachForm)
{
    for (const char* form : {"xlsx", "xls", "txt"}) {
        SCOPED_TRACE(form);
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s});
        Exported();
        const auto r = PVUNODESCONTADOS2_MOD::Execute(
            zeptest::SourceFile(u"db/demo/nafin/FB45_no_descontados."_s + QLatin1StringView(form)), QString(),
            u"CAPTURA"_s, 7);
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.rows, 2);
        EXPECT_EQ(r.updated, 1);
        EXPECT_EQ(State(9104, kSouth), u"C/2/0/700000000009104/0001-01-01/S"_s);
        EXPECT_EQ(State(9105, kSouth), u"C/2/0/0/0001-01-01/"_s);
        const Viewed v = TakeViewer();
        EXPECT_EQ(v.name, u"VUNo Descontados2"_s);
        EXPECT_TRUE(v.texts.contains(u"Archivo:"_s));
        EXPECT_TRUE(v.texts.contains(u"9199"_s));
        EXPECT_TRUE(v.texts.contains(u" en la tabla de captura de Contra Recibos en Ventanilla Unica"_s));
    }
    const QString only3 = dir.filePath(u"tipo3.txt"_s);
    QFile f(only3);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("X|09040045/9105||01/12/2026|15/01/2027||310|||||||||2|GOLJ750315QX2||||5555|\r\n");
    f.close();
    const QString untouched = State(9105, kSouth);
    const auto r = PVUNODESCONTADOS2_MOD::Execute(only3, QString(), u"CAPTURA"_s, 7);
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(State(9105, kSouth), untouched);
    EXPECT_TRUE(TakeViewer().texts.contains(qv::factoring::kNotValidated));
}

// An answer that matches nothing, one cut short, one that cannot be read and
// one whose last row cannot be written: none changes a contra-recibo.
TEST_P(NafinFiles, AnAnswerThatFailsAnywhereChangesNothing)
{
    Exported();
    const QString before = State(9101) + State(9102);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.filePath(name);
    };
    // nothing matches: the error box
    QFile whole(zeptest::SourceFile(u"db/demo/nafin/FB45_descontados.txt"_s));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QByteArray text = whole.readAll();
    QByteArray other = text;
    other.replace("09040045/", "09040046/");
    auto r = PVUDESCONTADOS1_MOD::Execute(write(u"otro.txt"_s, other), QString());
    EXPECT_EQ(r.updated, 0);
    EXPECT_TRUE(TakeViewer().texts.contains(
        u"El sistema NO valido la información del archivo. Seleccione el archivo correcto..."_s));
    EXPECT_EQ(State(9101) + State(9102), before);

    // cut short in its last line: refused, the line named, no report
    messages.clear();
    r = PVUDESCONTADOS1_MOD::Execute(write(u"corto.txt"_s, text.left(text.size() - 40)), QString());
    EXPECT_FALSE(r.read);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(u"corto.txt"_s) && messages.first().contains(u"la línea 3"_s))
        << messages.first().toStdString();
    EXPECT_TRUE(qv::report::ReportViewer::OpenViewers().isEmpty());
    EXPECT_EQ(State(9101) + State(9102), before);

    // a workbook cut in half cannot be read: named
    QFile book(zeptest::SourceFile(u"db/demo/nafin/FB45_no_descontados.xlsx"_s));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    const QByteArray bytes = book.readAll();
    messages.clear();
    const auto n = PVUNODESCONTADOS2_MOD::Execute(write(u"roto.xlsx"_s, bytes.left(bytes.size() / 2)), QString(),
                                                  u"CAPTURA"_s, 7);
    EXPECT_FALSE(n.read);
    EXPECT_TRUE(messages.value(0).contains(u"roto.xlsx"_s)) << messages.value(0).toStdString();
    EXPECT_EQ(State(9104, kSouth), u"C/2/0/0/0001-01-01/"_s);
}

// The last row's contra-recibo held by another program: the rows before it
// are undone with it, and the message names the row.
TEST_P(NafinFiles, AFailureAtTheLastRowUndoesTheRowsBefore)
{
    Exported();
    const auto hold = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    if (GetParam() == zeptest::Engine::Postgres) {
        ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
        ASSERT_EQ(other->exec(u"SELECT * FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9102 FOR UPDATE"_s), 0);
    } else {
        ASSERT_EQ(other->exec(u"BEGIN IMMEDIATE"_s), 0);
    }
    messages.clear();
    const auto r = PVUDESCONTADOS1_MOD::Execute(zeptest::SourceFile(u"db/demo/nafin/FB45_descontados.txt"_s), QString());
    other->rollback();
    qv::data::SetLockWaitHook(hold);
    EXPECT_FALSE(r.read);
    EXPECT_TRUE(messages.value(0).contains(u"no se aplicó ningún renglón"_s)) << messages.value(0).toStdString();
    TakeViewer();
    EXPECT_EQ(State(9101), u"C/2/0/0/0001-01-01/"_s);
    EXPECT_EQ(State(9102), u"C/2/0/0/0001-01-01/"_s);
}

TEST(NafinFilesPanel, TheDeclarationIsSound)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WGENERANAFINSA::Declaration()), QStringList());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, NafinFiles, zeptest::BothEngines(), zeptest::EngineName);

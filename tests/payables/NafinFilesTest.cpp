// The payables files for the factoring platform, on both engines: the
// publication file of a folio and cut date (its fixed columns, what is left
// out, the closing message) and the answer of discounted documents applied
// whole or not at all, paying only what it names exactly and never a
// contra-recibo paid already.
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"

#include "payables/nafin/PCPDESCONTADOS_MOD.h"
#include "payables/nafin/PCPEXPORTNAFIN_MOD.h"
#include "payables/nafin/PCPEXPORTSERVICIOS_MOD.h"
#include "payables/nafin/PCPNODESCONTADOS_MOD.h"
#include "payables/nafin/PVUDESCONTADOS_MOD.h"
#include "payables/nafin/PVUNODESCONTADOS_MOD.h"
#include "payables/nafin/PVURECHAZADOS_MOD.h"
#include "payables/nafin/WCPNAFINSA.h"

#include "common/factoring/ImportReport.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/FormDecl.h"

#include <QFile>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using payables::PCPDESCONTADOS_MOD;
using payables::PCPEXPORTNAFIN_MOD;
using payables::PCPEXPORTSERVICIOS_MOD;
using payables::PCPNODESCONTADOS_MOD;
using payables::PVUDESCONTADOS_MOD;
using payables::PVUNODESCONTADOS_MOD;
using payables::PVURECHAZADOS_MOD;

namespace {

const qv::Date kCut = qv::Date::fromYmd(2031, 5, 14);

struct Cr {
    int branch = 5, unit = 3;
    int provider = 7701;
    int number = 0;
    const char* amount = "100";
    int folio = 123;
    const char* published = "2031-05-14";
    const char* due = "2031-06-30";
    const char* status = "C";
    const char* issued = "2031-05-10";
};

QString Insert(const Cr& c)
{
    return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, corefrxs, "
           "corefeve, corefpago, coreimtot, corepublicado, corefolio, corevennafin, coredescontado, corebanco, "
           "coreidnafin, coreiden) VALUES (2031, %1, %2, 1, %3, 19, %4, '%5', '%6 00:00:00', '2031-06-15 00:00:00', "
           "'0001-01-01 00:00:00', %7, '%8 00:00:00', %9, '%10 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ')"_s
        .arg(c.branch)
        .arg(c.unit)
        .arg(c.provider)
        .arg(c.number)
        .arg(QString::fromLatin1(c.status), QString::fromLatin1(c.issued), QString::fromLatin1(c.amount),
             QString::fromLatin1(c.published))
        .arg(c.folio)
        .arg(QString::fromLatin1(c.due));
}

// A delivery-note line of a contra-recibo: type 1 a note, 19 a bonus.
QString Line(int branch, int provider, int number, int note, int type, const char* received, const char* uuid = "")
{
    return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, empralma, provcls, provnum, tiporne, notent, linea, "
           "status1, fchrne, crecib, fechcr, selecc, tipago, FacturUUID) VALUES (2031, %1, 3, 'a01', 1, %2, %3, %4, 1, "
           "'C', '%5 00:00:00', %6, '0001-01-01 00:00:00', ' ', ' ', '%7')"_s.arg(branch)
        .arg(provider)
        .arg(type)
        .arg(note)
        .arg(QString::fromLatin1(received))
        .arg(number)
        .arg(QString::fromLatin1(uuid));
}

QString Provider(int number, const QString& rfc)
{
    return u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc) VALUES (1, %1, 'PROVEEDOR %1', '%2')"_s
        .arg(number)
        .arg(rfc);
}

QStringList TakeViewerTexts()
{
    QStringList texts;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty())
        for (const auto& p : viewers.last()->document().pages)
            for (const auto& i : p.items)
                if (i.kind == qv::report::ItemKind::Text && !i.text.isEmpty())
                    texts << i.text;
    for (auto* w : viewers)
        delete w;
    return texts;
}

class PayablesNafinFiles : public zeptest::ScreenTest {
protected:
    PayablesNafinFiles()
        : ScreenTest({.resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.CORE1"_s, u"ZEP.CARGA1"_s, u"ZEP.PROV"_s, u"ZEP.BANFA"_s, u"ZEP.FACT"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only this test's contra-recibos, lines, providers and banks.
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum BETWEEN 7701 AND 7709 OR corefolio IN (123, 124)"_s,
              u"DELETE FROM ZEP.CARGA1 WHERE provnum BETWEEN 7701 AND 7709"_s,
              u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum BETWEEN 7701 AND 7709"_s,
              u"DELETE FROM ZEP.BANFA WHERE numbco IN (71, 72, 73)"_s,
              Provider(7701, u"tra010203mn4"_s), Provider(7702, u"GOLJ750315QX2"_s),
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (71, 'BANCO FACTOR DEL NORTE')"_s,
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (73, 'BANCO FACTOR DEL NORTE')"_s,
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (72, 'BANCO FACTOR DEL SUR')"_s});
    }
    static QString Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Status / bank / identifier / discount date / payment date of a contra-recibo.
    QString State(int provider, int number)
    {
        const QString where = u" FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = %2"_s.arg(provider).arg(number);
        QStringList parts;
        for (const QString& c : {u"corestat"_s, u"corebanco"_s, u"coreidnafin"_s, u"coredescontado"_s,
                                 u"corefpago"_s})
            parts << Peek(u"SELECT "_s + c + where).left(10);
        return parts.join(u'/');
    }
    QString LineState(int provider, int note)
    {
        return Peek(u"SELECT status1 || selecc || tipago FROM ZEP.CARGA1 WHERE provnum = %1 AND notent = %2"_s
                        .arg(provider)
                        .arg(note)) +
               u"/"_s +
               Peek(u"SELECT fechcr FROM ZEP.CARGA1 WHERE provnum = %1 AND notent = %2"_s.arg(provider).arg(note))
                   .left(10);
    }
    QString Answer(const QString& text)
    {
        const QString path = dir.filePath(u"answer.txt"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        return path;
    }
    QTemporaryDir dir;
};

// Folio 123 cut on 14 May 2031: three contra-recibos by provider in fixed
// columns, each line's values its own (the second provider has no delivery
// notes: no reception date and no term); those of another folio, date or
// status, without a due date at the platform or of a unit above 9 give no
// line, the last one named.
TEST_P(PayablesNafinFiles, ExportWritesTheFoliosContraRecibosInFixedColumns)
{
    Exec({Insert({.number = 4567, .amount = "300"}), Insert({.number = 4568, .amount = "100"}),
          Insert({.provider = 7702, .number = 12, .amount = "200"}),
          Insert({.number = 4601, .folio = 124}), Insert({.number = 4602, .published = "2031-05-15"}),
          Insert({.number = 4603, .status = "P"}), Insert({.number = 4604, .due = "0001-01-01"}),
          Insert({.unit = 12, .number = 4605}),
          // the latest note of type 1 wins; another contra-recibo's note is not read
          Line(5, 7701, 4567, 1, 1, "2031-05-01"), Line(5, 7701, 4567, 2, 1, "2031-05-07"),
          Line(5, 7701, 4568, 3, 1, "2031-05-13"), Line(5, 7701, 4599, 4, 1, "2031-05-09")});
    const QString path = dir.filePath(u"FB123.txt"_s);
    const auto r = PCPEXPORTNAFIN_MOD::Execute(path, 123, kCut);
    ASSERT_TRUE(r.written);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(
        u"Se genero el archivo con éxito. El cual contiene 3 contra recibos con un importe total de 600.00. El "
        "importe menor es de 100.00 y el importe mayor es de 300.00."_s))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(u"unidad 12, contra recibo 4605"_s)) << messages.first().toStdString();
    EXPECT_EQ(Read(path),
              u"7701  |05030123/4567  |10/05/2031|30/06/2031|1 |300.00         |N|TRA010203MN4 |07/05/2031|D|2000|  3|\r\n"
              "7701  |05030123/4568  |10/05/2031|30/06/2031|1 |100.00         |N|TRA010203MN4 |13/05/2031|D|2000| -3|\r\n"
              "7702  |05030123/12    |10/05/2031|30/06/2031|1 |200.00         |N|GOLJ750315QX2|          |D|2000|   |\r\n"_s);
    // it publishes nothing: a second run writes the same
    EXPECT_EQ(Peek(u"SELECT corestat FROM ZEP.CORE1 WHERE provnum = 7701 AND corenume = 4567"_s), u"C"_s);
    messages.clear();
    EXPECT_EQ(PCPEXPORTNAFIN_MOD::Execute(path, 123, kCut).records, 3);

    // No provider row, branch 1 from its type-24 notes
    Exec({u"DELETE FROM ZEP.CORE1 WHERE corefolio = 123"_s, Insert({.branch = 1, .provider = 7703, .number = 9}),
          Line(1, 7703, 9, 5, 24, "2031-05-08"), Line(1, 7703, 9, 6, 1, "2031-05-09")});
    messages.clear();
    PCPEXPORTNAFIN_MOD::Execute(path, 123, kCut);
    EXPECT_EQ(Read(path),
              u"7703  |01030123/9     |10/05/2031|30/06/2031|1 |100.00         |N|             |08/05/2031|D|2000|  2|\r\n"_s);

    // Nothing published with the folio: an empty file and the folio named.
    messages.clear();
    const auto none = PCPEXPORTNAFIN_MOD::Execute(path, 777, kCut);
    EXPECT_TRUE(none.written);
    EXPECT_EQ(messages.value(0),
              u"El archivo se genero vació porque NO existen contra recibos con el número de folio: 777."_s);
    EXPECT_EQ(Read(path), QString());
}

// The discounted answer: the exact line pays its contra-recibo (bank named
// in other case and blanks, the higher of two of that name), its lines and
// the invoice behind its bonus line; a line one cent off lists its
// contra-recibo and pays neither it nor its lines; a line of an unknown bank
// is passed over.
TEST_P(PayablesNafinFiles, DiscountedAnswerPaysOnlyWhatItNamesExactly)
{
    Exec({Insert({.number = 4567, .amount = "1500.50"}), Insert({.number = 4568, .amount = "200"}),
          Insert({.number = 4569, .amount = "300"}),
          Line(5, 7701, 4567, 1, 1, "2031-05-01"),
          Line(5, 7701, 4567, 2, 19, "2031-05-01", "0A1B2C3D-0000-0000-0000-0000000077A1"),
          Line(5, 7701, 4568, 3, 1, "2031-05-01"), Line(5, 7701, 4569, 4, 1, "2031-05-01"),
          u"DELETE FROM ZEP.FACT WHERE FolioFiscal = '0A1B2C3D-0000-0000-0000-0000000077A1'"_s,
          u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, DoctoB, PagadoEn) "
          "VALUES (5, 3, 0, 'NF', '990001', 1, 1, '0A1B2C3D-0000-0000-0000-0000000077A1', 0, 0)"_s});
    const QString answer = Answer(
        u"  banco factor del norte |15/03/2031|x|7701|x|05030123/4567|x|30/06/2031|x|1500.50|1|x|2|987|15/03/2031|\r\n"
        "BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4568|x|30/06/2031|x|200.01|1|x|2|988|15/03/2031|\r\n"
        "OTRO BANCO|15/03/2031|x|7701|x|05030123/4569|x|30/06/2031|x|300.00|1|x|2|989|\r\n"_s);
    const auto r = PCPDESCONTADOS_MOD::Execute(answer, u"FB123.txt"_s);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(State(7701, 4567), u"P/73/987/2031-03-15/2031-03-15"_s);
    EXPECT_EQ(LineState(7701, 1), u"PPC/2031-03-15"_s);
    EXPECT_EQ(LineState(7701, 2), u"PPC/2031-03-15"_s);
    for (const QString& column : {u"PagadoEn"_s, u"DoctoB"_s})
        EXPECT_EQ(Peek(u"SELECT "_s + column +
                       u" FROM ZEP.FACT WHERE FolioFiscal = '0A1B2C3D-0000-0000-0000-0000000077A1'"_s),
                  u"1"_s)
            << column.toStdString();
    EXPECT_EQ(Peek(u"SELECT FechaPagoB FROM ZEP.FACT WHERE FolioFiscal = '0A1B2C3D-0000-0000-0000-0000000077A1'"_s)
                  .left(10),
              u"2031-03-15"_s);
    // the cent off: listed, and neither it nor its line paid
    EXPECT_EQ(State(7701, 4568), u"C/0/0/0001-01-01/0001-01-01"_s);
    EXPECT_TRUE(LineState(7701, 3).startsWith(u"C"_s));
    EXPECT_EQ(State(7701, 4569).left(1), u"C"_s);
    EXPECT_TRUE(LineState(7701, 4).startsWith(u"C"_s));
    const QStringList texts = TakeViewerTexts();
    EXPECT_TRUE(texts.contains(u"Core1"_s));
    EXPECT_TRUE(texts.contains(u"200.01"_s));
    EXPECT_TRUE(texts.contains(u" en la tabla de captura de Core1 y 2 registros, en la tabla Carga1."_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_FALSE(texts.contains(qv::factoring::kNotValidated));
}

// A contra-recibo the answer names that is paid already (its own voucher, its
// own payment date) keeps its payment and its lines, and is named under the
// summary as not applied; the rest of the file applies. Marking it discounted
// would hand it to the bank's voucher, paying it twice.
TEST_P(PayablesNafinFiles, DiscountedAnswerLeavesAPaidContraReciboAsItIs)
{
    Exec({Insert({.number = 4567, .amount = "1500.50", .status = "P"}), Insert({.number = 4568, .amount = "200"}),
          u"UPDATE ZEP.CORE1 SET corefpago = '2031-03-01 00:00:00', corecegappaga = 555, coreiden = 'L' "
          "WHERE provnum = 7701 AND corenume = 4567"_s,
          Line(5, 7701, 4567, 1, 1, "2031-05-01"), Line(5, 7701, 4568, 2, 1, "2031-05-01"),
          u"UPDATE ZEP.CARGA1 SET status1 = 'P', fechcr = '2031-03-01 00:00:00' WHERE provnum = 7701 AND notent = 1"_s});
    const QString answer = Answer(
        u"BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4567|x|30/06/2031|x|1500.50|1|x|2|987|15/03/2031|\r\n"
        "BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4568|x|30/06/2031|x|200.00|1|x|2|988|15/03/2031|\r\n"_s);
    const auto r = PCPDESCONTADOS_MOD::Execute(answer, QString());
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(r.leftPaid, 1);
    EXPECT_EQ(State(7701, 4567), u"P/0/0/0001-01-01/2031-03-01"_s);
    EXPECT_EQ(Peek(u"SELECT coreiden FROM ZEP.CORE1 WHERE provnum = 7701 AND corenume = 4567"_s), u"L"_s);
    EXPECT_TRUE(LineState(7701, 1).startsWith(u"P"_s) && LineState(7701, 1).endsWith(u"/2031-03-01"_s))
        << LineState(7701, 1).toStdString();
    EXPECT_EQ(State(7701, 4568), u"P/72/988/2031-03-15/2031-03-15"_s);
    const QStringList texts = TakeViewerTexts();
    EXPECT_TRUE(texts.contains(u"Renglón 1: el contra recibo 4567 de la sucursal 5, unidad 3, proveedor 7701 ya está "
                               "pagado (01/03/2031); no se aplicó, revíselo."_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_EQ(messages, QStringList());

    // named alone, nothing applies: the error box, and the paid ones still named
    messages.clear();
    const auto again = PCPDESCONTADOS_MOD::Execute(answer, QString());
    EXPECT_EQ(again.updated, 0);
    EXPECT_EQ(again.leftPaid, 2);
    const QStringList shown = TakeViewerTexts();
    EXPECT_TRUE(shown.contains(qv::factoring::kNotValidated));
    EXPECT_EQ(shown.filter(u"ya está pagado"_s).size(), 2) << shown.join(u" | "_s).toStdString();
    EXPECT_EQ(State(7701, 4568), u"P/72/988/2031-03-15/2031-03-15"_s);
}

// Two programs at once: the payment application holds contra-recibo 4567
// (its voucher paid, not yet committed) when the answer naming it and 4568
// is imported. The import waits for the row, then finds it paid: 4567 keeps
// its payment and its lines and is named as not applied; 4568 is discounted.
TEST_P(PayablesNafinFiles, DiscountedAnswerWaitsForAPaymentBeingAppliedAndLeavesIt)
{
    Exec({Insert({.number = 4567, .amount = "1500.50"}), Insert({.number = 4568, .amount = "200"}),
          Line(5, 7701, 4567, 1, 1, "2031-05-01"), Line(5, 7701, 4568, 2, 1, "2031-05-01")});
    const QString answer = Answer(
        u"BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4567|x|30/06/2031|x|1500.50|1|x|2|987|15/03/2031|\r\n"
        "BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4568|x|30/06/2031|x|200.00|1|x|2|988|15/03/2031|\r\n"_s);
    auto payment = OtherProgram();
    ASSERT_TRUE(payment);
    ASSERT_EQ(payment->exec(u"UPDATE ZEP.CORE1 SET corestat = 'P', corefpago = '2031-03-01 00:00:00', "
                            "corecegappaga = 555, coreiden = 'L' WHERE provnum = 7701 AND corenume = 4567 AND "
                            "corestat = 'C'"_s),
              0);
    ASSERT_EQ(payment->exec(u"UPDATE ZEP.CARGA1 SET status1 = 'P', fechcr = '2031-03-01 00:00:00' WHERE "
                            "provnum = 7701 AND notent = 1"_s),
              0);
    auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
    PCPDESCONTADOS_MOD::Result r;
    EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(payment, watch.get(),
                                                 [&] { r = PCPDESCONTADOS_MOD::Execute(answer, QString()); }))
        << "the import waited for the row the payment held";
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.leftPaid, 1);
    EXPECT_EQ(State(7701, 4567), u"P/0/0/0001-01-01/2031-03-01"_s);
    EXPECT_EQ(Peek(u"SELECT coreiden FROM ZEP.CORE1 WHERE provnum = 7701 AND corenume = 4567"_s), u"L"_s);
    EXPECT_EQ(LineState(7701, 1), u"P/2031-03-01"_s);
    EXPECT_EQ(State(7701, 4568), u"P/72/988/2031-03-15/2031-03-15"_s);
    EXPECT_EQ(LineState(7701, 2), u"PPC/2031-03-15"_s);
    const QStringList texts = TakeViewerTexts();
    EXPECT_TRUE(texts.contains(u"Renglón 1: el contra recibo 4567 de la sucursal 5, unidad 3, proveedor 7701 ya está "
                               "pagado (01/03/2031); no se aplicó, revíselo."_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_EQ(messages, QStringList());
}

// A file refused whole: a line missing fields, a discount date that is no
// date or an identifier beyond fifteen digits, even after a sound line,
// change nothing (an error box); a file whose lines pay nothing shows the
// report's error box.
TEST_P(PayablesNafinFiles, DiscountedAnswerRefusedWholeChangesNothing)
{
    Exec({Insert({.number = 4567, .amount = "1500.50"}), Line(5, 7701, 4567, 1, 1, "2031-05-01")});
    const QString sound =
        u"BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4567|x|30/06/2031|x|1500.50|1|x|2|987|15/03/2031|\r\n"_s;
    const struct {
        const char* name;
        QString second;
    } cases[] = {
        {"missing fields", u"BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4567|\r\n"_s},
        {"no discount date", u"BANCO FACTOR DEL SUR|31/02/2031|x|7701|x|05030123/4567|x|30/06/2031|x|1500.50|1|x|2|9|\r\n"_s},
        {"identifier too long",
         u"BANCO FACTOR DEL SUR|15/03/2031|x|7701|x|05030123/4567|x|30/06/2031|x|1500.50|1|x|2|1234567890123456|\r\n"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const auto r = PCPDESCONTADOS_MOD::Execute(Answer(sound + c.second), QString());
        EXPECT_FALSE(r.read);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().contains(u"answer.txt"_s)) << messages.first().toStdString();
        EXPECT_EQ(State(7701, 4567), u"C/0/0/0001-01-01/0001-01-01"_s);
        EXPECT_TRUE(LineState(7701, 1).startsWith(u"C"_s));
        EXPECT_TRUE(TakeViewerTexts().isEmpty());
    }
    messages.clear();
    const auto r = PCPDESCONTADOS_MOD::Execute(Answer(u"OTRO BANCO|15/03/2031|x|7701|x|05030123/4567|x|30/06/2031|x|"
                                                       "1500.50|1|x|2|987|\r\n"_s),
                                               QString());
    EXPECT_EQ(r.updated, 0);
    EXPECT_TRUE(TakeViewerTexts().contains(qv::factoring::kNotValidated));
    EXPECT_EQ(State(7701, 4567).left(1), u"C"_s);
}

// A not-discounted document line of 21 fields: document, issue date, due
// date at the platform, amount, provider and identifier.
QString NotDiscounted(const char* document, const char* issued, const char* amount, const char* id)
{
    return u"x|%1|x|%2|30/06/2031|x|%3|x|x|x|x|x|x|x|x|7701|x|x|x|x|%4|\r\n"_s.arg(
        QString::fromLatin1(document), QString::fromLatin1(issued), QString::fromLatin1(amount),
        QString::fromLatin1(id));
}

// The not-discounted answer marks what a line names exactly with the
// identifier, lists a line off by its issue date with its contra-recibo,
// passes over a short line; a file ending in a short line, or holding a
// document missing fields, applies nothing.
TEST_P(PayablesNafinFiles, NotDiscountedAnswerMarksWhatItNamesAndIsTakenWhole)
{
    Exec({Insert({.number = 4567, .amount = "300"}), Insert({.number = 4568, .amount = "100"})});
    const QString facto = u"SELECT corefacto FROM ZEP.CORE1 WHERE provnum = 7701 AND corenume = %1"_s;
    const QString id = u"SELECT coreidnafin FROM ZEP.CORE1 WHERE provnum = 7701 AND corenume = %1"_s;
    const QString good = NotDiscounted("05030123/4567", "10/05/2031", "300.00", "555000000004567");
    const QString off = NotDiscounted("05030123/4568", "11/05/2031", "100.00", "555000000004568");
    const QString shortLine = u"TOTAL DE DOCUMENTOS|2|\r\n"_s;

    const struct {
        const char* name;
        QString text;
        bool box;   // refused before anything is read: an information box
    } refused[] = {
        {"last line no document", good + shortLine, false},
        {"document missing fields", good + u"x|05030123/4568|x|10/05/2031|30/06/2031|x|100|x|x|x|x|x|x|x|x|7701|\r\n"_s,
         true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const auto r = PCPNODESCONTADOS_MOD::Execute(Answer(c.text), QString());
        EXPECT_FALSE(r.read);
        EXPECT_EQ(messages.size(), c.box ? 1 : 0);
        EXPECT_EQ(Peek(id.arg(4567)), u"0"_s);
        EXPECT_EQ(TakeViewerTexts().contains(qv::factoring::kNotValidated), !c.box);
    }

    messages.clear();
    const auto r = PCPNODESCONTADOS_MOD::Execute(Answer(shortLine + good + off), u"FB123.txt"_s);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Peek(facto.arg(4567)), u"S"_s);
    EXPECT_EQ(Peek(id.arg(4567)), u"555000000004567"_s);
    EXPECT_NE(Peek(facto.arg(4568)), u"S"_s);
    EXPECT_EQ(Peek(id.arg(4568)), u"0"_s);
    const QStringList texts = TakeViewerTexts();
    EXPECT_TRUE(texts.contains(u"RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR"_s));
    EXPECT_TRUE(texts.contains(u"Archivo:"_s));
    EXPECT_TRUE(texts.contains(u"11/05/2031"_s));   // the line's issue date
    EXPECT_TRUE(texts.contains(u"10/05/2031"_s));   // the listed contra-recibo's
    EXPECT_TRUE(texts.contains(u" en la tabla de captura de Core1"_s));
}

// A single-window contra-recibo of branch 9 for the publication file.
QString Service(int unit, const char* rfc, int number, const char* amount, const char* published = "0001-01-01",
                int zavod = 5001, const char* received = "2031-05-03")
{
    return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
           "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
           "CrVenNafin, CrFolio) VALUES (9, %1, '%2', %3, '2031-05-01 00:00:00', '2031-05-31 00:00:00', %4, 'C', %5, "
           "'S', 3000, '%6 00:00:00', 0, 1, '%7 00:00:00', '0001-01-01 00:00:00', 0)"_s.arg(unit)
        .arg(QString::fromLatin1(rfc))
        .arg(number)
        .arg(QString::fromLatin1(amount))
        .arg(zavod)
        .arg(QString::fromLatin1(received), QString::fromLatin1(published));
}

// The single window's file: every pending, unpublished contra-recibo with its
// ZAVOD in fixed columns, by branch, unit, RFC and number, the due date the
// cut date; each written is published with the folio and the date once the
// file is whole, so a second run writes nothing. One without a provider in
// the catalog or a reception date has those fields empty; one of a unit
// above 9 is left out, named, and stays unpublished.
TEST_P(PayablesNafinFiles, ServicesExportPublishesWhatItWrites)
{
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'X' WHERE CrStatus = 'C'"_s,
          u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'VUA010101AA1'"_s,
          u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
          "VALUES (2, 'VUA010101AA1', 1, 7705, 'PROVEEDOR VU')"_s,
          Service(4, "VUA010101AA1", 88, "150.50"), Service(4, "vua010101aa1", 89, "20", "0001-01-01", 5001, "0001-01-01"),
          Service(4, "VUA010101AA1", 90, "75", "2031-05-02"), Service(4, "VUA010101AA1", 91, "75", "0001-01-01", 0),
          Service(12, "VUA010101AA1", 92, "75")});
    const QString path = dir.filePath(u"FB46.txt"_s);
    const auto r = PCPEXPORTSERVICIOS_MOD::Execute(path, 46, kCut);
    ASSERT_TRUE(r.written);
    EXPECT_TRUE(messages.value(0).startsWith(
        u"Se genero el archivo con éxito. El cual contiene 2 contra recibos con un importe total de 170.50. El "
        "importe mayor es de 150.50 y el importe menor es de 20.00."_s))
        << messages.value(0).toStdString();
    EXPECT_TRUE(messages.value(0).contains(u"unidad 12, contra recibo 92"_s));
    EXPECT_EQ(Read(path),
              u"7705  |09040046/88    |01/05/2031|14/05/2031|1 |150.50         |N|VUA010101AA1 |03/05/2031|S|    3000| 28|\r\n"
              "      |09040046/89    |01/05/2031|14/05/2031|1 |20.00          |N|VUA010101AA1 |          |S|    3000|   |\r\n"_s);
    for (int n : {88, 89}) {
        EXPECT_EQ(Peek(u"SELECT Crpublicado FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = %1"_s.arg(n)).left(10),
                  u"2031-05-14"_s);
        EXPECT_EQ(Peek(u"SELECT CrFolio FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = %1"_s.arg(n)), u"46"_s);
    }
    EXPECT_EQ(Peek(u"SELECT CrFolio FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 92"_s), u"0"_s);
    messages.clear();
    EXPECT_EQ(PCPEXPORTSERVICIOS_MOD::Execute(path, 46, kCut).records, 0);
    EXPECT_TRUE(messages.value(0).startsWith(
        u"El archivo se genero vació porque NO existen contra recibos para publicar..."_s));
}

// The single window's file does not offer the bank a contra-recibo another
// path holds: 93 in request 501 (flag and folio), 94 paid to its supplier by
// cheque 778899 (not yet marked paid); 88 goes and is published, the others
// stay unpublished and are named. With 96's take into
// request 502 held by another program while the file is made, the export
// waits for the row, sees the request and leaves 96 out too.
TEST_P(PayablesNafinFiles, ServicesExportLeavesOutAContraReciboAnotherPathHolds)
{
    const QString of = u" WHERE SucCve = 9 AND CrNumCore = %1"_s;
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'X' WHERE CrStatus = 'C'"_s, Service(4, "VUA010101AA1", 88, "150.50"),
          Service(4, "VUA010101AA1", 93, "10"), Service(4, "VUA010101AA1", 94, "20"),
          u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 501"_s + of.arg(93),
          u"UPDATE ZEP.CONTRAR1 SET CrNuche = 778899, CrImpoCheQ = 20"_s + of.arg(94)});
    const QString path = dir.filePath(u"FB46.txt"_s);
    auto r = PCPEXPORTSERVICIOS_MOD::Execute(path, 46, kCut);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.records, 1);
    EXPECT_EQ(r.held, (QStringList{u"El contra recibo 93 de la sucursal 9, unidad 4 está en la solicitud de pago 501"_s,
                                   u"El contra recibo 94 de la sucursal 9, unidad 4 ya tiene registrado un pago al "
                                   "proveedor"_s}));
    EXPECT_TRUE(messages.value(0).endsWith(u"\nNo se incluyeron:\nEl contra recibo 93 de la sucursal 9, unidad 4 está "
                                           "en la solicitud de pago 501;\nEl contra recibo 94 de la sucursal 9, unidad "
                                           "4 ya tiene registrado un pago al proveedor."_s))
        << messages.value(0).toStdString();
    EXPECT_TRUE(Read(path).contains(u"09040046/88 "_s));
    EXPECT_EQ(Read(path).count(u'\n'), 1);
    EXPECT_EQ(Peek(u"SELECT CrFolio FROM ZEP.CONTRAR1"_s + of.arg(88)), u"46"_s);
    for (int n : {93, 94})
        EXPECT_EQ(Peek(u"SELECT CrFolio FROM ZEP.CONTRAR1"_s + of.arg(n)), u"0"_s) << n;

    Exec({u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'X' WHERE CrStatus = 'C'"_s, Service(4, "VUA010101AA1", 96, "40")});
    messages.clear();
    WhileOtherHolds(u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 502"_s + of.arg(96),
                    [&] { r = PCPEXPORTSERVICIOS_MOD::Execute(path, 46, kCut); },
                    "the export waited for the row the request's take held");
    EXPECT_EQ(r.records, 0);
    EXPECT_EQ(r.held, QStringList{u"El contra recibo 96 de la sucursal 9, unidad 4 está en la solicitud de pago 502"_s});
    EXPECT_EQ(Peek(u"SELECT CrFolio FROM ZEP.CONTRAR1"_s + of.arg(96)), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT Crfolsolpag FROM ZEP.CONTRAR1"_s + of.arg(96)), u"502"_s);
}

// The single window's three answers, each on a published contra-recibo of
// folio 46 (9/4, 88, provider 7705): the discounted one pays what it names
// exactly and lists the cent off; the not-discounted one marks by key; the
// rejected one sends it back to the export, and is not taken when its last
// line is not a whole line of twelve fields.
TEST_P(PayablesNafinFiles, SingleWindowAnswersApplyToTheirContraRecibos)
{
    const QString published = u"UPDATE ZEP.CONTRAR1 SET Crferprovnum = 7705, CrFolio = 46, CrVenNafin = "
                              "'2031-05-14 00:00:00', CrStatus = 'C', CrCorepaga = ' ', CridNafin = 0 WHERE SucCve = 9 "
                              "AND CrNumCore IN (88, 89)"_s;
    Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore IN (88, 89)"_s,
          Service(4, "VUA010101AA1", 88, "150.50", "2031-05-14"), Service(4, "VUA010101AA1", 89, "20", "2031-05-14"),
          published});
    const QString state = u"SELECT %1 FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = %2"_s;

    auto d = PVUDESCONTADOS_MOD::Execute(
        Answer(u"banco factor del sur|15/05/2031|x|7705|x|09040046/88|x|14/05/2031|x|150.50|1|x|2|321|\r\n"
               "BANCO FACTOR DEL SUR|15/05/2031|x|7705|x|09040046/89|x|14/05/2031|x|20.01|1|x|2|322|\r\n"_s),
        QString());
    EXPECT_TRUE(d.read);
    EXPECT_EQ(d.updated, 1);
    EXPECT_EQ(Peek(state.arg(u"CrStatus"_s).arg(88)), u"P"_s);
    EXPECT_EQ(Peek(state.arg(u"CrBanco"_s).arg(88)), u"72"_s);
    EXPECT_EQ(Peek(state.arg(u"CridNafin"_s).arg(88)), u"321"_s);
    EXPECT_EQ(Peek(state.arg(u"CrFecheQ"_s).arg(88)).left(10), u"2031-05-15"_s);
    EXPECT_EQ(Peek(state.arg(u"CrStatus"_s).arg(89)), u"C"_s);
    EXPECT_TRUE(TakeViewerTexts().contains(u"20.01"_s));

    // The not-discounted answer, under a title line the platform writes: the
    // title matches nothing and the document applies; a file ending in a
    // title line applies nothing.
    const QString notDiscounted =
        u"x|09040046/89|x|01/05/2031|14/05/2031|x|20|x|x|x|x|x|x|x|x|7705| VUA010101AA1 |x|x|x|655|\r\n"_s;
    const QString title = u"DOCUMENTOS NO DESCONTADOS|\r\n"_s;
    Exec({published});
    const auto ended = PVUNODESCONTADOS_MOD::Execute(Answer(notDiscounted + title), QString());
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Peek(state.arg(u"CrCorepaga"_s).arg(89)).trimmed(), QString());
    EXPECT_TRUE(TakeViewerTexts().contains(qv::factoring::kNotValidated));
    EXPECT_FALSE(ended.read);
    const auto n = PVUNODESCONTADOS_MOD::Execute(Answer(title + notDiscounted), QString());
    EXPECT_EQ(messages, QStringList());
    EXPECT_TRUE(n.read);
    EXPECT_EQ(n.rows, 2);
    EXPECT_EQ(n.updated, 1);
    EXPECT_EQ(Peek(state.arg(u"CrCorepaga"_s).arg(89)), u"S"_s);
    EXPECT_EQ(Peek(state.arg(u"CridNafin"_s).arg(89)), u"655"_s);
    TakeViewerTexts();

    const QString rejected =
        u"7705|09040046/88|01/05/2031|31/05/2031|1|150.50|N|VUA010101AA1|03/05/2031|S|3000|28|\r\n"_s;
    const auto notTaken = PVURECHAZADOS_MOD::Execute(
        Answer(rejected + u"7705|09040046/89|01/05/2031|31/05/2031|1|20|N|VUA010101AA1|03/05/2031|S|3000|28|x|\r\n"_s),
        QString());
    EXPECT_FALSE(notTaken.read);
    EXPECT_EQ(Peek(state.arg(u"CrFolio"_s).arg(88)), u"46"_s);
    EXPECT_TRUE(TakeViewerTexts().contains(qv::factoring::kNotValidated));
    messages.clear();
    const auto r = PVURECHAZADOS_MOD::Execute(Answer(rejected), QString());
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(Peek(state.arg(u"CrFolio"_s).arg(88)), u"0"_s);
    EXPECT_EQ(Peek(state.arg(u"Crpublicado"_s).arg(88)).left(10), u"0001-01-01"_s);
    EXPECT_EQ(Peek(state.arg(u"CrFolio"_s).arg(89)), u"46"_s);
    TakeViewerTexts();
}

// The single window's discounted answer from this program, while the payment
// feedback of the single window holds contra-recibo 88 (paid by cheque 4444
// on 5 December, not yet committed): the import waits, finds it paid and
// leaves it, named as not applied; 89 is discounted.
TEST_P(PayablesNafinFiles, SingleWindowDiscountedAnswerLeavesAContraReciboBeingPaid)
{
    Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore IN (88, 89)"_s,
          Service(4, "VUA010101AA1", 88, "150.50", "2031-05-14"), Service(4, "VUA010101AA1", 89, "20", "2031-05-14"),
          u"UPDATE ZEP.CONTRAR1 SET Crferprovnum = 7705, CrFolio = 46, CrVenNafin = '2031-05-14 00:00:00', "
          "CridNafin = 0, CrBanco = 0, Crdescontado = '0001-01-01 00:00:00' WHERE SucCve = 9 AND CrNumCore IN "
          "(88, 89)"_s});
    const QString answer =
        Answer(u"BANCO FACTOR DEL SUR|15/05/2031|x|7705|x|09040046/88|x|14/05/2031|x|150.50|1|x|2|321|\r\n"
               "BANCO FACTOR DEL SUR|15/05/2031|x|7705|x|09040046/89|x|14/05/2031|x|20.00|1|x|2|322|\r\n"_s);
    auto payment = OtherProgram();
    ASSERT_TRUE(payment);
    ASSERT_EQ(payment->exec(u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrFecheQ = '2031-05-05 00:00:00', CrNuche = "
                            "4444, CrImpoCheQ = 150.50 WHERE SucCve = 9 AND UopCve = 4 AND Crprovrfc = "
                            "'VUA010101AA1' AND CrNumCore = 88 AND CrStatus = 'C'"_s),
              0);
    auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
    PVUDESCONTADOS_MOD::Result r;
    EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(payment, watch.get(),
                                                 [&] { r = PVUDESCONTADOS_MOD::Execute(answer, QString()); }))
        << "the import waited for the row the payment held";
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.leftPaid, 1);
    // status / bank / identifier / cheque / payment date / discount date
    const auto state = [&](int number) {
        QStringList parts;
        for (const char* column : {"CrStatus", "CrBanco", "CridNafin", "CrNuche", "CrFecheQ", "Crdescontado"})
            parts << Peek(u"SELECT %1 FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = %2"_s
                              .arg(QLatin1StringView(column))
                              .arg(number))
                         .left(10);
        return parts.join(u'/');
    };
    EXPECT_EQ(state(88), u"P/0/0/4444/2031-05-05/0001-01-01"_s);
    EXPECT_EQ(state(89).section(u'/', 0, 2), u"P/72/322"_s);
    const QStringList texts = TakeViewerTexts();
    EXPECT_TRUE(texts.contains(u"Renglón 1: el contra recibo 88 de la sucursal 9, unidad 4, proveedor 7705 ya está "
                               "pagado (05/05/2031); no se aplicó, revíselo."_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_EQ(messages, QStringList());
}

// An answer file that is not there is told with the import's own words,
// the file named below them; nothing is read or changed.
TEST_P(PayablesNafinFiles, AMissingAnswerFileIsToldWithTheImportsWords)
{
    Exec({Insert({.number = 4567, .amount = "1500.50"})});
    const auto r = PCPDESCONTADOS_MOD::Execute(dir.filePath(u"nofile.txt"_s), QString());
    EXPECT_FALSE(r.read);
    EXPECT_EQ(messages, QStringList{u"El sistema NO valido la información del archivo. Seleccione el archivo "
                                    "correcto...\nEl archivo nofile.txt no existe o no se puede leer."_s});
    EXPECT_EQ(State(7701, 4567), u"C/0/0/0001-01-01/0001-01-01"_s);
    EXPECT_TRUE(TakeViewerTexts().isEmpty());
}

// "BON" starts the bonus-payment program the settings name; one that cannot
// be started is told, naming it, and the panel goes on.
TEST_P(PayablesNafinFiles, ABonusProgramThatCannotBeStartedIsTold)
{
    zeptest::TestSettings settings;
    ASSERT_TRUE(settings.Set(u"UMOSKARIN"_s, u"BonusPaymentProgram"_s, u"/nonexistent/zep-bonificaciones"_s));
    payables::WCPNAFINSA panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString user = u"CAPTURA"_s;
    int mode = 1;
    panel.QVObjDsp(user, mode);
    Pump();
    QTest::mouseClick(panel.Button(u"Bonificaciones"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(messages, QStringList{u"No se pudo iniciar el programa de pago de bonificaciones "
                                    "\"/nonexistent/zep-bonificaciones\": no se encontró o no puede ejecutarse."_s});
    messages.clear();
    ASSERT_TRUE(settings.Set(u"UMOSKARIN"_s, u"BonusPaymentProgram"_s, u"/bin/true"_s));
    QTest::mouseClick(panel.Button(u"Bonificaciones"_s), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    panel.Unload();
    Pump();
}

TEST(PayablesNafinPanel, DeclarationIsSound)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(payables::WCPNAFINSA::Declaration()), QStringList());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, PayablesNafinFiles, zeptest::BothEngines(), zeptest::EngineName);

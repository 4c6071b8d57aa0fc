// The productive-chain files: the document number built and cut again, the
// twelve-field publication line and its file, the answer files read whole
// from pipe text and from both workbook forms (date cells included) or
// refused with the line named, and the import report's closing blocks.
#include "common/factoring/AnswerFile.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/ImportReport.h"
#include "common/factoring/PaymentHold.h"
#include "common/factoring/PublicationLine.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/workbook/Workbook.h"
#include "runtime/workbook/WorkbookReader.h"
#include "support/BuildPaths.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qv::factoring;

namespace {

// Opening for writing truncates, so a loop can reuse one name. The file is closed when f goes out
// of scope, before the caller hands the path to a reader.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(DocumentNumber, BuildsAndCutsByPosition)
{
    struct Case {
        int branch, unit, folio;
        qint64 number;
        const char* text;
    };
    // Branch 7, unit 1 and folio 123 become 07, 01 and 0123; the number follows the slash without
    // padding. Folio 9999 fills its four places, and unit 0 is accepted.
    for (const Case& c : {Case{7, 1, 123, 45, "07010123/45"}, Case{5, 3, 123, 4567, "05030123/4567"},
                          Case{12, 4, 7, 1, "12040007/1"}, Case{1, 0, 9999, 999999, "01009999/999999"}}) {
        SCOPED_TRACE(c.text);
        const QString built = BuildDocumentNumber(c.branch, c.unit, c.folio, c.number);
        EXPECT_EQ(built, QString::fromLatin1(c.text));
        // Cutting has to give back the very parts the text was built from, so a change of widths
        // must be made in both functions.
        EXPECT_EQ(CutDocumentNumber(built), (DocumentKey{c.branch, c.unit, c.folio, c.number}));
    }
    // a part that does not fit its place cannot be named
    EXPECT_EQ(BuildDocumentNumber(7, 10, 123, 45), QString());
    // The empty string is the refusal: branch 100 needs three digits where there are two places,
    // and folio 10000 needs five where there are four.
    EXPECT_EQ(BuildDocumentNumber(100, 1, 123, 45), QString());
    EXPECT_EQ(BuildDocumentNumber(7, 1, 10000, 45), QString());
    // each part by its leading number; nothing readable is 0
    EXPECT_EQ(CutDocumentNumber(u"7 010 45/12x"), (DocumentKey{7, 1, 45, 12}));
    // The first case above also shows that blanks inside a part are skipped: the folio's four
    // places hold "0 45" and read as 45. An empty text gives the default key.
    EXPECT_EQ(CutDocumentNumber(u""), DocumentKey{});
    // The cut goes by position, so letters in the first places cost only their own parts: the
    // folio still reads 123, and without a slash the number is 0.
    EXPECT_EQ(CutDocumentNumber(u"AB0C0123"), (DocumentKey{0, 0, 123, 0}));
}

TEST(PublicationLine, TwelveFieldsInTheirForms)
{
    // Only ten of the twelve fields are given; the "1" after the due date and the "N" after the
    // amount come from the structure's defaults. An empty date gives an empty field.
    PublicationLine l{.supplier = u"8101"_s, .document = BuildDocumentNumber(7, 1, 45, 9101),
                      .issued = DateField(qv::Date::fromYmd(2026, 12, 1)),
                      .due = DateField(qv::Date::fromYmd(2027, 1, 5)),
                      .amount = AmountField(qv::Currency::fromText(u"1500.5"), 15), .rfc = u"TRA010203MN4"_s,
                      .received = DateField({}), .purchase = u"S"_s, .chapter = u"3000"_s, .term = u"-3"_s};
    // The amount is padded on the left to the 15 places asked for: eight blanks and "1500.50".
    // Joined puts bars only between fields.
    EXPECT_EQ(l.Text(PublicationLine::Joined),
              u"8101|07010045/9101|01/12/2026|05/01/2027|1|        1500.50|N|TRA010203MN4||S|3000|-3"_s);
    // Closed differs by one more bar after the last field.
    EXPECT_TRUE(l.Text(PublicationLine::Closed).endsWith(u"|3000|-3|"_s));
    EXPECT_EQ(AmountField(qv::Currency::fromText(u"0.5")), u"0.50"_s);
    // A half cent rounds away from zero: .805 gives .81, where rounding to even would give .80.
    // Without a width there is no padding.
    EXPECT_EQ(AmountField(qv::Currency::fromText(u"1234567.805")), u"1234567.81"_s);

    QTemporaryDir dir;
    QString error;
    // The folder "out" does not exist yet in the fresh directory, so the writer has to make it.
    const QString path = dir.filePath(u"out/FB45.txt"_s);
    ASSERT_TRUE(WritePublicationFile(path, {u"a|Núm"_s, u"b"_s}, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are compared raw: the accented letter is the single Latin-1 byte FA, and each
    // line, the last included, ends with CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("a|N\xfam\r\nb\r\n"));
    // a folder that cannot be made: refused, naming the file
    Write(dir, u"blocked"_s, "x");
    // "blocked" is a plain file, so no folder of that name can be made under which to write
    // FB1.txt.
    EXPECT_FALSE(WritePublicationFile(dir.filePath(u"blocked/FB1.txt"_s), {u"a"_s}, &error));
    EXPECT_TRUE(error.contains(u"FB1.txt"_s)) << error.toStdString();
}

TEST(AnswerFile, LinesEndAtCrLfOrCrAndFieldsAreClosedByBars)
{
    // A CR ends a line and takes a following LF with it. An LF alone ends nothing, so it stays
    // inside the third line; text left after the last CR is still a line.
    EXPECT_EQ(AnswerLines(u"a|b|\r\nc|\rd|\ne|"_s), (QStringList{u"a|b|"_s, u"c|"_s, u"d|\ne|"_s}));
    // A field exists only once its bar is read: "tail" is dropped, "||" gives an empty field, and
    // blanks around a value are kept.
    EXPECT_EQ(AnswerFields(u" a |b||tail"_s), (QStringList{u" a "_s, u"b"_s, QString()}));
    // A heading without bars therefore has zero fields, not one.
    EXPECT_EQ(AnswerFields(u"no bar"_s), QStringList());
}

TEST(AnswerFile, TextFieldsReadByLeadingNumbersAndTwoOrFourDigitYears)
{
    QTemporaryDir dir;
    const QString path = Write(dir, u"r.txt"_s,
                               "BANCO|10/12/26|x| 81 01abc|1500.5 MN|2026|\r\n"
                               "\r\n"
                               "BANCO|1/2/2027|x|-7|1,234.50|700000000009101|\r");
    AnswerFile file;
    QString error;
    // The lists hold field positions counted from 1, and each list sets the check its fields go
    // through when the file is read.
    const AnswerLayout layout{.fields = 6, .dates = {2}, .wholes = {4}, .identifiers = {6}, .amounts = {5}};
    ASSERT_TRUE(ReadAnswerFile(path, layout, file, &error)) << error.toStdString();
    ASSERT_EQ(file.records.size(), 2);   // the empty line passed over
    const AnswerRecord& a = file.records.at(0);
    EXPECT_EQ(a.line, 1);
    // Dates are read day first, and a two-digit year falls in this century: 10/12/26 is 10
    // December 2026.
    EXPECT_EQ(a.DateOf(2), qv::Date::fromYmd(2026, 12, 10));
    // Blanks are skipped and reading stops at the first letter: " 81 01abc" gives 8101.
    EXPECT_EQ(a.Whole(4), 8101);
    EXPECT_EQ(a.Amount(5), qv::Currency::fromText(u"1500.5"));
    const AnswerRecord& b = file.records.at(1);
    // The empty line gives no record but is counted, so the number still points at the place in
    // the file. This record's line ends with a CR alone.
    EXPECT_EQ(b.line, 3);
    EXPECT_EQ(b.DateOf(2), qv::Date::fromYmd(2027, 2, 1));
    EXPECT_EQ(b.Whole(4), -7);
    EXPECT_EQ(b.Amount(5), qv::Currency::fromInt(1));   // the thousands comma ends the number
    // An identifier may exceed 32 bits, unlike the fields listed as wholes; the same accessor
    // returns both.
    EXPECT_EQ(b.Whole(6), 700000000009101ll);
}

TEST(AnswerFile, AFileIsRefusedWholeWithTheLineNamed)
{
    QTemporaryDir dir;
    // Each of the four fields has a different check, so a case can break one of them and leave the
    // rest good.
    const AnswerLayout layout{.fields = 4, .dates = {2}, .wholes = {3}, .identifiers = {4}, .amounts = {1}};
    struct Case {
        const char* second;
        const char* reason;
    };
    // The first case closes three fields of four. 31/02/27 has the form of a date but is no day;
    // 2147483648 is one more than a 32-bit integer holds; the identifier has sixteen digits, and
    // the amount thirteen before the decimals.
    for (const Case& c : {Case{"1|01/01/27|5|", "3 campos de los 4"}, Case{"1|31/02/27|5|9|", "fecha válida en el campo 2"},
                          Case{"1|01/01/27|2147483648|9|", "campo 3 un número fuera"},
                          Case{"1|01/01/27|5|1000000000000000|", "campo 4 un número fuera"},
                          Case{"1234567890123|01/01/27|5|9|", "campo 1 un número fuera"}}) {
        SCOPED_TRACE(c.second);
        const QString path =
            Write(dir, u"a.txt"_s, QByteArray("1|01/01/27|5|9|\r\n") + c.second + "\r\n");
        AnswerFile file;
        QString error;
        EXPECT_FALSE(ReadAnswerFile(path, layout, file, &error));
        // A refusal leaves no records, so a caller cannot go on to apply part of a file.
        EXPECT_TRUE(file.records.isEmpty());
        EXPECT_TRUE(error.contains(u"a.txt"_s)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"la línea 2"_s)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    AnswerFile file;
    QString error;
    // A file that cannot be opened takes the same way out: false, with the file named in the
    // error.
    EXPECT_FALSE(ReadAnswerFile(dir.filePath(u"missing.txt"_s), layout, file, &error));
    EXPECT_TRUE(error.contains(u"missing.txt"_s)) << error.toStdString();
}

// Below the layout's document threshold a line is kept, passed over and
// unchecked; from it on a line lacking fields still refuses the file.
TEST(AnswerFile, ShortLinesArePassedOverUncheckedFromTheDocumentThreshold)
{
    QTemporaryDir dir;
    // Two fields are below the threshold of 3 and are passed over; three reach it but lack the
    // fourth, so they refuse the file.
    const AnswerLayout layout{.fields = 4, .documentFrom = 3, .dates = {2}, .wholes = {3}};
    AnswerFile file;
    QString error;
    // "no es fecha" stands in the date field and would refuse the file if this two-field line were
    // checked.
    ASSERT_TRUE(ReadAnswerFile(Write(dir, u"a.txt"_s, "TOTAL|no es fecha|\r\n1|01/01/27|5|9|\r\n"), layout, file, &error))
        << error.toStdString();
    ASSERT_EQ(file.records.size(), 2);
    // The short line stays in the list with its flag set, so whoever walks the records has to ask
    // for passedOver before using the fields.
    EXPECT_TRUE(file.records.at(0).passedOver);
    EXPECT_FALSE(file.records.at(1).passedOver);
    EXPECT_FALSE(ReadAnswerFile(Write(dir, u"b.txt"_s, "1|01/01/27|5|9|\r\n1|01/01/27|5|\r\n"), layout, file, &error));
    EXPECT_TRUE(error.contains(u"3 campos de los 4"_s)) << error.toStdString();
}

TEST(AnswerFile, TheThreeFormsOfOneAnswerReadAlike)
{
    const AnswerLayout layout{.fields = 15, .dates = {2, 8}, .wholes = {4}, .identifiers = {14}, .amounts = {10}};
    // One entry for each form, in the order of the loop: txt, xlsx, xls.
    QList<QList<QStringList>> seen;
    for (const char* form : {"txt", "xlsx", "xls"}) {
        SCOPED_TRACE(form);
        AnswerFile file;
        QString error;
        // These are fixed files of the source tree, not written by the test, so the same answer
        // has to be kept in all three when one is changed.
        ASSERT_TRUE(ReadAnswerFile(zeptest::SourceFile(u"db/demo/nafin/FB45_descontados."_s + QLatin1StringView(form)),
                                   layout, file, &error))
            << error.toStdString();
        QList<QStringList> values;
        for (const AnswerRecord& r : file.records) {
            const DocumentKey k = CutDocumentNumber(r.Text(6));
            // Values are compared after reading and writing them again in one form, so 1500.5 in a
            // cell and "1500.50" in text count as equal. The identifier shows that its fifteen
            // digits survive a numeric cell.
            values << QStringList{r.Text(1), qv::factoring::DateField(r.DateOf(2)), QString::number(r.Whole(4)),
                                  QString::number(k.number), qv::factoring::DateField(r.DateOf(8)),
                                  r.Amount(10).toFixed(2), QString::number(r.Whole(14))};
        }
        // Fatal, because first() below needs a record to read.
        ASSERT_EQ(values.size(), 3);
        // The blanks around the bank's name are expected in each form: the reader must not trim
        // them.
        EXPECT_EQ(values.first(), (QStringList{u" banco prueba factoraje "_s, u"10/12/2026"_s, u"4"_s, u"9101"_s,
                                               u"15/01/2027"_s, u"1500.50"_s, u"700000000009101"_s}));
        seen << values;
    }
    // All the records are compared here, not only the first one checked above; the text form is
    // the measure for both workbooks.
    EXPECT_EQ(seen.at(0), seen.at(1));
    EXPECT_EQ(seen.at(0), seen.at(2));
}

TEST(AnswerFile, WorkbookRowsStartAtRowTwoAndEndAtABlankFirstCell)
{
    // Row 1 is the heading and is not read. Row 4 is left blank, and the reading stops there, so
    // the text in row 5 must not turn into a third record.
    qv::workbook::Workbook b;
    b.SetText(1, 1, u"Intermediario"_s);
    b.SetText(2, 1, u"BANCO"_s);
    // A true date cell, to be read alike with the typed one in the next row.
    b.SetDate(2, 2, QDate(2026, 12, 10));
    b.SetText(3, 1, u"BANCO"_s);
    b.SetText(3, 2, u"11/12/2026"_s);   // a date typed as text
    b.SetText(5, 1, u"AFTER THE BLANK ROW"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"r.xlsx"_s);
    ASSERT_TRUE(b.Save(path));
    AnswerFile file;
    QString error;
    // The rows fill one or two of the fifteen cells and are still accepted, whereas a text line
    // with too few fields refuses its file.
    ASSERT_TRUE(ReadAnswerFile(path, {.fields = 15, .dates = {2}}, file, &error)) << error.toStdString();
    ASSERT_EQ(file.records.size(), 2);
    // The line is the sheet's own row number, so the first record is 2.
    EXPECT_EQ(file.records.at(0).line, 2);
    EXPECT_EQ(file.records.at(0).DateOf(2), qv::Date::fromYmd(2026, 12, 10));
    EXPECT_EQ(file.records.at(1).DateOf(2), qv::Date::fromYmd(2026, 12, 11));
    EXPECT_EQ(file.records.at(1).Text(15), QString());   // cells past the row are blank

    b.SetText(3, 2, u"no es fecha"_s);
    ASSERT_TRUE(b.Save(path));
    // A bad date refuses the workbook too. The error says "renglón", the sheet's row, where text
    // files say "línea".
    EXPECT_FALSE(ReadAnswerFile(path, {.dates = {2}}, file, &error));
    EXPECT_TRUE(error.contains(u"el renglón 3"_s)) << error.toStdString();

    // a cut package is refused, named
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // An xlsx is a zip package with its directory at the end, so the first half of the bytes
    // cannot be opened as one.
    const QByteArray bytes = whole.readAll();
    const QString cut = Write(dir, u"cut.xlsx"_s, bytes.left(bytes.size() / 2));
    EXPECT_FALSE(ReadAnswerFile(cut, {}, file, &error));
    EXPECT_TRUE(error.contains(u"cut.xlsx"_s)) << error.toStdString();
}

TEST(WorkbookReader, DateCellsGiveTheirDaySerialInBothForms)
{
    struct Case {
        const char* cell;
        bool ok;
        double serial;
    };
    // 45292 is 2024-01-01, and .75 of a day is 18:00. 1900-03-01 is 61 because the workbook
    // calendar counts a 29 February 1900 that did not exist. Refused are a blank, zero, a day not
    // in the calendar, a date written day first, and 3e6, which as a number lies past the year
    // 9999.
    for (const Case& c : {Case{"45292", true, 45292}, Case{"45292.75", true, 45292.75},
                          Case{"2024-01-01", true, 45292}, Case{"2024-01-01 18:00:00", true, 45292.75},
                          Case{"1900-03-01", true, 61}, Case{"", false, 0}, Case{"0", false, 0},
                          Case{"2024-02-30", false, 0}, Case{"31/12/2024", false, 0}, Case{"3e6", false, 0}}) {
        SCOPED_TRACE(c.cell);
        // Starts at a value no case expects, so a success that left the output unset would be
        // noticed.
        double serial = -1;
        EXPECT_EQ(qv::workbook::CellDaySerial(QString::fromLatin1(c.cell), &serial), c.ok);
        // The output is checked on success only; nothing is promised about it after a refusal.
        if (c.ok)
            EXPECT_DOUBLE_EQ(serial, c.serial);
    }
}

QStringList Texts(const qv::report::ReportDocument& doc)
{
    // Only items of kind Text that are not empty are taken, in page order; lines, boxes and the
    // like are left out.
    QStringList out;
    for (const auto& p : doc.pages)
        for (const auto& i : p.items)
            if (i.kind == qv::report::ItemKind::Text && !i.text.isEmpty())
                out << i.text;
    return out;
}

TEST(ImportReport, HeaderLinesAndEitherClosingBlock)
{
    // Each column has its heading and its left and right edges; the values given to Line follow
    // the same order.
    const ImportReportDecl decl{.docName = u"Prueba"_s, .title = u"RELACIÓN DE PRUEBA"_s,
                                .columns = {{.heading = u"SUCURSAL"_s, .left = 5, .right = 57},
                                            {.heading = u"CR"_s, .left = 144, .right = 173}}};
    // The header and the line are the same in both passes, so any difference in the texts comes
    // from the closing block.
    for (bool failed : {false, true}) {
        {
            // The inner block ends the report's life before its viewer is read, so the document
            // must live on in the viewer.
            ImportReport report(decl, u"/tmp/answer.txt"_s, u"/tmp/FB45.txt"_s);
            ASSERT_TRUE(report.Open());
            // "7" falls under SUCURSAL and "9103" under CR.
            report.Line(21, {u"7"_s, u"9103"_s});
            if (failed)
                report.Error();
            else
                report.Summary(3, 2, u" en la tabla de captura de CONTRAR1"_s);
            EXPECT_TRUE(report.End());
        }
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        // Fatal, because last() needs a viewer.
        ASSERT_FALSE(viewers.isEmpty());
        const QStringList texts = Texts(viewers.last()->document());
        // The viewers are deleted here, after their texts were copied, so the second pass finds
        // only its own.
        for (auto* v : viewers)
            delete v;
        for (const char* t : {"VELMORA, S.A. DE C.V.", "RELACIÓN DE PRUEBA", "/tmp/answer.txt", "/tmp/FB45.txt",
                              "SUCURSAL", "9103"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
        // Either closing keeps the other out: the error box appears only on failure, the count of
        // updated documents only on success.
        EXPECT_EQ(texts.contains(kNotValidated), failed);
        EXPECT_EQ(texts.contains(u"contra recibos se actualizaron"_s), !failed);
        if (!failed) {
            EXPECT_TRUE(texts.contains(u"3"_s));
            EXPECT_TRUE(texts.contains(u" en la tabla de captura de CONTRAR1"_s));
        }
    }
}

} // namespace

namespace qv_hold_cases {
using qv::factoring::Hold;
using qv::factoring::PayableMarks;
using qv::factoring::PayableWriter;

TEST(PaymentHold, EveryWriterLeavesWhatAnotherPathHolds)
{
    // Status C with no other mark is the one state a request may take; the marks below each add
    // one reason to refuse it.
    const PayableMarks open{.status = u"C"_s};
    const PayableMarks paid{.status = u"P"_s};
    const PayableMarks requested{.status = u"C"_s, .request = 501, .requestMarked = true};
    // Marked without a request number: the mark alone is enough to hold it.
    const PayableMarks marked{.status = u"C"_s, .requestMarked = true};
    const PayableMarks offered{.status = u"C"_s, .offered = true};
    // A discounted document has status P and names its bank. The status alone cannot tell it from
    // a paid one, so the voucher writers look at the bank.
    const PayableMarks discounted{.status = u"P"_s, .bank = 77};
    // Still open, so a refusal here can come only from the bank and not from the status.
    const PayableMarks discountedOpen{.status = u"C"_s, .bank = 77};
    const PayableMarks cheque{.status = u"C"_s, .supplierPaid = true};
    const PayableMarks discountedAndPaid{.status = u"P"_s, .bank = 61, .supplierPaid = true};
    struct Case {
        const char* what;
        PayableMarks marks;
        PayableWriter writer;
        // The request the writer acts for; 0 when it has none.
        qint64 ownRequest;
        Hold hold;
    };
    using W = PayableWriter;
    // Where several marks apply, the order of the checks shows. A discounted document offered
    // again to the bank is Paid, not Discounted, since the status comes first. For the vouchers a
    // paid supplier or a missing bank is told before a request that does not match. A supplier
    // payment without a request is refused even on an open document, although both numbers are 0.
    // BankVoucher ignores the request it is given: 45 against 45 is still Requested.
    const Case cases[] = {
        {"an open one is free to request", open, W::Request, 0, Hold::Free},
        {"a paid one is not requested", paid, W::Request, 0, Hold::Paid},
        {"one in a request is not requested again", requested, W::Request, 0, Hold::Requested},
        {"one marked for a request is not requested", marked, W::Request, 0, Hold::Requested},
        {"an offered one is not requested", offered, W::Request, 0, Hold::Offered},
        {"a discounted one still open is not requested", discountedOpen, W::Request, 0, Hold::Discounted},
        {"one with a cheque is not requested", cheque, W::Request, 0, Hold::SupplierPaid},
        {"an offered one may be offered again", offered, W::Offer, 0, Hold::Free},
        {"a requested one is not offered", requested, W::Offer, 0, Hold::Requested},
        {"the bank discounts an offered one", offered, W::BankDiscount, 0, Hold::Free},
        {"the bank does not discount a requested one", requested, W::BankDiscount, 0, Hold::Requested},
        {"nor one already discounted", discounted, W::BankDiscount, 0, Hold::Paid},
        {"nor one whose supplier was paid", cheque, W::BankDiscount, 0, Hold::SupplierPaid},
        {"its own request pays it", requested, W::SupplierPayment, 501, Hold::Free},
        {"another request does not", requested, W::SupplierPayment, 502, Hold::Requested},
        {"a payment names its request", open, W::SupplierPayment, 0, Hold::Requested},
        {"a request does not pay a discounted one", discountedOpen, W::SupplierPayment, 501, Hold::Discounted},
        {"nor an offered one", PayableMarks{.status = u"C"_s, .request = 501, .offered = true},
         W::SupplierPayment, 501, Hold::Offered},
        {"the bank's voucher pays a discounted one", discounted, W::BankVoucher, 0, Hold::Free},
        {"not one whose supplier was paid", discountedAndPaid, W::BankVoucher, 0, Hold::SupplierPaid},
        {"not one in a request", PayableMarks{.status = u"P"_s, .request = 45, .bank = 77}, W::BankVoucher, 0,
         Hold::Requested},
        {"not one never discounted", paid, W::BankVoucher, 0, Hold::NotDiscounted},
        {"the bank's request pays one of its own", PayableMarks{.status = u"P"_s, .request = 45, .bank = 77},
         W::InstitutionVoucher, 45, Hold::Free},
        {"not one of another request", PayableMarks{.status = u"P"_s, .request = 45, .bank = 77},
         W::InstitutionVoucher, 46, Hold::Requested},
        {"nor one marked for a request", PayableMarks{.status = u"P"_s, .requestMarked = true, .bank = 77},
         W::InstitutionVoucher, 45, Hold::Requested},
        {"nor one whose supplier was paid", discountedAndPaid, W::InstitutionVoucher, 45, Hold::SupplierPaid},
        {"nor one never discounted", paid, W::InstitutionVoucher, 45, Hold::NotDiscounted},
        {"the bank's voucher has no request of its own", PayableMarks{.status = u"P"_s, .request = 45, .bank = 77},
         W::BankVoucher, 45, Hold::Requested},
        {"the print rewrites an open one", open, W::Rewrite, 0, Hold::Free},
        {"not one in a request", requested, W::Rewrite, 0, Hold::Requested},
        {"not an offered one", offered, W::Rewrite, 0, Hold::Offered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qv::factoring::HeldForPayment(c.marks, c.writer, c.ownRequest), c.hold);
    }
    // the status is compared as the columns hold it: blank-padded, any case
    EXPECT_EQ(qv::factoring::HeldForPayment({.status = u"c "_s}, W::Request), Hold::Free);
    // Empty marks are held, not free: a blank status is not the open one.
    EXPECT_EQ(qv::factoring::HeldForPayment({}, W::Request), Hold::Paid);
}

TEST(PaymentHold, TheNoteNamesTheDocumentAndWhatHoldsIt)
{
    // The number in the note comes from the marks, not from the hold, so the marks must be those
    // the hold was worked out from.
    EXPECT_EQ(qv::factoring::HeldNote(u"201"_s, Hold::Requested, {.status = u"C"_s, .request = 45}),
              u"El contra recibo 201 está en la solicitud de pago 45; no se aplicó."_s);
    EXPECT_EQ(qv::factoring::HeldNote(u"101"_s, Hold::Discounted, {.status = u"C"_s, .bank = 74}),
              u"El contra recibo 101 está descontado al banco 74; no se aplicó."_s);
    // With no request number the wording changes to "marked for a request" and does not name
    // request 0.
    EXPECT_EQ(qv::factoring::HeldWhy(Hold::Requested, {.requestMarked = true}),
              u"está marcado para una solicitud de pago"_s);
    // A free document has no reason, so the text is empty.
    EXPECT_TRUE(qv::factoring::HeldWhy(Hold::Free, {}).isEmpty());
}

// A maize contra-recibo's lines join its row's marks: a line selected for a
// request holds it there, a paid line is a payment to its supplier. For a
// writer acting for one maize request (7604 by cheque), its own lines and
// the contra-recibo's lines of its other payment form hold nothing; a line
// of another request of the same form, or paid outside a request, does.
TEST(PaymentHold, AMaizeContraReciboIsHeldByItsLines)
{
    using qv::factoring::MaizeLine;
    using qv::factoring::MaizeRequest;
    struct Case {
        const char* what;
        QList<MaizeLine> lines;
        MaizeRequest own;
        qint64 request;  // the marks' request after the lines
        bool marked, supplierPaid;
    };
    // The movement is the payment form. Together with the number it tells the writer's own lines
    // from those of another request of the same form.
    const MaizeRequest cheque7604{.request = 7604, .movement = u"C"_s};
    // Only a selected line names its request: the one paid under 7000 without being selected sets
    // supplierPaid and leaves the request at 0. For the cheque request 7604, lines of transfer
    // request 7605 are skipped because their form differs, but a paid transfer line without a
    // request still holds. The form is compared without regard to padding or case, as "C " and "t"
    // show.
    const Case cases[] = {
        {"open lines hold nothing", {{}, {}}, {}, 0, false, false},
        {"a selected line names its request", {{}, {.selected = true, .request = 7604}}, {}, 7604, true, false},
        {"a paid line is a payment to the supplier", {{.request = 7000, .paid = true}}, {}, 0, false, true},
        {"the first request named stays", {{.selected = true, .request = 7604}, {.selected = true, .request = 7700}},
         {}, 7604, true, false},
        {"the request's own lines, paid or not, hold nothing",
         {{.selected = true, .request = 7604, .movement = u"C"_s, .paid = true},
          {.selected = true, .request = 7604, .movement = u"C "_s}},
         cheque7604, 0, false, false},
        {"its lines of the transfer request hold nothing",
         {{.selected = true, .request = 7605, .movement = u"T"_s, .paid = true},
          {.selected = true, .request = 7605, .movement = u"t"_s}},
         cheque7604, 0, false, false},
        {"a line of another cheque request holds it", {{.selected = true, .request = 7000, .movement = u"C"_s}},
         cheque7604, 7000, true, false},
        {"a line paid by another cheque holds it", {{.request = 7000, .movement = u"C"_s, .paid = true}},
         cheque7604, 0, false, true},
        {"a line paid outside a request holds it", {{.movement = u"T"_s, .paid = true}}, cheque7604, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marks start open and empty in each case, so whatever is found afterwards came from
        // the lines.
        PayableMarks m{.status = u"C"_s};
        // Lines are added one after another to the same marks; with 7604 and then 7700 the second
        // must not replace the first.
        for (const MaizeLine& l : c.lines)
            qv::factoring::AddMaizeLine(m, l, c.own);
        EXPECT_EQ(m.request, c.request);
        EXPECT_EQ(m.requestMarked, c.marked);
        EXPECT_EQ(m.supplierPaid, c.supplierPaid);
    }
    // the row's own request stays when a line names another
    PayableMarks row{.status = u"P"_s, .request = 501, .bank = 61};
    // No request of its own is passed, so this line does count; its 7604 still does not displace
    // the row's 501.
    qv::factoring::AddMaizeLine(row, {.selected = true, .request = 7604});
    EXPECT_EQ(row.request, 501);
    EXPECT_EQ(qv::factoring::HeldForPayment(row, PayableWriter::BankVoucher), Hold::Requested);
    // The answer changes from Requested to SupplierPaid although the request is still there: a
    // payment to the supplier is told first.
    qv::factoring::AddMaizeLine(row, {.paid = true});
    EXPECT_EQ(qv::factoring::HeldForPayment(row, PayableWriter::BankVoucher), Hold::SupplierPaid);
}
} // namespace qv_hold_cases

/*
 * Supplies the parts that the validation reports' headings and lines share: the title block, the
 * row of dates, the captions and the bank's name. The drawing functions write to the caller's
 * ReportRun at fixed coordinates and keep no state of their own. DrawValidationTitles sets its own
 * fonts, while DrawDates and DrawCaptions use the font the caller set last. BankName is the only
 * one that queries the database, so a report can call it once and pass the result in with the
 * titles.
 */
#include "payables/validation_reports/ValidationHeading.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

using qv::data::Cursor;

namespace payables::validation {

// Leaves the Arial 7 font active, so a caller must set its own before drawing captions.
void DrawValidationTitles(qv::report::ReportRun& run, const ValidationTitles& t)
{
    const ValidationRequest& r = t.request;
    const QString narrow = QStringLiteral("Arial Narrow");
    const QString times = QStringLiteral("Times New Roman");
    const QString garamond = QStringLiteral("Garamond");
    const QString day = QStringLiteral("dd/mm/yyyy");
    const auto num = [](int v, const char* picture) { return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture)); };
    // These three lambdas add the block's offset to both edges, which moves a text without
    // changing its width. With right = -35, "Página:" goes from 900-930 to 865-895.
    const auto left = [&](const QString& text, int l, int top, int rr, int b, int align) {
        run.Text(text, l + t.left, top, rr + t.left, b, align);
    };
    const auto centre = [&](const QString& text, int l, int top, int rr, int b, int align) {
        run.Text(text, l + t.centre, top, rr + t.centre, b, align);
    };
    const auto right = [&](const QString& text, int l, int top, int rr, int b, int align) {
        run.Text(text, l + t.right, top, rr + t.right, b, align);
    };
    run.Font(garamond, 11, true);
    centre(r.NomEmpresa.toUpper(), 356, 0, 655, 16, 257);
    run.Font(garamond, 9, true);
    left(r.TituloSuc.toUpper(), 8, 5, 257, 17, 256);
    run.Font(garamond, 8, true);
    left(r.TituloUop.toUpper(), 8, 31, 257, 42, 256);
    run.Font(times, 8, true);
    centre(QStringLiteral("MODULO DE CUENTAS POR PAGAR"), 409, 23, 602, 35, 256);
    run.Font(times, 9);
    centre(r.TituloEdoCta.toUpper(), 381, 41, 630, 55, 257);
    run.Font(times, 8);
    centre(r.TituloRecurso.toUpper(), 466, 59, 545, 72, 257);
    run.Font(times, 7);
    centre(r.TituloIden.toUpper(), 466, 75, 545, 86, 257);
    run.Font(times, 8, true);
    centre(qvdtfun_mod::FormatDate(r.Fein, day), 429, 93, 482, 105, 257);
    centre(QStringLiteral("AL"), 498, 93, 512, 105, 256);
    centre(qvdtfun_mod::FormatDate(r.Fefi, QStringLiteral("dd/mm/yy")), 526, 93, 567, 105, 257);
    run.Font(narrow, 8);
    right(QStringLiteral("Fecha:"), 900, 7, 928, 21, 256);
    right(qvdtfun_mod::FormatDate(t.day, day), 954, 7, 999, 21, 258);
    right(QStringLiteral("Hora:"), 900, 24, 921, 38, 256);
    right(t.started, 936, 24, 999, 38, 258);
    right(QStringLiteral("Página:"), 900, 41, 930, 55, 256);
    right(QStringLiteral("de"), 972, 41, 981, 55, 256);
    right(QStringLiteral("Semana:"), 900, 58, 936, 72, 256);
    right(num(r.PeriodoIni, "##;-#"), 940, 58, 956, 73, 2);
    right(QStringLiteral("a la"), 962, 58, 976, 72, 256);
    right(num(r.PeriodoFin, "#0;-0"), 983, 58, 999, 73, 2);
    left(QStringLiteral("Reporte:"), 8, 95, 42, 109, 256);
    left(num(r.frAV27id, "##0;-#0"), 53, 95, 67, 109, 258);
    run.Font(narrow, 7);
    right(num(run.pages(), "#####0;-####0"), 948, 41, 971, 53, 256);
    // The total is not known while a heading is being drawn, so a marker is written in its place;
    // the current page number beside it is a real value.
    right(QStringLiteral("{{Pages}}"), 968, 41, 1003, 56, 2);
    run.Font(QStringLiteral("Arial"), 7);
    right(r.TituloTipo.toUpper(), 920, 79, 999, 90, 258);
    // Empty for bank 99 or a bank not found, which leaves this place blank.
    right(t.bank, 760, 95, 999, 106, 258);
}

void DrawDates(qv::report::ReportRun& run, const ValidatedContraRecibo& c, const int (&x)[7][2], int top,
               int bottom)
{
    // This order decides which pair of x edges belongs to which date, so each caller's table and
    // captions must follow it: x[0] is corefrxs and x[6] is corefpagobco.
    const qv::Date* dates[7] = {&c.corefrxs,       &c.corefeve,  &c.corepublicado, &c.corevennafin,
                                &c.coredescontado, &c.corefpago, &c.corefpagobco};
    for (int i = 0; i < 7; ++i)
        run.Text(qvdtfun_mod::FormatDate(*dates[i], QStringLiteral("dd/mm/yyyy")), x[i][0], top, x[i][1], bottom, 257);
}

void DrawCaptions(qv::report::ReportRun& run, std::span<const ValidationCaption> captions)
{
    // The captions are plain char texts with accented letters, as in "EMISIÓN", so they must be
    // read as UTF-8.
    for (const ValidationCaption& c : captions)
        run.Text(QString::fromUtf8(c.text), c.l, c.t, c.r, c.b, 256);
}

QString BankName(short bank, const QString& object, const QString& cursor)
{
    // 99 stands for all banks in the selection, so there is no single name to look up and no query
    // is made.
    if (bank == 99)
        return {};
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                QStringLiteral("SELECT numbco, nombco FROM ZEP.BANFA WHERE numbco = ? ORDER BY numbco"));
    c.SetShort(1, bank);
    QString name;
    // Without a matching row the name stays empty, and the cursor is still marked closable below.
    if (c.FetchFirst() == 0)
        name = c.GetText(2).trimmed();
    c.SetClosable();
    return name;
}

} // namespace payables::validation

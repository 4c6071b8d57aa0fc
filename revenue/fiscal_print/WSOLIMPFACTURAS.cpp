/*
 * Reprints a document against an authorisation code. The typed number and type select rows of
 * ZEP.FACT; for each, PGETDOCKEYDEC_MOD turns the stored llaveaut into a key, and PGETAUTHTEXT_MOD
 * uses that key to read the code into a number, type, series, date and user. The row must agree
 * with those values, must not have been reprinted and must be within the authorised days before
 * PREPFACDEF_MOD prints it. The screen stays open after most refusals so that another code can be
 * tried.
 */
#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"

#include "revenue/fiscal_print/FiscalDocumentPrint.h"
#include "revenue/fiscal_print/PGETAUTHTEXT_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

namespace revenue {

using namespace qv::screens;

namespace {

const QString kType = QStringLiteral("cmbQVVTipodoc");
const QString kNumber = QStringLiteral("edtQVVNumdoc");
const QString kCode = QStringLiteral("edtQVVClaveaut");

// Pads to eight characters whatever the width, which is just the room given to StrNumber: 123
// gives 00000123 with width 7 or 8. A longer text is returned whole, not cut.
QString NumberText(int number, short width)
{
    const QString t = qv_stdfu_mod::StrNumber(double(number), width, 0).trimmed();
    return t.size() >= 8 ? t : QString(8 - t.size(), u'0') + t;
}

} // namespace

const FormDecl& WSOLIMPFACTURAS::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WSOLIMPFACTURAS"),
        .caption = QStringLiteral("Solicitud de Reimpresión"),
        .helpTopic = QStringLiteral("HLP_Wsolimpfacturas.htm"),
        .top = 510,
        .width = 15075,
        .height = 3000,
        .fields = {{.name = kType, .caption = QStringLiteral("Tipo de Documento"), .kind = FormFieldKind::List,
                    .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                                {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                                {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}},
                   {.name = kNumber, .caption = QStringLiteral("Número de Documento"), .kind = FormFieldKind::Whole,
                    .digits = 8, .tooLong = TooLong::ClampWithBeep},
                   {.name = kCode, .caption = QStringLiteral("Clave de Autorización:"), .chars = 40}},
        .acceptExit = true,
        .actions = {QStringLiteral("accept")},
    };
    return decl;
}

WSOLIMPFACTURAS::WSOLIMPFACTURAS() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("accept"), [this] { request(); });
}

WSOLIMPFACTURAS::~WSOLIMPFACTURAS() = default;

// Rows are read into memory and the cursor is closed before the checks, because the loop waits on
// messages and runs the print.
void WSOLIMPFACTURAS::request()
{
    const short tipdoc = short(Values().KeyNumber(kType));
    const int number = Values().WholeOf(kNumber);
    const QString code = qv::RTrim(Values().TextOf(kCode));
    const QString numberText = NumberText(number, 8);
    qvcsgral_MOD::ConnectOnce();
    struct Row {
        short tipdoc;
        QString numfact, llaveaut, numser;
        short reimp;
    };
    std::vector<Row> rows;
    // The series is not part of the search, as the user does not type it; the one inside the
    // authorisation is compared with each row instead.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W03812"), QStringLiteral("WSOLIMPFACTURAS"),
        QStringLiteral("SELECT alfc, tipcte, emfc, scfc, tipdoc, numfact, llaveaut, numser, reimp FROM ZEP.FACT "
                       "WHERE emfc = ? AND scfc = ? AND numfact = ? AND tipdoc = ? ORDER BY emfc, scfc, alfc, "
                       "numser, numfact, tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc).SetText(3, numberText).SetShort(4, tipdoc);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(5), c.GetText(6), c.GetText(7), c.GetText(8), c.GetShort(9)});
    c.SetClosable();

    // An authorisation is good on the day it was given and the day after.
    const qv::Date today =
        qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10));
    for (const Row& r : rows) {
        QString key;
        PGETDOCKEYDEC_MOD::Execute(qv::RTrim(r.llaveaut), key);
        const PGETAUTHTEXT_MOD::Authorisation a = PGETAUTHTEXT_MOD::Execute(code, key);
        // Padded like numfact so that the two can be compared as text; the plain number 123 would
        // not equal 00000123.
        const QString decoded = NumberText(a.number, 7);
        // Number, type and series must all agree, so a code given for one document does not serve
        // for another. A number of 0, as from an empty field, is turned down here as well.
        if (qv::RTrim(r.numfact) != decoded || number == 0 || r.tipdoc != a.tipdoc
            || qv::RTrim(a.series) != qv::RTrim(r.numser)) {
            qv::ShowMessage(QStringLiteral("ERROR:La Autorización es Incorrecta!"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            continue;
        }
        // One earlier reprint is enough to refuse. Unlike the other refusals this one ends the
        // request and closes the screen, since a new code would not change the count.
        if (r.reimp > 0) {
            qv::ShowMessage(QStringLiteral("El número de Reimpresiones permitidas está excedido, no se realizará la "
                                           "reimpresión....."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
            RequestClose();
            return;
        }
        // Given on the 10th, it still serves on the 11th, because the 11th is not before today; on
        // the 12th it has expired. An authorisation without a date is refused too.
        if (a.date.isEmpty() || (!today.isEmpty() && a.date.addDays(1) < today)) {
            qv::ShowMessage(QStringLiteral("ERROR:La Autorización ha vencido, solicite una nueva!"),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
            continue;
        }
        // The message has just an accept button, so it gives time to prepare the paper and the
        // print follows it.
        qv::ShowMessage(QStringLiteral("Cerciórese que la impresora esté lista y que tenga el papel adecuado,\r\nya "
                                       "que la impresión se hará directo en impresora. Presione ACEPTAR para "
                                       "imprimir."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        // The number and series are those of the authorisation, already proved equal to the row's,
        // and the user is the one named in it.
        PREPFACDEF_MOD::Execute(frAV1Emp, frAV2Suc, decoded, a.series, tipdoc, a.user);
    }
    if (rows.empty())
        qv::ShowMessage(QStringLiteral("ERROR:No existe el Documento"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // Reached when no row ended the request early; the fields are shown again for the next
    // request.
    Values().ShowAll();
}

} // namespace revenue

/*
 * Checks that a cancelled document exists and hands it to the print routine. The user gives a type
 * and a number; the series is not asked for but read from the unit's record in ZEP.BCUOPERATIVAS,
 * which has one series column for each type. A count in ZEP.FACT then decides between printing and
 * a message. The screen closes after one request, whatever its result.
 */
#include "revenue/fiscal_print/WIMPCANCELDOC.h"

#include "revenue/fiscal_print/FiscalDocumentPrint.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace revenue {

using namespace qv::screens;

namespace {
const QString kType = QStringLiteral("radQVVFtipdoc");
const QString kNumber = QStringLiteral("edtQVVFnfact");
} // namespace

const FormDecl& WIMPCANCELDOC::Declaration()
{
    // The keys 1, 3 and 4 are the tipdoc values stored in ZEP.FACT; confirm uses them both to
    // choose the series and to query, so they cannot be renumbered here alone.
    static const FormDecl decl{
        .object = QStringLiteral("WIMPCANCELDOC"),
        .caption = QStringLiteral("Impresión de Documentos Cancelados"),
        .helpTopic = QStringLiteral("HLP_Wimpcanceldoc.htm"),
        .top = 510,
        .width = 8025,
        .height = 3000,
        .fields = {{.name = kType, .caption = QStringLiteral("Tipo de Documento"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                                {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                                {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}},
                   {.name = kNumber, .caption = QStringLiteral("Nº de Documento"), .kind = FormFieldKind::Whole,
                    .digits = 8, .tooLong = TooLong::ClampWithBeep}},
        .acceptExit = true,
        .actions = {QStringLiteral("accept")},
    };
    return decl;
}

WIMPCANCELDOC::WIMPCANCELDOC() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
}

WIMPCANCELDOC::~WIMPCANCELDOC() = default;

// The series must be known before the count, since a number can be told apart only together with
// its series and type.
void WIMPCANCELDOC::confirm()
{
    const int number = Values().WholeOf(kNumber);
    const short tipdoc = short(Values().KeyNumber(kType));
    qvcsgral_MOD::ConnectOnce();
    QString series;
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W04352"), QStringLiteral("WIMPCANCELDOC"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS WHERE "
                       "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
    // Bound in the order of the WHERE clause, SucCve and then UopCve, which is the reverse of the
    // column order in the SELECT.
    u.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc);
    if (u.FetchFirst() == 0) {
        if (tipdoc == 1)
            series = qv::RTrim(u.GetText(3));
        else if (tipdoc == 3)
            series = qv::RTrim(u.GetText(4));
        else if (tipdoc == 4)
            series = qv::RTrim(u.GetText(5));
    }
    u.SetClosable();
    // numfact is compared as text of eight characters with leading zeros, so 123 is searched as
    // 00000123.
    const QString numberText =
        qv_strf_mod::PadL(qv_stdfu_mod::StrNumber(double(number), 8, 0).trimmed(), 8, QStringLiteral("0"));
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W04353"), QStringLiteral("WIMPCANCELDOC"),
        QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE (emfc = ? and scfc = ?) AND (numfact = ?) AND "
                       "(numser = ?) AND (tipdoc = ?) AND (cancelfac = 'X')"));
    c.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc).SetText(3, numberText).SetText(4, series).SetShort(5, tipdoc);
    // A fetch that fails counts as zero documents, so nothing is printed on a doubtful read.
    const int count = c.FetchFirst() == 0 ? c.GetLong(1) : 0;
    c.SetClosable();
    if (count == 0) {
        qv::ShowMessage(QStringLiteral("No existe el Nº de Documento Solicitado o no está Cancelado!"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else if (number != 0 && tipdoc != 0) {
        // Takes the number as an integer, not the padded text used in the query above.
        PDOCTOCANCELADO_MOD::Execute(frAV1Emp, frAV2Suc, number, series, tipdoc);
    } else {
        qv::ShowMessage(QStringLiteral("Falta Capturar Algún Dato!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    RequestClose();
}

} // namespace revenue

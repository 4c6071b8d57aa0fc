/*
 * Puts a print-again form on the screen and lets the invoice table decide whether anything is
 * printed. Declaration describes the form, the constructor binds both the button and the menu
 * entry to print(), and QVActivated offers that menu entry while the screen is active. print()
 * takes series and number from the base form and the UUID from the field added here, and calls the
 * print module only after a matching row was read.
 */
#include "revenue/cfdi/WWKREIMPRESIONCFDI.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"

namespace revenue {

using namespace qv::screens;

namespace {
// Each name ties two places together: kUuid names the field and is the key print() reads it by,
// while kPrint links the button, the menu entry and the handler.
const QString kUuid = QStringLiteral("edtQVVUuid");
const QString kPrint = QStringLiteral("print");
} // namespace

const FormDecl& WWKREIMPRESIONCFDI::Declaration()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const FormDecl decl = [] {
        QList<FormFieldDecl> fields =
            Fields(QStringLiteral("Número de Serie"), QStringLiteral("Número de Documento"),
                   {{QStringLiteral("lbl8"), QStringLiteral("Nota: En el número de documento debe")},
                    {QStringLiteral("lbl9"), QStringLiteral("anteponer ceros si es el caso (ejemplo: 00000015)")}});
        // A UUID written with its hyphens has 32 hexadecimal digits plus 4 hyphens, which is the
        // length of 36.
        fields << FormFieldDecl{.name = kUuid, .caption = QStringLiteral("UUID"), .length = 36}
               << Note(QStringLiteral("lbl12"),
                       QStringLiteral("Nota: Digite los segmentos del UUID separados por guiones (-)"));
        return FormDecl{
            .object = QStringLiteral("WWKREIMPRESIONCFDI"),
            .caption = QStringLiteral("Reimpresión de Comprobante Fiscal Digital por Internet"),
            .helpTopic = QStringLiteral("HLP_WWkReimpresionCFDI.htm"),
            .top = 360,
            .width = 7665,
            .height = 4050,
            .fields = fields,
            .buttons = {{.name = QStringLiteral("qvBtn7"), .text = QStringLiteral("Imprimir CFDI"), .action = kPrint},
                        {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
            .actions = {kPrint},
        };
    }();
    return decl;
}

WWKREIMPRESIONCFDI::WWKREIMPRESIONCFDI() : DocumentNumberForm(Declaration()), cfd_(std::make_shared<CFD>())
{
    OnAction(kPrint, [this] { print(); });
    // "Imprime" must stay equal to the name QVActivated passes to SetScreenActions, or the menu
    // entry no longer leads to kPrint.
    OnMenu(QStringLiteral("Imprime"), kPrint);
}

WWKREIMPRESIONCFDI::~WWKREIMPRESIONCFDI() = default;

void WWKREIMPRESIONCFDI::QVActivated()
{
    BQVM_MOD::SetScreenActions({{QStringLiteral("Imprimir CFDI"), QStringLiteral("Imprime")}});
}

void WWKREIMPRESIONCFDI::print()
{
    const QString number = this->number();
    // Trimming serves this test only; the query gets the number as typed, so "15" is not turned
    // into "00000015".
    if (qv::Trim(number).isEmpty()) {
        qv::ShowMessage(QStringLiteral("Es Necesario el Número de Factura"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    const QString uuid = qv::RTrim(Values().TextOf(kUuid));
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06182"), QStringLiteral("WWKREIMPRESIONCFDI"),
        QStringLiteral("SELECT alfc, tipcte, tipdoc, FolioFiscal, numfact, numser, scfc, emfc FROM ZEP.FACT "
                       "WHERE emfc = ? AND scfc = ? AND numser = ? AND numfact = ? AND FolioFiscal = ? "
                       "ORDER BY emfc, scfc"));
    c.SetFetchSize(10);
    // Markers 1 to 5 follow the order of the WHERE clause; a condition added or moved there means
    // renumbering these.
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, series()).SetText(4, number);
    c.SetText(5, uuid);
    bool found = false;
    // The columns are not used: one row is enough to set found, and the loop just reads the cursor
    // to its end.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        found = true;
    c.SetClosable();
    if (!found) {
        qv::ShowMessage(QStringLiteral("El número de Documento No Existe "), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    short result = 0;
    RCFDIMPRIMEFACTURA_MOD::Execute(*cfd_, uuid, result, environment);
}

} // namespace revenue

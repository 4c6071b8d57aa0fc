/*
 * Lists the contra-recibos of one type that are ready for publication and sends them with the
 * folio, date and negotiable choice of the form. The work is shared with PublicationPanel: this
 * class supplies the statement through ListCursor and passes the form's values to Send. QVStart
 * sets the type and the publication date that these two later use.
 */
#include "single_window/nafin/WCONSULTACRPUBLICA.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kObject = u"WCONSULTACRPUBLICA"_s;
const QString kFolio = u"edtQVVFoliopublica"_s;
const QString kDate = u"edtQVVFechapublica"_s;
const QString kNegotiable = u"cmbQVVNegociables"_s;

} // namespace

const FormDecl& WCONSULTACRPUBLICA::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Consutla de contra recibos listos para su publicación"_s,
        .helpTopic = u"HLP_WConsultaCrPublica.htm"_s,
        .dateTitle = u"ConsultaCrPublica"_s,
        .left = 45,
        .top = 375,
        .width = 16680,
        .height = 8175,
        .fields = {
            {.name = kFolio, .caption = u"No. Folio de Publicación :"_s, .kind = FormFieldKind::Whole, .digits = 4,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kDate, .caption = u"Fecha de Publicacion :"_s, .kind = FormFieldKind::Date, .chars = 10,
             .readOnly = true, .newRow = false},
            {.name = kNegotiable, .caption = u"Contra Recibos a Publicar :"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 1, .caption = u"No Negociables"_s}, {.key = 2, .caption = u"Negociables"_s}},
             .initial = 1, .newRow = false},
        },
        .buttons = {
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
            {.name = u"Marcatodo"_s, .text = u"Marcar Todo"_s, .action = u"markAll"_s},
            {.name = u"qvBtn27"_s, .text = u"Desmarcar Todo"_s, .action = u"clearAll"_s},
            {.name = u"qvBtn25"_s, .text = u"Enviar para su Publicación"_s, .action = u"send"_s},
        },
        .actions = {u"refresh"_s, u"markAll"_s, u"clearAll"_s, u"send"_s},
    };
    return decl;
}

WCONSULTACRPUBLICA::WCONSULTACRPUBLICA()
    : PublicationPanel(Declaration(),
                       {{.caption = u"Enviar para su Publicación"_s, .id = u"Publicar"_s, .action = u"send"_s},
                        {.caption = u"Marcar Todo"_s, .id = u"MarcaTodo"_s, .action = u"markAll"_s},
                        {.caption = u"Desmarcar Todo"_s, .id = u"Desmarcar"_s, .action = u"clearAll"_s}},
                       {.column = u"Publicar"_s, .markAll = u"markAll"_s, .clearAll = u"clearAll"_s})
{
    // Only the send action is bound here; the names of the two marking actions go to the base
    // constructor, together with the column they mark. The menu entries use the same action names
    // as the buttons.
    On(u"send"_s, [this] { send(); });
}

WCONSULTACRPUBLICA::~WCONSULTACRPUBLICA() = default;

void WCONSULTACRPUBLICA::qv_Init_all()
{
    // Both members are filled again in QVStart, before the list is read.
    type_ = 0;
    published_ = qv::Date();
    PublicationPanel::qv_Init_all();
}

void WCONSULTACRPUBLICA::QVStart()
{
    PublicationPanel::QVStart();
    // The type depends on the account alone; unlike in WCEGAP_FACTORAJE1, no branch overrides it.
    type_ = Accounts(u"PublicationType3Users"_s).Contains(frAV5Usuario) ? 3 : 0;
    Form()->SetKey(kNegotiable, 1);
    Form()->SetWhole(kFolio, 0);
    // The publication date is the server's on the day the panel opened.
    published_ = ServerToday();
    Form()->SetDate(kDate, published_);
    // Comes last because ListCursor binds type_: read any earlier, the list could be that of type
    // 0 for a type 3 account.
    Reload();
}

qv::data::Cursor& WCONSULTACRPUBLICA::ListCursor()
{
    // The inner join leaves out a contra-recibo whose supplier is not in CPPROVEEDORES. In SQL a
    // null CrNoZAVOD or CrPublicas fails its comparison, so such a row is left out too; CrPublicas
    // 1 is listed, 2 is not.
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W00932"_s, kObject,
        u"SELECT "_s + ListColumns() +
            u" FROM ZEP.CONTRAR1 T1 INNER JOIN ZEP.CPPROVEEDORES T2 ON T2.CPprovrfc = T1.Crprovrfc "
            "WHERE T1.CrStatus = 'C' AND T1.CrNoZAVOD > 0 AND T1.CrPublicas < 2 AND T1.CrTipoCR = ? "
            "ORDER BY T1.SucCve, T1.UopCve, T1.Crprovrfc, T1.CrNumCore"_s);
    c.SetShort(1, type_);
    return c;
}

void WCONSULTACRPUBLICA::send()
{
    Form()->TakeAll();
    // The date sent is the stored one, so a panel left open past midnight still sends the day it
    // was opened. The last argument is an empty date, as this form has no second date field.
    Send(Form()->WholeOf(kFolio), published_, short(Form()->KeyNumber(kNegotiable)), qv::Date());
}

} // namespace single_window

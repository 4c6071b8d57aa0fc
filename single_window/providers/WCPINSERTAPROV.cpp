/*
 * Collects a new provider's RFC in three parts and opens TCPPROVEEDORES with it in "INS" mode.
 * Each part has a rule function attached in Declaration(), which returns an empty BoxRefusal to
 * accept the part or a message and the field to go to. The regime decides how many letters the
 * first part needs. The homoclave is the exception in the flow: its rule lets a blank through, the
 * leave handler in the constructor tells the clerk, and confirm() stops it.
 */
#include "single_window/providers/WCPINSERTAPROV.h"

#include "single_window/providers/TCPPROVEEDORES.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kRegime = u"cmbQVVCpprovtipo"_s;
const QString kLetters = u"edtQVVR"_s;
const QString kDate = u"edtQVVF"_s;
const QString kHomoclave = u"edtQVVC"_s;

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// Accepts the ASCII digits only, whereas QChar::isDigit would also take the decimal digits of
// other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const QString kHomoclaveLength = u"Error: el tercer campo debe contener 3 caracteres"_s;

// The three parts' rules, run when the clerk leaves each part and again
// before the confirm: a part of the wrong form never reaches the providers'
// catalog. A message moves the keyboard to the regime (for the date digits,
// to the letters).
BoxRefusal lettersRule(const DeclaredForm& f)
{
    // Any regime but 2 counts as a person. "ABC" passes for a company; if the regime is then
    // switched to person, the check before the confirm refuses it, since four letters are now
    // needed. Only digits are refused, so Ñ and &, which occur in RFCs, pass.
    const bool person = f.KeyNumber(kRegime) != 2;
    const QString part = qv::Trim(f.TextOf(kLetters));
    bool ok = part.size() == (person ? 4 : 3);
    for (QChar c : part)
        ok = ok && !isDigit(c);
    if (ok)
        return {};
    return {.text = person ? u"Error: el primer campo debe contener 4 letras"_s
                           : u"Error: el primer campo debe contener 3 letras"_s,
            .then = kRegime};
}

BoxRefusal dateRule(const DeclaredForm& f)
{
    const QString part = qv::Trim(f.TextOf(kDate));
    const QString digits = u"Error: el segundo campo debe contener 6 números"_s;
    // The length is settled first, so the loop below can index all six positions.
    if (part.size() != 6)
        return {.text = digits, .then = kRegime};
    // The month is tested at position 3 and the day at position 5, once both of their digits are
    // known to be digits. The first failure from the left gives the message: "851340" stops at
    // month 13, before its day 40 is looked at, and "850732" passes month 07 and stops at day 32.
    for (int i = 0; i < 6; ++i) {
        QString message;
        if (!isDigit(part[i]))
            message = digits;
        else if (i == 3 && (part.mid(2, 2).toInt() < 1 || part.mid(2, 2).toInt() > 12))
            message = u"Error: en el segundo campo las posiciones 3 y 4 corresponden a un mes valido"_s;
        else if (i == 5 && (part.mid(4, 2).toInt() < 1 || part.mid(4, 2).toInt() > 31))
            message = u"Error: en el segundo campo las posiciones 5 y 6 corresponden a un día del mes valido"_s;
        if (!message.isEmpty())
            return {.text = message, .then = kLetters};
    }
    return {};
}

// A homoclave typed of the wrong length (blanks counted). A blank one is
// told as it is left, and the confirm then asks for the data.
BoxRefusal homoclaveRule(const DeclaredForm& f)
{
    const QString part = f.TextOf(kHomoclave);
    if (part.size() == 3 || qv::RTrim(part).isEmpty())
        return {};
    return {.text = kHomoclaveLength, .then = kRegime};
}

} // namespace

const FormDecl& WCPINSERTAPROV::Declaration()
{
    // The letters box takes four characters for both regimes; the limit of three for a company
    // comes from lettersRule alone.
    static const FormDecl decl{
        .object = u"WCPINSERTAPROV"_s,
        .caption = u"Agregar registro nuevo"_s,
        .helpTopic = u"HLP_WCPInsertaprov.htm"_s,
        .left = 45,
        .top = 360,
        .width = 8040,
        .height = 1725,
        .fields = {
            {.name = kRegime, .caption = u"Régimen físcal:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 1, .caption = u"Persona física"_s}, {.key = 2, .caption = u"Persona moral"_s}},
             .initial = 1},
            {.name = kLetters, .caption = u"R.F.C.:"_s, .chars = 5, .length = 4, .upper = true,
             .rule = lettersRule},
            {.name = kDate, .chars = 7, .length = 6, .upper = true, .newRow = false, .rule = dateRule},
            {.name = kHomoclave, .chars = 4, .length = 3, .upper = true, .newRow = false, .rule = homoclaveRule},
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"confirm"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"confirm"_s},
        .escapeCloses = true,
    };
    return decl;
}

WCPINSERTAPROV::WCPINSERTAPROV() : RequestForm(Declaration())
{
    OnAction(u"confirm"_s, [this] { confirm(); });
    // A blank homoclave left is told there; its rule leaves it to the confirm.
    Values().left = [this](const QString& field) {
        // An empty field has size 0 and is told here. Three typed blanks have size 3 and pass
        // without a message; the trimmed test in confirm() stops them.
        if (field == kHomoclave && Values().TextOf(kHomoclave).size() != 3) {
            tell(kHomoclaveLength);
            if (QWidget* w = Control(kRegime))
                QV_AXFUN::FocusActiveControl(this, w);
        }
    };
}

void WCPINSERTAPROV::QVPrepare()
{
    RequestForm::QVPrepare();
    setCaption(frAV8Grupo == 1   ? u"Agregar registro nuevo de bienes y servicios"_s
               : frAV8Grupo == 2 ? u"Agregar registro nuevo de maíz y servicios inherentes"_s
                                 : u"Agregar registro nuevo"_s);
}

void WCPINSERTAPROV::QVStart()
{
    RequestForm::QVStart();
    // Starts on a person, so the letters rule asks for four letters until the clerk chooses the
    // other regime.
    Values().SetKey(kRegime, 1);
}

// A person's RFC has 4 + 6 + 3 = 13 characters and a company's 3 + 6 + 3 = 12: "ABCD", "850714"
// and "XY1" give "ABCD850714XY1".
QString WCPINSERTAPROV::ComposedRfc() const
{
    return qv::Trim(Values().TextOf(kLetters)) + qv::Trim(Values().TextOf(kDate))
         + qv::Trim(Values().TextOf(kHomoclave));
}

void WCPINSERTAPROV::confirm()
{
    // Takes what is typed on the screen first, because the test below and ComposedRfc() read the
    // stored values.
    Values().TakeAll();
    if (qv::RTrim(Values().TextOf(kHomoclave)).isEmpty()) {
        tell(u"Para poder agregar un registro nuevo es necesario capture los datos que se solicitan en pantalla"_s);
        return;
    }
    TCPPROVEEDORES screen;
    short type = short(Values().KeyNumber(kRegime)), group = frAV8Grupo, branch = frAV6SucCve,
          unit = frAV7UopCve;
    // The arguments are copies, so the transaction cannot change this screen's own parameters, and
    // their order has to follow QV_SCREEN_PARAMS in TCPPROVEEDORES.
    QString rfc = ComposedRfc(), account = frAV5Usuario, mode = u"INS"_s;
    screen.QVObjDsp(type, rfc, group, account, branch, unit, mode);
    Values().ShowAll();
}

} // namespace single_window

/*
 * Runs the panel that sends documents to the platform and takes its answers back. A button's
 * action name leads to a handler, which first takes the typed values from the form, then checks
 * the mode in frAV19Id, asks for a file and calls the module for that mode. The export path is
 * kept between actions: it sets the folder where answers are looked for and is passed on to the
 * imports. RegisterNafinScreens makes the panel known to the screen registry.
 */
#include "payables/nafin/WCPNAFINSA.h"

#include "payables/nafin/PCPDESCONTADOS_MOD.h"
#include "payables/nafin/PCPEXPORTNAFIN_MOD.h"
#include "payables/nafin/PCPEXPORTSERVICIOS_MOD.h"
#include "payables/nafin/PCPNODESCONTADOS_MOD.h"
#include "payables/nafin/PPAGOBONIFICACION_MOD.h"
#include "payables/nafin/PVUDESCONTADOS_MOD.h"
#include "payables/nafin/PVUNODESCONTADOS_MOD.h"
#include "payables/nafin/PVURECHAZADOS_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/FileDialogs.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFileInfo>

using qv::screens::FormFieldKind;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kObject = u"WCPNAFINSA"_s;
// The field names serve as keys both in the declaration and when values are read or set, so the
// two sides have to use the same constant.
const QString kFolio = u"edtQVVFolio"_s;
const QString kDate = u"edtQVVFechacorte"_s;
const QString kNotEnabled = u"La opción NO está habilitada..."_s;

void Tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }
} // namespace

const qv::screens::FormDecl& WCPNAFINSA::Declaration()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for the panels and the registry. An action name has to agree in three places:
    // the button, the actions list and the On call in the constructor. The closing button has no
    // action and needs no handler.
    static const qv::screens::FormDecl decl{
        .object = kObject,
        .caption = u"Cadenas productivas - Nafinsa"_s,
        .helpTopic = u"HLP_WCPNafinsa.htm"_s,
        .dateTitle = u"CPNafinsa"_s,
        .width = 5205,
        .height = 4980,
        .fields = {
            {.name = kFolio, .caption = u"FOLIO:"_s, .kind = FormFieldKind::Whole, .digits = 4,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = qv::screens::TooLong::ClampWithBeep},
            {.name = kDate, .caption = u"FECHA DE CORTE:"_s, .kind = FormFieldKind::Date},
        },
        .buttons = {{.name = u"Btn_uno"_s, .text = u"Exportar documentos negociables"_s, .action = u"export"_s},
                    {.name = u"Btn_dos"_s, .text = u"Actualiza documentos descontados"_s, .action = u"discounted"_s},
                    {.name = u"Btn_tres"_s, .text = u"Actualiza documentos NO descontados"_s,
                     .action = u"notDiscounted"_s},
                    {.name = u"Btn_cuatro"_s, .text = u"Documentos rechazados"_s, .action = u"rejected"_s},
                    {.name = u"Bonificaciones"_s, .text = u"BON"_s, .action = u"bonus"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"Qv_ls_exit.bmp"_s}},
        .actions = {u"export"_s, u"discounted"_s, u"notDiscounted"_s, u"rejected"_s, u"bonus"_s},
    };
    return decl;
}

WCPNAFINSA::WCPNAFINSA() : DeclaredPanel(Declaration(), {})
{
    On(u"export"_s, [this] { exportFile(); });
    On(u"discounted"_s, [this] { importDiscounted(); });
    On(u"notDiscounted"_s, [this] { importNotDiscounted(); });
    On(u"rejected"_s, [this] { importRejected(); });
    On(u"bonus"_s, [this] { bonus(); });
}

WCPNAFINSA::~WCPNAFINSA() = default;

// Forgets the paths of an earlier use, so the first answer dialog opens in the output folder again
// and the imports get an empty export path until a file name is chosen.
void WCPNAFINSA::qv_Init_all()
{
    DeclaredPanel::qv_Init_all();
    exportPath_.clear();
    answerPath_.clear();
}

// Folio 0 and the empty date are the very values exportFile refuses, so the user has to type both
// before a file can be written.
void WCPNAFINSA::QVStart()
{
    DeclaredPanel::QVStart();
    Form()->SetWhole(kFolio, 0);
    Form()->SetDate(kDate, qv::Date());
}

void WCPNAFINSA::exportFile()
{
    Form()->TakeAll();
    // The field allows four digits, at most 9999, which fits a short.
    const short folio = short(Form()->WholeOf(kFolio));
    if (folio == 0) {
        Tell(u"Para generar el archivo de publicación, primero debe capturar el número de folio..."_s);
        return;
    }
    // A mode other than 1 or 2 ends here without a message; the discounted and not-discounted
    // imports do the same.
    if (frAV19Id != 1 && frAV19Id != 2)
        return;
    const qv::Date cut = Form()->DateOf(kDate).datePart();
    // Folio 12 proposes FB12.txt. The answer replaces the remembered path even when the dialog is
    // cancelled, which leaves it empty and sends later answer dialogs back to the output folder.
    exportPath_ = qv::AskSaveFileName(this,
                                      frAV19Id == 1 ? u"MG.Guardar Archivo de Documentos Negociables - NAFIN"_s
                                                    : u"VU.Guardar Archivo de Documentos Negociables - NAFIN"_s,
                                      u"FB%1.txt"_s.arg(folio), u"Archivos de texto (*.txt)"_s,
                                      qv::report::OutputFolder());
    // Both modes ask for the cut date: without it nothing is published.
    if (exportPath_.trimmed().isEmpty() || cut.isEmptyDay()) {
        Tell(u"Para generar el archivo es necesario que le de un nombre y la fecha de publicación..."_s);
        return;
    }
    const bool written = frAV19Id == 1 ? PCPEXPORTNAFIN_MOD::Execute(exportPath_, folio, cut).written
                                       : PCPEXPORTSERVICIOS_MOD::Execute(exportPath_, folio, cut).written;
    // The document is opened only when the module reports it written.
    if (written)
        clsQVShell().QVOpenDoc(exportPath_, this);
}

// Looks beside the last export when there is one: after D:/nafin/FB12.txt the dialog opens in
// D:/nafin. The trimmed return value serves the callers' test for a cancelled dialog; the path
// they pass on is answerPath_, as the dialog gave it.
QString WCPNAFINSA::askAnswer(const QString& title)
{
    const QString folder = exportPath_.isEmpty() ? qv::report::OutputFolder() : QFileInfo(exportPath_).absolutePath();
    answerPath_ = qv::AskOpenFileName(this, title, u"Archivos de texto (*.txt)"_s, folder);
    return answerPath_.trimmed();
}

void WCPNAFINSA::importDiscounted()
{
    Form()->TakeAll();
    if (frAV19Id != 1 && frAV19Id != 2)
        return;
    if (askAnswer(u"Abrir Archivo de Documentos Negociables - NAFIN"_s).isEmpty()) {
        Tell(u"Para realizar el cruce de los contra recibos DESCONTADOS, seleccione un archivo valido..."_s);
        return;
    }
    // exportPath_ may be empty here, since an answer can be imported without exporting first.
    if (frAV19Id == 1)
        PCPDESCONTADOS_MOD::Execute(answerPath_, exportPath_);
    else
        PVUDESCONTADOS_MOD::Execute(answerPath_, exportPath_);
}

void WCPNAFINSA::importNotDiscounted()
{
    Form()->TakeAll();
    if (frAV19Id != 1 && frAV19Id != 2)
        return;
    if (askAnswer(u"Abrir Archivo de Documentos NO Descontados - NAFIN"_s).isEmpty()) {
        Tell(u"Para generar el archivo es necesario que seleccione un nombre..."_s);
        return;
    }
    if (frAV19Id == 1)
        PCPNODESCONTADOS_MOD::Execute(answerPath_, exportPath_);
    else
        PVUNODESCONTADOS_MOD::Execute(answerPath_, exportPath_);
}

void WCPNAFINSA::importRejected()
{
    Form()->TakeAll();
    // Rejections are handled for mode 2 alone: mode 1 is told the option is not enabled, and other
    // modes return silently.
    if (frAV19Id != 2) {
        if (frAV19Id == 1)
            Tell(kNotEnabled);
        return;
    }
    if (askAnswer(u"Abrir Archivo de Documentos Rechazados - NAFIN"_s).isEmpty()) {
        Tell(u"Para realizar el cruce de los contra recibos RECHAZADOS, seleccione un archivo valido..."_s);
        return;
    }
    PVURECHAZADOS_MOD::Execute(answerPath_, exportPath_);
}

// Needs no mode or file, as the work is done by another program; a false result means it could not
// be started, and the message names it.
void WCPNAFINSA::bonus()
{
    Form()->TakeAll();
    if (!PPAGOBONIFICACION_MOD::Execute())
        Tell(u"No se pudo iniciar el programa de pago de bonificaciones \"%1\": no se encontró o no puede "
             "ejecutarse."_s.arg(PPAGOBONIFICACION_MOD::Program()));
}

void RegisterNafinScreens()
{
    // Makes repeated calls harmless: the second one returns before adding the screen again.
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WCPNAFINSA::Declaration, [] { return new WCPNAFINSA; });
}

} // namespace payables

/*
 * Runs the exchange of Nafin files from three buttons: one export and two imports of answers.
 * QVStart takes the contra-recibo type and the server's day, which ExportableCount combines with
 * the typed folio to see whether there is anything to export. The export path stays in
 * exportPath_, where the imports use it as their starting folder and pass it on to the modules
 * that do the work. Each button's routine takes in the form first and stops at the first condition
 * not met.
 */
#include "single_window/nafin/WGENERANAFINSA.h"

#include "single_window/nafin/NafinFiles.h"
#include "single_window/nafin/PEXPORTANEGOCIABLES_MOD.h"
#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"
#include "single_window/nafin/PVUNODESCONTADOS2_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/FileDialogs.h"
#include "runtime/ui/ShellAccess.h"

#include <QFileInfo>

using qv::data::Cursor;
using qv::screens::FormFieldKind;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {
const QString kObject = u"WGENERANAFINSA"_s;
const QString kFolio = u"edtQVVFolio"_s;
const QString kDate = u"edtQVVFechacorte"_s;

void Tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }
} // namespace

const qv::screens::FormDecl& WGENERANAFINSA::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = kObject,
        .caption = u"Cadenas productivas - Nafinsa"_s,
        .helpTopic = u"HLP_WGeneraNafinsa.htm"_s,
        .dateTitle = u"GeneraNafinsa"_s,
        .width = 5955,
        .height = 4980,
        .fields = {
            {.name = kFolio, .caption = u"FOLIO:"_s, .kind = FormFieldKind::Whole, .digits = 4,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = qv::screens::TooLong::ClampWithBeep},
            {.name = kDate, .caption = u"FECHA DE ENVIO :"_s, .kind = FormFieldKind::Date, .readOnly = true},
        },
        .buttons = {{.name = u"Btn_uno"_s, .text = u"Exportar Contra Recibos"_s, .action = u"export"_s},
                    {.name = u"Btn_dos"_s, .text = u"Actualiza documentos descontados"_s, .action = u"discounted"_s},
                    {.name = u"Btn_tres"_s, .text = u"Actualiza documentos NO descontados"_s,
                     .action = u"notDiscounted"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"Qv_ls_exit.bmp"_s}},
        .actions = {u"export"_s, u"discounted"_s, u"notDiscounted"_s},
    };
    return decl;
}

WGENERANAFINSA::WGENERANAFINSA() : DeclaredPanel(Declaration(), {})
{
    On(u"export"_s, [this] { exportFile(); });
    On(u"discounted"_s, [this] { importDiscounted(); });
    On(u"notDiscounted"_s, [this] { importNotDiscounted(); });
}

WGENERANAFINSA::~WGENERANAFINSA() = default;

void WGENERANAFINSA::qv_Init_all()
{
    DeclaredPanel::qv_Init_all();
    type_ = 0;
    sendDate_ = {};
    exportPath_.clear();
    answerPath_.clear();
}

void WGENERANAFINSA::QVStart()
{
    DeclaredPanel::QVStart();
    type_ = nafin::ContraReciboType(nafin::TypeList::Export, frAV18Usuari, frAV20SucCve);
    // The connection has to be there before ServerDateTime asks for the date through ConnDefault.
    qvcsgral_MOD::ConnectOnce();
    // The time of day is dropped because ExportableCount looks for Crpublicado equal to this
    // value.
    sendDate_ = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)).datePart();
    Form()->SetDate(kDate, sendDate_);
    // Zero stands for a folio not yet typed; exportFile does not write a file for it.
    Form()->SetWhole(kFolio, 0);
}

// Reads the folio from the form at each call but the type and date from QVStart, so it gives a
// meaningful count only once the panel has started.
int WGENERANAFINSA::ExportableCount()
{
    qvcsgral_MOD::ConnectOnce();
    // A null CrPublicas counts as 0, so rows with null, 0 or 1 are counted and a row with 2 is
    // not.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W07101"_s, kObject,
        u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE CrNoZAVOD <> 0 AND CrStatus = 'C' AND CrTipoCR = ? AND "
        "Crpublicado = ? AND CrFolio = ? AND CrNo_empresa = ? AND NVL(CrPublicas, 0) < 2 AND CrVenNafin <> ?"_s);
    // The cast loses nothing for a typed folio: the box takes four digits, and 9999 fits in a
    // short.
    c.SetShort(1, type_).SetDate(2, sendDate_).SetShort(3, short(Form()->WholeOf(kFolio)));
    // The fifth marker gets the empty date, which leaves out rows that have no Nafin due date yet.
    c.SetShort(4, frAV21NoEmp).SetDate(5, qv::Date());
    // A first fetch that brings no row gives 0, which exportFile treats as nothing to export.
    const int count = c.FetchFirst() == 0 ? c.GetLong(1) : 0;
    c.SetClosable();
    return count;
}

void WGENERANAFINSA::exportFile()
{
    Form()->TakeAll();
    const short folio = short(Form()->WholeOf(kFolio));
    if (ExportableCount() == 0) {
        Tell(u"El Archivo ya fue generado previamente"_s);
        return;
    }
    if (folio == 0) {
        Tell(u"Para generar el archivo de publicación, primero debe capturar el número de folio..."_s);
        return;
    }
    // With another id the button ends here without a message; both imports apply the same test
    // before they ask for a file.
    if (frAV19Id != 2)
        return;
    // The proposed name carries the folio, so folio 12 gives FB12.txt. The answer replaces the
    // earlier path even when it is blank, and the next import then starts in the output folder
    // again.
    exportPath_ = qv::AskSaveFileName(this, u"VU.Guardar Archivo de Documentos Negociables - NAFIN"_s,
                                      u"FB%1.txt"_s.arg(folio), u"Archivos de texto (*.txt)"_s,
                                      qv::report::OutputFolder());
    if (exportPath_.trimmed().isEmpty()) {
        Tell(u"Para generar el archivo es necesario que le de un nombre..."_s);
        return;
    }
    const auto result =
        PEXPORTANEGOCIABLES_MOD::Execute(exportPath_, folio, sendDate_, frAV18Usuari, frAV20SucCve, frAV21NoEmp);
    if (result.written)
        clsQVShell().QVOpenDoc(exportPath_, this);
}

// Asks for the answer file, starting beside the last export: after /out/FB12.txt it opens in /out.
// The path is kept as chosen in answerPath_, while the trimmed copy returned lets the callers
// recognise a blank answer.
QString WGENERANAFINSA::askAnswer(const QString& title)
{
    const QString folder = exportPath_.isEmpty() ? qv::report::OutputFolder() : QFileInfo(exportPath_).absolutePath();
    answerPath_ = qv::AskOpenFileName(this, title, nafin::AnswerFilter(), folder);
    return answerPath_.trimmed();
}

void WGENERANAFINSA::importDiscounted()
{
    Form()->TakeAll();
    if (frAV19Id != 2)
        return;
    if (askAnswer(u"Abrir Archivo de Documentos Negociables - NAFIN"_s).isEmpty()) {
        Tell(u"Para realizar el cruce de los contra recibos DESCONTADOS, seleccione un archivo valido..."_s);
        return;
    }
    // exportPath_ is empty here when no export file was chosen since the panel was initialised.
    PVUDESCONTADOS1_MOD::Execute(answerPath_, exportPath_);
}

void WGENERANAFINSA::importNotDiscounted()
{
    Form()->TakeAll();
    if (frAV19Id != 2)
        return;
    if (askAnswer(u"Abrir Archivo de Documentos NO Descontados - NAFIN"_s).isEmpty()) {
        Tell(u"Para generar el archivo es necesario que seleccione un nombre..."_s);
        return;
    }
    PVUNODESCONTADOS2_MOD::Execute(answerPath_, exportPath_, frAV18Usuari, frAV20SucCve);
}

// May be called repeatedly: the static flag lets only the first call add the panel to the
// registry.
void RegisterNafinFilesScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WGENERANAFINSA::Declaration, [] { return new WGENERANAFINSA; });
}

} // namespace single_window

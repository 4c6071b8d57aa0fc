#include "treasury/available_cash/WDETAPLPAGOS.h"

#include "treasury/available_cash/PDISPLIQSUCS_MOD.h"
#include "treasury/available_cash/RFEDISPSUCSEXCELBK_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/report/ReportFrame.h"

#include <QDir>

using namespace qv::report;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {
const QString kDate = u"edtQVVFecfin"_s;
const QString kPeriod = u"edtQVVPeriodo"_s;
} // namespace

const ReportPanelDecl& WDETAPLPAGOS::Declaration()
{
    static const ReportPanelDecl decl{
        .object = u"WDETAPLPAGOS"_s,
        .caption = u"Detalle de Aplicación de Pagos"_s,
        .dateTitle = u"detaplpagos"_s,
        .helpTopic = u"HLP_Wdetaplpagos.htm"_s,
        .width = 2880,
        .height = 1620,
        .fields = {
            {.widget = kDate, .label = u"Fecha:"_s, .kind = PanelFieldKind::Date},
            {.widget = kPeriod, .label = u"Período:"_s, .kind = PanelFieldKind::Number, .digits = 2,
             .picture = u"##;-#"_s},
        },
        // No control box: the title has the whole bar.
        .controlBox = false,
    };
    return decl;
}

QString WDETAPLPAGOS::FileName(short branch, short unit)
{
    return u"DETALLE DE APLICACIÓN DE PAGOS "_s + TwoDigits(branch) + TwoDigits(unit) + u".XLS"_s;
}

WDETAPLPAGOS::WDETAPLPAGOS()
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return run(); },
          // The period is asked only by the generation.
          [this](ReportPanel& p) { p.ShowField(kPeriod, frAV11Tipopr == 2); })
{
}

bool WDETAPLPAGOS::run()
{
    if (frAV11Tipopr != 1 && frAV11Tipopr != 2)
        return false;   // nothing to run: the fields are shown again
    const qv::Date date = DateValue(kDate);
    const short period = Number(kPeriod);
    if (date.isEmptyDay() || (frAV11Tipopr == 2 && period <= 0)) {
        qv::ShowMessage(u"Faltan Datos por Capturar!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    if (frAV11Tipopr == 2) {
        // A run that stored nothing is told, and the dialog stays to try again.
        const PDISPLIQSUCS_MOD::Result r = PDISPLIQSUCS_MOD::Execute(branch, unit, date, period);
        if (r.status != 0) {
            qv::ShowMessage(PDISPLIQSUCS_MOD::Refusal(r, period, short(date.year())), qv::MsgButtons::Ok,
                            qv::MsgIcon::Warning);
            return false;
        }
        return true;
    }
    const QString path = PrepareOutputFile(FileName(branch, unit));
    if (path.isEmpty())
        return false;   // the user keeps the file that is there
    if (!RFEDISPSUCSEXCELBK_MOD::Execute(branch, unit, date, path)) {
        AnnounceFile(path, false);
        return false;
    }
    // The message names the file where it really is.
    qv::ShowMessage(u"El archivo fue guardado como: "_s + QDir::toNativeSeparators(path), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return true;
}

} // namespace treasury

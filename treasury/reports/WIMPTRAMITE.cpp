/*
 * Declares the fields of a report dialog in one static table and, when the panel calls back,
 * gathers their values into one parameter struct for RREPTRAMITEDIS_MOD. The chosen option decides
 * which grouped fields show; the year belongs to no group and counts under every option.
 */
#include "treasury/reports/WIMPTRAMITE.h"

#include "treasury/reports/RREPTRAMITEDIS_MOD.h"

using namespace Qt::StringLiterals;
using qv::report::PanelFieldDecl;
using qv::report::PanelFieldKind;
using qv::report::ReportPanel;
using qv::report::ReportPanelDecl;

namespace treasury::reports {

namespace {

// Names the option field itself, the group its dependent fields refer to and the key read in
// run(), so the three cannot drift apart.
const QString kOption = u"radQVVTipcomp"_s;

// A number of a range row shown under an option (the final one beside the initial).
PanelFieldDecl ranged(const char* widget, const char* label, int digits, const char* picture, QList<int> keys,
                      bool beside)
{
    // The label is read as UTF-8 because of accents such as the one in "Período:"; Latin-1 is
    // enough for the plain ASCII widget names and pictures.
    return {.widget = QString::fromLatin1(widget), .label = QString::fromUtf8(label), .kind = PanelFieldKind::Number,
            .digits = digits, .picture = QString::fromLatin1(picture), .beside = beside, .group = kOption,
            .keys = std::move(keys)};
}

} // namespace

const ReportPanelDecl& WIMPTRAMITE::Declaration()
{
    // The option keys are 1, 2 and 4, with no 3. The .keys lists refer to these numbers and run()
    // passes the chosen one to the report, so an entry cannot be renumbered alone. Key 2, for
    // example, shows Inicial, Final and the two folio boxes.
    static const ReportPanelDecl decl{
        .object = u"WIMPTRAMITE"_s,
        .caption = u"Reporte de Trámite"_s,
        .dateTitle = u"imptramite"_s,
        .helpTopic = u"HLP_Wimptramite.htm"_s,
        .width = 4575,
        .height = 5925,
        .fields = {
            {.widget = kOption, .label = QString(), .kind = PanelFieldKind::Options,
             .entries = {{1, u"Período, Sucursal y U.Operativa"_s}, {2, u"Folio"_s}, {4, u"Estatus"_s}}},
            {.widget = u"edtQVVAyo"_s, .label = u"Año"_s, .kind = PanelFieldKind::Number, .digits = 4,
             .picture = u"###0;-##0"_s},
            {.widget = u"lblInicial"_s, .label = u"Inicial"_s, .kind = PanelFieldKind::Caption, .group = kOption,
             .keys = {1, 2}},
            {.widget = u"lblFinal"_s, .label = u"Final"_s, .kind = PanelFieldKind::Caption, .beside = true,
             .group = kOption, .keys = {1, 2}},
            ranged("edtQVVPeriodo", "Período:", 2, "##;-#", {1}, false),
            ranged("edtQVVPeriodo2", "", 2, "##;-#", {1}, true),
            ranged("edtQVVSucursal", "Sucursal:", 2, "#0;-0", {1}, false),
            ranged("edtQVVSucursal2", "", 2, "#0;-0", {1}, true),
            ranged("edtQVVUoperativa", "U. Operativa:", 2, "#0;-0", {1}, false),
            ranged("edtQVVUoperativa2", "", 2, "#0;-0", {1}, true),
            ranged("edtQVVFolio", "Folio:", 6, "#####0;-####0", {2}, false),
            ranged("edtQVVFolio2", "", 6, "#####0;-####0", {2}, true),
            {.widget = u"cmbQVVNiveltramite"_s, .label = u"Trámite:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Tesorería"_s}, {2, u"Área Solicitante"_s}, {3, u"Enviado a Pago"_s}, {4, u"Pagado"_s}},
             .group = kOption, .keys = {4}},
        },
    };
    return decl;
}

// The callback holds this while the base is built before area and user, so it may run only once
// the whole object exists.
WIMPTRAMITE::WIMPTRAMITE() : ReportPanel(Declaration(), [this](ReportPanel&) { return run(); }) {}

bool WIMPTRAMITE::run()
{
    // A branch office reports on its own branch and unit.
    if (branch != 1 && branch != 20) {
        // The values go into the fields before they are read below: branch 5 with unit 2 gives
        // branches 5 to 5 and units 2 to 2.
        for (const char* w : {"edtQVVSucursal", "edtQVVSucursal2"})
            SetNumber(QString::fromLatin1(w), branch);
        for (const char* w : {"edtQVVUoperativa", "edtQVVUoperativa2"})
            SetNumber(QString::fromLatin1(w), unit);
    }
    RREPTRAMITEDIS_MOD::Values v{
        .branchFrom = Number(u"edtQVVSucursal"_s),
        .branchTo = Number(u"edtQVVSucursal2"_s),
        .unitFrom = Number(u"edtQVVUoperativa"_s),
        .unitTo = Number(u"edtQVVUoperativa2"_s),
        .area = area,
        .user = user,
        .periodFrom = Number(u"edtQVVPeriodo"_s),
        .periodTo = Number(u"edtQVVPeriodo2"_s),
        .folioFrom = Whole(u"edtQVVFolio"_s),
        .folioTo = Whole(u"edtQVVFolio2"_s),
        .status = short(Key(u"cmbQVVNiveltramite"_s)),
        .option = short(Key(kOption)),
        .year = Number(u"edtQVVAyo"_s),
    };
    RREPTRAMITEDIS_MOD::Execute(v);
    return true;
}

} // namespace treasury::reports

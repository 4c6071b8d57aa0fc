/*
 * Shows a small form with one date box and keeps the answer for the caller. The action named in
 * the declaration is tied to confirm in the constructor, and confirm sets both answers before it
 * asks the form to close.
 */
#include "revenue/collections/WASIGNARFECHAREVISION.h"

namespace revenue {

using namespace qv::screens;

namespace {
// One constant both declares the box and reads it back, so the two cannot drift apart.
const QString kDate = QStringLiteral("edtQVVFecharev");
} // namespace

const FormDecl& WASIGNARFECHAREVISION::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WASIGNARFECHAREVISION"),
        .caption = QStringLiteral("Asignar Fecha Revision"),
        .helpTopic = QStringLiteral("HLP_WAsignarFechaRevision.htm"),
        .dateTitle = QStringLiteral("AsignarFechaRevision"),
        .top = 510,
        .width = 7740,
        .height = 2370,
        .fields = {{.name = QStringLiteral("lbl4"),
                    .caption = QStringLiteral("Por favor, ingrese una fecha de revisón para los elementos seleccionados."),
                    .kind = FormFieldKind::Note},
                   {.name = kDate, .caption = QStringLiteral("Fecha: "), .kind = FormFieldKind::Date}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("accept")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cancelar"), .closes = true}},
        .actions = {QStringLiteral("accept")},
        .escapeCloses = true,
    };
    return decl;
}

WASIGNARFECHAREVISION::WASIGNARFECHAREVISION() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
}

void WASIGNARFECHAREVISION::qv_Init_all()
{
    RequestForm::qv_Init_all();
    // Cancel and Escape only close the form, so these two values are what the caller finds after
    // either of them.
    frAV6FechaRe = qv::Date();
    frAV9vEvent = 0;
}

void WASIGNARFECHAREVISION::confirm()
{
    // Only the day is kept; a time of day in the value is dropped.
    frAV6FechaRe = Values().DateOf(kDate).datePart();
    frAV9vEvent = 1;
    RequestClose();
}

} // namespace revenue

/*
 * Asks with three buttons how a list goes out and returns the answer as a number in the screen's
 * one parameter. The declaration gives each button an action name, the constructor ties that name
 * to choose, and choose stores the number and requests the close. A name changed in one of these
 * places must change in the others.
 */
#include "revenue/collections/WWPSELECTFORMATO.h"

#include <QKeyEvent>

namespace revenue {

using namespace qv::screens;

const FormDecl& WWPSELECTFORMATO::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WWPSELECTFORMATO"),
        .caption = QStringLiteral("Impresión"),
        .top = 510,
        .width = 4875,
        .height = 2340,
        .fields = {{.name = QStringLiteral("lblQVVFormato"),
                    .caption = QStringLiteral("Seleccione el formato de impresión."),
                    .kind = FormFieldKind::Note}},
        .buttons = {{.name = QStringLiteral("Btnexcel"), .text = QStringLiteral("Excel"),
                     .action = QStringLiteral("workbook"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn4"), .text = QStringLiteral("PDF"), .action = QStringLiteral("pdf"),
                     .checksFirst = false},
                    {.name = QStringLiteral("Btncancel"), .text = QStringLiteral("Cancelar"),
                     .action = QStringLiteral("cancel"), .checksFirst = false}},
        .actions = {QStringLiteral("workbook"), QStringLiteral("pdf"), QStringLiteral("cancel")},
    };
    return decl;
}

WWPSELECTFORMATO::WWPSELECTFORMATO() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("workbook"), [this] { choose(1); });
    OnAction(QStringLiteral("pdf"), [this] { choose(2); });
    OnAction(QStringLiteral("cancel"), [this] { choose(0); });
}

void WWPSELECTFORMATO::qv_Init_all()
{
    RequestForm::qv_Init_all();
    frAVFormato = 0;
}

void WWPSELECTFORMATO::QVStart()
{
    RequestForm::QVStart();
    // Zeroed again once the base start has run, so a value that arrived after initialising is
    // dropped and closing without a button leaves 0.
    frAVFormato = 0;
}

void WWPSELECTFORMATO::choose(short format)
{
    // Set before the close is requested, so the answer is in place whenever the closing takes
    // effect.
    frAVFormato = format;
    RequestClose();
}

// Plain Enter stops here and never reaches RequestForm; Shift+Enter and the other keys go on to
// it.
bool WWPSELECTFORMATO::QVKeyDown(QKeyEvent* e)
{
    // Enter chooses nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier))
        return true;
    return RequestForm::QVKeyDown(e);
}

} // namespace revenue

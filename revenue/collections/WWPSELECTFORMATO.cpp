#include "revenue/collections/WWPSELECTFORMATO.h"

#include "runtime/screens/ButtonRow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WWPSELECTFORMATO::WWPSELECTFORMATO() : QVScreen(QStringLiteral("WWPSELECTFORMATO"))
{
    setCaption(QStringLiteral("Impresión"));
    setDesignedPlacement(45, 510, 4875, 2340);
    setMenuMode(MenuMode::OwnButtons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Seleccione el formato de impresión."), this));
    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btnexcel"), QStringLiteral("Excel"), [this] {
        HandlerScope scope(this);
        choose(1);
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("qvBtn4"), QStringLiteral("PDF"), [this] {
        HandlerScope scope(this);
        choose(2);
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btncancel"), QStringLiteral("Cancelar"), [this] {
        HandlerScope scope(this);
        choose(0);
    });
    outer->addLayout(row);
}

void WWPSELECTFORMATO::qv_Init_all() { frAVFormato = 0; }

void WWPSELECTFORMATO::QVStart() { frAVFormato = 0; }

void WWPSELECTFORMATO::choose(short format)
{
    frAVFormato = format;
    Unload();
}

bool WWPSELECTFORMATO::QVKeyDown(QKeyEvent* e)
{
    // Enter chooses nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier))
        return true;
    return QVScreen::QVKeyDown(e);
}

} // namespace revenue

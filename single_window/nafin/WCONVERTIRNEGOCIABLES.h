#pragma once
// WCONVERTIRNEGOCIABLES, "Convertir CR Vencidos a Negociables": the
// single-window contra-recibos of the user's type that fell due by yesterday
// within the range typed, are current ("C"), carry a ZAVOD and were never
// published. A tick in "Publicar" is written to the contra-recibo at once;
// "Enviar para su Publicación" gives every ticked row the folio, today's
// publication date and the new Nafin due date typed, and lists the rest
// again. A Nafin due date earlier than five days from today is told when the
// box is left and refused by the send.
//
// The user's type: 3 for the accounts of the setting ConversionType3Users of
// [UPELDORIX], else 0; 4 for a user of branch 20 or 21 whatever the list says.

#include "single_window/nafin/PublicationPanel.h"

#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

class QKeyEvent;

namespace single_window {

class WCONVERTIRNEGOCIABLES : public PublicationPanel {
    Q_OBJECT
public:
    WCONVERTIRNEGOCIABLES();
    ~WCONVERTIRNEGOCIABLES() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6Id = 0;
    QString frAV5Usuario;
    short frAV27SucCve = 0;
    QV_SCREEN_PARAMS(frAV6Id, frAV5Usuario, frAV27SucCve)

    short ContraReciboType() const { return type_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;
    qv::data::Cursor& ListCursor() override;

private:
    // The Enter routine: the list read again when a range date changed.
    void enter();
    void send();
    void left(const QString& field);
    // Tells a new Nafin due date earlier than five days from today.
    bool nafinDueTooSoon() const;

    short type_ = 0;
    qv::Date today_, yesterday_, from_, to_;
};

} // namespace single_window

#pragma once
// TPERSONAS, "Catálogo de personal para autorización": the people who sign
// the payables documents of the caller's branch and operative unit
// (ZEP.PERSONAS), one at a time: number, name, post and area. The branch and
// unit come from the caller and are handed back unchanged.
//
// The payables program writes an empty name, post or area as an empty text;
// the single-window program writes it as NULL (EmptyTexts::Null).

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TPERSONAS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    enum class EmptyTexts { Empty, Null };
    explicit TPERSONAS(EmptyTexts emptyTexts = EmptyTexts::Empty);
    static const qv::screens::TransactionDecl& Declaration(EmptyTexts emptyTexts = EmptyTexts::Empty);

    short SucCve = 0;   // branch
    short UopCve = 0;   // operative unit
    QV_SCREEN_PARAMS(SucCve, UopCve)
};

// Puts the catalog's declaration in the screen registry (once).
void RegisterSignatoriesScreen();

} // namespace payables

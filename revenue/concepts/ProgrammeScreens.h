#pragma once
// The commercial system's programmes (TPROGRAKELD) and subprogrammes
// (TCATPROGSKELD): each catalog is the whole table in one grid, edited,
// added to and deleted from in place, one row at a time.

#include "runtime/screens/TransactionScreen.h"

namespace revenue {

void RegisterProgrammeScreens();

// "Catálogo de Programas KELD": a programme's key is typed on a new row
// only; its description is kept as typed. A programme that subprogrammes
// refer to cannot be deleted.
class TPROGRAKELD : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TPROGRAKELD();
    static const qv::screens::TransactionDecl& Declaration();
};

// "Catálogo de Subprogramas KELD": every subprogramme of every programme. A
// new row takes its programme (which must exist; the programme list is
// offered when it does not) and is stored as subprogramme 0 with an empty
// description. A subprogramme that a channel uses cannot be deleted.
class TCATPROGSKELD : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCATPROGSKELD();
    static const qv::screens::TransactionDecl& Declaration();
};

} // namespace revenue

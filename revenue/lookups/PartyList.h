#pragma once
// The frame shared by the lists that pick the party of a revenue document by
// number, RFC or name (WSELECCIONAPROV: providers; WLISTASELECCION: diverse
// clients of one branch and unit). The number filter is a lower bound; the
// RFC and name filters find their text anywhere in the value, in any letter
// case, "%" standing for any text and "_" for any one character. The confirm
// returns the current row's RFC, number and name; closing without a choice
// returns blank, 0 and blank. Branch and unit come back as passed.

#include "runtime/screens/ListScreen.h"

namespace revenue {

class PartyList : public qv::screens::ListScreen {
    Q_OBJECT
public:
    // Local fields of the result (RFC, number, name); byWorkArea: the
    // statement's first two parameters are the branch and the unit.
    PartyList(const qv::screens::ListDecl& decl, QStringList resultFields, bool byWorkArea);

    QString AV8V2028;     // result: RFC
    int AV9vprovnu = 0;   // result: number
    QString AV10vrazon;   // result: name
    short AV11SucCve = 0; // branch (in, back unchanged)
    short AV12UniCve = 0; // operative unit (in, back unchanged)
    QV_SCREEN_PARAMS(AV8V2028, AV9vprovnu, AV10vrazon, AV11SucCve, AV12UniCve)

    bool Qv_Enter_exec() override;

    // "%" + the trimmed, upper-cased filter + "%": contained anywhere.
    static QString ContainsPattern(const QString& filter);

protected:
    void QVPrepare() override;
    void bindParameters(qv::data::Cursor& c) override;
    bool QVKeyDown(QKeyEvent* e) override;   // Esc closes without a choice

private:
    QStringList resultFields_;
    bool byWorkArea_;
};

} // namespace revenue

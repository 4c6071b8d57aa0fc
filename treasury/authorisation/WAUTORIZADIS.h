#pragma once
// WAUTORIZADIS, "Autorización": an authorising area of head office approves
// the request lines of the branches it serves that name it as the area that
// must authorise them and carry no letter yet. The user types the number of
// the area's authorisation letter, ticks the lines and confirms; each ticked
// line then carries the letter, the user and procedure level 1, and leaves
// the list. Head office 1 serves branches 40 to 59, head office 20 branches
// 20 to 39; only lines of this year are listed.

#include "runtime/screens/WorkPanel.h"

namespace treasury {

class WAUTORIZADIS : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WAUTORIZADIS();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    // In and out, handed back unchanged.
    short frAV7SucCve = 0;     // branch of the user's work area (1 or 20)
    short frAV8UopCve = 0;     // unit of the user's work area
    int frAV13areas = 0;       // the user's area: the lines it authorises
    QString frAV19Usuari;      // the logged account, recorded as the authorising user
    QV_SCREEN_PARAMS(frAV7SucCve, frAV8UopCve, frAV13areas, frAV19Usuari)

    // Confirm: authorises the ticked lines with the typed letter.
    bool Qv_Enter_exec() override;
    // The requests of the ticked rows that are also highlighted are deleted
    // (lines of the row's registering area; the header with its last line).
    // Nothing of the panel runs it.
    void DeleteSelected();

    // The branches listed for a head office's branch ({0, 0} for any other).
    static std::pair<short, short> BranchRange(short branch);
    // The panel's opening reading for that work area's branch planned ahead
    // (qv::data::Cursor::PlanAhead): one of the program's
    // first readings. Any area will do (the user's is read after the login):
    // the plan of any area's lines loads the same.
    static void PlanFirstReading(short branch);

protected:
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    short lowBranch_ = 0;
    short highBranch_ = 0;
};

// Puts the panel's declarations in the screen registry.
void RegisterAuthorisationScreens();

} // namespace treasury

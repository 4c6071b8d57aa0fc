#pragma once
// WGENERADIADESCANSO, "Genera Dia de Descanso": the non-working dates of one
// month of a year (from the server's date when it opens). "Agregar" opens
// the add form, "Eliminar" deletes the date of the current row, "Generar
// Periodo Anual" adds every Saturday and Sunday of the year typed. The list
// is read again with "Renovar", F5, or when a new year or month is left;
// after an action it stays as it was until then. Each action says what it
// did, and only when it did something; one that could not write (another
// program holding the date, or the clerk giving up the wait for it) says so
// and writes nothing.

#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/WorkPanel.h"

namespace single_window {

class WAGREGADIADESCANSO;

class WGENERADIADESCANSO : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WGENERADIADESCANSO();
    ~WGENERADIADESCANSO() override;
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    bool Qv_Enter_exec() override;

protected:
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    short year() const;
    short month() const;
    qv::Date currentDate();
    void add();
    void remove();
    void generate();
    WAGREGADIADESCANSO* addForm_ = nullptr;
};

} // namespace single_window

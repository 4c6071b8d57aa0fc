#pragma once
// A work panel over a list (ListScreen.h): the list's filters, paged grid and
// buttons ("Confirmar", "Renovar", "Cerrar", "Ayuda"), plus what the panel
// declares around them:
// - its header of declared fields above the filters, and the fields declared
//   `below` under the grid (FormDecl.h: totals, chosen values);
// - a tick column (a local field of the list holding 1 ticked, 0 not) the
//   user ticks in the grid, with the mark-all / unmark-all buttons under the
//   captions the panel gives ("Marca Todos", "Desmarca Todo"...);
// - its own buttons (FormDecl::buttons), a row above the list's, each running
//   an action hook the panel gives by name, once at a time and never while a
//   screen it called is open; the buttons of a variant show only in it.
//
//   static const FormDecl header{.object = u"WABCCLIEXT"_s, .fields = {...},
//                                .buttons = {{.name = u"qvBtn19"_s, .text = u"Agregar"_s, .action = u"add"_s}},
//                                .actions = {u"add"_s}};
//   WABCCLIEXT::WABCCLIEXT() : WorkPanel(Declaration(), {.panel = &header}) {
//       OnAction(u"add"_s, [this] { Add(); });
//   }
//
// The statement, paging and one-statement-per-filter rule are the list's.

#include "runtime/core/Currency.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ListScreen.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace qv::screens {

class DeclaredForm;

struct TickButtonDecl {
    QString name;        // "qvBtn9"
    QString caption;     // "Marca Todos"
    int value = 1;       // 1 ticks every row, 0 clears every row
};

struct TickDecl {
    QString field;       // the list's local field of the ticks; "" none
    QList<TickButtonDecl> buttons;
    QString total;       // a money field of the list summed over the ticked rows ("" none)
    QString totalField;  // the declared field (an amount) that shows that sum
};

struct WorkPanelDecl {
    const FormDecl* panel = nullptr;   // header fields, fields below the grid, buttons, actions
    TickDecl tick;
};

class WorkPanel : public ListScreen {
    Q_OBJECT
public:
    WorkPanel(const ListDecl& list, WorkPanelDecl decl, QWidget* parent = nullptr);
    ~WorkPanel() override;

    // The typed values of the declared fields (nullptr without a header).
    DeclaredForm* Values() const { return form_; }
    void OnAction(const QString& name, std::function<void()> hook);
    QStringList MissingActions() const;
    void SetVariant(const QString& variant);

    // Every row of the list (read to its end first) ticked (1) or cleared (0).
    void MarkAll(int value);
    // The rows read so far for which the predicate holds, ticked.
    void TickWhere(const std::function<bool(const GridStore&, Bookmark)>& predicate);
    int TickedCount() const;
    // The declared total column summed over the ticked rows read so far.
    qv::Currency TickedTotal() const;
    bool Ticked(int row) const;   // a row of the grid, in the grid's order

protected:
    void QVStart() override;
    void QVRelease() override;

private:
    void run(const FormButtonDecl& b);
    void showTotal();

    WorkPanelDecl panel_;
    DeclaredForm* form_ = nullptr;
    QMap<QString, std::function<void()>> actions_;
    QString variant_;
    int tick_ = -1;
    int total_ = -1;
    bool running_ = false;
};

} // namespace qv::screens

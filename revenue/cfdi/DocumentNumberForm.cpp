/*
 * Gives the screens that look up a document by series and number their two fields, their reading
 * of them and their menu handling. A derived screen registers its menu ids with OnMenu, and
 * QVDspMnu then runs the matching action or falls back on the standard command. Field values pass
 * through Values(), from which series() and number() read.
 */
#include "revenue/cfdi/DocumentNumberForm.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

namespace revenue::cfdi {

using namespace qv::screens;

const QString DocumentNumberForm::Series = QStringLiteral("edtQVVNumser");
const QString DocumentNumberForm::Number = QStringLiteral("edtQVVNumfact");

QList<FormFieldDecl> DocumentNumberForm::Fields(const QString& seriesCaption, const QString& numberCaption,
                                                const QList<QPair<QString, QString>>& notes)
{
    QList<FormFieldDecl> out = {{.name = Series, .caption = seriesCaption, .length = 7, .upper = true},
                                {.name = Number, .caption = numberCaption, .length = 8}};
    for (const auto& [name, text] : notes)
        out << Note(name, text);
    return out;
}

FormFieldDecl DocumentNumberForm::Note(const QString& name, const QString& text)
{
    return {.name = name, .caption = text, .kind = FormFieldKind::Note};
}

DocumentNumberForm::DocumentNumberForm(const FormDecl& decl) : RequestForm(decl)
{
    setMenuMode(MenuMode::DefaultMenu);
}

DocumentNumberForm::~DocumentNumberForm() = default;

// Only the right side is trimmed: "00000015 " gives "00000015", and the leading zeros stay because
// the number is kept as text.
QString DocumentNumberForm::series() const { return qv::RTrim(Values().TextOf(Series)).toUpper(); }
QString DocumentNumberForm::number() const { return qv::RTrim(Values().TextOf(Number)); }

void DocumentNumberForm::OnMenu(const QString& id, const QString& action) { menu_.insert(id, action); }

bool DocumentNumberForm::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    // The screen's own ids are looked up first, so they win over a standard command of the same
    // id.
    if (const auto it = menu_.constFind(id); it != menu_.cend()) {
        Run(*it);
        return true;
    }
    BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void DocumentNumberForm::QVMoveMnu(int n)
{
    if (n == 4) {
        // The boxes are taken before they are shown again; in the other order the stored values
        // would overwrite what the user has just typed.
        Values().TakeAll();
        Values().ShowAll();
    } else if (n == 7) {
        Values().TakeAll();
    }
}

} // namespace revenue::cfdi
